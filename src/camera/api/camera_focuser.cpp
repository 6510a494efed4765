#include "camera/api/camera_focuser.h"

#include "camera/api/camera_view_bounds.h"
#include "engine/canvas/canvas.h"
#include "engine/core/guard.h"
#include "engine/core/world.h"
#include "engine/drawing/camera.h"
#include "engine/drawing/renderer.h"

namespace orbika::camera {
namespace {

// The view spans this many times the object.
constexpr float kFramingMargin = 3;
constexpr float kClosestFraming = 14;
constexpr float kFarthestFraming = 25;
// The fraction of the screen's height at which the object shows.
constexpr float kFramedHeight = 0.75f;

float FramingSize(const Bounds& box, float aspect) {
    const Vec3 span = box.Size() * kFramingMargin;
    const float height = span.x > span.y ? span.x / aspect : span.y;
    return std::clamp(height / 2, kClosestFraming, kFarthestFraming);
}

// Shared by every focuser, as one object's window moves on to another's.
struct ZoomBeforeFocus {
    std::optional<float> Zoom;
};

// Where on the screen the framed object shows: above the window, or beside it where the screen is so wide that the
// window, which keeps the width of the screen canvas's reference, leaves a broad column free on each side.
Vec2 FramedPoint(Vec2 pixels) {
    const Rect windows = CanvasScaler().ReferenceColumn(pixels);
    const float side = windows.Min.x;
    if (side >= windows.Width() / 2) return glm::floor(Vec2(side / 2, pixels.y / 2));
    return {glm::floor(pixels.x / 2), pixels.y * kFramedHeight};
}

}  // namespace

CameraFocuser::CameraFocuser(bool isDefault, float additionalZoom, std::vector<Ref<MeshRenderer>> renderers)
    : _isDefault(isDefault), _additionalZoom(additionalZoom), _allRenderers(std::move(renderers)) {}

void CameraFocuser::OnCreate() {
    if (_allRenderers.empty())
        _allRenderers = GetObject().GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive);

    _totalUpgradeBounds =
        _allRenderers.empty() ? Bounds::Around(GetObject().Position(), Vec3(1)) : _allRenderers.front()->WorldBounds();
    for (const Ref<MeshRenderer>& renderer : _allRenderers) {
        _totalUpgradeBounds = _totalUpgradeBounds.Union(renderer->WorldBounds());
    }
}

Bounds CameraFocuser::VisibleBounds() const {
    std::optional<Bounds> visible;
    for (const Ref<MeshRenderer>& renderer : _allRenderers) {
        if (!renderer || !renderer->IsActiveAndEnabled()) continue;
        const Bounds box = renderer->WorldBounds();
        visible = visible.value_or(Bounds::Around(box.Center(), Vec3(1))).Union(box);
    }
    return visible.value_or(_totalUpgradeBounds);
}

// The way over the ground from where the object is to show to the middle of the screen.
Vec3 FramedAboveWindowOffset(ICameraController& controller, float size) {
    Camera& camera = *controller.Camera();
    const float currentSize = std::exchange(camera.OrthographicSize, size);
    const ScopeExit restore([&] { camera.OrthographicSize = currentSize; });

    const Vec2 middle = glm::floor(camera.PixelSize() / 2.0f);
    const Vec2 framed = FramedPoint(camera.PixelSize());
    const CameraViewBounds& bounds = *controller.ViewBounds();
    return bounds.GroundRayCast(camera.ScreenPointToRay(middle)) -
           bounds.GroundRayCast(camera.ScreenPointToRay(framed));
}

void CameraFocuser::Focus() {
    const Camera& camera = *_cameraController->Camera();
    // Moving on from one object to another keeps the zoom that the player had before the first.
    std::optional<float>& before = Global<ZoomBeforeFocus>().Zoom;
    if (!before) before = camera.OrthographicSize;

    const Bounds box = VisibleBounds();
    const float size = FramingSize(box, camera.Aspect());
    if (_focusCamera)
        _focusCamera->Dispatch({box.Center() + FramedAboveWindowOffset(*_cameraController, size), Vec3(0)}, {});
    if (_zoomCamera) _zoomCamera->Dispatch(size + _additionalZoom, {});
}

void CameraFocuser::CancelFocus() {
    const float zoom = std::exchange(Global<ZoomBeforeFocus>().Zoom, std::nullopt)
                           .value_or(_cameraController->Camera()->OrthographicSize);
    if (_zoomCamera) _zoomCamera->Dispatch(zoom, {});
}

}  // namespace orbika::camera
