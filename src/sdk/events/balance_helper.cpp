/*
 * Changes a wallet and reports what happened by comparing its amount before and after. The public
 * overloads for both currency kinds share the templates Add and Take, which send the soft and hard
 * currency events; only the ICurrency income path adds a key event.
 */
#include "sdk/events/balance_helper.h"

#include <algorithm>
#include <limits>

#include "balance/api/currencies.h"
#include "engine/data/numbers.h"

namespace orbika::sdk {
namespace {

// Unlike ParseEnum, this minds the case of a name.
station::EModuleType ModuleNamed(const std::string& text) {
    const auto type = ParseEnum<station::EModuleType>(text);
    // A number is accepted as it is, while a name must match the enum's spelling exactly.
    // Everything else becomes None.
    return type && (ParseInt(text) || EnumName(*type) == text) ? *type : station::EModuleType::None;
}

}  // namespace

template <class Currency>
bool BalanceHelper::Add(Currency& currency, double amount, Str source, Str module, Str moduleId, int moduleLevel,
                        Str sourceId) {
    const double before = currency.Amount();
    // A sum past the largest number fills the wallet to it, where the wallet, which takes no sum that is not a number,
    // would refuse the whole income.
    currency.SetAmount(std::min(before + amount, std::numeric_limits<double>::max()));
    // The negated comparison also catches amounts that are not numbers. Refused, zero and negative
    // sums end here without an event, as does one too small to register: 1e16 + 1 is still 1e16 in
    // a double.
    if (!(currency.Amount() > before)) return false;

    const uint64_t received = ToUInt64(amount);
    const uint64_t after = ToUInt64(currency.Amount());
    if (currency.Id() == balance::SoftCurrency::kId) {
        _economics->OnScReceived(source, received, after, ModuleNamed(module), moduleId, moduleLevel, sourceId);
    } else if (currency.Id() == balance::HardCurrency::kId) {
        _economics->OnHcReceived(source, received, after, ModuleNamed(module), moduleId, moduleLevel, sourceId);
    }
    return true;
}

template <class Currency>
void BalanceHelper::Take(Currency& currency, double amount, Str source, Str sinkCategory, Str moduleId, int moduleLevel,
                         Str sourceId) {
    const double before = currency.Amount();
    currency.SetAmount(before - amount);
    // Works as in Add, but downwards: taking 30 from 100 reports 30 spent and 70 left, while
    // taking 0 or being refused reports nothing. The caller isn't told which it was.
    if (!(currency.Amount() < before)) return;

    const uint64_t spent = ToUInt64(amount);
    const uint64_t after = ToUInt64(currency.Amount());
    if (currency.Id() == balance::SoftCurrency::kId) {
        _economics->OnScSpent(source, sinkCategory, spent, after, moduleId, moduleLevel, sourceId);
    } else if (currency.Id() == balance::HardCurrency::kId) {
        _economics->OnHcSpent(source, sinkCategory, spent, after, moduleId, moduleLevel, sourceId);
    }
}

void BalanceHelper::Accumulate(balance::ICurrency& currency, double amount, Str source, Str module, Str moduleId,
                               int moduleLevel, Str sourceId) {
    // Without this return, a refused income would still be reported as keys received.
    if (!Add(currency, amount, source, module, moduleId, moduleLevel, sourceId)) return;

    const std::string id = currency.Id();
    if (id == balance::KeyACurrency::kId || id == balance::KeyBCurrency::kId) {
        // The amount becomes part of the item name: 5 keys are reported as the currency's id
        // followed by "_5". The last argument is the balance after the income.
        _economics->OnKeysGet(id + "_" + FormatNumber(amount, "G"), source, FormatNumber(currency.Amount(), "G"));
    }
}

void BalanceHelper::Withdraw(balance::ICurrency& currency, double amount, Str source, Str sinkCategory, Str moduleId,
                             int moduleLevel, Str sourceId) {
    Take(currency, amount, source, sinkCategory, moduleId, moduleLevel, sourceId);
}

void BalanceHelper::Accumulate(balance::IUpgradeCurrency& currency, double amount, Str source, Str module, Str moduleId,
                               int moduleLevel, Str sourceId) {
    Add(currency, amount, source, module, moduleId, moduleLevel, sourceId);
}

void BalanceHelper::Withdraw(balance::IUpgradeCurrency& currency, double amount, Str source, Str sinkCategory,
                             Str moduleId, int moduleLevel, Str sourceId) {
    Take(currency, amount, source, sinkCategory, moduleId, moduleLevel, sourceId);
}

}  // namespace orbika::sdk
