#pragma once

#include "station/api/module_parts.h"

namespace orbika::app {

// The knobs over producing modules, the marker over a module that is off, and what the saver and the testers' markers
// are made of.
void RegisterResourceTemplates();

// What switches a module off and greys it: its moving and glowing parts, its crew's spots and its colours.
void AddShutOffParts(const station::ModuleParts& module);

}  // namespace orbika::app
