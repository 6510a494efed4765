/*
 * Holds the currencies, judges each requested amount and saves a currency when its amount changes.
 * Registering ties a currency to the wallet in both directions: the wallet becomes its validator,
 * and its amount event leads to Save. A request thus runs from the currency to Validate, back into
 * the currency and, if granted, on to the save. A second register holds the currencies that prices
 * are paid from and reports additions and changes through one event.
 */
#include "balance/wallet/wallet.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "engine/core/world.h"
#include "framework/providers/app_events_provider.h"
#include "framework/services/logging.h"
#include "persistence/api/save_service.h"

namespace orbika::balance {

// The finite check is needed for infinity, which would pass the comparison with zero.
bool IsValidAmount(double amount) { return std::isfinite(amount) && amount >= 0; }

void CurrencyBalance::OnInjected() {
    _appEvents->OnApplicationQuitEvent.Add(this, &CurrencyBalance::SaveEveryCurrency);
    // On mobile systems an app in the background can be ended without a quit event, so losing
    // focus saves too.
    _appEvents->OnApplicationFocusEvent.Add(this, [this](bool hasFocus) {
        if (!hasFocus) SaveEveryCurrency();
    });
}

void CurrencyBalance::Register(std::shared_ptr<ICurrency> currency) {
    if (!currency) return Log::Error("CurrencyBalance.Register: currency cannot be null!");
    const std::string_view type = NameOf(typeid(*currency));
    // Compares pointers, so only the very same object is refused. Two objects with one id both get
    // in, and TryGetCurrency finds the first.
    if (std::ranges::count(_currencyRegister, currency) > 0) {
        return Log::Error("CurrencyBalance.Register: {} (id {}) is already registered!", type, currency->Id());
    }

    _currencyRegister.push_back(currency);
    if (auto* validation = dynamic_cast<ICurrencyValidation*>(currency.get())) {
        validation->RegisterValidator({this, &CurrencyBalance::Validate});
    }
    currency->OnAmountChange.Add(this, [this](ICurrency& changed, double) { Save(changed); });
    Log::Info("CurrencyBalance.Register: {} (id {}) registered.", type, currency->Id());
}

ICurrency* CurrencyBalance::TryGetCurrency(std::string_view id) const {
    const auto found = std::ranges::find(_currencyRegister, id, &ICurrency::Id);
    return found == _currencyRegister.end() ? nullptr : found->get();
}

ICurrency& CurrencyBalance::CurrencyOfClass(const std::type_info& type) const {
    if (ICurrency* currency = FindByClass(type)) return *currency;
    throw std::out_of_range(fmt::format("The wallet has no {}.", NameOf(type)));
}

ICurrencyValidation* CurrencyBalance::ValidationOfClass(const std::type_info& type) const {
    // The cast turns null into null, so an absent currency and one without validation both end in
    // the error below.
    auto* validation = dynamic_cast<ICurrencyValidation*>(FindByClass(type));
    if (!validation) Log::Error("CurrencyBalance.GetCurrencyValidation: {} is not registered!", NameOf(type));
    return validation;
}

// Of two of one class, the later.
ICurrency* CurrencyBalance::FindByClass(const std::type_info& type) const {
    // The type has to match exactly: a currency is not found under a class that it merely derives
    // from.
    const auto later = std::find_if(_currencyRegister.rbegin(), _currencyRegister.rend(),
                                    [&type](const auto& currency) { return typeid(*currency) == type; });
    return later == _currencyRegister.rend() ? nullptr : later->get();
}

// Answers inside the currency's SetAmount, so when that returns the amount has either changed or
// been refused.
void CurrencyBalance::Validate(ICurrencyValidation& currency, double requested) {
    const bool isGranted = IsValidAmount(requested);
    if (isGranted) {
        currency.ContinueOperation();
    } else {
        currency.CancelOperation();
    }
    Log::Info("CurrencyBalance: operation {} for {}, requested amount {}.", isGranted ? "granted" : "denied",
              NameOf(typeid(currency)), requested);
}

void CurrencyBalance::Save(ICurrency& currency) {
    // The id is also the key under which InitializeCurrencyCommand loads the record.
    _saves->Save(CurrencyRecord{currency.Id(), currency.Amount()}, currency.Id());
    Log::Info("CurrencyBalance: {} saved.", currency.Id());
}

// A change made while saving was off, as in a tutorial, has never been written.
void CurrencyBalance::SaveEveryCurrency() {
    for (const auto& currency : _currencyRegister) Save(*currency);
}

void UpgradeCurrencyBalance::Add(std::shared_ptr<IUpgradeCurrency> currency, UpgradeCurrencyFactory::Builder builder) {
    // The currency is dereferenced here already, so it must not be null.
    const std::string name = fmt::format("{} (id {})", NameOf(typeid(*currency)), currency->Id());
    if (std::ranges::count(_upgradeCurrencyRegister, currency) > 0) {
        return _logger->PrintLog("UpgradeCurrencyBalance.Register: " + name + " is already registered!",
                                 LogType::Error);
    }

    _upgradeCurrencyRegister.push_back(currency);
    currency->OnChange.Add(this, [this] { OnBalanceChange.Invoke(*this); });
    // Not forced, so if the id already has a builder, the factory keeps that one and logs an
    // error.
    Global<UpgradeCurrencyFactory>().Assign(currency->Id(), builder, false);
    // Raised once the currency is in the list and its builder has been offered to the factory, so
    // that listeners find both steps done.
    OnBalanceChange.Invoke(*this);
    _logger->PrintLog("UpgradeCurrencyBalance.Register: " + name + " registered.");
}

}  // namespace orbika::balance
