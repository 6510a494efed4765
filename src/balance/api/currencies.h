#pragma once

#include <string>
#include <string_view>

#include "balance/api/upgrade_cost.h"

namespace orbika {
class Archive;
}

// The wallet and what it holds.
//
//     ICurrency& gems = _wallet->GetCurrency<HardCurrency>();
//
// Earning and spending go through the balance helper of the analytics, which reports them.
namespace orbika::balance {

// One of the wallet's amounts.
class ICurrency {
public:
    virtual ~ICurrency() = default;

    virtual const std::string& Id() const = 0;
    virtual double Amount() const = 0;
    // A request. The wallet refuses, as a whole, an amount that is negative or not finite.
    virtual void SetAmount(double amount) = 0;

    Event<ICurrency&, double> OnAmountChange;
};

// A currency as its validator sees it: each request is answered by continuing or cancelling.
class ICurrencyValidation {
public:
    using Validator = Callback<ICurrencyValidation&, double>;

    virtual ~ICurrencyValidation() = default;

    virtual void RegisterValidator(Validator validator) = 0;
    virtual double Amount() const = 0;
    virtual void SetAmount(double amount) = 0;
    virtual void ContinueOperation() = 0;
    virtual void CancelOperation() = 0;

    // The amount requested, and whether it was granted.
    Event<ICurrencyValidation&, double, bool> OnValidated;
};

// The base of the currency classes. One that no wallet has registered, like an entry of a price, ignores requests.
class ACurrency : public Object, public ICurrency, public IUpgradeCurrency, public ICurrencyValidation {
public:
    const std::string& Id() const override { return _id; }
    double Amount() const override { return _amount; }
    void SetAmount(double amount) override;
    void ForceSetAmount(double amount) override { _amount = amount; }

    void RegisterValidator(Validator validator) override { _validator = std::move(validator); }
    void ContinueOperation() override;
    void CancelOperation() override;

    virtual std::string GetPath() const { return "balance/currency/" + _id; }
    virtual bool IsExplicitSavingEnabled() const { return false; }

protected:
    ACurrency(std::string id, double amount) : _id(std::move(id)), _amount(amount) {}

private:
    std::string _id;
    double _amount;
    double _requestedAmount = 0;
    Validator _validator;
};

// Earned by mining and spent on construction.
struct SoftCurrency : ACurrency {
    static constexpr const char* kId = "soft";
    explicit SoftCurrency(double amount = 0) : ACurrency(kId, amount) {}
};

// Gems.
struct HardCurrency : ACurrency {
    static constexpr const char* kId = "hard";
    explicit HardCurrency(double amount = 0) : ACurrency(kId, amount) {}
};

// Titanium keys.
struct KeyACurrency : ACurrency {
    static constexpr const char* kId = "keyTitanium";
    explicit KeyACurrency(double amount = 0) : ACurrency(kId, amount) {}
};

// Gold keys.
struct KeyBCurrency : ACurrency {
    static constexpr const char* kId = "keyGold";
    explicit KeyBCurrency(double amount = 0) : ACurrency(kId, amount) {}
};

// Whether `id` names a currency of the wallet, which prices are paid in and rewards pay.
bool IsACurrencyOfTheWallet(std::string_view id);

// The most that a price or a reward may be: the wallet holds every whole amount up to 2^53 exactly, and one past it
// cannot be paid to the coin, so that a config's price or reward past it keeps the one that it is read over
// (`a("Cost", Cost, Within(0.0, kMostAmount))`).
inline constexpr double kMostAmount = 0x1p53;

// Reads from the member `name` the kind that the amounts of its record are of. A kind that `isPaid` does not take
// prices or pays nothing, so it damages the record: a published config's keeps the record that it is read over whole,
// and one with none under it is left out, with a warning that names the member and says `problem`.
void ReadTheKindOfItsAmounts(Archive& a, std::string_view name, std::string& kind, bool (*isPaid)(std::string_view),
                             std::string_view problem);

// What is saved of a currency, under its id.
struct CurrencyRecord {
    std::string Id;
    double Amount = 0;

    void Fields(Archive& a);
};

// What a new player starts with.
struct CurrencyInitialConfig {
    int SoftCurrencyAmount = 0;
    int HardCurrencyAmount = 0;
    int KeyGoldCurrencyAmount = 0;
    int KeyTitaniumCurrencyAmount = 0;

    void Fields(Archive& a);
};

// The wallet. It validates every change of a registered currency, and saves those that it grants.
class ICurrencyBalance {
public:
    virtual ~ICurrencyBalance() = default;

    virtual void Register(std::shared_ptr<ICurrency> currency) = 0;

    // Null when no such currency is registered.
    virtual ICurrency* TryGetCurrency(std::string_view id) const = 0;
    // Both throw std::out_of_range then.
    ICurrency& GetCurrency(std::string_view id) const;
    template <class T>
    T& GetCurrency() const {
        static_assert(!std::is_abstract_v<T>, "ask for a concrete class");
        return static_cast<T&>(CurrencyOfClass(typeid(T)));
    }

protected:
    virtual ICurrency& CurrencyOfClass(const std::type_info& type) const = 0;
};

// Gives the validation side of the wallet's currencies: null, with an error, for a class that is not registered.
class ICurrencyValidator {
public:
    virtual ~ICurrencyValidator() = default;

    template <class T>
    ICurrencyValidation* GetCurrencyValidation() const {
        return ValidationOfClass(typeid(T));
    }
    ICurrencyValidation* GetCurrencyValidation(const ICurrency& reference) const {
        return ValidationOfClass(typeid(reference));
    }

protected:
    virtual ICurrencyValidation* ValidationOfClass(const std::type_info& type) const = 0;
};

}  // namespace orbika::balance
