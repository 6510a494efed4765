/*
 * Boots the game scene inside a context and supplies two boot commands through installers.
 * GameRoot creates and launches a GameContext only when another context already exists; otherwise
 * it loads the launcher scene and destroys its own object. The installers merely name command
 * types, which the context's boot sequence runs later.
 */
#include "framework/app/game_context.h"

#include "cheats/api/cheat_service.h"
#include "engine/scene/scene.h"
#include "framework/app/app_context.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace orbika::framework {

class InitializeGameCheatsCommand : public Command {
    void Execute() override {
        // Without an ExtendedCheatService behind the interface the command ends here, so neither
        // of the view calls below is made.
        auto* service = dynamic_cast<cheats::ExtendedCheatService*>(&*_service);
        if (!service) return;
        service->SetInjectionBinder(*_injector);
        _cheatView->DisplayCheats(service->RegisterCheats(cheats::kGameContext));
        _cheatView->HideCheats(service->UnregisterCheats());
    }

    Inject<cheats::ICheatService> _service{this};
    Inject<cheats::IMainCheatView> _cheatView{this};
    Inject<Injector> _injector{this};
};

class InitializeAppCustomSettingController : public Command {
    void Execute() override {
        platform::Preferences& preferences = CurrentHost().Preferences();
        // The default is written only when the key is absent, so a value stored earlier survives
        // later launches.
        if (!preferences.HasKey(kPerformanceMonitorKey)) preferences.SetInt(kPerformanceMonitorKey, 0);
    }
};

void GameRoot::OnCreate() {
    if (Context::First()) return CreateContext<GameContext>().Launch();

    Log::Info("App must start with AppLauncher scene! Switching scene...");
    Scene& scenes = Global<Scene>();
    scenes.Load(scenes.IndexOf(kLauncherScene));
    // At once, since nothing under this root can be created without a context.
    GetObject().DestroyImmediate();
}

std::vector<CommandType> GameCheatsInstaller::BootSequenceCommands() const {
    return CommandTypes<InitializeGameCheatsCommand>();
}

std::vector<CommandType> InitializeAppCustomSettingInstaller::BootSequenceCommands() const {
    return CommandTypes<InitializeAppCustomSettingController>();
}

}  // namespace orbika::framework
