/*
 * The shadow is a level square just above its object's position, drawn with a shared material. Its
 * bounds also shape the quad, so the two agree.
 */
#include "engine/drawing/effects/blob_shadow.h"

#include "engine/drawing/flat_batch.h"
#include "engine/drawing/materials.h"
#include "engine/scene/scene_object.h"

namespace orbika {
namespace {

// Clears the floor's panels and strips.
constexpr float kShadowLift = 0.08f;

}  // namespace

BlobShadow::BlobShadow(float radius) : FlatRenderer(Materials::Shared("BlobShadow")), Radius(radius) {}

Bounds BlobShadow::WorldBounds() const {
    // The length of the world x axis is the object's scale along it: radius 0.5 at scale 2 gives a
    // width of 2.
    const float width = 2 * Radius * glm::length(Vec3(GetObject().WorldMatrix()[0]));
    return Bounds::Around(GetObject().Position() + kUp * kShadowLift, {width, 0, width});
}

void BlobShadow::AddTriangles(FlatBatch& batch) const {
    const Bounds bounds = WorldBounds();
    // The sides follow the world's axes, so turning the object does not tilt the shadow.
    batch.AddQuad(bounds.Center(), kRight * bounds.Extents(), kForward * bounds.Extents(), Color::White());
}

}  // namespace orbika
