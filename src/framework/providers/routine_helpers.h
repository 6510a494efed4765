#pragma once

#include "engine/core/callback.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"

// One shared wait for each duration.
namespace orbika::framework::CachedYields {

const TimedWait& WaitForSeconds(float seconds);

}  // namespace orbika::framework::CachedYields

// Starting and stopping routines on an owner that may be gone or switched off.
namespace orbika::framework::CoroutineExtension {

// Both give an empty handle when nothing was started.
RoutineHandle StartCoroutine(const Ref<Component>& owner, Routine routine);
RoutineHandle WithCallback(Routine routine, const Ref<Component>& owner, Callback<> onComplete);

// Both clear the stored handle; `End` acts only if that is `routine`.
void StopCoroutine(RoutineHandle& stored);
void End(const RoutineHandle& routine, RoutineHandle& stored);

}  // namespace orbika::framework::CoroutineExtension
