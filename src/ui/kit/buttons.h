#pragma once

#include "ui/kit/buttons/button_extended.h"
#include "ui/kit/labels.h"

namespace orbika::kit {

// Green confirms or buys, blue is neutral, violet spends gems, amber plays a video, red destroys, navy stays quiet.
enum class ButtonColor { Green, Blue, Violet, Amber, Red, Grey, Navy };

// The game's button. It squashes under the finger, and turns grey while it is not interactable.
class ChunkyButton : public ui::ButtonExtended {
public:
    // The face is what squashes, and what badges go on. Those that a kind of button lacks are unset.
    struct Widgets {
        Ref<Image> Face;
        Ref<Image> Icon;
        Ref<Text> Label;
        Ref<Text> Caption;
    };

    ChunkyButton(Widgets widgets, ButtonColor color) : _widgets(std::move(widgets)), _color(color) {}

    const Ref<Image>& Face() const { return _widgets.Face; }
    const Ref<Image>& Icon() const { return _widgets.Icon; }
    const Ref<Text>& Label() const { return _widgets.Label; }
    const Ref<Text>& Caption() const { return _widgets.Caption; }

    void SetText(std::string_view text) { _widgets.Label->SetText(text); }
    ButtonColor GetColor() const { return _color; }
    void SetColor(ButtonColor color);

private:
    void OnAttached() override;
    void DoStateTransition(SelectionState state, bool instant) override;
    void Paint();

    Widgets _widgets;
    ButtonColor _color;
};

// In a column a button fills the width; in a row it is as wide as its content.
UiNode<ChunkyButton> Button(Ui parent, Wording label, ButtonColor color = ButtonColor::Green, Sprite icon = {});
UiNode<ChunkyButton> IconButton(Ui parent, Sprite icon, ButtonColor color = ButtonColor::Blue,
                                float size = theme::kTapTarget);
UiNode<ChunkyButton> CloseButton(Ui parent);
// An amount, set by `SetText`, beside its currency and under an optional caption. The amount may instead bring its
// own inline sprite.
UiNode<ChunkyButton> PriceButton(Ui parent, Sprite currency, Wording caption = {},
                                 ButtonColor color = ButtonColor::Green);
UiNode<ChunkyButton> VideoButton(Ui parent, Wording label);

// Makes any picture, such as a card, a button with the same feel. It squashes about its pivot, with its children.
UiNode<ui::ButtonExtended> Pressable(UiNode<Image> picture);
// An unseen button over its parent, such as "tap anywhere to go on".
UiNode<orbika::Button> TapArea(Ui parent);

}  // namespace orbika::kit
