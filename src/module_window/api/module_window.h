#pragma once

#include "crew/api/vocabulary.h"
#include "station/api/module.h"
#include "ui/api/window_signals.h"
#include "ui/kit/tabs/tab_type.h"

namespace orbika::camera {
class ICameraManipulator;
}
namespace orbika::tutorial {
class ITutorialServiceProvider;
}

namespace orbika::module_window {

// The window of the selected module. Other features open it with `SelectModuleSignal`.
class ModuleWindowView;

struct CrewPopupOptions {
    // Null for a module that has no crew side yet.
    crew::CrewModulePtr Module;
};

struct ModuleTabOptions {
    station::ModulePtr SelectedModule;
    station::EquipmentMap SelectedModuleEquipment;
};

struct ModuleWindowOptions : ui::WindowOptions {
    CrewPopupOptions CrewOptions;
    ModuleTabOptions ModuleOptions;
    Ref<camera::ICameraManipulator> CameraManipulator;
    Ref<tutorial::ITutorialServiceProvider> TutorialServiceProvider;
    // Tells the player that no builder robot is free.
    Callback<> ShowDenyUpgradeNotificationAction;
    ui::ETabType ActiveTab = ui::ETabType::ModuleAndEquipment;
};
using ModuleWindowOptionsPtr = std::shared_ptr<ModuleWindowOptions>;

// Points the open window at another module.
struct ModuleSelectionSignal : Signal<ModuleWindowOptionsPtr> {};

// The tags of the markers that tutorials may point at, beside those of the tabs and of the equipment.
namespace markers {
inline constexpr const char* kClose = "UIModuleWindowCloseButton";
inline constexpr const char* kLevelUp = "UIModuleLevelUpButton";
inline constexpr const char* kPopupBuy = "UIModuleUpgradeBuyButton";
inline constexpr const char* kPopupSkip = "UIModuleUpgradeSkipButton";
inline constexpr const char* kUpgradeEquipment = "UIEquipmentUpgradeButton";
inline constexpr const char* kAssignCrew = "UIModuleCrewAssignButton";
inline constexpr const char* kReviveCrew = "UIModuleCrewReviveButton";
inline constexpr const char* kUpgradeShuttle = "UIShuttleUpgradeButton";
inline constexpr const char* kAssignPilot = "UIShuttlePilotAssignButton";
inline constexpr const char* kRevivePilot = "UIShuttlePilotReviveButton";
}  // namespace markers

}  // namespace orbika::module_window
