#pragma once

#include "engine/controls/scroll_view.h"

// Centring a scroll view on one of its items.
namespace orbika::framework::ScrollRectExtensions {

// The box round a rectangle in another object's space; an empty one at the origin without a source.
Bounds TransformBoundsTo(const RectTransform* source, const SceneObject& target);
// A distance as a share of the range that can be scrolled; 0 when there is none.
float NormalizeScrollDistance(const ScrollView& scrollView, Axis axis, float distance);

// From 0 to 1, so an item near an end comes only as close to the centre as it can.
float GetNormalizedPositionToCenter(const ScrollView& scrollView, const RectTransform& target, Axis axis = kVertical);
void ScrollToCenter(ScrollView& scrollView, const RectTransform& target, Axis axis = kVertical);

}  // namespace orbika::framework::ScrollRectExtensions
