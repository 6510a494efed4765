#pragma once

#include <functional>

#include "station/api/module_parts.h"

namespace orbika::station {

// Registers the placed object and the preview of every type of module. `contribute` runs for each placed one, once the
// station's own share of it is in place.
void RegisterModuleTemplates(std::function<void(const ModuleParts&)> contribute);

}  // namespace orbika::station
