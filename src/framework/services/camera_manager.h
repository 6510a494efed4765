#pragma once

#include "engine/core/callback.h"
#include "engine/core/math.h"
#include "framework/services/null_object.h"

namespace orbika {
class Camera;
class SceneObject;
}  // namespace orbika

namespace orbika::framework {

// Core code's handle on the main camera. The station is panned and zoomed through ICameraController instead.
// A move calls its completion callback exactly once.
class ICameraManager {
public:
    virtual ~ICameraManager() = default;

    virtual Ref<orbika::Camera> Camera() const = 0;
    virtual bool IsCameraLocked() const = 0;
    virtual void SetCameraLockState(bool isLocked) = 0;

    virtual void Focus(Vec3 position, float fieldOfView, bool lockInput, Callback<> onFocusCompleted = {}) = 0;
    virtual void UnfocusAndRestore(Callback<> onRestoreCompleted = {}) = 0;

    virtual void TrackPosition(SceneObject& target, float fieldOfView) = 0;
    virtual void StopTrackPosition() = 0;
    virtual void StopTrackPositionAndRestore(Callback<> onPositionRestored = {}) = 0;
};

// Moves nothing and completes at once. It keeps the main camera of the moment it is first resolved.
class NullCameraManager : public NullObject, public ICameraManager {
public:
    NullCameraManager();

    Ref<orbika::Camera> Camera() const override { return _camera; }
    bool IsCameraLocked() const override { return false; }
    void SetCameraLockState(bool) override { PrintDebugWarning(); }

    void Focus(Vec3, float, bool, Callback<> onFocusCompleted = {}) override { Complete(onFocusCompleted); }
    void UnfocusAndRestore(Callback<> onRestoreCompleted = {}) override { Complete(onRestoreCompleted); }

    void TrackPosition(SceneObject&, float) override { PrintDebugWarning(); }
    void StopTrackPosition() override { PrintDebugWarning(); }
    void StopTrackPositionAndRestore(Callback<> onPositionRestored = {}) override { Complete(onPositionRestored); }

private:
    void Complete(const Callback<>& onCompleted) const;

    Ref<orbika::Camera> _camera;
};

}  // namespace orbika::framework
