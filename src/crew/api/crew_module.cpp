/*
 * Keeps the regular crew and the pilots of one module in two lists, admits members only while
 * there is room, and passes the pilots' deaths and revivals on as its own events. Facts about
 * places and looks come from the station module and are 0 or empty while there is none. A pilot is
 * subscribed to on entering and dropped on leaving, so the list and the subscriptions must change
 * together.
 */
#include "crew/api/crew_module.h"

#include <algorithm>

#include "crew/api/crew_member.h"
#include "platform/log.h"
#include "station/api/module.h"

namespace orbika::crew {
namespace {

// In the order of EModuleType.
constexpr std::array<std::string_view, 12> kCrewModuleIds = {"",          "command", "power",     "oxygen",
                                                             "dormitory", "mining",  "infirmary", "expedition",
                                                             "military",  "social",  "hygiene",   "food"};

// Compares pointers, not ids: another object with the same Id does not count as held.
bool Holds(const CrewList& crew, const CrewMemberPtr& member) { return std::ranges::find(crew, member) != crew.end(); }

}  // namespace

std::string CrewModuleExtender::GetIdByType(station::EModuleType type) {
    if (!IsEnumDefined(type)) throw std::out_of_range("type");
    // The type's numeric value is the position in the table, so a new type needs its word at the
    // same place; at() throws for a value past the end.
    return std::string(kCrewModuleIds.at(static_cast<size_t>(type)));
}

station::EModuleType CrewModuleExtender::GetTypeById(std::string_view id) {
    // The reverse of GetIdByType: "mining" is found at position 5 and becomes the type with the
    // value 5.
    const auto found = std::ranges::find(kCrewModuleIds, id);
    if (found == kCrewModuleIds.end()) return station::EModuleType::None;
    return static_cast<station::EModuleType>(found - kCrewModuleIds.begin());
}

std::string CrewModule::ModuleId() const { return _module ? _module->Id() : ""; }

station::EModuleType CrewModule::ModuleType() const {
    // A module read from a save has no model yet, so its type is told from Id.
    return _module ? _module->ModuleType() : CrewModuleExtender::GetTypeById(Id);
}

std::string CrewModule::ModuleName() const { return _module ? _module->ModuleName() : ""; }

std::string CrewModule::IconString() const { return _module ? _module->ImageSource() : ""; }

std::vector<ECrewMemberOccupation> CrewModule::RecommendedOccupations() const {
    return _module ? _module->RecommendedOccupations() : std::vector<ECrewMemberOccupation>();
}

int CrewModule::AbsolutMaxCrewSize() const { return _module ? _module->AbsolutMaxCrewSize() : 0; }

// With no model this is 0, which makes IsFull true even for an empty list, so AddCrew refuses
// everyone until SetModel has been called.
int CrewModule::MaxCrewCount() const { return _module ? _module->MaxCrewSize() : 0; }

int CrewModule::MaxSpecialCrewCount() const { return _module ? _module->ShuttleSlots() : 0; }

int CrewModule::BecameAvailableAt(int slot) const { return _module ? _module->LevelOfSlot(slot) : 0; }

bool CrewModule::CheckRoom(bool special) const {
    if (!(special ? IsSpecialFull() : IsFull())) return true;
    Log::Error("{}-{} module is full{}. Cannot add more crew members", Id, Index, special ? " of pilots" : "");
    return false;
}

bool CrewModule::HasAliveAssignedCrew() const { return std::ranges::any_of(AllCrew, &CrewMember::IsAlive); }

bool CrewModule::HasAliveAssignedSpecialCrew() const {
    return std::ranges::any_of(AllSpecialCrew, &CrewMember::IsAlive);
}

bool CrewModule::IsSpecial(const CrewMemberPtr& member) const { return Holds(AllSpecialCrew, member); }

CrewMemberPtr CrewModule::PilotOf(int shuttleIndex) const {
    // Dead pilots are found too, since only the shuttle's number is compared.
    const auto found = std::ranges::find(AllSpecialCrew, shuttleIndex, &CrewMember::ShuttleIndex);
    return found == AllSpecialCrew.end() ? nullptr : *found;
}

CrewList CrewModule::Everyone() const {
    CrewList everyone = AllCrew;
    everyone.insert(everyone.end(), AllSpecialCrew.begin(), AllSpecialCrew.end());
    return everyone;
}

void CrewModule::AddCrew(const CrewMemberPtr& member) {
    // A refused or repeated member changes nothing and raises no event.
    if (!CheckRoom(false) || Holds(AllCrew, member)) return;
    AllCrew.push_back(member);
    OnCrewStatusChanged.Invoke();
}

void CrewModule::AddSpecialCrew(const CrewMemberPtr& member) {
    if (!CheckRoom(true) || IsSpecial(member)) return;
    AllSpecialCrew.push_back(member);
    // Comes before the event, so that its handlers find the pilot already listened to.
    ListenTo(*member);
    OnCrewStatusChanged.Invoke();
}

// Taken by value: a reference into AllCrew or AllSpecialCrew would be changed by the erasing
// below, while the member is still needed afterwards.
void CrewModule::RemoveCrew(CrewMemberPtr member) {
    const bool wasRegular = std::erase(AllCrew, member) > 0;
    const bool wasPilot = std::erase(AllSpecialCrew, member) > 0;
    if (!wasRegular && !wasPilot) {
        Log::Error("{} {} is not assigned to {}-{} module", member->Id, member->Name, Id, Index);
        return;
    }
    if (wasPilot) StopListeningTo(*member);
    OnCrewStatusChanged.Invoke();
}

void CrewModule::ResubscribeSpecialCrewEvents() {
    for (const CrewMemberPtr& pilot : AllSpecialCrew) {
        // Removing first leaves one subscription whether or not the pilot had one; adding alone
        // would make a pilot already heard raise each event twice.
        StopListeningTo(*pilot);
        ListenTo(*pilot);
    }
}

void CrewModule::ListenTo(CrewMember& pilot) {
    // The first argument marks the handlers as this module's, by which StopListeningTo finds them
    // again.
    pilot.OnRevival.Add(this, [this] { OnCrewRevive.Invoke(); });
    pilot.OnDeath.Add(this, [this] { OnCrewDeath.Invoke(); });
}

void CrewModule::StopListeningTo(CrewMember& pilot) {
    pilot.OnRevival.RemoveAll(this);
    pilot.OnDeath.RemoveAll(this);
}

}  // namespace orbika::crew
