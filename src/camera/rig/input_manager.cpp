/*
 * Reads the touches once a frame and raises drag events for one finger and zoom events for two;
 * with none, or more than two, nothing is raised. Where a single touch began decides, through
 * _beganOverUi, whether its later phases count.
 */
#include "camera/rig/input_manager.h"

#include "engine/core/world.h"
#include "engine/input/event_system.h"

namespace orbika::camera {

void InputManager::Update() {
    const std::span<const Touch> touches = Input::Current().Touches();
    if (touches.size() == 1) ProcessSingleTouch(touches[0]);
    if (touches.size() == 2) ProcessPinch(touches[0], touches[1]);
}

void InputManager::ProcessSingleTouch(const Touch& touch) {
    if (touch.Phase == TouchPhase::Began) _beganOverUi = EventSystem::IsOverUi(touch.Position);
    if (_beganOverUi) return;

    const Vec3 position{touch.Position, 0};
    switch (touch.Phase) {
        case TouchPhase::Began: BeginSingleTouch(position); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!EventSystem::IsOverUi(touch.Position)) OnSingleTouchHold.Invoke(position);
            break;
        case TouchPhase::Ended:
            // Even over the interface, such as the window that this very tap opened: else the drag would never end.
            _beginSingleTouchTime = 0;
            OnSingleTouchEnded.Invoke(position);
            break;
        case TouchPhase::Canceled: break;
    }
}

void InputManager::BeginSingleTouch(Vec3 position) {
    // A touch begun at 10.0 seconds and then cancelled leaves its time here, so one at 10.2 is
    // dropped and one at 10.4 begins.
    if (_beginSingleTouchTime > 0 && Time::Now() - _beginSingleTouchTime < TouchEndDelay) return;
    _beginSingleTouchTime = Time::Now();
    OnSingleTouchBegin.Invoke(position);
}

void InputManager::ProcessPinch(const Touch& first, const Touch& second) {
    // Ends the drag before any zoom, so the same fingers do not pan as well.
    OnSingleTouchEnded.Invoke({first.Position, 0});
    if (first.Phase != TouchPhase::Moved || second.Phase != TouchPhase::Moved) return;

    const float distance = glm::distance(first.Position, second.Position);
    // Taking off each finger's Delta gives the earlier gap: 300 now and 280 before raise 20 * 0.05
    // = 1.
    const float distanceBefore = glm::distance(first.Position - first.Delta, second.Position - second.Delta);
    OnPanZoom.Invoke((distance - distanceBefore) * ZoomDeltaSensitivity);
}

}  // namespace orbika::camera
