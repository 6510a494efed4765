/*
 * Keeps one view per grid cell and works out which cells to offer for a new module. Drawing goes
 * from docking sockets to free plate cells, from these to their possible tails, and then marks the
 * views as available. The preview's lists and the recommended cell are read back from those view
 * states, so a drawing has to come first. The pool is filled once, in the constructor, and finding
 * a view by arithmetic relies on the grid keeping its size afterwards.
 */
#include "station/grid/cells_manager.h"

#include <ranges>

#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "station/grid/buildable_cell.h"
#include "station/grid/grid_manager.h"
#include "tutorial/api/markers.h"

namespace orbika::station {
namespace {

using Cells = CellsManager::Cells;

constexpr const char* kCellsParentName = "BuildableCellParent";
constexpr const char* kPlacementMarkerTag = "ModulePlacementMarker";
constexpr const char* kFirstTutorialKey = "FinishTutorialConclusionAction";

constexpr Coordinate2D kNextRow{0, 1};
constexpr Coordinate2D kPreviousRow{0, -1};
constexpr Coordinate2D kNextColumn{1, 0};
constexpr Coordinate2D kPreviousColumn{-1, 0};

// Compares pointers, not indices, which works because the grid hands out the same pointer for a
// cell each time.
bool Holds(const Cells& cells, const CellPtr& cell) { return std::ranges::find(cells, cell) != cells.end(); }

// Drops null, occupied and repeated cells, so lists filled through here can be dereferenced
// without another check.
void AddIfFree(Cells& cells, const CellPtr& cell) {
    if (cell && !cell->IsOccupied() && !Holds(cells, cell)) cells.push_back(cell);
}

// From the first number to the last, upwards or downwards.
std::vector<int> Steps(int first, int last) {
    // Both ends are included: 2 to 0 gives 2, 1, 0, and equal ends give a single step.
    std::vector<int> steps{first};
    while (steps.back() != last) steps.push_back(steps.back() + (first < last ? 1 : -1));
    return steps;
}

}  // namespace

CellsManager::CellsManager(const GridManager& grid, IStationConfigurator& builder)
    : _grid(grid), _activeCells(grid.Cells()) {
    const Template recipe = Resources::LoadTemplate(BuildableCell::kTemplatePath);
    SceneObject& parent = SceneObject::Create(kCellsParentName);
    parent.KeepAcrossScenes();

    const std::vector<CellPtr>& cells = grid.Cells();
    // The views are made from the grid's last cell to its first; `ViewOf` counts from the back of
    // the pool for this reason, so the two must change together.
    for (auto at = cells.rbegin(); at != cells.rend(); ++at) {
        const CellPtr& cell = *at;
        const auto view =

            Instantiate(recipe, cell->Position(), Euler(0, 0, 0), &parent).GetComponent<AbstractCellView>();
        // `Hide` copies the view's own cell into its docking cell, so the view has to be given its
        // cell first.
        view->Init(builder, cell, ECellState::Default);
        view->Hide();
        _cellsPool.push_back(view);
    }
    // Checked once, at construction: a marker added here is not taken away by this class when the
    // stored number becomes positive later.
    if (CurrentHost().Preferences().GetInt(kFirstTutorialKey) <= 0) {
        parent.AddComponent<tutorial::PointerMarkerView>(kPlacementMarkerTag);
    }
}

Ref<AbstractCellView> CellsManager::ViewOf(const CellPtr& cell) const {
    if (!cell) return {};
    const Coordinate2D index = cell->GridArrayIndex();
    // Undoes the reversed pool order. With 3 columns and 4 rows, cell {1,2} is number 1 * 4 + 2 =
    // 6 in the grid, and its view is at 12 - 1 - 6 = 5.
    return _cellsPool.at(_cellsPool.size() - 1 - (index.X * _grid.Rows() + index.Y));
}

// Null when the offset leads off the grid.
CellPtr CellsManager::Offset(const ICell& cell, Coordinate2D offset) const {
    return _grid.CellByArrayIdx(cell.GridArrayIndex() + offset);
}

// Showing the grid

void CellsManager::HideGridCells() {
    for (const Ref<AbstractCellView>& view : _cellsPool) view->Hide();
}

// The old drawing is hidden first, which also clears its tails and docking cells. Tails are then
// found for the whole list of plates before the first is offered, because a plate may turn out to
// be a tail of another one.
void CellsManager::DrawGridCells(const DockingSocketList& sockets, EModuleType type, const Shape& shape) {
    HideGridCells();
    _activeCells.clear();

    const Cells plates = FreePlateCells(sockets, CanAttachForward(type));
    const TailMap tailMap = FindTails(plates, shape);
    for (const CellPtr& plate : plates) OfferPlate(plate, plates, tailMap, shape.size() > 1);

    // Hiding has set the states to hidden, so a view that is available here was offered by this
    // drawing.
    for (const Ref<AbstractCellView>& view : _cellsPool) {
        if (view->State != ECellState::Available) view->Default(true);
    }
}

Cells CellsManager::FreePlateCells(const DockingSocketList& sockets, bool canAttachForward) const {
    Cells plates;
    for (const Ref<DockingSocket>& socket : sockets) {
        if (!socket || !socket->NearestCell() || socket->DockingAlignment() == EDockingAlignment::None) continue;
        // A vertical socket with negative polarity faces forward, and modules that cannot attach
        // that way get no plate from it.
        const bool facesForward = socket->DockingAlignment() == EDockingAlignment::Vertical &&
                                  socket->NeighborPolarity() == ENeighborPolarity::Negative;
        if (facesForward && !canAttachForward) continue;
        AddIfFree(plates, _grid.CellByArrayIdx(socket->DockingCellIndex()));
    }
    return plates;
}

// Single cells need no tails. A plate for which none are found gets no entry, and `OfferPlate`
// takes a missing entry as exactly that.
CellsManager::TailMap CellsManager::FindTails(const Cells& plates, const Shape& shape) const {
    TailMap tailMap;
    if (shape.size() < 2) return tailMap;
    for (const CellPtr& plate : plates) {
        Cells tails = shape.size() == 2 ? TailsOfPair(*plate) : TailsOfBlock(*plate, shape);
        if (!tails.empty()) tailMap.emplace_back(plate, std::move(tails));
    }
    return tailMap;
}

// Reads no offsets from the shape: a pair extends to the next or the previous row, and one free
// side is enough.
Cells CellsManager::TailsOfPair(const ICell& plate) const {
    Cells tails;
    AddIfFree(tails, Offset(plate, kNextRow));
    AddIfFree(tails, Offset(plate, kPreviousRow));
    return tails;
}

// Gathers free cells around each cell that the shape would cover, then thins them out. The result
// is a pool of cells that a block might use, not one exact placement, and it may include the plate
// itself.
Cells CellsManager::TailsOfBlock(const ICell& plate, const Shape& shape) const {
    const int size = static_cast<int>(shape.size());
    // The side of the smallest square that holds the module, less one: 4 cells give 2 - 1 = 1, and
    // 5 cells give 3 - 1 = 2.
    const int reach = static_cast<int>(std::ceil(std::sqrt(size))) - 1;

    Cells candidates;
    for (const auto [x, y] : shape) {
        const CellPtr covered = Offset(plate, {x, y});
        if (!covered) continue;
        if (x != 0 && y != 0) AddIfFree(candidates, covered);
        // The upper bound is left out, so a reach of 1 visits offsets -1 and 0. For a 2 by 2
        // shape, the four windows together cover the 3 by 3 cells around the plate.
        for (int column = -reach; column < reach; ++column) {
            for (int row = -reach; row < reach; ++row) AddIfFree(candidates, Offset(*covered, {column, row}));
        }
    }

    // A candidate that too few others touch cannot be part of a block of that size.
    Cells tails;
    for (const CellPtr& candidate : candidates) {
        int neighbours = 0;
        for (const Coordinate2D side : {kNextRow, kPreviousRow, kNextColumn, kPreviousColumn}) {
            // An offset off the grid gives null, which is never among the candidates and so does
            // not count.
            if (Holds(candidates, Offset(*candidate, side))) ++neighbours;
        }
        // Whole division: a block of 4 asks for 2 neighbours, one of 3 for 1. Neighbours are
        // counted among the candidates, not among the tails kept so far, so the order does not
        // matter.
        if (neighbours >= size / 2) tails.push_back(candidate);
    }
    // With fewer cells left than the module has, no block can fit, and the plate counts as having
    // no tails.
    return std::ssize(tails) >= size ? tails : Cells();
}

// A plate with tails of its own is offered as a docking cell, and its tails lead back to it. One
// without them may still serve as a tail of the first plate that lists it; failing that, it is
// offered only to a module of one cell.
void CellsManager::OfferPlate(const CellPtr& plate, const Cells& plates, const TailMap& tailMap, bool needsTails) {
    const auto own = std::ranges::find(tailMap, plate, &TailMap::value_type::first);
    if (own == tailMap.end()) {
        const auto head = std::ranges::find_if(tailMap, [&](const auto& entry) { return Holds(entry.second, plate); });
        if (head != tailMap.end()) {
            Offer(plate).SetDockingCell(head->first);
        } else if (!needsTails) {
            Offer(plate);
        }
        return;
    }

    const Cells& tails = own->second;
    Offer(plate).AddTail(tails);
    for (const CellPtr& tail : tails) {
        // Plates among the tails get their own turn in `DrawGridCells`, and pointing them at this
        // plate would take away their own docking.
        if (Holds(plates, tail)) continue;
        AbstractCellView& view = Offer(tail);
        view.SetDockingCell(plate);
        view.AddTail(tails);
    }
}

AbstractCellView& CellsManager::Offer(const CellPtr& cell) {
    // Several plates may share a tail, and the number of active cells must count it once.
    if (!Holds(_activeCells, cell)) _activeCells.push_back(cell);
    AbstractCellView& view = *ViewOf(cell);
    view.Available(true);
    return view;
}

// The preview

Cells CellsManager::CellsInState(ECellState state) const {
    Cells cells;
    for (const Ref<AbstractCellView>& view : _cellsPool) {
        if (view->State == state) cells.push_back(view->CorrespondingCell);
    }
    return cells;
}

CellPtr CellsManager::GetRecommendedSpawnCell(int moduleSize) const {
    // The four quarters of the grid, each from the centre outwards.
    const auto [column, row] = _grid.CenterOfGrid();
    const int lastColumn = _grid.Columns() - 1;
    const int lastRow = _grid.Rows() - 1;
    // In a 5 by 5 grid the centre is {2,2}: the quarters take columns 2 to 4 with rows 2 to 0,
    // columns 2 to 4 with rows 3 to 4, columns 1 to 0 with rows 3 to 4, and columns 1 to 0 with
    // rows 2 to 0. In a very narrow grid a start may lie outside, where the lookup gives null and
    // `FitsAt` refuses it.
    const std::pair<Coordinate2D, Coordinate2D> quarters[] = {
        {{column, row}, {lastColumn, 0}},
        {{column, row + 1}, {lastColumn, lastRow}},
        {{column - 1, row + 1}, {0, lastRow}},
        {{column - 1, row}, {0, 0}},
    };
    for (const auto& [first, last] : quarters) {
        for (const int x : Steps(first.X, last.X)) {
            for (const int y : Steps(first.Y, last.Y)) {
                const CellPtr cell = _grid.CellByArrayIdx(x, y);
                // The first fit wins, and a column is finished before the next begins, so {2,0} is
                // preferred to {3,2}.
                if (FitsAt(cell, moduleSize)) return cell;
            }
        }
    }
    return nullptr;
}

bool CellsManager::FitsAt(const CellPtr& cell, int moduleSize) const {
    const auto isAvailable = [this](const CellPtr& asked) {
        return asked && ViewOf(asked)->State == ECellState::Available;
    };
    // The view's state dates from the last drawing, and occupying a cell does not update it, so
    // the cell itself is asked too.
    if (!isAvailable(cell) || cell->IsOccupied()) return false;
    if (moduleSize >= 2 && !isAvailable(Offset(*cell, kNextRow))) return false;
    return moduleSize <= 2 || isAvailable(Offset(*cell, kNextColumn));
}

CellsManager::CellViews CellsManager::GetRequiredCellsViews(const AbstractCellView& origin, const Shape& shape) const {
    CellViews views{ViewOf(origin.CorrespondingCell)};
    if (shape.size() <= 1) return views;
    for (const auto [x, y] : shape) {
        // Shapes have no negative offsets, so this leaves out only the origin.
        if (x + y != 0) views.push_back(ViewOf(Offset(*origin.CorrespondingCell, {x, y})));
    }
    return views;
}

// The station

void CellsManager::OccupyCell(const CellPtr& cell) {
    // Keeps the list free of repeats, so that a cell is not reported twice as a neighbour.
    if (Holds(_occupiedCells, cell)) return;
    _occupiedCells.push_back(cell);
    cell->Occupy();
}

// The entries must be set, since each new one is dereferenced; a cluster that leaves the grid has
// null entries.
void CellsManager::OccupyCells(const Cells& cells) {
    for (const CellPtr& cell : cells) OccupyCell(cell);
}

Cells CellsManager::OccupiedWithin(const ICell& cell, float distance) const {
    Cells near;
    for (const CellPtr& occupied : _occupiedCells) {
        // Measured between centres, with the limit included: at a distance of one cell size, the
        // cells beside a square cell count and the diagonal ones, 1.41 sizes away, do not.
        if (glm::distance(occupied->Position(), cell.Position()) <= distance) near.push_back(occupied);
    }
    return near;
}

Cells CellsManager::GetNearestOccupied(const ICell& cell) const {
    // Cells without a width would never reach anything.
    if (_occupiedCells.empty() || cell.Size() <= 0) return {};
    // Ends because there is an occupied cell and the radius keeps growing. With cells of 10 and
    // occupied ones at 14.1 and 20, radius 1 finds nothing and radius 2 returns both.
    for (int radius = 1;; ++radius) {
        Cells near = OccupiedWithin(cell, static_cast<float>(radius) * cell.Size());
        if (!near.empty()) return near;
    }
}

// The shifted offsets are coordinates counted from the grid's centre, not array indices.
Cells CellsManager::GetCluster(const Shape& shape, Coordinate2D shift) const {
    Cells cells;
    for (const auto [x, y] : shape) cells.push_back(_grid.GetCellByGridCoordinate(Coordinate2D{x, y} + shift));
    return cells;
}

Vec2 CellsManager::GridSize() const {
    return Vec2(_grid.CellWidth(), _grid.CellHeight()) * Vec2(_grid.Columns(), _grid.Rows());
}

// Measured through the origin, along x and upwards: the second number is as good as 0, which its readers expect.
Vec2 CellsManager::GetStationSize() const {
    Vec2 least(std::numeric_limits<float>::denorm_min());
    Vec2 most = least;
    for (const CellPtr& cell : _occupiedCells) {
        least = glm::min(least, Vec2(cell->Position()));
        most = glm::max(most, Vec2(cell->Position()));
    }
    // Cells at x = -30 and x = 15 give 15 + 30 = 45. Positions are centres, so the outer half
    // cells are not included.
    return glm::abs(most) + glm::abs(least);
}

}  // namespace orbika::station
