#pragma once

#include "engine/core/event.h"

namespace orbika::framework {

// The application's focus, pause and quit, for objects that are not components.
class IAppEventsProvider {
public:
    virtual ~IAppEventsProvider() = default;

    Event<bool> OnApplicationFocusEvent;
    Event<bool> OnApplicationPauseEvent;
    Event<> OnApplicationQuitEvent;
};

}  // namespace orbika::framework
