#pragma once

#include "ui/kit/labels.h"
#include "ui/kit/widgets/pulses.h"

namespace orbika::kit {

// An icon and a number; `Root` is the whole, to place or to hide.
struct Figure {
    Ui Root;
    UiNode<Image> Icon;
    UiNode<Text> Value;
};

// The two side by side, and the same on a pill.
Figure Amount(Ui parent, Sprite icon, Wording value = {});
Figure Chip(Ui parent, Sprite icon, Wording value = {});
// A line of a column: the icon, if there is one, and the name on the left, the value on the right.
Figure StatRow(Ui parent, Sprite icon, Wording name, Wording value = {});

// A red count on its parent's top right corner.
struct Count {
    Ui Root;
    UiNode<Text> Value;
};
Count Badge(Ui parent, Wording value = {});
// A throbbing red mark in the same place, hidden until its `Enable`.
UiNode<ui::AlertView> AlertPin(Ui parent);

}  // namespace orbika::kit
