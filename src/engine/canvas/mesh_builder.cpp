/*
 * Makes textured quads and cuts them to half planes. A cut treats the quad as a convex polygon,
 * trims it by one plane after another and splits the rest into quads again.
 */
#include "engine/canvas/mesh_builder.h"

#include <algorithm>

namespace orbika {
namespace {

// A quad gains at most one corner with each of four cuts.
struct CutPolygon {
    std::array<UiVertex, 8> Corners;
    int Count = 0;

    void Add(const UiVertex& corner) {
        if (Count < std::ssize(Corners)) Corners[Count++] = corner;
    }
};

UiVertex Between(const UiVertex& from, const UiVertex& to, float t) {
    return {Lerp(from.Position, to.Position, t), Lerp(from.Uv, to.Uv, t), Lerp(from.Tint, to.Tint, t)};
}

// Walks round the edges, keeping corners inside and adding a point where an edge crosses the line.
// A corner exactly on the line is kept once, since the product of depths is then 0.
CutPolygon KeepInside(const CutPolygon& polygon, const HalfPlane& plane) {
    CutPolygon kept;
    for (int i = 0; i < polygon.Count; ++i) {
        const UiVertex& from = polygon.Corners[i];
        const UiVertex& to = polygon.Corners[(i + 1) % polygon.Count];
        const float fromDepth = glm::dot(from.Position - plane.Point, plane.Inward);
        const float toDepth = glm::dot(to.Position - plane.Point, plane.Inward);
        if (fromDepth >= 0) kept.Add(from);
        // Depths of 3 and -1 put the crossing at 3 / 4 of the edge.
        if (fromDepth * toDepth < 0) kept.Add(Between(from, to, fromDepth / (fromDepth - toDepth)));
    }
    return kept;
}

}  // namespace

void CutQuad(const UiQuad& quad, std::span<const HalfPlane> planes, std::vector<UiQuad>& kept) {
    CutPolygon polygon;
    for (const UiVertex& corner : quad.Corners) polygon.Add(corner);
    for (const HalfPlane& plane : planes) polygon = KeepInside(polygon, plane);

    const auto& corners = polygon.Corners;
    // Five corners become the quads 0 1 2 3 and 0 3 4 4. Fewer than three give nothing.
    for (int i = 1; i + 1 < polygon.Count; i += 2) {
        const int last = std::min(i + 2, polygon.Count - 1);
        kept.push_back({{corners[0], corners[i], corners[i + 1], corners[last]}, quad.Page});
    }
}

// The reference holds only until the list grows again.
UiQuad& MeshBuilder::Add(const Rect& rect, const Rect& uv, int page, Color tint) {
    return _quads.emplace_back(
        UiQuad{{UiVertex{rect.Min, uv.Min, tint}, UiVertex{{rect.Min.x, rect.Max.y}, {uv.Min.x, uv.Max.y}, tint},
                UiVertex{rect.Max, uv.Max, tint}, UiVertex{{rect.Max.x, rect.Min.y}, {uv.Max.x, uv.Min.y}, tint}},
               page});
}

}  // namespace orbika
