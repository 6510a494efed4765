#pragma once

#include "camera/api/camera_controller.h"
#include "engine/injection/inject.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/curve.h"

namespace orbika::framework {
class ICoroutineProvider;
}
namespace orbika::tutorial {
class ITutorialServiceProvider;
}

namespace orbika::camera {

// In `Focusing` and `Follow` a routine moves the rig; otherwise the spring does.
enum class ECameraState : uint8_t { None = 0, Idle = 1, Focusing = 2, Follow = 255 };
enum class ESingleTouchPhase { Null, Begin, Ended };

// Pans and zooms the station camera. Its object is the rig: a point on the ground that carries the camera.
class IdleCameraController : public Component, public ICameraController {
public:
    struct Settings {
        // The rig's target moves this many times the dragged distance.
        float MoveSpeed = 4;
        // The gain of a pinch, and the rate at which an orthographic zoom settles.
        float ZoomSpeed = 10;
        // The movement spring's stiffness is the second over the first, per frame.
        float MovementOmegaCoef = 1000;
        float MovementSmoothness = 500;
        // The share of the rig's speed that is carried into the next frame.
        float VelocityMultiplier = 0;
        float FollowSmoothness = 0.25f;
        float MinZoom = 10;
        float MaxZoom = 50;
        // The stiffness of a perspective zoom.
        float ZoomSmoothness = 700;
        // The progress of a focus per second.
        float FocusLerpSpeed = 14;
        Curve FocusCurve = Curve::EaseInOut();
    };

    IdleCameraController(Ref<orbika::Camera> camera, Ref<CameraViewBounds> viewBounds, Settings settings);

    Ref<orbika::Camera> Camera() const override;
    Ref<CameraViewBounds> ViewBounds() const override { return _viewBounds; }
    ECameraState State() const { return _cameraState; }
    float NormalizedOrthographicSize() const;
    Vec3 ScreenToWorldPoint(Vec2 screenPoint, float depth) const override;
    void SetCameraActiveState(bool isActive) override;
    void EnableCamera(bool isEnabled) override;

    // The input lock
    bool InputLockOverride() const override { return _inputLockOverride; }
    void SetInputLockOverride(bool isOverridden) override { _inputLockOverride = isOverridden; }
    bool IsInputLocked() const override { return _isInputLocked; }
    void SetInputLocked(bool isLocked) override { _isInputLocked = isLocked; }
    bool CanHandleInput() const;

    // Focus and zoom
    void FocusAt(Vec3 position, Callback<> onFocused) override;
    void FocusAt(Vec3 position, Vec3 restoreOffset, Callback<> onFocused) override;
    void FocusAt(Vec3 position, float duration, Callback<> onFocused) override;
    void CancelFocus() override;
    void CancelFocus(Vec3 targetPosition, Callback<> onFocused) override;
    void ZoomTo(float zoom, Callback<> onZoomed) override;
    void ResetZoomToPrev() override { _targetZoom = _prevZoom; }

    // Following
    void FollowTarget(Ref<SceneObject> target) override;
    void FollowTarget(Ref<SceneObject> target, float zoom) override;
    void FollowTarget(Ref<SceneObject> target, float travelTime, float zoom) override;
    void StopFollow() override;

private:
    void OnCreate() override;
    void Update() override;

    void OnBeginTouch(Vec3 screenPoint);
    void OnHoldTouch(Vec3 screenPoint);
    void OnEndTouch();
    void OnPinch(float delta);

    void Move(float seconds);
    void PushBackInside(float seconds);
    void Zoom(float seconds);
    float CurrentZoom() const;
    Vec3 GroundUnder(Vec3 screenPoint) const;

    Routine Focus();
    void StopFocus();
    Routine Follow(float smoothTime);

    InjectOptional<tutorial::ITutorialServiceProvider> _tutorialServiceProvider{this};
    Inject<framework::ICoroutineProvider> _coroutineProvider{this};
    Ref<orbika::Camera> _mainCamera;
    Ref<CameraViewBounds> _viewBounds;
    Settings _settings;
    float _defaultFarClipPlane = 0;

    ECameraState _cameraState = ECameraState::None;
    bool _inputLockOverride = false;
    bool _isInputLocked = false;

    ESingleTouchPhase _touchPhase = ESingleTouchPhase::Null;
    // The ground point that the finger grabbed: the rig settles once it is back under the finger.
    Vec3 _dragStartPosition;
    Vec3 _targetPosition;
    Vec3 _movementVelocity;
    // A running average of the frame time.
    float _deltaTimeBuffer = 0;

    float _targetZoom = 0;
    float _zoomVelocity = 0;
    float _prevZoom = 0;
    float _preFocusZoom = 0;

    RoutineHandle _focusCoroutine;
    RoutineHandle _followRoutine;
    Ref<SceneObject> _followTarget;
};

}  // namespace orbika::camera
