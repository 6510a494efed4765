/*
 * Declares the service that rates crew productivity, from a whole module down to one member, with
 * the private helpers that the public questions share.
 */
#pragma once

#include <optional>

#include "crew/api/productivity.h"
#include "engine/injection/inject.h"

namespace orbika::crew {

class CrewStation;
class ICrewProgressionManager;
struct CrewSystemInitialConfig;

// Works productivity out afresh at every question, from the members' jobs, morale, levels and ranks.
class ProductivityService : public Object, public IProductivityService {
public:
    // Call this before asking about modules or shuttles in the work phase, since the phase is read
    // from this manager.
    void Init(ICrewCycleManager& cycleManager) override;

    float GetModuleTotalProductivityBonus(const std::string& moduleId, int moduleIndex,
                                          ECrewMemberOccupation job) const override;
    // Passing false for checkPhase gives the bonus as if the crew were at work, whatever the
    // phase.
    float GetModuleProductivityBonus(const std::string& moduleId, bool checkPhase) const override;
    float GetMiningModuleProductivityBonus(const std::string& moduleId, ECrewMemberOccupation job) const override;
    float GetShuttleProductivityBonus(const std::string& moduleId, int shuttleIndex,
                                      ECrewMemberOccupation job) const override;

    // Does not look at the cycle phase, so it answers at any hour.
    float GetCrewMemberTotalProductivity(const CrewMember& member, ECrewMemberOccupation job,
                                         bool includeDead = false) const override;
    float GetBaseProductivityBonus(const CrewMember& member, ECrewMemberOccupation job) const override;
    // Gives 0 for the dead, whereas GetMoraleBonus still works out a value for them.
    float GetMoraleProductivity(const CrewMember& member, ECrewMemberOccupation job) const override;
    // In percent of the base bonus, and negative when morale is below the neutral value.
    float GetMoraleBonus(const CrewMember& member) const override;

private:
    bool IsWorkTime() const;
    CrewModulePtr FindByStationModuleId(const std::string& moduleId) const;
    // A null module sums to 0, so callers can pass on a failed search as it is.
    float SumOverPlaces(const CrewModulePtr& module, std::optional<ECrewMemberOccupation> spareJob) const;
    float MoraleShare(const CrewMember& member, ECrewMemberOccupation job) const;

    Inject<CrewStation> _station{this};
    Inject<CrewSystemInitialConfig> _config{this};
    Inject<ICrewProgressionManager> _progression{this};
    // Tested before each use, because it is set by Init and not injected.
    Ref<ICrewCycleManager> _cycleManager;
};

}  // namespace orbika::crew
