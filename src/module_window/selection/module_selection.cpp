/*
 * Opens a module's window when the module is tapped or selected from elsewhere, and decides when
 * that is refused. A tap runs the OpenPopupWindow without a tab; a selection goes through
 * InvokeSelection, which finds the dispatcher by type and index and calls the overload with a tab.
 * Both fill one options object per dispatcher and then open the window, or hand the options to it
 * by signal if it is open. SetServices has to come before the first tap, since without services
 * nothing opens. The same dispatcher raises the popups about a busy robot and a module under
 * construction.
 */
#include "module_window/selection/module_selection.h"

#include "camera/api/camera_focuser.h"
#include "crew/api/module_places.h"
#include "critical_events/api/critical_event_helper.h"
#include "engine/core/world.h"
#include "sdk/api/menu_analytics.h"
#include "sdk/api/station_analytics.h"
#include "station/api/builder_windows.h"
#include "station/api/module.h"
#include "station/api/module_view.h"
#include "station/api/station_config_provider.h"
#include "station/api/station_configurator.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/api/navigation.h"
#include "ui/api/window_services.h"

namespace orbika::module_window {
namespace {

using station::EModuleType;

// Level 0 with the unlock running is a first build; a module at level 2 with its timer running is
// an upgrade and gives false, so its window still opens.
bool IsFirstConstruction(const station::IModule& module) { return module.Level() == 0 && module.IsInUnlockProcess(); }

}  // namespace

// The dispatcher

void ModuleWindowSignalDispatcher::OnCreate() {
    _moduleView = GetObject().GetComponent<station::AStationModuleView>();
    _crewManager = GetObject().GetComponentInChildren<crew::ModuleCrewManager>(Search::IncludeInactive);
    for (const auto& manipulator : GetObject().GetComponentsInChildren<camera::ICameraManipulator>()) {
        // Without a manipulator marked as default the field stays empty, and FillOptions then
        // leaves the camera where it is.
        if (!manipulator->IsDefault()) continue;
        _cameraManipulator = manipulator;
        break;
    }
    for (const auto& part : GetObject().GetComponentsInChildren<ui::INavigationSelectable>(Search::IncludeInactive)) {
        part->OnModuleSelection.Add(this, [this](const ui::ModuleSelectionEventHandler&) { OpenPopupWindow(); });
    }
}

station::IModule& ModuleWindowSignalDispatcher::Module() const { return *_moduleView->ModuleData; }

void ModuleWindowSignalDispatcher::OpenPopupWindow() {
    if (!_services) return;
    if (_services->CriticalEvents && _services->CriticalEvents->EventInProgress) return;
    // Only the tap asks the gate here; InvokeSelection has already asked it before it calls the
    // overload with a tab.
    if (!_services->WindowControl->IsConditionalSelectionAllowed(Module().ModuleType(), Module().Idx())) return;
    if (_moduleView->CurrentModuleState() == station::EModuleState::InDevelopment) return;
    // DispatchSignals puts the configurator into Idle when it opens the window, so a tap that got
    // through here would end this state.
    if (_services->StationBuilder->State() == station::EConfiguratorState::ReadyToBuild) return;
    _windowOptions->ActiveTab = ui::ETabType::ModuleAndEquipment;
    if (FillOptions()) DispatchSignals();
}

void ModuleWindowSignalDispatcher::OpenPopupWindow(ui::ETabType activeTab) {
    if (!_services) return;
    if (_services->CriticalEvents && _services->CriticalEvents->EventInProgress) return;
    if (_moduleView->CurrentModuleState() == station::EModuleState::InDevelopment) return;
    _windowOptions->ActiveTab = activeTab;
    if (FillOptions()) DispatchSignals();
}

bool ModuleWindowSignalDispatcher::FillOptions() {
    station::IModule& module = Module();
    if (!_services->WindowsModel || IsFirstConstruction(module)) return false;
    // The camera moves before the debounce, so a quick second tap still frames the module.
    if (_cameraManipulator) _cameraManipulator->Focus();

    // A module without a crew manager gets a null crew model.
    _windowOptions->CrewOptions = CrewPopupOptions{_crewManager ? _crewManager->Model() : nullptr};
    _windowOptions->ModuleOptions = ModuleTabOptions{module.Shared(), module.EquipmentConfigs()};
    _windowOptions->CameraManipulator = _cameraManipulator;
    _windowOptions->ShowDenyUpgradeNotificationAction = {this,
                                                         &ModuleWindowSignalDispatcher::ShowBuildingInProgressWindow};
    _windowOptions->TutorialServiceProvider = _services->TutorialServiceProvider.Get();
    return true;
}

void ModuleWindowSignalDispatcher::DispatchSignals() {
    const auto& tutorials = _services->TutorialServiceProvider;
    if (!tutorials || !tutorials->IsMainTutorialsCompleted()) {
        // Until the main tutorials are done, or where no tutorial service exists, selections are
        // held to one a second: one at 10.0 sets the limit to 11.0, so 10.6 is dropped and 11.0
        // passes. A dropped one has already rewritten the shared options in FillOptions.
        const float now = static_cast<float>(Time::RealSinceStart());
        if (_nextSelectionAllowedTime > now) return;
        _nextSelectionAllowedTime = now + kSelectionDelay;
    }

    if (!_services->WindowsModel->IsWindowOpened(TypeId::Of<ModuleWindowView>())) {
        _services->StationBuilder->ChangeState(station::EConfiguratorState::Idle);
        _services->OpenWindow->Open<ModuleWindowView>(
            {.WindowOptions = _windowOptions, .QueueOptions = ui::QueueOptions::Force, .IsShadingEnabled = false});
        SendTutorialSignal();
        return;
    }
    // A window already open is not opened again, and no tutorial signal goes out; it gets the same
    // options object through this signal.
    _services->ModuleSelection->Dispatch(_windowOptions);
}

void ModuleWindowSignalDispatcher::SendTutorialSignal() {
    const auto send = [](const auto& signal) {
        if (signal) signal->Dispatch();
    };
    switch (Module().ModuleType()) {
        case EModuleType::CommandModule: send(_services->CommandModuleSelection); break;
        case EModuleType::PowerModule: send(_services->PowerModuleSelection); break;
        case EModuleType::OxygenModule: send(_services->OxygenModuleSelection); break;
        case EModuleType::DormitoryModule: send(_services->DormitoryModuleSelection); break;
        case EModuleType::MiningModule: send(_services->MiningModuleSelection); break;
        default: break;
    }
}

void ModuleWindowSignalDispatcher::ShowBuildingInProgressWindow() {
    auto options = std::make_shared<station::BuilderNotificationPopUpWindowOptions>();
    options->CloseAction = {this, &ModuleWindowSignalDispatcher::CloseNotification};
    options->SkipBuildAction = {this, &ModuleWindowSignalDispatcher::CloseNotificationAndNavigateToBot};
    _services->OpenWindow->Open<station::BuilderNotificationPopUpWindow>(
        {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
    if (_services->BuildingAnalytics) {
        _services->BuildingAnalytics->OnRobotMissing(Module().Id(), Module().ModuleType(), "upgrade");
    }
    Navigate("WorkerRobot:NotificationPopUp:OPEN");
}

void ModuleWindowSignalDispatcher::CloseNotification() {
    _services->CloseWindowSignal->Dispatch(ui::WindowLayers::NotificationPopUp);
    Navigate("WorkerRobot:NotificationPopUp:CLOSE");
    _services->SelectModule->Dispatch(
        {Module().Shared(), Module().ModuleType(), Module().Idx(), ui::ETabType::ModuleAndEquipment});
}

void ModuleWindowSignalDispatcher::CloseNotificationAndNavigateToBot() {
    _services->CloseWindowSignal->Dispatch(ui::WindowLayers::NotificationPopUp);
    Navigate("WorkerRobot:NotificationPopUp:CLOSE");

    station::ModulePtr building;
    station::ModulePtr upgrading;
    // The first match of each kind is kept, and a first build wins over an upgrade whatever their
    // order: with a level 3 module rising ahead of a level 0 one in the list, the player is led to
    // the level 0 one. With neither, only the notification closes.
    for (const station::ModulePtr& module : _services->StationConfigProvider->ModuleRegister().ModulesList()) {
        if (!module->IsInUnlockProcess()) continue;
        if (module->Level() == 0 && !building) building = module;
        if (module->Level() > 0 && !upgrading) upgrading = module;
    }
    if (building) {
        _services->CloseWindowSignal->Dispatch(ui::WindowLayers::Popup);
        // Needs a module that occupies at least one cell.
        const Vec3 position = building->OccupiedCells().front()->Position();
        if (_services->FocusCamera) {
            // The popup goes to the camera signal as a callback and, where that optional signal is
            // missing, opens at once. The lambda holds its own copy of the pointer, since the
            // callback may run after this function has returned.
            _services->FocusCamera->Dispatch(position,
                                             {this, [this, building] { ShowUnderConstructionWindow(building); }});
        } else {
            ShowUnderConstructionWindow(building);
        }
    } else if (upgrading) {
        _services->SelectModule->Dispatch(
            {upgrading, upgrading->ModuleType(), upgrading->Idx(), ui::ETabType::ModuleAndEquipment});
    }
}

void ModuleWindowSignalDispatcher::ShowUnderConstructionWindow(const station::ModulePtr& module) {
    auto options = std::make_shared<station::UnderConstructionPopUpWindowOptions>();
    options->Module = module;
    const auto& provider = _services->StationConfigProvider;
    options->AmountMaxModules = provider->GetModuleLimit(module->ModuleType(), provider->CommandModuleLevel().Level);
    options->CloseAction = {this, [this] {
                                _services->CloseWindowSignal->Dispatch(ui::WindowLayers::NotificationPopUp);
                                Navigate("UnderConstruction:NotificationPopUp:CLOSE");
                            }};
    options->SpeedupAction = {this, [](const station::ModulePtr& skipped) { skipped->TrySkipUpgradeTime(); }};
    options->Trigger = "show_under_construction";
    _services->OpenWindow->Open<station::UnderConstructionPopUpWindow>(
        {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
    Navigate("UnderConstruction:NotificationPopUp:OPEN");
}

void ModuleWindowSignalDispatcher::Navigate(const char* event) {
    if (_services->NavigationAnalytics) _services->NavigationAnalytics->OnNavigationEvent(event);
}

// The manager

ModuleSelectionManager::Gate& ModuleSelectionManager::AllowedFor() { return Global<Gate>(); }

bool ModuleSelectionManager::TryRegisterModuleSelector(EModuleType moduleType, int moduleIndex,
                                                       ModuleWindowSignalDispatcher& dispatcher,
                                                       SceneObject& moduleObject) {
    const auto key = std::make_pair(moduleType, moduleIndex);
    const auto found = _dispatchers.find(key);
    // An entry whose dispatcher reference has become empty counts as free and is overwritten, so a
    // module whose object was replaced can register again; a live one keeps its place and the
    // caller gets false.
    if (found != _dispatchers.end() && found->second.first) return false;
    _dispatchers[key] = {dispatcher, moduleObject};
    return true;
}

void ModuleSelectionManager::InvokeSelection(const SelectModuleArgs& args) {
    if (!IsConditionalSelectionAllowed(args.ModuleType, args.ModuleIndex)) return;
    const auto found = _dispatchers.find({args.ModuleType, args.ModuleIndex});
    if (found == _dispatchers.end() || !found->second.first) return;
    const auto& [dispatcher, moduleObject] = found->second;
    // The call reports no result, so the navigation service is told of the selection below even
    // when the dispatcher has opened nothing.
    dispatcher->OpenPopupWindow(args.WindowTabType);

    station::ModulePtr module = args.ModuleToSelect;
    if (!module) {
        for (const station::ModulePtr& candidate :
             _stationConfigProvider->ModuleRegister().GetModulesOfType(args.ModuleType)) {
            if (candidate->Idx() != args.ModuleIndex) continue;
            module = candidate;
            break;
        }
    }
    if (_navigationService && module) _navigationService->OnModuleSelectionHandler({module, moduleObject});
}

bool ModuleSelectionManager::IsConditionalSelectionAllowed(EModuleType moduleType, int idx) const {
    if (!IsSelectionAllowed) return false;
    const Gate& gate = AllowedFor();
    // A negative index stands for any index and None for any type, so {PowerModule, -1} admits
    // every power module, {PowerModule, 2} only the one with index 2, and the default gate admits
    // all.
    return (gate.Index < 0 || idx == gate.Index) && (gate.Type == EModuleType::None || moduleType == gate.Type);
}

void ModuleSelectionManager::AllowWindowOpen(EModuleType moduleType, int idx) {
    // The flag belongs to this manager while the gate is shared by all, so the two are set
    // together here and in DenyWindowOpen; with the flag off the gate is not even read.
    IsSelectionAllowed = true;
    AllowedFor() = {moduleType, idx};
}

void ModuleSelectionManager::DenyWindowOpen() {
    IsSelectionAllowed = false;
    AllowedFor() = {};
}

}  // namespace orbika::module_window
