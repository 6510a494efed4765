#pragma once

#include <vector>

#include "critical_events/api/fire_signals.h"
#include "engine/injection/inject.h"
#include "engine/routines/routine.h"
#include "resources/api/resource_generator.h"

namespace orbika::framework {
class ICoroutineProvider;
}
namespace orbika::mining {
class IMiningManager;
}

namespace orbika::critical_events {

// Runs the change of production that follows a fire, one at a time, and reports the seconds left each second.
class ProductionBoost : public Object {
public:
    struct Run {
        std::vector<resources::GeneratorPtr> Generators;
        Ref<mining::IMiningManager> Mining;
        // The fleet's module, or -1.
        int MiningIndex = -1;
        float Rate = 1;
        float Duration = 0;
    };

    // A new change ends the one before, with its multipliers.
    void Start(Run run);
    void Stop();
    bool IsRunning() const { return _routine.IsRunning(); }

private:
    Routine Tick(float duration);

    Inject<framework::ICoroutineProvider> _routines{this};
    Inject<CritEventTickBonusTimerSignal> _tickSignal{this};
    Run _run;
    RoutineHandle _routine;
};

}  // namespace orbika::critical_events
