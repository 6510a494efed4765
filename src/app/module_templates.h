#pragma once

#include "station/api/module_parts.h"

namespace orbika::app {

// Gives a module's object what every feature but the station itself needs on it.
void AddFeatureParts(const station::ModuleParts& module);

}  // namespace orbika::app
