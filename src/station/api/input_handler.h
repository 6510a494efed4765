#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace orbika::station {

// The single finger that places a module. Each event carries its place on the screen, in pixels.
class IInputHandler {
public:
    virtual ~IInputHandler() = default;

    // While control is held, the interface swallows the touches on it; once it is released, they pass.
    virtual void HoldControl() = 0;
    virtual void ReleaseControl() = 0;

    Event<Vec3> OnTouchBegin;
    Event<Vec3> OnTouchDrag;
    // Never raised: a finger at rest counts as dragging.
    Event<Vec3> OnTouchHold;
    Event<Vec3> OnTouchEnded;
};

}  // namespace orbika::station
