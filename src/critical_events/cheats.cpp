/*
 * Offers a console operation that sets a random candidate module on fire. It passes through a
 * chain of checks, each of which quietly ends it, and then hands the module to the fire service,
 * which announces the start.
 */
#include "critical_events/cheats.h"

#include "crew/api/crew_cycle.h"
#include "critical_events/service/crit_event_service.h"
#include "engine/data/random.h"
#include "framework/services/tutorial.h"

namespace orbika::critical_events {

void CriticalEventCheats::Declare() {
    auto general = Group(kIdGeneral, kNameGeneral);
    general.Message("activation_message", "", [] {
        return cheats::CheatMessageData{cheats::CheatMessageTypes::Warning,
                                        "Critical event will not be triggered during night phase"};
    });
    general.Operation("activate_critical_event", "Activate Critical Event",
                      &CriticalEventCheats::ActivateCriticalEvent);
}

void CriticalEventCheats::ActivateCriticalEvent() {
    // Without a crew cycle nothing starts, as the work phase cannot be confirmed; a missing
    // tutorial service, by contrast, blocks nothing.
    if (!_cycle || _cycle->CurrentPhase() != crew::ECrewMemberCyclePhase::Work) return;
    if (_tutorial && _tutorial->IsRunning()) return;
    // One fire at a time.
    if (_service->EventInProgress) return;
    const std::vector<CritEventModulePtr> candidates = _service->CandidateModules();
    // An empty list would leave the random index below nothing to point at.
    if (candidates.empty()) return;
    _currentCritEventModule = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
    _service->RaiseFireStart(_currentCritEventModule);
}

}  // namespace orbika::critical_events
