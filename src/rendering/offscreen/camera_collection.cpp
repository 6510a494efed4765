/*
 * Keeps a pool of cameras and films one object with each. GetFreeView returns the first inactive
 * view or adds one; Apply gives it a texture and an object and activates it, which is what marks
 * it as busy. Release reverses this. A view still counts as free between GetFreeView and Apply, so
 * the two calls belong directly together.
 */
#include "rendering/offscreen/camera_collection.h"

#include "engine/core/world.h"
#include "engine/drawing/texture_pool.h"

namespace orbika::rendering::offscreen {
namespace {

constexpr Vec3 kInitialPosition{0, 0, -10000};
constexpr float kCameraSpacing = 100;
// Short enough that no camera sees its neighbour's object.
constexpr float kViewLength = 60;

void BuildCameraView(SceneObject& root) {
    Camera& camera = root.AddComponent<Camera>();
    camera.FarClip = kViewLength;
    camera.Background = Color::Clear();
    camera.DrawsSky = false;
    root.AddComponent<ManualCameraView>(root.AddChild("Anchor"), camera);
    // Inactive from the start, so a new view counts as free and does not film.
    root.SetActive(false);
}

}  // namespace

void ManualCameraView::Apply(const RenderObjectDescriptor& object, const RenderTextureDescriptor& texture,
                             const CameraDescriptor& camera) {
    _camera->Orthographic = camera.IsOrthographic;
    _camera->FieldOfView = camera.FieldOfView;
    // The descriptor has one number for both kinds of camera, and the Orthographic flag decides
    // which of the two settings matters.
    _camera->OrthographicSize = camera.FieldOfView;
    _camera->TargetTexture = Global<TexturePool>().Borrow(texture);

    // Only an instance of a template goes under the anchor. An object passed in stays under its
    // parent, from which the local position and rotation below then count.
    _activeObject = object.IsPrefab() ? Instantiate(std::get<Template>(object.Subject), _anchor.Get())
                                      : *std::get<Ref<SceneObject>>(object.Subject);
    _activeObject->SetLocalPosition(object.LocalPosition);
    _activeObject->SetLocalRotation(object.LocalRotation);
    // Comes last, so the camera has its texture and object before it starts to film.
    GetObject().SetActive(true);
}

void ManualCameraView::Release() {
    GetObject().SetActive(false);
    // The reference may be empty by now, if the object was destroyed elsewhere.
    if (const Ref<SceneObject> shown = std::exchange(_activeObject, nullptr)) {
        // It lasts until the end of the frame, by when this view may be filming the next object.
        shown->SetActive(false);
        shown->Destroy();
    }
    _camera->TargetTexture = nullptr;
}

void CameraCollection::Build(SceneObject& root) {
    root.AddComponent<CameraCollection>(Template{"ManualCameraView", BuildCameraView});
}

ManualCameraView& CameraCollection::GetFreeView() {
    for (const Ref<ManualCameraView>& view : _cameraViews) {
        if (!view->IsActive()) return *view;
    }
    return AddView();
}

void CameraCollection::OnCreate() {
    for (int i = 0; i < _initialCameraCount; ++i) AddView();
}

ManualCameraView& CameraCollection::AddView() {
    auto& view = Instantiate<ManualCameraView>(_cameraViewPrefab, &GetObject());
    view.GetObject().SetActive(false);
    // The new view is not in the list yet, so the first one stands at x = 0, the second at 100 and
    // the third at 200.
    view.GetObject().SetPosition(kInitialPosition + kRight * (kCameraSpacing * _cameraViews.size()));
    _cameraViews.emplace_back(view);
    return view;
}

}  // namespace orbika::rendering::offscreen
