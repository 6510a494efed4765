/*
 * Sorts a station module's announced equipment into boosts and crew rewards. Command module units
 * go to the abilities register, a dormitory's decoration and beds fill one effector, and a hygiene
 * module supplies both an effector and abilities.
 */
#include "crew/commands/effector_commands.h"

namespace orbika::crew {

using balance::EAbilityType;
using station::EModuleType;

void CommandModuleParametersEffectorCmd::Execute() {
    const auto equipment = _args->SharedDataAs<station::SharedCommandModuleData>();
    if (!equipment) return;

    _abilities->Register(equipment->SupplyBoost, EAbilityType::SupplyBoost, equipment->ModuleId);
    _abilities->Register(equipment->MiningBoost, EAbilityType::MiningBoost, equipment->ModuleId);
    _abilities->Register(equipment->OfflineEarning, EAbilityType::OfflineBoost, equipment->ModuleId);
}

void DormModuleParametersEffectorCmd::Execute() {
    if (!IsBuilt(EModuleType::DormitoryModule)) return;

    const auto effector = std::make_shared<DormParametersEffector>(_args->ModuleInstanceNumber());
    // The effector is registered even when there is no equipment data; it then carries no
    // decoration or bed rewards.
    if (const auto equipment = _args->SharedDataAs<station::SharedDormitoryModuleData>()) {
        effector->ComfortReward.RegisterEffector(equipment->Decoration);
        effector->SleepReward.RegisterEffectors(equipment->BedsEquipment);
    }
    _effectors->RegisterEffector(effector);
}

void HygieneModuleParametersEffectorCmd::Execute() {
    const auto equipment = _args->SharedDataAs<station::SharedHygieneModuleData>();
    // Unlike a dormitory, a built hygiene module without equipment data gets no effector, because
    // this check comes first.
    if (!equipment) return;

    // Only the effector depends on the module being built.
    if (IsBuilt()) {
        _effectors->RegisterModuleEffector(
            std::make_shared<ModuleParametersEffector>(EModuleType::HygieneModule, _args->ModuleInstanceNumber()));
    }
    for (const station::UnitPtr& unit :
         {equipment->HygieneSprayer, equipment->HygieneScannerA, equipment->HygieneScannerB}) {
        _abilities->Register(unit, EAbilityType::ProductionTime, equipment->ModuleId);
    }
}

}  // namespace orbika::crew
