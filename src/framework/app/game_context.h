#pragma once

#include "framework/boot/installer_context.h"

namespace orbika::framework {

// The game scene's context, a child of the app context.
class GameContext : public InstallerContext {
public:
    using InstallerContext::InstallerContext;
};

// The game scene's root. Its boot runs inside its creation, up to the first command that holds it: before any
// other component of the scene has been injected, created or enabled.
class GameRoot : public InstallerContextView {
    void OnCreate() override;
};

// Hands the game's cheats to the console, if there is one, and takes the core cheats out of it.
class GameCheatsInstaller : public Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
};

// The preference that switches the frame-rate monitor: 0 or 1.
inline constexpr const char* kPerformanceMonitorKey = "@cheats_performance_monitor";

// Gives the debug preferences their first-run values.
class InitializeAppCustomSettingInstaller : public Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
};

}  // namespace orbika::framework
