#pragma once

#include "crew/api/crew_needs.h"
#include "engine/injection/inject.h"

namespace orbika::framework {
class IAppEventsProvider;
class ILoggerService;
}  // namespace orbika::framework
namespace orbika::persistence {
class ISaveService;
}
namespace orbika::resources {
class IFoodConsumption;
}
namespace orbika::tutorial {
class ITutorialServiceProvider;
}

namespace orbika::crew {

class BedsAssignmentManager;
class CrewSaveService;
class CrewStation;
class DormitoryEffectorsManager;
class ICrewCycleManager;
class ICrewProgressionManager;
class ModuleEffectorsManager;
class Parameter;

// Lowers needs when work ends and restores them when sleep and after-hours do. Meals, washes and fun are reported to it
// one member at a time. It never touches health.
class CrewParametersManager : public Object, public ICrewParameterRecover, public ICrewParameterDecrease {
public:
    void Initialize();

    void RecoverFood(CrewMember& member) override;
    void RecoverSleep(CrewMember& member) override;
    void RecoverComfort(CrewMember& member, const balance::UnitModel* equipment) override;
    void RecoverHygiene(CrewMember& member, const balance::UnitModel* sprayer) override;
    void RecoverFun(CrewMember& member, const balance::UnitModel* funEquipment,
                    const balance::UnitModel* decoration) override;
    float TotalFoodAmount() const override;

    void DecreaseStats(const CrewList& members) override;

private:
    void OnPhaseFinished(const Phase& phase);
    void RecoverEveningAtHome(CrewMember& member);
    void RecoverDormitoryComfort(CrewMember& member);
    void Step(const CrewMember& member, Parameter& need, std::string_view label, float multiplier);
    void Trace(const CrewMember& member, std::string_view what, float value);
    void TraceNeeds(const CrewMember& member);

    Inject<CrewStation> _station{this};
    Inject<ICrewCycleManager> _cycle{this};
    Inject<CrewSaveService> _saves{this};
    Inject<persistence::ISaveService> _saveService{this};
    Inject<ModuleEffectorsManager> _moduleEffectors{this};
    Inject<DormitoryEffectorsManager> _dormitoryEffectors{this};
    Inject<BedsAssignmentManager> _beds{this};
    Inject<ICrewProgressionManager> _progression{this};
    InjectLazy<resources::IFoodConsumption> _food{this};
    Inject<tutorial::ITutorialServiceProvider> _tutorials{this};
    Inject<framework::IAppEventsProvider> _appEvents{this};
    Inject<framework::ILoggerService> _logger{this};
};

// Averages the templates' recovery values, once they have been loaded.
class CrewParametersMultiplierService : public Object, public ICrewParametersMultiplierService {
public:
    // Throws when there is no template.
    void CalculateAverageValue();

private:
    Inject<CrewStation> _station{this};
};

}  // namespace orbika::crew
