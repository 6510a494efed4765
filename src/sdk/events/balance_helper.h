/*
 * Declares the helper that moves currency amounts and reports the moves in one step. Both wallet
 * kinds go through the private templates, so a change to the reporting rules in Add or Take
 * affects both.
 */
#pragma once

#include "engine/core/object.h"
#include "sdk/api/balance_helper.h"
#include "sdk/api/station_analytics.h"

namespace orbika::sdk {

// Applies a change to a currency and reports it to the economics facet, unless the wallet refused it.
class BalanceHelper : public Object,
                      public IBalanceHelper,
                      public ICurrencyBalanceHelper,
                      public IUpgradeBalanceHelper {
public:
    using Str = const std::string&;

    // Has to run before the first income or expense, because the reports go through this provider
    // without a test for its presence.
    void Initialize(IEconomicsAnalyticsProvider& economics) { _economics = economics; }

    void Accumulate(balance::ICurrency& currency, double amount, Str source, Str module, Str moduleId, int moduleLevel,
                    Str sourceId) override;
    void Withdraw(balance::ICurrency& currency, double amount, Str source, Str sinkCategory, Str moduleId,
                  int moduleLevel, Str sourceId) override;
    void Accumulate(balance::IUpgradeCurrency& currency, double amount, Str source, Str module, Str moduleId,
                    int moduleLevel, Str sourceId) override;
    void Withdraw(balance::IUpgradeCurrency& currency, double amount, Str source, Str sinkCategory, Str moduleId,
                  int moduleLevel, Str sourceId) override;

private:
    // Tells whether the amount rose.
    template <class Currency>
    bool Add(Currency& currency, double amount, Str source, Str module, Str moduleId, int moduleLevel, Str sourceId);
    // Returns nothing, unlike Add: a withdrawal sends no further event that would depend on the
    // outcome.
    template <class Currency>
    void Take(Currency& currency, double amount, Str source, Str sinkCategory, Str moduleId, int moduleLevel,
              Str sourceId);

    // Set by Initialize and used only for reporting; the amounts themselves stay in the
    // currencies.
    Ref<IEconomicsAnalyticsProvider> _economics;
};

}  // namespace orbika::sdk
