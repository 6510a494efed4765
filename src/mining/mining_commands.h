/*
 * Adapts the soft currency to the balance module's resource processor, with the balance helper
 * carrying out the payments and withdrawals.
 */
#pragma once

#include "balance/api/resource_processor.h"
#include "engine/injection/command.h"
#include "engine/injection/inject.h"

namespace orbika::balance {
class ICurrency;
}
namespace orbika::sdk {
class ICurrencyBalanceHelper;
}

namespace orbika::mining {

// Pays collected mining income into the wallet.
class CurrencyIncomeProcessor : public balance::AResourceProcessor {
public:
    CurrencyIncomeProcessor(balance::ICurrency& softCurrency, sdk::ICurrencyBalanceHelper& balanceHelper);

protected:
    // Reads the currency's current amount on each call, or gives 0 when no currency is held.
    double GetResourceAmount() const override;
    // Does nothing when the currency or the helper is absent.
    void AccumulateResource(double amount, const std::string& moduleName, const std::string& moduleId,
                            int moduleLevel) override;
    void WriteOffResource(double amount, const std::string& moduleId, int moduleLevel) override;

private:
    Ref<balance::ICurrency> _softCurrency;
    Ref<sdk::ICurrencyBalanceHelper> _balanceHelper;
};

}  // namespace orbika::mining
