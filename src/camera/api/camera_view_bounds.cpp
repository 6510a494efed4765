/*
 * Works out how far a camera has to move for the ground in its view to lie within a box. Rays
 * through the middles of the screen's edges are cast onto the plane at height 0, and the points
 * they hit are fitted into the box. The box is set up in OnCreate, which has to run before any
 * query. The queries return points and offsets and leave moving the camera to the caller.
 */
#include "camera/api/camera_view_bounds.h"

#include <array>
#include <limits>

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

// Works on each axis alone. With limits of 0 and 10, points from -2 to 5 are shifted by 2, and
// points from 7 to 12 by -2. Points from -4 to 16 cannot fit, so they are centred with a shift of
// -1.
Vec3 WorldSpaceBounds::OffsetToFit(std::span<const Vec3> points) const {
    if (points.empty()) return Vec3(0);
    Vec3 low(std::numeric_limits<float>::max());
    Vec3 high(std::numeric_limits<float>::lowest());
    for (const Vec3& point : points) {
        const Vec3 inside = _container->TransformPoint(point);
        low = glm::min(low, inside);
        high = glm::max(high, inside);
    }

    // Pushes on opposite sides are not added up: they would overshoot, and more with every frame.
    Vec3 shift(0);
    for (int axis = 0; axis < 3; ++axis) {
        if (high[axis] - low[axis] > _bounds.Max[axis] - _bounds.Min[axis]) {
            shift[axis] = (_bounds.Min[axis] + _bounds.Max[axis] - low[axis] - high[axis]) / 2;
        } else if (low[axis] < _bounds.Min[axis]) {
            shift[axis] = _bounds.Min[axis] - low[axis];
        } else if (high[axis] > _bounds.Max[axis]) {
            shift[axis] = _bounds.Max[axis] - high[axis];
        }
    }
    // The shift is applied to a point and the difference taken after the way back, because a point
    // transform would add the container's position to a bare offset.
    const Vec3 origin = _container->TransformPoint(points.front());
    return _container->InverseTransformPoint(origin + shift) - points.front();
}

CameraViewBounds::CameraViewBounds(Ref<Camera> camera, Vec3 center, Vec3 size)
    : _mainCamera(std::move(camera)), _boundsCenter(center), _boundsSize(size) {}

void CameraViewBounds::OnCreate() {
    SceneObject& container = GetObject();
    _bounds = {Bounds::Around(_boundsCenter + container.Position(), _boundsSize * container.LocalScale()), container};
}

// From a height of 20 with a direction of -0.5 in y, the point lies at 40 along the ray. A nearly
// level ray would divide by almost nothing, so it gives its origin instead.
Vec3 CameraViewBounds::GroundRayCast(const Ray& ray) const {
    constexpr float kLevel = 1e-6f;
    return std::abs(ray.Direction.y) < kLevel ? ray.Origin : ray.At(-ray.Origin.y / ray.Direction.y);
}

Vec3 CameraViewBounds::ClosestPoint(Vec3 point) const {
    return _bounds.Contains(point) ? point : _bounds.ClosestPoint(point);
}

Vec3 CameraViewBounds::BorderOffset(const SceneObject& cameraRoot, Vec3 fromPosition) const {
    std::array<Vec3, std::size(kEdgeMiddles)> grounds;
    for (size_t edge = 0; edge < grounds.size(); ++edge) {
        Ray ray = _mainCamera->ViewportPointToRay(kEdgeMiddles[edge]);
        // The ray starts from where the camera is now; this moves it to where it would start with
        // the root at `fromPosition`.
        ray.Origin += fromPosition - cameraRoot.Position();
        grounds[edge] = GroundRayCast(ray);
    }
    return _bounds.OffsetToFit(grounds);
}

Vec3 CameraViewBounds::BorderOffset(const SceneObject& cameraRoot, Vec3 fromPosition, float fromZoom) const {
    // The rays depend on the camera's zoom, so the asked one is put in for the call and the guard
    // restores the old one on every way out.
    const float zoom = std::exchange(_mainCamera->OrthographicSize, fromZoom);
    const ScopeExit restore([&] { _mainCamera->OrthographicSize = zoom; });
    return BorderOffset(cameraRoot, fromPosition);
}

}  // namespace orbika::camera
