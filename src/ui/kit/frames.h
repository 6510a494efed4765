#pragma once

#include "ui/kit/buttons.h"

namespace orbika::kit {

// The parts of a window's frame. `Body` is a padded column to fill; `Root` is what an animation moves.
struct Frame {
    Ui Root;
    UiNode<Text> Title;
    UiNode<ChunkyButton> Close;
    Ui Body;
};

// In the middle of its parent, as tall as its body.
Frame Popup(Ui parent, Wording title, float width = theme::kPopupWidth);
// Along the bottom of its parent. The second has a straight top, for a `ScalableTabRow` to stand on.
Frame BottomSheet(Ui parent, Wording title, float height);
Frame TabbedSheet(Ui parent, Wording title, float height);
// Over its whole parent, with room above the title for the counters.
Frame Page(Ui parent, Wording title);
// Rasterises a page's backdrop at the size of the screen, so that the first page to open need not.
void PreparePages();

// Surfaces, which stop pointers. Make one a row or a column, or anchor things in it.
// A panel groups things, a card is one thing of a list, a well sinks in, and a pill holds a line over the scene.
UiNode<Image> Panel(Ui parent);
UiNode<Image> Card(Ui parent);
UiNode<Image> Well(Ui parent);
UiNode<Image> Pill(Ui parent);

// The backing of a portrait or a reward. Change its tier with `SetSprite(RaritySprite(tier))`.
UiNode<Image> RarityFrame(Ui parent, theme::Tier tier);
Sprite RaritySprite(theme::Tier tier);

// A line across a column.
UiNode<Image> Divider(Ui parent);
// A heading between two lines, across a column.
UiNode<Text> Section(Ui parent, Wording heading);

}  // namespace orbika::kit
