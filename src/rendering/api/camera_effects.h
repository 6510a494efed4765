#pragma once

#include "engine/drawing/camera.h"
#include "engine/injection/view.h"

namespace orbika::camera {
class ICameraController;
}

namespace orbika::station {
struct BuildingStateChangedSignal;
enum class EConfiguratorState : int32_t;
}  // namespace orbika::station

namespace orbika::rendering {

// Switches the station's camera to the placement renderer while a module is being placed.
class CameraRendererSwitcher : public View {
public:
    explicit CameraRendererSwitcher(Ref<Camera> mainCamera, int buildingRendererIndex = 1)
        : _mainCamera(mainCamera), _buildingRendererIndex(buildingRendererIndex) {}

    void SetRendererIndex(int index) { _mainCamera->RendererIndex = index; }

private:
    void Start() override;
    void OnBuildingStateChanged(station::EConfiguratorState state);

    Inject<station::BuildingStateChangedSignal> _buildingStateChanged{this};
    Ref<Camera> _mainCamera;
    int _buildingRendererIndex;
};

// Scales its object with the camera's zoom, within bounds, so that it keeps its size on the screen.
class ScreenSpaceObjectScale : public View {
public:
    // At the relative size the object has the scale that it was built with.
    explicit ScreenSpaceObjectScale(float relativeOrthographicSize = 20, Vec2 minMaxScale = {0.5f, 2})
        : _relativeOrthographicSize(relativeOrthographicSize), _minMaxScale(minMaxScale) {}

private:
    void OnCreate() override;
    void OnEnable() override { Update(); }
    void Start() override;
    void Update() override;

    Inject<camera::ICameraController> _cameraController{this};
    float _relativeOrthographicSize;
    Vec2 _minMaxScale;
    float _currOrthographicSize = 0;
    Vec3 _initialScale;
    Ref<Camera> _mainCamera;
};

}  // namespace orbika::rendering
