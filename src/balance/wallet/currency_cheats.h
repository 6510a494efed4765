#pragma once

#include "balance/api/currencies.h"
#include "cheats/api/cheat_set.h"

namespace orbika::sdk {
class ICurrencyBalanceHelper;
}

namespace orbika::balance {

// The console's page for the wallet: pick a currency, then add to it or take from it.
class CurrencyCheats : public cheats::CheatSet {
public:
    static cheats::CheatClass Class() { return {.Name = "Currencies", .Context = cheats::kGameContext}; }

private:
    void Declare() override;
    void DeclareToggle(cheats::CheatGroupBuilder& group, const std::string& name, const std::string& label,
                       const char* currencyId);
    void Select(std::string_view currencyId);

    void Add(double amount);
    void Withdraw(double amount);
    void WithdrawSafe(double amount);
    static bool IsRefused(double amount);
    void Take(double amount);

    Inject<ICurrencyBalance> _balance{this};
    InjectLazy<sdk::ICurrencyBalanceHelper> _balanceHelper{this};
    Ref<ICurrency> _currency;
    Event<> _onSelectionChange;
    Event<> _onAmountChange;
};

}  // namespace orbika::balance
