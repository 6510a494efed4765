#include "camera/api/camera_view_bounds.h"

#include "engine/core/guard.h"
#include "engine/drawing/camera.h"

namespace orbika::camera {
namespace {

// As fractions of the screen, so that they follow a resized window.
constexpr Vec2 kEdgeMiddles[] = {{0.5f, 0}, {0.5f, 1}, {0, 0.5f}, {1, 0.5f}};

}  // namespace

bool WorldSpaceBounds::Contains(Vec3 point) const { return _bounds.Contains(_container->TransformPoint(point)); }

Vec3 WorldSpaceBounds::ClosestPoint(Vec3 point) const {
    return _container->InverseTransformPoint(glm::clamp(_container->TransformPoint(point), _bounds.Min, _bounds.Max));
}

CameraViewBounds::CameraViewBounds(Ref<Camera> camera, Vec3 center, Vec3 size)
    : _mainCamera(std::move(camera)), _boundsCenter(center), _boundsSize(size) {}

void CameraViewBounds::OnCreate() {
    SceneObject& container = GetObject();
    _bounds = {Bounds::Around(_boundsCenter + container.Position(), _boundsSize * container.LocalScale()), container};
}

Vec3 CameraViewBounds::GroundRayCast(const Ray& ray) const {
    constexpr float kLevel = 1e-6f;
    return std::abs(ray.Direction.y) < kLevel ? ray.Origin : ray.At(-ray.Origin.y / ray.Direction.y);
}

Vec3 CameraViewBounds::ClosestPoint(Vec3 point) const {
    return _bounds.Contains(point) ? point : _bounds.ClosestPoint(point);
}

Vec3 CameraViewBounds::BorderOffset(const SceneObject& cameraRoot, Vec3 fromPosition) const {
    Vec3 offset{0};
    for (const Vec2& edgeMiddle : kEdgeMiddles) {
        Ray ray = _mainCamera->ViewportPointToRay(edgeMiddle);
        ray.Origin += fromPosition - cameraRoot.Position();
        const Vec3 ground = GroundRayCast(ray);
        offset += ClosestPoint(ground) - ground;
    }
    return offset;
}

Vec3 CameraViewBounds::BorderOffset(const SceneObject& cameraRoot, Vec3 fromPosition, float fromZoom) const {
    const float zoom = std::exchange(_mainCamera->OrthographicSize, fromZoom);
    const ScopeExit restore([&] { _mainCamera->OrthographicSize = zoom; });
    return BorderOffset(cameraRoot, fromPosition);
}

}  // namespace orbika::camera
