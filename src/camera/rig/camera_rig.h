#pragma once

namespace orbika {
class Camera;
class SceneObject;
}  // namespace orbika

namespace orbika::camera {

// Adds the station's one camera rig, and the bounds that it moves in, to a scene. Gives the main camera.
Camera& AddCameraRig(SceneObject& scene);

}  // namespace orbika::camera
