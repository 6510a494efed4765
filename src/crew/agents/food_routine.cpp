/*
 * Carries a crew member through a meal, first as a line at the counters and then as a seat at a
 * table. Registration sends the agent to the entrance, and entering the module puts it in a queue
 * or on a waiting list. When a counter finishes with it, OnCrewMemberServed passes it from the
 * serving manager to the meal manager, which requests the food and looks for a seat. Both stages
 * keep their own first-come waiting list, and a freed place goes to the front of it. Initialize
 * must have run before food is recovered at a table, as that depends on the current phase.
 */
#include "crew/agents/food_routine.h"

#include "crew/agents/crew_member_view.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_needs.h"
#include "framework/pool/pool_manager.h"
#include "framework/pool/pool_object.h"
#include "resources/api/food_consumption.h"

namespace orbika::crew {
namespace {

constexpr int kTrayPoolSize = 10;

// Erases all entries equal to the agent, so an agent listed twice leaves nothing behind, and an
// absent one is no error.
template <class List>
void Forget(List& list, CrewMemberView& agent) {
    std::erase(list, Ref<CrewMemberView>(&agent));
}

}  // namespace

// The counters

void FoodServingManager::Start() {
    for (const Ref<AgentsQueue>& queue : _allQueues) queue->OnVacant.Add(this, &FoodServingManager::OnQueueVacant);
}

// Removing this listener before adding it keeps one handler per event when an agent registers
// again; a doubled handler would run UseQueue twice for one entry.
void FoodServingManager::Register(CrewMemberView& agent) {
    _arrivedAgents.emplace_back(agent);
    agent.OnEnteringRoutineModule.RemoveAll(this);
    agent.OnEnteringRoutineModule.Add(this, &FoodServingManager::UseQueue);
    agent.OnLeftRoutines.RemoveAll(this);
    agent.OnLeftRoutines.Add(this, &FoodServingManager::OnAgentLeft);
}

// Withdraws an agent that has not entered yet. Its OnLeftRoutines handler and any place in
// _waitingAgents stay, so leaving is still noticed; OnAgentLeft clears those too.
void FoodServingManager::Unregister(CrewMemberView& agent) {
    agent.OnEnteringRoutineModule.RemoveAll(this);
    Forget(_arrivedAgents, agent);
}

void FoodServingManager::OnAgentLeft(CrewMemberView& agent) {
    agent.OnLeftRoutines.RemoveAll(this);
    Unregister(agent);
    Forget(_waitingAgents, agent);
}

// Picks the active, unpaused queue with the most free places, and null if none has one. The strict
// comparison lets the earlier queue win a tie: with 2, 4 and 4 free places the second queue is
// returned.
Ref<AgentsQueue> FoodServingManager::GetVacantQueue() {
    _queues.clear();
    for (const Ref<AgentsQueue>& queue : _allQueues) {
        if (queue->IsActive() && !queue->IsPaused) _queues.push_back(queue);
    }
    Ref<AgentsQueue> best;
    for (const Ref<AgentsQueue>& queue : _queues) {
        if (!best || queue->VacantLocationsCount() > best->VacantLocationsCount()) best = queue;
    }
    return best && best->VacantLocationsCount() > 0 ? best : nullptr;
}

// Runs once per registration, since it first removes its own handler. An agent whose IsInRoutine
// is already false goes no further, which keeps it from being queued twice.
void FoodServingManager::UseQueue(CrewMemberView& agent) {
    agent.OnEnteringRoutineModule.RemoveAll(this);
    Forget(_arrivedAgents, agent);
    if (!agent.IsInRoutine) return;
    agent.IsInRoutine = false;
    agent.StopInteraction();

    if (const Ref<AgentsQueue> queue = GetVacantQueue()) {
        queue->Register(agent);
    } else {
        // With no free place the agent patrols while it waits; its position in this list decides
        // when its turn comes.
        _waitingAgents.emplace_back(agent);
        agent.SetDestination(agent.GetNextPatrolPosition());
    }
    for (const Ref<CrewMemberView>& waiting : _waitingAgents) waiting->WaitForVacantQueue(true);
    agent.FoodInteract();
}

// Listeners hear of the served agent first, because they may move the queue. IsPaused is therefore
// read after them, and a queue that is still paused takes nobody in.
void FoodServingManager::OnQueueVacant(AgentsQueue& queue, CrewMemberView& agent) {
    OnCrewMemberServed.Invoke(agent, queue);
    if (queue.IsPaused || _waitingAgents.empty()) return;
    // Copied out, as the erase below destroys the element that a reference would point to.
    const Ref<CrewMemberView> next = _waitingAgents.front();
    _waitingAgents.erase(_waitingAgents.begin());
    queue.Register(*next);
    next->WaitForVacantQueue(false);
}

void FoodServingManager::SetQueueInteractionDuration(float seconds) {
    for (const Ref<AgentsQueue>& queue : _allQueues) queue->SetDuration(seconds);
}

std::vector<Ref<CrewMemberView>> FoodServingManager::GetFirstInQueues() {
    std::vector<Ref<CrewMemberView>> held;
    for (const Ref<AgentsQueue>& queue : _allQueues) {
        if (queue->IsActive() && queue->FirstLocationAgent()) held.push_back(queue->FirstLocationAgent());
    }
    return held;
}

void FoodServingManager::MoveQueues() {
    for (const Ref<AgentsQueue>& queue : _allQueues) {
        if (queue->IsActive() && queue->IsPaused) queue->MoveQueue();
    }
}

// The waiting list is emptied first, so a vacancy reported while a queue clears finds nobody to
// put in line.
void FoodServingManager::ClearQueues() {
    _waitingAgents.clear();
    for (const Ref<AgentsQueue>& queue : _allQueues) queue->ClearQueue();
}

// The meal

void FoodModuleRoutineManager::OnCreate() {
    _foodServingManager->OnCrewMemberServed.Add(this, &FoodModuleRoutineManager::OnCrewMemberServed);
    _tablesManager->OnVacant.Add(this, &FoodModuleRoutineManager::OnVacantTableHandler);
}

void FoodModuleRoutineManager::Start() {
    // The pool is looked up by prefab, so a second module with the same tray uses the existing
    // one. Without a prefab no pool is made.
    if (_foodTrayPrefab && !_poolManager->IsPoolCreated(_foodTrayPrefab)) {
        _poolManager->CreatePool(_foodTrayPrefab, kTrayPoolSize, 1);
    }
}

void FoodModuleRoutineManager::Initialize(ICrewCycleManager& cycleManager) {
    // The first cycle manager is kept and later calls are ignored, which also prevents the
    // handlers below from being added twice.
    if (_crewCycleManager) return;
    _crewCycleManager = cycleManager;
    cycleManager.OnEndState.Add(this, [this](const Phase& phase) {
        if (phase.Cycle == ECrewMemberCyclePhase::Eat) ClearAfterMeal();
    });
    // Entering the Eat phase clears as well, so a meal does not begin with lines left from before
    // it.
    cycleManager.OnStateChanged.Add(this, [this](const Phase&) {
        if (IsEating()) ClearAfterMeal();
    });
}

bool FoodModuleRoutineManager::IsEating() const {
    return _crewCycleManager && _crewCycleManager->CurrentPhase() == ECrewMemberCyclePhase::Eat;
}

// Agents already seated stay in _agentsAtTables and are dealt with when their seat is freed or
// they leave.
void FoodModuleRoutineManager::ClearAfterMeal() {
    _foodServingManager->ClearQueues();
    // Nobody waits for a seat once the meal is over.
    _agentsWithoutTable.clear();
}

void FoodModuleRoutineManager::Register(CrewMemberView& agent) {
    // UseQueue turns away an agent without this flag, so it has to be set before the agent reaches
    // the entrance.
    agent.IsInRoutine = true;
    _foodServingManager->Register(agent);
    agent.OnLeftRoutines.RemoveAll(this);
    agent.OnLeftRoutines.Add(this, &FoodModuleRoutineManager::OnAgentLeft);
    agent.InteractionLocation = _startInteractionLocation;
    agent.SetDestination(_startInteractionLocation->Position());
}

void FoodModuleRoutineManager::Unregister(CrewMemberView& agent) { _foodServingManager->Unregister(agent); }

void FoodModuleRoutineManager::SetFoodServingDuration(float seconds) {
    _foodServingManager->SetQueueInteractionDuration(seconds);
}

void FoodModuleRoutineManager::SetTableDuration(const std::string& tableId, float seconds) {
    for (const Ref<IInteractionLocation>& seat : _tablesManager->GetLocationsWithId(tableId)) {
        if (auto* spot = dynamic_cast<InteractionLocation*>(seat.Get())) spot->CustomParams().Duration = seconds;
    }
}

void FoodModuleRoutineManager::OnCrewMemberServed(CrewMemberView& agent, AgentsQueue& queue) {
    CrewMember& member = *agent.Model();
    const float stock = ParameterRecover->TotalFoodAmount();
    if (stock > 0) {
        const float deficit = member.Food.MaxValue() - member.Food.CurrentValue();
        // The portion is capped by both the stock and what the member lacks: with a maximum of
        // 100, a current value of 70 and a stock of 20, the deficit is 30 and the portion 20; a
        // stock of 50 would give 30.
        const float portion = std::min(stock, deficit);
        const CrewMemberPtr eater = agent.Model();
        // The callback holds its own copies of the member pointer and the portion, so it does not
        // depend on this call's locals. FoodRecoverAmount changes only if the request succeeds.
        FoodConsumption->RequestConsumption(portion, Callback<bool>(this, [eater, portion](bool done) {
                                                if (done) eater->FoodRecoverAmount = portion;
                                            }));
        queue.MoveQueue();
        TryGetTable(agent);
    } else {
        // The queue is not moved here, so the agent is left at the counter until
        // UpdateFoodServingQueues moves the line.
        agent.ShowDialog(EEmojiType::NoFood);
    }
}

void FoodModuleRoutineManager::UpdateFoodServingQueues() {
    if (!IsEating()) return;
    // Collected before the queues move, since afterwards someone else may stand at the first
    // location.
    const std::vector<Ref<CrewMemberView>> held = _foodServingManager->GetFirstInQueues();
    _foodServingManager->MoveQueues();
    for (const Ref<CrewMemberView>& agent : held) {
        if (agent) TryGetTable(*agent);
    }
}

void FoodModuleRoutineManager::TryGetTable(CrewMemberView& agent) {
    if (const Ref<IInteractionLocation> seat = _tablesManager->GetRandomVacantLocation()) {
        Seat(agent, seat);
    } else {
        agent.WaitForTable();
        _agentsWithoutTable.emplace_back(agent);
    }
}

void FoodModuleRoutineManager::Seat(CrewMemberView& agent, const Ref<IInteractionLocation>& seat) {
    framework::PoolObject* tray = _foodTrayPrefab ? &_poolManager->InstantiateFromPool(_foodTrayPrefab) : nullptr;
    agent.InteractionLocation = seat;
    // Taken before the agent is told to go there, so that the seat does not count as vacant for
    // the next one.
    seat->SetVacant(false);
    _agentsAtTables[seat.Get()] = agent;
    agent.TakeFood(seat, tray);
}

void FoodModuleRoutineManager::OnVacantTableHandler(Ref<IInteractionLocation> seat) {
    const auto entry = _agentsAtTables.find(seat.Get());
    // A seat freed by someone this meal does not know of, or by a clearing, seats nobody.
    if (entry == _agentsAtTables.end()) return;
    const Ref<CrewMemberView> agent = entry->second;
    // The entry goes before the calls on the agent, so a repeated vacancy for this seat would find
    // no entry and return.
    _agentsAtTables.erase(entry);
    if (agent) {
        agent->EndInteraction();
        agent->StopEatingActivity();
        // A meal that ends after the Eat phase recovers nothing, though the seat is still
        // released.
        if (IsEating()) ParameterRecover->RecoverFood(*agent->Model());
    }
    // Tested after the calls above, so a seat taken again in the meantime is not given out twice.
    if (_agentsWithoutTable.empty() || !seat->IsVacant()) return;
    const Ref<CrewMemberView> next = _agentsWithoutTable.front();
    _agentsWithoutTable.erase(_agentsWithoutTable.begin());
    if (next) Seat(*next, seat);
}

void FoodModuleRoutineManager::OnAgentLeft(CrewMemberView& agent) {
    agent.OnLeftRoutines.RemoveAll(this);
    Forget(_agentsWithoutTable, agent);
    for (auto entry = _agentsAtTables.begin(); entry != _agentsAtTables.end(); ++entry) {
        if (entry->second != Ref<CrewMemberView>(&agent)) continue;
        // Its seat goes to whoever waits for one, and it eats nothing.
        const Ref<IInteractionLocation> seat(entry->first);
        // Erased before SetVacant, so OnVacantTableHandler finds no entry if it is called and
        // gives the leaver no food. That is why the seat is handed on below. The iterator is
        // invalid from here, and the loop returns without advancing it.
        _agentsAtTables.erase(entry);
        // Cleared only if it still names this seat; a location assigned since then is kept.
        if (agent.InteractionLocation == seat) agent.InteractionLocation = nullptr;
        seat->SetVacant(true);
        if (!_agentsWithoutTable.empty() && seat->IsVacant()) {
            const Ref<CrewMemberView> next = _agentsWithoutTable.front();
            _agentsWithoutTable.erase(_agentsWithoutTable.begin());
            if (next) Seat(*next, seat);
        }
        return;
    }
}

}  // namespace orbika::crew
