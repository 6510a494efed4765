#include "framework/config/game_wide_config.h"

namespace orbika::framework {

bool GameWideConfigContainer::IsWhole() const {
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
