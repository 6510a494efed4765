#pragma once

#include <string>

namespace orbika::balance {
class ICurrency;
class IUpgradeCurrency;
}  // namespace orbika::balance

namespace orbika::sdk {

// How the boot reaches the helper.
class IBalanceHelper {
public:
    virtual ~IBalanceHelper() = default;
};

// Changes a currency and reports the change, if the wallet accepts it. Amounts are positive. `source` is the reason,
// such as "missions", and `sourceId` names the thing that caused it.
class ICurrencyBalanceHelper {
public:
    virtual ~ICurrencyBalanceHelper() = default;

    // `module` is the name of an EModuleType, or anything else for none.
    virtual void Accumulate(balance::ICurrency& currency, double amount, const std::string& source,
                            const std::string& module, const std::string& moduleId, int moduleLevel,
                            const std::string& sourceId) = 0;
    // `sinkCategory` is the name of the calling class.
    virtual void Withdraw(balance::ICurrency& currency, double amount, const std::string& source,
                          const std::string& sinkCategory, const std::string& moduleId, int moduleLevel,
                          const std::string& sourceId) = 0;
};

// The same for the currencies that upgrade costs name.
class IUpgradeBalanceHelper {
public:
    virtual ~IUpgradeBalanceHelper() = default;

    virtual void Accumulate(balance::IUpgradeCurrency& currency, double amount, const std::string& source,
                            const std::string& module, const std::string& moduleId, int moduleLevel,
                            const std::string& sourceId) = 0;
    virtual void Withdraw(balance::IUpgradeCurrency& currency, double amount, const std::string& source,
                          const std::string& sinkCategory, const std::string& moduleId, int moduleLevel,
                          const std::string& sourceId) = 0;
};

}  // namespace orbika::sdk
