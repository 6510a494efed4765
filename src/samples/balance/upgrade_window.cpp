/*
 * Shows balance units in the upgrade window and passes the player's clicks back to them.
 * Initialize binds the unit buttons and shows the first unit; a later click brings a unit id to
 * OnButtonClick, and Refresh then points the panel's views at that unit. On a change of unit, a
 * view first drops its handlers from the old model in PreModelSetHandler, then follows the new one
 * in ModelHandler. Model events bring later changes to the panel, so the click handlers for
 * buying, selling and skipping redraw nothing themselves.
 */
#include "samples/balance/upgrade_window.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/core/world.h"
#include "engine/tweens/tweens.h"

namespace orbika::samples {

std::string FormatCost(const balance::IUpgradeCost* cost) {
    if (!cost) return "FREE";
    std::vector<const balance::IUpgradeCurrency*> kept;
    double sum = 0;
    for (const auto& entry : cost->Value()) {
        // Empty entries and amounts of zero or less get no line: a price of 0 gems and 25 coins
        // shows the coins alone.
        if (!entry || entry->Amount() <= 0) continue;
        kept.push_back(entry.get());
        sum += entry->Amount();
    }
    if (kept.empty() || sum <= 0) return "FREE";

    std::string text;
    for (const balance::IUpgradeCurrency* entry : kept) {
        if (!text.empty()) text += "\n";
        // Amounts are rounded to the nearest whole number, halves away from zero, so 2.5 shows as
        // 3.
        text += fmt::format("{} {}", entry->Id(), std::llround(entry->Amount()));
    }
    return text;
}

std::string FormatUnlockTime(double seconds) {
    // A negative time counts as zero and the fraction is cut off, so 59.9 shows as 59 seconds.
    const auto whole = static_cast<long long>(std::max(0.0, seconds));
    // For 90061 seconds, 25 hours wrap to 1, 1501 minutes wrap to 1 and 1 second is left, which
    // gives "01:01:01".
    return fmt::format("{:02}:{:02}:{:02}", whole / 3600 % 24, whole / 60 % 60, whole % 60);
}

// The unlock view

void SampleUnitUnlockableView::OnCreate() {
    if (_widgets.SkipButton) {
        _widgets.SkipButton->OnClick.Add(this, [this] {
            // The unit is looked up at the click, not when the handler is added, so the button
            // follows whichever unit the view holds by then.
            if (auto* unit = Model()) unit->TrySkipUnlock();
        });
    }
}

// SetModel calls this while _model still points at the old unit, so the handlers come off the
// right one.
void SampleUnitUnlockableView::PreModelSetHandler() {
    _model->OnUnlockStarted.Remove(this, &SampleUnitUnlockableView::OnUnlockStarted);
    _model->OnUnlockFinished.Remove(this, &SampleUnitUnlockableView::OnUnlockFinished);
}

void SampleUnitUnlockableView::ModelHandler() {
    const bool inProgress = _model->LockStatus() == balance::LockStatuses::InProgress;
    ShowSkip(inProgress);
    _model->OnUnlockStarted.Add(this, &SampleUnitUnlockableView::OnUnlockStarted);
    _model->OnUnlockFinished.Add(this, &SampleUnitUnlockableView::OnUnlockFinished);
    // The handlers are called by hand because a unit picked in the middle of its unlock has
    // already sent its start event. In any other state the second branch clears what the previous
    // unit left on show.
    if (_model->IsUnlockable() && inProgress) {
        OnUnlockStarted(*_model);
    } else {
        OnUnlockFinished(*_model);
    }
}

void SampleUnitUnlockableView::OnUnlockStarted(balance::IUnlockableUnit& unit) {
    // An earlier countdown has to end first, or two routines would take time off the same
    // _timeToUnlock.
    _progress.Stop();
    _timeToUnlock = unit.TimeToUnlock();
    // The total is never less than the time left, so the fill starts at 1 at most: 30 seconds left
    // of a stated 20 makes the total 30.
    _unlockTime = std::max(_timeToUnlock, unit.UnlockTime());
    ShowSkip(true);
    if (_widgets.TimeLeftText) _widgets.TimeLeftText->GetObject().SetActive(true);
    _progress = StartRoutine(Progress());
}

void SampleUnitUnlockableView::OnUnlockFinished(balance::IUnlockableUnit&) {
    _progress.Stop();
    ShowSkip(false);
    SetFill(0);
    if (_widgets.TimeLeftText) _widgets.TimeLeftText->GetObject().SetActive(false);
}

void SampleUnitUnlockableView::ShowSkip(bool shown) {
    if (_widgets.SkipButton) _widgets.SkipButton->GetObject().SetActive(shown);
    if (_widgets.Indicator) _widgets.Indicator->SetActive(shown);
}

void SampleUnitUnlockableView::SetFill(float fill) {
    if (_widgets.Progress) _widgets.Progress->SetValue(fill);
    if (_widgets.RadialFill) _widgets.RadialFill->SetFillAmount(fill);
}

// Ends by itself once the unit is gone or its unlock is no longer in progress, as the condition is
// checked again each time round.
Routine SampleUnitUnlockableView::Progress() {
    while (Model() && Model()->LockStatus() == balance::LockStatuses::InProgress) {
        co_await EndOfFrame();
        if (_widgets.TimeLeftText) _widgets.TimeLeftText->SetText(FormatUnlockTime(_timeToUnlock));
        // The fill is the share still to wait, so it shrinks: 30 seconds left of 120 gives 0.25. A
        // total of zero gives an empty fill instead of a division by zero.
        SetFill(_unlockTime > 0 ? static_cast<float>(_timeToUnlock / _unlockTime) : 0);
        // The time is counted down here and not read from the unit again until the next
        // OnUnlockStarted.
        _timeToUnlock -= Time::Delta();
    }
}

// The unit button

void SampleUnitButton::OnCreate() {
    _button->OnClick.Add(this, [this] {
        if (auto* unit = Model()) OnClick.Invoke(unit->Id());
    });
}

void SampleUnitButton::ModelHandler() {
    if (_iconImage) _iconImage->SetSprite(Sprite(_model->ImageSource()));
    // The small unlock view on the button follows the same unit through its unlock interface.
    if (_unlockableImage) _unlockableImage->SetModel(_model);
}

// Name and description

void SampleUnitDataView::PreModelSetHandler() {
    _model->OnDescriptionChange.Remove(this, &SampleUnitDataView::OnDescriptionChange);
}

void SampleUnitDataView::ModelHandler() {
    _nameText->SetText(_model->Name());
    _descriptionText->SetText(_model->Description());
    _model->OnDescriptionChange.Add(this, &SampleUnitDataView::OnDescriptionChange);
}

void SampleUnitDataView::OnDescriptionChange(balance::IUnitDisplayData&, std::string description) {
    _descriptionText->SetText(description);
}

// Level

void SampleUnitLevelView::PreModelSetHandler() { _model->OnLevelChange.Remove(this, &SampleUnitLevelView::Show); }

void SampleUnitLevelView::ModelHandler() {
    // The event reports only later changes, so the present level is shown by a direct call.
    _model->OnLevelChange.Add(this, &SampleUnitLevelView::Show);
    Show(*_model, _model->Level());
}

void SampleUnitLevelView::Show(balance::IUnitLevel&, int) {
    _levelText->SetText(fmt::format("level {}/{}", _model->Level(), _model->MaxLevel()));
}

// Price

void SampleUnitProductView::OnCreate() {
    _upgradeButton->OnClick.Add(this, [this] {
        // The balance is fetched at the click, so the purchase is tried against what the wallet
        // holds then.
        if (auto* unit = Model()) unit->TryBuy(Balance());
    });
    _downgradeButton->OnClick.Add(this, [this] {
        if (auto* unit = Model()) unit->TrySell(Balance());
    });
}

void SampleUnitProductView::PreModelSetHandler() {
    _model->OnCostChange.Remove(this, &SampleUnitProductView::OnCostChange);
    // A product need not be unlockable; the cast gives null for one that is not, here and in
    // ModelHandler alike.
    if (auto* unlockable = dynamic_cast<balance::IUnlockableUnit*>(_model)) {
        unlockable->OnUnlockStarted.Remove(this, &SampleUnitProductView::OnUnlockChange);
        unlockable->OnUnlockFinished.Remove(this, &SampleUnitProductView::OnUnlockChange);
    }
}

void SampleUnitProductView::OnUnlockChange(balance::IUnlockableUnit&) {
    if (Model()) ShowCost();
}

void SampleUnitProductView::ModelHandler() {
    _model->OnCostChange.Add(this, &SampleUnitProductView::OnCostChange);
    // A running unlock refuses purchases, so the buttons follow it too.
    if (auto* unlockable = dynamic_cast<balance::IUnlockableUnit*>(_model)) {
        unlockable->OnUnlockStarted.Add(this, &SampleUnitProductView::OnUnlockChange);
        unlockable->OnUnlockFinished.Add(this, &SampleUnitProductView::OnUnlockChange);
    }
    // The buttons follow the wallet too: topping it up makes a price affordable without a change of price.
    _currencyBalance->OnBalanceChange.Remove(this, &SampleUnitProductView::OnBalanceChange);
    // Taken off and put back, the wallet's handler is on once however many units have been shown,
    // since PreModelSetHandler leaves it in place.
    _currencyBalance->OnBalanceChange.Add(this, &SampleUnitProductView::OnBalanceChange);
    ShowCost();
}

void SampleUnitProductView::OnBalanceChange(balance::IUpgradeCurrencyBalance&) {
    // The wallet is still followed after the view has lost its unit, and ShowCost needs one.
    if (Model()) ShowCost();
}

void SampleUnitProductView::OnCostChange(balance::IUnitProduct&, balance::IUpgradeCost*) { ShowCost(); }

void SampleUnitProductView::ShowCost() {
    _costDisplay->SetCost(_model->Cost());
    _refundDisplay->SetCost(_model->Refund());
    // An upgrade that can't be bought stays visible but disabled, while a downgrade that can't be
    // sold is hidden.
    _upgradeButton->SetInteractable(_model->CanBuy(Balance()));
    _downgradeButton->GetObject().SetActive(_model->CanSell());
}

// The icon's pulse

void IconByLevelAnimation::PreModelSetHandler() { _model->OnLevelChange.Remove(this, &IconByLevelAnimation::Pulse); }

void IconByLevelAnimation::ModelHandler() { _model->OnLevelChange.Add(this, &IconByLevelAnimation::Pulse); }

void IconByLevelAnimation::Pulse(balance::IUnitLevel&, int) {
    SceneObject& object = GetObject();
    // Back to full size first: a level change in mid-pulse would otherwise start from, say, 1.06
    // and return to that.
    object.SetLocalScale(1);
    Tweens::Kill(object, false);
    // Two yoyo loops go up to 1.1 and back, 0.1 seconds in all.
    Tweens::Scale(object, 1.1f, 0.05f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
}

// The window

void SampleUnitUpgradeWindow::Initialize(const std::vector<std::shared_ptr<balance::UnitModel>>& models,
                                         framework::ILoggerService& logger) {
    _logger = logger;
    for (size_t i = 0; i < models.size(); ++i) {
        if (i < _widgets.Buttons.size()) {
            _widgets.Buttons[i]->SetModel(models[i].get());
            _widgets.Buttons[i]->OnClick.Add(this, &SampleUnitUpgradeWindow::OnButtonClick);
        }
        // Units beyond the last button are still stored, though no click here leads to them. Of
        // two units with the same id, the later one stays in the map.
        _currentModels[models[i]->Id()] = models[i];
    }
    if (!models.empty()) Refresh(*models.front());
}

void SampleUnitUpgradeWindow::Refresh(balance::UnitModel& unit) {
    _widgets.LevelView->SetModel(&unit);
    _widgets.DataView->SetModel(&unit);
    _widgets.ProductView->SetModel(&unit);
    _widgets.UnlockableView->SetModel(&unit);
    _widgets.IconAnimation->SetModel(&unit);
}

void SampleUnitUpgradeWindow::OnButtonClick(std::string id) {
    const auto found = _currentModels.find(id);
    if (found == _currentModels.end()) {
        if (_logger) {
            _logger->PrintLog(fmt::format("SampleUnitUpgradeWindow.Refresh: model \"{}\" not found!", id),
                              LogType::Error);
        }
        // An unknown id leaves the panel on its present unit and raises no OnUnitSelected.
        return;
    }
    Refresh(*found->second);
    // Raised after the panel has changed, so listeners find the new unit on show.
    OnUnitSelected.Invoke(id);
}

void SampleHardCurrencyRpmView::ExtendedStart() {
    if (!_amountText) _amountText = GetObject().GetComponentInChildren<Text>();
}

}  // namespace orbika::samples
