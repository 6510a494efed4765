#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/injection/inject.h"
#include "station/api/starting_station.h"
#include "station/api/station_configurator.h"
#include "station/grid/cells_manager.h"
#include "station/grid/grid_manager.h"
#include "station/modules/module_factory.h"

namespace orbika::tutorial {
struct TutorialModuleConstructionFinishSignal;
struct TutorialModuleConstructionStartSignal;
}  // namespace orbika::tutorial

namespace orbika::station {

class AStationModuleView;
class IStationProgress;
class ModuleViewFactory;
struct BuildingSystemInitialConfig;
struct ModuleConfig;
struct StationLoadedSignal;
struct StationModuleAddedSignal;
struct StationModuleUpgradedSignal;
struct StationModuleUpgradeStartSignal;

// Runs build mode, brings modules into being, and announces them and their upgrades to the rest of the game.
class StationConfigurator : public Object, public IStationConfigurator, public IStationConfigurationProvider {
public:
    // Restores the saved station, or makes the starting one.
    void Initialize(const GridConfiguration& grid, StationModuleFactory moduleFactory);

    EConfiguratorState State() const override { return _state; }
    void ChangeState(EConfiguratorState state,
                     EConfiguratorStateChangeReason reason = EConfiguratorStateChangeReason::None) override;

    // The grid, once it is initialised
    Vec3 CellWorldSize() const override { return {_grid.value().CellWidth(), 0, _grid.value().CellHeight()}; }
    Vec3 WorldOrigin() const override { return _grid.value().Origin(); }
    int WorldWidth() const override { return _grid.value().Columns(); }
    int AmountActiveGridCells() const override { return _cellsManager.value().AmountActiveCells(); }
    int CellSize() const override { return static_cast<int>(std::ceil(CellWorldSize().x)); }
    Vec2 StationSize() const override { return _cellsManager.value().GetStationSize(); }
    Vec2 WorldSize() const override { return _cellsManager.value().GridSize(); }

    // Placing a module
    void SetActiveModuleTemplate(const ModuleConfigPtr& config) override;
    Ref<SceneObject> SpawnPreviewModule(const ModuleConfigPtr& config) override;
    void OnConfirmSelection(const std::vector<Ref<AbstractCellView>>& placementCells,
                            const std::vector<ECellState>& selectedStates, Callback<> positive,
                            Callback<> negative) override;

    // Timers are skipped through the units, so there is nothing to do here.
    void SkipAllBuildingProcess() override {}

private:
    using StationModulePtr = std::shared_ptr<StationModule>;

    void DrawGridCells();

    // The start
    void CreateStartingStation();
    // Of those starting modules, those whose placements do not stand, each with the cells that it stands on.
    std::vector<StartingModuleCells> WhereStartingModulesStand(
        const std::vector<StartingModule>& starting, const StationProgressProvider::Placements& placements) const;
    GridSize GridBounds() const;
    // A kind's config; null for a kind that has none, whose modules never stand.
    const StationModuleConfig* ConfigOf(EModuleType type) const;
    // On the cells `where`; none leaves it out.
    bool CreateStartingModule(const ModuleConfig& item, int index, const std::vector<Coordinate2D>& where);
    void RestoreStation();
    StationModulePtr RestoreModule(const StationModuleSaveAdapter& record);
    Callback<> RestoreView(StationModule& module);
    // `which` names the module in the log, as a placement by its file (`PlacementName`) or "PowerModule: its starting
    // module".
    // A placement restored from the saves, or a starting module, stands on the cells that it is given; a new module
    // fills its config's shape.
    bool CanStand(EModuleType type, const CellsManager::Cells& cells, std::string_view which, bool restored) const;

    // Placing
    bool ValidatePlacement(const AbstractCellView& origin, const std::vector<ECellState>& states) const;
    bool Place(const CellsManager::CellViews& placementCells);
    void AddModule(StationModule& module);
    void CollectSockets(const AStationModuleView& view);

    // A module's timer
    void WatchUpgrades(StationModule& module);
    void WatchBuilding(StationModule& module, bool includingFirstConstruction);
    void OnBuildFinished(const StationModule& module);
    void OnModuleStateChanged();
    void OnModuleUpgraded(const StationModule& module);
    void RiseModulePlacementSignal(const IModule& module);
    void RefreshCommandModuleLevel(const IModule& changed);

    Inject<balance::IUpgradeCurrencyBalance> _balanceProvider{this};
    Inject<BuildingSystemInitialConfig> _gameConfig{this};
    Inject<IStationConfigProvider> _configProvider{this};
    Inject<IStationProgress> _progress{this};
    InjectLazy<ModuleViewFactory> _viewFactory{this};
    InjectOptional<sdk::IBuildingAnalyticsServiceProvider> _analytics{this};
    Inject<framework::ILoggerService> _logger{this};

    Inject<StationLoadedSignal> _stationLoaded{this};
    Inject<StationModuleAddedSignal> _moduleAdded{this};
    Inject<StationModuleUpgradeStartSignal> _moduleUpgradeStart{this};
    Inject<StationModuleUpgradedSignal> _moduleUpgraded{this};
    InjectOptional<tutorial::TutorialModuleConstructionStartSignal> _constructionStart{this};
    InjectOptional<tutorial::TutorialModuleConstructionFinishSignal> _constructionFinish{this};

    EConfiguratorState _state{};
    // Set only from the choice in the catalogue until the placement ends.
    ModuleConfigPtr _selectedModule;
    DockingSocketList _dockingSocketsCollection;
    std::optional<StationModuleFactory> _moduleFactory;
    std::optional<GridManager> _grid;
    std::optional<CellsManager> _cellsManager;
};

}  // namespace orbika::station
