#pragma once

#include "engine/controls/scroll_view.h"
#include "engine/controls/slider.h"
#include "engine/controls/toggle.h"
#include "ui/kit/labels.h"

namespace orbika::kit {

// A bar from 0 to 1. Drive it as a slider, or through the fill amount of `GetWidgets().FillImage`.
UiNode<orbika::Slider> ProgressBar(Ui parent, Color color = theme::kGreen, float height = theme::kBarHeight);
// A text across a bar, such as "3/10".
UiNode<Text> BarLabel(Ui bar, Wording wording = {});
// A ring that fills clockwise by its fill amount.
UiNode<Image> ProgressRing(Ui parent, float size, Color color = theme::kGreen);

UiNode<orbika::Slider> Slider(Ui parent, float min = 0, float max = 1);
UiNode<Toggle> Switch(Ui parent, bool isOn = false);

// A scroll view, and the column, grid or row in it to fill. In a column the view takes the spare height; a popup has
// none to spare, so give it a `Height` there.
struct Scroll {
    UiNode<ScrollView> View;
    Ui Items;
};
Scroll ScrollList(Ui parent, float spacing = theme::kGapSmall);
Scroll ScrollGrid(Ui parent, int columns, Vec2 cellSize, float spacing = theme::kGap);
Scroll ScrollRow(Ui parent, float height, float spacing = theme::kGap);

}  // namespace orbika::kit
