#pragma once

#include "engine/canvas/ui_builder.h"
#include "engine/injection/view.h"

namespace orbika {
class Button;
class Text;
}  // namespace orbika
namespace orbika::balance {
class ICurrency;
}
namespace orbika::tutorial {
struct TutorialBuyModuleButtonSelectionSignal;
struct TutorialSelectModuleCatalogueItemSignal;
}  // namespace orbika::tutorial

namespace orbika::station {

// The button that a catalogue card is. It tells the tutorial of every press.
class SelectItemButtonView : public View {
public:
    explicit SelectItemButtonView(Ref<Button> button) : _button(std::move(button)) {}

    // Replaces the handler before it.
    void SetButtonClickHandler(Callback<> handler);
    void RemoveAllListeners();

private:
    InjectOptional<tutorial::TutorialSelectModuleCatalogueItemSignal> _selected{this};
    Ref<Button> _button;
};

// The plain catalogue's price button, which is on for as long as the cash covers it.
class BuyButtonView : public View {
public:
    struct Widgets {
        Ref<Button> Control;
        Ref<Text> PriceText;
        // Either may be unset.
        Ref<Image> Background;
        Ref<Image> Shadow;
    };

    explicit BuyButtonView(Widgets widgets) : _widgets(std::move(widgets)) {}
    static UiNode<BuyButtonView> AddTo(Ui parent);

    void SetPriceText(std::string text);
    // Follows the cash from its next change on.
    void SetCurrencyState(balance::ICurrency& cash, double price);
    void Activate() { SetAffordable(true); }
    void Deactivate() { SetAffordable(false); }
    // Replaces the handler before it.
    void SetButtonClickHandler(Callback<> handler);

private:
    void OnDisable() override;
    void OnCurrencyAmountChanged(balance::ICurrency& currency, double amount);
    void SetAffordable(bool isAffordable);
    void SetTextWithSpriteColor(std::string_view color);

    InjectOptional<tutorial::TutorialBuyModuleButtonSelectionSignal> _selected{this};
    Widgets _widgets;
    Ref<balance::ICurrency> _cash;
    double _price = 0;
    std::string _priceString;
};

}  // namespace orbika::station
