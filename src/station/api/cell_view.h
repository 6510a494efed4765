#pragma once

#include <vector>

#include "engine/input/handlers.h"
#include "engine/scene/component.h"
#include "station/api/grid.h"
#include "station/api/station_configurator.h"

namespace orbika::station {

// The base of what shows one grid cell in build mode.
class AbstractCellView : public Component, public IPointerClickHandler {
public:
    void Init(IStationConfigurator& builder, const CellPtr& cell, ECellState state);

    ECellState State = ECellState::Default;
    // The state to go back to when the preview moves on.
    ECellState PreferredState = ECellState::Default;
    CellPtr CorrespondingCell;
    // The cell through which a module placed here would dock, and the further cells that it might cover.
    CellPtr CorrespondingDockingCell;
    std::vector<CellPtr> TailCells;

    bool IsOccupied() const { return CorrespondingCell->IsOccupied(); }
    // Leaves each cell in the tail once.
    void AddTail(const std::vector<CellPtr>& cells);
    void AppendToTail(const CellPtr& cell) { TailCells.push_back(cell); }
    void SetDockingCell(const CellPtr& cell) { CorrespondingDockingCell = cell; }

    // The looks. `saveAsState` also makes one the preferred state.
    virtual void Hide() = 0;
    virtual void Default(bool saveAsState) = 0;
    virtual void Available(bool saveAsState) = 0;
    virtual void Acceptable(bool saveAsState) = 0;
    virtual void Unacceptable(bool saveAsState) = 0;
    void ApplyState(ECellState state, bool saveAsState);

    void OnPointerClick(const PointerEvent&) override {}

protected:
    Ref<IStationConfigurator> _builder;
};

}  // namespace orbika::station
