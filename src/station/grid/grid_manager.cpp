/*
 * Fills the grid column by column and answers lookups by arithmetic on that order. Coordinates are
 * turned into indices by adding the centre, so both lookups end in the same bounds check. Changing
 * the size of the grid or of its cells makes new, unoccupied cells, while pointers held elsewhere
 * keep the old ones alive.
 */
#include "station/grid/grid_manager.h"

#include "framework/services/logging.h"

namespace orbika::station {

GridManager::GridManager(const GridConfiguration& configuration, Ref<framework::ILoggerService> logger)
    : _columns(configuration.Width),
      _rows(configuration.Height),
      _cellWidth(std::abs(configuration.CellWidth)),
      _cellHeight(std::abs(configuration.CellHeight)),
      _logger(std::move(logger)) {
    ComputeCells();
}

void GridManager::ComputeCells() {
    _cells.clear();
    for (int column = 0; column < _columns; ++column) {
        for (int row = 0; row < _rows; ++row) {
            const Coordinate2D index{column, row};
            // With 5 columns the coordinates run from -2 to 2, with 4 from -2 to 1.
            _cells.push_back(std::make_shared<GridCell>(_cellWidth, _cellHeight, index - CenterOfGrid(), index));
        }
    }
}

CellPtr GridManager::CellByArrayIdx(Coordinate2D index) const {
    const bool isInside = index.X >= 0 && index.X < _columns && index.Y >= 0 && index.Y < _rows;
    return isInside ? _cells[index.X * _rows + index.Y] : nullptr;
}

CellPtr GridManager::GetCellByGridCoordinate(Coordinate2D coordinate) const {
    // A damaged save may hold any number, and the sum below must not overflow.
    if (coordinate.X >= _columns || coordinate.Y >= _rows) return nullptr;
    // With 5 columns, coordinate 2 becomes index 4, the last; -3 becomes -1 and gives null.
    return CellByArrayIdx(coordinate + CenterOfGrid());
}

Vec3 GridManager::GetPosition(int column, int row) const {
    if (const CellPtr cell = CellByArrayIdx(column, row)) return cell->Position();
    _logger->PrintLog(fmt::format("Grid Does not contains such as Cell IDx [{},{}]", column, row), LogType::Error);
    // A missing cell is logged and answered with the up vector, so callers cannot tell the failure
    // from the value alone.
    return kUp;
}

Coordinate2D GridManager::GetGridSpaceCoordinate(int column, int row) const {
    const CellPtr cell = CellByArrayIdx(column, row);
    // Unlike `GetPosition`, this throws.
    if (!cell) throw std::out_of_range(fmt::format("the grid has no cell [{},{}]", column, row));
    return cell->GridCoordinate();
}

void GridManager::Resize(int columns, int rows) {
    _columns = columns;
    _rows = rows;
    ComputeCells();
}

void GridManager::ResizeCells(float height, float width) {
    _cellWidth = std::abs(width);
    _cellHeight = std::abs(height);
    _logger->PrintLog(
        "Update of module's occupied cells is not implemented, module's data will not be updated on resize.",
        LogType::Error);
    ComputeCells();
}

}  // namespace orbika::station
