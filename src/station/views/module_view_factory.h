#pragma once

#include <memory>
#include <unordered_map>

#include "engine/data/date_time.h"
#include "engine/injection/inject.h"
#include "station/api/module_view.h"

namespace orbika::meta {
class IOfflineTimeManager;
}
namespace orbika::ui {
class INavigationService;
}

namespace orbika::station {

class AbstractAI;
class APreviewModuleView;
class BuildProgressView;
class BuildProgressViewFactory;
class CellsManager;
class IAIAgent;
class StationModule;
struct StationModuleConfig;

// Gives each module its object in the scene, and a running construction or upgrade its timer, effect and robot.
class ModuleViewFactory : public Object {
public:
    APreviewModuleView& GetPreviewModuleView(const std::shared_ptr<StationModuleConfig>& config,
                                             const CellPtr& spawnCell, CellsManager& cellsManager) const;

    // The view of a new module on that cell. A module only ever gets one.
    AStationModuleView& GetModuleView(StationModule& module, const ICell& spawnCell);
    // The view of a module that has one.
    AStationModuleView& GetModuleView(const IModule& module) const { return *_createdViewPool.at(&module); }
    bool HasModuleView(const IModule& module) const { return _createdViewPool.contains(&module); }

    // The view of a module from the saves, caught up on the time away. For a running upgrade that finds no robot,
    // `delayedAction` is set to what starts its timer once there is one.
    AStationModuleView& RestoredModuleView(StationModule& module, Callback<> onStateChanged, Callback<>& delayedAction);

    // Takes the time away off the module's timer whenever the player comes back to the running game.
    void CatchUpOnSoftStart(IModule& module);

private:
    AStationModuleView& CreateView(StationModule& module);
    void CatchUp(IModule& module, TimeSpan timeAway) const;

    void OnUnlockStart(IModule& module);
    BuildProgressView& CreateProgressView(IModule& module) const;
    void StartConstruction(StationModule& module);
    void StartUpgrade(const IModule& module, BuildProgressView& progress, const Ref<AbstractAI>& robot);
    Ref<AbstractAI> TakeRobot() const;
    void StartTimer(BuildProgressView& progress, const Ref<AbstractAI>& robot);

    Inject<SceneObject> _contextRoot{this, kContextRoot};
    Inject<IAIAgent> _aiAgent{this};
    Inject<meta::IOfflineTimeManager> _offlineManager{this};
    InjectOptional<ui::INavigationService> _navigationService{this};
    Inject<framework::ILoggerService> _logger{this};
    Inject<BuildProgressViewFactory> _buildProgressViewFactory{this};
    // Each view keeps its module alive.
    std::unordered_map<const IModule*, Ref<AStationModuleView>> _createdViewPool;
};

}  // namespace orbika::station
