/*
 * Declares the window that upgrades a module's equipment, the price button and timer bar it is
 * given, and small helpers that tie units to scene objects. The views get their scene objects
 * ready made, in a Widgets struct or as constructor arguments, so those objects must exist before
 * the view does. The module comes later: AddTo builds the window or the bar under a parent alone,
 * then Init or Initialize hands over the module to show. The window keeps the chosen unit as its
 * own state, which outside code reads through Selected, while its private methods for details,
 * stats, requirements and upgrades are passed a unit.
 */
#pragma once

#include "engine/injection/view.h"
#include "engine/routines/routine.h"
#include "module_window/widgets/layout.h"
#include "station/api/module.h"

namespace orbika::balance {
class ICurrency;
class ICurrencyBalance;
class IGameUnitRegister;
class IUpgradableView;
class IUpgradeCurrencyBalance;
}  // namespace orbika::balance
namespace orbika::framework {
class ILocalization;
}
namespace orbika::station {
class IModuleRequirementsValidator;
class IStationConfigProvider;
}  // namespace orbika::station
namespace orbika::tutorial {
struct TutorialUpgradeEquipmentBunkbedSelectionSignal;
struct TutorialUpgradePopupEquipmentConveyorSelectionSignal;
}  // namespace orbika::tutorial
namespace orbika::ui {
struct HideNotificationSignal;
struct ShowNotificationSignal;
}  // namespace orbika::ui

namespace orbika::module_window {

class ClickableHapticEventSource;

// A price button that waits a moment after each press before it takes the next.
class LevelUpButtonView : public View {
public:
    struct Widgets {
        // Has to be set, since Button() dereferences it to hand out a plain reference.
        Ref<kit::ChunkyButton> Button;
        Ref<Text> PriceText;
        // Optional: ticks at a tap while the button is active.
        Ref<ClickableHapticEventSource> Haptic;
    };
    static constexpr float kPressDelay = 0.5f;

    explicit LevelUpButtonView(Widgets widgets) : _widgets(std::move(widgets)) {}

    void SetButtonClickHandler(Callback<> handler);
    // A number lands here and ready text in the overload below. An int converts to double, so
    // SetPriceText(0) is a price of zero and not a text.
    void SetPriceText(double price);
    void SetPriceText(const std::string& text);
    // Virtual, like the three methods after it, so that a derived button can add to what happens
    // when it is wired up or switched. The state it would need for that is protected rather than
    // private.
    virtual void Subscribe(Callback<> handler);
    virtual void Unsubscribe();
    virtual void Activate();
    virtual void Deactivate();
    kit::ChunkyButton& Button() const { return *_widgets.Button; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void WritePrice(const char* tint);
    Routine PressDelay();

    Widgets _widgets;
    // Kept because WritePrice is passed a tint and no price: the same text can be written again in
    // another colour when the button's state changes.
    std::string _price;
    // One slot and not a list, so the view holds a single handler at a time.
    Callback<> _handler;
    // Holds on to the running wait, so that it can still be reached after the press that began it
    // has returned.
    RoutineHandle _wait;
};

// The timer bar of a module's running upgrade.
class ProgressBarView : public View {
public:
    struct Widgets {
        Ref<Slider> Bar;
        Ref<Text> Label;
        Ref<SceneObject> TimerObject;
    };
    explicit ProgressBarView(Widgets widgets) : _widgets(std::move(widgets)) {}
    static UiNode<ProgressBarView> AddTo(Ui parent);

    // The module arrives here and not in the constructor, so a bar can be laid out with its window
    // before it is known which module it will follow.
    void Initialize(const station::ModulePtr& module);
    void Activate();
    void Deactivate();
    // Switches the timer object and nothing else: _module and _routine are not changed by this
    // call itself. The object has to be set.
    void SetActive(bool isActive) { _widgets.TimerObject->SetActive(isActive); }

private:
    void OnDisable() override;
    // Ends in the same clean-up that the class keeps in Forget, so a bar that is destroyed needs
    // no separate call first.
    void OnDestroy() override { Forget(); }
    void Forget();
    void Write();
    Routine Follow();

    Inject<framework::ILocalization> _localization{this};
    Widgets _widgets;
    // A shared pointer, so the bar keeps its module alive for as long as this is set.
    station::ModulePtr _module;
    RoutineHandle _routine;
};

// The small level label of an equipment button.
class LevelIndicator : public Component {
public:
    LevelIndicator(Ref<Text> label, std::string preFormattedString = {}, int padLeft = 2)
        : _label(std::move(label)), _preFormattedString(std::move(preFormattedString)), _padLeft(padLeft) {}

    void Show(std::string_view text);
    // Switches off the object this component sits on, not the label's own object, which may be a
    // different one.
    void Hide() { GetObject().SetActive(false); }

private:
    Ref<Text> _label;
    std::string _preFormattedString;
    int _padLeft;
};

// An upgrade stat line's icon and value at a level.
namespace UpgradeHelper {
Sprite GetIcon(const station::Upgrade& upgrade);
// The level is an argument and is not read from a unit, so a caller can ask for the present level
// and the next one and compare the two amounts.
float GetAmountByLevel(const station::Upgrade& upgrade, int facilityLevel);
}  // namespace UpgradeHelper

// Follows one unit's level with the skin of the 3D object it sits on.
class UpgradableMediator : public View {
public:
    explicit UpgradableMediator(std::string unitId) : _unitId(std::move(unitId)) {}
    // Null until Start has run, because the constructor stores nothing but the id. The result
    // refers to the member itself, so copy the pointer to keep the model beyond the mediator's
    // life.
    const std::shared_ptr<balance::UnitModel>& Model() const { return _model; }

private:
    void Start() override;

    Inject<balance::IGameUnitRegister> _register{this};
    std::string _unitId;
    std::shared_ptr<balance::UnitModel> _model;
    Ref<balance::IUpgradableView> _view;
};

// The units of a group of such objects.
class UpgradableArea : public View {
public:
    explicit UpgradableArea(std::vector<Ref<UpgradableMediator>> mediators)
        : _upgradableMediators(std::move(mediators)) {}
    // Builds a new list on each call. A mediator has no model before its Start, so what can be
    // gathered depends on when this is called.
    std::vector<std::shared_ptr<balance::UnitModel>> GetModels() const;

private:
    std::vector<Ref<UpgradableMediator>> _upgradableMediators;
};

// A declaration is enough here, as the window's widgets hold these buttons by Ref.
class UpgradableButtonView;

// Another way to upgrade a module's equipment: a fixed row of buttons and the chosen unit's details and stats.
class UpgradablesWindowView : public View {
public:
    struct Widgets {
        Ref<Image> Picture;
        Ref<Text> Title;
        Ref<Text> Description;
        Ref<Text> Level;
        Ref<SceneObject> MaxLevelPanel;
        Ref<SceneObject> InProcessPanel;
        Ref<SceneObject> StatusReady;
        Ref<SceneObject> StatusMaxed;
        Ref<SceneObject> StatusRequirement;
        std::vector<Ref<SceneObject>> UpgradeLines;
        std::vector<Ref<Text>> UpgradeTexts;
        std::vector<Ref<Image>> UpgradeIcons;
        std::vector<Ref<SceneObject>> SplitImages;
        Ref<SceneObject> EmptyText;
        Ref<ProgressBarView> ProgressBar;
        Ref<SceneObject> LevelRequirementPanel;
        Ref<Image> LevelRequirementIcon;
        Ref<Text> LevelRequirementText;
        Ref<LevelUpButtonView> Button;
        std::vector<Ref<UpgradableButtonView>> UpgradableButtons;
    };
    explicit UpgradablesWindowView(Widgets widgets) : _widgets(std::move(widgets)) {}
    // The row gets its size here, before Init names a module, so the number of buttons doesn't
    // follow from the number of units the module has.
    static UiNode<UpgradablesWindowView> AddTo(Ui parent, int buttonCount = 5);

    // The provider is passed by reference and the window's field for it is a plain pointer that
    // owns nothing, so the provider must outlive its use by the window.
    void Init(const station::ModulePtr& module, station::IStationConfigProvider& provider);
    // Refers to the live field: it holds null while no unit is selected, and a kept reference
    // shows the new unit after the next selection. Copy the pointer to hold on to one unit.
    const station::UnitPtr& Selected() const { return _currentSelectedEquipment; }
    int ShownButtons() const;
    // The tutorial tags on the buttons, in button order; empty for a button without one.
    std::vector<std::string> MarkerTags() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void BuildButtons();
    void Select(const station::UnitPtr& unit);
    void ShowDetails(const station::UnitPtr& unit);
    void ShowUpgrades(const balance::UnitModel& unit);
    void RefreshButtonStatus();
    void CurrencyPass();
    void ApplyButtonState(size_t index);
    void Upgrade(const station::UnitPtr& unit);
    bool MeetsNext(const balance::UnitModel& unit) const;
    int RequiredLevel(const balance::UnitModel& unit) const;
    void ShowStatus(const Ref<SceneObject>& status);
    void ShowRequirement(const balance::UnitModel& unit);
    void OnLevelChange();
    // One handler serves both events, and the flag tells a start from the other case.
    void OnModuleEvent(station::IModule& sender, bool started);
    // Attaching and detaching share one method, so both can work through the same list of events.
    // A handler added for one direction needs its match in the other.
    void ListenToModule(bool listen);
    std::string ModuleTitle() const;

    Inject<balance::IUpgradeCurrencyBalance> _balance{this};
    Inject<balance::ICurrencyBalance> _wallet{this};
    Inject<station::IModuleRequirementsValidator> _progressValidator{this};
    // This signal and the next are optional, unlike the other injected members, so the window has
    // to work when they are absent.
    InjectOptional<tutorial::TutorialUpgradePopupEquipmentConveyorSelectionSignal> _conveyorSelected{this};
    InjectOptional<tutorial::TutorialUpgradeEquipmentBunkbedSelectionSignal> _bunkbedSelected{this};
    Inject<framework::ILocalization> _localization{this};
    Inject<ui::ShowNotificationSignal> _showNotification{this};
    Inject<ui::HideNotificationSignal> _hideNotification{this};

    Widgets _widgets;
    Ref<balance::ICurrency> _softCurrency;
    station::ModulePtr _module;
    // Null until a provider is given; not owned.
    station::IStationConfigProvider* _provider = nullptr;
    std::vector<station::UnitPtr> _equipments;
    station::UnitPtr _currentSelectedEquipment;
    station::UnitPtr _cachedModel;
    std::vector<std::string> _markerTags;
};

}  // namespace orbika::module_window
