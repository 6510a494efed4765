#pragma once

#include <algorithm>

#include "crew/api/module_places.h"
#include "crew/api/module_routines.h"
#include "engine/data/random.h"
#include "engine/injection/inject.h"

namespace orbika::balance {
class UnitModel;
}

// Where the day cycle finds the crew somewhere to eat, wash and have fun.
namespace orbika::crew {

// A social module with its spots.
class SocialModule {
public:
    SocialModule(std::shared_ptr<station::IModule> module, Ref<IModuleInteractionManager> interactionManager)
        : InteractionManager(interactionManager), _module(std::move(module)) {}

    const Ref<IModuleInteractionManager> InteractionManager;
    Ref<IArea> Area;

    // Spots
    int TotalLocationsCount() const { return InteractionManager->LocationsCount(); }
    bool HasAvailableSpots() const { return InteractionManager->ActiveVacantCount() > 0; }
    // Picks a vacant one; reserving it is up to the caller.
    Ref<IInteractionLocation> OccupySpot() { return InteractionManager->GetRandomVacantLocation(); }
    bool HasInteractionLocation(Ref<IInteractionLocation> spot) const {
        return InteractionManager->HasInteractionLocation(spot);
    }

    // The first unit whose id contains the text, or null.
    std::shared_ptr<balance::UnitModel> GetEquipmentModel(std::string_view id) const;
    std::shared_ptr<balance::UnitModel> GetDecorationEquipment() const;

private:
    std::shared_ptr<station::IModule> _module;
};

// The social modules, which fill up in the order they were registered.
class SocialModulesRegister : public Object {
public:
    void RegisterModule(std::shared_ptr<SocialModule> module) { _modules.push_back(std::move(module)); }
    // Unset when there is none.
    Ref<IInteractionLocation> OccupyVacantLocation();
    std::shared_ptr<SocialModule> GetModuleByLocation(Ref<IInteractionLocation> spot) const;

private:
    std::vector<std::shared_ptr<SocialModule>> _modules;
};

// The routines of one kind, each listed once, over which the crew are spread by chance.
template <class TRoutine>
class RoutineRegister : public Object {
public:
    // Unset when there is none.
    Ref<TRoutine> GetRandomModule() { return _modules.empty() ? nullptr : _random.Pick(_modules); }

protected:
    void Add(Ref<TRoutine> routine) {
        if (std::ranges::find(_modules, routine) == _modules.end()) _modules.push_back(routine);
    }

private:
    std::vector<Ref<TRoutine>> _modules;
    RandomGenerator _random;
};

class FoodModulesRegister : public RoutineRegister<IFoodModuleRoutine> {
public:
    void RegisterModule(Ref<IFoodModuleRoutine> routine) { Add(routine); }
};

class HygieneModulesRegister : public RoutineRegister<IHygieneModuleRoutine> {
public:
    // It also initialises the routine.
    void RegisterModule(Ref<IHygieneModuleRoutine> routine);

private:
    Inject<ICrewCycleManager> _cycleManager{this};
};

}  // namespace orbika::crew
