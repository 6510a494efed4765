/*
 * On being enabled and at each LateUpdate, the object gets the local rotation that, combined with
 * its parent's axes, matches the main camera's rotation. Without a main camera it stays as it is.
 */
#include "engine/drawing/effects/billboard.h"

#include <glm/matrix.hpp>

namespace orbika {

void Billboard::LateUpdate() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;

    SceneObject& object = GetObject();
    glm::mat3 parentAxes(1);
    if (object.Parent()) parentAxes = glm::mat3(object.Parent()->WorldMatrix());
    // A parent scaled to 0 along an axis leaves no direction to normalize.
    if (glm::determinant(parentAxes) == 0) return;
    for (int axis = 0; axis < 3; ++axis) parentAxes[axis] = glm::normalize(parentAxes[axis]);

    // No rotation undoes a mirror, so the object's own scale has to.
    glm::mat3 axes = glm::transpose(parentAxes) * glm::mat3_cast(camera->GetObject().Rotation());
    const float handedness = glm::determinant(axes) < 0 ? -1.f : 1.f;
    // Flipping one axis turns a mirrored basis into a pure rotation, which a quaternion can hold.
    axes[0] *= handedness;
    object.SetLocalRotation(glm::normalize(glm::quat_cast(axes)));

    const Vec3 scale = object.LocalScale();
    // Flips only when the sign is wrong, so repeated calls do not toggle it.
    if (scale.x * handedness < 0) object.SetLocalScale({-scale.x, scale.y, scale.z});
}

}  // namespace orbika
