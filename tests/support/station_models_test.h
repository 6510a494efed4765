/*
 * Installs the balance and station services that the models need, and adds a private installer for
 * the starting cash, the config provider and the abilities register. That installer also puts a
 * command into the boot sequence which fills the provider with tuning, so configs are there to
 * read only after `Boot`. The helpers then resolve services from the context at each call, and the
 * modules they make go into the register that the provider holds.
 */
#pragma once

#include "balance/api/currencies.h"
#include "balance/api/installers.h"
#include "station/api/station_signals.h"
#include "station/config/config_provider.h"
#include "station/modules/model_abilities_register.h"
#include "station/modules/module_factory.h"
#include "station/station_installers.h"
#include "support/context_test.h"

namespace orbika::test {

// The wallet and the station's models on the game's own tuning, with no grid, views or robots. Add your installers
// before `Boot`; the station starts empty and the wallet with kStartingCash.
//
//     const auto power = AddModule(station::EModuleType::PowerModule, 2);
class StationModelsTest : public ContextTest {
public:
    static constexpr int kStartingCash = 1'000'000;

    StationModelsTest() {
        Install<balance::CurrencyBalanceInstaller, balance::UpgradeSystemInstaller, balance::CurrenciesInstaller,
                ModelsInstaller, station::BuildingSignalsInstaller, station::BuildingServiceInstaller,
                station::RequirementsValidatorInstaller>();
    }

    station::IStationConfigProvider& Station() { return Get<station::IStationConfigProvider>(); }
    station::IModuleRegister& Modules() { return Station().ModuleRegister(); }
    // The two signals set here replace whatever the caller put in those fields; the other
    // listeners are passed on as given.
    station::StationModuleFactory Factory(station::PurchaseListeners listeners = {}) {
        listeners.EquipmentUpgraded = Get<station::UpgradeEquipmentSignal>();
        listeners.MoneySpent = Get<station::SpentMoneyOnUpgradeModuleSignal>();
        return {Station(), listeners, Get<station::CreateStationModuleSignal>()};
    }

    // A working module in the register. It is not announced.
    std::shared_ptr<station::StationModule> AddModule(station::EModuleType type, int level = 1) {
        auto module = Factory().CreateModule(type, {}, level);
        // The state is set before registration, so the register never holds this module in the
        // state that the factory left it in.
        module->ModuleState = station::EModuleState::Working;
        Modules().RegisterModule(module);
        return module;
    }

    // Returns the live currency of the balance, so a change made through it is what later
    // purchases see.
    balance::ICurrency& Cash() { return Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId); }
    const balance::UpgradeCurrencies& Wallet() {
        return Get<balance::IUpgradeCurrencyBalance>().GetUpgradeCurrencies();
    }

private:
    // Injects the concrete provider, since it is the one to be initialized, while the tests reach
    // it through IStationConfigProvider.
    class LoadTuningCommand : public Command {
        void Execute() override { _provider->Initialize(station::StationTuning::Load(*_remoteConfig)); }

        Inject<station::StationConfigProvider> _provider{this};
        Inject<persistence::IRemoteConfigService> _remoteConfig{this};
    };

    class ModelsInstaller : public framework::Installer {
        void MapInjections(Injector& injector) override {
            using namespace station;
            // Bound as a ready value, so that the wallet's starting amount is known before any
            // boot command runs.
            injector.BindValue<balance::CurrencyInitialConfig>(
                std::make_shared<balance::CurrencyInitialConfig>(kStartingCash));
            // One singleton under both its own type and the interface: what LoadTuningCommand
            // loads into the first is what Station() reads through the second.
            injector.BindSingleton<StationConfigProvider, StationConfigProvider, IStationConfigProvider>();
            injector.BindSingleton<ModelAbilitiesRegister, IModelAbilitiesProvider, IModelAbilitiesRegister>();
        }
        std::vector<CommandType> BootSequenceCommands() const override { return CommandTypes<LoadTuningCommand>(); }
    };
};

}  // namespace orbika::test
