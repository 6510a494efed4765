/*
 * Counts the displayed amount of a currency towards its new value. ExtendedStart shows the current
 * amount and subscribes to changes, and each change replaces the running tween with one that
 * starts from the number on display.
 */
#include "balance/api/currency_views.h"

#include <cmath>

#include "engine/text/text.h"
#include "engine/tweens/tweens.h"
#include "framework/format/string_formatter.h"
#include "framework/services/logging.h"

namespace orbika::balance {

void ACurrencyView::ExtendedStart() {
    if (!_amountText) {
        _logger->PrintLog(fmt::format("{}: '_amountText' is not set, currency display disabled.", TypeName()));
        // Leaves before subscribing, so Show is not called without a text to write to.
        return SetEnabled(false);
    }
    ICurrency& currency = GetCurrency();
    currency.OnAmountChange.Add(this, &ACurrencyView::CountTo);
    Show(currency.Amount());
}

void ACurrencyView::CountTo(ICurrency&, double amount) {
    // Only the first of several quick changes waits. One that arrives during a count carries on at
    // once.
    const float delay = _textChangeAnimation.IsPlaying() ? 0 : _settings.DelayOnAmountChange;
    _textChangeAnimation.Kill();
    _textChangeAnimation =
        Tweens::Value(_displayedAmount, amount, _settings.TimeOnAmountChange, this, &ACurrencyView::Show)
            .SetEase(Ease::Linear)
            .SetDelay(delay)
            // Coming down from a vast amount, the interpolation loses the small one.
            .OnComplete(this, [this, amount] { Show(amount); });
}

void ACurrencyView::Show(double amount) {
    if (_settings.WholeNumbers) amount = std::round(amount);
    // Keeps the rounded value, so the next count starts from what is on screen.
    _displayedAmount = amount;
    _amountText->SetText(framework::ModifiedStringFormatter::ToIdleFormat(amount, true, _settings.DigitsNumber,
                                                                          _settings.ThousandNumbers, true));
}

}  // namespace orbika::balance
