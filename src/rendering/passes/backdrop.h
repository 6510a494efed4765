#pragma once

#include "engine/drawing/render_feature.h"

namespace orbika::rendering {

// Paints deep space behind everything: a nebula, stars and the lit edge of a planet.
class SpaceBackdrop : public RenderFeature {
public:
    SpaceBackdrop();

    int PassEvent() const override { return RenderPassEvent::kSky; }
    void Execute(RenderContext& context) override;
    bool Prepare(Gpu& device, const RenderTexture& picture) override;

private:
    void PaintSky(Gpu& gpu, Vec2i size);

    RenderTexturePtr _sky;
    Mesh _stars;
};

// Dims the backdrop and rules the station's plane like a blueprint, while a module is being placed.
class PlacementGrid : public RenderFeature {
public:
    int PassEvent() const override { return RenderPassEvent::kSky; }
    void Execute(RenderContext& context) override;

private:
    MaterialPtr _material = Material::Make("Space/PlacementGrid");
};

}  // namespace orbika::rendering
