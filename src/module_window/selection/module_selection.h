#pragma once

#include <map>
#include <utility>

#include "engine/injection/inject.h"
#include "engine/scene/component.h"
#include "module_window/api/module_window.h"
#include "module_window/api/select_module_signal.h"
#include "module_window/api/window_control.h"

namespace orbika::camera {
struct FocusCameraSignal;
}
namespace orbika::crew {
class ModuleCrewManager;
}
namespace orbika::critical_events {
class CriticalEventHelper;
}
namespace orbika::sdk {
class IBuildingAnalyticsServiceProvider;
class INavigationAnalyticsServiceProvider;
}  // namespace orbika::sdk
namespace orbika::station {
class AStationModuleView;
class IStationConfigProvider;
class IStationConfigurator;
}  // namespace orbika::station
namespace orbika::tutorial {
struct TutorialCommandModuleSelectionSignal;
struct TutorialPowerModuleSelectionSignal;
struct TutorialOxygenModuleSelectionSignal;
struct TutorialDormitoryModuleSelectionSignal;
struct TutorialMiningModuleSelectionSignal;
}  // namespace orbika::tutorial
namespace orbika::ui {
class INavigationService;
class IWindowsModel;
}  // namespace orbika::ui

namespace orbika::module_window {

// What every module's dispatcher uses. The wiring of each module hands it over.
class DispatcherServices : public Object {
public:
    Inject<ui::OpenWindowSignal> OpenWindow{this};
    Inject<ui::CloseWindowSignal> CloseWindowSignal{this};
    InjectOptional<camera::FocusCameraSignal> FocusCamera{this};
    Inject<ui::IWindowsModel> WindowsModel{this};
    Inject<station::IStationConfigProvider> StationConfigProvider{this};
    Inject<station::IStationConfigurator> StationBuilder{this};
    Inject<ModuleSelectionSignal> ModuleSelection{this};
    Inject<IWindowControl> WindowControl{this};
    Inject<SelectModuleSignal> SelectModule{this};
    InjectOptional<tutorial::TutorialCommandModuleSelectionSignal> CommandModuleSelection{this};
    InjectOptional<tutorial::TutorialPowerModuleSelectionSignal> PowerModuleSelection{this};
    InjectOptional<tutorial::TutorialOxygenModuleSelectionSignal> OxygenModuleSelection{this};
    InjectOptional<tutorial::TutorialDormitoryModuleSelectionSignal> DormitoryModuleSelection{this};
    InjectOptional<tutorial::TutorialMiningModuleSelectionSignal> MiningModuleSelection{this};
    InjectOptional<tutorial::ITutorialServiceProvider> TutorialServiceProvider{this};
    InjectOptional<sdk::IBuildingAnalyticsServiceProvider> BuildingAnalytics{this};
    InjectOptional<sdk::INavigationAnalyticsServiceProvider> NavigationAnalytics{this};
    InjectOptional<critical_events::CriticalEventHelper> CriticalEvents{this};
};

// Sits on every module's object, and turns a tap on the module, or a selection asked for elsewhere, into its window.
class ModuleWindowSignalDispatcher : public Component {
public:
    static constexpr float kSelectionDelay = 1.0f;

    void SetServices(DispatcherServices& services) { _services = services; }
    station::IModule& Module() const;

    // The tap.
    void OpenPopupWindow();
    // A selection, on the given tab.
    void OpenPopupWindow(ui::ETabType activeTab);
    // For the window, when an upgrade is accepted while every robot is busy.
    void ShowBuildingInProgressWindow();

private:
    void OnCreate() override;
    bool FillOptions();
    void DispatchSignals();
    void SendTutorialSignal();
    void CloseNotification();
    void CloseNotificationAndNavigateToBot();
    void ShowUnderConstructionWindow(const station::ModulePtr& module);
    void Navigate(const char* event);

    Ref<DispatcherServices> _services;
    Ref<crew::ModuleCrewManager> _crewManager;
    Ref<station::AStationModuleView> _moduleView;
    Ref<camera::ICameraManipulator> _cameraManipulator;
    ModuleWindowOptionsPtr _windowOptions = std::make_shared<ModuleWindowOptions>();
    float _nextSelectionAllowedTime = 0;
};

// Keeps one dispatcher per module, and the tutorial's gate on which modules may be chosen.
class ModuleSelectionManager : public Object, public IWindowControl {
public:
    bool TryRegisterModuleSelector(station::EModuleType moduleType, int moduleIndex,
                                   ModuleWindowSignalDispatcher& dispatcher, SceneObject& moduleObject);
    void InvokeSelection(const SelectModuleArgs& args);

    bool IsConditionalSelectionAllowed(station::EModuleType moduleType, int idx) const override;
    void AllowWindowOpen(station::EModuleType moduleType, int idx) override;
    void DenyWindowOpen() override;

    bool IsSelectionAllowed = true;

private:
    struct Gate {
        station::EModuleType Type = station::EModuleType::None;
        int Index = std::numeric_limits<int>::min();
    };
    // Kept for the whole run, whichever manager set it.
    static Gate& AllowedFor();

    InjectOptional<ui::INavigationService> _navigationService{this};
    Inject<station::IStationConfigProvider> _stationConfigProvider{this};
    std::map<std::pair<station::EModuleType, int>, std::pair<Ref<ModuleWindowSignalDispatcher>, Ref<SceneObject>>>
        _dispatchers;
};

}  // namespace orbika::module_window
