/*
 * Turns amounts into text and typed text into amounts for the currency counters, and shows the
 * soft currency's income as it changes.
 */
#include "samples/balance/currency_views.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>

#include "balance/api/income_node.h"

namespace orbika::samples {

// Rounds to the nearest whole number, halves away from zero: 2.5 gives "3".
std::string FormatWholeAmount(double amount) { return fmt::format("{}", std::llround(amount)); }

// The whole text must be one finite number: "12.5" and "-5" pass, while "", "12a", " 12" and "inf"
// give nothing.
std::optional<double> ParseTypedAmount(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

void SampleSoftCurrencyRpmView::ExtendedStart() {
    _incomeService->OnIncomeChangeHandler.Add(this, &SampleSoftCurrencyRpmView::OnIncomeChange);
}

void SampleSoftCurrencyRpmView::OnIncomeChange(balance::AResourceProcessor&,
                                               const balance::ResourceIncomeChangeEventArgs& args) {
    // Reports about other resources arrive here too and are passed over.
    if (args.ResourceId == balance::ResourceIdOf<balance::SoftCurrency>())
        _amountText->SetText(FormatWholeAmount(args.ResourceIncome) + "/min");
}

}  // namespace orbika::samples
