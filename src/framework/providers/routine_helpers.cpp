/*
 * Caches timed waits by duration, and starts or stops routines for an owner that has to exist and
 * be active. WithCallback wraps the routine and starts the wrapper under the same check.
 */
#include "framework/providers/routine_helpers.h"

#include "engine/core/world.h"
#include "engine/scene/scene_object.h"

namespace orbika::framework {
namespace {

struct SharedWaits {
    std::unordered_map<float, TimedWait> BySeconds;
};

// Takes both by value, because the coroutine can outlive the call that started it.
Routine RunThenCall(Routine routine, Callback<> onComplete) {
    co_await routine;
    onComplete();
}

}  // namespace

const TimedWait& CachedYields::WaitForSeconds(float seconds) {
    // An existing entry is kept, and references into an unordered_map survive its growth.
    return Global<SharedWaits>().BySeconds.try_emplace(seconds, WaitSeconds(seconds)).first->second;
}

RoutineHandle CoroutineExtension::StartCoroutine(const Ref<Component>& owner, Routine routine) {
    if (!owner || !owner->GetObject().IsActiveSelf()) return {};
    return owner->StartRoutine(std::move(routine));
}

RoutineHandle CoroutineExtension::WithCallback(Routine routine, const Ref<Component>& owner, Callback<> onComplete) {
    return StartCoroutine(owner, RunThenCall(std::move(routine), std::move(onComplete)));
}

void CoroutineExtension::StopCoroutine(RoutineHandle& stored) { stored.Stop(); }

void CoroutineExtension::End(const RoutineHandle& routine, RoutineHandle& stored) {
    // A handle left from an earlier routine does not match, so it cannot stop the successor.
    if (routine && routine == stored) StopCoroutine(stored);
}

}  // namespace orbika::framework
