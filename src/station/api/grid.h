#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/data/enums.h"
#include "station/api/coordinates.h"

namespace orbika::station {

// The number of columns and rows, and the size of a cell in world units along x and z.
struct GridConfiguration {
    int Width = 0;
    int Height = 0;
    float CellWidth = 0;
    float CellHeight = 0;

    void Fields(Archive& a);
};

// One square of the grid.
class ICell {
public:
    virtual ~ICell() = default;

    virtual bool IsOccupied() const = 0;
    // Its width.
    virtual float Size() const = 0;
    virtual Vec3 Position() const = 0;
    // Counted from the grid's centre, as saves and shapes do.
    virtual Coordinate2D GridCoordinate() const = 0;
    // Counted from the grid's corner.
    virtual Coordinate2D GridArrayIndex() const = 0;

    virtual void Occupy() = 0;
    virtual void Release() = 0;
};
using CellPtr = std::shared_ptr<ICell>;

// The flat grid that the station stands on.
class IGrid {
public:
    virtual ~IGrid() = default;

    virtual int Columns() const = 0;
    virtual int Rows() const = 0;
    virtual Vec3 Origin() const = 0;
    // The array index of the centre cell.
    virtual Coordinate2D CenterOfGrid() const = 0;

    // Null outside the grid.
    virtual CellPtr CellByArrayIdx(Coordinate2D index) const = 0;
    virtual CellPtr GetCellByGridCoordinate(Coordinate2D coordinate) const = 0;
    CellPtr CellByArrayIdx(int column, int row) const { return CellByArrayIdx({column, row}); }
    CellPtr GetCellByGridCoordinate(int column, int row) const { return GetCellByGridCoordinate({column, row}); }

    // By array index.
    virtual Vec3 GetPosition(int column, int row) const = 0;
    virtual Coordinate2D GetGridSpaceCoordinate(int column, int row) const = 0;

    // Both replace every cell.
    virtual void Resize(int columns, int rows) = 0;
    virtual void ResizeCells(float height, float width) = 0;
};

// Whether a socket faces along the grid's Y (vertical) or X (horizontal), and which way.
enum class EDockingAlignment { Vertical = -1, None = 0, Horizontal = 1 };
ORBIKA_ENUM(EDockingAlignment, Vertical, None, Horizontal)
enum class ENeighborPolarity { Negative = -1, None = 0, Positive = 1 };
ORBIKA_ENUM(ENeighborPolarity, Negative, None, Positive)

// A place on a module's hull where a neighbour can join it.
class IDockingSocket {
public:
    virtual ~IDockingSocket() = default;

    // The module's own cell that the socket sits on; null until the module is placed.
    virtual CellPtr NearestCell() const = 0;
    virtual Vec3 Position() const = 0;
    virtual EDockingAlignment DockingAlignment() const = 0;
    virtual ENeighborPolarity NeighborPolarity() const = 0;
    virtual bool HasDockingCollision() const = 0;

    Event<> OnDockingAction;
    Event<> OnUndockingAction;

    virtual void InvertAlignment() = 0;
    virtual void InvertPolarity() = 0;
};

}  // namespace orbika::station
