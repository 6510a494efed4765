/*
 * A camera enters the render pipeline when enabled and leaves it when disabled. Its matrices and
 * point conversions work from its object's position and rotation. HalfViewAt gives the size of the
 * view to the conversions and to the orthographic matrix, which keeps them in step.
 */
#include "engine/drawing/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/drawing/render_pipeline.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace orbika {
namespace {

constexpr float kShortestViewLength = 0.001f;

}  // namespace

Ref<Camera> Camera::Main() {
    for (Camera* camera : Global<RenderPipeline>().Cameras()) {
        if (camera->GetObject().Tag() == kMainTag) return camera;
    }
    // While its scene is being created, a camera is not enabled yet.
    for (const Ref<Camera>& camera : FindComponents<Camera>()) {
        if (camera->IsEnabled() && camera->GetObject().Tag() == kMainTag) return camera;
    }
    return nullptr;
}

Vec2 Camera::PixelSize() const {
    // At least one pixel each way, so that Aspect does not divide by a screen height of 0.
    return TargetTexture ? Vec2(TargetTexture->Size()) : glm::max(World::Current().ScreenSize(), Vec2(1));
}

float Camera::Aspect() const { return PixelSize().x / PixelSize().y; }

Mat4 Camera::ViewMatrix() const {
    // Undoes the object's pose: the position is taken off first, then the conjugate reverses the
    // unit rotation. The object's scale plays no part.
    return glm::translate(glm::mat4_cast(glm::conjugate(GetObject().Rotation())), -GetObject().Position());
}

Mat4 Camera::ProjectionMatrix() const {
    // A far plane in front of the near one is how a full-screen window hides the world.
    const float farClip = std::max(FarClip, NearClip + kShortestViewLength);
    if (!Orthographic) return glm::perspective(glm::radians(FieldOfView), Aspect(), NearClip, farClip);
    // An orthographic view is equally large at every distance, so 0 serves.
    const Vec2 half = HalfViewAt(0);
    return glm::ortho(-half.x, half.x, -half.y, half.y, NearClip, farClip);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 local = glm::conjugate(GetObject().Rotation()) * (world - GetObject().Position());
    // Dividing by the half view gives -1 to 1, which is then moved to 0 to 1. With a half width of
    // 10, a local x of 5 lands at 0.75.
    return {Vec2(local) / HalfViewAt(local.z) * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Vec3 local((Vec2(viewport) * 2.0f - 1.0f) * HalfViewAt(viewport.z), viewport.z);
    return GetObject().Position() + GetObject().Rotation() * local;
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    // Orthographic rays all run parallel, while perspective ones fan out through the point of the
    // view at distance 1.
    const Vec3 ahead = Orthographic ? kForward : Normalized(Vec3((viewport * 2.0f - 1.0f) * HalfViewAt(1), 1));
    return {ViewportToWorldPoint({viewport, NearClip}), GetObject().Rotation() * ahead};
}

void Camera::OnEnable() { Global<RenderPipeline>().Add(*this); }

void Camera::OnDisable() { Global<RenderPipeline>().Remove(*this); }

Vec2 Camera::HalfViewAt(float distance) const {
    const float half = Orthographic ? OrthographicSize : distance * std::tan(glm::radians(FieldOfView) * 0.5f);
    // In perspective the view shrinks to nothing at distance 0, and WorldToViewportPoint divides
    // by this size.
    return Vec2(Aspect(), 1) * (half == 0 ? kShortestViewLength : half);
}

}  // namespace orbika
