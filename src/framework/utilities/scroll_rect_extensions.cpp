/*
 * Turns an item's place into a scroll position: the gap between the item's centre and the
 * viewport's, measured in the viewport's space, becomes a share of the scrollable range and is
 * taken off the current position.
 */
#include "framework/utilities/scroll_rect_extensions.h"

#include "engine/data/numbers.h"

namespace orbika::framework {

Bounds ScrollRectExtensions::TransformBoundsTo(const RectTransform* source, const SceneObject& target) {
    if (!source) return {};
    std::optional<Bounds> bounds;
    for (const Vec3& corner : source->WorldCorners()) {
        const Vec3 local = target.InverseTransformPoint(corner);
        const Bounds point{local, local};
        // The first corner starts the box, since a default one would draw in the origin.
        bounds = bounds ? bounds->Union(point) : point;
    }
    return *bounds;
}

float ScrollRectExtensions::NormalizeScrollDistance(const ScrollView& scrollView, Axis axis, float distance) {
    const RectTransform& view = scrollView.Viewport();
    const float contentSize = TransformBoundsTo(&scrollView.Content(), view.GetObject()).Size()[axis];
    const float viewSize = view.Size()[axis];
    // Content of 1000 in a view of 400 can move 600, so a distance of 150 gives 0.25; equal sizes
    // would divide by zero.
    return Approximately(contentSize, viewSize) ? 0 : distance / (contentSize - viewSize);
}

float ScrollRectExtensions::GetNormalizedPositionToCenter(const ScrollView& scrollView, const RectTransform& target,
                                                          Axis axis) {
    const RectTransform& view = scrollView.Viewport();
    const float distance = view.GetRect().Center()[axis] - TransformBoundsTo(&target, view.GetObject()).Center()[axis];
    // With that 0.25, a position of 1 becomes 0.75.
    return Clamp01(scrollView.NormalizedPosition(axis) - NormalizeScrollDistance(scrollView, axis, distance));
}

void ScrollRectExtensions::ScrollToCenter(ScrollView& scrollView, const RectTransform& target, Axis axis) {
    scrollView.SetNormalizedPosition(axis, GetNormalizedPositionToCenter(scrollView, target, axis));
}

}  // namespace orbika::framework
