/*
 * Installs the cheat console: it binds the settings and the registry, adds the boot command that
 * builds the screen, and lists the cheat classes of the game. When the settings disable cheats,
 * neither the registry nor the command is added. The command registers the core cheats and passes
 * the resulting register to the screen.
 */
#include "cheats/cheat_package_installer.h"

#include "cheats/api/cheat_set.h"
#include "cheats/console/cheat_screen_view.h"
#include "cheats/console/console_layouts.h"
#include "cheats/game/game_wide_cheats.h"
#include "cheats/game/settings_cheats.h"
#include "engine/canvas/ui_builder.h"
#include "engine/scene/scene.h"

namespace orbika::cheats {

// Makes the screen, and shows the core cheats on it.
class InitializeCheatsCommand : public Command {
    void Execute() override {
        CheatScreenView& screen = Instantiate<CheatScreenView>(CheatScreenTemplate(), &GetCheatRoot());
        // Both views are bound before any cheats are registered, so a cheat object injected from
        // this context can already ask for them.
        _injector->BindValue<IMainCheatView>(screen, Scope::Shared);
        _injector->BindValue<ICheatPanelView>(screen, Scope::Shared);
        Global<Cheats>().CheatPanel = screen;

        // The binder has to be set before RegisterCheats, which makes the cheat objects that are
        // injected from it.
        const CheatRegister coreCheats = _service->SetInjectionBinder(*_injector).RegisterCheats();
        screen.Initialize(SelectQuickCheatGroups(coreCheats), std::make_unique<DefaultCheatViewActivator>(),
                          std::make_shared<CheatViewBuilder>(), _service->ShowOnStart());
        screen.DisplayCheats(coreCheats);
    }

    // Looks for a marked root first, then a canvas below the context root, and falls back to the
    // context root itself.
    SceneObject& GetCheatRoot() const {
        if (const auto marker = FindComponent<CheatsRoot>()) return marker->GetObject();
        const Ref<Canvas> canvas = _contextRoot->GetComponentInChildren<Canvas>();
        return canvas ? canvas->GetObject() : *_contextRoot;
    }

    Inject<ExtendedCheatService> _service{this};
    Inject<Injector> _injector{this};
    Inject<SceneObject> _contextRoot{this, kContextRoot};
};

// Unregistering comes first because its result tells the view which classes to hide. That register
// also keeps their entries alive until HideCheats returns.
void ReleaseContextCheatsCommand::Execute() { _cheatView->HideCheats(_service->UnregisterCheats()); }

std::vector<CommandType> CheatPackageInstaller::BootSequenceCommands() const {
    // Must test the same setting as MapInjections, because the command injects a service that is
    // bound only when cheats are enabled.
    return _settings->EnableCheats() ? CommandTypes<InitializeCheatsCommand>() : CommandTypes<>();
}

void CheatPackageInstaller::MapInjections(Injector& injector) {
    // Bound even when cheats are disabled, so the settings can still be injected.
    injector.BindValue<ICheatSettings>(_settings, Scope::Shared);
    if (!_settings->EnableCheats()) return;
    injector.BindSingleton<ExtendedCheatService, ExtendedCheatService, ICheatService>(Scope::Shared);
}

// The CheatsRoot component is the marker that GetCheatRoot searches for, so this has to run before
// the boot command to have an effect.
void AddCheatsRoot(SceneObject& parent) { MakeScreenCanvas(parent.AddChild("CheatsRoot")).Add<CheatsRoot>(); }

// Listing a class stores only how to describe and create it; no cheat object is made here. Each
// call appends, so running this twice would list every class twice.
void RegisterContent() {
    RegisterCheatViewConfig();
    RegisterCheatClass<ConsoleCheats::CheatSettings>();
    RegisterCheatClass<GlobalConfigCheats::CheatSettings>();
    RegisterCheatClass<GameWideCheats>();
}

}  // namespace orbika::cheats
