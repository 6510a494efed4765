#pragma once

#include <functional>

#include "station/api/module_parts.h"

namespace orbika::station {

// Registers the templates of all that the station shows. `contribute` adds the other features' parts to a module.
void RegisterContent(std::function<void(const ModuleParts&)> contribute);

// What the station's installers expect under the context's root.
void AddSceneObjects(SceneObject& root);

}  // namespace orbika::station
