#pragma once

#include "rendering/passes/outline_layers.h"
#include "rendering/passes/outline_settings.h"

namespace orbika::rendering {

using OutlineLayer = BasicOutlineLayer<OutlineSettings>;
using FoamOutlineLayer = BasicOutlineLayer<FoamOutlineSettings>;

// The materials of an outline feature, and what it reuses from frame to frame.
struct OutlineResources {
    explicit OutlineResources(std::string_view outlineShader);

    MaterialPtr RenderMaterial;
    MaterialPtr OutlineMaterial;
    PropertyBlock Properties;
    ScreenAreas Areas;
};

// Draws a glow around each layer's objects, another inside their edge, and a fill.
class MorvixOutlineFeature : public LayeredOutlineFeature<OutlineSettings> {
public:
    bool Prepare(Gpu& device, const RenderTexture& picture) override;

private:
    void Render(RenderContext& context, std::span<const Renderer* const> shape,
                const OutlineSettings& settings) override;
    void SetDotClamp(const OutlineSettings& settings);
    void SetLook(const OutlineSettings& settings);

    OutlineResources _resources{"Outline/Main"};
};

// Draws a band of moving lines around each layer's objects.
class MorvixFoamOutlineFeature : public LayeredOutlineFeature<FoamOutlineSettings> {
public:
    bool Prepare(Gpu& device, const RenderTexture& picture) override;

private:
    void Render(RenderContext& context, std::span<const Renderer* const> shape,
                const FoamOutlineSettings& settings) override;

    OutlineResources _resources{"Outline/Foam"};
};

}  // namespace orbika::rendering
