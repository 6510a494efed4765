/*
 * Declares the two halves of a food module's meal: a serving manager that owns the lines at the
 * counters, and a routine manager that seats the served agents and follows the crew's cycle. The
 * routine manager forwards registration, durations and clearing to the serving manager, and gets
 * agents back through the OnCrewMemberServed event. An agent's progress shows in which list holds
 * it: arrived, waiting for a queue, without a table, or at a table.
 */
#pragma once

#include <map>
#include <vector>

#include "crew/agents/agents_queue.h"
#include "crew/agents/interaction_location.h"
#include "crew/api/crew_cycle.h"
#include "crew/api/module_routines.h"
#include "engine/injection/inject.h"
#include "engine/injection/view.h"
#include "engine/scene/template.h"

namespace orbika::framework {
class IPoolManager;
}

namespace orbika::crew {

class CrewMemberView;

// The counters of a food module and the lines at them.
class FoodServingManager : public Component {
public:
    explicit FoodServingManager(std::vector<Ref<AgentsQueue>> queues) : _allQueues(std::move(queues)) {}

    void Register(CrewMemberView& agent);
    void Unregister(CrewMemberView& agent);
    void SetQueueInteractionDuration(float seconds);
    // The agents held at the counters, of the active queues.
    std::vector<Ref<CrewMemberView>> GetFirstInQueues();
    // Moves the active queues that are paused; the others are left as they are.
    void MoveQueues();
    void ClearQueues();
    const std::vector<Ref<AgentsQueue>>& Queues() const { return _allQueues; }
    const std::vector<Ref<CrewMemberView>>& WaitingAgents() const { return _waitingAgents; }

    // Raised when a counter is done with an agent, before a waiting one is let into that queue.
    Event<CrewMemberView&, AgentsQueue&> OnCrewMemberServed;

private:
    void Start() override;
    void UseQueue(CrewMemberView& agent);
    void OnQueueVacant(AgentsQueue& queue, CrewMemberView& agent);
    void OnAgentLeft(CrewMemberView& agent);
    Ref<AgentsQueue> GetVacantQueue();

    std::vector<Ref<AgentsQueue>> _allQueues;
    // Working list of usable queues, rebuilt by each GetVacantQueue call; it holds no state
    // between calls.
    std::vector<Ref<AgentsQueue>> _queues;
    // Agents that entered but found no free place, longest waiting first.
    std::vector<Ref<CrewMemberView>> _waitingAgents;
    // Agents registered but not yet through the entrance.
    std::vector<Ref<CrewMemberView>> _arrivedAgents;
};

// A food module's meal: in at the entrance, along a line to the counter, with a tray to a seat, and full again.
class FoodModuleRoutineManager : public View, public IFoodModuleRoutine {
public:
    // The tray template may be empty; agents are then seated with a null tray.
    FoodModuleRoutineManager(Template foodTray, Ref<InteractionManager> tables, Ref<FoodServingManager> serving,
                             Ref<InteractionLocation> entrance)
        : _foodTrayPrefab(std::move(foodTray)),
          _tablesManager(tables),
          _foodServingManager(serving),
          _startInteractionLocation(entrance) {}

    void Initialize(ICrewCycleManager& cycleManager) override;
    void Register(CrewMemberView& agent);
    void Unregister(CrewMemberView& agent);
    void SetFoodServingDuration(float seconds) override;
    void SetTableDuration(const std::string& tableId, float seconds) override;
    void UpdateFoodServingQueues() override;

    const std::map<IInteractionLocation*, Ref<CrewMemberView>>& AgentsAtTables() const { return _agentsAtTables; }
    const std::vector<Ref<CrewMemberView>>& AgentsWithoutTable() const { return _agentsWithoutTable; }
    const Ref<FoodServingManager>& Serving() const { return _foodServingManager; }

private:
    void OnCreate() override;
    void Start() override;
    void OnCrewMemberServed(CrewMemberView& agent, AgentsQueue& queue);
    void TryGetTable(CrewMemberView& agent);
    void Seat(CrewMemberView& agent, const Ref<IInteractionLocation>& seat);
    void OnVacantTableHandler(Ref<IInteractionLocation> seat);
    void OnAgentLeft(CrewMemberView& agent);
    void ClearAfterMeal();
    bool IsEating() const;

    Inject<framework::IPoolManager> _poolManager{this};
    Template _foodTrayPrefab;
    Ref<InteractionManager> _tablesManager;
    Ref<FoodServingManager> _foodServingManager;
    Ref<InteractionLocation> _startInteractionLocation;
    // Null until Initialize, and until then IsEating is false.
    Ref<ICrewCycleManager> _crewCycleManager;
    // Keyed by the seat's address, so one seat has at most one agent. Seat adds the entry; a
    // vacancy or the agent's leaving removes it.
    std::map<IInteractionLocation*, Ref<CrewMemberView>> _agentsAtTables;
    // Served agents waiting for a seat, first come first; cleared with the queues.
    std::vector<Ref<CrewMemberView>> _agentsWithoutTable;
};

}  // namespace orbika::crew
