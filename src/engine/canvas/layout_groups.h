#pragma once

#include "engine/canvas/layout.h"
#include "engine/canvas/sprite.h"

namespace orbika {

// Places in a rectangle, as anchors, pivots and alignments.
namespace Anchor {
inline constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
inline constexpr Vec2 kLeft{0, 0.5f}, kCenter{0.5f, 0.5f}, kRight{1, 0.5f};
inline constexpr Vec2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};
}  // namespace Anchor

// Overrides what its object asks of the layout that holds it.
class LayoutElement final : public UiComponent, public ILayoutElement {
public:
    Vec2 MinSize() const { return {_wishes[kHorizontal].Min, _wishes[kVertical].Min}; }
    Vec2 PreferredSize() const { return {_wishes[kHorizontal].Preferred, _wishes[kVertical].Preferred}; }
    void SetMinSize(Vec2 size);
    void SetPreferredSize(Vec2 size);
    void SetWish(Axis axis, LayoutSize wish);
    void SetIgnoreLayout(bool ignore);

    LayoutSize Measure(Axis axis) override { return _wishes[axis]; }
    int LayoutPriority() const override { return 1; }
    bool IgnoresLayout() const override { return _ignoreLayout; }
    void CopyTo(SceneObject& clone, const CloneMap&) const override;

private:
    std::array<LayoutSize, 2> _wishes;
    bool _ignoreLayout = false;
};

// The base of layouts that place their object's children. A new kind overrides `Measure` and `Arrange`.
class LayoutGroup : public UiComponent, public ILayoutElement, public ILayoutController {
public:
    const Edges& Padding() const { return _padding; }
    Vec2 Alignment() const { return _alignment; }
    void SetPadding(Edges padding);
    // Where the children sit when they do not fill the room: one of `Anchor`.
    void SetAlignment(Vec2 alignment);

protected:
    // The active children that take part, in sibling order.
    std::vector<RectTransform*> Items() const;
    // How far from the left or top edge content of this size starts.
    float StartOffset(Axis axis, float contentSize) const;
    // The alignment as a fraction from the left or from the top.
    float AlignmentOn(Axis axis) const { return axis == kHorizontal ? _alignment.x : 1 - _alignment.y; }
    // Puts the items in equal cells, row by row.
    void ArrangeInCells(Axis axis, int columns, Vec2 cellSize, Vec2 spacing);
    float MeasureCells(Axis axis, int columns, Vec2 cellSize, Vec2 spacing) const;
    void CopyGroupTo(LayoutGroup& copy) const;

private:
    Edges _padding;
    Vec2 _alignment = Anchor::kTopLeft;
};

// Lines its children up from left to right or from top to bottom.
class LinearLayout final : public LayoutGroup {
public:
    explicit LinearLayout(Axis direction, float spacing = 0) : _direction(direction), _spacing(spacing) {}

    Axis Direction() const { return _direction; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    void SetReversed(bool reversed);
    // On by default: children get the size they ask for. Off: they keep the size their rectangles have.
    bool ControlsSize(Axis axis) const { return _controlsSize[axis]; }
    void SetControlsSize(bool width, bool height);
    // Children that have not said otherwise take a share of the spare room.
    void SetExpands(bool width, bool height);

    LayoutSize Measure(Axis axis) override;
    void Arrange(Axis axis) override;
    void CopyTo(SceneObject& clone, const CloneMap&) const override;

private:
    LayoutSize WishOf(const RectTransform& item, Axis axis) const;
    float ShareOf(const LayoutSize& wish, Axis axis) const;
    void ArrangeAlong(Axis axis);
    void ArrangeAcross(Axis axis);
    void PlaceInSlot(RectTransform& item, Axis axis, float start, float size) const;

    Axis _direction;
    float _spacing;
    bool _reversed = false;
    std::array<bool, 2> _controlsSize{true, true};
    std::array<bool, 2> _expands{false, false};
};

// Puts its children in equal cells, row by row.
class GridLayout final : public LayoutGroup {
public:
    // With no column count, as many as fit.
    explicit GridLayout(Vec2 cellSize, Vec2 spacing = {}, int columns = 0)
        : _cellSize(cellSize), _spacing(spacing), _columns(columns) {}

    Vec2 CellSize() const { return _cellSize; }
    Vec2 Spacing() const { return _spacing; }
    int Columns() const;
    void SetCellSize(Vec2 size);
    void SetSpacing(Vec2 spacing);
    void SetColumns(int columns);

    LayoutSize Measure(Axis axis) override;
    void Arrange(Axis axis) override { ArrangeInCells(axis, Columns(), _cellSize, _spacing); }
    void CopyTo(SceneObject& clone, const CloneMap&) const override;

private:
    Vec2 _cellSize;
    Vec2 _spacing;
    int _columns;
};

// Gives its object the size that its content prefers.
class ContentFitter final : public UiComponent, public ILayoutController {
public:
    ContentFitter(bool width, bool height) : _fits{width, height} {}

    void Arrange(Axis axis) override;
    bool ArrangesChildren() const override { return false; }
    void CopyTo(SceneObject& clone, const CloneMap&) const override;

private:
    std::array<bool, 2> _fits;
};

}  // namespace orbika
