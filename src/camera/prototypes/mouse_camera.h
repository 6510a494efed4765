#pragma once

#include "engine/scene/scene_object.h"

namespace orbika {
class Camera;
}

// A trial of a rig made of pluggable parts, for the mouse. It has no bounds, focus or lock, and no scene uses it.
namespace orbika::camera {

class CameraController;

// One way in which a `CameraController` on the same object moves its camera.
class CameraComponent : public Component {
public:
    virtual void Initialize(CameraController& controller);
    // Called by the controller every frame.
    virtual void UpdateCamera() {}

protected:
    Ref<CameraController> _controller;
};

// Drives the camera components of its object, in their order.
class CameraController : public Component {
public:
    Camera& GetCamera() const { return *_camera; }
    SceneObject& CameraTransform() const;
    Vec3 Position() const { return GetObject().Position(); }
    void SetPosition(Vec3 position) { GetObject().SetPosition(position); }

private:
    void OnCreate() override;
    void Update() override;

    Ref<Camera> _camera;
    std::vector<Ref<CameraComponent>> _components;
};

// Moves the rig while the primary button is held.
class CameraMovement : public CameraComponent {
public:
    void UpdateCamera() override;

private:
    Vec3 _startPos;
    Vec3 _diff;
};

// Zooms with the wheel.
class CameraZoom : public CameraComponent {
public:
    float Smoothing = 10;
    float MinZoom = 10;
    float MaxZoom = 50;

    void Initialize(CameraController& controller) override;
    void UpdateCamera() override;

private:
    float _zoom = 0;
};

}  // namespace orbika::camera
