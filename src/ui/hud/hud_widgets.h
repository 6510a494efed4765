#pragma once

#include "ui/api/collect_effects.h"
#include "ui/api/hud_hider.h"
#include "ui/api/hud_signals.h"
#include "ui/kit/kit.h"

// The HUD's standing elements. Like the kit's nodes they are for building: a feature adds its view to `Root` and hands
// it the parts.
namespace orbika::ui {

// `Root` is the button's own object, which also carries the hider and the tutorial's marker.
struct HudButton {
    Ui Root;
    UiNode<kit::ChunkyButton> Button;
    // Hidden at first: a count, and a mark that throbs after its `Enable`.
    kit::Count Badge;
    UiNode<AlertView> Pin;
    Ref<IHUDHider> Hider;
};

// One of the five along the bottom. It follows the fade requests for its type.
HudButton MainButton(Ui row, MainButtonType type);
// An occasional one, for a side column. It steps aside while a module is being placed.
HudButton SideButton(Ui column, std::string name, Sprite icon, std::string markerTag = {});

// An amount on a pill, which is a button like the plus at its end.
struct HudCounter {
    Ui Root;
    UiNode<ButtonExtended> Button;
    UiNode<Image> Icon;
    UiNode<Text> Amount;
    UiNode<kit::ChunkyButton> Add;
};

// The tags are the tutorial's markers for the whole and for the plus.
HudCounter Counter(Ui slot, Sprite icon, std::string markerTag, std::string addMarkerTag = {});

// A station resource's bar. The slider is on `Root`.
struct HudGauge {
    Ui Root;
    UiNode<Slider> Bar;
    UiNode<Image> Icon;
    UiNode<Image> Fill;
    UiNode<Text> Value;
    // As wide as a full bar. The other two hang on its left edge: a band without width, and a notch at 0.
    Ui Track;
    UiNode<Image> FutureIncome;
    UiNode<Image> CriticalPointer;
};

// It shows its own "+N" when the capacity changes.
HudGauge Gauge(Ui row, Reward resource, std::string markerTag = {});

// Each kind's icon and colour.
Sprite IconOf(Reward reward);
Color ColorOf(Reward reward);

// Makes an element fade and slide by `hideOffset` when a condition on it forbids. Its parent must not be a row or a
// column. The conditions are in hider/conditions.h.
Ref<IHUDHider> AddHider(Ui element, Vec2 hideOffset = Vec2(0));
// Lets the tutorial find an element. An empty tag adds nothing.
void AddMarker(Ui element, std::string tag);

}  // namespace orbika::ui
