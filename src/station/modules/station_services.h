#pragma once

#include "engine/injection/inject.h"
#include "station/api/global_productivity.h"
#include "station/api/station_config_provider.h"

// Two small services that answer from the module register and keep nothing themselves.
namespace orbika::station {

// Judges requirements by the modules that stand on the station.
class ModuleRequirementsValidator final : public Object, public IModuleRequirementsValidator {
public:
    bool MeetsRequirements(const std::vector<Requirement>& requirements, const IModule* module) const override;

private:
    bool Meets(const Requirement& requirement, const IModule* module) const;

    Inject<IStationConfigProvider> _station{this};
};

// Reads the station's multipliers off the command module's equipment.
class GlobalProductivityService final : public Object, public IGlobalProductivityService {
public:
    float GetGeneratorProductivityBonus() const override;
    float GetMiningProductivityBonus() const override;
    float GetOfflineProductivityBonus() const override;

private:
    float BonusOf(std::string_view equipmentId, balance::EAbilityType ability) const;

    Inject<IStationConfigProvider> _station{this};
};

}  // namespace orbika::station
