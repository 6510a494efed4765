#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/canvas/atlas.h"

namespace orbika {

struct UiVertex {
    Vec2 Position;
    Vec2 Uv;
    Color Tint;
};

// Four corners in order round the edge, from the bottom left by way of the top left. A triangle repeats a corner.
struct UiQuad {
    std::array<UiVertex, 4> Corners;
    int Page = 0;
};

// All that lies on the side of `Point` that `Inward` points to.
struct HalfPlane {
    Vec2 Point;
    Vec2 Inward;
};

// Appends to `kept` what is left of the quad inside up to four half planes.
void CutQuad(const UiQuad& quad, std::span<const HalfPlane> planes, std::vector<UiQuad>& kept);

// Collects the quads of one graphic, in the space of its rectangle.
class MeshBuilder {
public:
    MeshBuilder(std::vector<UiQuad>& quads, float pixelsPerUnit) : _quads(quads), _pixelsPerUnit(pixelsPerUnit) {}

    // How many screen pixels a canvas unit covers, scale animations apart: the size to rasterise at.
    float PixelsPerUnit() const { return _pixelsPerUnit; }

    UiQuad& Add(const Rect& rect, const AtlasRegion& region, Color tint) {
        return Add(rect, region.Uv, region.Page, tint);
    }
    UiQuad& Add(const Rect& rect, const Rect& uv, int page, Color tint);
    std::vector<UiQuad>& Quads() { return _quads; }

private:
    std::vector<UiQuad>& _quads;
    float _pixelsPerUnit;
};

}  // namespace orbika
