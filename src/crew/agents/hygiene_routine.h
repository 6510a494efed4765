/*
 * Declares the parts of a module's wash and the switch that ties equipment to the phases of the
 * day. ScannerManager holds a set of queues and reports an agent through OnScanned, while
 * SprayerManager holds one queue with one spot and reports through OnVacant.
 * HygieneModuleRoutineManager owns a reference to both, and its handlers OnScanned and OnSprayed
 * take the same arguments as those two events. Durations set on it are passed straight down to the
 * scanner or the sprayer.
 */
#pragma once

#include <vector>

#include "crew/agents/agents_queue.h"
#include "crew/agents/interaction_location.h"
#include "crew/api/crew_cycle.h"
#include "crew/api/module_routines.h"
#include "engine/core/callback.h"
#include "engine/injection/inject.h"
#include "engine/injection/view.h"

namespace orbika::crew {

class CrewMemberView;

// The scanner arches of a hygiene module and the lines at them.
class ScannerManager : public Component {
public:
    // Fills only _allQueues, so _queues is still empty when construction ends.
    explicit ScannerManager(std::vector<Ref<AgentsQueue>> queues) : _allQueues(std::move(queues)) {}

    void Register(CrewMemberView& agent);
    void Unregister(CrewMemberView& agent);
    void SetDuration(const std::string& id, float seconds);
    void ClearQueues();
    const std::vector<Ref<AgentsQueue>>& Queues() const { return _allQueues; }
    const std::vector<Ref<CrewMemberView>>& WaitingAgents() const { return _waitingAgents; }

    // Carries the queue as well as the agent, so that a listener can tell which of the several
    // lines the agent came from.
    Event<CrewMemberView&, AgentsQueue&> OnScanned;

private:
    void Start() override;
    void UseQueue(CrewMemberView& agent);
    void OnQueueVacant(AgentsQueue& queue, CrewMemberView& agent);
    void OnAgentLeft(CrewMemberView& agent);

    // The full set from the constructor, which Queues() exposes. _queues below is a separate list,
    // so a change to one does not show in the other.
    std::vector<Ref<AgentsQueue>> _allQueues;
    std::vector<Ref<AgentsQueue>> _queues;
    std::vector<Ref<CrewMemberView>> _waitingAgents;
    std::vector<Ref<CrewMemberView>> _arrivedAgents;
};

// The sprayer and its line.
class SprayerManager : public Component {
public:
    SprayerManager(Ref<AgentsQueue> queue, Ref<InteractionLocation> sprayer)
        : _queue(queue), _interactionLocation(sprayer) {}

    bool TryRegister(CrewMemberView& agent);
    // Goes through _queue without a check, as ClearQueue does, so the manager must be built with a
    // queue.
    void SetDuration(float seconds) { _queue->SetDuration(seconds); }
    void ClearQueue() { _queue->ClearQueue(); }
    const Ref<AgentsQueue>& Queue() const { return _queue; }

    // Hands the spot on as the IInteractionLocation interface, although the manager itself keeps
    // the concrete InteractionLocation.
    Event<CrewMemberView&, Ref<IInteractionLocation>> OnVacant;

private:
    void OnCreate() override;
    void OnQueueVacant(AgentsQueue& queue, CrewMemberView& agent);

    Ref<AgentsQueue> _queue;
    Ref<InteractionLocation> _interactionLocation;
};

// A hygiene module's wash: in at the entrance, through a scanner, under the sprayer, and clean.
class HygieneModuleRoutineManager : public Component, public IHygieneModuleRoutine {
public:
    HygieneModuleRoutineManager(Ref<ScannerManager> scanner, Ref<SprayerManager> sprayer,
                                Ref<InteractionLocation> entrance)
        : _scanner(scanner), _sprayer(sprayer), _startInteractionLocation(entrance) {}

    // The constructor leaves _crewCycleManager empty; the cycle manager arrives through this call.
    void Initialize(ICrewCycleManager& cycleManager) override;
    void Register(CrewMemberView& agent);
    void Unregister(CrewMemberView& agent);
    void SetSprayerDuration(float seconds) override { _sprayer->SetDuration(seconds); }
    // Needs an id because the scanner manager has several queues, whereas the sprayer has a single
    // one and takes just the seconds.
    void SetScannerDuration(const std::string& scannerId, float seconds) override {
        _scanner->SetDuration(scannerId, seconds);
    }
    const Ref<ScannerManager>& Scanner() const { return _scanner; }
    const Ref<SprayerManager>& Sprayer() const { return _sprayer; }

private:
    void OnCreate() override;
    void OnScanned(CrewMemberView& agent, AgentsQueue& queue);
    void OnSprayed(CrewMemberView& agent, Ref<IInteractionLocation> sprayer);

    Ref<ScannerManager> _scanner;
    Ref<SprayerManager> _sprayer;
    Ref<InteractionLocation> _startInteractionLocation;
    Ref<ICrewCycleManager> _crewCycleManager;
};

// Switches a piece of equipment's effects with the day: on in its phase, off in the others.
struct EquipmentSwitchBehaviour {
    ECrewMemberCyclePhase phase = ECrewMemberCyclePhase::None;
    Callback<bool> onStartPhase;
    Callback<bool> onEndPhase;
    // Belongs to one entry, so each setting in a view's list keeps its own on or off state. It
    // starts as off.
    bool _isActive = false;
};

class EquipmentSwitchBehaviourView : public View {
public:
    explicit EquipmentSwitchBehaviourView(std::vector<EquipmentSwitchBehaviour> settings)
        : equipmentPhaseSettings(std::move(settings)) {}

    void Switch(ECrewMemberCyclePhase phase);
    std::vector<EquipmentSwitchBehaviour> equipmentPhaseSettings;
};

// Hands each new phase of the day to its view.
class EquipmentSwitchBehaviourMediator : public MediatorOf<EquipmentSwitchBehaviourView> {
private:
    void OnRegister() override;
    void OnRemove() override;

    Inject<ICrewCycleManager> _cycleManager{this};
};

}  // namespace orbika::crew
