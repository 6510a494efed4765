#pragma once

#include "ui/kit/buttons.h"

namespace orbika::balance {
class ICurrency;
}
namespace orbika::ui {
class ItemScalingEffect;
class ScrollingTexture;
}  // namespace orbika::ui

namespace orbika::module_window {

// The button that ends a timer for gems. Its price turns red when the player has too few.
class SkipConstructionButtonView : public Component {
public:
    struct Widgets {
        Ref<kit::ChunkyButton> SkipButton;
        Ref<Text> CostLabel;
        Ref<Text> CostRedLabel;
        Ref<ui::ScrollingTexture> Highlight;
        Ref<ui::ItemScalingEffect> ItemScaling;
    };
    explicit SkipConstructionButtonView(Widgets widgets) : _widgets(std::move(widgets)) {}

    // The view's object is a row that holds the button, so that others can come and go along with it.
    static UiNode<SkipConstructionButtonView> AddTo(Ui parent);
    kit::ChunkyButton& SkipButton() const { return *_widgets.SkipButton; }

    // The currency that the price is compared with, and what a tap runs.
    void Init(balance::ICurrency& currency);
    void SetCallback(Callback<> action) { _onSkip = std::move(action); }

    void Show(int cost);
    void UpdateSkipCostLabel(int cost);
    void Hide() { GetObject().SetActive(false); }

private:
    void OnCreate() override;
    bool CanPay(int cost) const;

    Widgets _widgets;
    Ref<balance::ICurrency> _currency;
    Callback<> _onSkip;
};

}  // namespace orbika::module_window
