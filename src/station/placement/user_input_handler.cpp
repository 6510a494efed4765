/*
 * Raises at most one of three events, ended, drag or begin, from each update with exactly one
 * touch. Raise drops those over the UI unless input is forced.
 */
#include "station/placement/user_input_handler.h"

#include "engine/core/world.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"

namespace orbika::station {

void UserInputHandler::Update() {
    const Input& input = Input::Current();
    if (input.TouchCount() != 1) return;

    const Touch touch = input.GetTouch(0);
    if (touch.IsOver()) {
        _beginFirstTouchTime = 0;
        Raise(OnTouchEnded, touch.Position);
    } else if (touch.Phase != TouchPhase::Began) {
        Raise(OnTouchDrag, touch.Position);
    } else if (_beginFirstTouchTime <= 0 || Time::Now() - _beginFirstTouchTime >= _touchEndDelay) {
        _beginFirstTouchTime = Time::Now();
        Raise(OnTouchBegin, touch.Position);
    }
}

void UserInputHandler::Raise(const Event<Vec3>& event, Vec2 position) const {
    if (!event.HasListeners()) return;
    if (_isInputForceAllowed || !EventSystem::IsOverUi(position)) event.Invoke(Vec3(position, 0));
}

}  // namespace orbika::station
