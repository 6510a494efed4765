/*
 * Wires the tutorials into the boot. Each installer binds its signals, services or mediators into
 * the injector and returns the commands that the boot sequence is to run for it. The installers
 * depend on one another through the shared scope: the gate's commands inject the tutorial service
 * that TutorialSystemInstaller binds. RegisterContent stands apart and takes no injector.
 */
#include "tutorial/installers.h"

#include "tutorial/actions/action_table.h"
#include "tutorial/core/registries.h"
#include "tutorial/core/tutorial_service.h"
#include "tutorial/core/tutorials_cheats.h"
#include "tutorial/gate/boot_commands.h"
#include "tutorial/gate/screen_object.h"
#include "tutorial/gate/triggers.h"
#include "tutorial/signal_table.h"
#include "tutorial/views/layouts.h"

namespace orbika::tutorial {
namespace {

// Loads the tutorials unless the config asks for Manual. In that mode the loading is left to
// InitTutorialServiceProviderCommand, which calls InitializeTutorials whatever the mode.
class TutorialsInitializeCommand : public Command {
    void Execute() override {
        if (!_config) _log->LogError("Tutorial Configs is null. Initialize tutorials automatic");
        // A missing config is tested first, since the mode can't be read without one; the
        // tutorials then load just the same, after the error above.
        if (!_config || _config->InitializeMode() != TutorialsInitializeMode::Manual) _service->InitializeTutorials();
    }

    Inject<framework::ILogService> _log{this};
    Inject<framework::ITutorialService> _service{this};
    InjectOptional<ITutorialConfig> _config{this};
};

// Only listeners act on these three signals.
class IdleCommand : public Command {
    void Execute() override {}
};
// These inherit the empty Execute, so a dispatch does its work through listeners alone, such as
// InitTutorialOxygenPowerCollectCommand on the conclusion signal.
class Tutorial0100Command : public IdleCommand {};
class FinishConclusionTutorialCommand : public IdleCommand {};
class FinishFtueTutorialCommand : public IdleCommand {};

}  // namespace

void RegisterContent() {
    RegisterActions();
    NameTutorialSignals();
    RegisterTemplates();
    cheats::RegisterCheatClass<TutorialsCheats>();
    cheats::RegisterCheatClass<TutorialCheatsExtend>();
}

// Has to run ahead of TutorialStarterCommand, which wipes the game when the main tutorial's mark
// is absent. A played game whose mark is put back first is spared.
std::vector<CommandType> TutorialMarksInstaller::BootSequenceCommands() const {
    return CommandTypes<RestoreTutorialMarksCommand>();
}

// Has to come before commands that read progress, since it may delete the preferences and most
// saves.
std::vector<CommandType> TutorialSignalInstaller::BootSequenceCommands() const {
    return CommandTypes<TutorialStarterCommand>();
}

void TutorialSignalInstaller::MapInjections(Injector& injector) { BindTutorialSignals(injector); }

void TutorialSignalInstaller::MapCommands(CommandBinder& commands) {
    commands.Bind<Tutorial0100Signal>().To<Tutorial0100Command>();
    commands.Bind<FinishConclusionTutorialSignal>().To<FinishConclusionTutorialCommand>();
    commands.Bind<FinishFtueTutorialSignal>().To<FinishFtueTutorialCommand>();
}

void TutorialSystemInstaller::AddCanvases() { BuildCanvases(GetObject(), *Config); }

std::vector<CommandType> TutorialSystemInstaller::BootSequenceCommands() const {
    return CommandTypes<framework::InjectCommand<framework::ITutorialService>,
                        framework::InjectCommand<framework::ITutorialComponentsService>, TutorialsInitializeCommand>();
}

void TutorialSystemInstaller::MapInjections(Injector& injector) {
    injector.BindSignals<TutorialCompleteSignal, PreWindowOpenSignal>(Scope::Shared);
    // The same object that AddCanvases fills, so whoever injects the config gets the canvases with
    // it.
    injector.BindValue<ITutorialConfig>(Config, Scope::Shared);
    injector.BindSingleton<TutorialService, framework::ITutorialService>(Scope::Shared);
    injector.BindSingleton<TutorialComponentsService, framework::ITutorialComponentsService>(Scope::Shared);
    injector.BindSingleton<TutorialMarkersModel, ITutorialMarkersModel>(Scope::Shared);
    injector.BindSingleton<TutorialUtilitiesService, framework::ITutorialUtilitiesService>(Scope::Shared);
}

// The provider's command stands first because the triggers ask the gate as they execute. Before
// Initialize the main tutorial counts as not done, and the collection trigger would wait for the
// conclusion signal instead of starting at once. The command retains itself until Initialize has
// run, a frame later.
std::vector<CommandType> OrbikaTutorialServiceInstaller::BootSequenceCommands() const {
    return CommandTypes<InitTutorialServiceProviderCommand, InitPowerSupplyTutorialCommand,
                        InitTutorialOxygenPowerCollectCommand, InitTutorialOxygenConsumptionCommand,
                        InitPowerConsumptionTutorialCommand>();
}

void OrbikaTutorialServiceInstaller::MapInjections(Injector& injector) {
    // One provider stands behind both interfaces. InitTutorialServiceProviderCommand casts it back
    // to TutorialServiceProvider and skips Initialize for an object of another type.
    injector.BindSingleton<TutorialServiceProvider, IConditionalTutorialManager, ITutorialServiceProvider>(
        Scope::Shared);
    injector.BindSignals<ChangeScreenAlphaSignal>(Scope::Shared);
}

void OrbikaTutorialServiceInstaller::MapMediators(MediationBinder& mediators) {
    // The mediator applies the signal's present value as it registers and takes an absent one as
    // 0, so a view stays unseen until the boot dispatches 1.
    mediators.Bind<ScreenObjectView, ScreenObjectMediator>();
}

}  // namespace orbika::tutorial
