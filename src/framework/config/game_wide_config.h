#pragma once

#include <optional>

#include "balance/api/currencies.h"
#include "crew/api/crew_initial_config.h"
#include "meta/api/application_info_config.h"
#include "resources/api/initial_configs.h"
#include "station/api/starting_station.h"

// The two configs that several features start from. Each is read from the remote configuration or, when that has no
// whole one, from the resource of the same name.
namespace orbika::framework {

inline constexpr const char* kGameWideConfigName = "GameWideInitialConfig";
inline constexpr const char* kResourcesConfigName = "ResourcesInitialConfig";

struct GameWideConfigContainer {
    meta::ApplicationInfoConfig ApplicationInfoConfig;
    std::optional<balance::CurrencyInitialConfig> CurrencyConfig;
    std::optional<resources::StationResourcesDefaultConfig> ResourcesConfig;
    std::optional<resources::CrewOxygenConsumptionConfig> CrewOxygenConsumptionConfig;
    std::optional<station::BuildingSystemInitialConfig> BuildingSystemConfig;
    std::optional<crew::CrewSystemInitialConfig> CrewSystemConfig;

    bool IsWhole() const;
    void Fields(Archive& a);
};

// The station's starting modules of the config in use, with the game's own beside a published one's; none where the
// config has no such section.
station::BuildingSystemInitialConfig BuildingSystemConfigOf(const GameWideConfigContainer& inUse);

struct StationResourcesConfigContainer {
    std::optional<resources::PowerModuleResourceGenConfig> PowerGenerationConfig;
    std::optional<resources::OxygenModuleResourceGenConfig> OxygenGenerationConfig;
    std::optional<resources::FoodModuleResourceGenConfig> FoodGenerationConfig;
    std::optional<resources::MiningModuleResourceGenConfig> MiningGenerationConfig;

    bool IsWhole() const;
    void Fields(Archive& a);
};

}  // namespace orbika::framework
