#pragma once

#include <map>

#include "engine/injection/view.h"
#include "module_window/widgets/layout.h"
#include "station/api/module.h"
#include "ui/kit/widgets/scroll_rect_presets.h"

namespace orbika::balance {
class ICurrency;
class IUpgradeCurrencyBalance;
}  // namespace orbika::balance
namespace orbika::crew {
class BedsAssignmentManager;
class ICrewCycleManager;
class ICrewParametersMultiplierService;
class IProductivityService;
class TwoFactoredProgressBarView;
}  // namespace orbika::crew
namespace orbika::critical_events {
class ICritEventServiceProvider;
class ProductionBonusView;
}  // namespace orbika::critical_events
namespace orbika::framework {
class ILocalization;
}
namespace orbika::mining {
class IMiningManager;
class ISpaceShuttlesManager;
}  // namespace orbika::mining
namespace orbika::resources {
class IResourceGenerationManager;
class ResourceGenerator;
}  // namespace orbika::resources
namespace orbika::station {
class IModelAbilitiesProvider;
class IModuleRequirementsValidator;
class IStationConfigProvider;
}  // namespace orbika::station
namespace orbika::tutorial {
class ITutorialServiceProvider;
struct TutorialUpgradeEquipmentButtonSelectionSignal;
struct TutorialUpgradeEquipmentBunkbedSelectionSignal;
struct TutorialUpgradePopupEquipmentConveyorSelectionSignal;
}  // namespace orbika::tutorial
namespace orbika::ui {
struct ShowHintSignal;
class UiButtonHoldHaptics;
}  // namespace orbika::ui

namespace orbika::module_window {

class ModuleUpgradeButtonView;

// A stat text and the number behind it.
struct ModuleStats {
    std::string Text;
    double Value = 0;
};

// The value of a stat, the next level's beside it in green, and a pulse when it changes.
class UIStatsTextItem : public Component {
public:
    struct Widgets {
        Ref<Text> IconText;
        Ref<Text> ValueText;
        Ref<Text> NextValueText;
    };
    explicit UIStatsTextItem(Widgets widgets) : _widgets(std::move(widgets)) {}
    static UiNode<UIStatsTextItem> AddTo(Ui parent);

    // An empty next value stands for the highest level.
    void Draw(std::string_view icon, std::string_view value, std::string_view nextValue, bool animate);

private:
    Widgets _widgets;
};

// One stat row of a selected piece of equipment.
struct EquipmentDeltaStatData {
    std::string StatIconString;
    std::string StatValue;
    std::string StatNextValue;
};

// The equipment of the shown module: a grid to choose from, and the chosen one's stats and upgrade button.
class ModuleEquipmentPanelView : public View {
public:
    struct Widgets {
        Ref<ScrollView> Scroll;
        Ref<RectTransform> Catalogue;
        Ref<Image> Icon;
        Ref<Text> Name;
        Ref<Text> Description;
        std::vector<Ref<UIStatsTextItem>> Rows;
        Ref<crew::TwoFactoredProgressBarView> Progress;
        Ref<Text> LevelLabel;
        Ref<kit::ChunkyButton> UpgradeButton;
        // Keeps buying while the button is held; optional.
        Ref<ui::UiButtonHoldHaptics> HoldHaptic;
        Ref<class UpgradeButtonHidingView> HidingView;
        Ref<class EquipmentLevelBlock> LevelBlock;
        // Stands in the button's place while the next level waits for a higher module rank.
        Ref<class UpgradeButtonHidingView> ModuleLevelLock;
        Ref<kit::ChunkyButton> HintButton;
    };
    static constexpr float kInteractionDelay = 0.25f;

    explicit ModuleEquipmentPanelView(Widgets widgets) : _widgets(std::move(widgets)) {}
    static UiNode<ModuleEquipmentPanelView> AddTo(Ui parent);

    void Init(balance::ICurrency& softCurrency);
    void Redraw(const station::ModulePtr& module);
    const std::map<balance::EAbilityType, float>& AbilityMultiplier() const { return _abilityMultiplier; }
    const station::UnitPtr& Selected() const { return _selected; }

    // The module title and the module level that the next upgrade needs.
    Event<std::string, int> OnShowAlertRequestAction;
    Event<> OnHideAlertRequestAction;
    Event<station::UnitPtr> OnHintRequestAction;

    // Drawn for one unit; public for the tests.
    std::vector<EquipmentDeltaStatData> StatRows(const balance::UnitModel& unit) const;
    int ReachableLevel(const balance::UnitModel& unit, const station::EquipmentConfig& config) const;

private:
    void OnDisable() override;
    void Select(const station::UnitPtr& unit);
    void Refresh(bool animate);
    void RefreshButton();
    void RedrawProgress();
    void Upgrade();
    bool Covers(const balance::UnitModel& unit) const;
    bool MeetsNext(const balance::UnitModel& unit) const;
    void ApplyStatus(const station::UnitPtr& unit);
    void ListenToModule(bool listen);
    std::string ModuleTitle() const;

    void OnCreate() override;

    Inject<framework::ILocalization> _localization{this};
    Inject<station::IModuleRequirementsValidator> _requirements{this};
    Inject<balance::IUpgradeCurrencyBalance> _balance{this};
    InjectOptional<tutorial::ITutorialServiceProvider> _tutorials{this};
    InjectOptional<crew::ICrewParametersMultiplierService> _multipliers{this};
    InjectOptional<tutorial::TutorialUpgradePopupEquipmentConveyorSelectionSignal> _conveyorSelected{this};
    InjectOptional<tutorial::TutorialUpgradeEquipmentBunkbedSelectionSignal> _bunkbedSelected{this};
    InjectOptional<tutorial::TutorialUpgradeEquipmentButtonSelectionSignal> _upgradeTapped{this};

    Widgets _widgets;
    std::map<balance::EAbilityType, float> _abilityMultiplier;
    // The scroll as it was made, and held still while the main tutorial runs.
    ui::ScrollRectPresets _initialScroll;
    ui::ScrollRectPresets _lockedScroll{ScrollView::Movement::Clamped, 0, 0, false, false};
    Ref<balance::ICurrency> _softCurrency;
    station::ModulePtr _module;
    station::UnitPtr _selected;
    int _reachable = 0;
    std::vector<std::pair<station::UnitPtr, Ref<class ModuleEquipmentCatalogItem>>> _entries;
    float _nextClickTime = 0;
};

// The window's first tab: the module's title, level and stats, its level-up button, and its equipment.
class ModuleMainPanelView : public View {
public:
    struct Widgets {
        Ref<Text> Title;
        Ref<Text> Description;
        Ref<Text> LevelBadge;
        Ref<SceneObject> ProductivityRoot;
        // Busy only while the crew works.
        Ref<SceneObject> IncomeAnimationRoot;
        Ref<Text> Productivity;
        Ref<Text> Consumption;
        Ref<SceneObject> StatsRoot;
        Ref<Text> Stats;
        Ref<Text> NoStats;
        Ref<SceneObject> AdditionalRoot;
        Ref<Text> AdditionalStats;
        Ref<Text> CrewChangeEffect;
        Ref<critical_events::ProductionBonusView> ProductionBonus;
        Ref<ModuleUpgradeButtonView> UpgradeButton;
        Ref<ModuleEquipmentPanelView> Equipment;
        // What the crew and shuttles tabs hide.
        Ref<SceneObject> Body;
        Ref<kit::ChunkyButton> HintButton;
    };
    explicit ModuleMainPanelView(Widgets widgets) : _widgets(std::move(widgets)) {}
    // The title and the level badge go on the window's own header bar.
    static UiNode<ModuleMainPanelView> AddTo(UiNode<Text> title, Ui headerBar, Ui header, Ui body, Ui footer);

    void Init(balance::ICurrency& softCurrency);
    void Redraw(const station::ModulePtr& module, bool redrawEquipment);
    // Returns the change of the main stat since the last call.
    double SetModuleStatsText(const station::IModule& module);
    void Show(Callback<> onShown = {});
    void Hide();
    void RedrawLevelUpButton(const station::ModulePtr& module);
    void FadeUpgradeButton();
    void LevelUpButtonSetButtonClickHandler(Callback<> action, Callback<> skipAction, Callback<> adsAction,
                                            bool hasFadedAction);
    // Rises with the change of the main stat, its whole figure ("+12/m", "+3G/m"); none where it is less than one.
    void PlayEffectChangeCrewMember(double value, float delayBeforePlay);

    ModuleStats MainStats(const station::IModule& module);
    std::string GetModuleAdditionalStatsString(const station::IModule& module);
    std::vector<std::string> OwnHintLines(const station::IModule& module);

    Event<std::string, int> OnShowAlertRequestAction;
    Event<> OnHideAlertRequestAction;

private:
    void OnCreate() override;
    void OnDisable() override;
    void ListenToModule(bool listen);
    void ResetGeneratorCache();
    void CacheGenerators(const station::IModule& module);
    float AverageRate(const station::IModule& module);
    void Recompute(bool effect);
    void ShowHint(const std::vector<std::string>& lines, Vec2 position);
    void OnHintRequest();
    void PlayUpgradeEffect(const Ref<Text>& text);

    Inject<framework::ILocalization> _localization{this};
    InjectOptional<critical_events::ICritEventServiceProvider> _fires{this};
    InjectOptional<crew::ICrewCycleManager> _cycle{this};
    Inject<ui::ShowHintSignal> _showHint{this};
    InjectOptional<resources::IResourceGenerationManager> _generators{this};
    InjectOptional<station::IModelAbilitiesProvider> _abilities{this};
    InjectOptional<mining::IMiningManager> _mining{this};
    Inject<station::IStationConfigProvider> _station{this};
    InjectOptional<crew::IProductivityService> _productivity{this};
    InjectOptional<crew::BedsAssignmentManager> _beds{this};

    Widgets _widgets;
    station::ModulePtr _module;
    // The fleet of the shown mining module, whose shuttles' states change its income line.
    Ref<mining::ISpaceShuttlesManager> _fleet;
    double _value = 0;
    std::string _secondaryStatValue;
    std::vector<std::shared_ptr<resources::ResourceGenerator>> _generatorCache;
    // Reading a mine's income has it recalculated, which is announced again.
    bool _isComputing = false;
    // Where the crew-change text starts each time.
    std::optional<Vec3> _crewEffectHome;
};

}  // namespace orbika::module_window
