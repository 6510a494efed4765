#pragma once

#include "crew/api/vocabulary.h"

namespace orbika::crew {

class ICrewCycleManager;

// What the crew add to a module's output, in percent: 25 means a quarter more. Unknown modules give 0.
class IProductivityService {
public:
    virtual ~IProductivityService() = default;

    virtual void Init(ICrewCycleManager& cycleManager) = 0;

    // Sums, which are 0 outside the Work phase. Each member works in the job of its place.
    // By the crew module's id, such as "power". Members beyond the recommended places work as `job`.
    virtual float GetModuleTotalProductivityBonus(const std::string& moduleId, int moduleIndex,
                                                  ECrewMemberOccupation job) const = 0;
    // These three take the station module's own id.
    virtual float GetModuleProductivityBonus(const std::string& moduleId, bool checkPhase) const = 0;
    // Everyone works as `job`.
    virtual float GetMiningModuleProductivityBonus(const std::string& moduleId, ECrewMemberOccupation job) const = 0;
    virtual float GetShuttleProductivityBonus(const std::string& moduleId, int shuttleIndex,
                                              ECrewMemberOccupation job) const = 0;

    // One member, at any hour: the base bonus, morale's share of it, and the bonus of level and rank.
    virtual float GetCrewMemberTotalProductivity(const CrewMember& member, ECrewMemberOccupation job,
                                                 bool includeDead = false) const = 0;
    virtual float GetBaseProductivityBonus(const CrewMember& member, ECrewMemberOccupation job) const = 0;
    virtual float GetMoraleProductivity(const CrewMember& member, ECrewMemberOccupation job) const = 0;
    // The percentage by which morale moves the base bonus; negative below neutral morale.
    virtual float GetMoraleBonus(const CrewMember& member) const = 0;
};

}  // namespace orbika::crew
