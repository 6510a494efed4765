#pragma once

#include "engine/core/callback.h"
#include "framework/context_state/extended_view.h"

namespace orbika {
class Button;
}
namespace orbika::ui {
struct HudButton;
struct HudCounter;
}  // namespace orbika::ui

namespace orbika::shop {

class NumberedAlertView;

// The HUD's shop button, with a badge that counts the keys and the day's free chest.
class ShopButtonView : public framework::ExtendedView {
public:
    // Once the game has booted, when the shop's catalogues are there.
    Event<> OnReady;

    struct Widgets {
        Ref<orbika::Button> Button;
        Ref<NumberedAlertView> NotificationKnob;
        // A "free" mark that only code hides.
        Ref<SceneObject> FreeMarker;
    };
    explicit ShopButtonView(Widgets widgets) : _widgets(std::move(widgets)) {}

    // Replaces whatever the button did.
    void OnButtonClick(Callback<> action);
    void RemoveListener(const Callback<>& action);
    void ShowNotification(int numberOfUnread, bool freeActive);
    void HideNotification();

private:
    void ExtendedStart() override { OnReady.Invoke(); }

    Widgets _widgets;
    Callback<> _action;
};

// The gem counter, whose pill and plus both lead to the gem packs.
class ShopOpenHCView : public View {
public:
    ShopOpenHCView(Ref<Button> button, Ref<Button> shopOpenZone)
        : _button(std::move(button)), _shopOpenZone(std::move(shopOpenZone)) {}

    void OnButtonClick(Callback<> action);
    void RemoveListener(const Callback<>& action);

private:
    Ref<Button> _button;
    Ref<Button> _shopOpenZone;
    Callback<> _action;
};

// Gives the HUD's shop button and the gem counter their views.
void AddShopButton(const ui::HudButton& button);
void AddGemCounterButtons(const ui::HudCounter& counter);

}  // namespace orbika::shop
