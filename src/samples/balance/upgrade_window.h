/*
 * Declares a base view that swaps the model it follows in a fixed order, and the window's widgets
 * built on it. Each widget sees the unit through the one interface it needs, and reaches it by a
 * plain pointer. The window holds the units by shared pointers, which keeps them alive while those
 * plain pointers are in use. Code that runs later, such as a click or a countdown, asks Model()
 * and copes with null, while the handlers called from SetModel use _model directly.
 */
#pragma once

#include <map>

#include "balance/api/currencies.h"
#include "balance/api/unit_model.h"
#include "balance/api/upgrade_cost.h"
#include "engine/canvas/image.h"
#include "engine/controls/slider.h"
#include "engine/routines/routine.h"
#include "engine/text/text.h"
#include "framework/context_state/extended_view.h"
#include "framework/services/logging.h"
#include "ui/kit/buttons.h"

// The balance sample's upgrade window: a button for each unit and a panel for the chosen one.
namespace orbika::samples {

// A view of one unit at a time, through one of its interfaces.
template <class T>
class ASampleUnitView : public framework::ExtendedView {
public:
    void SetModel(T* model) {
        // The old handlers must come off before _model changes, as PreModelSetHandler reaches the
        // old unit through it. Setting the same unit again therefore removes its handlers and adds
        // them anew. With null nothing new is followed, and the widgets keep what they last
        // showed.
        if (_model) PreModelSetHandler();
        _model = model;
        // Casts across from the interface to the engine object behind it. A model that is not an
        // Object leaves the owner empty.
        _modelOwner = model ? dynamic_cast<Object*>(model) : nullptr;
        if (_model) ModelHandler();
    }

protected:
    // Stops following the present model.
    virtual void PreModelSetHandler() = 0;
    // Follows the new model and shows it.
    virtual void ModelHandler() = 0;

    // Null when no model is set or the owner reference is empty, even if _model itself still holds
    // an address.
    T* Model() const { return _modelOwner ? _model : nullptr; }

    // Not owned; whoever calls SetModel keeps the unit alive.
    T* _model = nullptr;

private:
    Ref<Object> _modelOwner;
};

// "FREE", or one "id amount" line for each currency of the price that costs something.
std::string FormatCost(const balance::IUpgradeCost* cost);
// "hh:mm:ss" of the whole seconds, days left out.
std::string FormatUnlockTime(double seconds);

// Serves for both the price and the refund; a null cost shows as "FREE".
class SampleUnitUpgradeCostDisplay : public Component {
public:
    explicit SampleUnitUpgradeCostDisplay(Ref<Text> priceText) : _priceText(priceText) {}
    void SetCost(const balance::IUpgradeCost* cost) { _priceText->SetText(FormatCost(cost)); }

private:
    Ref<Text> _priceText;
};

class SampleUnitUnlockableView : public ASampleUnitView<balance::IUnlockableUnit> {
public:
    // All optional.
    struct Widgets {
        Ref<kit::ChunkyButton> SkipButton;
        Ref<Slider> Progress;
        Ref<Text> TimeLeftText;
        // Shown while an unlock runs, with a radial fill that follows the progress.
        Ref<SceneObject> Indicator;
        // Gets the same value as the Progress slider, through SetFill.
        Ref<Image> RadialFill;
    };
    explicit SampleUnitUnlockableView(Widgets widgets) : _widgets(widgets) {}

private:
    void OnCreate() override;
    void PreModelSetHandler() override;
    void ModelHandler() override;
    void OnUnlockStarted(balance::IUnlockableUnit& unit);
    void OnUnlockFinished(balance::IUnlockableUnit&);
    void ShowSkip(bool shown);
    void SetFill(float fill);
    Routine Progress();

    Widgets _widgets;
    // Kept so that a start or an end of the unlock can stop the countdown that is running.
    RoutineHandle _progress;
    // Seconds left, taken from the unit at the start of the countdown and lowered by Progress.
    double _timeToUnlock = 0;
    // The length that counts as a full bar, at least the time left when the countdown began.
    double _unlockTime = 0;
};

class SampleUnitButton : public ASampleUnitView<balance::UnitModel> {
public:
    // The button is required; the icon and the unlock view may be empty.
    SampleUnitButton(Ref<orbika::Button> button, Ref<Image> iconImage, Ref<SampleUnitUnlockableView> unlockable)
        : _button(button), _iconImage(iconImage), _unlockableImage(unlockable) {}

    // Carries the id of the unit held at the moment of the click, and stays silent without a unit.
    Event<std::string> OnClick;

private:
    void OnCreate() override;
    // Nothing to undo, since ModelHandler adds no handlers to the unit.
    void PreModelSetHandler() override {}
    void ModelHandler() override;

    Ref<orbika::Button> _button;
    Ref<Image> _iconImage;
    Ref<SampleUnitUnlockableView> _unlockableImage;
};

class SampleUnitDataView : public ASampleUnitView<balance::IUnitDisplayData> {
public:
    SampleUnitDataView(Ref<Text> nameText, Ref<Text> descriptionText)
        : _nameText(nameText), _descriptionText(descriptionText) {}

private:
    void PreModelSetHandler() override;
    void ModelHandler() override;
    void OnDescriptionChange(balance::IUnitDisplayData&, std::string description);

    Ref<Text> _nameText;
    Ref<Text> _descriptionText;
};

class SampleUnitLevelView : public ASampleUnitView<balance::IUnitLevel> {
public:
    explicit SampleUnitLevelView(Ref<Text> levelText) : _levelText(levelText) {}

private:
    void PreModelSetHandler() override;
    void ModelHandler() override;
    // Ignores both arguments and reads the level and its maximum from _model, so it serves as
    // event handler and as first draw.
    void Show(balance::IUnitLevel&, int);

    Ref<Text> _levelText;
};

class SampleUnitProductView : public ASampleUnitView<balance::IUnitProduct> {
public:
    SampleUnitProductView(Ref<SampleUnitUpgradeCostDisplay> costDisplay,
                          Ref<SampleUnitUpgradeCostDisplay> refundDisplay, Ref<kit::ChunkyButton> upgradeButton,
                          Ref<kit::ChunkyButton> downgradeButton)
        : _costDisplay(costDisplay),
          _refundDisplay(refundDisplay),
          _upgradeButton(upgradeButton),
          _downgradeButton(downgradeButton) {}

private:
    void OnCreate() override;
    void PreModelSetHandler() override;
    void ModelHandler() override;
    void OnCostChange(balance::IUnitProduct&, balance::IUpgradeCost*);
    void OnBalanceChange(balance::IUpgradeCurrencyBalance&);
    void OnUnlockChange(balance::IUnlockableUnit&);
    void ShowCost();
    // Fetched anew on each call, so it is never older than the click or redraw that asks.
    balance::UpgradeCurrencies Balance() const { return _currencyBalance->GetUpgradeCurrencies(); }

    Ref<SampleUnitUpgradeCostDisplay> _costDisplay;
    Ref<SampleUnitUpgradeCostDisplay> _refundDisplay;
    Ref<kit::ChunkyButton> _upgradeButton;
    Ref<kit::ChunkyButton> _downgradeButton;
    // ModelHandler uses the wallet, so it must be injected before the first unit is set.
    Inject<balance::IUpgradeCurrencyBalance> _currencyBalance{this};
};

// Pulses the unit's icon on every level change.
class IconByLevelAnimation : public ASampleUnitView<balance::IUnitLevel> {
private:
    void PreModelSetHandler() override;
    void ModelHandler() override;
    void Pulse(balance::IUnitLevel&, int);
};

class SampleUnitUpgradeWindow : public Component {
public:
    // There may be more or fewer buttons than units, but the views below the buttons are all
    // required, as Refresh uses them unchecked.
    struct Widgets {
        std::vector<Ref<SampleUnitButton>> Buttons;
        Ref<SampleUnitLevelView> LevelView;
        Ref<SampleUnitDataView> DataView;
        Ref<SampleUnitProductView> ProductView;
        Ref<SampleUnitUnlockableView> UnlockableView;
        Ref<IconByLevelAnimation> IconAnimation;
    };
    explicit SampleUnitUpgradeWindow(Widgets widgets) : _widgets(std::move(widgets)) {}

    // Shows the first unit at once; with an empty list the panel's views are left without one.
    void Initialize(const std::vector<std::shared_ptr<balance::UnitModel>>& models, framework::ILoggerService& logger);

    // Raised by button clicks only, not for the unit that Initialize shows.
    Event<std::string> OnUnitSelected;

private:
    void Refresh(balance::UnitModel& unit);
    void OnButtonClick(std::string id);

    Widgets _widgets;
    // Units by id, for finding the one a button names.
    std::map<std::string, std::shared_ptr<balance::UnitModel>> _currentModels;
    // Empty until Initialize, so OnButtonClick checks it before logging.
    Ref<framework::ILoggerService> _logger;
};

// The soft currency's income; there is no income of hard currency to follow, so that counter stays as it is built.
class SampleHardCurrencyRpmView : public framework::ExtendedView {
public:
    // Without a text, ExtendedStart takes the first one found among the object and its children.
    explicit SampleHardCurrencyRpmView(Ref<Text> amountText = nullptr) : _amountText(amountText) {}

private:
    void ExtendedStart() override;

    Ref<Text> _amountText;
};

}  // namespace orbika::samples
