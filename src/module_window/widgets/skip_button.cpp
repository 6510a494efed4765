/*
 * Builds the skip button and matches its price and look to what the player can pay. Init has to
 * bind a currency before Show or UpdateSkipCostLabel, as both reach CanPay, which reads it.
 */
#include "module_window/api/skip_button.h"

#include "balance/api/currencies.h"
#include "module_window/widgets/button_parts.h"
#include "ui/kit/animations/looping_effects.h"

namespace orbika::module_window {

UiNode<SkipConstructionButtonView> SkipConstructionButtonView::AddTo(Ui parent) {
    const Ui root = parent.Child("Timer").Row(theme::kGap);
    const auto button =
        kit::PriceButton(root, "UI/Icons/ui_icn_hc", kit::Term("Menus/module_button_finish"), kit::ButtonColor::Violet);
    button.Named("Skip").Grow();

    // The red label shares the normal label's parent and font size, so the two can stand in for
    // each other.
    const Ui price = *button->Label()->GetObject().Parent();
    const auto redLabel = kit::Outlined(price, {}, button->Label()->FontSize()).Named("RedLabel").Hidden();
    redLabel->SetColor(theme::kTextBad);

    const auto throb = button.Add<ui::ItemScalingEffect>(ui::ItemScalingEffect::Settings{
        .Item = button->Icon()->GetObject(), .MaxScale = Vec3(1.2f), .Timing = {.Interval = 2}});
    return root.Add<SkipConstructionButtonView>(Widgets{button, button->Label(), redLabel, AddBlink(*button), throb});
}

void SkipConstructionButtonView::OnCreate() {
    _widgets.SkipButton->OnClick.Add(this, [this] { _onSkip(); });
}

void SkipConstructionButtonView::Init(balance::ICurrency& currency) { _currency = currency; }

void SkipConstructionButtonView::Show(int cost) {
    GetObject().SetActive(true);
    _widgets.Highlight->SetEnabled(CanPay(cost));
    _widgets.ItemScaling->SetEnabled(CanPay(cost));
    UpdateSkipCostLabel(cost);
}

// Runs on its own while a timer counts down; the highlight and the icon's throb then keep the
// state that Show gave them.
void SkipConstructionButtonView::UpdateSkipCostLabel(int cost) {
    SetShown(_widgets.CostLabel, CanPay(cost));
    SetShown(_widgets.CostRedLabel, !CanPay(cost));
    _widgets.CostLabel->SetText(std::to_string(cost));
    _widgets.CostRedLabel->SetText(std::to_string(cost));
}

// An exact match pays: 50 covers a cost of 50.
bool SkipConstructionButtonView::CanPay(int cost) const { return _currency->Amount() >= cost; }

}  // namespace orbika::module_window
