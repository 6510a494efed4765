/*
 * Fills the control panel from the station's events: a row for a resource with its stock, rates
 * and bar, and the crew's schedule with its clock and phases. Both kinds of view subscribe in
 * OnEnable, then call their own handlers once to catch up on what changed while they were off, and
 * unsubscribe in OnDisable. A row turns stock and consumption into shares of the same store, and
 * its bar raises the alert by comparing the two. Hints are sent out as signals, and the panel's
 * window dismisses them when it starts to hide. The low power popup and the button that opens the
 * panel are here too.
 */
#include "resources/ui/control_panel.h"

#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/controls/button.h"
#include "engine/controls/slider.h"
#include "engine/data/numbers.h"
#include "engine/text/localized_text.h"
#include "engine/text/text.h"
#include "framework/services/localization.h"
#include "framework/services/logging.h"
#include "resources/api/station_resources.h"
#include "resources/ui/gauges.h"
#include "sdk/api/menu_analytics.h"
#include "ui/kit/buttons/button_extended.h"

namespace orbika::resources {
namespace {

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

Vec2 WorldXY(const SceneObject& object) {
    const Vec3 at = object.Position();
    return {at.x, at.y};
}

}  // namespace

// The bar of a row

void ControlPanelProgressbarView::Start() { ActivateCriticalLevel(_criticalLevel > _level); }

float ControlPanelProgressbarView::Width() const {
    return _widgets.SliderVisualRect ? _widgets.SliderVisualRect->Width() : 0;
}

// The level is recorded at once, even while the bar is still sliding, so the alert answers to the
// real stock and not to what the bar shows.
void ControlPanelProgressbarView::SetLevel(float value, bool instantly) {
    if (instantly) {
        // A slide still waiting would otherwise start later and drag the bar to an outdated level.
        _slides.Stop();
        if (_widgets.Bar) _widgets.Bar->SetValue(value);
        SetFutureIncomeFill(0);
    } else if (_widgets.Bar) {
        // The second fill marks the target straight away, and is cleared when the last slide asked
        // for ends. With a width of 200 and a level of 0.6 it is 120 wide until then.
        SetFutureIncomeFill(Width() * value);
        _slides.SlideTo(
            {[this] { return _widgets.Bar->Value(); }, {this, [this](float level) { _widgets.Bar->SetValue(level); }}},
            value, {this, [this] { SetFutureIncomeFill(0); }});
    }
    _level = value;
    ActivateCriticalLevel(value < _criticalLevel);
}

// The threshold can move while the stock stands still, so the alert is worked out again from the
// last level. A level equal to the threshold is not critical.
void ControlPanelProgressbarView::SetCriticalLevel(float value) {
    _criticalLevel = value;
    ActivateCriticalLevel(_level < value);
}

void ControlPanelProgressbarView::ActivateCriticalLevel(bool activate) {
    _isCritical = activate;
    if (_widgets.NormalFill) _widgets.NormalFill->GetObject().SetActive(!activate);
    if (_widgets.CriticalFill) _widgets.CriticalFill->GetObject().SetActive(activate);
    SetShown(_widgets.AlertIcon, activate);
}

// Only the width changes; the height is read back and kept.
void ControlPanelProgressbarView::SetFutureIncomeFill(float width) {
    if (!_widgets.FutureIncomeFill) return;
    _widgets.FutureIncomeFill->SetSizeDelta({width, _widgets.FutureIncomeFill->SizeDelta().y});
}

// A resource's row

void ControlPanelResourceView::OnCreate() {
    // The resource is looked up this once, so it has to be in the storage before the row is
    // created. If it is not found, the row logs an error when enabled and stays without updates.
    _resource = GetResource();
    if (_widgets.HintClickZone) _widgets.HintClickZone->OnClick.Add(this, &ControlPanelResourceView::ShowHint);
}

void ControlPanelResourceView::OnEnable() {
    if (!_resource) {
        _logger->PrintLog(
            "Resource reference has not been set on ControlPanelResourceView component on " + GetObject().Name(),
            LogType::Error);
        return;
    }
    // The change passed by the event is ignored: the row reads the current amount and room, so it
    // cannot drift from the store by adding up differences.
    _resource->OnAmountChanged.Add(this, [this](float) { StoreUpdate(false); });
    _resource->OnMaxAmountChanged.Add(this, [this](float) { StoreUpdate(false); });
    if (_cycleManager) _cycleManager->OnStateChanged.Add(this, [this](const crew::Phase&) { IncomeUpdate(); });
    if (_consumerRegister)
        _consumerRegister->OnResourceConsumerChanged.Add(this, &ControlPanelResourceView::OnRateChanged);
    // Food consumption reports through its own event, but it shares the handler, which passes over
    // changes to other resources.
    if (_foodConsumption) _foodConsumption->OnChangeConsumptionRate.Add(this, &ControlPanelResourceView::OnRateChanged);
    if (_generationManager) {
        _generationManager->OnResourceRateChanged.Add(this, [this](AStationResource& resource) {
            // The event is raised for any resource, so the row picks out its own by address.
            if (&resource == _resource) IncomeUpdate();
        });
    }
    // The bar jumps to the stock here, as sliding from the level it had when the row was last
    // shown would present an old change as a new one.
    StoreUpdate(true);
    IncomeUpdate();
    ConsumptionUpdate();
}

// Listeners were added with this row as owner, so one RemoveAll for each event also takes off the
// lambdas. Left in place, they would pile up with every enabling.
void ControlPanelResourceView::OnDisable() {
    if (!_resource) return;
    _resource->OnAmountChanged.RemoveAll(this);
    _resource->OnMaxAmountChanged.RemoveAll(this);
    if (_cycleManager) _cycleManager->OnStateChanged.RemoveAll(this);
    if (_consumerRegister) _consumerRegister->OnResourceConsumerChanged.RemoveAll(this);
    if (_foodConsumption) _foodConsumption->OnChangeConsumptionRate.RemoveAll(this);
    if (_generationManager) _generationManager->OnResourceRateChanged.RemoveAll(this);
}

float ControlPanelResourceView::GetResourceConsumptionRate() const {
    return _consumerRegister && _resource ? _consumerRegister->GetResourceConsumptionRate(*_resource) : 0;
}

// Converts nothing: the value must already be a rate per minute.
std::string ControlPanelResourceView::PerMinute(float value) const {
    // As the stock reads, where a rate past an int read 2147483647.
    return StockFigure(value) + "/" + _localization->GetTranslation(kMinuteValueLocKey);
}

// The threshold is a share of the room, so it is renewed along with the level whenever the stock
// or the room changes. SetLevel comes last and settles the alert from both new values.
void ControlPanelResourceView::StoreUpdate(bool instantly) {
    if (_widgets.ResourceStore) {
        _widgets.ResourceStore->SetText(StockText(_resource->Amount, _resource->MaxAmount));
    }
    CriticalLevelUpdate();
    if (_widgets.Progressbar) _widgets.Progressbar->SetLevel(_resource->ShareOf(_resource->Amount), instantly);
}

void ControlPanelResourceView::IncomeUpdate() {
    if (!_widgets.Income) return;
    const float perSecond = _generationManager ? _generationManager->ResourceGenerationPerSecond(*_resource) : 0;
    // Generation is counted per second and consumption per minute, so only income is multiplied:
    // 0.5 a second reads as 30 a minute.
    _widgets.Income->SetText(PerMinute(perSecond * kSecondsInMin));
}

void ControlPanelResourceView::ConsumptionUpdate() {
    if (_widgets.Consumption) _widgets.Consumption->SetText("-" + PerMinute(GetResourceConsumptionRate()));
}

// Critical below one minute's stock.
void ControlPanelResourceView::CriticalLevelUpdate() {
    if (_widgets.Progressbar) _widgets.Progressbar->SetCriticalLevel(_resource->ShareOf(GetResourceConsumptionRate()));
}

void ControlPanelResourceView::OnRateChanged(const ResourceConsumerChangedEventArgs& args) {
    if (args.StationResource != _resource) return;
    CriticalLevelUpdate();
    ConsumptionUpdate();
}

void ControlPanelResourceView::ShowHint() {
    if (!_widgets.HintClickZone) return;
    const Vec2 at = WorldXY(_widgets.HintClickZone->GetObject());
    ui::ShowHintSignalArgs args({_localization->GetTranslation(_hintText)});
    args.SetPosition(at, {at.x, 0}).SetTextSettings(5, -1);
    _showHint->Dispatch(args);
}

// Each kind of row differs only in the resource type it asks for; the rest is shared through the
// base view.
AStationResource* ControlPanelPowerView::GetResource() const {
    return _resourceStorage ? _resourceStorage->GetStationResource<PowerStationResource>() : nullptr;
}
AStationResource* ControlPanelOxygenView::GetResource() const {
    return _resourceStorage ? _resourceStorage->GetStationResource<OxygenStationResource>() : nullptr;
}
AStationResource* ControlPanelFoodView::GetResource() const {
    return _resourceStorage ? _resourceStorage->GetStationResource<FoodStationResource>() : nullptr;
}

// The schedule

void ControlPanelPhaseView::SetBeginTime(const std::string& text) {
    if (_widgets.StartTimeText) _widgets.StartTimeText->SetText(text);
}

// A row that is not finished is either current or still to come. Both start with an empty slider,
// and progress ticks then fill the current one.
void ControlPanelPhaseView::SetFinishedPhase(bool finished) {
    SetShown(_widgets.FinishedPhase, finished);
    SetShown(_widgets.ActivePhase, !finished);
    if (!finished && _widgets.PhaseSlider) _widgets.PhaseSlider->SetValue(0);
}

void ControlPanelPhaseView::UpdatePhaseValue(float value) {
    if (_widgets.PhaseSlider) _widgets.PhaseSlider->SetValue(value);
}

void ControlPanelPhaseView::ActiveIconState(bool active) {
    if (_widgets.PhaseIcon) _widgets.PhaseIcon->SetColor(active ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0.52f});
}

namespace {

struct PhaseLook {
    crew::ECrewMemberCyclePhase Phase;
    const char* NameKey;
    const char* Sprite;
};

// The order here is the order of the rows in the widgets, and decides which phases count as
// finished: during Work, at index 2, rows 0 and 1 are finished and row 2 is active. The widgets
// need a slot for each entry, though a slot may be empty.
constexpr PhaseLook kPhases[] = {
    {crew::ECrewMemberCyclePhase::Sleep, "Menus/control_panel_phase_sleep", "UI/Icons/ui_icn_phase_sleep"},
    {crew::ECrewMemberCyclePhase::Eat, "Menus/control_panel_phase_eat", "UI/Icons/ui_icn_phase_eat"},
    {crew::ECrewMemberCyclePhase::Work, "Menus/control_panel_phase_work", "UI/Icons/ui_icn_phase_work"},
    {crew::ECrewMemberCyclePhase::Decontamination, "Menus/control_panel_phase_decontamination",
     "UI/Icons/ui_icn_phase_decontamination"},
    {crew::ECrewMemberCyclePhase::AfterHours, "Menus/control_panel_phase_after_hours",
     "UI/Icons/ui_icn_phase_after_hours"},
};
// Counted from zero in kPhases; it must move if Decontamination does.
constexpr int kDecontaminationRow = 3;

}  // namespace

// Part minutes are dropped and the hours wrap at a day: 1505.9 minutes become 1505, which is 25
// hours and 5 minutes and reads 01:05 after the prefix.
std::string ControlPanelScheduleView::ClockText(TimeSpan time) {
    const int64_t minutes = ToInt64(std::floor(time.TotalMinutes()));
    return fmt::format("{}{:02}:{:02}", kClockTextKey, (minutes / 60) % 24, minutes % 60);
}

void ControlPanelScheduleView::OnEnable() {
    if (!_cycleManager) return;
    // OnDisable leaves the hint button's listener in place, so the flag keeps a second enabling
    // from adding it again and sending the hint twice.
    if (!std::exchange(_init, true) && _widgets.HintButton) {
        _widgets.HintButton->OnClick.Add(this, &ControlPanelScheduleView::ShowHint);
    }
    _cycleManager->OnStateChanged.Add(this, &ControlPanelScheduleView::OnPhaseChanged);
    _cycleManager->OnTickInGameTimer.Add(this, &ControlPanelScheduleView::OnClock);
    _cycleManager->OnTickPhaseProgress.Add(this, &ControlPanelScheduleView::OnProgress);
    _cycleManager->OnUpdateCrewCycle.Add(this, &ControlPanelScheduleView::OnPhaseTimes);
    // The phase goes first, because OnProgress writes to the row that it selects. Progress shows 0
    // until the next tick brings the real value.
    OnPhaseChanged(_cycleManager->GetCurrState());
    OnClock(_cycleManager->CurrentInGameTime());
    OnProgress(0);
    OnPhaseTimes(_cycleManager->PhasesConfig());
}

void ControlPanelScheduleView::OnDisable() {
    if (!_cycleManager) return;
    _cycleManager->OnStateChanged.RemoveAll(this);
    _cycleManager->OnTickInGameTimer.RemoveAll(this);
    _cycleManager->OnTickPhaseProgress.RemoveAll(this);
    _cycleManager->OnUpdateCrewCycle.RemoveAll(this);
}

void ControlPanelScheduleView::OnPhaseChanged(const crew::Phase& phase) {
    if (!GetObject().IsActiveInHierarchy()) return;
    // With no phase running, the picture, the name and the current row stay as they were, and the
    // rows are painted again from them.
    if (phase.Cycle != crew::ECrewMemberCyclePhase::None) {
        const auto* look = std::ranges::find(kPhases, phase.Cycle, &PhaseLook::Phase);
        if (look == std::end(kPhases)) {
            // Thrown before the current row is touched, so an unlisted phase leaves the view on
            // the last known one.
            throw std::invalid_argument(fmt::format("Phase: {} isn't processed", EnumName(phase.Cycle)));
        }
        _currentPhase = static_cast<int>(look - std::begin(kPhases));
        if (_widgets.PhaseImage) _widgets.PhaseImage->SetSprite(look->Sprite);
        if (_widgets.PhaseText) {
            // A term follows the language, and the testers' terms in place of texts.
            if (const Ref<LocalizedText> term = _widgets.PhaseText->GetObject().GetComponent<LocalizedText>()) {
                term->SetTerm(look->NameKey);
            } else {
                _widgets.PhaseText->SetText(_localization->GetTranslation(look->NameKey));
            }
        }
    }
    // The whole list is repainted, not just the old and new rows, so a jump from Sleep to Work
    // also marks Eat as finished.
    for (int i = 0; i < std::ssize(_widgets.Phases); ++i) {
        if (!_widgets.Phases[i]) continue;
        _widgets.Phases[i]->SetFinishedPhase(i < _currentPhase);
        _widgets.Phases[i]->ActiveIconState(i == _currentPhase);
    }
}

void ControlPanelScheduleView::OnClock(TimeSpan time) {
    if (GetObject().IsActiveInHierarchy() && _widgets.TimeText) _widgets.TimeText->SetText(ClockText(time));
}

void ControlPanelScheduleView::OnProgress(float value) {
    if (!GetObject().IsActiveInHierarchy()) return;
    if (const auto& row = _widgets.Phases[_currentPhase]) row->UpdatePhaseValue(value);
}

void ControlPanelScheduleView::OnPhaseTimes(const std::vector<crew::Phase>& phases) {
    for (const crew::Phase& phase : phases) {
        const auto* look = std::ranges::find(kPhases, phase.Cycle, &PhaseLook::Phase);
        // Unlike a change of phase, a configured phase without a row is simply skipped.
        if (look == std::end(kPhases)) continue;
        const int row = static_cast<int>(look - std::begin(kPhases));
        if (!_widgets.Phases[row]) continue;
        const float inGame = _cycleManager->RealTimeToCrew(phase.StartTime);
        const std::string clock = ClockText(TimeSpan::FromSeconds(inGame));
        // ClockText always begins with the prefix, so cutting its length leaves the bare time:
        // 30600 seconds in the crew's time give 08:30.
        _widgets.Phases[row]->SetBeginTime(clock.substr(std::string_view(kClockTextKey).size()));
        if (row == kDecontaminationRow) {
            // A phase with no duration hides its row, and the flag makes ShowHint leave out its
            // line as well.
            _haveHygienePhase = phase.Duration > 0;
            _widgets.Phases[row]->GetObject().SetActive(_haveHygienePhase);
        }
    }
}

void ControlPanelScheduleView::ShowHint() {
    std::vector<std::string> lines;
    for (int i = 0; i < std::ssize(_widgets.Phases); ++i) {
        if (!_widgets.Phases[i] || (i == kDecontaminationRow && !_haveHygienePhase)) continue;
        lines.push_back(_localization->GetTranslation(_widgets.Phases[i]->GetPhaseHint()));
    }
    // Without a place of its own, the hint appears at the view itself.
    const Vec2 at = _widgets.HintLocation ? WorldXY(*_widgets.HintLocation) : WorldXY(GetObject());
    ui::ShowHintSignalArgs args(std::move(lines));
    args.SetPosition(at, at).SetScale({1.3f, 1.3f}).SetInvertVertical(true).SetTextSettings(-1, 80);
    _showHint->Dispatch(args);
}

// The windows

void ControlPanelView::OnCreate() {
    BaseAnimatedWindow::OnCreate();
    // The rows and the schedule only open hints, so the window sends the dismissal as soon as
    // hiding starts.
    StartHideEvent.Add(this, [this](ui::WindowLayers) { _hideHint->Dispatch(); });
}

void LowPowerPopup::OnCreate() {
    BaseAnimatedWindow::OnCreate();
    // The OK button replays the close button's click, so whatever listens there handles both ways
    // out.
    if (_okButton && CloseButton) _okButton->OnClick.Add(this, [this] { CloseButton->OnClick.Invoke(); });
}

void LowPowerPopup::OnEnable() {
    BaseAnimatedWindow::OnEnable();
    _analytics->OnNavigationEvent("LowPowerPopup:OPEN");
}

void LowPowerPopup::OnDisable() {
    // Reported before the base class handles the disabling, mirroring OnEnable, where the base
    // class goes first.
    _analytics->OnNavigationEvent("LowPowerPopup:CLOSE");
    BaseAnimatedWindow::OnDisable();
}

// Replaces whatever was listening, so the button has one action at a time.
void ControlPanelButtonView::OnSettingsButtonClick(Callback<> action) {
    if (!_settingsButton) return;
    _settingsButton->OnClick.Clear();
    _settingsButton->OnClick.Add(std::move(action));
}

void ControlPanelButtonView::RemoveListener(const Callback<>& action) {
    if (_settingsButton) _settingsButton->OnClick.Remove(action);
}

// As the view drops earlier listeners, registering again still opens a single window per click.
void ControlPanelButtonMediator::OnRegister() {
    _view->OnSettingsButtonClick({this, &ControlPanelButtonMediator::OpenWindow});
}

void ControlPanelButtonMediator::OpenWindow() {
    _openWindow->Open<ControlPanelView>({.QueueOptions = ui::QueueOptions::Force});
}

}  // namespace orbika::resources
