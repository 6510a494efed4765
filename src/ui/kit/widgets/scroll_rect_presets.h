#pragma once

#include "engine/controls/scroll_view.h"

namespace orbika::ui {

// How a scroll view moves. Lists keep two: one for while a tutorial holds them, and their own to go back to.
struct ScrollRectPresets {
    ScrollView::Movement MovementType = ScrollView::Movement::Unrestricted;
    float DecelerationRate = 0;
    float ScrollSensitivity = 0;
    bool AllowVertical = false;
    bool AllowHorizontal = false;

    void ApplyPresets(ScrollView& view) const {
        view.Horizontal = AllowHorizontal;
        view.Vertical = AllowVertical;
        view.MovementType = MovementType;
        view.DecelerationRate = DecelerationRate;
        view.ScrollSensitivity = ScrollSensitivity;
    }
};

}  // namespace orbika::ui
