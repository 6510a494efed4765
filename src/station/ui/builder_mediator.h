#pragma once

#include "framework/context_state/extended_view.h"
#include "station/api/builder_mediator.h"
#include "station/api/station_config_provider.h"
#include "station/api/station_configurator.h"
#include "station/api/station_signals.h"
#include "ui/api/hud_signals.h"
#include "ui/api/window_services.h"
#include "ui/api/window_signals.h"

namespace orbika {
class Button;
}
namespace orbika::balance {
class ICurrencyBalance;
}
namespace orbika::camera {
class ICameraController;
struct FocusCameraSignal;
struct ResetFocusCameraSignal;
struct ZoomCameraSignal;
}  // namespace orbika::camera
namespace orbika::critical_events {
struct CriticalEventEndSignal;
struct CriticalEventStartSignal;
}  // namespace orbika::critical_events
namespace orbika::meta {
struct OfflineIncomeCollectedSignal;
}
namespace orbika::sdk {
class IBuildingAnalyticsServiceProvider;
class INavigationAnalyticsServiceProvider;
}  // namespace orbika::sdk
namespace orbika::tutorial {
class ITutorialServiceProvider;
struct TutorialBuildWindowOpenSignal;
}  // namespace orbika::tutorial
namespace orbika::ui {
class AlertView;
}

namespace orbika::station {

class APreviewModuleView;
class IAIAgent;
class UserInputHandler;

// How much nearer than the grid's own zoom the build view comes on a screen of this width over height. The whole grid
// would leave an upright phone's cells smaller than a fingertip, so there the view comes near enough that a cell is
// one, while a young station and every cell it may grow onto still fit across. Any other screen sees as much ground
// across as that phone does, so that the cells keep their size: a taller one no nearer than the whole grid, a wider
// one no nearer than leaves room above and below for the panels.
float BuildViewScale(float aspect);

// The middle of the cells that the modules take, when there are any.
std::optional<Vec3> StationMiddle(const IModuleRegister& modules);

// Turns the states of build mode into screens: the build button, the catalogue, the placement and their popups.
class StationBuilderMediator : public framework::ExtendedView, public IBuilderMediator {
public:
    struct Widgets {
        // May be unset.
        Ref<Button> BuildingButton;
        Ref<ui::AlertView> Alert;
        // These ignore taps while a module is being placed.
        std::vector<Ref<Button>> BlockedButtons;
    };

    // Its object also has a `UserInputHandler`.
    explicit StationBuilderMediator(Widgets widgets) : _widgets(std::move(widgets)) {}

    void OnSpeedUp() override;
    void SetAsIdle() override { _stationBuilder->ChangeState(EConfiguratorState::Idle); }

    // Leaves build mode as closing the catalogue does.
    void ReleaseControl();
    void CloseBotBusyNotification();

private:
    void ExtendedStart() override;
    void OnDisable() override;
    void ListenToSignals();

    // The state
    void OnClick(EConfiguratorState state, EConfiguratorStateChangeReason reason);
    void OnBuilderStateChange(const ConfiguratorStateChangeEventArgs& args);
    void HandleCloseWindow(const Ref<ui::IBaseWindow>& window);
    void CriticalEventStart() { _stationBuilder->ChangeState(EConfiguratorState::CriticalEvent); }

    // The HUD
    void OnBuildButton();
    void TryEnablePin();
    void ResetStateAlertPin(const StationModuleUpgradedSignalArgs& args);
    void ShowMainButtons();
    void HideMainButtons();
    void EnableButtons() { SetBlockedButtonsEnabled(true); }
    void DisableButtons() { SetBlockedButtonsEnabled(false); }
    void SetBlockedButtonsEnabled(bool isEnabled);

    // The catalogue
    void OpenCatalog();
    void CloseCatalog();
    void OnCatalogCloseButton();
    void CatalogWindowModuleSelect(const ModuleConfigPtr& config);

    // The placement
    void OpenCatalogSelectionWindow(const ModuleConfigPtr& config, SceneObject& previewObject);
    void OnConfirmConstruction();
    void OnPlaced(Vec3 moduleCenter);
    void OnRejectConstruction(const StationModuleConfig& config, int buildNumber);
    void SubscribePreview();
    void UnsubscribePreview();
    void ClearPreview();

    // Running constructions
    void ShowBuildingInProgressWindow();
    void ShowUnderConstructionWindow(const ModulePtr& module);
    ui::WindowRequestPtr RequestForTimerOf(const ModulePtr& module);
    void CloseUnderConstructionNotification();

    void Report(const std::string& navigationEvent) const;

    Inject<IStationConfigurator> _stationBuilder{this};
    Inject<IStationConfigProvider> _configProvider{this};
    Inject<IModuleRequirementsValidator> _requirementsValidator{this};
    Inject<IAIAgent> _robots{this};
    Inject<balance::ICurrencyBalance> _balance{this};
    Inject<tutorial::ITutorialServiceProvider> _tutorials{this};
    Inject<sdk::INavigationAnalyticsServiceProvider> _navigationAnalytics{this};
    Inject<sdk::IBuildingAnalyticsServiceProvider> _buildingAnalytics{this};

    Inject<camera::ICameraController> _cameraController{this};
    Inject<camera::FocusCameraSignal> _focusCamera{this};
    Inject<camera::ZoomCameraSignal> _zoomCamera{this};
    InjectOptional<camera::ResetFocusCameraSignal> _resetFocusCamera{this};

    Inject<ui::OpenWindowSignal> _openWindow{this};
    InjectOptional<ui::IWindowsTutorialModel> _windowLock{this};
    Inject<ui::CloseWindowSignal> _closeWindow{this};
    Inject<ui::HandleCloseWindowSignal> _windowClosed{this};
    InjectOptional<ui::UIMainButtonFadeSignal> _mainButtonFade{this};

    Inject<StationModuleAddedSignal> _moduleAdded{this};
    Inject<StationModuleUpgradedSignal> _moduleUpgraded{this};
    Inject<RequestSkipConstructionSignal> _requestSkipConstruction{this};
    Inject<BuildingStateChangedSignal> _buildingStateChanged{this};
    InjectOptional<SelectBuildingOrUpgradingModuleSignal> _selectBusyModule{this};
    Inject<critical_events::CriticalEventStartSignal> _criticalEventStart{this};
    Inject<critical_events::CriticalEventEndSignal> _criticalEventEnd{this};
    Inject<meta::OfflineIncomeCollectedSignal> _incomeCollected{this};
    InjectOptional<tutorial::TutorialBuildWindowOpenSignal> _tutorialBuildWindowOpen{this};

    Widgets _widgets;
    Ref<UserInputHandler> _userInputHandler;
    Ref<APreviewModuleView> _modulePreview;
    // The module whose skip button was pressed last.
    ModulePtr _requestedModule;
    // The last one that the configurator announced.
    EConfiguratorState _builderState{};
    float _cameraZoomBeforeOpeningCatalogue = 0;
    bool _isRedrawing = false;
    // From the request for the placement panel until it is answered or closed.
    bool _openBuilderSelectedModuleWindow = false;
};

}  // namespace orbika::station
