#pragma once

#include <span>

#include "engine/scene/scene_object.h"

namespace orbika {
class Camera;
}

namespace orbika::camera {

// A box in the world that is asked about points in the space of a container.
class WorldSpaceBounds {
public:
    WorldSpaceBounds() = default;
    WorldSpaceBounds(Bounds bounds, Ref<SceneObject> container) : _bounds(bounds), _container(std::move(container)) {}

    Vec3 Size() const { return _bounds.Size(); }
    bool Contains(Vec3 point) const;
    Vec3 ClosestPoint(Vec3 point) const;
    // The world move that brings the points inside, or centres them on an axis where they span more than the box.
    Vec3 OffsetToFit(std::span<const Vec3> points) const;

private:
    Bounds _bounds;
    Ref<SceneObject> _container;
};

// The box that the station camera's view of the ground must stay in.
class CameraViewBounds : public Component {
public:
    CameraViewBounds(Ref<Camera> camera, Vec3 center, Vec3 size);

    // Where the ray's line meets the ground, even behind its origin; for a level ray, its origin.
    Vec3 GroundRayCast(const Ray& ray) const;
    Vec3 ClosestPoint(Vec3 point) const;

    // The push that a rig at `fromPosition` needs for the middles of the screen's four edges to show the inside.
    Vec3 BorderOffset(const SceneObject& cameraRoot, Vec3 fromPosition) const;
    Vec3 BorderOffset(const SceneObject& cameraRoot, Vec3 fromPosition, float fromZoom) const;

private:
    void OnCreate() override;

    Ref<Camera> _mainCamera;
    Vec3 _boundsCenter;
    Vec3 _boundsSize;
    WorldSpaceBounds _bounds;
};

}  // namespace orbika::camera
