#include "shop/ui/hud_buttons.h"

#include <limits>

#include "engine/controls/button.h"
#include "shop/api/numbered_alert_view.h"
#include "ui/hud/hud_widgets.h"

namespace orbika::shop {

// Others, such as the tutorial, may listen to the button too: only the previous action is replaced.
void ShopButtonView::OnButtonClick(Callback<> action) {
    _widgets.Button->OnClick.Remove(_action);
    _action = std::move(action);
    _widgets.Button->OnClick.Add(_action);
}

void ShopButtonView::RemoveListener(const Callback<>& action) { _widgets.Button->OnClick.Remove(action); }

// A count of keys that already fills an int has no room for the free chest, which it outnumbers anyway.
void ShopButtonView::ShowNotification(int numberOfUnread, bool freeActive) {
    const bool hasRoom = numberOfUnread < std::numeric_limits<int>::max();
    const int number = freeActive && hasRoom ? numberOfUnread + 1 : numberOfUnread;
    if (number < 1) return _widgets.NotificationKnob->Hide();
    _widgets.NotificationKnob->Show(number);
}

void ShopButtonView::HideNotification() {
    _widgets.NotificationKnob->Hide();
    if (_widgets.FreeMarker) _widgets.FreeMarker->SetActive(false);
}

void ShopOpenHCView::OnButtonClick(Callback<> action) {
    _button->OnClick.Remove(_action);
    _shopOpenZone->OnClick.Remove(_action);
    _action = std::move(action);
    _button->OnClick.Add(_action);
    _shopOpenZone->OnClick.Add(_action);
}

void ShopOpenHCView::RemoveListener(const Callback<>& action) {
    _button->OnClick.Remove(action);
    _shopOpenZone->OnClick.Remove(action);
}

void AddShopButton(const ui::HudButton& button) {
    const auto knob = button.Badge.Root.Add<NumberedAlertView>(Ref<Text>(button.Badge.Value));
    button.Root.Add<ShopButtonView>(ShopButtonView::Widgets{.Button = button.Button, .NotificationKnob = knob});
}

void AddGemCounterButtons(const ui::HudCounter& counter) {
    counter.Root.Add<ShopOpenHCView>(Ref<Button>(counter.Add), Ref<Button>(counter.Button));
}

}  // namespace orbika::shop
