/*
 * Provides the tools that the picture effects share: blur weights, the screen rectangles that
 * filters run on, and pooled textures to draw into. Object bounds are projected to viewport
 * rectangles, widened by the filter's reach and merged until none overlap, then drawn as quads
 * with the effect's shader.
 */
#include "rendering/passes/screen_effect.h"

#include <algorithm>
#include <numbers>

#include "engine/drawing/camera.h"
#include "engine/drawing/texture_pool.h"

namespace orbika::rendering {
namespace {

using GaussTable = std::array<std::array<float, kMaxWidth>, kMaxWidth + 1>;

GaussTable MakeGaussTable() {
    GaussTable table{};
    for (int width = 1; width <= kMaxWidth; ++width) {
        // The deviation is half the width, so twice the variance is width² / 2. For a width of 10
        // that is 50, and the weights fall from about 0.080 at the centre to 0.016 at pixel 9. Row
        // 0 stays all zeros.
        const double twiceVariance = width * width / 2.0;
        for (int i = 0; i < width; ++i) {
            const double weight = std::exp(-i * i / twiceVariance) / std::sqrt(std::numbers::pi * twiceVariance);
            table[width][i] = static_cast<float>(weight);
        }
    }
    return table;
}

Rect Joined(const Rect& first, const Rect& second) {
    return {glm::min(first.Min, second.Min), glm::max(first.Max, second.Max)};
}

bool Overlap(const Rect& first, const Rect& second) {
    // The comparisons are strict, so rectangles that merely share an edge stay apart.
    return glm::all(glm::lessThan(first.Min, second.Max)) && glm::all(glm::lessThan(second.Min, first.Max));
}

Rect ViewportRectOf(const Camera& camera, const Bounds& bounds) {
    constexpr int kCorners = 8;
    Rect area;
    for (int corner = 0; corner < kCorners; ++corner) {
        // The three bits of the number pick the side on each axis: corner 5 is (1, 0, 1).
        const Vec3 side(corner & 1, corner >> 1 & 1, corner >> 2);
        const Vec3 point = camera.WorldToViewportPoint(bounds.Min + bounds.Size() * side);
        // A perspective projection means nothing for a point beside or behind the camera, so the
        // whole viewport is taken.
        if (!camera.Orthographic && point.z <= 0) return {{0, 0}, {1, 1}};
        const Rect spot{point, point};
        area = corner == 0 ? spot : Joined(area, spot);
    }
    return area;
}

}  // namespace

const std::array<float, kMaxWidth>& GaussSamples(int width) {
    static const GaussTable table = MakeGaussTable();
    // Widths out of range are clamped: 40 gets the row for 32, and -1 the row of zeros.
    return table[std::clamp(width, 0, kMaxWidth)];
}

void ScreenAreas::Add(const Camera& camera, const Bounds& bounds, float marginPixels) {
    // Turns pixels into viewport units: 10 pixels on a picture 1000 wide are 0.01.
    const Vec2 margin = marginPixels / camera.PixelSize();
    Rect area = ViewportRectOf(camera, bounds);
    area = {glm::max(area.Min - margin, Vec2(0)), glm::min(area.Max + margin, Vec2(1))};

    const auto overlaps = [&](const Rect& other) { return Overlap(area, other); };
    for (auto other = std::ranges::find_if(_areas, overlaps); other != _areas.end();) {
        area = Joined(area, *other);
        _areas.erase(other);
        // The search starts over, because the joined rectangle can meet areas that the smaller one
        // missed, and erasing has invalidated the iterator.
        other = std::ranges::find_if(_areas, overlaps);
    }
    _areas.push_back(area);
}

void ScreenAreas::Draw(RenderContext& context, const Material& material, int pass, const PropertyBlock& block) const {
    // An area from 0.25 to 0.75 lies from -0.5 to 0.5 in clip space, so its viewport width, 0.5,
    // equals its half extent there.
    for (const Rect& area : _areas) {
        // Clip space is twice the viewport's size.
        context.Batch.AddQuad({area.Center() * 2.0f - 1.0f, 0}, kRight * area.Width(), kUp * area.Height(), {});
    }
    context.Batch.Flush(context.Device, material, {.Pass = pass, .Block = &block});
}

RenderTexturePtr BorrowScreenTexture(const RenderContext& context, PixelFormat format, int shrink) {
    return BorrowScreenTexture(context.Target, format, shrink);
}

RenderTexturePtr BorrowScreenTexture(const RenderTexture& picture, PixelFormat format, int shrink) {
    // The division rounds down, so a tiny picture could give 0; each side is kept at 1 or more.
    const Vec2i size = glm::max(picture.Size() / shrink, Vec2i(1));
    return Global<TexturePool>().Borrow({size.x, size.y, format});
}

void BeginMask(RenderContext& context, const RenderTexture& mask, bool testsDepth) {
    context.Device.SetTarget(&mask, testsDepth ? &context.Target : nullptr);
    context.Device.Clear(Color::Clear());
}

}  // namespace orbika::rendering
