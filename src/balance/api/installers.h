#pragma once

#include "framework/boot/installer.h"

// A scene takes the wallet, the upgrade system and the currencies in that order, before anything makes a unit: a price
// worked out earlier stays empty for good.
namespace orbika::balance {

// Binds the wallet, empty.
class CurrencyBalanceInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
};

// Binds the unit register and the balance that pays for upgrades.
class UpgradeSystemInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
};

// Fills the wallet with the game's four currencies. Needs CurrencyInitialConfig.
class CurrenciesInstaller : public framework::Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
};

// Registers the units of the collection "UnitConfigCollection". The station makes its own and does without it.
class DefaultUnitLoadingInstaller : public framework::Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
};

// Binds the prices of timer skips.
class ConstructionEconomicsInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

// Binds the income service and the nodes' saves, and starts the tick.
class IncomeServiceInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

// Binds the booster service and its two factories, and starts its clock.
class BoosterServiceInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

}  // namespace orbika::balance
