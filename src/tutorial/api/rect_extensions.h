#pragma once

#include "engine/canvas/rect_transform.h"

namespace orbika::tutorial {

// Whether the whole rectangle of an element on a screen canvas lies within the screen.
bool IsVisibleOnScreen(const RectTransform& rect);
// The lower left corner of an element on a screen canvas, in screen pixels.
Vec2 GetWorldPosition(const RectTransform& rect);
inline Vec2 ToVector2(Vec3 vector) { return {vector.x, vector.y}; }

}  // namespace orbika::tutorial
