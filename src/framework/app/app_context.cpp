/*
 * Boots the application from its launcher scene. The root sets the display options and creates the
 * context, which maps its bindings and installers before launch. The boot then ends in a command
 * that moves on to the scene after the active one.
 */
#include "framework/app/app_context.h"

#include "engine/scene/scene.h"
#include "framework/app/lazy_inject_engine.h"
#include "framework/loading/loading_screen_view.h"
#include "framework/providers/utilities_installer.h"
#include "framework/services/logging.h"

namespace orbika::framework {

// Holds the boot until the scene after the launcher has been created.
class LoadNextSceneCommand : public Command {
    void Execute() override {
        Retain();
        Scene& scenes = Global<Scene>();
        const int next = scenes.ActiveIndex() + 1;
        // With scene 0 active, a count of 2 loads scene 1, while a count of 1 takes the error
        // branch.
        if (next < scenes.SceneCount()) {
            scenes.Load(next, {this, &LoadNextSceneCommand::Release});
        } else {
            _logService->LogError("[App Context] Next scene doesn't exist");
            // No load callback will come here, so the command must release itself or the boot
            // stays held.
            Release();
        }
    }

    Inject<ILogService> _logService{this};
};

void AppContext::MapBindings() {
    MapMediators();
    InstallerContext::MapBindings();
    // A later context keeps the bindings made above but never replaces the lazy injection binder.
    if (First() != this) return Log::Error("AppContext must be initialized as first!");

    LazyInjectEngine::SetInjectionBinder(&Injections());
    Root().KeepAcrossScenes();
}

CommandType AppContext::PostInstallCommand() const { return CommandType::Of<LoadNextSceneCommand>(); }

void AppContext::MapInstallers() {
    constexpr int kUtilitiesPriority = 10000;
    if (First() == this) MapNullObjects();
    Add<UtilitiesPackageInstaller>(kUtilitiesPriority);
}

void AppContext::MapMediators() { Mediators().Bind<LoadingScreenView, LoadingScreenMediator>(); }

void AppRoot::OnCreate() {
    constexpr int kFramesPerSecond = 60;
    World::Current().KeepScreenAwake = true;
    World::Current().TargetFrameRate = kFramesPerSecond;
    CreateContext<AppContext>();
}

}  // namespace orbika::framework
