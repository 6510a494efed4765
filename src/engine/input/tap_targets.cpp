/*
 * Finds points on the screen where a tap would really arrive at a given object. An object first
 * gets a screen rectangle, from its RectTransform or from its colliders. A grid of five by five
 * points in the visible part is then tried, each with a raycast and the rule that Pointer uses to
 * choose a press target. An object that shows only between those points therefore counts as out of
 * reach.
 */
#include "engine/input/tap_targets.h"

#include "engine/canvas/rect_transform.h"
#include "engine/drawing/camera.h"
#include "engine/input/event_system.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

namespace orbika {
namespace {

// The places that are tried along each side of an area, the middle first.
constexpr float kTapFractions[] = {0.5f, 0.3f, 0.7f, 0.1f, 0.9f};

std::optional<Rect> ScreenRectOfColliders(const SceneObject& object) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return std::nullopt;

    std::optional<Rect> area;
    for (const Ref<Collider>& collider : object.GetComponentsInChildren<Collider>()) {
        // Triggers and disabled colliders add nothing to the area. If no others are left, the
        // object has no rectangle.
        if (!collider->IsEnabled() || collider->IsTrigger()) continue;
        area = Enclosing(area, ScreenRectOf(collider->WorldBounds(), *camera));
    }
    return area;
}

template <class Test>
std::optional<Vec2> FindPointIn(const Rect& area, Test takesTap) {
    // Clipping first keeps the fractions within what is visible: an area from -100 to 200 across
    // becomes 0 to 200, and its middle is tried at 100 rather than 50. An area wholly off screen
    // comes out with a negative size and is refused below.
    const Rect seen{glm::max(area.Min, Vec2(0)), glm::min(area.Max, World::Current().ScreenSize())};
    if (seen.Width() <= 0 || seen.Height() <= 0) return std::nullopt;
    // Height varies slowest, so the whole middle row is tried before any other.
    for (const float y : kTapFractions) {
        for (const float x : kTapFractions) {
            const Vec2 point = seen.Min + seen.Size() * Vec2(x, y);
            const Ref<SceneObject> taker = TapTargetAt(point);
            if (taker && takesTap(*taker)) return point;
        }
    }
    return std::nullopt;
}

void CollectTapTargets(SceneObject& object, std::vector<TapTarget>& targets) {
    // An inactive object hides its whole subtree, so the walk stops here.
    if (!object.IsActiveInHierarchy()) return;
    const std::optional<Rect> area = Pointer::TakesPresses(object) ? ScreenRectOf(object) : std::nullopt;
    if (area) {
        // Only the object itself will do. Points where a child takes the tap do not make its
        // parent reachable.
        const auto point = FindPointIn(*area, [&](const SceneObject& taker) { return &taker == &object; });
        if (point) targets.push_back({object, *area, *point});
    }
    for (SceneObject* child : object.Children()) CollectTapTargets(*child, targets);
}

}  // namespace

Ref<SceneObject> TapTargetAt(Vec2 screenPoint) {
    // With input disabled no point has a taker, so the searches above come back empty.
    if (!EventSystem::Current().IsEnabled()) return nullptr;
    const Ref<SceneObject> hit = EventSystem::Raycast(screenPoint).Target;
    const Ref<SceneObject> handler = Pointer::PressTarget(hit.Get());
    return handler ? handler : hit;
}

Rect Enclosing(const std::optional<Rect>& area, const Rect& more) {
    return area ? Rect{glm::min(area->Min, more.Min), glm::max(area->Max, more.Max)} : more;
}

Rect ScreenRectOf(const Bounds& box, const Camera& camera) {
    std::optional<Rect> area;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the counter choose the low or high side on x, y and z: corner 5,
        // binary 101, is high x, low y, high z.
        const Vec3 side(corner & 1, corner >> 1 & 1, corner >> 2);
        const Vec2 point = camera.WorldToScreenPoint(box.Min + box.Size() * side);
        area = Enclosing(area, {point, point});
    }
    // The loop has always run, so the rectangle is set.
    return *area;
}

std::optional<Rect> ScreenRectOf(const SceneObject& object) {
    const Ref<RectTransform> rect = object.GetComponent<RectTransform>();
    return rect && rect->RootCanvas() ? rect->ScreenRect() : ScreenRectOfColliders(object);
}

std::optional<Vec2> FindTapPoint(SceneObject& object) {
    const std::optional<Rect> area = ScreenRectOf(object);
    if (!area || !object.IsActiveInHierarchy()) return std::nullopt;

    const SceneObject* control = Pointer::PressTarget(&object).Get();
    // A label inside a button is reached when the button takes the tap. Only if that fails, as
    // when inner controls cover the object, does a tap on the object or on something inside it
    // count.
    if (const auto point = FindPointIn(*area, [&](const SceneObject& taker) { return &taker == control; }))
        return point;
    return FindPointIn(*area, [&](const SceneObject& taker) { return &taker == &object || taker.IsChildOf(object); });
}

std::vector<TapTarget> ListTapTargets() {
    std::vector<TapTarget> targets;
    for (SceneObject* top : Global<Scene>().Root().Children()) CollectTapTargets(*top, targets);
    return targets;
}

}  // namespace orbika
