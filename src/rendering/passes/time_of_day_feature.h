#pragma once

#include "rendering/api/light_markers.h"
#include "rendering/passes/screen_effect.h"

namespace orbika::rendering {

struct TimeOfDaySettings {
    float Intensity = 1;
    bool EnableDepthTesting = false;
    bool UseSoftBlur = true;
    // In pixels, at most 30.
    int BlurWidth = 8;
    float BlurIntensity = 2.25f;
};

struct TimeOfDayResources {
    MaterialPtr ShadowMaterial = Material::Make("TimeOfDay/Shadow", "Time Of Day - Shadow");
    MaterialPtr LightingMaterial = Material::Make("TimeOfDay/Lighting", "Time Of Day - Lighting");
    MaterialPtr BlendMaterial = Material::Make("TimeOfDay/Blend", "Time Of Day - Blend");
    MaterialPtr BlurMaterial = Material::Make("TimeOfDay/Blur", "Time Of Day - Blur");
};

// Lays shadow and light over the finished picture: the markers are drawn into two masks, the light is blurred, and
// both are blended in.
class TimeOfDayFeature : public ReachableFeature<TimeOfDayFeature> {
public:
    using Markers = std::vector<Ref<RenderBehaviour>>;

    // A marker is listed once, however often it is registered.
    static void Register(RenderBehaviour& marker);
    static void Remove(RenderBehaviour& marker);
    const Markers& ShadowsRenderers() const { return _shadowsRenderers; }
    const Markers& LightingRenderers() const { return _lightingRenderers; }

    TimeOfDaySettings Settings;

    int PassEvent() const override { return RenderPassEvent::kAfterTransparents; }
    void Execute(RenderContext& context) override;

private:
    Markers& ListOf(RenderBehaviour& marker);
    void FindAreas(const RenderContext& context);
    RenderTexturePtr BorrowMask(const RenderContext& context) const;
    RenderTexturePtr DrawMask(RenderContext& context, const Markers& markers, Material& material) const;
    void Blur(RenderContext& context, const RenderTexturePtr& light);

    Markers _shadowsRenderers;
    Markers _lightingRenderers;
    TimeOfDayResources _resources;
    ScreenAreas _areas;
    PropertyBlock _textures;
};

}  // namespace orbika::rendering
