/*
 * Wires the presses of the catalogue's buttons and colors the price button by what the cash
 * allows. Both views replace their click handler through one helper, which also tells the
 * tutorial, and BuyButtonView redraws itself whenever its currency reports a new amount.
 */
#include "station/ui/catalogue/catalog_buttons.h"

#include "balance/api/currencies.h"
#include "engine/data/format.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/kit/kit.h"

namespace orbika::station {
namespace {

struct BuyButtonColors {
    const char* CoinTint;
    Color Background;
    Color Shadow;
};

constexpr BuyButtonColors kAffordableBuy{"FFFFFF", Color::Hex(0x58C431), Color::Hex(0x2C8420)};
constexpr BuyButtonColors kUnaffordableBuy{"#FFFFFFB3", theme::kGrey, Color::Hex(0x566080)};

void ReplaceClickHandler(Button& button, Callback<> handler, Signal<>* tutorialSignal) {
    // Clearing also removes the tutorial's listener, so it is added again with each new handler.
    // Without the clearing, reused buttons would run old handlers too.
    button.OnClick.Clear();
    button.OnClick.Add(std::move(handler));
    if (tutorialSignal) button.OnClick.Add(tutorialSignal, &Signal<>::Dispatch);
}

}  // namespace

void SelectItemButtonView::SetButtonClickHandler(Callback<> handler) {
    ReplaceClickHandler(*_button, std::move(handler), _selected.Get());
}

void SelectItemButtonView::RemoveAllListeners() { _button->OnClick.Clear(); }

UiNode<BuyButtonView> BuyButtonView::AddTo(Ui parent) {
    // The shadow is 10 taller than a button and the face stops 10 above its bottom, which leaves a
    // strip of shadow showing below.
    const auto shadow = parent.Picture(kit::art::kRounded).Named("Buy").Size(230, theme::kSmallButtonHeight + 10);
    const auto background = shadow.Picture(kit::art::kRounded).Stretch({.Bottom = 10});
    return shadow.Add<BuyButtonView>(Widgets{kit::Pressable(shadow), kit::Outlined(background), background, shadow});
}

void BuyButtonView::SetButtonClickHandler(Callback<> handler) {
    ReplaceClickHandler(*_widgets.Control, std::move(handler), _selected.Get());
}

void BuyButtonView::SetPriceText(std::string text) {
    // Kept because the coin's tint is part of the text, so each change of color has to build the
    // text again.
    _priceString = std::move(text);
    SetTextWithSpriteColor(kAffordableBuy.CoinTint);
}

void BuyButtonView::SetTextWithSpriteColor(std::string_view color) {
    _widgets.PriceText->SetText(
        Format("<sprite=\"{0}\" name=\"{0}\" color={1}> {2}", "ui_icn_sc", color, _priceString));
}

void BuyButtonView::SetCurrencyState(balance::ICurrency& cash, double price) {
    _cash = cash;
    _price = price;
    // Setting the same currency again would otherwise add a second listener.
    cash.OnAmountChange.RemoveAll(this);
    cash.OnAmountChange.Add(this, &BuyButtonView::OnCurrencyAmountChanged);
}

void BuyButtonView::OnDisable() {
    if (_cash) _cash->OnAmountChange.RemoveAll(this);
}

void BuyButtonView::OnCurrencyAmountChanged(balance::ICurrency&, double amount) {
    // An amount equal to the price is enough: at a price of 100, 100 turns the button on and 99
    // turns it off. Changes are ignored while the view is inactive.
    if (IsActiveAndEnabled()) SetAffordable(amount >= _price);
}

void BuyButtonView::SetAffordable(bool isAffordable) {
    const BuyButtonColors& colors = isAffordable ? kAffordableBuy : kUnaffordableBuy;
    _widgets.Control->SetInteractable(isAffordable);
    SetTextWithSpriteColor(colors.CoinTint);
    if (_widgets.Background) _widgets.Background->SetColor(colors.Background);
    if (_widgets.Shadow) _widgets.Shadow->SetColor(colors.Shadow);
}

}  // namespace orbika::station
