#pragma once

#include "engine/drawing/camera.h"
#include "rendering/api/manual_rendering.h"

namespace orbika::rendering::offscreen {

// One pooled camera, with the anchor that objects are put under. It is busy while its object is active.
class ManualCameraView : public Component {
public:
    ManualCameraView(Ref<SceneObject> anchor, Ref<Camera> camera) : _anchor(anchor), _camera(camera) {}

    bool IsActive() const { return GetObject().IsActiveInHierarchy(); }
    const Ref<SceneObject>& ActiveObject() const { return _activeObject; }
    const RenderTexturePtr& ActiveRenderTexture() const { return _camera->TargetTexture; }

    void Apply(const RenderObjectDescriptor& object, const RenderTextureDescriptor& texture,
               const CameraDescriptor& camera);
    void Release();

private:
    Ref<SceneObject> _anchor;
    Ref<Camera> _camera;
    Ref<SceneObject> _activeObject;
};

// A row of off-screen cameras that grows on demand and never shrinks.
class CameraCollection : public Component {
public:
    static constexpr const char* kResourcePath = "ManualRenderCameraCollection";
    static void Build(SceneObject& root);

    explicit CameraCollection(Template cameraViewPrefab, int initialCameraCount = 1)
        : _cameraViewPrefab(std::move(cameraViewPrefab)), _initialCameraCount(initialCameraCount) {}

    ManualCameraView& GetFreeView();

private:
    void OnCreate() override;
    ManualCameraView& AddView();

    Template _cameraViewPrefab;
    int _initialCameraCount;
    std::vector<Ref<ManualCameraView>> _cameraViews;
};

}  // namespace orbika::rendering::offscreen
