/*
 * Fits an orthographic camera to a set of world boxes inside a part of the window. In each
 * LateUpdate, StageFraming asks its subject for the boxes and its area for the screen rectangle,
 * lets the static Frame work out size and position, and writes both to the camera. AddFramedStage
 * wires up such a camera, and CollidersUnder can supply the boxes. The camera's rotation is read
 * and never changed by the framing.
 */
#include "samples/stage_framing.h"

#include <algorithm>

#include "engine/physics/collider.h"

namespace orbika::samples {

std::pair<float, Vec3> StageFraming::Frame(const Camera& camera, const std::vector<Bounds>& boxes, Rect area,
                                           float minSize) {
    const SceneObject& eye = camera.GetObject();
    const Vec3 right = eye.Right();
    const Vec3 up = eye.Up();
    const Vec3 forward = eye.Forward();

    // The boxes' reach across the view and along it, from their corners.
    Vec3 low(std::numeric_limits<float>::max());
    // lowest() and not min(), which for a float is the smallest positive value: boxes wholly on
    // the negative side would then never set the upper bound.
    Vec3 high(std::numeric_limits<float>::lowest());
    for (const Bounds& box : boxes) {
        // The three bits of the number pick Max or Min for x, y and z. Corner 5, binary 101, is
        // Max.x, Min.y, Max.z.
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 point((corner & 1) ? box.Max.x : box.Min.x, (corner & 2) ? box.Max.y : box.Min.y,
                             (corner & 4) ? box.Max.z : box.Min.z);
            const Vec3 seen(glm::dot(point, right), glm::dot(point, up), glm::dot(point, forward));
            low = glm::min(low, seen);
            high = glm::max(high, seen);
        }
    }
    const Vec2 span = Vec2(high - low) * kMargin;

    const Vec2 pixels = camera.PixelSize();
    // The floor of 0.05 keeps a very thin area from driving the size towards infinity in the
    // divisions below.
    const Vec2 share = glm::max(area.Size() / pixels, Vec2(0.05f));
    // The size is half of the visible height. A span 4.4 high in half of the window's height needs
    // 4.4 / 2 / 0.5 = 4.4; a span 6.6 wide over the full width at aspect 0.5 needs 6.6 / 2 / 0.5 =
    // 6.6. The largest wins, so both fit.
    const float size = std::max({minSize, span.y / 2 / share.y, span.x / 2 / (camera.Aspect() * share.x)});

    // The area's middle lies that far off the view's middle; the camera moves the other way.
    const Vec2 offset = (area.Center() / pixels - 0.5f) * 2.0f * Vec2(size * camera.Aspect(), size);
    // Far enough back that nothing of the boxes comes before the near plane.
    const Vec3 middle = (low + high) * 0.5f;
    const float back = low.z - camera.NearClip - kClearance;
    // An area centred at three quarters of the height has an offset of (0.75 - 0.5) * 2 = 0.5
    // sizes, so the camera sits half a size below the boxes' middle and they appear above the
    // view's.
    const Vec3 position = right * (middle.x - offset.x) + up * (middle.y - offset.y) + forward * back;
    return {size, position};
}

void StageFraming::LateUpdate() {
    if (!_camera || !_area) return;
    const std::vector<Bounds> boxes = _subject();
    Rect area = _area->ScreenRect();
    if (_across == Across::Screen) area = {{0, area.Min.y}, {_camera->PixelSize().x, area.Max.y}};
    // Without boxes, low and high would keep their extreme start values and give a meaningless
    // position. An area without width or height has no room to frame in.
    if (boxes.empty() || area.Width() <= 0 || area.Height() <= 0) return;
    const auto [size, position] = Frame(*_camera, boxes, area, _minSize);
    _camera->OrthographicSize = size;
    _camera->GetObject().SetPosition(position);
}

Camera& AddFramedStage(SceneObject& root, Ref<RectTransform> area, StageFraming::Subject subject, float minSize,
                       Vec3 eulerAngles) {
    SceneObject& stage = root.AddChild("Stage");
    SceneObject& eye = stage.AddChild("Camera");
    eye.SetTag(Camera::kMainTag);
    eye.SetLocalEulerAngles(eulerAngles);
    Camera& camera = eye.AddComponent<Camera>();
    // The framing sits on the stage and moves its child camera. Across::Screen lets the boxes use
    // the window's sides beside the page column.
    stage.AddComponent<StageFraming>(Ref<Camera>(camera), area, std::move(subject), minSize,
                                     StageFraming::Across::Screen);
    return camera;
}

// Reads the bounds anew at each call, so a subject that calls it follows moving colliders. With no
// collider the list is empty and LateUpdate leaves the camera alone.
std::vector<Bounds> CollidersUnder(SceneObject& root) {
    std::vector<Bounds> boxes;
    for (const Ref<Collider>& collider : root.GetComponentsInChildren<Collider>())
        boxes.push_back(collider->WorldBounds());
    return boxes;
}

}  // namespace orbika::samples
