/*
 * Holds the part of a build mode cell that all looks share: its setup, its tail of further cells
 * and the choice of look for a state.
 */
#include "station/api/cell_view.h"

#include "engine/data/ordered_map.h"

namespace orbika::station {

void AbstractCellView::Init(IStationConfigurator& builder, const CellPtr& cell, ECellState state) {
    _builder = builder;
    CorrespondingCell = cell;
    // The cell is its own docking cell until SetDockingCell names another.
    CorrespondingDockingCell = cell;
    TailCells.clear();
    ApplyState(state, true);
}

void AbstractCellView::AddTail(const std::vector<CellPtr>& cells) {
    // The set drops repeats: a tail of A, B given B, C becomes A, B, C.
    OrderedSet<CellPtr> distinct;
    for (const CellPtr& cell : TailCells) distinct.insert(cell);
    for (const CellPtr& cell : cells) distinct.insert(cell);
    TailCells = distinct.Values();
}

void AbstractCellView::ApplyState(ECellState state, bool saveAsState) {
    switch (state) {
        case ECellState::Available: return Available(saveAsState);
        case ECellState::Acceptable: return Acceptable(saveAsState);
        case ECellState::Unacceptable: return Unacceptable(saveAsState);
        case ECellState::Hidden: return Hide();
        // Any state not listed gets the default look.
        default: return Default(saveAsState);
    }
}

}  // namespace orbika::station
