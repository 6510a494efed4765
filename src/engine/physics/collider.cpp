/*
 * Turns a collider's settings and its object's transform into a world-space shape, and answers ray
 * and overlap questions on it. Placed() caches that shape until MarkChanged spoils it, which a
 * move of the object or a new size, radius or centre brings about. OnEnable and OnDisable tie the
 * collider to the physics system, and a change made while it runs also queues a contact test
 * there.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/scene_object.h"

namespace orbika {
namespace {

// These two take the ray in the shape's own, unscaled space.
std::optional<float> DistanceToSphere(const Ray& ray, float radius) {
    // The direction must be of unit length, or this is no distance. From (0, 0, -5) along +z at
    // radius 1, the closest point lies at 5, half the chord is 1, and the sphere is entered at 4.
    const float toClosest = -glm::dot(ray.Origin, ray.Direction);
    const Vec3 closest = ray.At(toClosest);
    const float halfChordSquared = radius * radius - glm::dot(closest, closest);
    if (halfChordSquared < 0) return {};
    return toClosest - std::sqrt(halfChordSquared);
}

std::optional<float> DistanceToBox(const Ray& ray, Vec3 halfSize) {
    float entry = -INFINITY;
    float exit = INFINITY;
    // Each axis bounds the ray between two planes, and the ray is inside the box where all three
    // stretches overlap. With a half size of 1, an origin at z = -5 and a direction of +z, the z
    // axis gives 4 to 6.
    for (int axis = 0; axis < 3; ++axis) {
        // A ray that runs along the planes never crosses them: it misses if it starts outside
        // them, and otherwise this axis sets no limit. Dividing by zero could give NaN here.
        if (ray.Direction[axis] == 0) {
            if (std::abs(ray.Origin[axis]) > halfSize[axis]) return {};
            continue;
        }
        const float toLow = (-halfSize[axis] - ray.Origin[axis]) / ray.Direction[axis];
        const float toHigh = (halfSize[axis] - ray.Origin[axis]) / ray.Direction[axis];
        entry = std::max(entry, std::min(toLow, toHigh));
        exit = std::min(exit, std::max(toLow, toHigh));
    }
    if (entry > exit) return {};
    return entry;
}

void CopyColliderSettings(const Collider& original, Collider& twin) {
    twin.SetTrigger(original.IsTrigger());
    twin.SetEnabled(original.IsEnabled());
}

}  // namespace

// Shapes

std::optional<float> Collider::Shape::DistanceAlong(const Ray& ray) const {
    // A vector times a matrix is multiplied by its transpose, which undoes the rotation as the
    // axes are orthonormal. Lengths survive, so the local distance is also the one in the world.
    const Ray local{(ray.Origin - Center) * Axes, ray.Direction * Axes};
    const std::optional<float> distance = Radius > 0 ? DistanceToSphere(local, Radius) : DistanceToBox(local, HalfSize);
    // An empty optional compares as less than any number, so a miss fails here too, along with a
    // shape that lies behind the origin or around it.
    return distance >= 0.0f ? distance : std::nullopt;
}

// Two boxes are compared by their upright extents, which is exact for the quarter turns of the station's grid.
bool Collider::Shape::Overlaps(const Shape& other) const {
    for (int axis = 0; axis < 3; ++axis) {
        if (Extent.Min[axis] > other.Extent.Max[axis] || other.Extent.Min[axis] > Extent.Max[axis]) return false;
    }
    // With a box as the other shape, a sphere hands the question over with the roles swapped, so
    // the lines below always measure to another sphere.
    if (other.Radius == 0) return Radius == 0 || other.Overlaps(*this);
    // The sphere's centre is clamped to the box to find the nearest point of it. Where this shape
    // is a sphere too, its half size is zero and the test becomes one of centre distance against
    // both radii.
    const Vec3 local = (other.Center - Center) * Axes;
    return glm::distance(local, glm::clamp(local, -HalfSize, HalfSize)) <= Radius + other.Radius;
}

const Collider::Shape& Collider::Placed() const {
    // Moves are only reported to a collider that is running.
    if (!std::exchange(_isShapeStale, false) && IsActiveAndEnabled()) return _shape;

    const Mat4& world = GetObject().WorldMatrix();
    Vec3 scale;
    for (int axis = 0; axis < 3; ++axis) scale[axis] = glm::length(Vec3(world[axis]));
    // The columns can't be normalised when a scale is zero, so the axes then come from the
    // rotation alone.
    if (scale.x * scale.y * scale.z > 0) {
        for (int axis = 0; axis < 3; ++axis) _shape.Axes[axis] = Vec3(world[axis]) / scale[axis];
    } else {
        _shape.Axes = glm::mat3_cast(GetObject().Rotation());
    }
    _shape.Center = GetObject().TransformPoint(_center);
    _shape.HalfSize = glm::abs(_size) * scale / 2.0f;
    _shape.Radius = std::abs(_radius) * std::max({scale.x, scale.y, scale.z});

    // Sums how far each half side reaches along each world axis. A cube of half size 1, turned 45
    // degrees about y, reaches about 1.41 in x and z and 1 in y.
    Vec3 reach(_shape.Radius);
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(_shape.Axes[axis]) * _shape.HalfSize[axis];
    _shape.Extent = {_shape.Center - reach, _shape.Center + reach};
    return _shape;
}

// Colliders

void Collider::OnEnable() {
    // Moves made while the collider was off went unheard, so the cached shape can't be relied on.
    _isShapeStale = true;
    GetObject().OnMoved.Add(this, &Collider::MarkChanged);
    Global<PhysicsSystem>().Add(*this);
}

void Collider::OnDisable() {
    GetObject().OnMoved.Remove(this, &Collider::MarkChanged);
    Global<PhysicsSystem>().Remove(*this);
}

void Collider::MarkChanged() {
    _isShapeStale = true;
    if (IsActiveAndEnabled()) Global<PhysicsSystem>().QueueContactTest(*this);
}

void Collider::SetTrigger(bool isTrigger) {
    if (isTrigger == _isTrigger) return;
    // The system picks its list by IsTrigger(), so the collider has to leave under the old flag
    // and join under the new one. Its contacts are dropped without an exit and tested afresh.
    if (IsActiveAndEnabled()) Global<PhysicsSystem>().Remove(*this);
    _isTrigger = isTrigger;
    if (IsActiveAndEnabled()) Global<PhysicsSystem>().Add(*this);
}

void Collider::SetCenter(Vec3 center) {
    _center = center;
    MarkChanged();
}

void BoxCollider::SetSize(Vec3 size) {
    _size = size;
    MarkChanged();
}

void BoxCollider::CopyTo(SceneObject& clone, const CloneMap&) const {
    CopyColliderSettings(*this, clone.AddComponent<BoxCollider>(_size, _center));
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    MarkChanged();
}

void SphereCollider::CopyTo(SceneObject& clone, const CloneMap&) const {
    CopyColliderSettings(*this, clone.AddComponent<SphereCollider>(_radius, _center));
}

}  // namespace orbika
