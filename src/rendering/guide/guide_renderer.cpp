/*
 * Films a figure with a camera of its own and writes the picture to a texture. Render does so in a
 * routine, after the preset delay, while RenderManual does it at once and returns the figure. Both
 * wake the rig, put a figure under the spawn point and then switch on the spawn point and the
 * camera; RenderOff takes all of this back.
 */
#include "rendering/guide/guide_renderer.h"

#include "engine/animation/animator.h"
#include "engine/models/models.h"
#include "engine/resources/resources.h"

namespace orbika::rendering {
namespace {

constexpr float kSpawnDistance = 15;
constexpr float kRigViewLength = 60;

}  // namespace

void BuildGuide(SceneObject& root) {
    AddModel(root, "Models/Figures/guide");
    root.AddComponent<Animator>();
}

void GuideRenderer::Build(SceneObject& root) {
    root.SetLayer(Camera::kOffStageLayer);
    Camera& camera = root.AddComponent<Camera>();
    // The camera sees this layer alone, so nothing on the station's other layers gets into the
    // picture.
    camera.CullingMask = Layers::Bit(Camera::kOffStageLayer);
    camera.FarClip = kRigViewLength;
    camera.Background = Color::Clear();
    camera.DrawsSky = false;
    camera.SetEnabled(false);

    SceneObject& spawnPoint = root.AddChild("Spawn Point");
    spawnPoint.SetLocalPosition(kForward * kSpawnDistance);
    spawnPoint.SetActive(false);
    // Comes after the camera and the spawn point: it is given the one, and its OnCreate looks up
    // the other on this object.
    root.AddComponent<GuideRenderer>(GuideTexture(), spawnPoint);
}

void GuideRenderer::Render(const GuidePresets& presets, Callback<> onReady) {
    // RenderOff leaves the object inactive, so it is woken before the routine starts on it.
    GetObject().SetActive(true);
    StartRoutine(Show(presets, std::move(onReady)));
}

SceneObject& GuideRenderer::RenderManual(const Template& recipe, float cameraFov) {
    GetObject().SetActive(true);
    ClearView();
    Spawn(recipe);
    // The value is used as an orthographic size, like cameraZoom in the presets.
    _camera->OrthographicSize = cameraFov;
    StartRendering();
    return *_figure;
}

void GuideRenderer::RenderOff() {
    ClearView();
    _spawnPoint->SetActive(false);
    _camera->SetEnabled(false);
    GetObject().SetActive(false);
}

void GuideRenderer::OnCreate() {
    _camera = GetObject().GetComponent<Camera>();
    // A texture already set on the camera takes precedence.
    if (!_camera->TargetTexture) _camera->TargetTexture = _outputImage;
}

Routine GuideRenderer::Show(GuidePresets presets, Callback<> onReady) {
    co_await WaitSeconds(presets.playDelay);
    Place(presets);
    co_await EndOfFrame();
    StartRendering();
    onReady();
}

void GuideRenderer::Place(const GuidePresets& presets) {
    // A figure that is kept still gets the new pose, graph and zoom below. The prefab is loaded
    // only when there is no figure.
    if (!presets.usePreviousAnimator) ClearView();
    if (!_figure) Spawn(Resources::LoadTemplate(presets.animatorPrefab));

    _figure->SetLocalPosition(presets.spawnPosition);
    _figure->SetLocalEulerAngles(presets.spawnRotationEulerAngles);
    _figure->GetComponent<Animator>()->SetGraph(presets.runtimeAnimatorController);
    _camera->OrthographicSize = presets.cameraZoom;
}

void GuideRenderer::ClearView() {
    // Destruction waits for the end of the frame, and the old figure must not share a picture with the new one.
    for (SceneObject* child : std::vector(_spawnPoint->Children())) child->SetActive(false);
    _spawnPoint->DestroyChildren();
    _figure = nullptr;
}

void GuideRenderer::Spawn(const Template& recipe) {
    _figure = Instantiate(recipe, _spawnPoint.Get());
    // Includes the children, since the camera's mask would leave out a part on another layer.
    _figure->SetLayerRecursively(Camera::kOffStageLayer);
}

void GuideRenderer::StartRendering() {
    _spawnPoint->SetActive(true);
    _camera->SetEnabled(true);
}

}  // namespace orbika::rendering
