/*
 * Lays reward cells out in a grid whose column count follows the number of items; measuring and
 * arranging both ask for that count, so they agree on the rows.
 */
#include "shop/ui/reward_list_grid.h"

#include <algorithm>

namespace orbika::shop {

void RewardListGrid::SetMaxSingleRowColumns(int columns) {
    _maxSingleRowColumns = columns;
    MarkLayoutDirty();
}

void RewardListGrid::SetMaxMultiRow(int columns) {
    _maxMultiRow = columns;
    MarkLayoutDirty();
}

int RewardListGrid::Columns() const {
    const int children = static_cast<int>(Items().size());
    // The floor of one column covers an empty list. With limits of 4 and 3, four items make one
    // row of four, and five make rows of three.
    return std::max(1, children <= _maxSingleRowColumns ? children : _maxMultiRow);
}

LayoutSize RewardListGrid::Measure(Axis axis) {
    const float size = MeasureCells(axis, Columns(), _cellSize, _spacing);
    return {size, size, -1};
}

void RewardListGrid::Arrange(Axis axis) { ArrangeInCells(axis, Columns(), _cellSize, _spacing); }

void RewardListGrid::CopyTo(SceneObject& clone, const CloneMap&) const {
    CopyGroupTo(AddCopy<RewardListGrid>(clone, _cellSize, _spacing, _maxSingleRowColumns, _maxMultiRow));
}

}  // namespace orbika::shop
