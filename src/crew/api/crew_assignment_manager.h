#pragma once

#include "crew/api/crew_signals.h"
#include "engine/core/math.h"
#include "engine/data/ordered_map.h"
#include "engine/injection/inject.h"

namespace orbika::framework {
class ICoroutineProvider;
class ILoggerService;
}  // namespace orbika::framework

namespace orbika::crew {

class ModuleCrewManager;
class SpawnerService;
class StationAreaManager;

// Stands for the module of a member who has none, here and in analytics.
inline constexpr const char* kUnassigned = "unassigned";

// Knows each member's agent and work module, and each module's place in the scene. It makes the agents.
class CrewAssignmentManager : public Object {
public:
    // A module keeps the first view it is given.
    void AddRoomModelViewPair(const CrewModulePtr& model, Ref<ModuleCrewManager> view);

    // A newcomer's agent makes its entrance in the command module.
    Ref<CrewAgent> InstantiateCrewMember(const CrewMemberPtr& member);
    // Links a member to its work module. One without an agent gets it there, or where it died.
    Ref<CrewAgent> HandleAssignment(const CrewMemberPtr& member, const CrewModulePtr& module,
                                    bool crewMemberWasAssigned);
    // Gives an agent to a member who has no work module.
    Ref<CrewAgent> HandleDismissedCrew(const CrewMemberPtr& member, const CrewModulePtr& spawnModule);
    // Forgets the module and the agent. The agent leaves when the member is discarded.
    void DismissCrew(const CrewMemberPtr& crewMember);

    // Lookups, unset when there is none
    Ref<CrewAgent> GetCrewMemberView(const CrewMemberPtr& crewMember) const;
    CrewModulePtr GetCrewMemberAssignmentModule(const CrewMemberPtr& crewMember) const;
    // The module's id and index, or kUnassigned and 0.
    std::pair<std::string, int> GetCrewMemberAssignmentData(const CrewMemberPtr& crewMember) const;
    bool IsCrewMemberAssigned(const CrewMemberPtr& crewMember) const;

private:
    Ref<CrewAgent> Spawn(const CrewMemberPtr& member, Vec3 position, bool isPlaced, const CrewModulePtr& module);
    Vec3 RestorePosition(const CrewMember& member, const CrewModulePtr& module) const;

    Inject<CrewMemberAddedSignal> _addedSignal{this};
    Inject<CrewMemberReassignSignal> _reassignSignal{this};
    Inject<CrewModuleCrewSizeChangedSignal> _crewSizeChangedSignal{this};
    Inject<SpawnerService> _spawner{this};
    Inject<StationAreaManager> _stationArea{this};
    Inject<framework::ICoroutineProvider> _routines{this};
    Inject<framework::ILoggerService> _logger{this};

    OrderedMap<CrewModulePtr, Ref<ModuleCrewManager>> _roomModelViewPair;
    OrderedMap<CrewMemberPtr, Ref<CrewAgent>> _crewModelViewPair;
    OrderedMap<CrewMemberPtr, CrewModulePtr> _crewAssignmentData;
};

}  // namespace orbika::crew
