#pragma once

#include "engine/core/callback.h"
#include "engine/core/math.h"

namespace orbika {
class Camera;
class SceneObject;
}  // namespace orbika

namespace orbika::camera {

class CameraViewBounds;

// The station camera. Every callback runs inside its call, before the camera has moved; whoever needs the camera to
// have arrived waits by a clock of their own. A zoom is half the height of the view, so larger shows more.
class ICameraController {
public:
    virtual ~ICameraController() = default;

    virtual Ref<orbika::Camera> Camera() const = 0;
    virtual Ref<CameraViewBounds> ViewBounds() const = 0;

    // With the override on, `IsInputLocked` alone decides. With it off, input is locked while a tutorial runs.
    virtual bool InputLockOverride() const = 0;
    virtual void SetInputLockOverride(bool isOverridden) = 0;
    virtual bool IsInputLocked() const = 0;
    virtual void SetInputLocked(bool isLocked) = 0;

    // An inactive camera stays enabled but sees nothing, for when a window fills the screen.
    virtual void SetCameraActiveState(bool isActive) = 0;
    virtual void EnableCamera(bool isEnabled) = 0;

    // A quick move that puts `position` in the middle of the view, as far as the bounds allow.
    virtual void FocusAt(Vec3 position, Callback<> onFocused) = 0;
    // The same; the offset has no effect.
    virtual void FocusAt(Vec3 position, Vec3 restoreOffset, Callback<> onFocused) = 0;
    // Glides there as after a drag, whatever the duration.
    virtual void FocusAt(Vec3 position, float duration, Callback<> onFocused) = 0;
    // Goes back to the zoom from before the last focus, but not to the place.
    virtual void CancelFocus() = 0;
    virtual void CancelFocus(Vec3 targetPosition, Callback<> onFocused) = 0;

    // Not kept within the limits of a pinch.
    virtual void ZoomTo(float zoom, Callback<> onZoomed) = 0;
    virtual void ResetZoomToPrev() = 0;

    virtual void FollowTarget(Ref<SceneObject> target) = 0;
    virtual void FollowTarget(Ref<SceneObject> target, float zoom) = 0;
    virtual void FollowTarget(Ref<SceneObject> target, float travelTime, float zoom) = 0;
    virtual void StopFollow() = 0;

    // The point `depth` along the ray through a screen point.
    virtual Vec3 ScreenToWorldPoint(Vec2 screenPoint, float depth) const = 0;
};

}  // namespace orbika::camera
