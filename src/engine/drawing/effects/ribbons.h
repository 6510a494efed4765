#pragma once

#include <vector>

#include "engine/drawing/effects/particle_settings.h"
#include "engine/drawing/renderer.h"

namespace orbika {

// How a line or a trail looks, from its first point (0) to its last (1). A trail begins at its object.
struct RibbonStyle {
    float Width = 0.3f;
    Curve WidthAlong = Curve::Constant(1);
    Gradient ColorAlong;
    // Its cross-section: `Glow` is soft, `Disc` solid.
    ParticleSprite Profile = ParticleSprite::Glow;
    bool Additive = true;
};

// A band through points in the world that always faces the camera.
class LineRenderer : public FlatRenderer {
public:
    explicit LineRenderer(RibbonStyle style = {});

    RibbonStyle Style;
    std::vector<Vec3> Points;

    Bounds WorldBounds() const override;
    void AddTriangles(FlatBatch& batch) const override;
};

// A line that its object draws behind itself as it moves.
class TrailRenderer : public LineRenderer {
public:
    explicit TrailRenderer(RibbonStyle style = {}, float lifetime = 0.5f)
        : LineRenderer(std::move(style)), Lifetime(lifetime) {}

    // Seconds until a point fades.
    float Lifetime;
    // While this is off the trail runs out where it is.
    bool Emitting = true;

    void Clear();

private:
    void OnDisable() override;
    void LateUpdate() override;

    void Extend();

    // When each point was laid.
    std::vector<float> _times;
    bool _wasEmitting = false;
};

}  // namespace orbika
