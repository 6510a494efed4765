#pragma once

#include "engine/canvas/rect_transform.h"

namespace orbika {

// What an object asks of the layout that holds it, along one axis. A negative value leaves the matter open.
struct LayoutSize {
    float Min = -1;
    float Preferred = -1;
    // Its share of the room that is left over.
    float Flexible = -1;
};

// An interface component with a say in its object's size. All widths are set before any height is measured.
class ILayoutElement {
public:
    virtual LayoutSize Measure(Axis axis) = 0;
    // Of an object's elements the highest priority decides; among equals the largest wish.
    virtual int LayoutPriority() const { return 0; }
    virtual bool IgnoresLayout() const { return false; }

protected:
    ~ILayoutElement() = default;
};

// An interface component that places its object's children, or sizes the object itself.
class ILayoutController {
public:
    virtual void Arrange(Axis axis) = 0;
    // Those that size their own object run before those that place its children.
    virtual bool ArrangesChildren() const { return true; }

protected:
    ~ILayoutController() = default;
};

// Layouts are rebuilt once a frame, after the late updates, and only where something has changed.
namespace Layout {

// The object's wishes, with `Preferred` at least `Min` and nothing but `Flexible` left open.
LayoutSize Measure(const RectTransform& rect, Axis axis);

// Asks for the layout that holds this rectangle, or that it holds, to be rebuilt.
void MarkDirty(RectTransform& rect);
// Lays out the rectangle and everything below it at once.
void RebuildNow(RectTransform& rect);
// Rebuilds at once all that is waiting.
void Flush();

}  // namespace Layout
}  // namespace orbika
