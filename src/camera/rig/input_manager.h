#pragma once

#include "engine/scene/scene_object.h"

namespace orbika {
struct Touch;
}

namespace orbika::camera {

// Turns the touches of each frame into the camera's drag and pinch events. A finger on the interface is not passed on.
class InputManager : public Component {
public:
    // With the finger's screen position.
    Event<Vec3> OnSingleTouchBegin;
    Event<Vec3> OnSingleTouchHold;
    // Also raised in every frame that two fingers are down.
    Event<Vec3> OnSingleTouchEnded;
    // Positive when the fingers spread.
    Event<float> OnPanZoom;

    float ZoomDeltaSensitivity = 0.05f;
    // After a touch that did not end normally, a new one is not begun until this long after the old one was.
    float TouchEndDelay = 0.35f;

private:
    void Update() override;
    void ProcessSingleTouch(const Touch& touch);
    void BeginSingleTouch(Vec3 position);
    void ProcessPinch(const Touch& first, const Touch& second);

    // 0 after a normal end.
    float _beginSingleTouchTime = 0;
    bool _beganOverUi = false;
};

}  // namespace orbika::camera
