/*
 * Builds tweens for canvas elements: Of ties a getter and a setter to the element, and To launches
 * a run that drives the pair to the end value. The element is the tween's target, so the tween is
 * found by it and ends with it. An unset Ref gives an empty property.
 */
#include "engine/tweens/ui_tweens.h"

#include "engine/canvas/layout_groups.h"

namespace orbika::Tweens {
namespace {

Property<Vec2> AnchoredPositionOf(const Ref<RectTransform>& rect) {
    return Of(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
}

}  // namespace

Tween AnchoredMove(Ref<RectTransform> rect, Vec2 end, float seconds) {
    return To(AnchoredPositionOf(rect), end, seconds);
}

// Each write fetches the whole position anew and replaces one axis, so an X and a Y tween can run
// at once without undoing each other.
Tween AnchoredMoveX(Ref<RectTransform> rect, float end, float seconds) {
    return To(AxisOf(AnchoredPositionOf(rect), kHorizontal), end, seconds);
}

Tween AnchoredMoveY(Ref<RectTransform> rect, float end, float seconds) {
    return To(AxisOf(AnchoredPositionOf(rect), kVertical), end, seconds);
}

Tween SizeDelta(Ref<RectTransform> rect, Vec2 end, float seconds) {
    return To(Of(rect, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta), end, seconds);
}

Tween OffsetMin(Ref<RectTransform> rect, Vec2 end, float seconds) {
    return To(Of(rect, &RectTransform::OffsetMin, &RectTransform::SetOffsetMin), end, seconds);
}

Tween OffsetMax(Ref<RectTransform> rect, Vec2 end, float seconds) {
    return To(Of(rect, &RectTransform::OffsetMax, &RectTransform::SetOffsetMax), end, seconds);
}

Tween MinSize(Ref<LayoutElement> element, Vec2 end, float seconds) {
    return To(Of(element, &LayoutElement::MinSize, &LayoutElement::SetMinSize), end, seconds);
}

// All four channels are mixed, so the alpha of the end colour counts as well.
Tween Recolor(Ref<Graphic> graphic, Color end, float seconds) {
    return To(Of(graphic, &Graphic::GetColor, &Graphic::SetColor), end, seconds);
}

Tween Fade(Ref<Graphic> graphic, float alpha, float seconds) {
    return To(Of(graphic, &Graphic::Alpha, &Graphic::SetAlpha), alpha, seconds);
}

Tween Fade(Ref<CanvasGroup> group, float alpha, float seconds) {
    return To(Of(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha), alpha, seconds);
}

Tween Fill(Ref<Image> image, float amount, float seconds) {
    return To(Of(image, &Image::FillAmount, &Image::SetFillAmount), amount, seconds);
}

}  // namespace orbika::Tweens
