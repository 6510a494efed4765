/*
 * Carries out the steps that UiNode chains together, each one changing a rectangle's anchors, its
 * LayoutElement or the components beside it. Whether a step works through anchors or through the
 * flow depends on the layout group the parent has at that moment. So a parent's row, column or
 * grid has to be made before its children.
 */
#include "engine/canvas/ui_builder.h"

#include <stdexcept>

#include "engine/canvas/masks.h"
#include "engine/scene/layers.h"

namespace orbika {
namespace {

// Takes null so that ParentRect() can be passed straight in for an object whose parent has no
// rectangle.
template <class T>
T* ComponentOf(const RectTransform* rect) {
    return rect ? rect->GetObject().GetComponent<T>().Get() : nullptr;
}

template <class T>
T& NeededComponent(const RectTransform& rect, std::string_view what) {
    if (T* found = ComponentOf<T>(&rect)) return *found;
    throw std::logic_error(rect.GetObject().Name() + " is not " + std::string(what));
}

// The ignore flag and the wishes of both axes live in this one element, so chained steps build on
// each other.
LayoutElement& ElementOf(RectTransform& rect) {
    if (auto* element = ComponentOf<LayoutElement>(&rect)) return *element;
    return rect.GetObject().AddComponent<LayoutElement>();
}

bool InLayoutGroup(const RectTransform& rect) { return ComponentOf<LayoutGroup>(rect.ParentRect()) != nullptr; }

// Outside a group nothing is recorded, so a group added to the parent later will still lay this
// child out.
void LeaveFlow(RectTransform& rect) {
    if (InLayoutGroup(rect)) ElementOf(rect).SetIgnoreLayout(true);
}

}  // namespace

namespace UiBuilding {

RectTransform& NewObject(std::string name, SceneObject& parent) {
    RectTransform& rect = RectTransform::Of(parent.AddChild(std::move(name)));
    // Stretch would take the child out of the flow, so inside a group it is left for the group to
    // place.
    if (!InLayoutGroup(rect)) Stretch(rect, {});
    return rect;
}

void Stretch(RectTransform& rect, Edges margins) {
    LeaveFlow(rect);
    rect.SetAnchors({0, 0}, {1, 1});
    // Offsets are measured from the anchors with y up, so the right and top margins turn negative
    // to point inwards.
    rect.SetOffsets({margins.Left, margins.Bottom}, {-margins.Right, -margins.Top});
}

// `side` is 0 for left or bottom and 1 for right or top. The size replaces the margin on the
// band's inner edge: Top(24) with margins of 4 runs from -28 to -4 vertically.
void Dock(RectTransform& rect, Axis axis, float side, float size, Edges margins) {
    LeaveFlow(rect);
    Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot = Anchor::kCenter;
    anchorMin[axis] = anchorMax[axis] = pivot[axis] = side;
    Vec2 low{margins.Left, margins.Bottom};
    Vec2 high{-margins.Right, -margins.Top};
    if (side == 0) {
        high[axis] = low[axis] + size;
    } else {
        low[axis] = high[axis] - size;
    }
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    // Last, because offsets only have a meaning for the anchors and pivot already in force.
    rect.SetOffsets(low, high);
}

void Pin(RectTransform& rect, Vec2 anchor, Vec2 offset) {
    LeaveFlow(rect);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(offset);
}

// Closes the anchors onto the pivot's place between them, so the size no longer follows the
// parent: 0 and 1 with a pivot of 0.5 both become 0.5. The wish says the same to a layout group,
// so this works in the flow too.
void Fix(RectTransform& rect, Axis axis, float size) {
    Vec2 anchorMin = rect.AnchorMin(), anchorMax = rect.AnchorMax();
    anchorMin[axis] = anchorMax[axis] = Lerp(anchorMin[axis], anchorMax[axis], rect.Pivot()[axis]);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSize(axis, size);
    ElementOf(rect).SetWish(axis, {size, size, 0});
}

// Changes the minimum alone and keeps the rest of the wish. Fix and Grow write a whole wish, so a
// minimum must follow them in the chain.
void AtLeast(RectTransform& rect, Axis axis, float size) {
    LayoutElement& element = ElementOf(rect);
    LayoutSize wish = element.Measure(axis);
    wish.Min = size;
    element.SetWish(axis, wish);
}

void Grow(RectTransform& rect, float share) {
    const auto* line = ComponentOf<LinearLayout>(rect.ParentRect());
    if (!line) throw std::logic_error(rect.GetObject().Name() + " can grow only in a row or a column");
    ElementOf(rect).SetWish(line->Direction(), {0, 0, share});
}

void Fit(RectTransform& rect, bool width, bool height) {
    // A size that was fixed before would outweigh the content.
    auto* element = ComponentOf<LayoutElement>(&rect);
    for (const auto& [axis, fits] : {std::pair{kHorizontal, width}, {kVertical, height}}) {
        // Clears the whole wish, minimum and share included; one with a negative preferred size is
        // left alone.
        if (element && fits && element->Measure(axis).Preferred >= 0) element->SetWish(axis, {});
    }
    rect.GetObject().AddComponent<ContentFitter>(width, height);
}

// The corners are read before the pivot changes and put back after. For a width of 100 centred on
// its anchor, moving the pivot to the left edge turns the position from 0 to -50.
void MovePivot(RectTransform& rect, Vec2 pivot) {
    const Vec2 low = rect.OffsetMin(), high = rect.OffsetMax();
    rect.SetPivot(pivot);
    rect.SetOffsets(low, high);
}

void Line(RectTransform& rect, Axis direction, float spacing, Vec2 alignment) {
    auto& line = rect.GetObject().AddComponent<LinearLayout>(direction, spacing);
    line.SetAlignment(alignment);
    line.SetExpands(direction == kVertical, false);
}

// Overrides the flags that Line has set, so it has to come after Row or Column.
void Expand(RectTransform& rect) {
    auto& line = NeededComponent<LinearLayout>(rect, "a row or a column");
    line.SetExpands(true, true);
}

void Pad(RectTransform& rect, Edges padding) {
    NeededComponent<LayoutGroup>(rect, "a row, a column or a grid").SetPadding(padding);
}

void Clip(RectTransform& rect) { rect.GetObject().AddComponent<RectMask>(); }

void SortAt(RectTransform& rect, int sortingOrder) {
    rect.GetObject().AddComponent<Canvas>(Canvas::Mode::Nested, sortingOrder).SetOverrideSorting(true);
    rect.GetObject().AddComponent<GraphicRaycaster>();
}

}  // namespace UiBuilding

UiNode<Canvas> MakeScreenCanvas(SceneObject& object, int sortingOrder) {
    object.SetLayer(Layers::kUI);
    // With rather than Add, so that the chain ends on the canvas and not on the raycaster.
    return Ui(object).Add<Canvas>(Canvas::Mode::Screen, sortingOrder).With<GraphicRaycaster>();
}

// A size of 200 by 100 at a `unitSize` of 0.01 covers 2 by 1 world units under an unscaled parent.
// The object's layer stays as it was.
UiNode<Canvas> MakeWorldCanvas(SceneObject& object, Vec2 size, float unitSize, int sortingOrder) {
    RectTransform::Of(object).SetSizeDelta(size);
    object.SetLocalScale(Vec3{unitSize});
    return Ui(object).Add<Canvas>(Canvas::Mode::World, sortingOrder).With<GraphicRaycaster>();
}

}  // namespace orbika
