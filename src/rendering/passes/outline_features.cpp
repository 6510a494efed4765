/*
 * Draws the glow and foam outlines of one shape at a time, as the layers hand them over. Each
 * feature first writes its settings into its material and property block, then draws the shape
 * into masks, and last blurs the mask across into a temporary texture and down onto the camera's
 * picture. The materials, block and areas are reused for every shape, so values must be set again
 * before each drawing. The pooled textures belong to a single drawing and leave the block with it.
 */
#include "rendering/passes/outline_features.h"

#include "engine/drawing/camera.h"

namespace orbika::rendering {
namespace {

// Used as the intensity whenever kBlurred is off; the intensity in the settings is then ignored.
constexpr float kSolidIntensity = 100;

// Passes of the mask shader.
constexpr int kMaskDefaultPass = 0;
constexpr int kMaskAlphaTestPass = 1;
constexpr int kMaskDotClampPass = 2;

// The horizontal passes of the outline shaders; each is followed by its vertical one.
constexpr int kOutlinePass = 0;
// Filter() adds 1 to get the vertical pass, so this pair is 2 and 3 and the next one starts at 4.
constexpr int kInnerOutlinePass = 2;
constexpr int kLocalOutlinePass = 4;
constexpr int kFoamPass = 0;
constexpr int kLocalFoamPass = 2;

// How a feature's textures are stored, and what its shaders call them.
struct OutlineTextures {
    PixelFormat Format;
    // Names the input of a blur pass in the property block, and also an object's own main texture
    // on the mask material.
    PropertyId Source;
    PropertyId Mask;
    // Names the mask of the shape where it really stands, or an empty mask if the inside isn't to
    // be marked.
    PropertyId MaskWithoutOffset;
};

const OutlineTextures kGlowTextures{PixelFormat::Rgb565, "_MainTex", "_MaskTex", "_MaskDefaultScaleTex"};
const OutlineTextures kFoamTextures{PixelFormat::Rg8, "_FoamMainTex", "_FoamMaskTex", "_FoamMaskDefaultScaleTex"};

// Makes the three masks that the drawing of a shape holds at once, and readies the shaders for drawing into them, with
// the picture's depth and without.
bool PrepareMasks(Gpu& device, const RenderTexture& picture, const OutlineTextures& textures,
                  const OutlineResources& resources) {
    // All three are held until the end, so that the pool can't hand out the same texture twice.
    const RenderTexturePtr masks[] = {BorrowScreenTexture(picture, textures.Format),
                                      BorrowScreenTexture(picture, textures.Format),
                                      BorrowScreenTexture(picture, textures.Format)};
    bool made = false;
    // The call stands before the `||`, so that every mask is prepared even after one has reported
    // true.
    for (const RenderTexturePtr& mask : masks) made = device.Prepare(*mask) || made;
    // With no mask newly made, the shaders are not prepared again.
    if (!made) return false;
    device.SetTarget(masks[0].get(), &picture);
    device.Prepare(resources.RenderMaterial->GetShader());
    device.SetTarget(masks[1].get());
    device.Prepare(resources.RenderMaterial->GetShader());
    // The first blur pass draws into a texture without depth, so this shader is prepared with that
    // kind of target bound.
    device.Prepare(resources.OutlineMaterial->GetShader());
    return true;
}

// Measures the projected distance between the two extreme corners of the box, in viewport units
// and capped at 1. Corners that lie 0.3 apart across and 0.4 apart upwards give 0.5.
float SizeOnScreen(const Camera& camera, const Bounds& bounds) {
    const Vec2 diagonal = camera.WorldToViewportPoint(bounds.Max) - camera.WorldToViewportPoint(bounds.Min);
    return std::min(1.0f, glm::length(diagonal));
}

// The drawing of one shape's outline: its two masks, then blurs that end on the camera's picture.
template <class Settings>
class OutlineDrawing {
public:
    // Keeps references to the context, resources and settings and a view of the shape, so a
    // drawing must not outlive the Render() call that makes it.
    OutlineDrawing(RenderContext& context, OutlineResources& resources, const OutlineTextures& textures,
                   std::span<const Renderer* const> shape, const Settings& settings)
        : _context(context),
          _resources(resources),
          _textures(textures),
          _shape(shape),
          _settings(settings),
          _mask(BorrowScreenTexture(context, textures.Format)),
          _maskWithoutOffset(BorrowScreenTexture(context, textures.Format)),
          _temporary(BorrowScreenTexture(context, textures.Format)) {}

    ~OutlineDrawing() {
        // The block lives on from frame to frame and would otherwise still refer to textures that
        // go back to the pool. This body runs before the members are destroyed, so the textures
        // are still held while their names are removed.
        for (const PropertyId id : {_textures.Source, _textures.Mask, _textures.MaskWithoutOffset}) {
            _resources.Properties.Remove(id);
        }
    }

    // Must run before Filter(), which reads the first mask and relies on both being in the block.
    // `marksInside` tells whether the second mask gets the shape without its offset.
    void DrawMasks(int pass, bool marksInside) {
        const bool testsDepth = _settings.Has(OutlineRenderFlags::kEnableDepthTesting);
        BeginMask(_context, *_mask, testsDepth);
        DrawShape(pass, _settings.Offset);
        _resources.Properties.SetTexture(_textures.Mask, _mask);

        // Without an offset the second mask would repeat the first.
        const bool repeatsMask = marksInside && _settings.Offset == 0;
        // With an offset of 0 and the inside marked, one texture serves under both names and the
        // shape is drawn once. With an offset of 0.1 it is drawn twice, into separate masks.
        _resources.Properties.SetTexture(_textures.MaskWithoutOffset, repeatsMask ? _mask : _maskWithoutOffset);
        if (repeatsMask) return;
        // The second mask is cleared even if nothing is drawn into it, because a pooled texture
        // may hold an earlier picture and the shaders must find it empty.
        BeginMask(_context, *_maskWithoutOffset, testsDepth);
        if (marksInside) DrawShape(pass, 0);
    }

    void Filter(int horizontalPass, int width) {
        // The areas depend on the width, so they are built anew for each filter; the glow can run
        // two with different widths.
        _resources.Areas.Clear();
        for (const Renderer* renderer : _shape) {
            const Bounds bounds = renderer->WorldBounds();
            // The offset can push the shape out on both sides of the box, hence twice its size: a
            // box 1 wide with an offset of 0.1 or -0.1 becomes 1.2 wide.
            const Bounds grown = Bounds::Around(bounds.Center(), bounds.Size() + 2 * std::abs(_settings.Offset));
            _resources.Areas.Add(_context.Viewer, grown, static_cast<float>(width));
        }

        // The pass covers only the areas, while the next one also samples beyond their edges, so
        // the rest of the texture has to be empty.
        BeginMask(_context, *_temporary);
        RunPass(horizontalPass, _mask);
        // The picture is not cleared, since the outline is added to what is already there.
        _context.Device.SetTarget(&_context.Target);
        RunPass(horizontalPass + 1, _temporary);
    }

private:
    void DrawShape(int pass, float offset) {
        Material& material = *_resources.RenderMaterial;
        // Takes the parameter and not the setting, because the second mask needs the same shape
        // with an offset of 0.
        material.SetFloat("_Offset", offset);
        material.SetFloat("_OffsetOrigin", _settings.OffsetOrigin == OutlineOffsetOrigin::Center ? 1 : 0);
        _resources.Properties.SetFloat("_RenderingSpaceThreshold", _settings.RenderingSpaceThreshold);

        for (const Renderer* renderer : _shape) {
            const Bounds bounds = renderer->WorldBounds();
            // One material serves the whole shape, so the centre is set again before each renderer
            // is drawn.
            material.SetVector("_BoundsCenter", {bounds.Center(), 0});
            _resources.Properties.SetFloat("_SizeOnScreen", SizeOnScreen(_context.Viewer, bounds));
            DrawSubMeshes(*renderer, pass);
        }
    }

    void DrawSubMeshes(const Renderer& renderer, int pass) {
        Material& mask = *_resources.RenderMaterial;
        const std::vector<MaterialPtr>& materials = renderer.SharedMaterials();
        // A renderer without materials is still drawn, as sub-mesh 0; the loop below then has
        // nothing to do.
        if (materials.empty()) renderer.Draw(_context, mask, 0, pass);

        for (int subMesh = 0; subMesh < std::ssize(materials); ++subMesh) {
            const Material* own = materials[subMesh].get();
            // A material slot can be null. It has no texture to test, so its sub-mesh is drawn
            // with the requested pass.
            const bool testsAlpha = own && _settings.IsAlphaTestingEnabled();
            if (testsAlpha) {
                const bool hasCutoff = own->HasProperty("_Cutoff");
                // The object's own cutoff comes first, and the one in the settings serves only
                // materials without that property.
                mask.SetFloat("_Cutoff", hasCutoff ? own->GetFloat("_Cutoff") : _settings.OutlineAlphaCutoff);
                mask.SetTexture(_textures.Source, own->MainTexture());
            }
            // The alpha test pass replaces the requested pass, whichever that was.
            renderer.Draw(_context, mask, subMesh, testsAlpha ? kMaskAlphaTestPass : pass);
        }
    }

    // Draws into the target that is bound at the time, so the caller must have switched it away
    // from `source`.
    void RunPass(int pass, const RenderTexturePtr& source) {
        _resources.Properties.SetTexture(_textures.Source, source);
        _resources.Areas.Draw(_context, *_resources.OutlineMaterial, pass, _resources.Properties);
    }

    RenderContext& _context;
    OutlineResources& _resources;
    const OutlineTextures& _textures;
    std::span<const Renderer* const> _shape;
    const Settings& _settings;
    RenderTexturePtr _mask;
    RenderTexturePtr _maskWithoutOffset;
    RenderTexturePtr _temporary;
};

}  // namespace

// The mask shader is the same for both features, and so are its pass numbers; only the outline
// shader differs.
OutlineResources::OutlineResources(std::string_view outlineShader)
    : RenderMaterial(Material::Make("Outline/Mask", "Outline - RenderColor")),
      OutlineMaterial(Material::Make(outlineShader, "Outline - Main")) {}

bool MorvixOutlineFeature::Prepare(Gpu& device, const RenderTexture& picture) {
    return PrepareMasks(device, picture, kGlowTextures, _resources);
}

void MorvixOutlineFeature::Render(RenderContext& context, std::span<const Renderer* const> shape,
                                  const OutlineSettings& settings) {
    // These values sit on the mask material, so they must be set before DrawMasks().
    if (settings.UseDotClamp) SetDotClamp(settings);
    SetLook(settings);

    OutlineDrawing drawing(context, _resources, kGlowTextures, shape, settings);
    drawing.DrawMasks(settings.UseDotClamp ? kMaskDotClampPass : kMaskDefaultPass, true);
    const bool isLocal = settings.RenderingSpace == OutlineRenderingSpace::LocalSpace;
    if (settings.DrawOutline) drawing.Filter(isLocal ? kLocalOutlinePass : kOutlinePass, settings.OutlineWidth);
    // Only Filter() reaches the picture, so with both outlines turned off nothing appears, the
    // fill included. The inner outline uses the same passes in either rendering space.
    if (settings.DrawInvertedOutline) drawing.Filter(kInnerOutlinePass, settings.InnerWidth);
}

void MorvixOutlineFeature::SetDotClamp(const OutlineSettings& settings) {
    const float angle = Time::Now() * settings.AnimationSpeed;
    const Vec2 direction =
        settings.CircularAnimation ? Vec2(std::sin(angle), std::cos(angle)) : Normalized(settings.DotClampDirection);

    Material& mask = *_resources.RenderMaterial;
    mask.SetFloat("_DotThreshold", settings.DotThreshold);
    mask.SetFloat("_DotSharpness", settings.DotSharpness);
    mask.SetVector("_DotClampDirection", {direction, 0, 0});
}

void MorvixOutlineFeature::SetLook(const OutlineSettings& settings) {
    const bool isBlurred = settings.Has(OutlineRenderFlags::kBlurred);
    PropertyBlock& look = _resources.Properties;
    // A fill that is turned off is written as a clear colour, not left out, because the block may
    // still hold the colour of the layer drawn before.
    look.SetColor("_FillColor", settings.DrawFillColor ? settings.FillColor : Color::Clear());

    look.SetColor("_Color", settings.OutlineColor);
    look.SetFloat("_Width", static_cast<float>(settings.OutlineWidth));
    look.SetFloat("_Intensity", isBlurred ? settings.OutlineIntensity : kSolidIntensity);
    look.SetFloatArray("_GaussSamples", GaussSamples(settings.OutlineWidth));

    look.SetColor("_InnerColor", settings.InnerColor);
    look.SetFloat("_InnerWidth", static_cast<float>(settings.InnerWidth));
    look.SetFloat("_InnerIntensity", isBlurred ? settings.InnerIntensity : kSolidIntensity);
    look.SetFloatArray("_InnerGaussSamples", GaussSamples(settings.InnerWidth));
}

bool MorvixFoamOutlineFeature::Prepare(Gpu& device, const RenderTexture& picture) {
    return PrepareMasks(device, picture, kFoamTextures, _resources);
}

void MorvixFoamOutlineFeature::Render(RenderContext& context, std::span<const Renderer* const> shape,
                                      const FoamOutlineSettings& settings) {
    PropertyBlock& look = _resources.Properties;
    look.SetColor("_Color", settings.FoamColor);
    look.SetFloat("_Width", static_cast<float>(settings.FoamDistance));
    // The thickness takes the place that the intensity has in the glow.
    look.SetFloat("_Intensity", settings.Has(OutlineRenderFlags::kBlurred) ? settings.FoamThickness : kSolidIntensity);
    look.SetFloatArray("_GaussSamples", GaussSamples(settings.FoamDistance));
    look.SetFloat("_FoamSpeed", settings.FoamSpeed);
    look.SetFloat("_LineWidth", settings.LineWidth);

    OutlineDrawing drawing(context, _resources, kFoamTextures, shape, settings);
    // To fill the centre, the second mask is left empty, so nothing marks the object's inside.
    drawing.DrawMasks(kMaskDefaultPass, !settings.FillCenter);
    const bool isLocal = settings.RenderingSpace == OutlineRenderingSpace::LocalSpace;
    drawing.Filter(isLocal ? kLocalFoamPass : kFoamPass, settings.FoamDistance);
}

}  // namespace orbika::rendering
