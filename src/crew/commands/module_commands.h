#pragma once

#include "crew/api/beds_assignment_manager.h"
#include "crew/api/crew_assignment_manager.h"
#include "crew/api/crew_service.h"
#include "crew/api/crew_station.h"
#include "crew/commands/module_command.h"
#include "crew/places/area_managers.h"
#include "crew/places/module_registers.h"

namespace orbika::resources {
class IResourceGenerationManager;
}
namespace orbika::station {
class IModelAbilitiesRegister;
}

// What the crew does with a module that has been built or restored.
namespace orbika::crew {

// Gives the module its crew module, registers its area and beds, and brings its saved crew onto the floor.
class OnModuleAddedCmd : public ModuleCommand {
    void Execute() override;
    CrewModulePtr FindOrCreateCrewModule();
    void RegisterPlaces(const CrewModulePtr& module, ModuleCrewManager& room);
    void SpawnCrew(const CrewModulePtr& module);
    void OpenBeds(const station::SharedDormitoryModuleData& dormitory);
    void MarkOccupiedBeds();

    Inject<CrewStation> _station{this};
    Inject<CrewService> _crewService{this};
    Inject<CrewSaveService> _saves{this};
    Inject<CrewAssignmentManager> _assignments{this};
    Inject<CrewCycleManager> _cycle{this};
    Inject<BedsAssignmentManager> _beds{this};
    Inject<StationAreaManager> _stationArea{this};
    Inject<DormitoryAreaManager> _dormitoryAreas{this};
    Inject<station::IModelAbilitiesRegister> _abilities{this};
    Inject<NoCrewSignal> _noCrewSignal{this};
    Inject<framework::ILoggerService> _logger{this};
};

class SocialModuleRegistrationCmd : public ModuleCommand {
    void Execute() override;

    Inject<SocialModulesRegister> _register{this};
};

// What the registrations of food and hygiene modules share.
class RoutineRegistrationCmd : public ModuleCommand {
protected:
    void Connect(IModuleRoutine& routine) const;
    // Hands the unit's interaction time over now, and again whenever the unit's level changes.
    void FollowInteractionTime(const station::UnitPtr& unit,
                               std::function<void(const std::string& id, float seconds)> set);

private:
    Inject<ICrewParameterRecover> _recover{this};
};

class FoodModuleRegistrationCmd : public RoutineRegistrationCmd {
    void Execute() override;

    Inject<FoodModulesRegister> _register{this};
    Inject<ICrewCycleManager> _cycle{this};
    InjectLazy<resources::IFoodConsumption> _food{this};
    InjectLazy<resources::IResourceGenerationManager> _generators{this};
};

class HygieneModuleRegistrationCmd : public RoutineRegistrationCmd {
    void Execute() override;

    Inject<HygieneModulesRegister> _register{this};
};

}  // namespace orbika::crew
