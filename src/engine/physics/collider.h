#pragma once

#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace orbika {

// A shape on a scene object that rays can hit or, as a trigger, that notices other colliders. Nothing is pushed about.
class Collider : public Component {
public:
    // Rays pass through a trigger.
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);

    // In the object's own space.
    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center);
    Bounds WorldBounds() const { return Placed().Extent; }

    // Raised on both colliders of a pair in which one at least is a trigger, in the physics phase after they met or
    // parted. A collider that is switched off or destroyed leaves its contacts without an exit.
    Event<Collider&> OnTriggerEnter;
    Event<Collider&> OnTriggerExit;

protected:
    Collider(Vec3 center, Vec3 size, float radius) : _center(center), _size(size), _radius(radius) {}

    void OnEnable() override;
    void OnDisable() override;
    void MarkChanged();

    Vec3 _center;
    // A box has no radius, and a sphere no size.
    Vec3 _size;
    float _radius;

private:
    friend class PhysicsSystem;

    // The collider in world space.
    struct Shape {
        Vec3 Center;
        glm::mat3 Axes{1};
        Vec3 HalfSize;
        float Radius = 0;
        Bounds Extent;

        std::optional<float> DistanceAlong(const Ray& ray) const;
        bool Overlaps(const Shape& other) const;
    };
    const Shape& Placed() const;

    mutable Shape _shape;
    mutable bool _isShapeStale = true;
    bool _isTrigger = false;
    bool _awaitsContactTest = false;
    std::vector<Collider*> _contacts;
};

// A box that turns and scales with its object.
class BoxCollider final : public Collider {
public:
    explicit BoxCollider(Vec3 size = Vec3(1), Vec3 center = {}) : Collider(center, size, 0) {}

    Vec3 Size() const { return _size; }
    void SetSize(Vec3 size);

private:
    void CopyTo(SceneObject& clone, const CloneMap& clones) const override;
};

// A sphere that grows with the largest of its object's scales.
class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, Vec3 center = {}) : Collider(center, {}, radius) {}

    float Radius() const { return _radius; }
    void SetRadius(float radius);

private:
    void CopyTo(SceneObject& clone, const CloneMap& clones) const override;
};

}  // namespace orbika
