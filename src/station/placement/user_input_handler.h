#pragma once

#include "engine/scene/component.h"
#include "station/api/input_handler.h"

namespace orbika::station {

// Turns a single finger into the events that pick up, drag and drop a module's preview.
class UserInputHandler : public Component, public IInputHandler {
public:
    // The least time from one touch's beginning to the next one's, unless the first has ended.
    explicit UserInputHandler(float touchEndDelay = 0.35f) : _touchEndDelay(touchEndDelay) {}

    void HoldControl() override { _isInputForceAllowed = false; }
    void ReleaseControl() override { _isInputForceAllowed = true; }

private:
    void Update() override;
    void Raise(const Event<Vec3>& event, Vec2 position) const;

    float _touchEndDelay;
    float _beginFirstTouchTime = 0;
    bool _isInputForceAllowed = false;
};

}  // namespace orbika::station
