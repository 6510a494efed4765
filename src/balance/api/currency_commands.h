#pragma once

#include "balance/api/currencies.h"
#include "engine/injection/command.h"

namespace orbika::persistence {
class ISaveService;
}

// The two boot commands that bring a currency class into the game, in this order.
namespace orbika::balance {

// Registers a currency in the wallet, with its saved amount or else its starting one.
class InitializeCurrencyCommand : public Command {
protected:
    void Register(std::shared_ptr<ACurrency> fresh);

private:
    Inject<persistence::ISaveService> _saves{this};
    Inject<ICurrencyBalance> _balance{this};
};

// Lets the wallet's currency of class T pay for upgrades.
template <class T>
class AssignUpgradeCurrencyCommand : public Command {
    void Execute() override { _upgradeBalance->Register(SharedFrom(&_balance->GetCurrency<T>())); }

    Inject<ICurrencyBalance> _balance{this};
    Inject<IUpgradeCurrencyBalance> _upgradeBalance{this};
};

}  // namespace orbika::balance
