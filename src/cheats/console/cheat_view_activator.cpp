/*
 * Counts down while the gesture lasts; one update without it discards the progress.
 */
#include "cheats/console/cheat_view_activator.h"

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace orbika::cheats {
namespace {

constexpr int kGestureFingers = 3;
constexpr float kGestureSeconds = 1;

}  // namespace

void DefaultCheatViewActivator::Update() {
    const Input& input = Input::Current();
    if (!input.IsButtonHeld(MouseButton::Right) && input.TouchCount() < kGestureFingers) {
        _delayStarted = false;
    } else if (!_delayStarted) {
        _delayStarted = true;
        _timer = kGestureSeconds;
    } else {
        // Unscaled, so that the hold takes as long when game time is slowed or stopped.
        _timer -= Time::UnscaledDelta();
        if (_timer <= 0) OnActivate.Invoke();
    }
}

}  // namespace orbika::cheats
