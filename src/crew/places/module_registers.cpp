/*
 * Finds the crew a free spot in the social modules and the units that go with it, and sets up
 * hygiene routines as they are registered.
 */
#include "crew/places/module_registers.h"

#include "station/api/shared_module_data.h"

namespace orbika::crew {
namespace {

constexpr std::string_view kDecorationId = "equipment-player";

}  // namespace

std::shared_ptr<balance::UnitModel> SocialModule::GetEquipmentModel(std::string_view id) const {
    return station::SharedStationModuleData::GetUnitModelById(*_module, id);
}

std::shared_ptr<balance::UnitModel> SocialModule::GetDecorationEquipment() const {
    return GetEquipmentModel(kDecorationId);
}

Ref<IInteractionLocation> SocialModulesRegister::OccupyVacantLocation() {
    for (const auto& module : _modules) {
        // A later module is tried only when those before it have no vacant spot. Nothing is
        // reserved here, so two calls may return the same spot.
        if (module->HasAvailableSpots()) return module->OccupySpot();
    }
    return nullptr;
}

std::shared_ptr<SocialModule> SocialModulesRegister::GetModuleByLocation(Ref<IInteractionLocation> spot) const {
    for (const auto& module : _modules) {
        if (module->HasInteractionLocation(spot)) return module;
    }
    return nullptr;
}

void HygieneModulesRegister::RegisterModule(Ref<IHygieneModuleRoutine> routine) {
    Add(routine);
    // Add leaves out a routine already listed, yet this runs at every registration.
    routine->Initialize(*_cycleManager);
}

}  // namespace orbika::crew
