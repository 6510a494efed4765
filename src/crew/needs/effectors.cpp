/*
 * Adds up what equipment gives towards a need, and finds the equipment that counts for a dormitory
 * or for a member's workplace. Both lookups go through the registered effectors in turn, and the
 * second first needs the member's module.
 */
#include "crew/needs/effectors.h"

#include "crew/api/crew_module.h"

namespace orbika::crew {

void ParameterEffector::RegisterEffector(std::shared_ptr<balance::UnitModel> unit) {
    if (unit) _units.push_back(std::move(unit));
}

void ParameterEffector::RegisterEffectors(const std::vector<std::shared_ptr<balance::UnitModel>>& units) {
    for (const auto& unit : units) RegisterEffector(unit);
}

float ParameterEffector::CalculateMultiplier(balance::EAbilityType ability) const {
    double sum = 0;
    for (const auto& unit : _units) sum += unit->GetAbilityValueByType(ability);
    // Negative values take from the others, but the total stops at 0: 0.5 and -0.75 give 0, not
    // -0.25.
    return sum > 0 ? static_cast<float>(sum) : 0;
}

const DormParametersEffector* DormitoryEffectorsManager::GetEffectorFor(int dormIndex) const {
    for (const auto& effector : _effectors) {
        if (effector->ModuleIndex == dormIndex) return effector.get();
    }
    return nullptr;
}

const ModuleParametersEffector* ModuleEffectorsManager::GetModuleParametersEffectorFor(
    const CrewMemberPtr& member) const {
    const CrewModulePtr module = _workplaces.GetOr(member);
    if (!module) return nullptr;

    for (const auto& effector : _effectors) {
        if (effector->ModuleType == module->ModuleType() && effector->ModuleIndex == module->Index)
            return effector.get();
    }
    return nullptr;
}

void ModuleEffectorsManager::SetWorkplace(const CrewMemberPtr& member, CrewModulePtr module) {
    // Only an entry that RegisterCrew made is overwritten, so a member that leaves its module
    // stays known, with a null one.
    if (CrewModulePtr* workplace = _workplaces.TryGet(member)) *workplace = std::move(module);
}

}  // namespace orbika::crew
