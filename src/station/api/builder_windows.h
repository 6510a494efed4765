#pragma once

#include "engine/canvas/sprite.h"
#include "station/api/module_register.h"
#include "ui/api/window_signals.h"

namespace orbika::balance {
class ICurrency;
}

// The builder's windows that other features may open or look for.
namespace orbika::station {

// The catalogue and the placement panel, which only the builder opens.
class StationModulesCatalogueWindow;
class BuilderSelectedModuleWindow;

// Says that every robot is busy, and offers to speed one's job up.
class BuilderNotificationPopUpWindow;

struct BuilderNotificationPopUpWindowOptions : ui::WindowOptions {
    Callback<> CloseAction;
    Callback<> SkipBuildAction;
};

// Counts a first construction down, and shortens it for gems or a video.
class UnderConstructionPopUpWindow;

struct UnderConstructionPopUpWindowOptions : ui::WindowOptions {
    ModulePtr Module;
    int AmountMaxModules = 0;
    // The popup leaves it to this to close its layer when the construction ends.
    Callback<> CloseAction;
    // Run after a skip for gems; may be unset.
    Callback<ModulePtr> SpeedupAction;
    // What opened it, for analytics.
    std::string Trigger;
};

// Shows a module's price, and what keeps it from being bought. Paying and building are left to its opener.
class BuilderSelectionConfirmationPopUpWindow;

struct BuilderSelectionConfirmationPopUpOptions : ui::WindowOptions {
    using Self = BuilderSelectionConfirmationPopUpOptions;

    bool HasReachedMaximum = false;
    int RequiredCommandModuleLevel = 0;
    int NumberOfWorkersAvailable = 0;
    int NumberOfWorkersRequired = 0;
    // The level that allows one more module of the type.
    int DesiredStationLevel = 0;
    Ref<balance::ICurrency> Balance;
    double RequiredAmount = 0;

    Sprite IconSprite;
    std::string ConfigId;
    std::string HeaderString;
    std::string DescriptionString;
    std::string PreviewLabelString;
    std::string PreviewDescriptionString;
    EModuleType ModuleType = EModuleType::None;
    std::string ModuleId;

    Callback<const Self&> ConfirmationAction;
    // With a short reason for analytics, which may be empty.
    Callback<const Self&, std::string> RejectionAction;
};

}  // namespace orbika::station
