/*
 * Declares the window for one selected module and the tap area around it. Other code reads the
 * window's state through const accessors, while the reactions to selection, tab changes, module
 * changes and upgrades are private and share the selected module, the active tab and the cached
 * tab list. The tap area knows nothing of the window: it offers an event and a flag, and the
 * window holds a reference to it among its widgets. Scene pieces come in through the constructor,
 * services and signals through injected members.
 */
#pragma once

#include "engine/input/pointer_event.h"
#include "module_window/api/module_window.h"
#include "module_window/api/select_module_signal.h"
#include "ui/windows/window_frames.h"

namespace orbika::balance {
// The names alone are enough here, as the header only holds these types through wrappers; a source
// file that calls into them needs their full headers.
class ICurrency;
class ICurrencyBalance;
class IUpgradeCurrencyBalance;
}  // namespace orbika::balance
namespace orbika::crew {
class CrewService;
}
namespace orbika::framework {
class ILocalization;
}
namespace orbika::mining {
class IMiningManager;
}
namespace orbika::sdk {
class INavigationAnalyticsServiceProvider;
}
namespace orbika::station {
class IAIAgent;
class IModuleRequirementsValidator;
}  // namespace orbika::station
namespace orbika::tutorial {
struct TutorialUpgradeDialogClosedSignal;
struct TutorialUpgradeDialogOpenedSignal;
}  // namespace orbika::tutorial
namespace orbika::ui {
class ScalableTabsGroupView;
struct SelectTabEventArgs;
struct HideHintSignal;
struct HideNotificationSignal;
struct ModuleDeselectionSignal;
struct ShowNotificationSignal;
}  // namespace orbika::ui

namespace orbika::module_window {

class ModuleCrewPanelView;
class ModuleMainPanelView;

// The room around the window. A tap on another module there points the window at it; any other tap closes it.
class OffScreenArea : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEvent& event) override;
    bool IsInteractable = true;
    // Carries no arguments, so a listener learns that a tap came but not where it fell.
    Event<> OnClick;
};

// The window of the selected module: its stats and equipment, its crew, and its level-up popup.
class ModuleWindowView : public ui::BaseAnimatedOptionsWindow<ModuleWindowOptions> {
public:
    struct Widgets {
        Ref<ModuleMainPanelView> MainPanel;
        Ref<ModuleCrewPanelView> CrewPanel;
        // Naming the class inside the template argument also declares it, in this namespace, which
        // is why it has no forward declaration above.
        Ref<class ModuleShuttlesPanelView> ShuttlesPanel;
        Ref<ui::ScalableTabsGroupView> Tabs;
        Ref<OffScreenArea> OffScreenClose;
        Ref<SceneObject> NotificationHolder;
        // The close button's sign, and its pictures while fewer than three tabs show and once all three do.
        Ref<Image> CloseIcon;
        Sprite DefaultCloseButtonSprite;
        Sprite FilledCloseButtonSprite;
    };
    static constexpr float kOpenWindowSpeed = 0.25f;

    explicit ModuleWindowView(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

    // Gives the field itself, not a copy. A caller that must keep hold of the same module while
    // the selection changes has to copy the pointer.
    const station::ModulePtr& SelectedModule() const { return _selectedModule; }
    ui::ETabType ActiveTab() const { return _activeTab; }
    // Refers to the live list: empty until the window fills it, and iterators into it do not
    // survive a rebuild.
    const std::vector<ui::ETabType>& Tabs() const { return _cachedTabsToShow; }

private:
    // Private here, yet calls through the base class still reach these overrides.
    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnSelection(const ModuleWindowOptionsPtr& options);
    void RefreshActiveTab();
    void RefreshAllTabs();
    void UpdatePins();
    void SetUpLevelUpButton();
    void OpenUpgradePopup();
    void Confirm();
    // The module comes by reference, so if the caller passes `_selectedModule` itself, a new
    // selection during the call changes this argument too.
    void TryUpgrade(const station::ModulePtr& module, bool noRedraw);
    void Reject();
    void GoToCommandModule();
    void OnModuleChange(station::IModule& sender);
    void ListenToModule(bool listen);
    void OnTabSelected(const ui::SelectTabEventArgs& args);
    void OnClose();
    void ShowAlert(const std::string& message, int level);
    void HideAlert();
    void Navigate(const std::string& event);
    crew::CrewModulePtr CrewModule() const;

    Inject<balance::IUpgradeCurrencyBalance> _balance{this};
    Inject<station::IAIAgent> _robots{this};
    Inject<ModuleSelectionSignal> _moduleSelection{this};
    Inject<ui::ModuleDeselectionSignal> _moduleDeselection{this};
    Inject<balance::ICurrencyBalance> _wallet{this};
    // Optional, unlike the injections above it, so code that uses it has to allow for its absence.
    // The same goes for the other optional ones below.
    InjectOptional<tutorial::TutorialUpgradeDialogClosedSignal> _dialogClosed{this};
    InjectOptional<tutorial::TutorialUpgradeDialogOpenedSignal> _dialogOpened{this};
    Inject<framework::ILocalization> _localization{this};
    Inject<station::IModuleRequirementsValidator> _requirements{this};
    InjectOptional<crew::CrewService> _crewService{this};
    InjectOptional<mining::IMiningManager> _mining{this};
    Inject<SelectModuleSignal> _selectModule{this};
    Inject<ui::CloseWindowSignal> _closeWindow{this};
    Inject<ui::HideHintSignal> _hideHint{this};
    Inject<ui::ShowNotificationSignal> _showNotification{this};
    Inject<ui::HideNotificationSignal> _hideNotification{this};
    InjectOptional<tutorial::ITutorialServiceProvider> _tutorials{this};
    InjectOptional<sdk::INavigationAnalyticsServiceProvider> _analytics{this};

    Widgets _widgets;
    Ref<balance::ICurrency> _softCurrency;
    ModuleWindowOptionsPtr _options;
    station::ModulePtr _selectedModule;
    // Holds a valid tab from construction on, so ActiveTab() has an answer even before a tab is
    // picked.
    ui::ETabType _activeTab = ui::ETabType::ModuleAndEquipment;
    std::vector<ui::ETabType> _cachedTabsToShow;
    Ref<camera::ICameraManipulator> _cameraManipulator;
    bool _isInitialized = false;
    bool _crewChanged = false;
};

}  // namespace orbika::module_window
