/*
 * Builds the prices of units and compares a price with a balance. A price made of level series is
 * empty until Update is called with a level, while an unlock price is fixed when it is made. Both
 * hand out a list of currency objects, which the comparator matches with the balance by id. The
 * factory makes the objects of an unlock price from builders that must have been assigned to their
 * keys before.
 */
#include "balance/api/upgrade_cost.h"

#include "balance/api/level_values.h"
#include "engine/core/world.h"
#include "platform/log.h"

namespace orbika::balance {
namespace {

// A price with one series for each currency.
class UnitUpgradeCost : public IUpgradeCost {
public:
    explicit UnitUpgradeCost(const UnitCostConfig& config) {
        for (const UnitCostSeriesConfig& series : config.Calculated) _valueProviders.emplace_back(series);
    }

    const UpgradeCurrencies& Value() const override { return _values; }

    // Refills the same list, so a reference taken from Value shows the new level after this call.
    // A series without a value at this level is left out.
    void Update(int level) override {
        _values.clear();
        for (UpgradeCurrencyValues& provider : _valueProviders) {
            provider.Update(level);
            if (provider.Value()) _values.push_back(provider.Value());
        }
    }

private:
    std::vector<UpgradeCurrencyValues> _valueProviders;
    UpgradeCurrencies _values;
};

// A price that is the same at every level.
class UnlockUnitCostData : public IUpgradeCost {
public:
    explicit UnlockUnitCostData(UpgradeCurrencies values) : _values(std::move(values)) {}

    const UpgradeCurrencies& Value() const override { return _values; }
    void Update(int) override {}

private:
    UpgradeCurrencies _values;
};

}  // namespace

// A missing other counts as the smaller, so a price in a currency that the balance lacks compares
// as 1, like one that is too high.
int IUpgradeCurrency::CompareTo(const IUpgradeCurrency* other) const {
    if (!other) return 1;
    if (other == this || Amount() == other->Amount()) return 0;
    // An amount that is not a number counts as the greater, so that nobody can afford it.
    return Amount() < other->Amount() ? -1 : 1;
}

// Null entries are skipped, and of two with the same id the first is found. The pointer is
// borrowed from the list and does not keep the currency alive.
IUpgradeCurrency* FindCurrency(const UpgradeCurrencies& currencies, std::string_view id) {
    for (const auto& currency : currencies) {
        if (currency && currency->Id() == id) return currency.get();
    }
    return nullptr;
}

int UpgradeCurrencyComparator::Compare(const UpgradeCurrencies& price, const UpgradeCurrencies& balance) {
    if (balance.empty()) return 0;

    // The greatest result of the entries wins, so one currency that falls short outweighs those
    // that suffice: prices of 5 and 30 against 10 and 20 give -1 and 1, and the result is 1. A
    // price without entries stays at -1.
    int result = -1;
    for (size_t i = 0; i < price.size(); ++i) {
        if (price[i]) {
            result = std::max(result, price[i]->CompareTo(FindCurrency(balance, price[i]->Id())));
        } else {
            Log::Warning(
                "UpgradeCurrencyComparator.Compare: left-hand argument has null currency at index {}. This entry will "
                "not affect the comparison result, continue...",
                i);
        }
    }
    return result;
}

// Null means that the config has no series, so callers have to check before they use the price.
std::shared_ptr<IUpgradeCost> MakeUpgradeCost(const UnitCostConfig& config) {
    return config.Calculated.empty() ? nullptr : std::make_shared<UnitUpgradeCost>(config);
}

std::shared_ptr<IUpgradeCost> MakeUnlockCost(const std::vector<UnitCostRawConfig>& amounts) {
    UpgradeCurrencies values;
    for (const UnitCostRawConfig& raw : amounts) {
        // A type without a builder is logged by the factory and left out; the price then consists
        // of the rest.
        if (auto value = Global<UpgradeCurrencyFactory>().Create(raw.Type, raw.Amount)) values.push_back(value);
    }
    return values.empty() ? nullptr : std::make_shared<UnlockUnitCostData>(std::move(values));
}

// The first builder of a key stays unless overwriting is forced. A refused call logs an error and
// changes nothing.
void UpgradeCurrencyFactory::Assign(const std::string& key, Builder builder, bool forceOverwrite) {
    if (key.empty()) return Log::Error("UpgradeCurrencyFactory.Assign: currency key cannot be empty!");
    if (IsRegistered(key) && !forceOverwrite) {
        return Log::Error(
            "UpgradeCurrencyFactory.Assign: key '{}' is already assigned. Pass forceOverwrite as true to replace it.",
            key);
    }
    _currencyConfig[key] = builder;
    Log::Info("UpgradeCurrencyFactory.Assign: key '{}' assigned.", key);
}

std::shared_ptr<IUpgradeCurrency> UpgradeCurrencyFactory::Create(const std::string& key, double amount) const {
    const auto builder = _currencyConfig.find(key);
    if (builder == _currencyConfig.end()) {
        Log::Error("UpgradeCurrencyFactory.Create: no currency is assigned to key '{}'!", key);
        return nullptr;
    }
    // The builder has to return an object, as the amount is set on it at once.
    auto currency = builder->second();
    currency->ForceSetAmount(amount);
    return currency;
}

}  // namespace orbika::balance
