#include "station/views/module_view_factory.h"

#include "engine/scene/template.h"
#include "framework/services/logging.h"
#include "meta/api/offline_time_manager.h"
#include "station/api/module_assets.h"
#include "station/construction/build_progress_view.h"
#include "station/modules/station_module.h"
#include "station/placement/preview_module_view.h"
#include "station/robots/robot_jobs.h"
#include "tutorial/api/markers.h"
#include "ui/api/navigation.h"

namespace orbika::station {
namespace {

struct Orientation {
    float Yaw = 0;
    bool IsMirrored = false;
};

// A long room is only ever shown two ways, so that its tall walls stay at the back. For the other two it starts from
// its other cell.
Orientation Orient(StationModule& module) {
    const EModuleLookDirection look = module.LookDirection;
    if (module.Size() <= 1) return {EulerAngles(module.Rotation()).y, false};

    if (look == EModuleLookDirection::NegY || look == EModuleLookDirection::PosX) {
        module.SwapCells();
        module.OriginInGrid = module.OccupiedCells().front()->GridCoordinate();
        module.ModulePosition = module.OccupiedCells().front()->Position();
    }
    const bool liesAlongX = look == EModuleLookDirection::PosX || look == EModuleLookDirection::NegX;
    return liesAlongX ? Orientation{270, true} : Orientation{};
}

Vec3 MiddleOfCells(const IModule& module) {
    Bounds box = Bounds::Around(module.OccupiedCells().front()->Position(), Vec3(0));
    for (const CellPtr& cell : module.OccupiedCells()) box = box.Union(Bounds::Around(cell->Position(), Vec3(0)));
    return box.Center();
}

bool IsTimerRunning(const IModule& module) { return module.IsInUnlockProcess() && module.TimeLeft() > 0; }

// A module that stands built, at level 1 or more, works where its state tells nothing else: the level is saved as it
// rises, and an earlier release saved the state only at the register's next save, so that a kill could leave a built
// module marked under its first construction, and a spoilt state, or a starting module's that a published config leaves
// out, reads as none. So too where it is marked under upgrade with none under way: an earlier release took the step
// of an upgrade written with no time left before the module was placed, and a kill of one could leave the state of
// one that ended behind its level.
void MarkWorkingWhereBuilt(StationModule& module) {
    const bool upgradeOver = module.ModuleState == EModuleState::InUpgrade && !module.IsInUnlockProcess();
    if (module.Level() > 0 && (!IsAStateOfABuiltModule(module.ModuleState) || upgradeOver)) {
        module.ModuleState = EModuleState::Working;
    }
}

}  // namespace

// Views

APreviewModuleView& ModuleViewFactory::GetPreviewModuleView(const std::shared_ptr<StationModuleConfig>& config,
                                                            const CellPtr& spawnCell,
                                                            CellsManager& cellsManager) const {
    const Template recipe = DataAssetsHelper::GetModulePreviewPrefab(*config);
    SceneObject& object = Instantiate(recipe, spawnCell->Position(), Euler(0, 0, 0), _contextRoot.Get());
    APreviewModuleView& preview = *object.GetComponent<APreviewModuleView>();
    preview.Initialize(config, cellsManager, spawnCell);
    return preview;
}

AStationModuleView& ModuleViewFactory::CreateView(StationModule& module) {
    const Orientation orientation = Orient(module);
    module.OnUnlockStartEventHandler.Add(this, [this](IModule& sender, const auto&) { OnUnlockStart(sender); });

    // It is mirrored before its components are created, since they measure where they are.
    const Template recipe = DataAssetsHelper::GetPrefab(*module.ModuleConfig());
    const auto build = [&](SceneObject& root) {
        recipe.Build(root);
        root.SetLocalScale({orientation.IsMirrored ? -1 : 1, 1, 1});
    };
    SceneObject& object =
        Instantiate({module.Id(), build}, module.ModulePosition, Euler(0, orientation.Yaw, 0), _contextRoot.Get());

    AStationModuleView& view = *object.GetComponent<AStationModuleView>();
    view.Initialize(module.Shared(), _logger.Get());
    module.SetDockingSocketsNumber({view.DockingSockets().begin(), view.DockingSockets().end()});
    if (_navigationService) {
        for (const auto& part : object.GetComponentsInChildren<ui::INavigationSelectable>()) {
            part->OnModuleSelection.Add(_navigationService.Get(), &ui::INavigationService::OnModuleSelectionHandler);
        }
    }
    if (const auto marker = object.GetComponentInChildren<tutorial::PointerMarkerView>(Search::IncludeInactive)) {
        marker->Tag = module.ModelId();
    }
    _createdViewPool[&module] = view;
    return view;
}

AStationModuleView& ModuleViewFactory::GetModuleView(StationModule& module, const ICell& spawnCell) {
    if (_createdViewPool.contains(&module)) return GetModuleView(module);

    module.ModulePosition = spawnCell.Position();
    module.OriginInGrid = spawnCell.GridCoordinate();
    MarkWorkingWhereBuilt(module);
    AStationModuleView& view = CreateView(module);
    if (IsTimerRunning(module)) {
        StartConstruction(module);
        CatchUpOnSoftStart(module);
    } else {
        view.RestoreState();
    }
    return view;
}

AStationModuleView& ModuleViewFactory::RestoredModuleView(StationModule& module, Callback<> onStateChanged,
                                                          Callback<>& delayedAction) {
    delayedAction = {};
    if (_createdViewPool.contains(&module)) return GetModuleView(module);

    MarkWorkingWhereBuilt(module);
    AStationModuleView& view = CreateView(module);
    view.OnModuleStateChangeHandler.Add(this, [onStateChanged] { onStateChanged(); });

    const double secondsAway = _offlineManager->GetOfflineTimeSpan().TotalSeconds();
    if (module.IsInUnlockProcess() && secondsAway >= module.TimeLeft()) module.TrySkipUpgradeTime();
    if (!IsTimerRunning(module)) {
        view.RestoreState();
        return view;
    }

    module.RewindUpgradeTime(secondsAway);
    if (module.Level() == 0) {
        StartConstruction(module);
        return view;
    }

    const Ref<BuildProgressView> progress = CreateProgressView(module);
    const Ref<AbstractAI> robot = TakeRobot();
    view.RestoreInUpgradeState();
    if (robot) {
        StartUpgrade(module, *progress, robot);
    } else {
        delayedAction = {this,
                         [this, waiting = Ref(&module), progress] { StartUpgrade(*waiting, *progress, TakeRobot()); }};
    }
    return view;
}

// Time away

void ModuleViewFactory::CatchUpOnSoftStart(IModule& module) {
    _offlineManager->OnSoftStart.Add(this, [this, watched = Ref(&module)](TimeSpan timeAway) {
        if (watched) CatchUp(*watched, timeAway);
    });
}

void ModuleViewFactory::CatchUp(IModule& module, TimeSpan timeAway) const {
    if (!module.IsInUnlockProcess()) return;
    if (timeAway.TotalSeconds() >= module.TimeLeft()) {
        module.TrySkipUpgradeTime();
        GetModuleView(module).RestoreState();
    } else {
        module.RewindUpgradeTime(timeAway.TotalSeconds());
    }
}

// Running timers. One that finds no robot free goes on without.

void ModuleViewFactory::OnUnlockStart(IModule& module) {
    BuildProgressView& progress = CreateProgressView(module);
    StartUpgrade(module, progress, TakeRobot());
}

BuildProgressView& ModuleViewFactory::CreateProgressView(IModule& module) const {
    return _buildProgressViewFactory->Create({module.Shared(), MiddleOfCells(module)});
}

void ModuleViewFactory::StartConstruction(StationModule& module) {
    AStationModuleView& view = GetModuleView(module);
    view.Build();
    const Ref<AbstractAI> robot = TakeRobot();
    StartTimer(CreateProgressView(module), robot);
    view.ShowBuildingFX({this, [this, robot](BuildingController& controller) {
                             if (robot) _aiAgent->AssignJob(robot, std::make_shared<AIJobBuildModule>(controller));
                         }});
}

void ModuleViewFactory::StartUpgrade(const IModule& module, BuildProgressView& progress, const Ref<AbstractAI>& robot) {
    StartTimer(progress, robot);
    if (!robot) return;
    const Vec3 destination = GetModuleView(module).GetObject().Position();
    _aiAgent->AssignJob(robot, std::make_shared<AIJobUpgradeModule>(Vec3(0), destination));
}

Ref<AbstractAI> ModuleViewFactory::TakeRobot() const {
    Ref<AbstractAI> robot;
    _aiAgent->TryGetBot(robot);
    return robot;
}

void ModuleViewFactory::StartTimer(BuildProgressView& progress, const Ref<AbstractAI>& robot) {
    progress.StartBuilding({this, [this, robot] {
                                if (!robot) return;
                                _aiAgent->CancelJob(robot, nullptr);
                                _aiAgent->ReleaseBot(robot);
                            }});
}

}  // namespace orbika::station
