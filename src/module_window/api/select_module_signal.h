#pragma once

#include "engine/core/signal.h"
#include "station/api/module_register.h"
#include "ui/kit/tabs/tab_type.h"

namespace orbika::module_window {

// A module, given either as itself or by its type and instance number, and the tab to show.
struct SelectModuleArgs {
    station::ModulePtr ModuleToSelect;
    station::EModuleType ModuleType = station::EModuleType::None;
    int ModuleIndex = 0;
    ui::ETabType WindowTabType = ui::ETabType::ModuleAndEquipment;
};

// Selects a module and opens its window.
struct SelectModuleSignal : Signal<SelectModuleArgs> {};

}  // namespace orbika::module_window
