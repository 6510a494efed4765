#include "station/placement/station_configurator.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/guard.h"
#include "engine/core/world.h"
#include "engine/scene/scene_object.h"
#include "framework/services/logging.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "sdk/api/shared_data.h"
#include "sdk/api/station_analytics.h"
#include "station/api/module_assets.h"
#include "station/api/starting_station.h"
#include "station/api/station_config_provider.h"
#include "station/api/station_progress.h"
#include "station/api/station_signals.h"
#include "station/placement/preview_module_view.h"
#include "station/views/module_view_factory.h"
#include "tutorial/api/tutorial_signals.h"

namespace orbika::station {
namespace {

// From the station's cell to the module's cell that is closest to it.
Coordinate2D BuildDirectionFrom(const ICell& neighbour, const CellsManager::Cells& cells) {
    const auto offset = [&](const CellPtr& cell) { return cell->GridCoordinate() - neighbour.GridCoordinate(); };
    const auto distance = [&](const CellPtr& cell) { return glm::length(offset(cell).ToVector2()); };
    return offset(*std::ranges::min_element(cells, {}, distance));
}

}  // namespace

// The state

void StationConfigurator::ChangeState(EConfiguratorState state, EConfiguratorStateChangeReason reason) {
    _state = state;
    if (state == EConfiguratorState::Idle || state == EConfiguratorState::CriticalEvent) {
        _selectedModule = nullptr;
        if (_cellsManager) _cellsManager->HideGridCells();
    } else if (state == EConfiguratorState::ModuleSelection) {
        CurrentHost().Preferences().SetInt(kOpenedBuildKey, 1);
    } else if (state == EConfiguratorState::Configure) {
        DrawGridCells();
    }

    OnChangeStateEventHandler.Invoke({state, reason});
    if (state != EConfiguratorState::ReadyToBuild) _selectedModule = nullptr;
}

void StationConfigurator::DrawGridCells() {
    if (!_selectedModule) return;
    _cellsManager.value().DrawGridCells(_dockingSocketsCollection, _selectedModule->ModuleType, _selectedModule->Shape);
}

// The start

void StationConfigurator::Initialize(const GridConfiguration& grid, StationModuleFactory moduleFactory) {
    ChangeState(EConfiguratorState::Initializing);
    _grid.emplace(grid, _logger.Get());
    _cellsManager.emplace(*_grid, *this);
    _moduleFactory = std::move(moduleFactory);

    if (StationStands(*_progress, [this](EModuleType type, int index) {
            return _configProvider->ReadsABuiltModuleAt(type, index);
        })) {
        RestoreStation();
    } else {
        CreateStartingStation();
    }
    ChangeState(EConfiguratorState::Idle);
}

void StationConfigurator::CreateStartingStation() {
    const std::vector<StartingModule> starting = StartingModulesOfTheNextStart(*_gameConfig, false, {});
    for (const StartingModuleCells& item : WhereStartingModulesStand(starting, {}))
        CreateStartingModule(*item.Module.Config, item.Module.Index, item.Cells);
    _stationLoaded->Dispatch({.IsFirstSession = true});
}

std::vector<StartingModuleCells> StationConfigurator::WhereStartingModulesStand(
    const std::vector<StartingModule>& starting, const StationProgressProvider::Placements& placements) const {
    return station::WhereStartingModulesStand(
        starting, placements, [this](EModuleType type) { return ConfigOf(type); }, GridBounds());
}

const StationModuleConfig* StationConfigurator::ConfigOf(EModuleType type) const {
    // A type that has no config is given one of its own, empty; the others' stay with the provider.
    const ModuleConfigPtr config = _configProvider->GetConfigModuleByType(type);
    return config->Id.empty() ? nullptr : config.get();
}

GridSize StationConfigurator::GridBounds() const { return {_grid->Columns(), _grid->Rows()}; }

bool StationConfigurator::CreateStartingModule(const ModuleConfig& item, int index,
                                               const std::vector<Coordinate2D>& where) {
    CellsManager::Cells cells;
    for (const Coordinate2D place : where.empty() ? std::vector{item.OriginInGrid} : where) {
        cells.push_back(_grid->GetCellByGridCoordinate(place));
    }
    if (!CanStand(item.ModuleType, cells, fmt::format("{}: its starting module", item.ModuleType), true)) return false;
    if (where.empty() || std::ranges::any_of(cells, &ICell::IsOccupied)) {
        Log::Error("{}: its starting module is left out: another module stands on its cells.", item.ModuleType);
        return false;
    }
    if (const std::size_t shape = _configProvider->GetConfigModuleByType(item.ModuleType)->Shape.size();
        cells.size() < shape) {
        Log::Warning(
            "{}: its starting module stands on {} of the {} cells of its shape: another module stands on the rest.",
            item.ModuleType, cells.size(), shape);
    }

    const StationModulePtr module =
        _moduleFactory->CreateModule(item.ModuleType, item.InitialEquipment, item.InitialLevel, 0, index);
    if (!module) return false;
    module->LookDirection = item.LookDirection;
    module->ModuleState = item.ModuleState;
    WatchUpgrades(*module);
    WatchBuilding(*module, true);
    module->SetOccupiedCells(cells);
    _cellsManager->OccupyCells(cells);

    const AStationModuleView& view = _viewFactory->GetModuleView(*module, *cells.front());
    _viewFactory->CatchUpOnSoftStart(*module);
    // Here alone the announcement precedes the registration.
    RiseModulePlacementSignal(*module);
    AddModule(*module);
    CollectSockets(view);
    return true;
}

void StationConfigurator::RestoreStation() {
    StationProgressProvider::Placements read;
    for (const EModuleType type : EnumValues<EModuleType>()) read[type] = _progress->GetModulesProgressByType(type);
    IModuleRegister& modules = _configProvider->ModuleRegister();
    modules.BeginRestore();
    StationProgressProvider::Placements waiting;
    const ScopeExit endRestore([&] { modules.EndRestore(read, waiting); });

    // By the rule that the hard reset counts the next start's station by. (An index below 0 never reads.)
    const auto mayHold = [this](EModuleType type, int index) {
        return _configProvider->MayHoldABuiltModuleAt(type, index);
    };
    const auto holds = [this](EModuleType type, int index) {
        return _configProvider->ReadsABuiltModuleAt(type, index);
    };
    const auto hasASave = [this](EModuleType type, int index) { return _configProvider->HasAUnitSaveAt(type, index); };
    const std::vector<StartingModule> starting = StartingModulesOfTheNextStart(*_gameConfig, true, mayHold);
    const StationProgressProvider::Placements mayStand = PlacementsOfTheNextStart(
        *_gameConfig, *_progress, starting, [this](EModuleType type) { return ConfigOf(type); }, mayHold, holds,
        hasASave, GridBounds(), true, &waiting);
    const std::vector<StartingModuleCells> startingModules = WhereStartingModulesStand(starting, mayStand);
    std::vector<StationModulePtr> underConstruction;
    // Upgrades that found no robot. There are none before the station counts as loaded.
    std::vector<Callback<>> delayedActions;
    const auto runDelayedActions = [&] {
        for (const Callback<>& action : std::exchange(delayedActions, {})) action();
    };
    const auto loaded = [&](EModuleType type) {
        if (type != EModuleType::CommandModule) return;
        _stationLoaded->Dispatch({.IsFirstSession = false});
        runDelayedActions();
    };

    for (const EModuleType type : EnumValues<EModuleType>()) {
        std::set<int> standing;
        for (const StationModuleSaveAdapter& record : mayStand.at(type)) {
            const StationModulePtr module = RestoreModule(record);
            if (!module) continue;
            standing.insert(module->Idx());
            if (module->Level() == 0 && module->TimeLeft() > 0) {
                underConstruction.push_back(module);
                continue;
            }

            delayedActions.push_back(RestoreView(*module));
            loaded(type);
        }

        // A damaged file or value must not take the heart of the station with it: no module is ever taken away, so
        // each starting module whose placement was lost, or left out as damaged, stands where it began, with the level
        // and equipment of its own saves, on cells that no other module stands on.
        for (const StartingModuleCells& item : startingModules) {
            if (item.Module.Config->ModuleType != type || standing.contains(item.Module.Index)) continue;
            Log::Error(
                "The placements of {} cannot be read whole: its starting module of Idx {} stands where it began.", type,
                item.Module.Index);
            if (CreateStartingModule(*item.Module.Config, item.Module.Index, item.Cells)) loaded(type);
        }
    }
    for (const StationModulePtr& module : underConstruction) RestoreView(*module);
    runDelayedActions();
}

StationConfigurator::StationModulePtr StationConfigurator::RestoreModule(const StationModuleSaveAdapter& record) {
    CellsManager::Cells cells;
    for (const Coordinate2D place : record.OccupiedCellsIDXs) cells.push_back(_grid->GetCellByGridCoordinate(place));
    // A cell that could not be read is on no grid.
    if (record.LostACell) cells.push_back(nullptr);
    if (!CanStand(record.ModuleType, cells, PlacementName(record.ModuleType, record.Idx), true)) return nullptr;

    const StationModulePtr module = _moduleFactory->RestoreModule(record);
    if (!module) return nullptr;
    WatchUpgrades(*module);
    WatchBuilding(*module, module->IsInUnlockProcess() || module->Level() == 0);
    // Drawn at the origin that the start's rule gave it among its cells, and written so.
    const CellPtr origin = _grid->GetCellByGridCoordinate(record.OriginInGrid);
    module->OriginInGrid = origin ? record.OriginInGrid : record.OccupiedCellsIDXs.front();
    module->ModulePosition = (origin ? origin : cells.front())->Position();
    module->SetOccupiedCells(std::move(cells));
    return module;
}

Callback<> StationConfigurator::RestoreView(StationModule& module) {
    _cellsManager->OccupyCells(module.OccupiedCells());
    Callback<> delayedAction;
    const AStationModuleView& view =
        _viewFactory->RestoredModuleView(module, {this, [this] { OnModuleStateChanged(); }}, delayedAction);
    _viewFactory->CatchUpOnSoftStart(module);
    AddModule(module);
    RiseModulePlacementSignal(module);
    CollectSockets(view);
    return delayedAction;
}

// Saves and remote configs may be damaged. Such a module is left out, and the rest of the station loads.
bool StationConfigurator::CanStand(EModuleType type, const CellsManager::Cells& cells, std::string_view which,
                                   bool restored) const {
    const ModuleConfigPtr config = _configProvider->GetConfigModuleByType(type);
    if (config->Id.empty() || !DataAssetsHelper::GetPrefab(*config)) {
        Log::Error("{} is left out: it has no config or no template.", which);
        return false;
    }
    // A new module fills its config's shape. One that stands keeps the cells that it was built on, whatever shape a
    // config gives now: a shape governs what may be built, never what stands.
    const std::size_t least = restored ? 1 : std::max<std::size_t>(1, config->Shape.size());
    if (cells.size() < least || std::ranges::count(cells, nullptr) > 0) {
        Log::Error("{} is left out: its cells are not on the grid.", which);
        return false;
    }
    return true;
}

// Placing

void StationConfigurator::SetActiveModuleTemplate(const ModuleConfigPtr& config) {
    _selectedModule = config;
    DrawGridCells();
}

Ref<SceneObject> StationConfigurator::SpawnPreviewModule(const ModuleConfigPtr& config) {
    CellsManager& cellsManager = _cellsManager.value();
    CellPtr cell = cellsManager.GetRecommendedSpawnCell(static_cast<int>(config->Shape.size()));
    if (!cell) {
        CellsManager::Cells others = cellsManager.AvailableCells();
        if (others.empty()) others = cellsManager.UnavailableCells();
        if (others.empty()) return {};
        cell = others.front();
    }
    return _viewFactory->GetPreviewModuleView(config, cell, cellsManager).GetObject();
}

void StationConfigurator::OnConfirmSelection(const std::vector<Ref<AbstractCellView>>& placementCells,
                                             const std::vector<ECellState>& selectedStates, Callback<> positive,
                                             Callback<> negative) {
    const bool hasOrigin = !placementCells.empty() && placementCells.front();
    if (hasOrigin && ValidatePlacement(*placementCells.front(), selectedStates) && Place(placementCells)) {
        ChangeState(EConfiguratorState::Idle, EConfiguratorStateChangeReason::Build);
        positive();
    } else {
        negative();
    }
}

bool StationConfigurator::ValidatePlacement(const AbstractCellView& origin,
                                            const std::vector<ECellState>& states) const {
    if (!_selectedModule || _selectedModule->Shape.empty()) return false;
    const size_t size = _selectedModule->Shape.size();
    if (size == 1) return origin.State == ECellState::Acceptable;
    return states.size() >= size && std::ranges::count(states, ECellState::Acceptable) == std::ssize(states);
}

// False, with nothing placed, when the module cannot be made or paid for.
bool StationConfigurator::Place(const CellsManager::CellViews& placementCells) {
    CellsManager::Cells cells;
    for (const Ref<AbstractCellView>& view : placementCells) {
        if (view && std::ranges::count(cells, view->CorrespondingCell) == 0) cells.push_back(view->CorrespondingCell);
    }
    if (!CanStand(_selectedModule->ModuleType, cells, fmt::format("{}: the new module", _selectedModule->ModuleType),
                  false))
        return false;
    const CellsManager::Cells nearest = _cellsManager->GetNearestOccupied(*cells.front());

    const EModuleType type = _selectedModule->ModuleType;
    const StationModulePtr module = _moduleFactory->CreateModule(type);
    if (!module) return false;
    WatchUpgrades(*module);
    const int built = _configProvider->ModuleRegister().NumberOfModules(type);
    if (!module->Build(_balanceProvider->GetUpgradeCurrencies(), built)) return false;
    if (_analytics) _analytics->OnModulePurchase(module->Id(), module->ModuleType());

    _cellsManager->OccupyCells(cells);
    module->SetOccupiedCells(cells);
    if (!nearest.empty()) module->BuildDirection = BuildDirectionFrom(*nearest.front(), cells);
    module->LookDirection = EModuleLookDirection::PosY;

    AStationModuleView& view = _viewFactory->GetModuleView(*module, *cells.front());
    view.OnModuleStateChangeHandler.Add(this, [this] { OnModuleStateChanged(); });
    if (_constructionStart) _constructionStart->Dispatch();

    // The timer has started already, so a first construction is not reported as an upgrade.
    WatchBuilding(*module, true);
    AddModule(*module);
    RiseModulePlacementSignal(*module);
    CollectSockets(view);
    return true;
}

void StationConfigurator::AddModule(StationModule& module) {
    IModuleRegister& modules = _configProvider->ModuleRegister();
    if (modules.GetModuleByID(module.Id())) {
        _logger->PrintLog("Can not Add Module[" + module.Id() + "] into the register. It is already in the Registry",
                          LogType::Warning);
    } else {
        modules.RegisterModule(module.Shared());
    }
}

void StationConfigurator::CollectSockets(const AStationModuleView& view) {
    std::ranges::copy(view.DockingSockets(), std::back_inserter(_dockingSocketsCollection));
}

// A module's timer. Its events are raised by the module itself, so their listeners may hold it by reference.

void StationConfigurator::WatchUpgrades(StationModule& module) {
    module.OnUpgradeHandler.Add(this, [this, &module] { OnModuleUpgraded(module); });
    module.OnUnlockStartEventHandler.Add(this, [this, &module] {
        if (module.Level() != 0) _moduleUpgradeStart->Dispatch({module.Shared()});
    });
}

void StationConfigurator::WatchBuilding(StationModule& module, bool includingFirstConstruction) {
    module.OnUnlockStartEventHandler.Add(this, [this, &module] {
        if (_analytics) _analytics->OnModuleUpgradeStart(module.Id(), module.ModuleType(), module.Level());
    });
    if (includingFirstConstruction) {
        module.OnUnlockFinishedEventHandler.Add(this, [this, &module] { OnBuildFinished(module); });
    }
}

void StationConfigurator::OnBuildFinished(const StationModule& module) {
    // A construction that a start finds about to end can end as a later unit is registered, before its view, which a
    // start makes after the others', is made: the making of its view announces it.
    if (_viewFactory->HasModuleView(module)) RiseModulePlacementSignal(module);
    RefreshCommandModuleLevel(module);
    if (_constructionFinish) _constructionFinish->Dispatch();

    // The unit leaves this mark when its timer is skipped.
    platform::Preferences& preferences = CurrentHost().Preferences();
    const bool wasSkipped = preferences.GetInt(module.Id()) == 1;
    if (_analytics) {
        _analytics->OnModuleBuild(module.Id(), module.ModuleType(), module.RequestedConstructionTime(), wasSkipped);
    }
    preferences.DeleteKey(module.Id());
}

// The placements are written in the frame of the change, as the unit's level is at the end of an upgrade, so that a
// kill leaves no placement under upgrade beside the level that the upgrade reached. (None are written while the
// station is restored: the end of the restore writes them.)
void StationConfigurator::OnModuleStateChanged() {
    _configProvider->ModuleRegister().PushSave();
    OnModuleChangeStateAction.Invoke();
}

void StationConfigurator::OnModuleUpgraded(const StationModule& module) {
    const AStationModuleView& view = _viewFactory->GetModuleView(module);
    StationModuleUpgradedSignalArgs args(view.GetObject(), view.ModuleData);
    args.SharedData = SharedStationModuleData::ExtractSharedData(module);
    _moduleUpgraded->Dispatch(args);

    RefreshCommandModuleLevel(module);
    if (_analytics) {
        _analytics->OnModuleUpgradeFinish(module.Id(), module.ModuleType(), module.RequestedConstructionTime(),
                                          module.Level(), module.IsUpgradeSkipped());
    }
}

void StationConfigurator::RiseModulePlacementSignal(const IModule& module) {
    const AStationModuleView& view = _viewFactory->GetModuleView(module);
    StationModuleAddedSignalArgs args(view.GetObject(), view.ModuleData);
    args.SharedData = SharedStationModuleData::ExtractSharedData(module);
    args.NavMeshSurface = view.GetNavMeshSurface();
    _moduleAdded->Dispatch(args);
}

void StationConfigurator::RefreshCommandModuleLevel(const IModule& changed) {
    if (changed.ModuleType() != EModuleType::CommandModule) return;
    const int level = _configProvider->ModuleRegister().FirstOfType(EModuleType::CommandModule)->Level();
    Global<sdk::SharedData>().CommandModuleLevel = level;
    _configProvider->CommandModuleLevel().Level = level;
}

}  // namespace orbika::station
