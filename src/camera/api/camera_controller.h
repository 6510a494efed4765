#pragma once

#include "engine/core/callback.h"
#include "engine/core/math.h"

namespace orbika {
class Camera;
class SceneObject;
}  // namespace orbika

namespace orbika::camera {

class CameraViewBounds;

// Moves the station's camera. Every callback runs inside the call, before the camera has moved.
class ICameraController {
public:
    virtual ~ICameraController() = default;

    virtual Ref<orbika::Camera> Camera() const = 0;
    virtual Ref<CameraViewBounds> ViewBounds() const = 0;

    // The player's drags and pinches
    virtual bool InputLockOverride() const = 0;
    virtual void SetInputLockOverride(bool value) = 0;
    virtual bool IsInputLocked() const = 0;
    virtual void SetInputLocked(bool value) = 0;

    // Empties the view while a full-screen window covers it; the camera stays enabled.
    virtual void SetCameraActiveState(bool isActive) = 0;
    virtual void EnableCamera(bool value) = 0;

    // The first two are animated. With a duration, which is not used, the ordinary spring carries the camera there.
    virtual void FocusAt(Vec3 pos, Vec3 restoreOffset, Callback<> onFocused) = 0;
    virtual void FocusAt(Vec3 pos, Callback<> onFocused) = 0;
    virtual void FocusAt(Vec3 pos, float duration, Callback<> onFocused) = 0;
    // Restores the zoom from before the focus, not the position.
    virtual void CancelFocus() = 0;
    virtual void CancelFocus(Vec3 targetPosition, Callback<> onFocused) = 0;

    // Zooms are orthographic sizes, and may lie outside the range of a pinch.
    virtual void ZoomTo(float zoom, Callback<> onZoomed) = 0;
    virtual void ResetZoomToPrev() = 0;

    virtual void FollowTarget(Ref<SceneObject> target) = 0;
    virtual void FollowTarget(Ref<SceneObject> target, float zoom) = 0;
    virtual void FollowTarget(Ref<SceneObject> target, float travelTime, float zoom) = 0;
    virtual void StopFollow() = 0;

    // The point `depth` along the ray through a point of the screen.
    virtual Vec3 ScreenToWorldPoint(Vec2 screenPoint, float depth) const = 0;
};

}  // namespace orbika::camera
