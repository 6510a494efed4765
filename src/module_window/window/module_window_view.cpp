/*
 * Runs a tabbed window about one station module, with a main panel for the module and its
 * equipment, a crew panel and a shuttles panel. Selected options arrive in OnSelection, which
 * decides which tabs the module gets, picks the active one and subscribes to the module's upgrade
 * and unlock events. Tab taps, module events and crew changes then lead to the same refresh
 * methods, which read the shared _selectedModule, _options and _activeTab. Upgrades go through a
 * popup whose accept action ends in TryUpgrade. Selection does nothing until Start has run, and
 * OnDisable drops the module, so each opening selects afresh.
 */
#include "module_window/window/module_window_view.h"

#include "balance/api/currencies.h"
#include "balance/api/upgrade_cost.h"
#include "camera/api/camera_focuser.h"
#include "crew/api/crew_module.h"
#include "crew/api/crew_service.h"
#include "engine/drawing/camera.h"
#include "engine/physics/physics.h"
#include "engine/routines/routine.h"
#include "framework/services/localization.h"
#include "mining/api/fleet.h"
#include "mining/api/mining_manager.h"
#include "module_window/api/upgrade_popup.h"
#include "module_window/crew_tab/crew_panel.h"
#include "module_window/selection/module_selection.h"
#include "module_window/shuttles_tab/shuttles_panel.h"
#include "module_window/widgets/upgrade_buttons.h"
#include "module_window/window/module_panels.h"
#include "sdk/api/menu_analytics.h"
#include "station/api/module.h"
#include "station/api/requirements.h"
#include "station/api/robots.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/api/hints.h"
#include "ui/api/navigation.h"
#include "ui/api/toasts.h"
#include "ui/kit/art.h"
#include "ui/kit/tab_rows.h"
#include "ui/kit/widgets/hint_bubble.h"
#include "ui/windows/animation/strategies.h"

namespace orbika::module_window {
namespace {

using ui::ETabType;

constexpr float kWindowHeight = 1230;
constexpr const char* kWindowName = "ModuleWindowView";
constexpr const char* kAlertKey = "Menus/alert_upgrade_module";

// Title is a translation key, while the two icons are sprite tags that go into the header text as
// they are.
struct TabLook {
    const char* Title;
    const char* Icon;
    const char* SelectedIcon;
};

// The default branch serves the module and equipment tab, so a new tab type without its own case
// would get the equipment title and icons.
TabLook LookOf(ETabType tab) {
    switch (tab) {
        case ETabType::Crew:
            return {"Menus/module_tab_title_crew", "<sprite=\"ui_icn_crew_add\" index=0 tint=1>",
                    "<sprite=\"ui_icn_crew_add_selected\" index=0 tint=1>"};
        case ETabType::Shuttles:
            return {"Menus/module_tab_title_shuttles", "<sprite=\"ui_icn_shuttle_add\" index=0 tint=1>",
                    "<sprite=\"ui_icn_shuttle_add_selected\" index=0 tint=1>"};
        default:
            return {"Menus/module_tab_title_equipment", "<sprite=\"ui_icn_crew_upgrade_equipment\" index=0 tint=1>",
                    "<sprite=\"ui_icn_crew_upgrade_equipment_selected\" index=0 tint=1>"};
    }
}

}  // namespace

// A tap outside the window casts a ray into the scene. If the object hit, or one of its parents,
// carries a dispatcher, that module's popup opens and OnClick stays silent, so the window is not
// closed on the way from one module to another. With no camera, no hit or no dispatcher, the tap
// counts as a request to close.
void OffScreenArea::OnPointerClick(const PointerEvent& event) {
    if (!IsInteractable) return;
    // Length of the ray: a module farther from the camera than this is not found, and the tap
    // closes the window.
    constexpr float kReach = 900;
    const Ref<Camera> camera = Camera::Main();
    const auto hit = camera ? Physics::Raycast(camera->ScreenPointToRay(event.Position), kReach) : std::nullopt;
    const auto dispatcher = hit ? hit->GetObject().GetComponentInParent<ModuleWindowSignalDispatcher>() : nullptr;
    if (dispatcher) return dispatcher->OpenPopupWindow();
    OnClick.Invoke();
}

void ModuleWindowView::Build(Ui root) {
    Widgets widgets;
    widgets.OffScreenClose = root.Child("OutsideWindow").Stretch().Background({}, Color::Clear()).Add<OffScreenArea>();

    const Ui slide = root.Child("Slide");
    const kit::Frame sheet = kit::TabbedSheet(slide, {}, kWindowHeight);
    SceneObject& close = sheet.Close.Pivot(Anchor::kCenter).GetObject();
    AddMarker(sheet.Close, markers::kClose);
    widgets.CloseIcon = sheet.Close->Icon();
    widgets.DefaultCloseButtonSprite = kit::art::kClose;
    widgets.FilledCloseButtonSprite = kit::art::kCloseFilled;

    // Plain titles: the window writes them itself (an icon with the title or a count), and a translated term would
    // put its bare title back each time the window is shown again.
    widgets.Tabs = kit::ScalableTabRow(sheet.Root, {{ETabType::ModuleAndEquipment, std::string()},
                                                    {ETabType::Crew, std::string()},
                                                    {ETabType::Shuttles, std::string()}});

    const Ui header = sheet.Body.Child("Header").Column(kInnerGap);
    const Ui body = sheet.Body.Child("MainBody").Column(kInnerGap).Grow();
    const Ui crewBody = sheet.Body.Child("CrewBody").Grow();
    const Ui shuttlesBody = sheet.Body.Child("ShuttlesBody").Column(kInnerGap);
    const Ui footer = sheet.Body.Child("Footer").Column(kInnerGap);
    // The title bar is reached as the parent of the title text. The main panel puts its level
    // badge there, and the opening animation fades it.
    const Ui titleBar = *sheet.Title->GetObject().Parent();
    widgets.MainPanel = ModuleMainPanelView::AddTo(sheet.Title, titleBar, header, body, footer);
    widgets.CrewPanel = ModuleCrewPanelView::AddTo(crewBody);
    widgets.ShuttlesPanel = ModuleShuttlesPanelView::AddTo(shuttlesBody);
    // ShowAlert reads the footer's height to place its toast, so the alert follows the layout.
    widgets.NotificationHolder = footer.GetObject();
    ui::HintBubbleView::AddTo(root);

    // The window slides up past its place and back; its title bar, its body and then its equipment fade in.
    root.Add<ui::ModuleWindowAnimationStrategy>(ui::ModuleWindowAnimationStrategy::Widgets{
        .CloseButtonView = close,
        .Window = root.Add<CanvasGroup>(),
        .CommonPanel = titleBar.Add<CanvasGroup>(),
        .MainPanel = sheet.Body.Add<CanvasGroup>(),
        .MainPanelTopBlock = header,
    });
    ui::AddWindow<ModuleWindowView>(root, sheet, widgets);
}

void ModuleWindowView::OnCreate() {
    BaseAnimatedWindow::OnCreate();
    // Outside taps are passed on as a click of the close button, so both ways of closing run the
    // same listeners, OnClose among them.
    _widgets.OffScreenClose->OnClick.Add(this, [this] {
        if (CloseButton) CloseButton->OnClick.Invoke();
    });
    StartHideEvent.Add(this, [this](ui::WindowLayers) { _hideHint->Dispatch(); });
}

void ModuleWindowView::Start() {
    BaseAnimatedWindow::Start();
    // The exchange lets the set-up below run once; a second pass would subscribe each handler
    // twice.
    if (std::exchange(_isInitialized, true)) return;
    _softCurrency = _wallet->GetCurrency<balance::SoftCurrency>();
    _widgets.Tabs->OnTabSelectionEvent.Add(
        this, [this](const auto&, const ui::SelectTabEventArgs& args) { OnTabSelected(args); });
    _moduleSelection->AddListener(this, &ModuleWindowView::OnSelection);
    CloseButton->OnClick.Add(this, &ModuleWindowView::OnClose);
    if (_crewService) {
        _crewService->OnCrewChangedEventHandler.Add(this, [this](const auto&) {
            // With no module shown there is nothing to redraw, so the change is only noted.
            // RefreshActiveTab plays the effect later if the window opens on the crew tab.
            if (!_selectedModule) {
                _crewChanged = true;
                return;
            }
            // SetModuleStatsText writes the new stats and returns how far the main stat moved,
            // which is the figure the effect shows.
            _widgets.MainPanel->PlayEffectChangeCrewMember(_widgets.MainPanel->SetModuleStatsText(*_selectedModule), 0);
            // The crew tab's count and pin follow the seats too.
            RefreshAllTabs();
            UpdatePins();
        });
    }
    _widgets.MainPanel->Init(*_softCurrency);
    _widgets.MainPanel->OnHideAlertRequestAction.Add(this, &ModuleWindowView::HideAlert);
    _widgets.MainPanel->OnShowAlertRequestAction.Add(this, &ModuleWindowView::ShowAlert);
    HideAlert();
    // On the first opening OnEnable stores the options but skips the selection because
    // _isInitialized is still false, so it is made here. Later openings make it in OnEnable.
    if (_options) OnSelection(_options);
}

void ModuleWindowView::OnEnable() {
    BaseAnimatedWindow::OnEnable();
    // While a tutorial is in progress taps outside are ignored, so they neither close the window
    // nor switch modules.
    _widgets.OffScreenClose->IsInteractable = !_tutorials || !_tutorials->IsTutorialInProgress();
    if (_dialogOpened) _dialogOpened->Dispatch();
    Navigate(std::string(kWindowName) + ":OPEN");
    // The window keeps its own hold on the options, which a re-targeting replaces.
    _options = Options();
    if (_isInitialized && _options) OnSelection(_options);
}

void ModuleWindowView::OnDisable() {
    // Must come before _selectedModule is cleared: ListenToModule returns at once on a null module
    // and the handlers would stay subscribed.
    ListenToModule(false);
    // Clearing the module also makes the next opening take the full path in OnSelection, even for
    // the same module, and makes crew changes in the meantime set _crewChanged.
    _selectedModule = nullptr;
    _cachedTabsToShow.clear();
    _moduleDeselection->Dispatch();
    if (_dialogClosed) _dialogClosed->Dispatch();
    HideAlert();
    _options = nullptr;
    WithOptions::OnDisable();
}

// Null when there are no options or when they carry no crew module; callers check for both through
// this one result.
crew::CrewModulePtr ModuleWindowView::CrewModule() const { return _options ? _options->CrewOptions.Module : nullptr; }

// Points the window at a module. A call while the window is hidden or not yet set up is dropped,
// since OnEnable or Start repeats the selection from the stored options.
void ModuleWindowView::OnSelection(const ModuleWindowOptionsPtr& options) {
    if (!GetObject().IsActiveInHierarchy() || !_isInitialized) return;
    HideAlert();
    // Selecting the module already shown is a plain refresh: the active tab stays as it is, even
    // if the new options ask for another, and the event subscriptions are left alone.
    if (!options || (options->ModuleOptions.SelectedModule == _selectedModule && _selectedModule)) {
        RefreshAllTabs();
        RefreshActiveTab();
        return;
    }
    // Unsubscribes from the previous module, so this has to precede the assignment of the new one.
    ListenToModule(false);
    _options = options;
    _selectedModule = options->ModuleOptions.SelectedModule;

    _cachedTabsToShow = {ETabType::ModuleAndEquipment};
    // A crew module alone is not enough: with zero seats shown the tab is left out.
    if (options->CrewOptions.Module && SeatsShown(*options->CrewOptions.Module) > 0) {
        _cachedTabsToShow.push_back(ETabType::Crew);
    }
    // A mine's shuttles live in its fleet, which the tab needs to have something to show.
    if (_selectedModule->ModuleType() == station::EModuleType::MiningModule &&
        _widgets.ShuttlesPanel->HasFleet(*_selectedModule)) {
        _cachedTabsToShow.push_back(ETabType::Shuttles);
    }
    // A requested tab that this module lacks falls back to the first. For example, asking for
    // Shuttles on a module that is not a mine opens ModuleAndEquipment, which is in the list for
    // every module.
    const bool hasTab = std::ranges::find(_cachedTabsToShow, options->ActiveTab) != _cachedTabsToShow.end();
    _activeTab = hasTab ? options->ActiveTab : _cachedTabsToShow.front();

    RefreshActiveTab();
    RefreshAllTabs();
    ListenToModule(true);
    // Cleared after RefreshActiveTab, which reads the flag to decide whether to play the crew
    // effect.
    _crewChanged = false;
    _cameraManipulator = options->CameraManipulator;
}

// Handlers are removed before they are added, so calling this twice with true still leaves one
// subscription per event.
void ModuleWindowView::ListenToModule(bool listen) {
    if (!_selectedModule) return;
    station::IModule& module = *_selectedModule;
    module.OnUpgradeHandler.RemoveAll(this);
    module.OnUnlockStartEventHandler.RemoveAll(this);
    module.OnUnlockFinishedEventHandler.RemoveAll(this);
    if (!listen) return;
    module.OnUpgradeHandler.Add(this, [this](station::IModule& sender, const auto&) { OnModuleChange(sender); });
    module.OnUnlockStartEventHandler.Add(this,
                                         [this](station::IModule& sender, const auto&) { OnModuleChange(sender); });
    module.OnUnlockFinishedEventHandler.Add(this,
                                            [this](station::IModule& sender, const auto&) { OnModuleChange(sender); });
}

// Shows the panel of _activeTab and hides the other two. The main panel is redrawn even while
// hidden, without its equipment, because its title and level badge sit on the window's header bar
// and stay in view on each tab.
void ModuleWindowView::RefreshActiveTab() {
    _hideHint->Dispatch();
    UpdatePins();
    ModuleMainPanelView& main = *_widgets.MainPanel;
    if (_activeTab == ETabType::Shuttles) {
        _widgets.CrewPanel->Hide();
        main.Hide();
        main.Redraw(_selectedModule, false);
        // The redraw waits for the panel's shown callback, and the tab's pin is removed there
        // because the player is now looking at it.
        _widgets.ShuttlesPanel->Show({this, [this] {
                                          _widgets.Tabs->DisablePinAlert(ETabType::Shuttles);
                                          _widgets.ShuttlesPanel->Redraw(*_options);
                                      }});
        SetUpLevelUpButton();
        return;
    }
    _widgets.ShuttlesPanel->Hide();
    if (_activeTab == ETabType::Crew) {
        // Called whether or not the crew changed: the result is the change since the last call, so
        // each call also sets the starting point for the next one.
        const double change = main.SetModuleStatsText(*_selectedModule);
        // Plays for a change made while no module was shown, delayed by the window's opening time.
        // Changes made with a module shown are played at once by the handler in Start.
        if (_crewChanged) main.PlayEffectChangeCrewMember(change, kOpenWindowSpeed);
        main.Hide();
        main.Redraw(_selectedModule, false);
        _widgets.Tabs->DisablePinAlert(ETabType::Crew);
        const crew::CrewModulePtr crewModule = CrewModule();
        // The seats are checked again because they may differ from when the tab list was built.
        if (!crewModule || SeatsShown(*crewModule) < 1) {
            _widgets.CrewPanel->Hide();
        } else {
            SetUpLevelUpButton();
            _widgets.CrewPanel->Show(_options->CrewOptions);
        }
        return;
    }
    _widgets.CrewPanel->Hide();
    main.Show({this, [this] {
                   _widgets.MainPanel->Redraw(_selectedModule, true);
                   SetUpLevelUpButton();
               }});
}

// Rewrites the tab headers. The active tab gets its selected icon and translated title; the others
// get an icon and a count.
void ModuleWindowView::RefreshAllTabs() {
    ui::ScalableTabsGroupView& tabs = *_widgets.Tabs;
    tabs.Redraw(_cachedTabsToShow);
    tabs.SwitchToTab(_activeTab);
    for (const ETabType tab : _cachedTabsToShow) {
        const TabLook look = LookOf(tab);
        if (tab == _activeTab) {
            tabs.UpdateTabHeader(tab, std::string(look.SelectedIcon) + " " + _localization->GetTranslation(look.Title));
            continue;
        }
        int current = 0;
        int maximum = 0;
        if (tab == ETabType::ModuleAndEquipment && _selectedModule) {
            // Equipment at level 0 counts toward the total but not as owned: five units with
            // levels 2, 1, 1, 0 and 0 give "3/5".
            for (const auto& unit : _selectedModule->EquipmentModels()) current += unit->Level() > 0 ? 1 : 0;
            maximum = static_cast<int>(_selectedModule->EquipmentModels().size());
        } else if (tab == ETabType::Crew && CrewModule()) {
            current = CrewModule()->CurrentCrewCount();
            maximum = CrewModule()->MaxCrewCount();
        } else if (tab == ETabType::Shuttles && _selectedModule) {
            // Both figures are the slot count, so two slots read "2/2" whatever state the shuttles
            // are in.
            current = maximum = _selectedModule->ShuttleSlots();
        }
        tabs.UpdateTabHeader(tab, fmt::format("{} {}/{}", look.Icon, current, maximum));
    }
    constexpr int kTabsOfFilledClose = 3;
    // One or two visible tabs keep the default close sprite; from three on the filled one is used.
    _widgets.CloseIcon->SetSprite(tabs.VisibleTabs() < kTabsOfFilledClose ? _widgets.DefaultCloseButtonSprite
                                                                          : _widgets.FilledCloseButtonSprite);
}

// The shuttles pin asks for attention when a shuttle has no crew or the panel itself wants one.
// The crew pin concerns an empty module: a single member on four seats already removes it. It is
// left untouched while the crew tab is active, where RefreshActiveTab turns it off.
void ModuleWindowView::UpdatePins() {
    if (!_options || !_selectedModule) return;
    const crew::CrewModulePtr crewModule = CrewModule();
    if (_selectedModule->ShuttleSlots() != 0 && _widgets.ShuttlesPanel->HasFleet(*_selectedModule)) {
        const auto fleet = _mining ? _mining->GetModuleManager(*_selectedModule) : nullptr;
        if ((fleet && fleet->HaveUnmannedShuttle()) || _widgets.ShuttlesPanel->IsShowPin(crewModule)) {
            _widgets.Tabs->ShowPinAlert(ETabType::Shuttles);
        } else {
            _widgets.Tabs->DisablePinAlert(ETabType::Shuttles);
        }
    }
    if (_selectedModule->MaxCrewSize() != 0 && _activeTab != ETabType::Crew && crewModule) {
        if (crewModule->CurrentCrewCount() != 0) {
            _widgets.Tabs->DisablePinAlert(ETabType::Crew);
        } else {
            _widgets.Tabs->ShowPinAlert(ETabType::Crew);
        }
    }
}

// The normal and the skip action both open the popup, and the ads action is left empty.
void ModuleWindowView::SetUpLevelUpButton() {
    _widgets.MainPanel->LevelUpButtonSetButtonClickHandler({this, &ModuleWindowView::OpenUpgradePopup},
                                                           {this, &ModuleWindowView::OpenUpgradePopup}, {}, true);
}

void ModuleWindowView::OpenUpgradePopup() {
    if (!_selectedModule) return;
    auto options = std::make_shared<ModuleUpgradePopUpOptions>();
    options->ModuleData = _selectedModule;
    // The popup's actions keep the module of the tap, whatever the window shows by the time they run.
    const station::ModulePtr module = _selectedModule;
    const Callback<> deny = _options ? _options->ShowDenyUpgradeNotificationAction : Callback<>();
    // The free robot is looked up at the moment of accepting, since one may have become busy or
    // free while the popup was open. Without one the popup is not closed and the deny notification
    // runs instead.
    options->OnAcceptAction = {this, [this, module, deny] {
                                   if (_robots->HasFreeBot()) {
                                       _closeWindow->Dispatch(ui::WindowLayers::NotificationPopUp);
                                       // Passing true skips the direct redraw of the button; the
                                       // window redraws through the module's own events.
                                       TryUpgrade(module, true);
                                   } else {
                                       deny();
                                   }
                               }};
    options->OnRejectAction = {this, &ModuleWindowView::Reject};
    options->OnFocusRequirementsAction = {this, &ModuleWindowView::GoToCommandModule};
    options->Trigger = "click_skip_in_module_window";
    _openWindowSignal->Open<ModuleUpgradePopUpView>({.WindowOptions = options});
    Navigate("upgrade_module_skip:OPEN");
}

void ModuleWindowView::TryUpgrade(const station::ModulePtr& module, bool noRedraw) {
    // A second accept, or one for a module whose timer already runs, must not pay again.
    if (module->IsInUnlockProcess() || module->IsMaxLevel()) return;
    const bool isCommand = module->ModuleType() == station::EModuleType::CommandModule;
    // The command module goes ahead without the requirements check, while other modules must meet
    // those of their next level.
    if (isCommand || _requirements->MeetsRequirements(NextLevelRequirements(*module), module.get())) {
        module->UpgradeToNextLevel(_balance->GetUpgradeCurrencies());
        if (!noRedraw && module == _selectedModule) _widgets.MainPanel->RedrawLevelUpButton(module);
    } else if (module == _selectedModule) {
        // The button fades only if the refused module is still the one on screen.
        _widgets.MainPanel->FadeUpgradeButton();
    }
}

void ModuleWindowView::Reject() {
    Navigate("ModuleUpgradePopUpView:CLOSE");
    // Nothing has changed in the module, but the same path is reused to bring the panels and
    // button up to date after the popup.
    if (_selectedModule) OnModuleChange(*_selectedModule);
}

void ModuleWindowView::GoToCommandModule() {
    _closeWindow->Dispatch(ui::WindowLayers::NotificationPopUp);
    Navigate("upgrade_module_skip:CLOSE");
    // No module is given, just the type, so the receiver has to find the command module by it.
    _selectModule->Dispatch({nullptr, station::EModuleType::CommandModule, 0, ETabType::ModuleAndEquipment});
}

// Ignores events that come while the window is inactive or disabled, or from a module other than
// the one shown. The sender is compared by address.
void ModuleWindowView::OnModuleChange(station::IModule& sender) {
    if (!GetObject().IsActiveInHierarchy() || !IsEnabled() || &sender != _selectedModule.get()) return;
    if (_activeTab == ETabType::Shuttles) {
        _widgets.ShuttlesPanel->Refresh(sender);
        _widgets.MainPanel->Redraw(_selectedModule, false);
        _widgets.MainPanel->RedrawLevelUpButton(_selectedModule);
    } else if (_activeTab == ETabType::Crew) {
        _widgets.CrewPanel->Refresh(sender);
        _widgets.MainPanel->Redraw(_selectedModule, false);
        _widgets.MainPanel->RedrawLevelUpButton(_selectedModule);
    } else {
        // The equipment is redrawn on this tab alone, since on the others it is hidden.
        _widgets.MainPanel->Redraw(_selectedModule, true);
    }
    RefreshAllTabs();
    // UpdatePins does not look at whether the shuttles tab is active, so calling it here could
    // bring back the pin on the tab the player is viewing.
    if (_activeTab != ETabType::Shuttles) UpdatePins();
}

void ModuleWindowView::OnTabSelected(const ui::SelectTabEventArgs& args) {
    if (!_selectedModule || !args.SelectedTabView) return;
    HideAlert();
    _activeTab = args.SelectedTabView->TabTypeId();
    // _activeTab has to be set first, as both refreshes read it.
    RefreshActiveTab();
    RefreshAllTabs();
}

void ModuleWindowView::OnClose() {
    Navigate(std::string(kWindowName) + ":CLOSE");
    // The manipulator comes from the selection options and may be missing; cancelling its focus
    // releases the camera from the module.
    if (_cameraManipulator) _cameraManipulator->CancelFocus();
}

void ModuleWindowView::ShowAlert(const std::string& message, int level) {
    // The window passes itself as the toast's owner, and HideAlert dispatches the same pointer to
    // take the toast down. The text is built from the module title and the level it needs.
    auto toast =
        std::make_shared<ui::AlertNotificationOptions>(this, _localization->GetLocale(kAlertKey, message, level));
    toast->Force = true;
    toast->YPosition = _widgets.NotificationHolder->Position().y;
    _showNotification->Dispatch(toast);
}

void ModuleWindowView::HideAlert() { _hideNotification->Dispatch(this); }

void ModuleWindowView::Navigate(const std::string& event) {
    if (_analytics) _analytics->OnNavigationEvent(event);
}

}  // namespace orbika::module_window
