#pragma once

#include "engine/canvas/sprite.h"
#include "engine/core/callback.h"
#include "ui/api/window_signals.h"

namespace orbika::critical_events {

// The alert that a fire has broken out; closing it starts the countdown.
class FireStationPopup;
// The results; closing either ends the event.
class CritEventSuccessPopup;
class CritEventFailPopup;

struct FireStationPopupOptions : ui::WindowOptions {
    Callback<> CloseAction;
};
struct CritEventSuccessPopupOptions : ui::WindowOptions {
    Sprite ModuleIcon;
    Callback<> CloseAction;
};
struct CritEventFailPopupOptions : ui::WindowOptions {
    Sprite ModuleIcon;
    Callback<> CloseAction;
};

}  // namespace orbika::critical_events
