#pragma once

#include <concepts>
#include <string>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout_groups.h"

namespace orbika {

// What the methods of `UiNode` do.
namespace UiBuilding {
RectTransform& NewObject(std::string name, SceneObject& parent);
void Stretch(RectTransform& rect, Edges margins);
void Dock(RectTransform& rect, Axis axis, float side, float size, Edges margins);
void Pin(RectTransform& rect, Vec2 anchor, Vec2 offset);
void Fix(RectTransform& rect, Axis axis, float size);
void AtLeast(RectTransform& rect, Axis axis, float size);
void Grow(RectTransform& rect, float share);
void Fit(RectTransform& rect, bool width, bool height);
void MovePivot(RectTransform& rect, Vec2 pivot);
void Line(RectTransform& rect, Axis direction, float spacing, Vec2 alignment);
void Expand(RectTransform& rect);
void Pad(RectTransform& rect, Edges padding);
void Clip(RectTransform& rect);
void SortAt(RectTransform& rect, int sortingOrder);
}  // namespace UiBuilding

// An interface object while it is being laid out, and its main component. Calls chain, and the result converts to a
// `Ref<T>` to keep. Lengths are canvas units; y is up.
//
//     Ui row = parent.Child("Cost").Bottom(120, 24).Row(16, Anchor::kCenter);
//     Ref<Image> icon = row.Picture("UI/Icons/coin").Size(64);
template <class T>
class UiNode {
public:
    UiNode(T& component) : _component(&component), _rect(&RectTransform::Of(component.GetObject())) {}
    UiNode(const Ref<T>& component) : UiNode(*component) {}
    // Any object or node can serve as a plain `Ui`.
    UiNode(SceneObject& object) requires std::same_as<T, RectTransform> : UiNode(RectTransform::Of(object)) {}
    template <class Other>
    UiNode(const UiNode<Other>& other) requires std::same_as<T, RectTransform> : UiNode(other.GetRectTransform()) {}

    // What was made.
    T* operator->() const { return _component; }
    T& operator*() const { return *_component; }
    template <class Base>
    requires std::derived_from<T, Base>
    operator Ref<Base>() const { return Ref<Base>(static_cast<Base*>(_component)); }
    SceneObject& GetObject() const { return _rect->GetObject(); }
    RectTransform& GetRectTransform() const { return *_rect; }

    // New children. Outside a row, column or grid a child fills its parent until it is placed or sized.
    UiNode<RectTransform> Child(std::string name) const { return UiBuilding::NewObject(std::move(name), GetObject()); }
    // A picture lets pointers through; without a sprite it is plain colour.
    UiNode<Image> Picture(Sprite sprite, Color color = Color::White()) const {
        UiNode<Image> picture = Child(sprite ? std::string(sprite.Name()) : "Picture").Background(sprite, color);
        picture->SetRaycastTarget(false);
        return picture;
    }
    // Takes up the spare room in a row or column.
    UiNode<RectTransform> Spacer() const { return Child("Spacer").Grow(); }

    // Components on this same object.
    template <class C, class... Args>
    UiNode<C> Add(Args&&... args) const {
        return GetObject().template AddComponent<C>(std::forward<Args>(args)...);
    }
    // The same, but the chain goes on with this node.
    template <class C, class... Args>
    UiNode With(Args&&... args) const {
        Add<C>(std::forward<Args>(args)...);
        return *this;
    }
    // A picture that stops pointers.
    UiNode<Image> Background(Sprite sprite, Color color = Color::White()) const {
        return Add<Image>(std::move(sprite), color);
    }

    // Placing by anchors. These take a child of a row, column or grid out of the flow.
    UiNode Stretch(Edges margins = {}) const { return Do(UiBuilding::Stretch, margins); }
    UiNode Stretch(float margin) const { return Stretch(Edges::All(margin)); }
    // The same place of this rectangle and of the parent's meet, `x` and `y` apart.
    UiNode At(Vec2 anchor, float x = 0, float y = 0) const { return Do(UiBuilding::Pin, anchor, Vec2{x, y}); }
    // A band along one edge of the parent.
    UiNode Top(float height, Edges margins = {}) const { return Do(UiBuilding::Dock, kVertical, 1, height, margins); }
    UiNode Bottom(float height, Edges margins = {}) const {
        return Do(UiBuilding::Dock, kVertical, 0, height, margins);
    }
    UiNode Left(float width, Edges margins = {}) const { return Do(UiBuilding::Dock, kHorizontal, 0, width, margins); }
    UiNode Right(float width, Edges margins = {}) const { return Do(UiBuilding::Dock, kHorizontal, 1, width, margins); }
    // The point it scales and turns about; it stays where it is.
    UiNode Pivot(Vec2 pivot) const { return Do(UiBuilding::MovePivot, pivot); }

    // Sizes, in the flow or out of it.
    UiNode Width(float width) const { return Do(UiBuilding::Fix, kHorizontal, width); }
    UiNode Height(float height) const { return Do(UiBuilding::Fix, kVertical, height); }
    UiNode Size(float width, float height) const { return Width(width).Height(height); }
    UiNode Size(float side) const { return Size(side, side); }
    UiNode MinWidth(float width) const { return Do(UiBuilding::AtLeast, kHorizontal, width); }
    UiNode MinHeight(float height) const { return Do(UiBuilding::AtLeast, kVertical, height); }
    // Takes a share of what the others leave of the row or column.
    UiNode Grow(float share = 1) const { return Do(UiBuilding::Grow, share); }
    // Out of the flow: sizes itself by its content.
    UiNode FitWidth() const { return Do(UiBuilding::Fit, true, false); }
    UiNode FitHeight() const { return Do(UiBuilding::Fit, false, true); }
    UiNode Fit() const { return Do(UiBuilding::Fit, true, true); }

    // Laying out the children. A column's fill its width unless they have one of their own.
    UiNode Row(float spacing = 0, Vec2 alignment = Anchor::kLeft) const {
        return Do(UiBuilding::Line, kHorizontal, spacing, alignment);
    }
    UiNode Column(float spacing = 0, Vec2 alignment = Anchor::kTop) const {
        return Do(UiBuilding::Line, kVertical, spacing, alignment);
    }
    UiNode Grid(int columns, Vec2 cellSize, float spacing = 0) const {
        Add<GridLayout>(cellSize, Vec2{spacing}, columns)->SetAlignment(Anchor::kTop);
        return *this;
    }
    // After `Row`, `Column` or `Grid`.
    UiNode Pad(Edges padding) const { return Do(UiBuilding::Pad, padding); }
    UiNode Pad(float padding) const { return Pad(Edges::All(padding)); }
    UiNode Pad(float x, float y) const { return Pad(Edges::Sides(x, y)); }
    // After `Row` or `Column`: the children share the spare room.
    UiNode Expand() const { return Do(UiBuilding::Expand); }

    // The rest.
    UiNode Named(std::string name) const {
        GetObject().SetName(std::move(name));
        return *this;
    }
    UiNode Hidden() const {
        GetObject().SetActive(false);
        return *this;
    }
    // Cuts the children to this rectangle.
    UiNode Clip() const { return Do(UiBuilding::Clip); }
    // Draws and hit-tests this object and its children at a sorting order of their own.
    UiNode SortAt(int sortingOrder) const { return Do(UiBuilding::SortAt, sortingOrder); }

private:
    template <class... Parameters, class... Args>
    UiNode Do(void (*step)(RectTransform&, Parameters...), Args... args) const {
        step(*_rect, args...);
        return *this;
    }

    T* _component;
    RectTransform* _rect;
};

using Ui = UiNode<RectTransform>;

// Makes the object a canvas that takes pointers: over the whole window, or in the world at `unitSize` to a unit.
UiNode<Canvas> MakeScreenCanvas(SceneObject& object, int sortingOrder = 0);
UiNode<Canvas> MakeWorldCanvas(SceneObject& object, Vec2 size, float unitSize, int sortingOrder = 0);

}  // namespace orbika
