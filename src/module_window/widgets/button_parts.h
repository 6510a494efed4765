#pragma once

#include "engine/input/pointer_event.h"
#include "engine/tweens/tween.h"
#include "module_window/widgets/layout.h"
#include "platform/services/haptics.h"

namespace orbika::ui {
class ScrollingTexture;
class UiButtonHoldHaptics;
}  // namespace orbika::ui

// What the window's upgrade buttons are made of.
namespace orbika::module_window {

// The sprites and colours of a button's states.
struct ButtonSpritePalette {
    struct State {
        kit::ButtonColor ButtonSprite;
        Color ButtonColor;
        Color TextColor;
    };

    State Active{kit::ButtonColor::Green, Color::White(), theme::kText};
    State Inactive{kit::ButtonColor::Grey, Color::Hex(0xC4C9D8), Color::Hex(0xE4E9F7)};
    // These two are worn by the label that stands in the button's place.
    State Maxed{kit::ButtonColor::Navy, Color::White(), theme::kTextGold};
    State InProgress{kit::ButtonColor::Navy, Color::White(), theme::kCyan};
};

void Paint(kit::ChunkyButton& button, kit::ButtonColor sprite, Color color);
// A highlight that sweeps across the button now and then.
Ref<ui::ScrollingTexture> AddBlink(kit::ChunkyButton& button);
// Has the button click again and again while it is held.
Ref<ui::UiButtonHoldHaptics> AddHoldToRepeat(kit::ChunkyButton& button);

// The label that stands in a button's place, such as "Max rank".
class UpgradeButtonHidingView : public Component {
public:
    // The icon and the label are optional.
    struct Widgets {
        Ref<Image> Background;
        Ref<Image> ButtonIcon;
        Ref<Text> LabelText;
    };
    explicit UpgradeButtonHidingView(Widgets widgets) : _widgets(std::move(widgets)) {}
    static UiNode<UpgradeButtonHidingView> AddTo(Ui parent);

    void Show(std::string_view label, Sprite sprite = {});
    void Hide() { GetObject().SetActive(false); }
    void SetColors(const ButtonSpritePalette::State& state);

    // Has the label's last characters appear one by one, over and over.
    void DotsAnimation();
    void StopDotsAnimation();

private:
    void ShowDots(int count);

    Widgets _widgets;
    ButtonSpritePalette _palette;
    Tween _dots;
};

// Vibrates at a tap, unless another such source has just done so.
class ClickableHapticEventSource : public Component, public IPointerClickHandler {
public:
    static constexpr float kVibrationDelay = 0.125f;

    explicit ClickableHapticEventSource(std::optional<platform::HapticPreset> preset = {}) : _hapticTypes(preset) {}

    void OnPointerClick(const PointerEvent& event) override;

private:
    std::optional<platform::HapticPreset> _hapticTypes;
};

}  // namespace orbika::module_window
