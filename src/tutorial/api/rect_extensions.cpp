/*
 * Reads an element's world corners as screen pixels.
 */
#include "tutorial/api/rect_extensions.h"

#include "engine/core/world.h"

namespace orbika::tutorial {

bool IsVisibleOnScreen(const RectTransform& rect) {
    const std::array<Vec3, 4> corners = rect.WorldCorners();
    const Vec2 screen = World::Current().ScreenSize();
    // Corner 0 is the lower left, corner 2 the upper right; touching the screen's edge still
    // counts as visible.
    return corners[0].x >= 0 && corners[0].y >= 0 && corners[2].x <= screen.x && corners[2].y <= screen.y;
}

Vec2 GetWorldPosition(const RectTransform& rect) { return ToVector2(rect.WorldCorners()[0]); }

}  // namespace orbika::tutorial
