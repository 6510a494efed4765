/*
 * Blends shadow and light shapes, supplied by marker components, over the camera's picture.
 * Markers register in one of two lists according to their type. On each execution the visible
 * markers first give the screen areas, then each list is drawn into its own mask, the light mask
 * is blurred, and one blend pass combines both within those areas. An intensity close to zero or a
 * lack of areas ends the work before any texture is borrowed.
 */
#include "rendering/passes/time_of_day_feature.h"

#include <algorithm>

namespace orbika::rendering {
namespace {

constexpr float kFaintestIntensity = 0.001f;
// The masks hold nothing but soft shapes, so they can be this much coarser than the picture.
constexpr int kMaskShrink = 4;

constexpr int kBlurAcrossPass = 0;
constexpr int kSoftBlurPass = 1;
constexpr int kHardBlurPass = 2;

}  // namespace

void TimeOfDayFeature::Register(RenderBehaviour& marker) {
    // Without a feature the call is dropped and not remembered, so a marker has to register after
    // the feature is made.
    if (!Instance()) return;
    Markers& list = Instance()->ListOf(marker);
    // A marker that is already listed is not added again, as it would be drawn twice.
    if (std::ranges::find(list, Ref(&marker)) == list.end()) list.emplace_back(marker);
}

void TimeOfDayFeature::Remove(RenderBehaviour& marker) {
    if (Instance()) std::erase(Instance()->ListOf(marker), Ref(&marker));
}

void TimeOfDayFeature::Execute(RenderContext& context) {
    if (Settings.Intensity < kFaintestIntensity) return;
    FindAreas(context);
    if (_areas.IsEmpty()) return;

    const RenderTexturePtr shadow = DrawMask(context, _shadowsRenderers, *_resources.ShadowMaterial);
    // Both masks are made even if one list is empty, so the blend pass finds a cleared mask there.
    const RenderTexturePtr light = DrawMask(context, _lightingRenderers, *_resources.LightingMaterial);
    Blur(context, light);

    _resources.BlendMaterial->SetFloat("_Intensity", Settings.Intensity);
    _textures.SetTexture("_ShadowMask", shadow);
    _textures.SetTexture("_LightMask", light);
    context.Device.SetTarget(&context.Target);
    _areas.Draw(context, *_resources.BlendMaterial, 0, _textures);
    // Lets go of the pooled textures, which the block would otherwise refer to until the next
    // frame.
    _textures.Clear();
}

TimeOfDayFeature::Markers& TimeOfDayFeature::ListOf(RenderBehaviour& marker) {
    // Goes by the dynamic type, so Remove() must be called before destruction has reached the
    // RenderBehaviour part, where the cast no longer finds a ShadowBehaviour.
    return dynamic_cast<ShadowBehaviour*>(&marker) ? _shadowsRenderers : _lightingRenderers;
}

void TimeOfDayFeature::FindAreas(const RenderContext& context) {
    // Leaves room for the blur's reach and for one pixel of the coarse mask, which spans 4 of the
    // picture's: a blur width of 10 gives a margin of 14.
    const auto margin = static_cast<float>(Settings.BlurWidth + kMaskShrink);
    _areas.Clear();
    for (const Markers* markers : {&_shadowsRenderers, &_lightingRenderers}) {
        for (const Ref<RenderBehaviour>& marker : *markers) {
            // DrawMask() asks the same question again, and both answers must agree within a frame,
            // or a shape would be drawn outside the areas.
            if (!marker || !marker->DrawObject(context)) continue;
            _areas.Add(context.Viewer, marker->GetRenderer().WorldBounds(), margin);
        }
    }
}

RenderTexturePtr TimeOfDayFeature::BorrowMask(const RenderContext& context) const {
    // The camera's depth only fits a mask of its own size.
    return BorrowScreenTexture(context, PixelFormat::Rgba8, Settings.EnableDepthTesting ? 1 : kMaskShrink);
}

RenderTexturePtr TimeOfDayFeature::DrawMask(RenderContext& context, const Markers& markers, Material& material) const {
    RenderTexturePtr mask = BorrowMask(context);
    BeginMask(context, *mask, Settings.EnableDepthTesting);
    for (const Ref<RenderBehaviour>& marker : markers) {
        if (!marker || !marker->DrawObject(context)) continue;
        // The markers of a list share one material, so each one configures it right before its own
        // draw.
        marker->Configure(material);
        marker->GetRenderer().Draw(context, material, 0, 0);
    }
    return mask;
}

void TimeOfDayFeature::Blur(RenderContext& context, const RenderTexturePtr& light) {
    Material& material = *_resources.BlurMaterial;
    material.SetFloatArray("_GaussSamples", GaussSamples(Settings.BlurWidth));
    material.SetFloat("_Width", static_cast<float>(Settings.BlurWidth));
    material.SetFloat("_Intensity", Settings.BlurIntensity);
    material.SetVector("_CameraSize", {context.Target.Size(), 0, 0});

    // A texture can't be read and drawn into at once, so the blur goes across into this one and
    // back into `light`.
    const RenderTexturePtr temporary = BorrowMask(context);
    BeginMask(context, *temporary);
    _textures.SetTexture("_MainTex", light);
    _areas.Draw(context, material, kBlurAcrossPass, _textures);

    // The first pass has finished reading `light`, so it can be the target now, and the caller
    // finds the blurred result in the texture it passed.
    context.Device.SetTarget(light.get());
    _textures.SetTexture("_MainTex", temporary);
    _areas.Draw(context, material, Settings.UseSoftBlur ? kSoftBlurPass : kHardBlurPass, _textures);
}

}  // namespace orbika::rendering
