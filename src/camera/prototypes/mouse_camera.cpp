/*
 * Moves and zooms a camera rig from the mouse through parts that sit on the rig's object.
 * CameraController finds the camera and the parts once, in OnCreate, hands itself to each part,
 * and then calls them every frame. The parts reach the camera through the controller, so
 * Initialize has to run before their first update.
 */
#include "camera/prototypes/mouse_camera.h"

#include "engine/core/world.h"
#include "engine/drawing/camera.h"
#include "engine/input/input.h"

namespace orbika::camera {

void CameraComponent::Initialize(CameraController& controller) { _controller = controller; }

void CameraController::OnCreate() {
    // The camera must be found before the parts are initialized: CameraZoom::Initialize reads and
    // clamps its size.
    _camera = GetObject().GetComponentInChildren<Camera>();
    _components = GetObject().GetComponents<CameraComponent>();
    for (const Ref<CameraComponent>& component : _components) component->Initialize(*this);
}

void CameraController::Update() {
    for (const Ref<CameraComponent>& component : _components) component->UpdateCamera();
}

SceneObject& CameraController::CameraTransform() const { return _camera->GetObject(); }

void CameraMovement::UpdateCamera() {
    const Input& input = Input::Current();
    if (input.WasButtonPressed(MouseButton::Left)) {
        _startPos = _controller->Position();
        const Vec3 toRig = _startPos - _controller->CameraTransform().Position();
        _diff = _controller->CameraTransform().Forward() * glm::dot(toRig, toRig) + toRig;
    }
    if (input.IsButtonHeld(MouseButton::Left)) {
        const Vec3 pointer = _controller->GetCamera().ScreenToWorldPoint({input.PointerPosition(), 0});
        _controller->SetPosition(_startPos + pointer - _diff);
    }
}

void CameraZoom::Initialize(CameraController& controller) {
    CameraComponent::Initialize(controller);
    float& size = controller.GetCamera().OrthographicSize;
    _zoom = size = std::clamp(size, MinZoom, MaxZoom);
}

void CameraZoom::UpdateCamera() {
    _zoom = std::clamp(_zoom - Input::Current().WheelDelta(), MinZoom, MaxZoom);
    float& size = _controller->GetCamera().OrthographicSize;
    // Covers a share of the gap each frame: with Smoothing 10 and 0.02 seconds, a size of 20
    // heading for 30 becomes 22.
    size = Lerp(size, _zoom, Time::Delta() * Smoothing);
}

}  // namespace orbika::camera
