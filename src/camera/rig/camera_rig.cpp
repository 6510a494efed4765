#include "camera/rig/camera_rig.h"

#include "camera/api/camera_view_bounds.h"
#include "camera/rig/idle_camera_controller.h"
#include "camera/rig/input_manager.h"
#include "engine/drawing/camera.h"
#include "rendering/api/camera_effects.h"

namespace orbika::camera {
namespace {

// The modules are modelled for this view: their tall walls stand at its far side.
constexpr Vec3 kViewAngles{45, -45, 0};
// The starting station just fills the width of a portrait window.
constexpr float kStartZoom = 36;

// Far enough back that nothing at the bottom of the widest view is cut.
constexpr float kCameraDistance = 150;
constexpr float kNearClip = 0.05f;
constexpr float kFarClip = 400;

// Turned with the view, so that the box's sides run along the screen's: the asteroid field, which rings the station
// within 95 of its middle, is in reach, and no view goes far past it into empty space.
constexpr Vec3 kViewBoundsSize{200, 20, 200};

}  // namespace

Camera& AddCameraRig(SceneObject& scene) {
    SceneObject& rig = scene.AddChild("CameraRig");
    SceneObject& eye = rig.AddChild("MainCamera");
    eye.SetTag(Camera::kMainTag);
    eye.SetLocalEulerAngles(kViewAngles);
    eye.SetLocalPosition(eye.LocalRotation() * kForward * -kCameraDistance);

    Camera& camera = eye.AddComponent<Camera>();
    camera.OrthographicSize = kStartZoom;
    camera.NearClip = kNearClip;
    camera.FarClip = kFarClip;
    eye.AddComponent<rendering::CameraRendererSwitcher>(camera);

    SceneObject& boundsObject = scene.AddChild("CameraViewBounds");
    boundsObject.SetLocalEulerAngles({0, kViewAngles.y, 0});
    auto& bounds = boundsObject.AddComponent<CameraViewBounds>(camera, Vec3(0), kViewBoundsSize);
    rig.AddComponent<InputManager>();
    rig.AddComponent<IdleCameraController>(camera, bounds, IdleCameraController::Settings());
    return camera;
}

}  // namespace orbika::camera
