/*
 * Tells whether a config container has the sections that boot relies on, and maps the sections to
 * their names in the stored data. It also pairs the starting modules in use with the game's own.
 */
#include "framework/config/game_wide_config.h"

#include "persistence/api/remote_config.h"

namespace orbika::framework {

bool GameWideConfigContainer::IsWhole() const {
    // ApplicationInfoConfig is not optional and is not tested, so its absence cannot make a config
    // incomplete.
    return CurrencyConfig && ResourcesConfig && CrewOxygenConsumptionConfig && BuildingSystemConfig && CrewSystemConfig;
}

void GameWideConfigContainer::Fields(Archive& a) {
    a("ApplicationInfoConfig", ApplicationInfoConfig);
    a("CurrencyConfig", CurrencyConfig);
    a("ResourcesConfig", ResourcesConfig);
    a("CrewOxygenConsumptionConfig", CrewOxygenConsumptionConfig);
    a("BuildingSystemConfig", BuildingSystemConfig);
    a("CrewSystemConfig", CrewSystemConfig);
}

station::BuildingSystemInitialConfig BuildingSystemConfigOf(const GameWideConfigContainer& inUse) {
    // A missing section gives a default config instead of an error, so a container that fails
    // IsWhole may be passed too.
    station::BuildingSystemInitialConfig config =
        inUse.BuildingSystemConfig.value_or(station::BuildingSystemInitialConfig());
    const auto builtIn = persistence::ReadBuiltInConfig<GameWideConfigContainer>(kGameWideConfigName);
    // Modules keeps the list in use; the built-in list goes beside it and does not replace it.
    if (builtIn.BuildingSystemConfig) config.BuiltInModules = builtIn.BuildingSystemConfig->Modules;
    return config;
}

bool StationResourcesConfigContainer::IsWhole() const {
    return PowerGenerationConfig && OxygenGenerationConfig && FoodGenerationConfig && MiningGenerationConfig;
}

void StationResourcesConfigContainer::Fields(Archive& a) {
    a("PowerGenerationConfig", PowerGenerationConfig);
    a("OxygenGenerationConfig", OxygenGenerationConfig);
    a("FoodGenerationConfig", FoodGenerationConfig);
    a("MiningGenerationConfig", MiningGenerationConfig);
}

}  // namespace orbika::framework
