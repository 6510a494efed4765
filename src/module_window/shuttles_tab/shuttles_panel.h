#pragma once

#include <map>

#include "engine/injection/view.h"
#include "module_window/api/module_window.h"
#include "module_window/widgets/layout.h"

namespace orbika::balance {
class ICurrency;
class ICurrencyBalance;
class IUpgradeCurrencyBalance;
}  // namespace orbika::balance
namespace orbika::crew {
class CrewMemberIconView;
class CrewService;
class CrewStation;
class IProductivityService;
}  // namespace orbika::crew
namespace orbika::framework {
class ILocalization;
}
namespace orbika::mining {
class IMiningManager;
class ISpaceShuttle;
class ISpaceShuttlesManager;
}  // namespace orbika::mining
namespace orbika::sdk {
class IUpgradeBalanceHelper;
}
namespace orbika::tutorial {
struct TutorialCrewAssignOpenSignal;
struct TutorialTombstoneEndSignal;
}  // namespace orbika::tutorial
namespace orbika::ui {
struct HideNotificationSignal;
struct ShowHintSignal;
struct ShowNotificationSignal;
}  // namespace orbika::ui

namespace orbika::module_window {

class UpgradeButtonHidingView;

// The level line of a shuttle: "Level 2 → Level 3", or the top level.
class ModuleShuttleLevelPanel : public Component {
public:
    explicit ModuleShuttleLevelPanel(LevelLine line) : _line(std::move(line)) {}
    void SetLevel(framework::ILocalization& localization, int level, bool isMax);

private:
    LevelLine _line;
};

// The selected shuttle: its name, level, figures and how it mines, and the button that buys or upgrades it.
class ModuleShuttleStatsPanel : public Component {
public:
    struct Widgets {
        Ref<Text> Name;
        Ref<Text> Description;
        Ref<Text> Parameters;
        Ref<ModuleShuttleLevelPanel> Level;
        Ref<SceneObject> AutoMining;
        Ref<SceneObject> ManualMining;
        Ref<SceneObject> DeadMining;
        Ref<kit::ChunkyButton> UpgradeButton;
        Ref<UpgradeButtonHidingView> DisabledButton;
    };
    // The sprite tags before each figure.
    static constexpr const char* kOreKey = "<sprite=\"ui_icn_asteroid\" index=0>";
    static constexpr const char* kPlatinumKey = "<sprite=\"ui_icn_platinum\" index=0>";
    static constexpr const char* kLoadTimeKey = "<sprite=\"ui_icn_clock_xxs\" index=0>";
    static constexpr const char* kTravelSpeedKey = "<sprite=\"ui_icn_boost\" index=0>";

    explicit ModuleShuttleStatsPanel(Widgets widgets) : _widgets(std::move(widgets)) {}

    void Init(balance::ICurrency& softCurrency, framework::ILocalization& localization);
    void Redraw(const Ref<mining::ISpaceShuttle>& shuttle, int slotNumber, bool isPilotAlive, double unlockCost);
    // The figures of a shuttle, with the next level's gains while there is one, behind the tag of what it carries.
    static std::string ParametersLine(const mining::ISpaceShuttle& shuttle, const char* resourceKey = kOreKey);
    bool IsAvailableForUpgrade() const;

    // What the shuttle is shown to carry: ore, which each drawing starts with, or platinum.
    void SetPlatinumMiningResource(bool isPlatinum);
    const char* ResourceKey() const { return _isPlatinum ? kPlatinumKey : kOreKey; }
    static const char* MiningKey() { return kLoadTimeKey; }
    static const char* SpeedKey() { return kTravelSpeedKey; }

    Event<> OnUpdateButtonClick;

private:
    void RefreshButtonState();
    void DrawResource();
    double Cost() const;

    Widgets _widgets;
    Ref<balance::ICurrency> _softCurrency;
    framework::ILocalization* _localization = nullptr;
    Ref<mining::ISpaceShuttle> _shuttle;
    int _slotNumber = 0;
    bool _isPilotAlive = false;
    double _unlockCost = 0;
    bool _isPlatinum = false;
};

// The pilot of the selected shuttle, or its empty seat.
class ModuleShuttlesAstronautPanel : public Component {
public:
    struct Widgets {
        Ref<crew::CrewMemberIconView> Avatar;
        Ref<SceneObject> AvatarRoot;
        Ref<SceneObject> AlertIcon;
        Ref<Text> Name;
        Ref<Text> Productivity;
        Ref<kit::ChunkyButton> Assign;
        Ref<kit::ChunkyButton> AssignLocked;
        Ref<kit::ChunkyButton> Dismiss;
        Ref<kit::ChunkyButton> Replace;
        Ref<kit::ChunkyButton> Revive;
    };
    explicit ModuleShuttlesAstronautPanel(Widgets widgets) : _widgets(std::move(widgets)) {}

    void Init(crew::IProductivityService* productivity, framework::ILocalization& localization);
    void SetShuttle(const Ref<mining::ISpaceShuttle>& shuttle) { _shuttle = shuttle; }
    void RefreshAssignButton();
    void Refresh(const crew::CrewMemberPtr& pilot);
    void SetDefault();
    const crew::CrewMemberPtr& Pilot() const { return _pilot; }

    Event<> OnAssignRequestAction;
    Event<> OnAssignLockedAction;
    Event<crew::CrewMemberPtr> OnDismissRequestAction;
    Event<crew::CrewMemberPtr> OnReplaceRequestAction;
    Event<crew::CrewMemberPtr> OnReviveRequestAction;

private:
    void OnCreate() override;
    void OnDestroy() override { Forget(); }
    void Draw();
    void Forget();

    Widgets _widgets;
    crew::IProductivityService* _productivity = nullptr;
    framework::ILocalization* _localization = nullptr;
    Ref<mining::ISpaceShuttle> _shuttle;
    crew::CrewMemberPtr _pilot;
};

// One shuttle bay of the row: locked, free, or holding a shuttle with or without a pilot.
class ModuleShuttleCatalogueItem;

// The shuttles tab of a mining module.
class ModuleShuttlesPanelView : public View {
public:
    struct Widgets {
        std::vector<Ref<ModuleShuttleCatalogueItem>> Items;
        Ref<ModuleShuttleStatsPanel> Stats;
        Ref<ModuleShuttlesAstronautPanel> Pilot;
        Ref<kit::ChunkyButton> ProductionHint;
        Ref<kit::ChunkyButton> ShuttleHint;
        // Its height places the tab's toast.
        Ref<SceneObject> NotificationHolder;
    };
    static constexpr int kSlotCount = 6;

    explicit ModuleShuttlesPanelView(Widgets widgets) : _widgets(std::move(widgets)) {}
    static UiNode<ModuleShuttlesPanelView> AddTo(Ui parent);

    void Show(Callback<> onShown = {});
    void Hide();
    void Redraw(const ModuleWindowOptions& options);
    void Refresh(const station::IModule& module);
    bool IsShowPin(const crew::CrewModulePtr& module) const;
    // Whether the module has a fleet to show.
    bool HasFleet(const station::IModule& module) const;

    int SelectedSlot() const { return _slotNumber; }

private:
    void OnCreate() override;
    void Initialize();
    void BuildView();
    void Select(int index);
    void DrawUnlocked(int index);
    bool IsOpen(int index) const;
    // Whether a row of the config in use prices the slot's shuttle.
    bool IsPriced(int index) const;
    int LockRank(int index) const;
    void TryUpgradeShuttle();
    void ShowStats(int index);
    crew::CrewMemberPtr PilotOf(int index) const;
    std::string KeyOf(const char* prefix, int slot = -1) const;
    const std::vector<Ref<mining::ISpaceShuttle>>& Shuttles() const;
    Ref<mining::ISpaceShuttlesManager> Fleet() const;
    void Assign();
    void Replace(const crew::CrewMemberPtr& pilot);
    void Revive(const crew::CrewMemberPtr& pilot);
    void Dismiss(const crew::CrewMemberPtr& pilot);

    Inject<framework::ILocalization> _localization{this};
    Inject<crew::CrewStation> _station{this};
    Inject<crew::CrewService> _crewService{this};
    Inject<ui::OpenWindowSignal> _openWindow{this};
    InjectOptional<mining::IMiningManager> _mining{this};
    Inject<balance::IUpgradeCurrencyBalance> _balance{this};
    Inject<sdk::IUpgradeBalanceHelper> _balanceHelper{this};
    Inject<balance::ICurrencyBalance> _wallet{this};
    InjectOptional<crew::IProductivityService> _productivity{this};
    InjectOptional<tutorial::TutorialTombstoneEndSignal> _tombstoneEnd{this};
    InjectOptional<tutorial::TutorialCrewAssignOpenSignal> _assignOpened{this};
    Inject<ui::ShowHintSignal> _showHint{this};
    Inject<ui::ShowNotificationSignal> _showNotification{this};
    Inject<ui::HideNotificationSignal> _hideNotification{this};

    Widgets _widgets;
    bool _isInitialized = false;
    crew::CrewModulePtr _module;
    int _selected = -1;
    int _slotNumber = 0;
};

}  // namespace orbika::module_window
