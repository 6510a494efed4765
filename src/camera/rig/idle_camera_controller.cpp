/*
 * Moves the station camera's rig toward a target position and a target zoom, which touches, focus
 * calls and follow calls set. Update eases the rig and the camera toward them. While _cameraState
 * is Focusing or Follow, a routine sets the rig's position instead and Move is skipped, so the two
 * do not fight over it. Whatever ends a routine must leave _targetPosition where the rig should
 * rest, since the spring then takes over.
 */
#include "camera/rig/idle_camera_controller.h"

#include "camera/api/camera_view_bounds.h"
#include "camera/rig/input_manager.h"
#include "engine/core/smoothing.h"
#include "engine/core/world.h"
#include "engine/drawing/camera.h"
#include "framework/providers/coroutine_provider.h"
#include "tutorial/api/tutorial_service_provider.h"

namespace orbika::camera {
namespace {

constexpr float kInactiveFarClip = 0.1f;
constexpr float kZoomTolerance = 0.001f;
constexpr float kFocusRayLength = 100;

// Pushing the view back inside its bounds
constexpr float kBorderToleranceSquared = 0.1f;
constexpr float kBorderPush = 0.95f;
constexpr float kGripSlipPerSecond = 2;

// The next velocity of a critically damped spring, integrated implicitly so that it never overshoots.
template <class Value>
Value SpringVelocity(Value velocity, Value stretch, float omega, float seconds) {
    // Solving for the next velocity rather than the current one gives the squared divisor. From
    // rest, with stretch 1, omega 10 and 0.1 seconds: (0 - 10) / 4 = -2.5, which closes 0.25 of
    // the stretch.
    const float damping = 1 + seconds * omega;
    return (velocity - stretch * (seconds * omega * omega)) / (damping * damping);
}

}  // namespace

IdleCameraController::IdleCameraController(Ref<orbika::Camera> camera, Ref<CameraViewBounds> viewBounds,
                                           Settings settings)
    : _mainCamera(std::move(camera)), _viewBounds(std::move(viewBounds)), _settings(std::move(settings)) {}

void IdleCameraController::OnCreate() {
    InputManager& input = *GetObject().GetComponent<InputManager>();
    input.OnSingleTouchBegin.Add(this, &IdleCameraController::OnBeginTouch);
    input.OnSingleTouchHold.Add(this, &IdleCameraController::OnHoldTouch);
    input.OnSingleTouchEnded.Add(this, &IdleCameraController::OnEndTouch);
    input.OnPanZoom.Add(this, &IdleCameraController::OnPinch);

    // Going back to a zoom that was never left keeps the first one, rather than zooming to nothing.
    _targetZoom = _prevZoom = _preFocusZoom = CurrentZoom();
    _targetPosition = GetObject().Position();
    _defaultFarClipPlane = _mainCamera->FarClip;
}

// The camera

Ref<orbika::Camera> IdleCameraController::Camera() const { return _mainCamera ? _mainCamera : orbika::Camera::Main(); }

float IdleCameraController::CurrentZoom() const {
    return _mainCamera->Orthographic ? _mainCamera->OrthographicSize : _mainCamera->FieldOfView;
}

float IdleCameraController::NormalizedOrthographicSize() const {
    return _mainCamera->OrthographicSize / _settings.MaxZoom;
}

Vec3 IdleCameraController::ScreenToWorldPoint(Vec2 screenPoint, float depth) const {
    return _mainCamera->ScreenPointToRay(screenPoint).At(depth);
}

Vec3 IdleCameraController::GroundUnder(Vec3 screenPoint) const {
    return _viewBounds->GroundRayCast(_mainCamera->ScreenPointToRay(screenPoint));
}

void IdleCameraController::SetCameraActiveState(bool isActive) {
    _mainCamera->FarClip = isActive ? _defaultFarClipPlane : kInactiveFarClip;
}

void IdleCameraController::EnableCamera(bool isEnabled) {
    if (_mainCamera) _mainCamera->SetEnabled(isEnabled);
}

// Input

bool IdleCameraController::CanHandleInput() const {
    // With the override on, _isInputLocked alone decides, even during a tutorial; with it off,
    // _isInputLocked has no effect.
    if (_inputLockOverride) return !_isInputLocked;
    return !_tutorialServiceProvider || !_tutorialServiceProvider->IsTutorialInProgress();
}

void IdleCameraController::OnBeginTouch(Vec3 screenPoint) {
    if (!CanHandleInput()) return;
    _touchPhase = ESingleTouchPhase::Begin;
    _dragStartPosition = GroundUnder(screenPoint);
    _movementVelocity = {};
}

void IdleCameraController::OnHoldTouch(Vec3 screenPoint) {
    // The phase test keeps out a touch whose begin was refused, as it has no grabbed point to drag
    // from.
    if (!CanHandleInput() || _touchPhase != ESingleTouchPhase::Begin) return;
    // Grabbing ground x 5 with x 3 now under the finger gives 2, so at MoveSpeed 4 the target lies
    // 8 beyond the rig. As the rig moves, the ground under the finger moves too and the difference
    // shrinks.
    const Vec3 dragged = _dragStartPosition - GroundUnder(screenPoint);
    if (dragged == Vec3(0)) return;

    _targetPosition = _viewBounds->ClosestPoint(GetObject().Position() + dragged * _settings.MoveSpeed);
    _targetPosition.y = 0;
}

void IdleCameraController::OnEndTouch() {
    _touchPhase = ESingleTouchPhase::Ended;
    _dragStartPosition = {};
}

void IdleCameraController::OnPinch(float delta) {
    if (!CanHandleInput()) return;
    _targetZoom = std::clamp(CurrentZoom() - _settings.ZoomSpeed * delta, _settings.MinZoom, _settings.MaxZoom);
}

// Every frame

void IdleCameraController::Update() {
    const float seconds = Time::Delta();
    const bool isRoutineMoving = _cameraState == ECameraState::Focusing || _cameraState == ECameraState::Follow;
    // Without the time test, a first frame of zero seconds would leave _deltaTimeBuffer at 0, and
    // Move divides by it.
    if (!isRoutineMoving && seconds > 0) Move(seconds);
    if (std::abs(CurrentZoom() - _targetZoom) > kZoomTolerance) Zoom(seconds);
}

void IdleCameraController::Move(float seconds) {
    _deltaTimeBuffer = (seconds + _deltaTimeBuffer) * 0.5f;
    _movementVelocity *= _settings.VelocityMultiplier;
    PushBackInside(seconds);

    const Vec3 position = GetObject().Position();
    // For steady 0.02 second frames this is 500 / (0.02 * 1000) = 25, so omega times the frame
    // time is 0.5. From rest, each frame then covers (0.5 / 1.5) squared, a ninth of the way.
    const float omega = _settings.MovementSmoothness / (_deltaTimeBuffer * _settings.MovementOmegaCoef);
    _movementVelocity = SpringVelocity(_movementVelocity, position - _targetPosition, omega, seconds);
    const Vec3 moved = position + _movementVelocity * seconds;
    if (moved != position) GetObject().SetPosition(moved);
}

void IdleCameraController::PushBackInside(float seconds) {
    const Vec3 offset = _viewBounds->BorderOffset(GetObject(), _targetPosition);
    if (glm::dot(offset, offset) <= kBorderToleranceSquared) return;
    // Slips the grabbed point inward too; otherwise a finger still held would keep pulling the
    // target back out.
    _dragStartPosition += offset * kGripSlipPerSecond * seconds;
    _targetPosition += offset * kBorderPush;
    _movementVelocity = {};
}

void IdleCameraController::Zoom(float seconds) {
    orbika::Camera& camera = *_mainCamera;
    if (camera.Orthographic) {
        camera.OrthographicSize = Lerp(camera.OrthographicSize, _targetZoom, _settings.ZoomSpeed * seconds);
        return;
    }
    const float omega = _settings.ZoomSmoothness * _deltaTimeBuffer;
    _zoomVelocity = SpringVelocity(_zoomVelocity, camera.FieldOfView - _targetZoom, omega, seconds);
    camera.FieldOfView += _zoomVelocity * seconds;
}

// Focus and zoom

void IdleCameraController::FocusAt(Vec3 position, Callback<> onFocused) {
    _preFocusZoom = _mainCamera->OrthographicSize;
    const Vec3 forward = _mainCamera->GetObject().Forward();
    // Slides the point along the view direction to the ground, so that it still shows mid-screen.
    // Under the 45 degree view, a point 10 above the ground lands 10 further on.
    const Vec3 ground = _viewBounds->GroundRayCast({position - forward * kFocusRayLength, forward});
    // Fitted for the zoom being headed for, so a ZoomTo that belongs with this focus has to come
    // first.
    _targetPosition = ground + _viewBounds->BorderOffset(GetObject(), ground, _targetZoom);

    StopFocus();
    _focusCoroutine = _coroutineProvider->StartCoroutine(Focus());
    // Called once the move has been started, not when the rig arrives.
    onFocused();
}

void IdleCameraController::FocusAt(Vec3 position, Vec3, Callback<> onFocused) { FocusAt(position, onFocused); }

void IdleCameraController::FocusAt(Vec3 position, float, Callback<> onFocused) {
    _preFocusZoom = _mainCamera->OrthographicSize;
    const Vec3 level{1, 0, 1};
    // Height times the level view direction equals the slide to the ground only at a pitch of 45
    // degrees, the one AddCameraRig sets.
    _targetPosition = position * level + Normalized(_mainCamera->GetObject().Forward() * level) * position.y;
    onFocused();
}

Routine IdleCameraController::Focus() {
    _cameraState = ECameraState::Focusing;
    const Vec3 startPosition = GetObject().Position();
    const float startZoom = _mainCamera->OrthographicSize;
    // At FocusLerpSpeed 14 and 0.02 seconds a frame, progress runs 0.28, 0.56, 0.84, 1.12: four
    // steps, the last of them past 1.
    for (float progress = 0; progress <= 1;) {
        progress += Time::Delta() * _settings.FocusLerpSpeed;
        const float blend = _settings.FocusCurve.Evaluate(progress);
        GetObject().SetPosition(Lerp(startPosition, _targetPosition, blend));
        _mainCamera->OrthographicSize = Lerp(startZoom, _targetZoom, blend);
        co_await NextFrame();
    }
    _focusCoroutine = nullptr;
    _cameraState = ECameraState::None;
}

void IdleCameraController::StopFocus() {
    if (!_focusCoroutine) return;
    _coroutineProvider->StopCoroutine(std::exchange(_focusCoroutine, nullptr));
    _cameraState = ECameraState::None;
}

void IdleCameraController::CancelFocus() {
    _targetZoom = _preFocusZoom;
    // Keeps the spring from finishing a focus that was cut short. StopFocus clears the handle
    // tested here, so it has to come after.
    if (_focusCoroutine) _targetPosition = GetObject().Position();
    StopFocus();
}

void IdleCameraController::CancelFocus(Vec3 targetPosition, Callback<> onFocused) {
    FocusAt(targetPosition, onFocused);
}

void IdleCameraController::ZoomTo(float zoom, Callback<> onZoomed) {
    _prevZoom = std::exchange(_targetZoom, zoom);
    onZoomed();
}

// Following

void IdleCameraController::FollowTarget(Ref<SceneObject> target) { FollowTarget(target, _targetZoom); }

void IdleCameraController::FollowTarget(Ref<SceneObject> target, float zoom) {
    FollowTarget(target, _settings.FollowSmoothness, zoom);
}

void IdleCameraController::FollowTarget(Ref<SceneObject> target, float travelTime, float zoom) {
    _targetZoom = zoom;
    _followTarget = std::move(target);
    _cameraState = ECameraState::Follow;
    _followRoutine.Stop();
    _followRoutine = StartRoutine(Follow(travelTime));
}

Routine IdleCameraController::Follow(float smoothTime) {
    while (true) {
        co_await EndOfFrame();
        // A target that is gone ends the follow: StopFollow changes the state, and the next line
        // returns before the target is read.
        if (_cameraState == ECameraState::Follow && !_followTarget) StopFollow();
        if (_cameraState != ECameraState::Follow) co_return;

        const Vec3 position = GetObject().Position();
        const Vec3 goal{_followTarget->Position().x, position.y, _followTarget->Position().z};
        GetObject().SetPosition(SmoothDamp(position, goal, _movementVelocity, smoothTime, Time::Delta()));
    }
}

void IdleCameraController::StopFollow() {
    _cameraState = ECameraState::Idle;
    // Without this the spring would pull the rig back to the target from before the follow. The
    // routine sees the new state and ends by itself.
    _targetPosition = GetObject().Position();
}

}  // namespace orbika::camera
