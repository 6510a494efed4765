/*
 * Copies a module's ability values into its announcement as that is constructed.
 */
#include "station/api/station_signals.h"

namespace orbika::station {

StationModuleAddedSignalArgs::StationModuleAddedSignalArgs(Ref<SceneObject> moduleInstance, ModulePtr model)
    : ModuleAnnouncementArgs(std::move(moduleInstance), std::move(model)) {
    // Read through `Model`, because the base's initializer has already moved from `model`.
    for (const balance::UnitAbility& ability : Model->ModuleAbilities()) {
        ModuleAbilities.TryAdd(ability, Model->GetAbilityValueByType(ability.Type));
    }
}

}  // namespace orbika::station
