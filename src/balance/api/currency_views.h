#pragma once

#include "balance/api/currencies.h"
#include "engine/tweens/tween.h"
#include "framework/context_state/extended_view.h"

namespace orbika {
class Text;
}
namespace orbika::framework {
class ILoggerService;
}

namespace orbika::balance {

// Shows one of the wallet's amounts, and counts up or down to each new one.
class ACurrencyView : public framework::ExtendedView {
public:
    struct Settings {
        float TimeOnAmountChange = 1;
        // About as long as collected coins take to fly to the counter.
        float DelayOnAmountChange = 1;
        // Amounts below ten to this power are written in full.
        int ThousandNumbers = 9;
        int DigitsNumber = 0;
        // For a currency that is only ever whole: the count steps through whole numbers too.
        bool WholeNumbers = false;
    };

    explicit ACurrencyView(Ref<Text> amountText) : ACurrencyView(std::move(amountText), Settings()) {}
    ACurrencyView(Ref<Text> amountText, Settings settings) : _amountText(std::move(amountText)), _settings(settings) {}

protected:
    void ExtendedStart() override;
    virtual ICurrency& GetCurrency() = 0;

    Inject<ICurrencyBalance> _balance{this};

private:
    void CountTo(ICurrency& currency, double amount);
    void Show(double amount);

    Inject<framework::ILoggerService> _logger{this};
    Ref<Text> _amountText;
    Settings _settings;
    double _displayedAmount = 0;
    Tween _textChangeAnimation;
};

// The counter of the currency class T.
template <class T>
class CurrencyView : public ACurrencyView {
public:
    using ACurrencyView::ACurrencyView;

private:
    ICurrency& GetCurrency() override { return _balance->GetCurrency<T>(); }
};

using SoftCurrencyView = CurrencyView<SoftCurrency>;
using HardCurrencyView = CurrencyView<HardCurrency>;

}  // namespace orbika::balance
