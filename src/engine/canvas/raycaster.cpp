/*
 * Finds the graphics under a screen point. Each root canvas that yields a ray is walked from
 * parents to children, with canvas, group and filter state handed down on the way, and the hits of
 * all canvases are then sorted together.
 */
#include "engine/canvas/raycaster.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/layout.h"

namespace orbika {
namespace {

// Collects the hits of one root canvas in drawing order.
class HitSearch {
public:
    HitSearch(const Canvas& root, Vec2 screenPoint, const Ray& ray, std::vector<UiHit>& hits)
        : _root(root), _screenPoint(screenPoint), _ray(ray), _hits(hits) {}

    void Run() { Visit(_root.GetObject(), {.SortingOrder = _root.SortingOrder()}); }

private:
    struct Reach {
        int SortingOrder = 0;
        bool HasRaycaster = false;
        bool Filtered = false;
    };

    // `reach` is passed by value, so what an object changes holds for itself and its descendants
    // but not for its siblings. A filtered object still has its children visited, because a canvas
    // further down with its own sorting order clears the filter.
    void Visit(const SceneObject& object, Reach reach) {
        const RectTransform* rect = RectTransform::Find(object);
        if (rect && !Enter(*rect, reach)) return;
        if (rect && reach.HasRaycaster && !reach.Filtered) Test(*rect, reach);
        for (const SceneObject* child : object.Children()) {
            if (child->IsActiveSelf()) Visit(*child, reach);
        }
    }

    bool Enter(const RectTransform& rect, Reach& reach) const {
        const UiParts& parts = rect.Parts();
        if (const Canvas* canvas = parts.Surface) {
            // Returning false drops the whole subtree. A nested root canvas is left out here
            // because it is searched as a root of its own.
            if (!canvas->IsEnabled() || (canvas != &_root && canvas->IsRoot())) return false;
            // A sorting order of its own frees a canvas from the masks and groups above it.
            if (canvas->OverrideSorting()) reach = {.SortingOrder = canvas->SortingOrder()};
            // This is set anew at each canvas, so a raycaster further up does not count for a
            // nested one.
            reach.HasRaycaster = parts.Raycaster != nullptr;
        }
        if (parts.Group && !parts.Group->BlocksRaycasts()) reach.Filtered = true;
        for (const IRaycastFilter* filter : parts.Filters) {
            reach.Filtered = reach.Filtered || !filter->IsRaycastLocationValid(_screenPoint);
        }
        return true;
    }

    void Test(const RectTransform& rect, const Reach& reach) {
        Graphic* graphic = rect.Parts().Drawn;
        if (!graphic || !graphic->RaycastTarget()) return;
        const std::optional<Vec3> meeting = rect.Meet(_ray);
        if (!meeting || !graphic->RaycastRect().Contains(Vec2(*meeting))) return;
        const bool inWorld = _root.GetMode() == Canvas::Mode::World;
        // `z` is the distance along the ray, so a negative one lies behind its origin.
        if (inWorld && meeting->z < 0) return;
        // One distance for the whole canvas leaves the order within it to the hierarchy.
        const float distance = inWorld ? glm::dot(_root.GetObject().Position() - _ray.Origin, _ray.Direction) : 0;
        _hits.push_back({graphic, inWorld, distance, reach.SortingOrder});
    }

    const Canvas& _root;
    Vec2 _screenPoint;
    Ray _ray;
    std::vector<UiHit>& _hits;
};

// Orders from bottom to top: world before screen, then lower sorting order, then greater distance.
bool LiesBelow(const UiHit& a, const UiHit& b) {
    if (a.InWorld != b.InWorld) return a.InWorld;
    if (a.SortingOrder != b.SortingOrder) return a.SortingOrder < b.SortingOrder;
    return a.Distance > b.Distance;
}

}  // namespace

std::vector<UiHit> GraphicRaycaster::RaycastAll(Vec2 screenPoint) {
    // Comes first because the search reads rectangles that layouts may still change.
    Layout::Flush();
    std::vector<UiHit> hits;
    for (const Canvas* root : Canvas::Roots()) {
        if (const std::optional<Ray> ray = root->ScreenRay(screenPoint))
            HitSearch(*root, screenPoint, *ray, hits).Run();
    }
    // Ties stay in drawing order, and reversing then puts the graphic drawn last in front.
    std::ranges::stable_sort(hits, LiesBelow);
    std::ranges::reverse(hits);
    return hits;
}

void GraphicRaycaster::CopyTo(SceneObject& clone, const CloneMap&) const { AddCopy<GraphicRaycaster>(clone); }

}  // namespace orbika
