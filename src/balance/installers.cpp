/*
 * Binds the balance services to their interfaces and lists the boot commands that make them ready.
 * Binding alone leaves several services unconfigured: a command reads the configuration and hands
 * it to the concrete class, which it reaches from the injected interface by a cast. Currencies
 * share one command template that differs by type and by the field with the starting amount.
 */
#include "balance/api/installers.h"

#include "balance/api/currency_commands.h"
#include "balance/api/unit_assets.h"
#include "balance/boosters/booster_service.h"
#include "balance/income/income_services.h"
#include "balance/units/construction_economics_provider.h"
#include "balance/units/game_unit_register.h"
#include "balance/wallet/wallet.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"
#include "persistence/api/remote_config.h"

namespace orbika::balance {
namespace {

// The second argument is a pointer to a member, so the choice of field is fixed at compile time
// and a new currency needs just a type and a field.
template <class T, int CurrencyInitialConfig::*kStartingAmount>
class InitializeGameCurrencyCommand : public InitializeCurrencyCommand {
    // The unary star binds before the member access, so this reads the chosen field of the
    // injected config.
    void Execute() override { Register(std::make_shared<T>(*_config.*kStartingAmount)); }

    Inject<CurrencyInitialConfig> _config{this};
};

class InitializeHardCurrencyCommand
    : public InitializeGameCurrencyCommand<HardCurrency, &CurrencyInitialConfig::HardCurrencyAmount> {};
class InitializeSoftCurrencyCommand
    : public InitializeGameCurrencyCommand<SoftCurrency, &CurrencyInitialConfig::SoftCurrencyAmount> {};
// Mind the crossing of names: the gold amount belongs to KeyBCurrency, the titanium amount to
// KeyACurrency. Swapping the types would swap the starting amounts.
class InitializeKeyGoldCurrencyCommand
    : public InitializeGameCurrencyCommand<KeyBCurrency, &CurrencyInitialConfig::KeyGoldCurrencyAmount> {};
class InitializeKeyTitaniumCurrencyCommand
    : public InitializeGameCurrencyCommand<KeyACurrency, &CurrencyInitialConfig::KeyTitaniumCurrencyAmount> {};

class LoadDefaultUnitModelsCommand : public LoadUnitModelsAssetCommand {
public:
    LoadDefaultUnitModelsCommand() : LoadUnitModelsAssetCommand("UnitConfigCollection") {}
};

class ConstructionEconomicsInitializationCommand : public Command {
    void Execute() override {
        const std::string name = "SkipConstructionCostConfig";
        _logger->PrintLog(name + ": Initialization Started");
        // The one name serves for both arguments of the lookup and for the log lines, so a change
        // to it moves them together.
        const auto config = _remoteConfig->GetCachedOrBuiltIn<SkipConstructionCostConfig>(name, name);
        framework::Logger::LogRcConfigNoStack(name, config);
        // Initialize belongs to the concrete class. If another implementation is bound to the
        // interface, the cast gives null and the configuration is passed over.
        if (auto* provider = dynamic_cast<ConstructionEconomicsProvider*>(_economics.Get()))
            provider->Initialize(config);
        _logger->PrintLog(name + ": Initialization Finish");
    }

    Inject<IConstructionEconomics> _economics{this};
    Inject<persistence::IRemoteConfigService> _remoteConfig{this};
    Inject<framework::ILoggerService> _logger{this};
};

class IncomeServiceInitializeCommand : public Command {
    void Execute() override {
        _logger->PrintLog("Initialize Income Service Command Begin", "[AppContext]");
        if (auto* service = dynamic_cast<IncomeService*>(_service.Get())) {
            // Has to come before the ticks start: RunTicks reads its period from this
            // configuration, and its loop ends after one tick unless Initialize has set the
            // service running.
            service->Initialize(persistence::ReadBuiltInConfig<IncomeServiceConfig>("Config/IncomeServiceConfig"));
            // The provider drives the routine, as the service has no coroutine provider of its
            // own.
            _coroutines->StartCoroutine(service->RunTicks());
        }
        _logger->PrintLog("Initialize Income Service Command End", "[AppContext]");
    }

    Inject<IIncomeService> _service{this};
    Inject<framework::ILoggerService> _logger{this};
    Inject<framework::ICoroutineProvider> _coroutines{this};
};

class IncomeSaveServiceInitializeCommand : public Command {
    // Hands over the save service that Save and Load write to and read from, so it must run before
    // a node is stored or loaded.
    void Execute() override { _incomeSaves->Initialize(*_saves); }

    Inject<persistence::ISaveService> _saves{this};
    Inject<IIncomeSaveService> _incomeSaves{this};
};

class BoosterServiceInitializeCommand : public Command {
    void Execute() override {
        _logger->PrintLog("Initialize Booster Service Command Begin");
        if (auto* service = dynamic_cast<BoosterService*>(_service.Get())) {
            // Starts no routine here, unlike the income command: the booster service injects a
            // coroutine provider itself.
            service->Initialize(persistence::ReadBuiltInConfig<BoosterServiceConfig>("Config/BoosterServiceConfig"));
        }
        _logger->PrintLog("Initialize Booster Service Command End");
    }

    Inject<IBoosterService> _service{this};
    Inject<framework::ILoggerService> _logger{this};
};

}  // namespace

void CurrencyBalanceInstaller::MapInjections(Injector& injector) {
    // One instance stands behind both interfaces, so the validator judges the same balance that
    // the other interface changes.
    injector.BindSingleton<CurrencyBalance, ICurrencyBalance, ICurrencyValidator>(Scope::Shared);
}

void UpgradeSystemInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<GameUnitRegister, IGameUnitRegister>();
    injector.BindSingleton<UpgradeCurrencyBalance, IUpgradeCurrencyBalance>(Scope::Shared);
}

std::vector<CommandType> CurrenciesInstaller::BootSequenceCommands() const {
    // Each currency is registered in the entry just before the one that assigns it for upgrades;
    // keep the pairs together when adding one.
    return CommandTypes<InitializeHardCurrencyCommand, AssignUpgradeCurrencyCommand<HardCurrency>,
                        InitializeSoftCurrencyCommand, AssignUpgradeCurrencyCommand<SoftCurrency>,
                        InitializeKeyGoldCurrencyCommand, AssignUpgradeCurrencyCommand<KeyBCurrency>,
                        InitializeKeyTitaniumCurrencyCommand, AssignUpgradeCurrencyCommand<KeyACurrency>>();
}

std::vector<CommandType> DefaultUnitLoadingInstaller::BootSequenceCommands() const {
    return CommandTypes<LoadDefaultUnitModelsCommand>();
}

void ConstructionEconomicsInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<ConstructionEconomicsProvider, IConstructionEconomics>(Scope::Shared);
}

std::vector<CommandType> ConstructionEconomicsInstaller::BootSequenceCommands() const {
    return CommandTypes<ConstructionEconomicsInitializationCommand>();
}

void IncomeServiceInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<IncomeService, IIncomeService>(Scope::Shared);
    injector.BindSingleton<IncomeSaveService, IIncomeSaveService>(Scope::Shared);
}

std::vector<CommandType> IncomeServiceInstaller::BootSequenceCommands() const {
    // Both services need their command. The income one gets its periods and its tick, the save one
    // its storage, and neither command uses the other's service.
    return CommandTypes<IncomeServiceInitializeCommand, IncomeSaveServiceInitializeCommand>();
}

void BoosterServiceInstaller::MapInjections(Injector& injector) {
    // The three interfaces must share one instance, since the service keeps the boosters and
    // boostables it makes in its own maps and does not recognise a booster made elsewhere.
    injector.BindSingleton<BoosterService, IBoosterService, IBoostableFactory, IBoosterFactory>(Scope::Shared);
}

std::vector<CommandType> BoosterServiceInstaller::BootSequenceCommands() const {
    return CommandTypes<BoosterServiceInitializeCommand>();
}

}  // namespace orbika::balance
