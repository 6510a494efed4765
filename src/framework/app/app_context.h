#pragma once

#include "framework/boot/installer_context.h"

namespace orbika::framework {

// The first scene of the application.
inline constexpr const char* kLauncherScene = "AppLauncher";

// The last command of the launcher's boot.
class LoadNextSceneCommand;

// The first context: it holds the null objects and the application-wide services, outlasts scene loads, and ends its
// boot by loading the next scene.
class AppContext : public InstallerContext {
public:
    using InstallerContext::InstallerContext;

    void MapBindings() override;

protected:
    CommandType PostInstallCommand() const override;
    void MapInstallers() override;

private:
    void MapMediators();
    // Binds every core interface, so that it resolves whichever packages are installed.
    void MapNullObjects();
};

// The launcher scene's root. Its context is mapped at creation and launched at start, by when the loading screen
// is listening.
class AppRoot : public InstallerContextView {
    void OnCreate() override;
    void Start() override { GetContext()->Launch(); }
};

}  // namespace orbika::framework
