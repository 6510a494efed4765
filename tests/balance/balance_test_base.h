#pragma once

#include "balance/api/currencies.h"
#include "balance/api/installers.h"
#include "framework/context_state/context_start_installer.h"
#include "support/context_test.h"

namespace orbika::balance {

// A game context with the wallet, units and income. The player starts with 1000 soft currency and 25 gems.
class BalanceTest : public test::ContextTest {
public:
    BalanceTest() {
        Fake<CurrencyInitialConfig>() = {
            .SoftCurrencyAmount = 1000, .HardCurrencyAmount = 25, .KeyGoldCurrencyAmount = 2};
        Install<CurrencyBalanceInstaller, UpgradeSystemInstaller, CurrenciesInstaller, ConstructionEconomicsInstaller,
                IncomeServiceInstaller, framework::DefaultContextStartInstaller>();
        Boot();
    }

    // Boots again on the same saves, without the quit that would write any.
    void Relaunch() {
        Global<UpgradeCurrencyFactory>() = {};
        Reboot();
    }

    ICurrencyBalance& Wallet() { return Get<ICurrencyBalance>(); }
    SoftCurrency& Soft() { return Wallet().GetCurrency<SoftCurrency>(); }
    const UpgradeCurrencies& Funds() { return Get<IUpgradeCurrencyBalance>().GetUpgradeCurrencies(); }
    framework::ILoggerService& Logger() { return Get<framework::ILoggerService>(); }
};

}  // namespace orbika::balance
