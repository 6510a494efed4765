/*
 * Keeps at most one module's selection view shown. A selection must pass `MaySelect` and lead to a
 * view, which then replaces the shown one. The deselection signal runs a command that hides the
 * view through the same service.
 */
#include "ui/navigation/navigation_installer.h"

#include "critical_events/api/critical_event_helper.h"
#include "module_window/api/window_control.h"
#include "station/api/module.h"
#include "station/api/station_configurator.h"
#include "ui/api/navigation.h"

namespace orbika::ui {
namespace {

class NavigationService : public Object, public INavigationService {
public:
    void OnModuleSelectionHandler(const ModuleSelectionEventHandler& selection) override {
        if (!MaySelect(*selection.ModuleData)) return;
        const Ref<ModuleSelectionView> view = ViewOf(*selection.SelectedObject);
        // A refused tap, one without a view, or one on the module already selected leaves the
        // current selection up.
        if (!view || view == _previousSelected) return;

        // Must come before the assignment: it hides whatever `_previousSelected` holds, which
        // would then be the new view.
        OnModuleDeselectionHandler();
        _previousSelected = view;
        view->Show();
    }

    void OnModuleDeselectionHandler() override {
        // The field is emptied before `Hide` runs, so a second deselection finds null and does
        // nothing.
        if (const Ref<ModuleSelectionView> view = std::exchange(_previousSelected, nullptr)) view->Hide();
    }

private:
    bool MaySelect(const station::IModule& module) const {
        // Without the helper nothing can be selected, just as during an event.
        if (!_criticalEventHelper || _criticalEventHelper->EventInProgress) return false;
        if (_stationConfigurator->State() == station::EConfiguratorState::ReadyToBuild) return false;
        return _windowControl->IsConditionalSelectionAllowed(module.ModuleType(), module.Idx()) &&
               !module.IsInUnlockProcess();
    }

    static Ref<ModuleSelectionView> ViewOf(const SceneObject& tapped) {
        const Ref<ModuleSelectionView> own = tapped.GetComponent<ModuleSelectionView>();
        // The view may sit on the tapped object or on its direct parent; the search goes no
        // higher.
        return own || !tapped.Parent() ? own : tapped.Parent()->GetComponent<ModuleSelectionView>();
    }

    InjectLazy<module_window::IWindowControl> _windowControl{this};
    InjectOptional<critical_events::CriticalEventHelper> _criticalEventHelper{this};
    InjectLazy<station::IStationConfigurator> _stationConfigurator{this};
    Ref<ModuleSelectionView> _previousSelected;
};

class ModuleDeselectionCommand : public Command {
    void Execute() override {
        if (_navigationService) _navigationService->OnModuleDeselectionHandler();
    }

    InjectOptional<INavigationService> _navigationService{this};
};

}  // namespace

void NavigationServiceInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<NavigationService, INavigationService>(Scope::Shared);
    injector.BindSignals<ModuleDeselectionSignal>(Scope::Shared);
}

void NavigationServiceInstaller::MapCommands(CommandBinder& commands) {
    commands.Bind<ModuleDeselectionSignal>().To<ModuleDeselectionCommand>();
}

}  // namespace orbika::ui
