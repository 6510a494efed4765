#pragma once

#include "camera/api/camera_controller.h"
#include "camera/api/camera_signals.h"
#include "engine/scene/scene_object.h"

namespace orbika {
class MeshRenderer;
}

namespace orbika::camera {

// Something that can point the station camera at itself, once it has been handed the camera and its signals.
class ICameraManipulator {
public:
    virtual ~ICameraManipulator() = default;

    // Marks a module's own among those of its equipment.
    virtual bool IsDefault() const = 0;

    virtual void SetCameraController(Ref<ICameraController> controller) = 0;
    virtual void SetFocusCamera(Ref<OffsetedFocusCameraSignal> signal) = 0;
    virtual void SetResetFocusCamera(Ref<ResetFocusCameraSignal> signal) = 0;
    virtual void SetResetCameraFocusParametrised(Ref<ResetCameraFocusParametrisedSignal> signal) = 0;
    virtual void SetZoomCamera(Ref<ZoomCameraSignal> signal) = 0;

    virtual void Focus() = 0;
    // Restores the zoom from before the focus, but not the place. Focuses that follow each other without a cancel
    // return to the zoom from before the first of them.
    virtual void CancelFocus() = 0;
};

// What to add to a point for the camera, looking there at `size`, to show the point in the upper part of the screen,
// above the window that is about it, or beside that window on a wide screen.
Vec3 FramedAboveWindowOffset(ICameraController& controller, float size);

// Frames its object's meshes in the upper half of the screen, above the window that is about them.
class CameraFocuser : public Component, public ICameraManipulator {
public:
    // Without renderers it takes all that are below its object when it is created.
    explicit CameraFocuser(bool isDefault = false, float additionalZoom = 0,
                           std::vector<Ref<MeshRenderer>> renderers = {});

    bool IsDefault() const override { return _isDefault; }

    void SetCameraController(Ref<ICameraController> controller) override { _cameraController = controller; }
    void SetFocusCamera(Ref<OffsetedFocusCameraSignal> signal) override { _focusCamera = signal; }
    void SetZoomCamera(Ref<ZoomCameraSignal> signal) override { _zoomCamera = signal; }
    // Cancelling leaves the camera where it is, so these two are never raised.
    void SetResetFocusCamera(Ref<ResetFocusCameraSignal>) override {}
    void SetResetCameraFocusParametrised(Ref<ResetCameraFocusParametrisedSignal>) override {}

    void Focus() override;
    void CancelFocus() override;

private:
    void OnCreate() override;
    Bounds VisibleBounds() const;

    bool _isDefault;
    float _additionalZoom;
    std::vector<Ref<MeshRenderer>> _allRenderers;
    Ref<ICameraController> _cameraController;
    Ref<OffsetedFocusCameraSignal> _focusCamera;
    Ref<ZoomCameraSignal> _zoomCamera;
    // What is framed while no mesh is shown.
    Bounds _totalUpgradeBounds;
};

}  // namespace orbika::camera
