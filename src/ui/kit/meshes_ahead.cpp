/*
 * Walks a window's object tree and has its graphics build their quads before they are needed.
 * `BuildMeshesAhead` finds the root canvas and starts a `Builder` with the canvas's bounds;
 * `Visit` goes down the tree, narrowing that area at each clip, and `Build` decides on each
 * graphic. The budget counts meshes built, not objects visited, so repeated calls move on past
 * finished ones.
 */
#include "ui/kit/meshes_ahead.h"

#include "engine/canvas/atlas.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/sprite.h"

namespace orbika::kit {
namespace {

// The canvas also meshes what lies this close outside a clipping rectangle, since text may overflow its own.
constexpr float kOverflow = 200;

// In the canvas's world units, which on a screen canvas are pixels.
Rect Bounds(const RectTransform& rect) {
    // Starts inside out, so that the first corner sets both ends. Going through all the corners
    // also covers rotated rectangles.
    Rect bounds{Vec2{INFINITY}, Vec2{-INFINITY}};
    for (const Vec3& corner : rect.WorldCorners()) {
        bounds = {glm::min(bounds.Min, Vec2(corner)), glm::max(bounds.Max, Vec2(corner))};
    }
    return bounds;
}

bool Overlap(const Rect& a, const Rect& b) {
    // Strict comparisons: 0 to 10 and 10 to 20 only touch, and do not count.
    return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
}

class Builder {
public:
    Builder(const Canvas& canvas, int most, bool withinShare)
        : _canvas(canvas), _pixelsPerUnit(canvas.PixelsPerUnit()), _left(most), _withinShare(withinShare) {}

    int Built() const { return _built; }

    void Visit(const SceneObject& object, const Rect& area) {
        // Ends the rest of the walk too, since every further visit returns here.
        if (_left <= 0) return;
        const RectTransform* rect = RectTransform::Find(object);
        Rect below = area;
        if (rect) {
            const UiParts& parts = rect->Parts();
            // A nested canvas that is disabled, or is a root of its own, is left out with all
            // below it. An enabled nested one is walked like any other object.
            if (parts.Surface && parts.Surface != &_canvas && (!parts.Surface->IsEnabled() || parts.Surface->IsRoot()))
                return;
            // Tested against the area from above, as a clip narrows only what lies below it: an
            // area from 0 to 1000 and a clip from 900 to 1200 leave the children 900 to 1000.
            if (parts.Drawn) Build(*parts.Drawn, *rect, area);
            if (parts.Clip) {
                const Rect clip = Bounds(*rect);
                below = {glm::max(clip.Min, area.Min), glm::min(clip.Max, area.Max)};
            }
        }
        for (const SceneObject* child : object.Children()) {
            if (child->IsActiveSelf()) Visit(*child, below);
        }
    }

private:
    void Build(Graphic& graphic, const RectTransform& rect, const Rect& area) {
        // Alpha 0.5 with a tint of 0.002 gives 0.001, which is passed over. A stencil is built
        // however faint it is.
        const bool shows = graphic.Alpha() * graphic.Tint().A >= kUnseenAlpha || rect.Parts().Stencil;
        if (!shows || graphic.HasQuads(_pixelsPerUnit)) return;
        // A negative inset grows the bounds: 0 to 100 becomes -200 to 300.
        if (!Overlap(area, Edges::All(-kOverflow).Shrink(Bounds(rect)))) return;
        // Asked last, so that graphics passed over above never ask for a share. A refusal empties
        // the budget and so stops the walk.
        if (_withinShare && !Global<Atlas>().TakeShareAhead()) {
            _left = 0;
            return;
        }
        graphic.Quads(_pixelsPerUnit);
        ++_built;
        --_left;
    }

    const Canvas& _canvas;
    const float _pixelsPerUnit;
    int _left;
    bool _withinShare;
    int _built = 0;
};

}  // namespace

// Groups multiply: 0.5 inside 0.4 shows at 0.2. Without any group the result is 1.
float ShownAlpha(const SceneObject& object) {
    float alpha = 1;
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        const RectTransform* rect = RectTransform::Find(*at);
        if (rect && rect->Parts().Group) alpha *= rect->Parts().Group->Alpha();
    }
    return alpha;
}

int BuildMeshesAhead(const SceneObject& root, int most, bool withinShare) {
    const RectTransform* rect = RectTransform::Find(root);
    const Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    if (!canvas || !root.IsActiveInHierarchy()) return 0;
    Builder builder(*canvas, most, withinShare);
    builder.Visit(root, Bounds(canvas->GetRectTransform()));
    return builder.Built();
}

}  // namespace orbika::kit
