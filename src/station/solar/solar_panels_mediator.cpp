/*
 * Turns the contents of the module register into a wing level and two column spans for the view.
 * Init subscribes and measures the modules already there; after that, each size change adds one
 * module and passes on only the spans that it widened. Spans never shrink.
 */
#include "station/solar/solar_panels_mediator.h"

#include "framework/services/logging.h"
#include "station/api/module.h"
#include "station/api/station_configurator.h"
#include "station/solar/solar_panels_view.h"

namespace orbika::station {

void SolarPanelsMediator::Init(const IStationConfigurator& station, IModuleRegister& moduleRegister) {
    _view = GetObject().GetComponent<SolarPanelsView>();
    if (!_view) {
        _logger->PrintLog(
            fmt::format("{}.Init: component 'SolarPanelsView' not found, destroying solar panels...", TypeName()),
            LogType::Error);
        GetObject().Destroy();
        return;
    }

    moduleRegister.OnSizeChangeEventHandler.Add(this, &SolarPanelsMediator::OnSizeChanged);
    // The view turns columns into distances with this size, so it must have it before the spans
    // are applied.
    _view->Init(station.CellWorldSize());
    _view->SetPanelsLevel(LevelForSize(moduleRegister.Size()));
    for (const ModulePtr& module : moduleRegister.ModulesList()) Include(*module);
    ApplyCentral();
    ApplyEdges();
}

// Picks the first level whose limit covers the size. With limits 5, 9, 15 and 99, size 5 gives 0,
// size 6 gives 1, and size 120 falls back to the last level, 3.
int SolarPanelsMediator::LevelForSize(int size) const {
    if (_levelBySize.empty()) return 1;
    const auto found = std::ranges::find_if(_levelBySize, [size](int most) { return most >= size; });
    if (found == _levelBySize.end() || *found <= 0) return static_cast<int>(_levelBySize.size()) - 1;
    return static_cast<int>(found - _levelBySize.begin());
}

void SolarPanelsMediator::OnSizeChanged(const ModuleRegisterSizeChangeEventArgs& args) {
    _view->SetPanelsLevel(LevelForSize(args.Size));

    const Span central = _central;
    const Span edge = _edge;
    Include(*args.Module);
    if (_central != central) ApplyCentral();
    if (_edge != edge) ApplyEdges();
}

void SolarPanelsMediator::Include(const IModule& module) {
    for (const CellPtr& cell : module.OccupiedCells()) {
        const Coordinate2D place = cell->GridCoordinate();
        // Row 0 is the central one: a cell at X 4, Y 2 widens the edge span only.
        if (place.Y == 0) _central.Include(place.X);
        _edge.Include(place.X);
    }
}

void SolarPanelsMediator::ApplyCentral() const {
    _view->SetCentralMinPos(_central.Min);
    _view->SetCentralMaxPos(_central.Max);
}

void SolarPanelsMediator::ApplyEdges() const {
    _view->SetEdgeMinPos(_edge.Min);
    _view->SetEdgeMaxPos(_edge.Max);
}

}  // namespace orbika::station
