/*
 * Sizes and places user interface rectangles, one axis at a time. Measuring combines the wishes of
 * the children with gaps and padding, and arranging divides the room of the group's own rectangle
 * into slots or cells that end up in `RectTransform::Place`. Both passes ask `Items` afresh for
 * the children, so no list of them is kept between calls. Setters store their value and mark the
 * layout dirty but place nothing themselves. The content fitter differs from the groups in that it
 * resizes its own object.
 */
#include "engine/canvas/layout_groups.h"

#include <algorithm>

namespace orbika {
namespace {

// One layout element that ignores the layout is enough to leave the object out, while an object
// without such elements takes part. `Parts` lists enabled components only, so a disabled element
// has no say.
bool TakesPartInLayout(const RectTransform& rect) {
    return std::ranges::none_of(rect.Parts().Elements, &ILayoutElement::IgnoresLayout);
}

// Each item brings a gap and the last gap is taken back: 3 items of 100 with spacing 10 span 3 *
// 110 - 10 = 320. Zero items need their own case, or the span would be minus one spacing.
float SpanOf(int count, float size, float spacing) { return count == 0 ? 0 : count * (size + spacing) - spacing; }

// The cells that `count` items fill, across and down.
Vec2i CellsUsed(int count, int columns) {
    // Keeps the division below from dividing by zero.
    columns = std::max(columns, 1);
    // The row count rounds up: 7 items in 3 columns fill (7 + 2) / 3 = 3 rows. No items give no
    // columns and no rows.
    return {std::min(count, columns), (count + columns - 1) / columns};
}

}  // namespace

void LayoutElement::SetMinSize(Vec2 size) {
    for (Axis axis : {kHorizontal, kVertical}) _wishes[axis].Min = size[axis];
    MarkLayoutDirty();
}

void LayoutElement::SetPreferredSize(Vec2 size) {
    for (Axis axis : {kHorizontal, kVertical}) _wishes[axis].Preferred = size[axis];
    MarkLayoutDirty();
}

void LayoutElement::SetWish(Axis axis, LayoutSize wish) {
    _wishes[axis] = wish;
    MarkLayoutDirty();
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    _ignoreLayout = ignore;
    MarkLayoutDirty();
}

void LayoutElement::CopyTo(SceneObject& clone, const CloneMap&) const {
    auto& copy = AddCopy<LayoutElement>(clone);
    copy._wishes = _wishes;
    copy._ignoreLayout = _ignoreLayout;
}

void LayoutGroup::SetPadding(Edges padding) {
    _padding = padding;
    MarkLayoutDirty();
}

void LayoutGroup::SetAlignment(Vec2 alignment) {
    _alignment = alignment;
    MarkLayoutDirty();
}

// Children without a `RectTransform` are passed over. Only the child's own active flag counts, so
// the state of the objects above makes no difference here.
std::vector<RectTransform*> LayoutGroup::Items() const {
    std::vector<RectTransform*> items;
    for (SceneObject* child : GetObject().Children()) {
        RectTransform* rect = RectTransform::Find(*child);
        if (rect && child->IsActiveSelf() && TakesPartInLayout(*rect)) items.push_back(rect);
    }
    return items;
}

// With a width of 200, padding of 10 on both sides, content of 100 and centred alignment, the
// spare 80 is halved and the content starts at 10 + 40 = 50. If the content is too large, the
// spare room is negative and centred content sticks out on both sides.
float LayoutGroup::StartOffset(Axis axis, float contentSize) const {
    const float spare = GetRectTransform().Size()[axis] - _padding.Total()[axis] - contentSize;
    return (axis == kHorizontal ? _padding.Left : _padding.Top) + spare * AlignmentOn(axis);
}

// The block of used cells is aligned as a whole, so a short last row starts at the same left edge
// as the others.
void LayoutGroup::ArrangeInCells(Axis axis, int columns, Vec2 cellSize, Vec2 spacing) {
    const std::vector<RectTransform*> items = Items();
    const Vec2i used = CellsUsed(static_cast<int>(items.size()), columns);
    const float start = StartOffset(axis, SpanOf(used[axis], cellSize[axis], spacing[axis]));
    for (int i = 0; i < std::ssize(items); ++i) {
        // With 3 columns in use, item 4 lands in column 4 % 3 = 1 and row 4 / 3 = 1. The divisor
        // is at least 1, because the loop only runs when there are items.
        const int cell = axis == kHorizontal ? i % used.x : i / used.x;
        items[i]->Place(axis, start + cell * (cellSize[axis] + spacing[axis]), cellSize[axis]);
    }
}

float LayoutGroup::MeasureCells(Axis axis, int columns, Vec2 cellSize, Vec2 spacing) const {
    const Vec2i used = CellsUsed(static_cast<int>(Items().size()), columns);
    return _padding.Total()[axis] + SpanOf(used[axis], cellSize[axis], spacing[axis]);
}

// Derived layouts call this from their `CopyTo`, as these fields are private to the base. A field
// added to the base has to be copied here too.
void LayoutGroup::CopyGroupTo(LayoutGroup& copy) const {
    copy._padding = _padding;
    copy._alignment = _alignment;
}

void LinearLayout::SetSpacing(float spacing) {
    _spacing = spacing;
    MarkLayoutDirty();
}

void LinearLayout::SetReversed(bool reversed) {
    _reversed = reversed;
    MarkLayoutDirty();
}

void LinearLayout::SetControlsSize(bool width, bool height) {
    _controlsSize = {width, height};
    MarkLayoutDirty();
}

void LinearLayout::SetExpands(bool width, bool height) {
    _expands = {width, height};
    MarkLayoutDirty();
}

// Along the direction the wishes add up; across it the largest one counts. Items that prefer 50
// and 70 with spacing 10 prefer 130 along and 70 across, plus padding.
LayoutSize LinearLayout::Measure(Axis axis) {
    LayoutSize total{0, 0, 0};
    const std::vector<RectTransform*> items = Items();
    for (const RectTransform* item : items) {
        const LayoutSize wish = WishOf(*item, axis);
        if (axis == _direction) {
            total = {total.Min + wish.Min, total.Preferred + wish.Preferred, total.Flexible};
        } else {
            total = {std::max(total.Min, wish.Min), std::max(total.Preferred, wish.Preferred), total.Flexible};
        }
    }
    // The size is unsigned, so subtracting 1 from an empty list would wrap round to a huge number.
    const float gaps = axis == _direction && !items.empty() ? _spacing * (items.size() - 1) : 0;
    const float frame = Padding().Total()[axis] + gaps;
    return {total.Min + frame, total.Preferred + frame, -1};
}

void LinearLayout::Arrange(Axis axis) {
    if (axis == _direction) {
        ArrangeAlong(axis);
    } else {
        ArrangeAcross(axis);
    }
}

void LinearLayout::CopyTo(SceneObject& clone, const CloneMap&) const {
    auto& copy = AddCopy<LinearLayout>(clone, _direction, _spacing);
    CopyGroupTo(copy);
    copy._reversed = _reversed;
    copy._controlsSize = _controlsSize;
    copy._expands = _expands;
}

// When the layout does not control the size, minimum and preferred are equal and the item neither
// shrinks nor asks to grow. The size delta is the true size once `Place` has put both anchors on
// one edge.
LayoutSize LinearLayout::WishOf(const RectTransform& item, Axis axis) const {
    if (_controlsSize[axis]) return Layout::Measure(item, axis);
    const float size = item.SizeDelta()[axis];
    return {size, size, -1};
}

// A negative flexible size means that the item has no opinion, and the expand setting decides. An
// explicit 0 keeps an item from growing even when the setting is on.
float LinearLayout::ShareOf(const LayoutSize& wish, Axis axis) const {
    if (wish.Flexible >= 0) return wish.Flexible;
    return _expands[axis] ? 1 : 0;
}

void LinearLayout::ArrangeAlong(Axis axis) {
    std::vector<RectTransform*> items = Items();
    if (items.empty()) return;
    // Reversing comes before the wishes are gathered, because both lists are read with the same
    // index further down.
    if (_reversed) std::ranges::reverse(items);

    std::vector<LayoutSize> wishes;
    LayoutSize total{0, 0, 0};
    for (const RectTransform* item : items) {
        const LayoutSize& wish = wishes.emplace_back(WishOf(*item, axis));
        total = {total.Min + wish.Min, total.Preferred + wish.Preferred, total.Flexible + ShareOf(wish, axis)};
    }

    // Short of room, all shrink alike towards their minimum; with room to spare, the flexible ones share it.
    const float gaps = _spacing * (items.size() - 1);
    const float room = GetRectTransform().Size()[axis] - Padding().Total()[axis] - gaps;
    // Two items with minimum 50 and preferred 100 in a room of 150 give a comfort of 0.5, so each
    // gets 75.
    const float comfort = InverseLerp(total.Min, total.Preferred, room);
    const float spare = std::max(room - total.Preferred, 0.0f);
    // A spare 100 with shares of 1 and 3 makes 25 per share, which adds 25 and 75. Without
    // flexible items this is 0, and the spare room is left to the alignment.
    const float perShare = total.Flexible > 0 ? spare / total.Flexible : 0;
    const float used = Lerp(total.Min, total.Preferred, comfort) + perShare * total.Flexible;

    float position = StartOffset(axis, used + gaps);
    for (size_t i = 0; i < items.size(); ++i) {
        // The sum of these sizes must match `used` above, or the row would start in the wrong
        // place.
        const float size = Lerp(wishes[i].Min, wishes[i].Preferred, comfort) + ShareOf(wishes[i], axis) * perShare;
        PlaceInSlot(*items[i], axis, position, size);
        position += size + _spacing;
    }
}

// Every item is aligned on its own. An item with a share fills the room, others stop at their
// preferred size, and the minimum wins over both: in a room of 100, a minimum of 120 gives 120 and
// reaches beyond the padding.
void LinearLayout::ArrangeAcross(Axis axis) {
    const float room = GetRectTransform().Size()[axis] - Padding().Total()[axis];
    for (RectTransform* item : Items()) {
        const LayoutSize wish = WishOf(*item, axis);
        const float size = std::max(wish.Min, ShareOf(wish, axis) > 0 ? room : std::min(room, wish.Preferred));
        PlaceInSlot(*item, axis, StartOffset(axis, size), size);
    }
}

// An item that keeps its own size is aligned within its slot: 60 wide in a slot of 100 and
// centred, it moves in by 20. For controlled sizes the two are equal and the shift is 0.
void LinearLayout::PlaceInSlot(RectTransform& item, Axis axis, float start, float size) const {
    const float own = _controlsSize[axis] ? size : item.SizeDelta()[axis];
    item.Place(axis, start + (size - own) * AlignmentOn(axis), own);
}

int GridLayout::Columns() const {
    if (_columns > 0) return _columns;
    constexpr float kSlack = 0.001f;
    // One spacing is added because n cells have only n - 1 gaps: 320 of room with cells of 100 and
    // spacing 10 gives 330 / 110 = 3 columns. The slack keeps a rounding error from cutting that
    // to 2.
    const float room = GetRectTransform().Width() - Padding().Total().x + _spacing.x + kSlack;
    return std::max(1, static_cast<int>(room / std::max(_cellSize.x + _spacing.x, 1.0f)));
}

void GridLayout::SetCellSize(Vec2 size) {
    _cellSize = size;
    MarkLayoutDirty();
}

void GridLayout::SetSpacing(Vec2 spacing) {
    _spacing = spacing;
    MarkLayoutDirty();
}

void GridLayout::SetColumns(int columns) {
    _columns = columns;
    MarkLayoutDirty();
}

LayoutSize GridLayout::Measure(Axis axis) {
    // The number of fitting columns follows from the width, so it cannot serve to measure the
    // width; one column is the minimum instead. The height does use `Columns`, so the width has to
    // be settled before the height is measured.
    if (axis == kHorizontal && _columns <= 0) {
        return {MeasureCells(axis, 1, _cellSize, _spacing), -1, 1};
    }
    const float size = MeasureCells(axis, Columns(), _cellSize, _spacing);
    return {size, size, -1};
}

void GridLayout::CopyTo(SceneObject& clone, const CloneMap&) const {
    CopyGroupTo(AddCopy<GridLayout>(clone, _cellSize, _spacing, _columns));
}

void ContentFitter::Arrange(Axis axis) {
    RectTransform& rect = GetRectTransform();
    // `SetSize` changes only the size delta, so the anchors stay where they are, unlike with
    // `Place`.
    if (_fits[axis]) rect.SetSize(axis, Layout::Measure(rect, axis).Preferred);
}

void ContentFitter::CopyTo(SceneObject& clone, const CloneMap&) const {
    AddCopy<ContentFitter>(clone, _fits[kHorizontal], _fits[kVertical]);
}

}  // namespace orbika
