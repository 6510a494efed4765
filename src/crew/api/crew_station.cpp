/*
 * Answers questions about the whole roster, which lies in the modules' lists, the unassigned and
 * those on expedition. The crew getters build a new list at each call, so a caller may change the
 * roster while walking the result, but the members in it are the shared ones. Searches by id go
 * through that list, and EndTheWaitFor uses it to reach and change the members themselves.
 */
#include "crew/api/crew_station.h"

#include <algorithm>

#include "crew/api/crew_member_extender.h"
#include "engine/canvas/sprite.h"

namespace orbika::crew {
namespace {

// The two lists must be different objects, since a vector cannot insert a range of its own
// elements.
void AppendCrew(CrewList& list, const CrewList& more) { list.insert(list.end(), more.begin(), more.end()); }

template <class Pointer, class Predicate>
Pointer FirstOrNull(const std::vector<Pointer>& list, Predicate predicate) {
    const auto found = std::ranges::find_if(list, predicate);
    // Returns a copy of the pointer, because GetCrewById passes a temporary list that is gone
    // after the call.
    return found == list.end() ? nullptr : *found;
}

}  // namespace

CrewList CrewStation::GetAllAssignedCrew() const {
    CrewList crew;
    for (const CrewModulePtr& module : Modules) {
        AppendCrew(crew, module->AllCrew);
        AppendCrew(crew, module->AllSpecialCrew);
    }
    return crew;
}

CrewList CrewStation::GetAllCrew() const {
    CrewList crew = GetAllAssignedCrew();
    AppendCrew(crew, UnassignedCrew);
    AppendCrew(crew, InExpeditionCrew);
    return crew;
}

CrewList CrewStation::GetAllCrewCollection(const CrewModule& module, bool special) const {
    CrewList crew = GetAllCrew();
    // Only the chosen list is taken out: with `special` set, the module's pilots go and its
    // regular crew stays in the result. The erasing touches the copy, not the roster.
    for (const CrewMemberPtr& member : special ? module.AllSpecialCrew : module.AllCrew) std::erase(crew, member);
    return crew;
}

int CrewStation::AllAssignedCrewCount() const {
    int count = 0;
    // The dead are counted as well, for as long as they hold a place.
    for (const CrewModulePtr& module : Modules) count += module->CurrentCrewCount() + module->CurrentSpecialCrewCount();
    return count;
}

CrewMemberPtr CrewStation::GetCrewById(const std::string& id) const {
    return FirstOrNull(GetAllCrew(), [&](const CrewMemberPtr& member) { return member->Id == id; });
}

bool CrewStation::TryGetCrew(const std::string& id, CrewMemberPtr& member) const {
    // Overwrites the caller's pointer with null when nobody has the id.
    member = GetCrewById(id);
    return member != nullptr;
}

CrewModulePtr CrewStation::GetCrewModule(const std::shared_ptr<station::IModule>& module) const {
    // Without this, null would match the first module that has no model yet.
    if (!module) return nullptr;
    return FirstOrNull(Modules, [&](const CrewModulePtr& crewModule) { return crewModule->Model() == module; });
}

CrewModulePtr CrewStation::FindModule(const std::string& id, int index) const {
    return FirstOrNull(Modules, [&](const CrewModulePtr& module) {
        // A record named twice is passed over, so the result can be null although a module in the
        // list bears this id and index.
        return module->Id == id && module->Index == index && !module->NamedTwice;
    });
}

const CrewMemberConfig* CrewStation::FindConfig(const std::string& id) const {
    const auto found = std::ranges::find(CrewConfigs, id, &CrewMemberConfig::id);
    // Points into CrewConfigs, so it should not be kept past a change to that list.
    return found == CrewConfigs.end() ? nullptr : &*found;
}

bool CrewStation::CrewIsSpecial(const CrewMemberPtr& member) const {
    return std::ranges::any_of(Modules, [&](const CrewModulePtr& module) { return module->IsSpecial(member); });
}

const CrewMemberConfig& CrewStation::GetConfigById(const std::string& id) const {
    const CrewMemberConfig* config = FindConfig(id);
    if (!config) throw std::logic_error("There is no crew member template with the id " + id);
    return *config;
}

Sprite CrewStation::GetCrewCachedSprite(const std::string& name) const {
    return CrewMemberExtender::GetAvatarSprite(name);
}

bool CrewStation::EndTheWaitFor(const std::string& id, int index) {
    // Noted even when no member waits and the result is false.
    BuiltAnew.emplace(id, index);
    bool ended = false;
    for (const CrewMemberPtr& member : GetAllCrew()) {
        const std::optional<CrewPost>& post = member->ReturnsTo;
        const bool forTheModule = post && post->Id == id && post->Index == index;
        // A member also waits for the dormitory of its bed. For "dormitory" and 2, a post in
        // "mining" 0 whose Dormitory is 2 matches; for "mining" and 2 it does not.
        const bool forTheDormitory = post && post->Dormitory == index &&
                                     id == CrewModuleExtender::GetIdByType(station::EModuleType::DormitoryModule);
        if (!forTheModule && !forTheDormitory) continue;
        // Drops the whole post, even where only the module or only the dormitory matched. The
        // reference `post` is empty from here on.
        member->ReturnsTo.reset();
        ended = true;
    }
    return ended;
}

std::shared_ptr<ICrewMemberCardsModel> CrewStation::GetCrewCardsModel(const std::string& id) const {
    // Hands out the member itself under its cards interface, or null for an unknown id.
    return GetCrewById(id);
}

}  // namespace orbika::crew
