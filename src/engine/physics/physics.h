#pragma once

#include <limits>
#include <optional>

#include "engine/physics/collider.h"
#include "engine/scene/layers.h"

namespace orbika {

struct RaycastHit {
    Ref<orbika::Collider> Collider;
    Vec3 Point;
    float Distance = 0;

    SceneObject& GetObject() const { return Collider->GetObject(); }
};

namespace Physics {

// The nearest enabled collider on one of the layers. Triggers, and colliders that the ray starts in, are not hit.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                  LayerMask layers = Layers::kAll);

// Which layers raise trigger events with a layer, either way round. At first every layer meets every other.
void SetLayersMet(int layer, LayerMask others);
LayerMask LayersMet(int layer);

}  // namespace Physics
}  // namespace orbika
