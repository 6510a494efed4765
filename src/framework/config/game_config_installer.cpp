/*
 * Fills nine config records during boot from two game-wide configs. The installer binds each
 * record as a singleton, and its two boot commands assign into those same objects, so whoever was
 * injected with a record sees the loaded values. Each command reads and checks its whole container
 * first, and a lacking section throws before that command has written a record. The generation
 * records also receive values from the game's own config, so that saves made under it still fit.
 */
#include "framework/config/game_config_installer.h"

#include <algorithm>

#include "framework/config/game_wide_config.h"
#include "persistence/api/remote_config.h"
#include "platform/log.h"

namespace orbika::framework {
namespace {

// A published config that lacks a section is not used: it is cached, and would stop every later boot.
template <class Container>
Container ReadWholeConfig(persistence::IRemoteConfigService& remoteConfig, const std::string& name) {
    const auto container = remoteConfig.GetCachedOrBuiltIn<Container>(name, name);
    // The callers dereference the sections without a check of their own, so an incomplete
    // container must not get past this point.
    if (!container.IsWhole()) throw JsonError(name + " lacks a section");
    return container;
}

// A published limit that is lower than the game's own takes no stacks that a save holds, and a published cycle carries
// on a countdown saved under the game's own.
template <class Config>
void KeepBuiltInLimit(Config& config, const std::optional<Config>& builtIn) {
    // StacksLimit itself stays as published. A published 5 beside a built-in 8 keeps 8, and a
    // published 10 keeps 10. Without a built-in section the 0 lets the published limit stand.
    config.KeptStacksLimit = std::max(config.StacksLimit, builtIn ? builtIn->StacksLimit : 0);
    if (builtIn) config.BuiltInCycleDurationData = builtIn->CycleDurationData;
}

}  // namespace

// Fills the five records of the general config. The building record goes through
// BuildingSystemConfigOf, which adds the game's own modules, while the other four are plain
// copies.
class GameConfigInitializationCommand : public Command {
    void Execute() override {
        Log::Info("{}: Initialization Started", kGameWideConfigName);
        const auto container = ReadWholeConfig<GameWideConfigContainer>(*_remoteConfig, kGameWideConfigName);
        *_building = BuildingSystemConfigOf(container);
        *_crew = *container.CrewSystemConfig;
        *_currency = *container.CurrencyConfig;
        *_resources = *container.ResourcesConfig;
        *_oxygenConsumption = *container.CrewOxygenConsumptionConfig;
        // Reached only if nothing above threw, so a start without a finish in the log means that
        // the config was not applied.
        Log::Info("{}: Initialization Finished", kGameWideConfigName);
    }

    Inject<persistence::IRemoteConfigService> _remoteConfig{this};
    Inject<station::BuildingSystemInitialConfig> _building{this};
    Inject<crew::CrewSystemInitialConfig> _crew{this};
    Inject<balance::CurrencyInitialConfig> _currency{this};
    Inject<resources::StationResourcesDefaultConfig> _resources{this};
    Inject<resources::CrewOxygenConsumptionConfig> _oxygenConsumption{this};
};

class ResourceGenerationConfigInitializer : public Command {
    void Execute() override {
        const auto container = ReadWholeConfig<StationResourcesConfigContainer>(*_remoteConfig, kResourcesConfigName);
        *_power = *container.PowerGenerationConfig;
        *_oxygen = *container.OxygenGenerationConfig;
        *_food = *container.FoodGenerationConfig;
        *_mining = *container.MiningGenerationConfig;
        // Read separately, because the container above may be the published one. The sections are
        // passed on as optionals, so this one needs no check for wholeness.
        const auto builtIn = persistence::ReadBuiltInConfig<StationResourcesConfigContainer>(kResourcesConfigName);
        // These calls must follow the assignments above, which replace whole records and would
        // overwrite what is set here.
        KeepBuiltInLimit(*_power, builtIn.PowerGenerationConfig);
        KeepBuiltInLimit(*_oxygen, builtIn.OxygenGenerationConfig);
        KeepBuiltInLimit(*_food, builtIn.FoodGenerationConfig);
        KeepBuiltInLimit(*_mining, builtIn.MiningGenerationConfig);
    }

    Inject<persistence::IRemoteConfigService> _remoteConfig{this};
    Inject<resources::PowerModuleResourceGenConfig> _power{this};
    Inject<resources::OxygenModuleResourceGenConfig> _oxygen{this};
    Inject<resources::FoodModuleResourceGenConfig> _food{this};
    Inject<resources::MiningModuleResourceGenConfig> _mining{this};
};

// The commands read different configs and write different records, so neither depends on the
// other's result.
std::vector<CommandType> GameConfigInstaller::BootSequenceCommands() const {
    return CommandTypes<GameConfigInitializationCommand, ResourceGenerationConfigInitializer>();
}

// Singletons are essential here: with a new instance for each request, the commands would fill
// records that nobody else reads.
void GameConfigInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<balance::CurrencyInitialConfig>();
    injector.BindSingleton<station::BuildingSystemInitialConfig>();
    injector.BindSingleton<crew::CrewSystemInitialConfig>();
    injector.BindSingleton<resources::StationResourcesDefaultConfig>();
    injector.BindSingleton<resources::CrewOxygenConsumptionConfig>();
    injector.BindSingleton<resources::PowerModuleResourceGenConfig>();
    injector.BindSingleton<resources::OxygenModuleResourceGenConfig>();
    injector.BindSingleton<resources::FoodModuleResourceGenConfig>();
    injector.BindSingleton<resources::MiningModuleResourceGenConfig>();
}

}  // namespace orbika::framework
