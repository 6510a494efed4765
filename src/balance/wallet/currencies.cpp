/*
 * Carries a change of amount from request to result, and reads and writes the wallet's records.
 * SetAmount only notes the request and passes it to the validator; the amount changes when that
 * answers with ContinueOperation, and stays as it was after CancelOperation.
 */
#include "balance/api/currencies.h"

#include <algorithm>
#include <iterator>

#include "engine/records/archive.h"
#include "engine/records/json.h"

namespace orbika::balance {

void ACurrency::SetAmount(double amount) {
    // Stored before the validator runs, because the answer can come inside that call and reads
    // this field.
    _requestedAmount = amount;
    _validator(*this, amount);
}

void ACurrency::ContinueOperation() {
    // Set before the events, so that a handler that reads the amount, such as the wallet's save,
    // gets the new one.
    _amount = _requestedAmount;
    OnValidated.Invoke(*this, _requestedAmount, true);
    OnAmountChange.Invoke(*this, _amount);
    OnChange.Invoke(*this, _amount);
}

void ACurrency::CancelOperation() { OnValidated.Invoke(*this, _requestedAmount, false); }

bool IsACurrencyOfTheWallet(std::string_view id) {
    constexpr std::string_view kIds[] = {SoftCurrency::kId, HardCurrency::kId, KeyACurrency::kId, KeyBCurrency::kId};
    return std::ranges::find(kIds, id) != std::end(kIds);
}

void ReadTheKindOfItsAmounts(Archive& a, std::string_view name, std::string& kind, bool (*isPaid)(std::string_view),
                             std::string_view problem) {
    a(name, kind);
    if (!a.IsReading() || isPaid(kind)) return;
    const Json* read = a.Source().Find(name);
    // This call must not return, since the line after it dereferences `read`.
    if (!read) records::DamageMissing(a.Source(), name, Json(kind), problem);
    records::DamageUnusable(*read, problem);
}

void CurrencyRecord::Fields(Archive& a) {
    a.OwnName("Id", Id);
    a.Required("_amount", Amount);
}

void CurrencyInitialConfig::Fields(Archive& a) {
    a("SoftCurrencyAmount", SoftCurrencyAmount, AtLeast(0));
    a("HardCurrencyAmount", HardCurrencyAmount, AtLeast(0));
    a("KeyGoldCurrencyAmount", KeyGoldCurrencyAmount, AtLeast(0));
    a("KeyTitaniumCurrencyAmount", KeyTitaniumCurrencyAmount, AtLeast(0));
}

ICurrency& ICurrencyBalance::GetCurrency(std::string_view id) const {
    if (ICurrency* currency = TryGetCurrency(id)) return *currency;
    throw std::out_of_range(fmt::format("The wallet has no currency '{}'.", id));
}

}  // namespace orbika::balance
