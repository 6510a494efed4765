/*
 * Declares the wallet and, apart from it, the list that prices are paid from. Each shares
 * ownership of the currencies registered with it and keeps them for as long as it lives. The
 * wallet also validates and saves its currencies, with services that are injected.
 */
#pragma once

#include "balance/api/currencies.h"
#include "engine/injection/inject.h"

namespace orbika::framework {
class IAppEventsProvider;
class ILoggerService;
}  // namespace orbika::framework
namespace orbika::persistence {
class ISaveService;
}

namespace orbika::balance {

// Whether a wallet may hold that amount.
bool IsValidAmount(double amount);

// The wallet.
class CurrencyBalance : public Object, public ICurrencyBalance, public ICurrencyValidator {
public:
    void Register(std::shared_ptr<ICurrency> currency) override;
    // Null if no currency has the id. The pointer is borrowed and stays valid while the wallet
    // lives.
    ICurrency* TryGetCurrency(std::string_view id) const override;

private:
    void OnInjected() override;
    ICurrency& CurrencyOfClass(const std::type_info& type) const override;
    ICurrencyValidation* ValidationOfClass(const std::type_info& type) const override;
    ICurrency* FindByClass(const std::type_info& type) const;

    void Validate(ICurrencyValidation& currency, double requested);
    void Save(ICurrency& currency);
    void SaveEveryCurrency();

    Inject<persistence::ISaveService> _saves{this};
    Inject<framework::IAppEventsProvider> _appEvents{this};
    // Kept in order of registration, which matters to the lookups: by id the first match counts,
    // by class the last.
    std::vector<std::shared_ptr<ICurrency>> _currencyRegister;
};

// The wallet's currencies as the list that prices are paid from.
class UpgradeCurrencyBalance : public Object, public IUpgradeCurrencyBalance {
public:
    // Hands out the list itself, not a copy, so a later Add shows through the reference and can
    // invalidate iterators.
    const UpgradeCurrencies& GetUpgradeCurrencies() const override { return _upgradeCurrencyRegister; }

private:
    void Add(std::shared_ptr<IUpgradeCurrency> currency, UpgradeCurrencyFactory::Builder builder) override;

    Inject<framework::ILoggerService> _logger{this};
    UpgradeCurrencies _upgradeCurrencyRegister;
};

}  // namespace orbika::balance
