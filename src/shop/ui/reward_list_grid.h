/*
 * Declares a layout group that derives its column count from the number of items and two limits,
 * and gives its cells one common size and spacing.
 */
#pragma once

#include "engine/canvas/layout_groups.h"

namespace orbika::shop {

// The final list of a chest's rewards: one row while they fit in `MaxSingleRowColumns`, else rows of `MaxMultiRow`.
class RewardListGrid final : public LayoutGroup {
public:
    explicit RewardListGrid(Vec2 cellSize = {100, 100}, Vec2 spacing = {}, int maxSingleRowColumns = 4,
                            int maxMultiRow = 3)
        : _cellSize(cellSize),
          _spacing(spacing),
          _maxSingleRowColumns(maxSingleRowColumns),
          _maxMultiRow(maxMultiRow) {}

    Vec2 CellSize() const { return _cellSize; }
    Vec2 Spacing() const { return _spacing; }
    int MaxSingleRowColumns() const { return _maxSingleRowColumns; }
    int MaxMultiRow() const { return _maxMultiRow; }
    // Both setters mark the layout dirty, because a finished arrangement was built on a column
    // count that the new limit may change.
    void SetMaxSingleRowColumns(int columns);
    void SetMaxMultiRow(int columns);
    int Columns() const;

    LayoutSize Measure(Axis axis) override;
    void Arrange(Axis axis) override;
    void CopyTo(SceneObject& clone, const CloneMap&) const override;

private:
    // Neither the size nor the spacing has a setter, so they stay as constructed.
    Vec2 _cellSize;
    Vec2 _spacing;
    int _maxSingleRowColumns;
    int _maxMultiRow;
};

}  // namespace orbika::shop
