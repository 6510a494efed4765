#pragma once

#include "balance/api/currencies.h"
#include "balance/api/income_service.h"
#include "engine/controls/input_field.h"
#include "engine/text/text.h"
#include "framework/context_state/extended_view.h"
#include "ui/kit/buttons.h"

// Counters of the game wallet's currencies, for the samples, with buttons that add to them.
namespace orbika::samples {

struct CurrencyViewWidgets {
    Ref<Text> Amount;
    Ref<kit::ChunkyButton> AddButton;
    // Optional: a number typed there replaces the amount to add.
    Ref<InputField> AmountInput;
};

// The amount of the currency T, and a button that adds to it through the wallet's validation and save.
template <class T>
class SampleCurrencyView : public framework::ExtendedView {
public:
    SampleCurrencyView(CurrencyViewWidgets widgets, double addAmount) : _widgets(widgets), _addAmount(addAmount) {}

private:
    void ExtendedStart() override {
        _currency = _balance->GetCurrency<T>();
        _currency->OnAmountChange.Add(this, [this](balance::ICurrency&, double) { Show(); });
        if (_widgets.AddButton) _widgets.AddButton->OnClick.Add(this, &SampleCurrencyView::Add);
        Show();
    }
    void Show();
    void Add();

    CurrencyViewWidgets _widgets;
    double _addAmount;
    Ref<T> _currency;
    Inject<balance::ICurrencyBalance> _balance{this};
};

using SampleHardCurrencyView = SampleCurrencyView<balance::HardCurrency>;
using SampleSoftCurrencyView = SampleCurrencyView<balance::SoftCurrency>;

// The soft currency's income per deposit interval, once the income service first reports it.
class SampleSoftCurrencyRpmView : public framework::ExtendedView {
public:
    explicit SampleSoftCurrencyRpmView(Ref<Text> amountText) : _amountText(amountText) {}

private:
    void ExtendedStart() override;
    void OnIncomeChange(balance::AResourceProcessor&, const balance::ResourceIncomeChangeEventArgs& args);

    Ref<Text> _amountText;
    Inject<balance::IIncomeService> _incomeService{this};
};

std::string FormatWholeAmount(double amount);
std::optional<double> ParseTypedAmount(const std::string& text);

template <class T>
void SampleCurrencyView<T>::Show() {
    _widgets.Amount->SetText(FormatWholeAmount(_currency->Amount()));
}

template <class T>
void SampleCurrencyView<T>::Add() {
    if (_widgets.AmountInput) {
        if (const auto typed = ParseTypedAmount(_widgets.AmountInput->GetText())) _addAmount = *typed;
    }
    _currency->SetAmount(_currency->Amount() + _addAmount);
}

}  // namespace orbika::samples
