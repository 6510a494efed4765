/*
 * Wires up the module window: it binds the selection manager, the signals and the two windows, and
 * maps each signal to its commands. A module that joins the station sets off two commands, one
 * handing its object the services and camera signals it needs, the other registering it for
 * selection. Requests to select go through SelectModuleSignal, whose command passes the payload to
 * the shared ModuleSelectionManager. The two shortcut signals do no selecting themselves: they
 * work out a target and dispatch that same signal.
 */
#include "module_window/module_window_installer.h"

#include "camera/api/camera_controller.h"
#include "camera/api/camera_focuser.h"
#include "engine/injection/command.h"
#include "module_window/popup/upgrade_popup.h"
#include "module_window/selection/module_selection.h"
#include "module_window/window/module_window_view.h"
#include "station/api/module.h"
#include "station/api/station_config_provider.h"
#include "station/api/station_signals.h"
#include "ui/api/hints.h"
#include "ui/windows/window.h"

namespace orbika::module_window {
namespace {

// Level 0 with the unlock running means the module is being built, not upgraded. A level 2 module
// on its way to level 3 is also in the unlock process, yet gives false here.
bool IsFirstConstruction(const station::IModule& module) { return module.Level() == 0 && module.IsInUnlockProcess(); }

class OnModuleAddedCmd : public Command {
    void Execute() override {
        SceneObject& object = *_args->ModuleInstance;
        if (const auto dispatcher = object.GetComponent<ModuleWindowSignalDispatcher>())
            dispatcher->SetServices(*_services);
        // Inactive children are searched too, so a manipulator that is switched off when the
        // module arrives is already wired when it is switched on later.
        for (const auto& manipulator :
             object.GetComponentsInChildren<camera::ICameraManipulator>(Search::IncludeInactive)) {
            // Each camera part is injected as optional and tested by itself, so a missing one
            // leaves just its own setter uncalled.
            if (_cameraController) manipulator->SetCameraController(_cameraController.Get());
            if (_focusCamera) manipulator->SetFocusCamera(_focusCamera.Get());
            if (_resetFocus) manipulator->SetResetFocusCamera(_resetFocus.Get());
            if (_zoomCamera) manipulator->SetZoomCamera(_zoomCamera.Get());
            if (_resetParametrised) manipulator->SetResetCameraFocusParametrised(_resetParametrised.Get());
        }
    }

    Payload<station::StationModuleAddedSignalArgs> _args{this};
    Inject<DispatcherServices> _services{this};
    InjectOptional<camera::ICameraController> _cameraController{this};
    InjectOptional<camera::OffsetedFocusCameraSignal> _focusCamera{this};
    InjectOptional<camera::ResetFocusCameraSignal> _resetFocus{this};
    InjectOptional<camera::ZoomCameraSignal> _zoomCamera{this};
    InjectOptional<camera::ResetCameraFocusParametrisedSignal> _resetParametrised{this};
};

class RegisterModuleSelectorCommand : public Command {
    void Execute() override {
        // A module still under its first construction is left unregistered here, while one that
        // arrives in the middle of a later upgrade goes on to be registered.
        if (IsFirstConstruction(*_args->Model)) return;
        SceneObject& object = *_args->ModuleInstance;
        const auto dispatcher = object.GetComponent<ModuleWindowSignalDispatcher>();
        if (!dispatcher) return;
        _manager->TryRegisterModuleSelector(_args->ModuleType(), _args->ModuleInstanceNumber(), *dispatcher, object);
    }

    Payload<station::StationModuleAddedSignalArgs> _args{this};
    Inject<ModuleSelectionManager> _manager{this};
};

class SelectModuleCommand : public Command {
    void Execute() override { _manager->InvokeSelection(*_args); }

    Payload<SelectModuleArgs> _args{this};
    Inject<ModuleSelectionManager> _manager{this};
};

// Sends no module object, just the type and index 0, so the receiver has to cope with a null
// module in the arguments.
class SelectCommandModuleCommand : public Command {
    void Execute() override {
        _select->Dispatch({nullptr, station::EModuleType::CommandModule, 0, ui::ETabType::ModuleAndEquipment});
    }

    Inject<SelectModuleSignal> _select{this};
};

class SelectBuildingOrUpgradingModuleCommand : public Command {
    void Execute() override {
        const station::ModulePtr module = _station->ModuleRegister().GetFirstBuildingOrUpgradingModule();
        // With nothing being built or upgraded there is no target, and the signal passes without
        // effect.
        if (!module) return;
        _select->Dispatch({module, module->ModuleType(), module->Idx(), ui::ETabType::ModuleAndEquipment});
    }

    Inject<SelectModuleSignal> _select{this};
    Inject<station::IStationConfigProvider> _station{this};
};

}  // namespace

void ModuleWindowInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<ModuleSelectionManager, ModuleSelectionManager, IWindowControl>(Scope::Shared);
    injector.BindSingleton<DispatcherServices>();
    injector.BindSignals<ModuleSelectionSignal>(Scope::Shared);
    injector.BindSignals<SelectModuleSignal, station::SelectCommandModuleSignal,
                         station::SelectBuildingOrUpgradingModuleSignal, ui::ShowHintSignal, ui::HideHintSignal>();
    ui::RegisterWindow<ModuleWindowView>(ui::WindowLayers::Popup, &ModuleWindowView::Build);
    ui::RegisterWindow<ModuleUpgradePopUpView>(ui::WindowLayers::NotificationPopUp, &ModuleUpgradePopUpView::Build);
}

void ModuleWindowInstaller::MapCommands(CommandBinder& commands) {
    // Both commands read the same payload. The second may return early, for a first construction
    // or an object without a dispatcher, and that does not undo the wiring done by the first.
    commands.Bind<station::StationModuleAddedSignal>().To<OnModuleAddedCmd, RegisterModuleSelectorCommand>();
    commands.Bind<SelectModuleSignal>().To<SelectModuleCommand>();
    commands.Bind<station::SelectCommandModuleSignal>().To<SelectCommandModuleCommand>();
    commands.Bind<station::SelectBuildingOrUpgradingModuleSignal>().To<SelectBuildingOrUpgradingModuleCommand>();
}

// Both module-added commands look this component up on the module's root object. Without it the
// object gets no services and is not registered for selection.
void AddModuleWindowParts(SceneObject& moduleRoot) { moduleRoot.AddComponent<ModuleWindowSignalDispatcher>(); }

}  // namespace orbika::module_window
