/*
 * Starts fires by chance while the crew is anxious. Both services run CheckCondition as a routine
 * that waits, tests AnxietyCondition and then has the base choose a module. After the fire, Reset
 * waits CooldownDelay in RearmLater, sets IsActive and calls ActivateEvent, which begins the
 * checks anew.
 */
#include "critical_events/service/anxiety_services.h"

#include "crew/api/crew_cycle.h"
#include "crew/api/crew_needs.h"
#include "engine/data/random.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/tutorial.h"

namespace orbika::critical_events {

// A random value above the chance refuses: at a chance of 0.2, 0.15 goes on and 0.6 does not. A
// missing anxiety or cycle manager refuses too.
bool AnxietyCondition(const ACritEventService& service, const crew::IAnxietyManager* anxiety,
                      const crew::ICrewCycleManager* cycle) {
    if (service.EventInProgress) return false;
    if (Random::Value() > service.Config.ActivationChance) return false;
    if (!anxiety || anxiety->TotalAnxietyRatio < anxiety->CriticalLevel()) return false;
    return cycle && cycle->CurrentPhase() == crew::ECrewMemberCyclePhase::Work;
}

void AnxietyCritEventService::ActivateEvent() {
    _conditionRoutine.Stop();
    _conditionRoutine = _routines->StartCoroutine(CheckCondition());
}

Routine AnxietyCritEventService::CheckCondition() {
    do {
        co_await WaitSeconds(Config.ActivationCheckCooldown);
        // In a do-while, continue goes to the IsActive test, so a service no longer active leaves
        // the loop here.
        if (!AnxietyCondition(*this, _anxiety.Get(), _cycle.Get())) continue;
        // Whether or not anything may burn, the check ends here.
        ChooseModule();
        co_return;
    } while (IsActive);
}

void AnxietyCritEventService::Reset() { _routines->StartCoroutine(RearmLater()); }

Routine AnxietyCritEventService::RearmLater() {
    co_await WaitSeconds(Config.CooldownDelay);
    if (IsActive) co_return;
    IsActive = true;
    ActivateEvent();
}

CritEventsService::CritEventsService() {
    _variant = {.StartCloses = ui::WindowLayers::Popup,
                .ZoomsAtStart = false,
                .PlacesAnywhere = true,
                .EndDisarms = false,
                .FollowsBonus = false};
}

void CritEventsService::ActivateEvent() {
    _conditionRoutine.Stop();
    _conditionRoutine = _routines->StartCoroutine(CheckCondition());
}

Routine CritEventsService::CheckCondition() {
    do {
        co_await WaitSeconds(Config.ActivationCheckCooldown);
        if (_tutorial && _tutorial->IsRunning()) continue;
        if (!AnxietyCondition(*this, _anxiety.Get(), _cycle.Get())) continue;
        // With no fire started, the checks go on, unlike in the service above.
        if (ChooseModule()) co_return;
    } while (IsActive);
}

void CritEventsService::Reset() { _routines->StartCoroutine(RearmLater()); }

Routine CritEventsService::RearmLater() {
    co_await WaitSeconds(Config.CooldownDelay);
    // Something has armed the service during the wait; a second start is not needed.
    if (IsActive) co_return;
    IsActive = true;
    ActivateEvent();
}

}  // namespace orbika::critical_events
