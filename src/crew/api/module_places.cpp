/*
 * Finds, when a module's scene object is created, the components through which the crew uses it,
 * and reads its spawn point on request.
 */
#include "crew/api/module_places.h"

#include "engine/scene/scene_object.h"
#include "platform/log.h"

namespace orbika::crew {

Vec3 ModuleCrewManager::CrewSpawnPosition() const { return _crewSpawnPosition->Position(); }

void ModuleCrewManager::OnCreate() {
    const SceneObject& self = GetObject();
    _interactionManager = self.GetComponentInChildren<IModuleInteractionManager>(Search::IncludeInactive);
    _sleepPhaseManager = self.GetComponentInChildren<IModuleSleepPhaseLocationManager>(Search::IncludeInactive);
    _area = self.GetComponentInChildren<IArea>(Search::IncludeInactive);
    // A missing component is only logged and its reference stays unset. Missing berths aren't
    // reported, as only dormitories have them.
    if (!_interactionManager) {
        Log::Error("Component implementing IModuleInteractionManager not found {}!", self.Name());
    }
    if (!_area) Log::Error("Component implementing IArea not found in {} hierarchy!", self.Name());
}

}  // namespace orbika::crew
