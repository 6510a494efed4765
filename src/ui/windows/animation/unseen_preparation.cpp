#include "ui/windows/animation/unseen_preparation.h"

#include <optional>

#include "engine/canvas/atlas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/core/world.h"

namespace orbika::ui {
namespace {

// As the canvas has them: below this a group or graphic draws nothing, and text may overflow its rectangle this far.
constexpr float kInvisibleAlpha = 0.002f;
constexpr float kOverflow = 200;

bool Overlaps(const Rect& a, const Rect& b) {
    return a.Min.x <= b.Max.x && b.Min.x <= a.Max.x && a.Min.y <= b.Max.y && b.Min.y <= a.Max.y;
}

class Preparation {
public:
    Preparation(float pixelsPerUnit, Rect screen) : _pixelsPerUnit(pixelsPerUnit), _screen(screen) {}

    // False when the frame's share ran out before everything was built.
    bool Visit(const SceneObject& object, const CanvasGroup& shown, std::optional<Rect> clip) {
        if (const RectTransform* rect = RectTransform::Find(object)) {
            const UiParts& parts = rect->Parts();
            if (parts.Group && parts.Group != &shown && parts.Group->Alpha() < kInvisibleAlpha) return true;
            if (parts.Surface && !parts.Surface->IsEnabled()) return true;
            if (parts.Drawn && !Build(*parts.Drawn, clip)) return false;
            if (parts.Clip) {
                const Rect own = rect->ScreenRect();
                clip = clip ? Rect{glm::max(clip->Min, own.Min), glm::min(clip->Max, own.Max)} : own;
            }
        }
        for (const SceneObject* child : object.Children()) {
            if (child->IsActiveSelf() && !Visit(*child, shown, clip)) return false;
        }
        return true;
    }

    int Built() const { return _built; }

private:
    bool Build(Graphic& graphic, const std::optional<Rect>& clip) {
        if (!graphic.IsActiveAndEnabled() || graphic.HasQuads(_pixelsPerUnit)) return true;
        if (graphic.Alpha() * graphic.Tint().A < kInvisibleAlpha) return true;
        const Rect around = Edges::All(-kOverflow * _pixelsPerUnit).Shrink(graphic.GetRectTransform().ScreenRect());
        if (!Overlaps(around, _screen) || (clip && graphic.Maskable() && !Overlaps(around, *clip))) return true;
        if (!Global<Atlas>().TakeShareAhead()) return false;
        graphic.Quads(_pixelsPerUnit);
        ++_built;
        return true;
    }

    float _pixelsPerUnit;
    Rect _screen;
    int _built = 0;
};

}  // namespace

Routine PrepareUnseen(Ref<CanvasGroup> group) {
    // The frame that opens the window has built it, and has enough to do.
    co_await NextFrame();
    while (group && group->Alpha() < kInvisibleAlpha) {
        Layout::Flush();
        const Canvas* root = group->GetRectTransform().RootCanvas();
        if (!root) co_return;
        Preparation preparation(root->PixelsPerUnit(), root->GetRectTransform().ScreenRect());
        const bool finished = preparation.Visit(group->GetObject(), *group, std::nullopt);
        // Everything waits for a picture of its own, or nothing is left: the frame that shows the group builds the
        // rest.
        if (finished && preparation.Built() == 0) co_return;
        co_await NextFrame();
    }
}

}  // namespace orbika::ui
