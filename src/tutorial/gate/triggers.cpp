/*
 * Watches the station's stores, the crew's anxiety and the collected resources for the moments
 * that tutorials explain. Execute hooks a handler to an event, and the handler goes through its
 * tests before it dispatches a signal. The power supply and anxiety handlers unhook themselves
 * once their lesson is done, while the power consumption and oxygen handlers stay hooked and
 * dispatch again at each low change that passes. The collection command dispatches nothing and
 * only sets flags for a limited time.
 */
#include "tutorial/gate/triggers.h"

#include "crew/api/crew_needs.h"
#include "critical_events/api/crit_event_service_provider.h"
#include "engine/core/world.h"
#include "platform/log.h"
#include "resources/api/resource_generation_manager.h"
#include "resources/api/station_resources.h"
#include "tutorial/api/tutorial_ids.h"

namespace orbika::tutorial {
namespace {

constexpr float kCriticalAnxiety = 0.7f;

}  // namespace

// With a capacity of 100, an amount of 24 gives 0.24 and is low, while 25 gives exactly 0.25 and
// is not. A change without a resource type is not low.
bool IsLowChange(const resources::StationResourceManagerChangedEventArgs& change, std::string_view resourceId) {
    if (!change.ResourceType || change.ResourceType->Id != resourceId) return false;
    // A store without room is never low; nothing over nothing is not a number, and not low either.
    return change.Amount / change.Capacity < kLowResourceShare;
}

bool TriggerCommand::IsStationCalm() const {
    // The fires are installed after the tutorials, so they are asked for when needed.
    const auto* fires = _injector->Find<critical_events::ICritEventServiceProvider>();
    // Without a fire provider the station counts as free of fire.
    if (fires && fires->InProgress()) return false;
    return _gate->IsAdditionalConditionsPassed();
}

void InitPowerSupplyTutorialCommand::Execute() {
    // A lesson already done at boot, or a station without a resource manager, leaves nothing
    // hooked.
    if (!_resources || _tutorials->IsTutorialDone(kPowerSupplyId)) return;
    _resources->OnStationResourceManagerChangedEvent.Add(this, &InitPowerSupplyTutorialCommand::OnChange);
}

void InitPowerSupplyTutorialCommand::OnChange(const resources::StationResourceManagerChangedEventArgs& change) {
    if (!_gate->IsMainTutorialsCompleted() || !IsStationCalm()) return;
    if (!IsLowChange(change, resources::PowerStationResource::kId)) return;
    // Asked only after the other tests, so the handler stays hooked past the end of the lesson
    // until the next low change at a calm moment.
    if (_tutorials->IsTutorialDone(kPowerSupplyId)) {
        _resources->OnStationResourceManagerChangedEvent.Remove(this, &InitPowerSupplyTutorialCommand::OnChange);
        return;
    }
    _signal->Dispatch();
}

void InitPowerConsumptionTutorialCommand::Execute() {
    if (!_resources) return;
    _resources->OnStationResourceManagerChangedEvent.Add(this, &InitPowerConsumptionTutorialCommand::OnChange);
}

void InitPowerConsumptionTutorialCommand::OnChange(const resources::StationResourceManagerChangedEventArgs& change) {
    // Asks for neither the main tutorial nor the fires, unlike the other two store handlers, so it
    // can dispatch during either.
    if (!_gate->IsAdditionalConditionsPassed()) return;
    if (IsLowChange(change, resources::PowerStationResource::kId)) _signal->Dispatch();
}

void InitTutorialOxygenConsumptionCommand::Execute() {
    if (!_resources) return;
    _resources->OnStationResourceManagerChangedEvent.Add(this, &InitTutorialOxygenConsumptionCommand::OnChange);
}

void InitTutorialOxygenConsumptionCommand::OnChange(const resources::StationResourceManagerChangedEventArgs& change) {
    if (!_gate->IsMainTutorialsCompleted() || !IsStationCalm()) return;
    if (IsLowChange(change, resources::OxygenStationResource::kId)) _signal->Dispatch();
}

void InitTutorialAnxietyCriticalEventCommand::Execute() {
    _anxiety->OnParametersChange.Add(this, &InitTutorialAnxietyCriticalEventCommand::OnChange);
}

void InitTutorialAnxietyCriticalEventCommand::OnChange() {
    // A ratio of exactly 0.7 already counts as critical.
    if (_anxiety->TotalAnxietyRatio < kCriticalAnxiety) return;
    // Returning here keeps the handler hooked, so a later change of anxiety gets another try once
    // the tutorial, the offer or the fire is over.
    if (_gate->IsAnyTutorialInProgress() || _gate->IsRVInProgress() || !IsStationCalm()) return;
    if (_tutorials->IsTutorialDone(kCriticalEventTutorialId)) {
        _anxiety->OnParametersChange.Remove(this, &InitTutorialAnxietyCriticalEventCommand::OnChange);
        return;
    }
    _signal->Dispatch();
}

void InitTutorialOxygenPowerCollectCommand::Execute() {
    if (!_generation) return;
    // A game past the main tutorial starts noting at once; otherwise the conclusion signal starts
    // it.
    if (_gate->IsMainTutorialsCompleted()) return Arm();
    _conclusion->AddListener(this, &InitTutorialOxygenPowerCollectCommand::Arm);
}

void InitTutorialOxygenPowerCollectCommand::Arm() {
    _generation->OnResourceCollected.Add(this, &InitTutorialOxygenPowerCollectCommand::OnCollected);
    _routines->StartCoroutine(Disarm());
}

Routine InitTutorialOxygenPowerCollectCommand::Disarm() {
    // The 30 seconds are a minimum. While a start condition still fails after them, the handler
    // stays hooked and goes on noting, with a new look each frame.
    co_await WaitSeconds(kWaitSeconds);
    while (!_gate->IsAdditionalConditionsPassed()) co_await NextFrame();
    _generation->OnResourceCollected.Remove(this, &InitTutorialOxygenPowerCollectCommand::OnCollected);
}

// The flags are set and never cleared, so a repeated collection changes nothing. A resource other
// than power, oxygen and food sets no flag and is logged as an error.
void InitTutorialOxygenPowerCollectCommand::OnCollected(resources::AStationResource& resource) {
    if (resource.Id == resources::PowerStationResource::kId) {
        _powerCollected = true;
    } else if (resource.Id == resources::OxygenStationResource::kId) {
        _oxygenCollected = true;
    } else if (resource.Id == resources::FoodStationResource::kId) {
        _foodCollected = true;
    } else {
        Log::Error("Unhandled resource collected");
    }
}

}  // namespace orbika::tutorial
