#include "engine/text/glyph_quads.h"

#include "engine/core/world.h"

namespace orbika {
namespace {

// Sizes and horizontal places are rounded to this fraction of a pixel, so that glyphs are shared.
constexpr int kStepsPerPixel = 4;
// Larger glyphs are magnified rather than allowed to fill the atlas.
constexpr float kLargestGlyphPixels = 256;
// From this size on, the eye no longer sees a glyph moved to a whole pixel.
constexpr float kWholePixelGlyphSize = 32;

// One rasterisation of a glyph. Lengths are in steps.
struct GlyphKey {
    FontWeight Font;
    uint32_t Id;
    int Size;
    int Outline;
    int Shift;

    auto operator<=>(const GlyphKey&) const = default;
};

struct AtlasGlyph {
    AtlasRegion Region;
    Vec2i Bearing;
};

// The glyphs that are in the atlas.
class GlyphCache {
public:
    const AtlasGlyph& Get(const GlyphKey& key) {
        Atlas& atlas = Global<Atlas>();
        if (std::exchange(_generation, atlas.Generation()) != atlas.Generation()) _glyphs.clear();

        const auto [entry, isNew] = _glyphs.try_emplace(key);
        if (isNew) entry->second = Rasterise(key, atlas);
        return entry->second;
    }

private:
    static AtlasGlyph Rasterise(const GlyphKey& key, Atlas& atlas) {
        constexpr float kStep = 1.0f / kStepsPerPixel;
        const GlyphBitmap bitmap =
            Font::Get(key.Font).Rasterise(key.Id, key.Size * kStep, key.Outline * kStep, key.Shift * kStep);
        if (bitmap.Coverage.empty()) return {};
        const std::string name =
            fmt::format("glyph {} {} {} {} {}", static_cast<int>(key.Font), key.Id, key.Size, key.Outline, key.Shift);
        return {atlas.AddCoverage(name, bitmap.Size, bitmap.Coverage), bitmap.Bearing};
    }

    std::map<GlyphKey, AtlasGlyph> _glyphs;
    int _generation = 0;
};

int ToSteps(float pixels) { return static_cast<int>(std::lround(pixels * kStepsPerPixel)); }

}  // namespace

void AddGlyphQuad(MeshBuilder& mesh, const PlacedGlyph& glyph, Color color, float outline, Vec2 offset) {
    if (color.A <= 0 || glyph.Size <= 0) return;
    const float scale = std::min(mesh.PixelsPerUnit(), kLargestGlyphPixels / glyph.Size);
    const float size = glyph.Size * scale;
    if (size < 1) return;

    const Vec2 pen = glyph.Pen * scale;
    const float x =
        size < kWholePixelGlyphSize ? static_cast<float>(ToSteps(pen.x)) / kStepsPerPixel : std::round(pen.x);
    const AtlasGlyph& drawn = Global<GlyphCache>().Get(
        {glyph.Font, glyph.Id, ToSteps(size), ToSteps(outline * scale), ToSteps(x - std::floor(x))});
    if (drawn.Region.Size.x == 0) return;

    const Vec2 topLeft = Vec2(std::floor(x), std::round(pen.y)) + glm::round(offset * scale) + Vec2(drawn.Bearing);
    const Vec2 bottomLeft = topLeft - Vec2(0, drawn.Region.Size.y);
    mesh.Add({bottomLeft / scale, (bottomLeft + Vec2(drawn.Region.Size)) / scale}, drawn.Region, color);
}

void AddSpriteQuad(MeshBuilder& mesh, const Sprite& sprite, const Rect& box, Color color) {
    if (!sprite) return;
    const Vec2 native = sprite.NativeSize();
    const float fit = std::min(box.Width() / native.x, box.Height() / native.y);
    const Vec2 half = native * fit / 2.0f;
    mesh.Add({box.Center() - half, box.Center() + half}, sprite.Rasterise(fit * mesh.PixelsPerUnit()), color);
}

}  // namespace orbika
