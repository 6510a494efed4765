/*
 * Draws bands through lists of points, and lets a trail build its list from the path of its
 * object. A trail keeps its newest point at the front and its oldest at the back. Points and
 * _times grow and shrink together there, so an index means the same point in both.
 */
#include "engine/drawing/effects/ribbons.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/drawing/flat_batch.h"
#include "engine/drawing/materials.h"
#include "engine/scene/scene_object.h"

namespace orbika {
namespace {

constexpr float kTrailPointSpacing = 0.4f;

}  // namespace

LineRenderer::LineRenderer(RibbonStyle style)
    : FlatRenderer(Materials::Particles(style.Additive)), Style(std::move(style)) {}

Bounds LineRenderer::WorldBounds() const {
    Bounds bounds = Bounds::Around(Points.empty() ? GetObject().Position() : Points.front(), {});
    for (const Vec3& point : Points) bounds = bounds.Union(Bounds::Around(point, Vec3(Style.Width)));
    return bounds;
}

void LineRenderer::AddTriangles(FlatBatch& batch) const {
    float length = 0;
    for (size_t i = 1; i < Points.size(); ++i) length += glm::distance(Points[i - 1], Points[i]);
    // No points, a single one or several in one place have no direction, and would divide by zero
    // below.
    if (length == 0) return;

    const Vec4 shape(static_cast<float>(Style.Profile), 0, 0, 0);
    float covered = 0;
    for (size_t i = 0; i < Points.size(); ++i) {
        const Vec3 before = Points[i == 0 ? 0 : i - 1];
        const Vec3 after = Points[std::min(i + 1, Points.size() - 1)];
        covered += glm::distance(before, Points[i]);
        const float along = covered / length;
        const float halfWidth = Style.Width * Style.WidthAlong.Evaluate(along) * 0.5f;
        // The direction runs from one neighbour to the other, so at a corner it lies between those
        // of the two stretches.
        const Vec3 side = Normalized(glm::cross(batch.Forward, after - before)) * halfWidth;
        const Color tint = Style.ColorAlong.Evaluate(along);

        batch.Vertices.push_back({Points[i] - side, {0.5f, 0}, tint, shape});
        batch.Vertices.push_back({Points[i] + side, {0.5f, 1}, tint, shape});
        // The first pair has nothing to join; the vertices before it may belong to another
        // renderer.
        if (i > 0) batch.JoinLastPairs();
    }
}

void TrailRenderer::Clear() {
    Points.clear();
    _times.clear();
}

void TrailRenderer::OnDisable() {
    LineRenderer::OnDisable();
    Clear();
}

void TrailRenderer::LateUpdate() {
    // The oldest point is last, so the loop can stop at the first one young enough.
    while (!_times.empty() && Time::Now() - _times.back() > Lifetime) {
        _times.pop_back();
        Points.pop_back();
    }
    // A new stretch must not be joined to what is left of the last one.
    if (Emitting && !_wasEmitting) Clear();
    _wasEmitting = Emitting;
    if (Emitting) Extend();
}

void TrailRenderer::Extend() {
    // The first point rides on the object, and is left behind once it is far enough from the second.
    if (Points.size() < 2 || glm::distance(Points[0], Points[1]) >= kTrailPointSpacing) {
        Points.emplace(Points.begin());
        _times.emplace(_times.begin());
    }
    // At 0.1 units a frame, the front is 0.4 from the second point after four frames; the next
    // call leaves it there and puts a new one before it.
    Points.front() = GetObject().Position();
    _times.front() = Time::Now();
}

}  // namespace orbika
