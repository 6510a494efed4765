#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/signal.h"
#include "engine/data/enums.h"

namespace orbika::station {

// The states of build mode. 0, which a configurator holds until it is initialised, is none of them.
enum class EConfiguratorState : int32_t {
    None = std::numeric_limits<int32_t>::min(),
    Initializing,
    Idle,
    ModuleSelection,
    ReadyToBuild,
    Configure,
    CriticalEvent,
};
ORBIKA_ENUM(EConfiguratorState, None, Initializing, Idle, ModuleSelection, ReadyToBuild, Configure, CriticalEvent)

// Raised by the builder's interface at every change of state.
struct BuildingStateChangedSignal : Signal<EConfiguratorState> {};

}  // namespace orbika::station
