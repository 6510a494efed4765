#pragma once

#include "station/api/module_register.h"
#include "ui/api/window_signals.h"

namespace orbika::module_window {

// Offers a module's next level, or shortens its running upgrade.
class ModuleUpgradePopUpView;

struct ModuleUpgradePopUpOptions : ui::WindowOptions {
    station::ModulePtr ModuleData;
    // Run by the requirement hint's button, the buy button and the close button. Any may be unset.
    Callback<> OnFocusRequirementsAction;
    Callback<> OnAcceptAction;
    Callback<> OnRejectAction;
    // What opened it, for analytics.
    std::string Trigger;
};

}  // namespace orbika::module_window
