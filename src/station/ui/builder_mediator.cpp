/*
 * Turns the configurator's states into screens. Buttons, popups and signals ask the configurator
 * for a state, and OnBuilderStateChange answers the state it announces by opening or closing
 * windows, fading HUD buttons and switching the placement input. A build runs from the catalogue
 * through CatalogWindowModuleSelect, which spawns a preview and queues the placement panel, to the
 * panel's confirm or close action. These steps share _modulePreview, which ClearPreview resets,
 * and _openBuilderSelectedModuleWindow, which keeps a closing catalogue from ending a placement.
 * ExtendedStart has to run first, because it finds the input handler that each state change uses.
 */
#include "station/ui/builder_mediator.h"

#include "balance/api/currencies.h"
#include "camera/api/camera_controller.h"
#include "camera/api/camera_signals.h"
#include "critical_events/api/critical_event_helper.h"
#include "engine/drawing/camera.h"
#include "meta/api/offline_income_signals.h"
#include "module_window/api/upgrade_popup.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "sdk/api/menu_analytics.h"
#include "sdk/api/station_analytics.h"
#include "station/api/builder_windows.h"
#include "station/api/module_assets.h"
#include "station/api/module_ids.h"
#include "station/api/module_register.h"
#include "station/api/requirements_helper.h"
#include "station/api/robots.h"
#include "station/placement/preview_module_view.h"
#include "station/placement/user_input_handler.h"
#include "station/ui/catalogue/catalog_window_base.h"
#include "station/ui/placement_panel.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/kit/widgets/pulses.h"

namespace orbika::station {
namespace {

using BuilderState = EConfiguratorState;
using BuilderReason = EConfiguratorStateChangeReason;

constexpr const char* kSkipButtonTrigger = "click_to_arrow";

// Where a dragged preview may be, in pixels, before the camera follows it.
Bounds PreviewScreenBounds() {
    // A tenth comes off each side length: a screen of 1000 by 2000 pixels gives a size of 900 by
    // 1800 around (500, 1000).
    constexpr float kMarginShare = 0.1f;
    constexpr float kDepth = 10;
    const Vec2 screen = World::Current().ScreenSize();
    return Bounds::Around(Vec3(glm::floor(screen / 2.0f), 0), Vec3(screen, kDepth) * (1 - kMarginShare));
}

}  // namespace

void StationBuilderMediator::ExtendedStart() {
    // The view starts over the middle of the station, which grows away from the command center.
    if (const std::optional<Vec3> middle = StationMiddle(_configProvider->ModuleRegister())) {
        _cameraController->FocusAt(*middle, 0.0f, {});
    }
    // Found before the subscription below, since OnBuilderStateChange uses the handler without a
    // check.
    _userInputHandler = GetObject().GetComponent<UserInputHandler>();
    _stationBuilder->OnChangeStateEventHandler.Add(this, &StationBuilderMediator::OnBuilderStateChange);
    if (_widgets.BuildingButton) _widgets.BuildingButton->OnClick.Add(this, &StationBuilderMediator::OnBuildButton);
    ListenToSignals();
    // The signals only tell of later changes, so the pin's first state is set here.
    TryEnablePin();
}

void StationBuilderMediator::ListenToSignals() {
    _requestSkipConstruction->AddListener(this, &StationBuilderMediator::ShowUnderConstructionWindow);
    _windowClosed->AddListener(this, &StationBuilderMediator::HandleCloseWindow);
    _criticalEventStart->AddListener(this, &StationBuilderMediator::CriticalEventStart);
    // Both this and collected income go through the configurator, so the windows and the preview
    // are cleared by the Idle branch of OnBuilderStateChange and not here.
    _criticalEventEnd->AddListener(this, &StationBuilderMediator::SetAsIdle);
    _incomeCollected->AddListener(this, &StationBuilderMediator::SetAsIdle);
    _moduleAdded->AddListener(this, [this](const StationModuleAddedSignalArgs& args) {
        if (args.IsInUnlockProcess()) TryEnablePin();
    });
    _moduleUpgraded->AddListener(this, [this](const StationModuleUpgradedSignalArgs& args) {
        // The reset comes first because TryEnablePin reads the preference that it writes. The
        // other way round, the pin would miss this upgrade until its next refresh.
        ResetStateAlertPin(args);
        TryEnablePin();
    });
}

void StationBuilderMediator::OnDisable() {
    if (!_stationBuilder) return;
    _stationBuilder->OnChangeStateEventHandler.Remove(this, &StationBuilderMediator::OnBuilderStateChange);
}

void StationBuilderMediator::Report(const std::string& navigationEvent) const {
    _navigationAnalytics->OnNavigationEvent(navigationEvent);
}

// The state

void StationBuilderMediator::OnClick(BuilderState state, BuilderReason reason) {
    // A state change can close windows, and their close actions can lead back here, as
    // OnCatalogCloseButton does. Such a nested request is dropped, not queued. SetAsIdle calls the
    // configurator directly and does not pass this guard.
    if (std::exchange(_isRedrawing, true)) return;
    _stationBuilder->ChangeState(state, reason);
    _isRedrawing = false;
}

void StationBuilderMediator::ReleaseControl() {
    // The reason matters: the Idle branch resets the camera's focus only for CatalogClose, which
    // SetAsIdle does not pass.
    OnClick(BuilderState::Idle, BuilderReason::CatalogClose);
    // Also needed when OnClick drops the request, as the Idle branch would then not turn the
    // buttons on again.
    EnableButtons();
}

void StationBuilderMediator::OnBuilderStateChange(const ConfiguratorStateChangeEventArgs& args) {
    // Stored before any window is closed, because HandleCloseWindow compares against it. With
    // ModuleSelection still in place, the catalogue closed by the Idle branch would ask for Idle a
    // second time.
    _builderState = args.State;
    // Off for every state by default. Configure turns it on below, and the placement panel does so
    // once it has opened.
    _userInputHandler->SetEnabled(false);
    _buildingStateChanged->Dispatch(args.State);
    // During a tutorial the camera lock is left as it stands, so a state change cannot undo a lock
    // that a lesson relies on.
    if (!_tutorials->IsAnyTutorialInProgress()) {
        _cameraController->SetInputLockOverride(false);
        _cameraController->SetInputLocked(false);
    }

    switch (args.State) {
        case BuilderState::Idle:
            CloseCatalog();
            ClearPreview();
            ShowMainButtons();
            if (args.Reason == BuilderReason::CatalogClose && _resetFocusCamera) _resetFocusCamera->Dispatch();
            break;
        case BuilderState::ModuleSelection:
            HideMainButtons();
            OpenCatalog();
            break;
        // The preview already exists in this state, so unlike Idle and CriticalEvent it must not
        // be cleared here.
        case BuilderState::ReadyToBuild: HideMainButtons(); break;
        case BuilderState::Configure: _userInputHandler->SetEnabled(true); break;
        case BuilderState::CriticalEvent:
            HideMainButtons();
            ClearPreview();
            break;
        default: break;
    }
}

void StationBuilderMediator::HandleCloseWindow(const Ref<ui::IBaseWindow>& window) {
    if (!window) return;
    // Only a catalogue closed during module selection ends build mode. In any other state its
    // closing leaves the state alone.
    if (window->Is<StationModulesCatalogueWindow>() && _builderState == BuilderState::ModuleSelection) SetAsIdle();
    // Cleared however the panel went, or OnCatalogCloseButton would go on ignoring the catalogue's
    // close button.
    if (window->Is<BuilderSelectedModuleWindow>()) _openBuilderSelectedModuleWindow = false;
}

// The HUD

void StationBuilderMediator::OnBuildButton() {
    // A lesson that keeps the catalogue shut would leave the station in a build mode, its HUD buttons hidden, with no
    // catalogue to leave it by.
    if (_windowLock && _windowLock->IsWindowsBlocked() &&
        _windowLock->IsBlocked(TypeId::Of<StationModulesCatalogueWindow>())) {
        return;
    }
    OnClick(BuilderState::ModuleSelection, BuilderReason::Build);
    // The preference is read again, so that a value stored while the catalogue opened shows on the
    // pin at once.
    TryEnablePin();
}

void StationBuilderMediator::TryEnablePin() {
    // The pin needs both: room for more modules and a stored value of 0. Any other value hides it.
    const bool hasNews = !_configProvider->IsFullStation() && CurrentHost().Preferences().GetInt(kOpenedBuildKey) == 0;
    hasNews ? _widgets.Alert->Enable() : _widgets.Alert->Disable();
}

void StationBuilderMediator::ResetStateAlertPin(const StationModuleUpgradedSignalArgs& args) {
    // Only an upgraded command module counts as news, and a full station has nothing left to
    // announce.
    if (args.ModuleType() != EModuleType::CommandModule || _configProvider->IsFullStation()) return;
    CurrentHost().Preferences().SetInt(kOpenedBuildKey, 0);
}

void StationBuilderMediator::ShowMainButtons() {
    // Undoes the DisableButtons of the placement, so that entering Idle by any route gives the
    // blocked buttons back.
    EnableButtons();
    if (_mainButtonFade) _mainButtonFade->ShowAllMainButtons();
}

void StationBuilderMediator::HideMainButtons() {
    if (_mainButtonFade) _mainButtonFade->HideAllMainButtons();
}

void StationBuilderMediator::SetBlockedButtonsEnabled(bool isEnabled) {
    for (const Ref<Button>& button : _widgets.BlockedButtons) button->SetEnabled(isEnabled);
}

// Takes the center of the box around all cell positions, not their average: cells at x = 0, 1 and
// 5 give 2.5, not 2. The result is empty when no module has a cell, even if there are modules.
std::optional<Vec3> StationMiddle(const IModuleRegister& modules) {
    std::optional<Bounds> cells;
    for (const ModulePtr& module : modules.ModulesList()) {
        for (const CellPtr& cell : module->OccupiedCells()) {
            const Bounds point{cell->Position(), cell->Position()};
            // The first cell starts the box. Starting from a default box instead could pull the
            // world's origin into it.
            cells = cells ? cells->Union(point) : point;
        }
    }
    if (!cells) return std::nullopt;
    return cells->Center();
}

// The catalogue

float BuildViewScale(float aspect) {
    constexpr float kUprightPhone = 9.0f / 16;
    constexpr float kOnUprightPhone = 0.75f;
    constexpr float kNearest = 0.55f;
    // The product is about 0.42, so an aspect of 9/16 gives 0.75 and 3/4 gives 0.5625. At 16/9 the
    // quotient is about 0.24 and is held at 0.55, while an aspect below about 0.42 is held at 1.
    return std::clamp(kOnUprightPhone * kUprightPhone / aspect, kNearest, 1.0f);
}

void StationBuilderMediator::OpenCatalog() {
    constexpr float kZoomShareOfGrid = 0.8f;
    const Vec3 cell = _stationBuilder->CellWorldSize();
    const Camera& camera = *_cameraController->Camera();
    const float scale = BuildViewScale(camera.Aspect());
    // Aiming in front of the station lifts it on the screen, clear of the panels.
    const float lift = (cell.x + cell.z) * scale;
    // Saved before the zoom below is asked for, since OnPlaced returns to this value after a
    // build.
    _cameraZoomBeforeOpeningCatalogue = camera.OrthographicSize;
    _focusCamera->Dispatch(_stationBuilder->WorldOrigin() + Vec3(lift, 0, -lift), {});
    // A grid 10 cells wide, with cells of size 1 and a scale of 0.75, gives a zoom of 10 * 0.8 *
    // 0.75 = 6.
    _zoomCamera->Dispatch(cell.x * static_cast<float>(_stationBuilder->WorldWidth()) * kZoomShareOfGrid * scale, {});

    const auto options = std::make_shared<StationModulesCatalogWindowOptions>();
    options->BalanceProvider = *_balance;
    options->ProgressProvider = *_requirementsValidator;
    options->Configurator = *_stationBuilder;
    options->StationConfig = *_configProvider;
    options->TutorialServiceProvider = *_tutorials;
    options->SelectModuleAction = {this, &StationBuilderMediator::CatalogWindowModuleSelect};
    options->CloseButtonAction = {this, &StationBuilderMediator::OnCatalogCloseButton};
    _openWindow->Open<StationModulesCatalogueWindow>(
        {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});

    if (_tutorialBuildWindowOpen) _tutorialBuildWindowOpen->Dispatch();
    Report("Modules Catalog Dialogue:Open");
}

// The placement panel is on the same layer, so this closes either.
void StationBuilderMediator::CloseCatalog() {
    _closeWindow->Dispatch(ui::WindowLayers::Popup);
    // Sent on every call, including each entry into Idle, whether or not the catalogue was the
    // window that closed.
    Report("Modules Catalog Dialogue:CLOSE");
}

void StationBuilderMediator::OnCatalogCloseButton() {
    // Once a module is selected, the catalogue closes to make way for the placement panel. Going
    // to Idle then would destroy the preview that the panel is about to use.
    if (!_openBuilderSelectedModuleWindow) OnClick(BuilderState::Idle, BuilderReason::CatalogClose);
}

void StationBuilderMediator::CatalogWindowModuleSelect(const ModuleConfigPtr& config) {
    // Without a free robot the method ends before it touches the template or the preview, so the
    // catalogue stays in its selection state behind the notice.
    if (!_robots->HasFreeBot()) {
        ShowBuildingInProgressWindow();
        _buildingAnalytics->OnRobotMissing(config->Id, config->ModuleType, "build");
        _buildingAnalytics->OnModuleBuildFail(config->Id, config->ModuleType, "lack_of_robots");
        return;
    }

    _stationBuilder->SetActiveModuleTemplate(config);
    const Ref<SceneObject> preview = _stationBuilder->SpawnPreviewModule(config);
    // A grid without any cell has nowhere to build.
    if (!preview) return ReleaseControl();

    // The panel waits in the layer's queue, and shows as soon as the catalogue has gone.
    OpenCatalogSelectionWindow(config, *preview);
    // Comes after the panel's request, which has set _openBuilderSelectedModuleWindow by now, so
    // the catalogue's close action does not end the build.
    CloseCatalog();
    // Asks the configurator directly, so the guard in OnClick cannot drop the step.
    _stationBuilder->ChangeState(BuilderState::ReadyToBuild, BuilderReason::Build);
}

// The placement

void StationBuilderMediator::OpenCatalogSelectionWindow(const ModuleConfigPtr& config, SceneObject& previewObject) {
    // The spawned object must carry an APreviewModuleView, as the result is used without a check.
    _modulePreview = previewObject.GetComponent<APreviewModuleView>();
    _modulePreview->CameraController = *_cameraController;
    _modulePreview->ScreenBounds = PreviewScreenBounds();
    _cameraController->FocusAt(_modulePreview->ModuleCenter(), 0.0f, {});
    // Subscribed only after the camera and the bounds are set, so that no touch reaches a preview
    // without them.
    SubscribePreview();

    _openBuilderSelectedModuleWindow = true;
    // Counted before the new module exists: with two of this type standing it is 2.
    // OnRejectConstruction uses it to form the module's id.
    const int buildNumber = _configProvider->ModuleRegister().NumberOfModules(config->ModuleType);

    const auto options = std::make_shared<BuilderSelectedModuleWindowOptions>();
    options->DescriptionSprite = DataAssetsHelper::GetIcon(*config);
    options->ModuleName = RequirementsHelper::ModuleTypeToModuleName(config->ModuleType);
    options->BuildingTime = _configProvider->GetCatalog().GetOr(config).ConstructionTime;
    options->ModulePreview = _modulePreview;
    options->Config = config;
    // The state change to ReadyToBuild turns the input off, so dragging waits for the panel to
    // open.
    options->OnWindowOpened = {this, [this] { _userInputHandler->SetEnabled(true); }};
    options->ConfirmButtonAction = {this, &StationBuilderMediator::OnConfirmConstruction};
    // The lambda holds its own copies of config and buildNumber, because it runs after this method
    // has returned and its reference parameter may be gone.
    options->CloseButtonAction = {this, [this, config, buildNumber] { OnRejectConstruction(*config, buildNumber); }};
    _openWindow->Open<BuilderSelectedModuleWindow>(
        {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Queued, .IsShadingEnabled = false});

    // Stays in force until ReleaseControl or the Idle state enables the buttons again.
    DisableButtons();
    Report("Modules Selection:Open");
}

void StationBuilderMediator::OnConfirmConstruction() {
    _openBuilderSelectedModuleWindow = false;
    // A fire takes the preview away and leaves the panel.
    if (!_modulePreview) return;

    // Read now and captured by value: OnPlaced goes to Idle first, which destroys the preview, and
    // needs the center after that.
    const Vec3 center = _modulePreview->ModuleCenter();
    _stationBuilder->OnConfirmSelection(_modulePreview->RequiredAreaCellViews, _modulePreview->RequiredAreaCellStates,
                                        {this, [this, center] { OnPlaced(center); }}, {});
}

void StationBuilderMediator::OnPlaced(Vec3 moduleCenter) {
    // Goes first because its CatalogClose reason makes the Idle branch reset the camera's focus.
    // The zoom and focus below must follow that reset to have the last word.
    ReleaseControl();
    _zoomCamera->Dispatch(_cameraZoomBeforeOpeningCatalogue, {});
    _focusCamera->Dispatch(moduleCenter, {});
}

void StationBuilderMediator::OnRejectConstruction(const StationModuleConfig& config, int buildNumber) {
    _openBuilderSelectedModuleWindow = false;
    ClearPreview();
    // Reported before ReleaseControl, so the active grid cells are counted before the configurator
    // is asked for Idle.
    _buildingAnalytics->OnGridQuit(ModuleId(config.Id, buildNumber), config.ModuleType,
                                   _stationBuilder->AmountActiveGridCells());
    ReleaseControl();
}

// The handlers are added with the preview as their owner, which is the key that UnsubscribePreview
// removes them by. It therefore needs _modulePreview to be still set.
void StationBuilderMediator::SubscribePreview() {
    APreviewModuleView* preview = _modulePreview.Get();
    _userInputHandler->OnTouchBegin.Add(preview, &APreviewModuleView::OnSelect);
    _userInputHandler->OnTouchEnded.Add(preview, &APreviewModuleView::OnDeselect);
    _userInputHandler->OnTouchDrag.Add(preview, &APreviewModuleView::OnModuleMovement);
}

void StationBuilderMediator::UnsubscribePreview() {
    _userInputHandler->OnTouchBegin.RemoveAll(_modulePreview.Get());
    _userInputHandler->OnTouchEnded.RemoveAll(_modulePreview.Get());
    _userInputHandler->OnTouchDrag.RemoveAll(_modulePreview.Get());
}

void StationBuilderMediator::ClearPreview() {
    if (!_modulePreview) return;
    // Must come before Destroy, or the input handler would keep callbacks into a destroyed view.
    // The reset to null at the end makes a repeated call do nothing.
    UnsubscribePreview();
    _modulePreview->GetObject().Destroy();
    _modulePreview = nullptr;
}

// Running constructions

void StationBuilderMediator::ShowBuildingInProgressWindow() {
    const auto selectBusyModule = [this] {
        if (_selectBusyModule) _selectBusyModule->Dispatch();
    };
    const auto offerSkip = [this] {
        // The module is looked up when skip is pressed, not when the notice opens, so it may be
        // null by then. ShowUnderConstructionWindow accepts that.
        ShowUnderConstructionWindow(_configProvider->ModuleRegister().GetFirstBuildingOrUpgradingModule());
    };

    const auto options = std::make_shared<BuilderNotificationPopUpWindowOptions>();
    options->CloseAction = {this, selectBusyModule};
    options->SkipBuildAction = {this, offerSkip};
    _openWindow->Open<BuilderNotificationPopUpWindow>({.WindowOptions = options,
                                                       .AnimationOptions = ui::AnimationOptions::Instant,
                                                       .QueueOptions = ui::QueueOptions::Queued});
    Report("WorkerRobot:NotificationPopUp:OPEN");
}

void StationBuilderMediator::CloseBotBusyNotification() {
    _closeWindow->Dispatch(ui::WindowLayers::NotificationPopUp);
    Report("WorkerRobot:NotificationPopUp:CLOSE");
}

void StationBuilderMediator::ShowUnderConstructionWindow(const ModulePtr& module) {
    // The construction ended while the robot notice was open.
    if (!module) return;

    // Kept because OnSpeedUp takes no argument and acts on the module stored here, so this must
    // precede the shortcut below.
    _requestedModule = module;
    _closeWindow->Dispatch(ui::WindowLayers::Popup);
    SetAsIdle();
    EnableButtons();

    // Until the main tutorials are completed, a new construction goes straight to OnSpeedUp
    // without a popup. An upgrade still gets its popup.
    if (!module->IsUpgradeInProcess() && !_tutorials->IsMainTutorialsCompleted()) return OnSpeedUp();

    Report("under_construction_skip:NotificationPopUp:OPEN");
    _openWindow->Dispatch(RequestForTimerOf(module));
    // _builderState follows only what the configurator announces, so it can still differ from Idle
    // after the SetAsIdle above.
    if (_builderState != BuilderState::Idle) ReleaseControl();
}

ui::WindowRequestPtr StationBuilderMediator::RequestForTimerOf(const ModulePtr& module) {
    constexpr auto kForce = ui::QueueOptions::Force;
    // Upgrades and first constructions have different popups. Only the latter is given the module
    // limit and a close action from here.
    if (module->IsUpgradeInProcess()) {
        const auto options = std::make_shared<module_window::ModuleUpgradePopUpOptions>();
        options->ModuleData = module;
        options->Trigger = kSkipButtonTrigger;
        return ui::RequestFor<module_window::ModuleUpgradePopUpView>(
            {.WindowOptions = options, .QueueOptions = kForce});
    }

    const auto options = std::make_shared<UnderConstructionPopUpWindowOptions>();
    options->Module = module;
    options->AmountMaxModules = _configProvider->GetModuleLimit(module->ModuleType());
    options->CloseAction = {this, &StationBuilderMediator::CloseUnderConstructionNotification};
    options->Trigger = kSkipButtonTrigger;
    return ui::RequestFor<UnderConstructionPopUpWindow>({.WindowOptions = options, .QueueOptions = kForce});
}

void StationBuilderMediator::CloseUnderConstructionNotification() {
    _closeWindow->Dispatch(ui::WindowLayers::NotificationPopUp);
    Report("under_construction_skip:NotificationPopUp:CLOSE");
}

void StationBuilderMediator::OnSpeedUp() {
    // Does nothing until ShowUnderConstructionWindow has stored a module.
    if (_requestedModule) _requestedModule->TrySkipUpgradeTime();
}

}  // namespace orbika::station
