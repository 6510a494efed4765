#pragma once

#include <vector>

#include "engine/canvas/graphic.h"

namespace orbika {

// An interface component that can let a pointer pass through its object and everything below it.
class IRaycastFilter {
public:
    virtual bool IsRaycastLocationValid(Vec2 screenPoint) const = 0;

protected:
    ~IRaycastFilter() = default;
};

struct UiHit {
    Ref<Graphic> Target;
    // Hits on canvases in the world come after all hits on the screen; `Distance` runs along the camera's ray.
    bool InWorld = false;
    float Distance = 0;
    int SortingOrder = 0;
};

// Lets the graphics of the canvas on its object be hit. A nested canvas needs one of its own.
class GraphicRaycaster final : public UiComponent {
public:
    // Every raycast target under the point (pixels, y up), the topmost first. Transparent graphics count.
    static std::vector<UiHit> RaycastAll(Vec2 screenPoint);

    void CopyTo(SceneObject& clone, const CloneMap&) const override;
};

}  // namespace orbika
