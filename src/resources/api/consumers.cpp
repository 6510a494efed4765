/*
 * Turns a rate per minute into requests, which listeners receive through events. While consumption
 * runs, a coroutine raises one request per interval; a return from absence raises a single larger
 * one on a separate event. Both paths ask the tutorial service first. `Initialize` must come
 * before either, since it supplies the services that they use.
 */
#include "resources/api/consumers.h"

#include "framework/providers/coroutine_provider.h"
#include "meta/api/offline_time_manager.h"
#include "tutorial/api/tutorial_service_provider.h"

namespace orbika::resources {

void PeriodicConsumer::Initialize(framework::ICoroutineProvider& routines, tutorial::ITutorialServiceProvider& tutorial,
                                  meta::IOfflineTimeManager& offlineTime) {
    _routines = routines;
    _tutorial = tutorial;
    _offlineTime = offlineTime;
    // However often it is initialised, it pays once for an absence.
    offlineTime.OnSoftStart.Remove(this, &PeriodicConsumer::CatchUp);
    offlineTime.OnSoftStart.Add(this, &PeriodicConsumer::CatchUp);
}

void PeriodicConsumer::EndCatchUps() {
    if (_offlineTime) _offlineTime->OnSoftStart.Remove(this, &PeriodicConsumer::CatchUp);
}

void PeriodicConsumer::StartConsumption() {
    if (_isConsuming) return;
    _isConsuming = true;
    _requests = _routines->StartCoroutine(KeepRequesting());
    OnConsumptionStarted.Invoke();
}

void PeriodicConsumer::StopConsumption() {
    _isConsuming = false;
    _requests.Stop();
    OnConsumptionStopped.Invoke();
}

void PeriodicConsumer::CatchUp(TimeSpan timeAway) {
    if (!MayRequest()) return;
    // At 6 per minute, 600 seconds away ask for 0.1 * 600 = 60.
    const float perSecond = ConsumptionRate / kSecondsInMinute;
    OnLoadedConsumeRequest.Invoke(*this, perSecond * static_cast<float>(timeAway.TotalSeconds()));
}

Routine PeriodicConsumer::KeepRequesting() {
    while (_isConsuming) {
        // The wait comes first, so starting asks for nothing yet. A request dropped at the end of
        // an interval is not made up for later.
        co_await WaitSeconds(RequestInterval);
        if (MayRequest()) OnConsumeRequest.Invoke(*this, RequestAmount());
    }
}

bool PeriodicConsumer::MayRequest() const {
    return _tutorial->IsMainTutorialsCompleted() && !_tutorial->IsTutorialInProgress();
}

}  // namespace orbika::resources
