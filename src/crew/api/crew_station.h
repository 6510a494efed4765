#pragma once

#include <set>

#include "crew/api/crew_member.h"
#include "crew/api/crew_module.h"

namespace orbika {
class Sprite;
}

namespace orbika::crew {

// What the shop may look up about the crew.
class ICrewDataProvider {
public:
    virtual ~ICrewDataProvider() = default;

    // Throws std::logic_error for an id that no template has.
    virtual const CrewMemberConfig& GetConfigById(const std::string& id) const = 0;
    virtual Sprite GetCrewCachedSprite(const std::string& name) const = 0;
    // Null when the station has no such member.
    virtual std::shared_ptr<ICrewMemberCardsModel> GetCrewCardsModel(const std::string& id) const = 0;
};

// All the station's crew, and the templates of those it could have. A member is in at most one of its lists.
class CrewStation : public Object, public ICrewDataProvider {
public:
    // Only carried from save to save.
    int CrewConfigCounter = 0;
    std::vector<CrewMemberConfig> CrewConfigs;
    std::vector<CrewModulePtr> Modules;
    CrewList UnassignedCrew;
    CrewList InExpeditionCrew;

    // Lists, which the caller may keep
    CrewList GetAllAssignedCrew() const;
    // The assigned, then the unassigned, then those on an expedition.
    CrewList GetAllCrew() const;
    std::vector<std::string> CollectedCrewIds() const { return IdsOf(GetAllCrew()); }
    // Everyone but the module's pilots, or but its regular crew.
    CrewList GetAllCrewCollection(const CrewModule& module, bool special) const;

    // Counts. Neither includes those on an expedition.
    int AllCrewCount() const { return AllAssignedCrewCount() + static_cast<int>(UnassignedCrew.size()); }
    int AllAssignedCrewCount() const;

    // Lookups, which give null when there is none
    CrewMemberPtr GetCrewById(const std::string& id) const;
    bool TryGetCrew(const std::string& id, CrewMemberPtr& member) const;
    CrewModulePtr GetCrewModule(const std::shared_ptr<station::IModule>& module) const;
    CrewModulePtr FindModule(const std::string& id, int index) const;
    const CrewMemberConfig* FindConfig(const std::string& id) const;
    bool CrewIsSpecial(const CrewMemberPtr& member) const;

    const CrewMemberConfig& GetConfigById(const std::string& id) const override;
    Sprite GetCrewCachedSprite(const std::string& name) const override;
    std::shared_ptr<ICrewMemberCardsModel> GetCrewCardsModel(const std::string& id) const override;

    void RemoveUnassignedCrew(CrewMemberPtr member) { std::erase(UnassignedCrew, member); }

    // A module announced under its first construction is a new one, whatever stood at its index before: the members
    // who wait for the one that stood there, or for a dormitory that stood there, wait no more. Tells whether any did.
    bool EndTheWaitFor(const std::string& id, int index);
    // The modules of this run that were announced so, which the crew saved in them never goes back to.
    std::set<std::pair<std::string, int>> BuiltAnew;
};

}  // namespace orbika::crew
