#include "crew/api/module_places.h"

#include "engine/scene/scene_object.h"

namespace orbika::crew {

Vec3 ModuleCrewManager::CrewSpawnPosition() const { return _crewSpawnPosition->Position(); }

Ref<IModuleInteractionManager> ModuleCrewManager::InteractionManager() const {
    return GetObject().GetComponentInChildren<IModuleInteractionManager>(Search::IncludeInactive);
}

Ref<IModuleSleepPhaseLocationManager> ModuleCrewManager::SleepPhaseManager() const {
    return GetObject().GetComponentInChildren<IModuleSleepPhaseLocationManager>(Search::IncludeInactive);
}

Ref<IArea> ModuleCrewManager::Area() const {
    return GetObject().GetComponentInChildren<IArea>(Search::IncludeInactive);
}

}  // namespace orbika::crew
