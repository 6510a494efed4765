/*
 * Turns camera signals into calls on the scene's ICameraController. The installer maps each signal
 * to one command, and the command passes its payloads, if it has any, to a method of the
 * controller. InitializeDefaultCamera belongs to the boot sequence and binds the controller that
 * the other commands have injected, so they depend on that step having run.
 */
#include "camera/top_down_camera_installer.h"

#include "camera/api/camera_signals.h"
#include "camera/rig/idle_camera_controller.h"
#include "engine/scene/scene.h"
#include "station/api/configurator_state.h"

namespace orbika::camera {

class InitializeDefaultCamera : public Command {
    void Execute() override {
        // The result is dereferenced, so the scene must already hold an IdleCameraController at
        // boot, such as the one AddCameraRig adds.
        _injector->BindValue<ICameraController>(*FindComponent<IdleCameraController>(), Scope::Shared);
    }

    Inject<Injector> _injector{this};
};

class CameraCommand : public Command {
protected:
    Inject<ICameraController> _camera{this};
};

class FocusCameraCommand : public CameraCommand {
    void Execute() override { _camera->FocusAt(*_position, *_callback); }

    Payload<Vec3> _position{this};
    Payload<Callback<>> _callback{this};
};

class OffsetedFocusCameraCommand : public CameraCommand {
    void Execute() override { _camera->FocusAt(_position->first, _position->second, *_callback); }

    Payload<OffsetedPosition> _position{this};
    Payload<Callback<>> _callback{this};
};

// IdleCameraController answers this one without starting a focus routine: it sets the target and
// leaves the travel to its spring.
class FocusCameraDurationCommand : public CameraCommand {
    void Execute() override { _camera->FocusAt(*_position, *_duration, *_callback); }

    Payload<Vec3> _position{this};
    Payload<float> _duration{this};
    Payload<Callback<>> _callback{this};
};

// Brings back the zoom from before the last focus, and keeps the rig where it is if that focus is
// still running.
class ResetFocusCameraCommand : public CameraCommand {
    void Execute() override { _camera->CancelFocus(); }
};

// A new focus on the given position: unlike the plain reset, it leaves the zoom target alone.
class ResetCameraFocusParametrisedCommand : public CameraCommand {
    void Execute() override { _camera->CancelFocus(*_position, *_callback); }

    Payload<Vec3> _position{this};
    Payload<Callback<>> _callback{this};
};

class ZoomCameraCommand : public CameraCommand {
    void Execute() override { _camera->ZoomTo(*_zoomValue, *_callback); }

    Payload<float> _zoomValue{this};
    Payload<Callback<>> _callback{this};
};

// Goes back one step only: after zooms to 20 and then 15 it gives 20, and repeating it changes
// nothing.
class PrevZoomCameraCommand : public CameraCommand {
    void Execute() override { _camera->ResetZoomToPrev(); }
};

std::vector<CommandType> TopDownCameraInstaller::BootSequenceCommands() const {
    return CommandTypes<InitializeDefaultCamera>();
}

void TopDownCameraInstaller::MapInjections(Injector& injector) {
    injector.BindSignals<ZoomCameraSignal, FocusCameraSignal, OffsetedFocusCameraSignal, ResetFocusCameraSignal,
                         ResetCameraFocusParametrisedSignal, FocusCameraDurationSignal>(Scope::Shared);
    // The rig switches its renderer on this.
    injector.BindSignals<station::BuildingStateChangedSignal>(Scope::Shared);
}

void TopDownCameraInstaller::MapCommands(CommandBinder& commands) {
    commands.Bind<ZoomCameraSignal>().To<ZoomCameraCommand>();
    commands.Bind<PrevZoomCameraSignal>().To<PrevZoomCameraCommand>();
    commands.Bind<FocusCameraSignal>().To<FocusCameraCommand>();
    commands.Bind<OffsetedFocusCameraSignal>().To<OffsetedFocusCameraCommand>();
    commands.Bind<ResetFocusCameraSignal>().To<ResetFocusCameraCommand>();
    commands.Bind<ResetCameraFocusParametrisedSignal>().To<ResetCameraFocusParametrisedCommand>();
    commands.Bind<FocusCameraDurationSignal>().To<FocusCameraDurationCommand>();
}

}  // namespace orbika::camera
