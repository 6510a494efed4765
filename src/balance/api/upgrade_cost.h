#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"

// Prices, and the currencies that they are made of and paid from.
namespace orbika::balance {

struct UnitCostConfig;
struct UnitCostRawConfig;

// An amount of one currency: either the wallet's own, or one entry of a price.
class IUpgradeCurrency {
public:
    virtual ~IUpgradeCurrency() = default;

    virtual const std::string& Id() const = 0;
    virtual double Amount() const = 0;
    // A request, which the wallet may refuse.
    virtual void SetAmount(double amount) = 0;
    // Without validation, event or save.
    virtual void ForceSetAmount(double amount) = 0;
    // By amount: -1, 0 or 1.
    int CompareTo(const IUpgradeCurrency* other) const;

    Event<IUpgradeCurrency&, double> OnChange;
};

using UpgradeCurrencies = std::vector<std::shared_ptr<IUpgradeCurrency>>;

// The first of that id, or null.
IUpgradeCurrency* FindCurrency(const UpgradeCurrencies& currencies, std::string_view id);

namespace UpgradeCurrencyComparator {

// 1 when the balance lacks any of the price, 0 when it covers some currency exactly, else -1. An empty balance gives 0.
int Compare(const UpgradeCurrencies& price, const UpgradeCurrencies& balance);

}  // namespace UpgradeCurrencyComparator

// A price in any number of currencies.
class IUpgradeCost {
public:
    virtual ~IUpgradeCost() = default;

    // The amounts at the level last updated to; it may be empty.
    virtual const UpgradeCurrencies& Value() const = 0;
    virtual void Update(int level) = 0;

    int CompareTo(const UpgradeCurrencies& balance) const {
        return UpgradeCurrencyComparator::Compare(Value(), balance);
    }
    bool IsGreaterThan(const UpgradeCurrencies& balance) const { return CompareTo(balance) > 0; }
    bool IsLessThan(const UpgradeCurrencies& balance) const { return CompareTo(balance) < 0; }
    bool IsEqualsTo(const UpgradeCurrencies& balance) const { return CompareTo(balance) == 0; }
    bool IsGreaterOrEquals(const UpgradeCurrencies& balance) const { return CompareTo(balance) >= 0; }
    bool IsLessOrEquals(const UpgradeCurrencies& balance) const { return CompareTo(balance) <= 0; }
};

// A price that follows the level, empty until its first Update. Null when the config has no series.
std::shared_ptr<IUpgradeCost> MakeUpgradeCost(const UnitCostConfig& config);
// The fixed price of a timed unlock. Null when no entry names a known currency.
std::shared_ptr<IUpgradeCost> MakeUnlockCost(const std::vector<UnitCostRawConfig>& amounts);

// Makes the entries of prices from currency ids. Use `Global<UpgradeCurrencyFactory>()`.
class UpgradeCurrencyFactory {
public:
    using Builder = std::shared_ptr<IUpgradeCurrency> (*)();

    template <class T>
    static std::shared_ptr<IUpgradeCurrency> BuilderOf() {
        return std::make_shared<T>();
    }

    template <class T>
    void Assign(const std::string& key, bool forceOverwrite = false) {
        Assign(key, &BuilderOf<T>, forceOverwrite);
    }
    void Assign(const std::string& key, Builder builder, bool forceOverwrite);
    bool IsRegistered(const std::string& key) const { return _currencyConfig.contains(key); }
    // Null, with an error, for a key that was never assigned.
    std::shared_ptr<IUpgradeCurrency> Create(const std::string& key, double amount) const;

private:
    std::map<std::string, Builder> _currencyConfig;
};

// The wallet's currencies that may pay for upgrades: `unit.TryBuy(_upgradeBalance->GetUpgradeCurrencies())`.
class IUpgradeCurrencyBalance {
public:
    virtual ~IUpgradeCurrencyBalance() = default;

    // Also teaches the factory to make prices in that currency.
    template <class T>
    void Register(std::shared_ptr<T> currency) {
        Add(std::move(currency), &UpgradeCurrencyFactory::BuilderOf<T>);
    }
    virtual const UpgradeCurrencies& GetUpgradeCurrencies() const = 0;

    Event<IUpgradeCurrencyBalance&> OnBalanceChange;

protected:
    virtual void Add(std::shared_ptr<IUpgradeCurrency> currency, UpgradeCurrencyFactory::Builder builder) = 0;
};

}  // namespace orbika::balance
