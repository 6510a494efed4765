#include "station/modules/station_services.h"

#include <algorithm>

#include "station/api/shared_module_data.h"

namespace orbika::station {
namespace {

// A command module that has no such equipment at all, rather than equipment not yet bought, doubles the output.
constexpr float kBonusWithoutEquipment = 2;

const IModule* HighestOfType(const IModuleRegister& modules, EModuleType type) {
    const std::vector<ModulePtr>& candidates = modules.GetModulesOfType(type);
    return candidates.empty() ? nullptr : std::ranges::max_element(candidates, {}, &IModule::Level)->get();
}

}  // namespace

bool ModuleRequirementsValidator::MeetsRequirements(const std::vector<Requirement>& requirements,
                                                    const IModule* module) const {
    return std::ranges::all_of(requirements,
                               [&](const Requirement& requirement) { return Meets(requirement, module); });
}

bool ModuleRequirementsValidator::Meets(const Requirement& requirement, const IModule* module) const {
    if (requirement.TypeOfDemand != EDemandType::Module) return true;

    const IModuleRegister& modules = _station->ModuleRegister();
    const EModuleType type = requirement.ModuleType;
    // The command module counts in any state, so that its own upgrade locks nothing.
    const int count =
        type == EModuleType::CommandModule ? modules.NumberOfModules(type) : modules.NumberOfWorkingModules(type);
    if (count < requirement.Amount) return false;

    const IModule* judged = requirement.Scope == ERequirementScope::Global ? HighestOfType(modules, type) : module;
    return (judged ? judged->Level() : 0) >= requirement.Level;
}

float GlobalProductivityService::GetGeneratorProductivityBonus() const {
    return BonusOf("equipment-supply-boost", balance::EAbilityType::SupplyBoost);
}

float GlobalProductivityService::GetMiningProductivityBonus() const {
    return BonusOf("equipment-mining-boost", balance::EAbilityType::MiningBoost);
}

float GlobalProductivityService::GetOfflineProductivityBonus() const {
    return BonusOf("equipment-offline-earning", balance::EAbilityType::OfflineBoost);
}

float GlobalProductivityService::BonusOf(std::string_view equipmentId, balance::EAbilityType ability) const {
    const ModulePtr command = _station->ModuleRegister().FirstOfType(EModuleType::CommandModule);
    if (!command) return 1;

    const UnitPtr equipment = SharedStationModuleData::GetUnitModelById(*command, equipmentId);
    return equipment ? FromPercentToMultiplier(equipment->GetAbilityValueByType(ability)) : kBonusWithoutEquipment;
}

}  // namespace orbika::station
