#pragma once

#include "engine/core/event.h"

namespace orbika::critical_events {

// A module's fire view, as the other components of the module see it.
class ICritEventsManager {
public:
    virtual ~ICritEventsManager() = default;

    Event<bool> OnAlarmInModule;
    // The meshes have been given their alarm materials, or their own again.
    Event<bool> OnAlarmMaterialSwitch;
};

}  // namespace orbika::critical_events
