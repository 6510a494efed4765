#pragma once

#include <array>
#include <utility>
#include <vector>

#include "station/api/cell_view.h"
#include "station/api/docking_socket.h"
#include "station/api/module_type.h"

namespace orbika::station {

class GridManager;

// Decides where a new module may go and shows it, and knows which cells the station covers.
//
// A plate cell is a free cell in front of a docking socket; its tails are the further cells that a larger module might
// cover from there.
class CellsManager : public Object {
public:
    using Cells = std::vector<CellPtr>;
    using CellViews = std::vector<Ref<AbstractCellView>>;
    // One offset from the origin cell for each cell of a module.
    using Shape = std::vector<std::array<int, 2>>;

    CellsManager(const GridManager& grid, IStationConfigurator& builder);

    // Showing the grid
    void DrawGridCells(const DockingSocketList& sockets, EModuleType type, const Shape& shape);
    void HideGridCells();
    static bool CanAttachForward(EModuleType type) { return type != EModuleType::FoodModule; }
    // The cells that the last drawing offered; before the first, all.
    int AmountActiveCells() const { return static_cast<int>(_activeCells.size()); }

    // The preview. Cells are listed from the grid's last corner to its first.
    Cells AvailableCells() const { return CellsInState(ECellState::Available); }
    Cells UnavailableCells() const { return CellsInState(ECellState::Default); }
    CellPtr GetRecommendedSpawnCell(int moduleSize) const;
    // Unset for no cell.
    Ref<AbstractCellView> ViewOf(const CellPtr& cell) const;
    // With an unset entry where the shape leaves the grid.
    CellViews GetRequiredCellsViews(const AbstractCellView& origin, const Shape& shape) const;

    // The station
    void OccupyCell(const CellPtr& cell);
    void OccupyCells(const Cells& cells);
    bool HasNearestOccupiedCell(const ICell& cell) const { return !OccupiedWithin(cell, cell.Size()).empty(); }
    // Those within the smallest whole number of cell sizes that holds any.
    Cells GetNearestOccupied(const ICell& cell) const;
    // With a null entry where the shape leaves the grid.
    Cells GetCluster(const Shape& shape, Coordinate2D shift) const;
    Vec2 GridSize() const;
    Vec2 GetStationSize() const;

private:
    // In the order of the plate cells.
    using TailMap = std::vector<std::pair<CellPtr, Cells>>;

    CellPtr Offset(const ICell& cell, Coordinate2D offset) const;
    Cells CellsInState(ECellState state) const;
    Cells OccupiedWithin(const ICell& cell, float distance) const;
    bool FitsAt(const CellPtr& cell, int moduleSize) const;

    Cells FreePlateCells(const DockingSocketList& sockets, bool canAttachForward) const;
    Cells TailsOfPair(const ICell& plate) const;
    Cells TailsOfBlock(const ICell& plate, const Shape& shape) const;
    TailMap FindTails(const Cells& plates, const Shape& shape) const;
    void OfferPlate(const CellPtr& plate, const Cells& plates, const TailMap& tailMap, bool needsTails);
    AbstractCellView& Offer(const CellPtr& cell);

    const GridManager& _grid;
    // In the reverse of the grid's order.
    CellViews _cellsPool;
    Cells _activeCells;
    Cells _occupiedCells;
};

}  // namespace orbika::station
