/*
 * Two components that follow the game's camera. One listens for building state changes and picks a
 * renderer index: its own for building, 0 otherwise. The other compares the camera's orthographic
 * size with the last one it handled and rescales its object in proportion.
 */
#include "rendering/api/camera_effects.h"

#include <algorithm>

#include "camera/api/camera_controller.h"
#include "station/api/configurator_state.h"

namespace orbika::rendering {
namespace {

constexpr float kChangeCameraSizeThreshold = 0.1f;

}  // namespace

void CameraRendererSwitcher::Start() {
    _buildingStateChanged->AddListener(this, &CameraRendererSwitcher::OnBuildingStateChanged);
}

void CameraRendererSwitcher::OnBuildingStateChanged(station::EConfiguratorState state) {
    using enum station::EConfiguratorState;
    switch (state) {
        case ReadyToBuild: return SetRendererIndex(_buildingRendererIndex);
        case None:
        case Initializing:
        case Idle:
        case ModuleSelection:
        case Configure:
        case CriticalEvent: return SetRendererIndex(0);
    }
    throw std::out_of_range("state");
}

void ScreenSpaceObjectScale::OnCreate() { _initialScale = GetObject().LocalScale(); }

void ScreenSpaceObjectScale::Start() {
    _mainCamera = _cameraController->Camera();
    // Counts the relative size as handled, so the first Update leaves the initial scale alone if
    // the camera is within 0.1 of it.
    _currOrthographicSize = _relativeOrthographicSize;
    Update();
}

void ScreenSpaceObjectScale::Update() {
    if (!_mainCamera) return;
    const float size = _mainCamera->OrthographicSize;
    if (std::abs(size - _currOrthographicSize) <= kChangeCameraSizeThreshold) return;

    // With a relative size of 10, a camera size of 15 gives 1.5, if the limits allow it. The
    // factor applies to the initial scale, so repeated changes do not multiply up.
    const float factor = std::clamp(size / _relativeOrthographicSize, _minMaxScale.x, _minMaxScale.y);
    GetObject().SetLocalScale(_initialScale * factor);
    _currOrthographicSize = size;
}

}  // namespace orbika::rendering
