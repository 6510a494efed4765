/*
 * Takes crew through decontamination in two stages, a scanner queue and then a single sprayer
 * queue, and switches equipment by phase. Entering the module places an agent in a scanner line or
 * on a waiting list, OnScanned offers it to the sprayer, and the sprayer's OnVacant leads to the
 * hygiene recovery. The managers are joined by these events, so their handlers must be attached
 * before agents are processed. The equipment part is separate and follows the same cycle's state
 * changes.
 */
#include "crew/agents/hygiene_routine.h"

#include "crew/agents/crew_member_view.h"
#include "crew/api/crew_needs.h"
#include "station/api/module.h"

namespace orbika::crew {

// The scanners

void ScannerManager::Start() {
    for (const Ref<AgentsQueue>& queue : _allQueues) queue->OnVacant.Add(this, &ScannerManager::OnQueueVacant);
}

void ScannerManager::Register(CrewMemberView& agent) {
    _arrivedAgents.emplace_back(agent);
    agent.OnEnteringRoutineModule.RemoveAll(this);
    agent.OnEnteringRoutineModule.Add(this, &ScannerManager::UseQueue);
    agent.OnLeftRoutines.RemoveAll(this);
    agent.OnLeftRoutines.Add(this, &ScannerManager::OnAgentLeft);
}

// Takes back an arrival that has not entered; a place in _waitingAgents is kept, and only
// OnAgentLeft removes it.
void ScannerManager::Unregister(CrewMemberView& agent) {
    agent.OnEnteringRoutineModule.RemoveAll(this);
    std::erase(_arrivedAgents, Ref<CrewMemberView>(&agent));
}

void ScannerManager::OnAgentLeft(CrewMemberView& agent) {
    agent.OnLeftRoutines.RemoveAll(this);
    Unregister(agent);
    std::erase(_waitingAgents, Ref<CrewMemberView>(&agent));
}

// Chooses among the active queues the one with the most free places, the earlier one on a tie:
// with 1, 3 and 3 free it is the second. IsInRoutine is cleared on the way, so a repeated entry
// without a new registration does nothing.
void ScannerManager::UseQueue(CrewMemberView& agent) {
    agent.OnEnteringRoutineModule.RemoveAll(this);
    std::erase(_arrivedAgents, Ref<CrewMemberView>(&agent));
    if (!agent.IsInRoutine) return;
    agent.IsInRoutine = false;
    agent.StopInteraction();

    _queues.clear();
    Ref<AgentsQueue> best;
    for (const Ref<AgentsQueue>& queue : _allQueues) {
        if (!queue->IsActive()) continue;
        _queues.push_back(queue);
        if (!best || queue->VacantLocationsCount() > best->VacantLocationsCount()) best = queue;
    }
    if (best && best->VacantLocationsCount() >= 1) {
        best->Register(agent);
    } else {
        _waitingAgents.emplace_back(agent);
        agent.SetDestination(agent.GetNextPatrolPosition());
    }
    // Told to all who wait, not just the newcomer, so earlier ones get the same call again.
    for (const Ref<CrewMemberView>& waiting : _waitingAgents) waiting->WaitForVacantQueue(true);
    agent.HygieneInteract();
}

void ScannerManager::OnQueueVacant(AgentsQueue& queue, CrewMemberView& agent) {
    // Listeners come first, so the agent can be offered to the sprayer and the scanner line moved
    // before anyone waiting is registered.
    OnScanned.Invoke(agent, queue);
    agent.CompleteScan();
    if (_waitingAgents.empty()) return;
    const Ref<CrewMemberView> next = _waitingAgents.front();
    // The agent count shows whether Register took the agent: from 4 to 5 it leaves the waiting
    // list, while 4 and still 4 keeps it at the front.
    const size_t before = queue.Agents().size();
    queue.Register(*next);
    // One that found no place stays waiting for the next turn.
    if (queue.Agents().size() == before) return;
    _waitingAgents.erase(_waitingAgents.begin());
    next->WaitForVacantQueue(false);
}

void ScannerManager::SetDuration(const std::string& id, float seconds) {
    for (const Ref<AgentsQueue>& queue : _allQueues) {
        // The queue's location id has to occur inside the given id, not the other way round, so
        // one longer id can match several queues.
        if (id.find(queue->FirstLocationId()) != std::string::npos) queue->SetDuration(seconds);
    }
}

void ScannerManager::ClearQueues() {
    _waitingAgents.clear();
    for (const Ref<AgentsQueue>& queue : _allQueues) queue->ClearQueue();
}

// The sprayer

void SprayerManager::OnCreate() { _queue->OnVacant.Add(this, &SprayerManager::OnQueueVacant); }

// True only if the agent really joined. A free place alone is not enough, so the queue's size is
// compared before and after as well.
bool SprayerManager::TryRegister(CrewMemberView& agent) {
    if (_queue->VacantLocationsCount() < 1) return false;
    const size_t before = _queue->Agents().size();
    _queue->Register(agent);
    return _queue->Agents().size() > before;
}

void SprayerManager::OnQueueVacant(AgentsQueue& queue, CrewMemberView& agent) {
    // The line advances before listeners hear of the sprayed agent, so they see the queue already
    // moved.
    queue.MoveQueue();
    OnVacant.Invoke(agent, _interactionLocation);
}

// The wash

void HygieneModuleRoutineManager::OnCreate() {
    _scanner->OnScanned.Add(this, &HygieneModuleRoutineManager::OnScanned);
    _sprayer->OnVacant.Add(this, &HygieneModuleRoutineManager::OnSprayed);
}

void HygieneModuleRoutineManager::Initialize(ICrewCycleManager& cycleManager) {
    // Keeps the first cycle manager, so a second call cannot double the handlers.
    if (_crewCycleManager) return;
    _crewCycleManager = cycleManager;
    cycleManager.OnEndState.Add(this, [this](const Phase& phase) {
        if (phase.Cycle != ECrewMemberCyclePhase::Decontamination) return;
        _sprayer->ClearQueue();
        _scanner->ClearQueues();
    });
    // At the start of the phase just the sprayer is cleared; the scanner lines are emptied when
    // the phase ends.
    cycleManager.OnStateChanged.Add(this, [this](const Phase&) {
        if (_crewCycleManager->CurrentPhase() == ECrewMemberCyclePhase::Decontamination) _sprayer->ClearQueue();
    });
}

void HygieneModuleRoutineManager::Register(CrewMemberView& agent) {
    agent.IsInRoutine = true;
    _scanner->Register(agent);
    agent.InteractionLocation = _startInteractionLocation;
    agent.SetDestination(_startInteractionLocation->Position());
}

void HygieneModuleRoutineManager::Unregister(CrewMemberView& agent) { _scanner->Unregister(agent); }

void HygieneModuleRoutineManager::OnScanned(CrewMemberView& agent, AgentsQueue& queue) {
    // The scanner line moves only once the sprayer has accepted the agent, so a full sprayer holds
    // up the scanners.
    if (_sprayer->TryRegister(agent)) queue.MoveQueue();
}

void HygieneModuleRoutineManager::OnSprayed(CrewMemberView& agent, Ref<IInteractionLocation> sprayer) {
    // A spray that finishes outside the phase, or before Initialize, neither completes
    // decontamination nor recovers hygiene.
    if (!_crewCycleManager || _crewCycleManager->CurrentPhase() != ECrewMemberCyclePhase::Decontamination) return;
    agent.CompleteDecontamination();
    // Stays null without a module, a sprayer or matching equipment, and recovery is still
    // requested then. Otherwise it is the first model whose id contains the sprayer's config id.
    const balance::UnitModel* unit = nullptr;
    if (Module && sprayer) {
        for (const auto& equipment : Module->EquipmentModels()) {
            if (equipment && equipment->Id().find(sprayer->ConfigId()) != std::string::npos) {
                unit = equipment.get();
                break;
            }
        }
    }
    ParameterRecover->RecoverHygiene(*agent.Model(), unit);
}

// Equipment by phase

void EquipmentSwitchBehaviourMediator::OnRegister() {
    _cycleManager->OnStateChanged.Add(this, [this](const Phase& phase) {
        if (_view) _view->Switch(phase.Cycle);
    });
}

// The handler captures this mediator, so it must not outlive the registration.
void EquipmentSwitchBehaviourMediator::OnRemove() { _cycleManager->OnStateChanged.RemoveAll(this); }

// Calls back only on a change, so repeating the same phase does nothing. Going from Eat to
// Decontamination, an active Eat entry gets onEndPhase(false) and a Decontamination entry
// onStartPhase(true), in list order. Several entries may share a phase.
void EquipmentSwitchBehaviourView::Switch(ECrewMemberCyclePhase phase) {
    for (EquipmentSwitchBehaviour& entry : equipmentPhaseSettings) {
        if (entry.phase != phase) {
            if (!entry._isActive) continue;
            // Set before the callback, so a nested Switch to the same phase would not end this
            // entry twice.
            entry._isActive = false;
            if (entry.onEndPhase) entry.onEndPhase(false);
        } else if (!entry._isActive) {
            entry._isActive = true;
            if (entry.onStartPhase) entry.onStartPhase(true);
        }
    }
}

}  // namespace orbika::crew
