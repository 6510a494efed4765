#pragma once

#include <string>

#include "station/api/module_register.h"
#include "ui/api/window_signals.h"

namespace orbika::module_window {

// Offers a module's next level or, while its timer runs, the ways to shorten that.
class ModuleUpgradePopUpView;

// Any of the actions may be left out. The popup upgrades nothing itself: that is up to `OnAcceptAction`.
struct ModuleUpgradePopUpOptions : ui::WindowOptions {
    station::ModulePtr ModuleData;
    Callback<> OnFocusRequirementsAction;
    Callback<> OnAcceptAction;
    Callback<> OnRejectAction;
    // What opened the popup, for analytics.
    std::string Trigger;
};

}  // namespace orbika::module_window
