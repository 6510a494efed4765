/*
 * Declares a cheat set for the game context with one operation, which starts a fire through the
 * injected service. That service is required, while the crew cycle and the tutorial are optional
 * and have to be tested before use.
 */
#pragma once

#include "cheats/api/cheat_set.h"
#include "critical_events/api/crit_event_module.h"

namespace orbika::crew {
class ICrewCycleManager;
}
namespace orbika::framework {
class ITutorialService;
}

namespace orbika::critical_events {

class ACritEventService;

// The console's fire page: a fire at once, whatever the play time.
class CriticalEventCheats : public cheats::CheatSet {
public:
    static constexpr const char* kIdGeneral = "general";
    static constexpr const char* kNameGeneral = "General";
    static cheats::CheatClass Class() { return {.Name = "Critical Events", .Context = cheats::kGameContext}; }

    void ActivateCriticalEvent();

private:
    void Declare() override;

    Inject<CritEventStation> _station{this};
    InjectOptional<crew::ICrewCycleManager> _cycle{this};
    Inject<ACritEventService> _service{this};
    InjectOptional<framework::ITutorialService> _tutorial{this};
    // The module last picked by the cheat; it stays set after the fire ends, so it does not tell
    // whether one burns.
    CritEventModulePtr _currentCritEventModule;
};

}  // namespace orbika::critical_events
