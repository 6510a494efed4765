/*
 * Gathers the layouts that changes have touched and arranges them, outermost first. `MarkDirty`
 * climbs to the topmost group and queues it; `Flush`, run by the layout phase or called directly,
 * works through the queue in rounds. `ArrangeTree` runs the controllers from parent to child, once
 * for all widths and then for all heights. `_awaitsLayout` on the rectangle keeps it from being
 * queued twice.
 */
#include "engine/canvas/layout.h"

#include <algorithm>
#include <climits>

#include "platform/log.h"

namespace orbika {
namespace {

// One of the three wishes, as decided by the elements heard so far.
struct Verdict {
    float Value = -1;
    int Priority = INT_MIN;

    // Negative values abstain, whatever their priority. Wishes of 10 and 30 at priority 0 give 30;
    // a 20 at priority 1 then replaces it, though smaller.
    void Hear(float value, int priority) {
        if (value < 0 || priority < Priority) return;
        Value = priority > Priority ? value : std::max(Value, value);
        Priority = priority;
    }
};

bool HoldsGroup(const RectTransform* rect) {
    return rect && std::ranges::any_of(rect->Parts().Controllers, &ILayoutController::ArrangesChildren);
}

void ArrangeTree(const SceneObject& object, Axis axis, bool pastPlainObjects) {
    const RectTransform* rect = RectTransform::Find(object);
    if (rect) {
        // Own size first, then the children, who are to be placed within the size just set.
        for (bool children : {false, true}) {
            for (ILayoutController* controller : rect->Parts().Controllers) {
                if (controller->ArrangesChildren() == children) controller->Arrange(axis);
            }
        }
    }
    // A queued rebuild ends at the first object that holds no group; a layout further down is
    // queued under its own top.
    if (!pastPlainObjects && !HoldsGroup(rect)) return;
    for (const SceneObject* child : object.Children()) {
        if (child->IsActiveSelf()) ArrangeTree(*child, axis, pastPlainObjects);
    }
}

int DepthOf(const SceneObject& object) { return object.Parent() ? DepthOf(*object.Parent()) + 1 : 0; }

}  // namespace

// The tops of the layouts that wait to be rebuilt.
class LayoutQueue : public Object {
public:
    LayoutQueue() { World::Current().On(Phase::Layout).Add(this, &LayoutQueue::Flush); }

    void Add(RectTransform& top) {
        if (!std::exchange(top._awaitsLayout, true)) _waiting.push_back({&top});
    }

    void Flush() {
        // A call from within a running layout returns at once; the outer loop picks up whatever is
        // queued meanwhile.
        if (std::exchange(_flushing, true)) return;
        // A layout can resize others that lie within it; layouts that keep resizing each other wait a frame.
        constexpr int kMostRounds = 16;
        for (int round = 0; round < kMostRounds && !_waiting.empty(); ++round) RebuildWaiting();
        _flushing = false;
    }

private:
    struct Entry {
        Ref<RectTransform> Top;
        int Depth = 0;
    };

    void RebuildWaiting() {
        // What is marked during this round lands in the other list, so the loop below never walks
        // a growing vector.
        std::swap(_waiting, _round);
        // Depths are taken now, as objects may have moved since they were queued. Outer layouts go
        // first because they can resize the inner ones.
        for (Entry& entry : _round) entry.Depth = entry.Top ? DepthOf(entry.Top->GetObject()) : 0;
        std::ranges::stable_sort(_round, {}, &Entry::Depth);
        for (const Entry& entry : _round) {
            // Asked again here, since an earlier rebuild may have destroyed this one.
            if (entry.Top) Rebuild(*entry.Top);
        }
        _round.clear();
    }

    // The flag stays up meanwhile, so that the layout's own changes do not queue it again.
    static void Rebuild(RectTransform& top) {
        try {
            if (top.GetObject().IsActiveInHierarchy()) {
                for (Axis axis : {kHorizontal, kVertical}) ArrangeTree(top.GetObject(), axis, false);
            }
        } catch (...) {
            Log::CurrentException("the layout of " + top.GetObject().Name());
        }
        // Reached after an exception and for inactive objects too; with the flag left up, `Add`
        // would turn this rectangle away for good.
        top._awaitsLayout = false;
    }

    std::vector<Entry> _waiting;
    std::vector<Entry> _round;
    bool _flushing = false;
};

namespace Layout {

LayoutSize Measure(const RectTransform& rect, Axis axis) {
    Verdict min, preferred, flexible;
    for (ILayoutElement* element : rect.Parts().Elements) {
        const LayoutSize wish = element->Measure(axis);
        const int priority = element->LayoutPriority();
        min.Hear(wish.Min, priority);
        preferred.Hear(wish.Preferred, priority);
        flexible.Hear(wish.Flexible, priority);
    }
    const float least = std::max(min.Value, 0.0f);
    // An open minimum becomes 0, and the preferred size is raised to the minimum: 50 with no
    // preference gives 50 and 50.
    return {least, std::max(preferred.Value, least), flexible.Value};
}

void MarkDirty(RectTransform& rect) {
    if (!rect.GetObject().IsActiveInHierarchy() || World::Current().IsEnding()) return;
    // Climbs for as long as the parent arranges its children, because a change of size here can
    // move everything in those groups. A top without controllers has nothing to arrange and is not
    // queued.
    RectTransform* top = &rect;
    while (HoldsGroup(top->ParentRect())) top = top->ParentRect();
    if (!top->Parts().Controllers.empty()) Global<LayoutQueue>().Add(*top);
}

void RebuildNow(RectTransform& rect) {
    // Goes past plain objects, unlike the queue. It leaves the queue untouched, so a rebuild
    // already waiting still runs, and exceptions reach the caller.
    for (Axis axis : {kHorizontal, kVertical}) ArrangeTree(rect.GetObject(), axis, true);
}

void Flush() { Global<LayoutQueue>().Flush(); }

}  // namespace Layout
}  // namespace orbika
