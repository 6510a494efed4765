#pragma once

#include "engine/core/signal.h"
#include "resources/api/consumers.h"

namespace orbika::resources {

// A module's power consumer was switched off by a shortage, or was started (again).
struct ModulePowerShutOffSignal : Signal<ResourceLackEventArgs> {};
struct ModuleStartConsumptionSignal : Signal<ResourceLackEventArgs> {};

}  // namespace orbika::resources
