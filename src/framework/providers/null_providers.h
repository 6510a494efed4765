/*
 * Fills the coroutine and application event interfaces without running anything: StartCoroutine
 * drops its routine and gives a neutral handle, and the events can be subscribed to, but nothing
 * here raises them.
 */
#pragma once

#include "framework/providers/app_events_provider.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/null_object.h"

// The utilities installer replaces both before any boot command runs.
namespace orbika::framework {

class NullCoroutineProvider : public NullObject, public ICoroutineProvider {
public:
    RoutineHandle StartCoroutine(Routine) override { return Neutral<RoutineHandle>(); }
    void StopCoroutine(RoutineHandle) override { PrintDebugWarning(); }
    void StopAllCoroutines() override { PrintDebugWarning(); }
};

class NullEventsProvider : public NullObject, public IAppEventsProvider {};

}  // namespace orbika::framework
