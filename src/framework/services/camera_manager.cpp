#include "framework/services/camera_manager.h"

#include "engine/drawing/camera.h"

namespace orbika::framework {

NullCameraManager::NullCameraManager() : _camera(orbika::Camera::Main()) {}

void NullCameraManager::Complete(const Callback<>& onCompleted) const {
    PrintDebugWarning();
    onCompleted();
}

}  // namespace orbika::framework
