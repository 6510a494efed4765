#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/tweens/tweens.h"

namespace orbika {
class LayoutElement;
}

// Shortcuts for interface elements. Scale, rotation and world position are tweened on the element's object.
namespace orbika::Tweens {

// Rectangles
Tween AnchoredMove(Ref<RectTransform> rect, Vec2 end, float seconds);
Tween AnchoredMoveX(Ref<RectTransform> rect, float end, float seconds);
Tween AnchoredMoveY(Ref<RectTransform> rect, float end, float seconds);
Tween SizeDelta(Ref<RectTransform> rect, Vec2 end, float seconds);
Tween OffsetMin(Ref<RectTransform> rect, Vec2 end, float seconds);
Tween OffsetMax(Ref<RectTransform> rect, Vec2 end, float seconds);
Tween MinSize(Ref<LayoutElement> element, Vec2 end, float seconds);

// Images, texts and groups
Tween Recolor(Ref<Graphic> graphic, Color end, float seconds);
Tween Fade(Ref<Graphic> graphic, float alpha, float seconds);
Tween Fade(Ref<CanvasGroup> group, float alpha, float seconds);
Tween Fill(Ref<Image> image, float amount, float seconds);

}  // namespace orbika::Tweens
