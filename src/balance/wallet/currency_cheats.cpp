/*
 * Builds a console page that works on one selected currency of the wallet at a time. Declare
 * selects a currency before anything else, because the getters and operations use the selection
 * without checking it. Selecting moves the amount subscription to the new currency and raises the
 * two events behind the page's listeners. Adding and withdrawing go through the balance helper,
 * while the two set operations change the amount on the currency itself.
 */
#include "balance/wallet/currency_cheats.h"

#include <limits>

#include "engine/data/numbers.h"
#include "platform/log.h"
#include "sdk/api/balance_helper.h"

namespace orbika::balance {
namespace {

constexpr const char* kIncomeSourceName = "cheats";
constexpr const char* kCheatsModuleId = "CHEATS";
constexpr int kSuggestedAmount = 1000;
// Half the largest, so that more can still be earned.
constexpr double kMaxCheatAmount = std::numeric_limits<double>::max() / 2;

}  // namespace

void CurrencyCheats::Declare() {
    Select(SoftCurrency::kId);

    auto general = Group("general", "General");
    DeclareToggle(general, "soft", "Soft:", SoftCurrency::kId);
    DeclareToggle(general, "hard", "Hard:", HardCurrency::kId);
    DeclareToggle(general, "gold_key", "Gold key:", KeyBCurrency::kId);
    DeclareToggle(general, "titanium_key", "Titanium key:", KeyACurrency::kId);

    // The dependency goes by name, so it has to match the listener declared right after it.
    general.DataGetter("get_amount", "Current Amount:", [this] { return ToString(_currency->Amount()); })
        .DependsOn("listen");
    general.Listener("listen", _onAmountChange);

    general.Operation("add", "Add", &CurrencyCheats::Add).Takes({{"amount", kSuggestedAmount}});
    general.Operation("withdraw_safe", "Withdraw (safe)", &CurrencyCheats::WithdrawSafe)
        .Takes({{"amount", kSuggestedAmount}});
    general.Message("withdraw_safe_msg", "Safe Withdraw", [] {
        return cheats::CheatMessageData{cheats::CheatMessageTypes::Info,
                                        "Safe Withdraw will not trigger \"Not enough currency\" event"};
    });
    general.Operation("withdraw", "Withdraw", &CurrencyCheats::Withdraw).Takes({{"amount", kSuggestedAmount}});
    general.Operation("reset", "Set to 0", [this] { _currency->SetAmount(0); });
    // The wallet's validation grants this amount, as it is finite and not negative.
    general.Operation("set_max", "Set to Max", [this] { _currency->SetAmount(kMaxCheatAmount); });
}

// Derives three entries from one name: "soft" gives "set_soft_currency", "get_soft_currency" and
// "set_soft_currency_name". The two hidden ones serve the toggle, one telling whether its currency
// is selected and the other that the selection has changed.
void CurrencyCheats::DeclareToggle(cheats::CheatGroupBuilder& group, const std::string& name, const std::string& label,
                                   const char* currencyId) {
    const std::string toggle = "set_" + name + "_currency";
    const std::string getter = "get_" + name + "_currency";
    const std::string listener = toggle + "_name";
    // The lambdas keep the bare pointer, so the id has to outlive the page, as the class constants
    // passed by Declare do.
    group.Toggle(toggle, label, [this, currencyId] { Select(currencyId); }).DependsOn(getter, listener);
    group.DataGetter(getter, "", [this, currencyId] { return _currency->Id() == currencyId; }).Hidden();
    group.Listener(listener, _onSelectionChange).Hidden();
}

void CurrencyCheats::Select(std::string_view currencyId) {
    if (_currency) {
        // Selecting the same currency again must stop here, or the events would be raised for no
        // change.
        if (_currency->Id() == currencyId) return;
        // Without this, changes of the currency left behind would still raise the page's event.
        _currency->OnAmountChange.RemoveAll(this);
    }
    _currency = _balance->GetCurrency(currencyId);
    _currency->OnAmountChange.Add(this, [this] { _onAmountChange.Invoke(); });
    // Raised by hand: the amount on show is now another currency's, though no amount has changed.
    _onAmountChange.Invoke();
    _onSelectionChange.Invoke();
}

// Amounts go to the wallet as they were typed, in the type that holds them. One below nothing is refused: an addition
// would take from the wallet and a withdrawal pay into it, unseen by analytics.
void CurrencyCheats::Add(double amount) {
    if (IsRefused(amount)) return;
    _balanceHelper->Accumulate(*_currency, amount, kIncomeSourceName, "", kCheatsModuleId, 0, "");
}

void CurrencyCheats::Withdraw(double amount) {
    if (!IsRefused(amount)) Take(amount);
}

// Takes no more than there is: with 300 in the wallet and 1000 typed it asks for 300, where
// Withdraw asks for 1000.
void CurrencyCheats::WithdrawSafe(double amount) {
    if (!IsRefused(amount)) Take(std::min(amount, _currency->Amount()));
}

bool CurrencyCheats::IsRefused(double amount) {
    // Tests for what is accepted, so that NaN, which fails every such comparison, is refused as
    // well. Zero passes.
    if (amount >= 0) return false;
    Log::Warning("The console takes no amount below nothing, as {}", ToString(amount));
    return true;
}

void CurrencyCheats::Take(double amount) {
    _balanceHelper->Withdraw(*_currency, amount, kIncomeSourceName, kCheatsModuleId, kCheatsModuleId, 0, "");
}

}  // namespace orbika::balance
