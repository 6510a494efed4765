/*
 * Pairs members with their agents and modules with their rooms, and tells listeners when crew
 * appear, move or change the size of a module's crew. Rooms must be paired before anyone is
 * assigned to them. Spawn makes every agent, whether for a newcomer, a restored member or a
 * dismissed one, while HandleAssignment first looks for an agent that is already there.
 */
#include "crew/api/crew_assignment_manager.h"

#include "crew/api/crew_agent.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_module.h"
#include "crew/places/area_managers.h"
#include "crew/roster/spawner_service.h"

namespace orbika::crew {

void CrewAssignmentManager::AddRoomModelViewPair(const CrewModulePtr& model, Ref<ModuleCrewManager> view) {
    _roomModelViewPair.TryAdd(model, view);
}

Ref<CrewAgent> CrewAssignmentManager::InstantiateCrewMember(const CrewMemberPtr& member) {
    // Without a command module the newcomer appears at the origin.
    Vec3 position(0);
    for (const auto& [module, view] : _roomModelViewPair) {
        if (module->ModuleType() != station::EModuleType::CommandModule) continue;
        position = view->CrewSpawnPosition();
        break;
    }
    return Spawn(member, position, false, nullptr);
}

Ref<CrewAgent> CrewAssignmentManager::HandleAssignment(const CrewMemberPtr& member, const CrewModulePtr& module,
                                                       bool crewMemberWasAssigned) {
    // at throws for a module that AddRoomModelViewPair was never given.
    const Ref<ModuleCrewManager> room = _roomModelViewPair.at(module);
    Ref<CrewAgent> agent = GetCrewMemberView(member);
    // An agent that exists is not moved here; a new one stands at the room's spawn point or, if
    // its member is dead, where it fell.
    if (!agent) agent = Spawn(member, RestorePosition(*member, module), true, module);
    // Sent before the new module is recorded, so until then GetCrewMemberAssignmentModule still
    // gives the former one.
    if (crewMemberWasAssigned) _reassignSignal->Dispatch({member, agent, module});

    agent->SetModule({room->ModuleType(), room->InteractionManager(), room->Area()});
    _crewAssignmentData.Set(member, module);
    _crewSizeChangedSignal->Dispatch(CrewModuleCrewSizeChangedArgs::Of(*module));
    return agent;
}

Ref<CrewAgent> CrewAssignmentManager::HandleDismissedCrew(const CrewMemberPtr& member,
                                                          const CrewModulePtr& spawnModule) {
    // spawnModule only gives the place; the null tells listeners that the member belongs to no
    // module.
    return Spawn(member, RestorePosition(*member, spawnModule), true, nullptr);
}

void CrewAssignmentManager::DismissCrew(const CrewMemberPtr& crewMember) {
    // Only the records go; the agent itself is not destroyed here.
    _crewAssignmentData.erase(crewMember);
    _crewModelViewPair.erase(crewMember);
}

Ref<CrewAgent> CrewAssignmentManager::GetCrewMemberView(const CrewMemberPtr& crewMember) const {
    return _crewModelViewPair.GetOr(crewMember);
}

CrewModulePtr CrewAssignmentManager::GetCrewMemberAssignmentModule(const CrewMemberPtr& crewMember) const {
    return _crewAssignmentData.GetOr(crewMember);
}

std::pair<std::string, int> CrewAssignmentManager::GetCrewMemberAssignmentData(const CrewMemberPtr& crewMember) const {
    const CrewModulePtr module = GetCrewMemberAssignmentModule(crewMember);
    if (!module) return {kUnassigned, 0};
    return {module->Id, module->Index};
}

bool CrewAssignmentManager::IsCrewMemberAssigned(const CrewMemberPtr& crewMember) const {
    return _crewAssignmentData.contains(crewMember);
}

Ref<CrewAgent> CrewAssignmentManager::Spawn(const CrewMemberPtr& member, Vec3 position, bool isPlaced,
                                            const CrewModulePtr& module) {
    const SpawnerService::Spawned spawned = _spawner->Instantiate(member->ModelAssetName, position);
    const Ref<CrewAgent> agent = spawned.Agent.GetComponent<CrewAgent>();
    agent->SetModel(member);
    agent->Initialize(spawned.Skin, *_stationArea, *_routines, isPlaced, *_logger);

    // Recorded before the signal, so that its listeners can already look the agent up.
    _crewModelViewPair.Set(member, agent);
    _addedSignal->Dispatch({member, agent, module});
    return agent;
}

Vec3 CrewAssignmentManager::RestorePosition(const CrewMember& member, const CrewModulePtr& module) const {
    // The module is looked up for the living only, so a dead member comes back even if its module
    // has no room paired.
    return member.IsAlive() ? _roomModelViewPair.at(module)->CrewSpawnPosition() : member.DeathPosition.ToVec3();
}

}  // namespace orbika::crew
