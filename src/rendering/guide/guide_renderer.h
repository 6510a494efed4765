#pragma once

#include "engine/drawing/camera.h"
#include "engine/routines/routine.h"
#include "rendering/api/guide.h"

namespace orbika::rendering {

// The guide herself, with an animator for the rig to give a graph.
void BuildGuide(SceneObject& root);

// The rig that films whatever stands at its spawn point. Its camera is on the same object.
class GuideRenderer : public Component {
public:
    static constexpr const char* kResourcePath = "GuideRenderer";
    static void Build(SceneObject& root);

    GuideRenderer(RenderTexturePtr outputImage, Ref<SceneObject> spawnPoint)
        : _outputImage(std::move(outputImage)), _spawnPoint(spawnPoint) {}

    void Render(const GuidePresets& presets, Callback<> onReady);
    SceneObject& RenderManual(const Template& recipe, float cameraFov);
    void RenderOff();

private:
    void OnCreate() override;

    Routine Show(GuidePresets presets, Callback<> onReady);
    void Place(const GuidePresets& presets);
    void ClearView();
    void Spawn(const Template& recipe);
    void StartRendering();

    RenderTexturePtr _outputImage;
    Ref<SceneObject> _spawnPoint;
    Ref<Camera> _camera;
    Ref<SceneObject> _figure;
};

// The service in front of the rig.
class GuideRendererProvider : public Object, public IGuideRendererProvider {
public:
    void Init(GuideRenderer& renderer) { _renderer = renderer; }

    void Render(const GuidePresets& presets, Callback<> onReady) override { _renderer->Render(presets, onReady); }
    SceneObject& RenderManual(const Template& recipe, float cameraFov) override {
        return _renderer->RenderManual(recipe, cameraFov);
    }
    // Images that are switched off as the scene ends may find the rig gone already.
    void RenderOff() override {
        if (_renderer) _renderer->RenderOff();
    }

private:
    Ref<GuideRenderer> _renderer;
};

}  // namespace orbika::rendering
