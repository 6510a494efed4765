#pragma once

#include "balance/api/unit_model.h"
#include "crew/api/crew_signals.h"
#include "engine/data/ordered_map.h"
#include "station/api/module_type.h"

// Effectors tie the equipment of modules to the needs of those who work and sleep in them.
namespace orbika::crew {

// The equipment behind one reward or penalty.
class ParameterEffector {
public:
    // Null units are left out.
    void RegisterEffector(std::shared_ptr<balance::UnitModel> unit);
    void RegisterEffectors(const std::vector<std::shared_ptr<balance::UnitModel>>& units);

    // The sum of the units' values, and never negative.
    float CalculateMultiplier(balance::EAbilityType ability) const;

private:
    std::vector<std::shared_ptr<balance::UnitModel>> _units;
};

// A dormitory's. Only comfort is read, since a sleeper's own bunk decides its sleep.
struct DormParametersEffector {
    explicit DormParametersEffector(int moduleIndex) : ModuleIndex(moduleIndex) {}

    const int ModuleIndex;
    ParameterEffector FunReward;
    ParameterEffector ComfortReward;
    ParameterEffector SleepReward;
};

// A work module's.
struct ModuleParametersEffector {
    ModuleParametersEffector(station::EModuleType moduleType, int moduleIndex)
        : ModuleType(moduleType), ModuleIndex(moduleIndex) {}

    const station::EModuleType ModuleType;
    const int ModuleIndex;
    ParameterEffector ComfortReward;
};

// The whole station's. No rule fills or reads them.
struct GlobalEffectsManager {
    ParameterEffector FunPenalty;
    ParameterEffector ComfortReward;
};

// Finds a dormitory's effector.
class DormitoryEffectorsManager : public Object {
public:
    void RegisterEffector(std::shared_ptr<DormParametersEffector> effector) { _effectors.insert(std::move(effector)); }
    // Null when there is none.
    const DormParametersEffector* GetEffectorFor(int dormIndex) const;

private:
    OrderedSet<std::shared_ptr<DormParametersEffector>> _effectors;
};

// Finds the effector of the module that a member works in.
class ModuleEffectorsManager : public Object {
public:
    void RegisterModuleEffector(std::shared_ptr<ModuleParametersEffector> effector) {
        _effectors.insert(std::move(effector));
    }

    // Only a member that has been registered is followed from module to module.
    void RegisterCrew(const CrewMemberAddedArgs& args) { _workplaces.Set(args.CrewMember, args.Module); }
    void AssignCrewToModule(const CrewSignalArgs& args) { SetWorkplace(args.CrewMember, args.CrewModule); }
    void UnregisterCrew(const CrewMemberPtr& member) { SetWorkplace(member, nullptr); }

    // Null when there is none.
    const ModuleParametersEffector* GetModuleParametersEffectorFor(const CrewMemberPtr& member) const;

private:
    void SetWorkplace(const CrewMemberPtr& member, CrewModulePtr module);

    OrderedSet<std::shared_ptr<ModuleParametersEffector>> _effectors;
    OrderedMap<CrewMemberPtr, CrewModulePtr> _workplaces;
};

}  // namespace orbika::crew
