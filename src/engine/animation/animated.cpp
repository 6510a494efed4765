#include "engine/animation/animated.h"

#include "engine/core/world.h"

namespace orbika {

void Animated::SetAnimating(bool isAnimating) {
    _isAnimating = isAnimating;
    SyncPhase();
}

void Animated::SyncPhase() {
    const bool belongs = _isAnimating && IsActiveAndEnabled();
    if (std::exchange(_isInPhase, belongs) == belongs) return;
    Event<>& phase = World::Current().On(Phase::Animation);
    if (belongs) {
        phase.Add(this, &Animated::Step);
    } else {
        phase.Remove(this, &Animated::Step);
    }
}

void Animated::Step() {
    // The phase runs over a snapshot, which may be from before this was stopped.
    if (_isInPhase) Animate(Time::Delta());
}

void Animated::RaiseEvents() {
    for (const std::string& name : std::exchange(_dueEvents, {})) {
        if (IsAlive()) OnEvent.InvokeGuarded(name);
    }
}

}  // namespace orbika
