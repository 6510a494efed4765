/*
 * Holds the square cells of the station's floor and the grid that owns them. A cell carries two
 * addresses, its index in the array, from 0, and its coordinate, counted from the centre; the
 * position in the world follows from the coordinate. Cells are handed out as shared pointers, so
 * occupying one is seen by everyone who holds it.
 */
#pragma once

#include <vector>

#include "station/api/grid.h"

namespace orbika::framework {
class ILoggerService;
}

namespace orbika::station {

// One square of the grid.
class GridCell final : public ICell {
public:
    GridCell(float width, float height, Coordinate2D gridCoordinate, Coordinate2D arrayIndex)
        : _width(width), _height(height), _gridCoordinate(gridCoordinate), _arrayIndex(arrayIndex) {
        // Needs the width and the height, which the initialisers have set by now.
        SetPosition(gridCoordinate);
    }

    bool IsOccupied() const override { return _isOccupied; }
    // The width alone; distances measured in cell sizes therefore suit cells as deep as they are
    // wide.
    float Size() const override { return _width; }
    Vec3 Position() const override { return _position; }
    Coordinate2D GridCoordinate() const override { return _gridCoordinate; }
    Coordinate2D GridArrayIndex() const override { return _arrayIndex; }

    void Occupy() override { _isOccupied = true; }
    void Release() override { _isOccupied = false; }
    // The middle factor of 0 keeps the cell at ground level. The coordinate and the index stay as
    // they were.
    void SetPosition(Coordinate2D coordinate) { _position = coordinate.ToVector3() * Vec3(_width, 0, _height); }

private:
    float _width;
    float _height;
    Coordinate2D _gridCoordinate;
    Coordinate2D _arrayIndex;
    Vec3 _position;
    bool _isOccupied = false;
};

// Makes the cells of the grid, centred on the world's origin, and finds them by index or by coordinate.
class GridManager final : public IGrid {
public:
    GridManager(const GridConfiguration& configuration, Ref<framework::ILoggerService> logger);

    int Columns() const override { return _columns; }
    int Rows() const override { return _rows; }
    float CellWidth() const { return _cellWidth; }
    float CellHeight() const { return _cellHeight; }
    Vec3 Origin() const override { return Vec3(0); }
    // Whole division, so 5 and 4 columns both have their centre at 2, and an even grid has one
    // more column on the negative side.
    Coordinate2D CenterOfGrid() const override { return {_columns / 2, _rows / 2}; }

    // Column by column.
    const std::vector<CellPtr>& Cells() const { return _cells; }
    using IGrid::CellByArrayIdx;
    using IGrid::GetCellByGridCoordinate;
    CellPtr CellByArrayIdx(Coordinate2D index) const override;
    CellPtr GetCellByGridCoordinate(Coordinate2D coordinate) const override;
    Vec3 GetPosition(int column, int row) const override;
    Coordinate2D GetGridSpaceCoordinate(int column, int row) const override;

    void Resize(int columns, int rows) override;
    // Takes the height first, the other way round from the constructor of `GridCell`.
    void ResizeCells(float height, float width) override;

private:
    void ComputeCells();

    int _columns;
    int _rows;
    float _cellWidth;
    float _cellHeight;
    std::vector<CellPtr> _cells;
    Ref<framework::ILoggerService> _logger;
};

}  // namespace orbika::station
