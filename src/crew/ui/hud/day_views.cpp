/*
 * Puts the crew's time of day, phase and morale on the HUD and builds the morale window. The
 * clock, phase bar and banner subscribe to the cycle manager and turn its events into text, fill
 * and tweens. For the HUD button, a mediator polls the anxiety manager and hands the numbers to a
 * view that animates them; a tap dispatches a request for the window. The window redraws its panel
 * from the same manager while it is enabled. The manager speaks in anxiety, and the views show
 * morale, which is 1 minus anxiety, so check which of the two a parameter expects.
 */
#include "crew/ui/hud/day_views.h"

#include "crew/api/crew_cycle.h"
#include "crew/api/crew_needs.h"
#include "engine/data/format.h"
#include "engine/data/numbers.h"
#include "engine/tweens/tweens.h"
#include "engine/tweens/ui_tweens.h"
#include "sdk/api/crew_analytics.h"
#include "ui/api/hints.h"
#include "ui/kit/widgets/hint_bubble.h"
#include "ui/windows/window_frames.h"

namespace orbika::crew {
namespace {

// None and values outside the enum both give an empty sprite. ChangeState filters None out
// beforehand, so there an empty result means an unhandled phase.
Sprite PhaseSprite(ECrewMemberCyclePhase phase) {
    switch (phase) {
        case ECrewMemberCyclePhase::Sleep: return "UI/Icons/ui_icn_phase_sleep";
        case ECrewMemberCyclePhase::Eat: return "UI/Icons/ui_icn_phase_eat";
        case ECrewMemberCyclePhase::Work: return "UI/Icons/ui_icn_phase_work";
        case ECrewMemberCyclePhase::AfterHours: return "UI/Icons/ui_icn_phase_after_hours";
        case ECrewMemberCyclePhase::Decontamination: return "UI/Icons/ui_icn_phase_decontamination";
        case ECrewMemberCyclePhase::None: break;
    }
    return {};
}

// Unlike PhaseSprite, this accepts None, with an empty term, and throws on a value that no case
// handles. A new phase needs a case in both functions.
const char* PhaseTerm(ECrewMemberCyclePhase phase) {
    switch (phase) {
        case ECrewMemberCyclePhase::Decontamination: return "Menus/control_panel_phase_decontamination";
        case ECrewMemberCyclePhase::Eat: return "Menus/control_panel_phase_eat";
        case ECrewMemberCyclePhase::Sleep: return "Menus/control_panel_phase_sleep";
        case ECrewMemberCyclePhase::Work: return "Menus/control_panel_phase_work";
        case ECrewMemberCyclePhase::AfterHours: return "Menus/control_panel_phase_after_hours";
        case ECrewMemberCyclePhase::None: return "";
    }
    throw std::invalid_argument("Phase: " + std::to_string(static_cast<int>(phase)) + " isn't processed");
}

}  // namespace

// The clock

void UIClockView::ExtendedStart() {
    if (!_cycleManager) return;
    // The events report later changes, so the current phase and time are pushed by hand below;
    // otherwise the clock would keep its built look until the next event.
    _cycleManager->OnStateChanged.Add(this, &UIClockView::ChangeState);
    _cycleManager->OnTickInGameTimer.Add(this, &UIClockView::TickTimer);
    ChangeState(_cycleManager->GetCurrState());
    TickTimer(_cycleManager->CurrentInGameTime());
}

void UIClockView::OnDestroy() {
    if (!_cycleManager) return;
    _cycleManager->OnStateChanged.RemoveAll(this);
    _cycleManager->OnTickInGameTimer.RemoveAll(this);
}

void UIClockView::TickTimer(TimeSpan time) {
    // Ticks that arrive while the clock is hidden are dropped, not queued; the next tick after it
    // is shown carries the full time anyway.
    if (!GetObject().IsActiveInHierarchy()) return;
    const int64_t minutes = static_cast<int64_t>(time.TotalMinutes());
    // The time may run past one day, so hours wrap at 24: 1505 minutes give 25 % 24 = 1 hour and 5
    // minutes, shown as 01:05.
    _clockText->SetText(Format("{0:00}:{1:00}", minutes / 60 % 24, minutes % 60));
}

void UIClockView::ChangeState(Phase phase) {
    if (!GetObject().IsActiveInHierarchy() || phase.Cycle == ECrewMemberCyclePhase::None) return;
    const Sprite sprite = PhaseSprite(phase.Cycle);
    if (!sprite) throw std::invalid_argument("Phase: " + EnumName(phase.Cycle) + " isn't processed");
    ChangeSpriteSequence(sprite);
}

void UIClockView::ChangeSpriteSequence(Sprite sprite) {
    // The previous change is finished first, so that two sequences never fade the same image
    // against each other.
    _changeSequence.Complete();
    Ref<Image> image = _stateImage;
    // Half the time fades out and half fades in: 0.75 seconds each with the default 1.5. The
    // sprite is swapped between them, at zero alpha, so the switch itself isn't seen.
    const float half = _changeSpriteDuration / 2;
    _changeSequence = Tweens::Sequence(this)
                          .Append(Tweens::Fade(image, 0, half)
                                      .OnComplete(this,
                                                  [image, sprite] {
                                                      // The callback runs later and holds its own
                                                      // reference, so it checks that the image still
                                                      // exists.
                                                      if (image) image->SetSprite(sprite);
                                                  }))
                          .Append(Tweens::Fade(image, 1, half));
}

// The phase bar

void UIPhaseProgressBar::Start() {
    // The event just moves the target; Update does the visible movement.
    if (_cycleManager) _cycleManager->OnTickPhaseProgress.Add(this, &UIPhaseProgressBar::SetValue);
}

void UIPhaseProgressBar::Update() {
    const float value = _fill->FillAmount();
    // Each frame closes a share of the remaining gap, 2 times the frame time, so the bar moves
    // fast at first and then settles. From 0.2 towards 0.8 with a 0.05 second frame, it goes to
    // 0.2 + 0.6 * 0.1 = 0.26. The clamp matters on very long frames: one full second would give
    // 1.4, which is held at 1.
    _fill->SetFillAmount(std::clamp(value + (_targetValue - value) * 2 * Time::Delta(), 0.0f, 1.0f));
}

// The banner

void UIChangePhaseAnimation::Start() {
    if (_cycleManager) _cycleManager->OnStateChanged.Add(this, &UIChangePhaseAnimation::ChangeStateAnimation);
    _phaseText->SetAlpha(0);
    // The banner is only seen while it speaks.
    _banner->GetObject().SetActive(false);
}

void UIChangePhaseAnimation::ChangeStateAnimation(Phase phase) {
    // The term is looked up before anything is touched, so an unhandled phase throws with the
    // banner as it was.
    const char* term = PhaseTerm(phase.Cycle);
    // The running sequence has to end before the banner is activated and measured below. Its
    // completion handler hides the banner, and a width read halfway through the widening would
    // become the width that the banner shrinks back to.
    _sequence.Complete();
    std::string text = *term ? _localization->GetTranslation(term) : "";
    // Reached by None, whose term is empty, and by a term whose translation is empty; the banner
    // then shows this literal word.
    if (text.empty()) text = "NULL";
    _phaseText->SetText(text);
    // Four equal steps share the total: with 3 seconds, 0.75 each to widen, show the text, fade it
    // and shrink.
    const float step = _totalDuration * 0.25f;
    _banner->GetObject().SetActive(true);
    Ref<SceneObject> banner(_banner->GetObject());
    const Vec2 size = _banner->SizeDelta();
    // The preferred width depends on the text, so this has to follow SetText. A banner 100 wide
    // with a text of 180 grows to 300, then returns to 100.
    const Vec2 wide{size.x + _phaseText->PreferredWidth() + 20, size.y};
    _sequence = Tweens::Sequence(this)
                    .Append(Tweens::SizeDelta(_banner, wide, step))
                    .Append(Tweens::Fade(_phaseText, 1, step))
                    .Append(Tweens::Fade(_phaseText, 0, step))
                    .Append(Tweens::SizeDelta(_banner, size, step))
                    .OnComplete(this, [banner] {
                        if (banner) banner->SetActive(false);
                    });
}

// The morale button

void StatisticButtonSlider::SetSlidersColor(float value, bool positive) {
    // The threshold is compared with the value itself, not with value / maximum, so it acts as a
    // ratio when the maximum is 1, as CheckForAlarm passes. Exactly 0.25 counts as critical and is
    // red.
    _mainMovementSlider->SetSliderColor(value > _criticalValue ? theme::kGreen : theme::kRed);
    _secondarySlider->SetSliderColor(positive ? theme::kTextGood : theme::kTextBad);
}

void StatisticButtonSlider::Redraw(float value, float maximum) {
    // Read before either bar is redrawn, because it is the old value that decides the direction.
    const float fill = _secondarySlider->CurrentValue();
    const bool rising = fill < value;
    SetSlidersColor(value, rising);
    // The bar that leads gets a zero duration and the other one follows over _animationDuration.
    // On a rise from 0.5 to 0.7 the secondary bar leads and the main one follows; on a fall from
    // 0.7 to 0.4 the main bar leads and the secondary trails, which leaves the lost part in view.
    _secondarySlider->Redraw(value, maximum, rising ? 0 : _animationDuration, 0.25f);
    _mainMovementSlider->Redraw(value, maximum, value > fill ? _animationDuration : 0, 0.25f);
}

UiNode<StatisticsButtonView> StatisticsButtonView::AddTo(Ui morale) {
    const auto outline1 = morale.Picture(kit::art::kCircle, theme::kRed).Named("Outline1").Stretch(-6).Hidden();
    const auto outline2 = morale.Picture(kit::art::kCircle, theme::kRed).Named("Outline2").Stretch(-6).Hidden();
    // The decorations must not take pointer input, or they could catch taps meant for the button.
    outline1->SetRaycastTarget(false);
    outline2->SetRaycastTarget(false);
    // The face starts as the one for full morale and is replaced at the first SetAlertState.
    const auto face = kit::IconButton(morale, MoraleSpriteCollection::GetMoraleSprite(1), kit::ButtonColor::Navy)
                          .Named("Morale")
                          .Stretch(0);
    const auto bars = morale.Child("Bars").Bottom(14, {8, 0, 8, -10});
    const auto secondary = GlidingBar(bars, theme::kTextGood, 14).Stretch(0);
    const auto main = GlidingBar(bars, theme::kGreen, 14).Stretch(0);
    const auto slider = morale.Add<StatisticButtonSlider>(Ref<TwoFactoredProgressBarView>(main),
                                                          Ref<TwoFactoredProgressBarView>(secondary));
    const auto alert = kit::Icon(morale, "UI/Icons/ui_icn_alert", 40).At(Anchor::kTopRight, 10, 10).Hidden();
    const auto delta = kit::Outlined(morale, {}, 34).At(Anchor::kRight, 150, -30).Size(160, 44);
    delta->SetRaycastTarget(false);
    return morale.Add<StatisticsButtonView>(Widgets{
        .AlertImage = alert.GetObject(),
        .Button = Ref<Button>(face),
        .Face = face->Icon(),
        .Slider = slider,
        .Delta = delta,
        .Outline1 = outline1,
        .Outline2 = outline2,
    });
}

void StatisticsButtonView::OnCreate() {
    // The animations change the outline colours and the label's height, so the resting values are
    // stored here, before any of them runs. Deactivation and PlayTextAnimation return to these
    // values.
    _outlineColor1 = _widgets.Outline1->GetColor();
    _outlineColor2 = _widgets.Outline2->GetColor();
    _baseYPosition = RectTransform::Of(_widgets.Delta->GetObject()).AnchoredPosition().y;
    // The slider gets a copy of the duration, so a later change to AnimationDuration reaches the
    // mediator's waits but not the bars.
    _widgets.Slider->Init(AnimationDuration);
    _widgets.Delta->SetAlpha(0);
}

void StatisticsButtonView::SetButtonAction(Callback<> action) {
    // The previous action is kept in order to be removed here, so a second call replaces the
    // action instead of making one tap run both.
    if (_action) _widgets.Button->OnClick.Remove(_action);
    _action = std::move(action);
    _widgets.Button->OnClick.Add(_action);
}

void StatisticsButtonView::SetAlertState(bool alert, float morale) {
    _widgets.AlertImage->SetActive(alert);
    _widgets.Face->SetSprite(MoraleSpriteCollection::GetMoraleSprite(morale));
    ActivateAlertOutline(alert);
}

// The mediator calls this at each check, not just on a change, so repeated calls with the same
// state have to be harmless: activation returns early on its flag, and deactivation merely writes
// the resting look again.
void StatisticsButtonView::ActivateAlertOutline(bool on) {
    if (!_widgets.Outline1 || !_widgets.Outline2) return;
    _widgets.Outline1->GetObject().SetActive(on);
    _widgets.Outline2->GetObject().SetActive(on);
    if (on)
        ActivateOutlineAnimation();
    else
        DeactivateOutlineAnimation();
}

void StatisticsButtonView::ActivateOutlineAnimation() {
    if (_isAlertOutlineActive) return;
    _isAlertOutlineActive = true;
    float delay = 0;
    for (const Ref<Image>& outline : {_widgets.Outline1, _widgets.Outline2}) {
        Ref<SceneObject> object(outline->GetObject());
        // The tweens are kept in the list so that deactivation can end them.
        _outlineTweens.push_back(
            Tweens::Scale(object, 1.25f, 1.2f).SetEase(Ease::OutCubic).SetLoops(-1).SetDelay(delay));
        _outlineTweens.push_back(Tweens::Fade(outline, 0, 1.2f).SetEase(Ease::Linear).SetLoops(-1).SetDelay(delay));
        // The second ring starts 0.6 seconds later, half of the 1.2 second loop, so one ring is
        // midway when the other begins.
        delay += 0.6f;
    }
}

void StatisticsButtonView::DeactivateOutlineAnimation() {
    for (Tween& tween : _outlineTweens) tween.Complete();
    _outlineTweens.clear();
    // The tweens leave the rings enlarged and faded, so colour and scale are written back after
    // they end; the next alert then starts from the resting look.
    _widgets.Outline1->SetColor(_outlineColor1);
    _widgets.Outline2->SetColor(_outlineColor2);
    _widgets.Outline1->GetObject().SetLocalScale(1.0f);
    _widgets.Outline2->GetObject().SetLocalScale(1.0f);
    _isAlertOutlineActive = false;
}

void StatisticsButtonView::SetProgressbar(float anxiety, float maximum) {
    const float morale = 1 - anxiety;
    _widgets.Slider->Redraw(morale, maximum);
    // _currentValue starts at -1, so the first reading sets the bars without a floating change. It
    // is updated after this call because PlayTextAnimation subtracts it as the old value: morale
    // going from 0.5 to 0.6 shows a gain of 10 percent.
    if (_currentValue >= 0 && morale != _currentValue) PlayTextAnimation(morale, morale > _currentValue);
    _currentValue = morale;
}

void StatisticsButtonView::PlayTextAnimation(float morale, bool positive) {
    const Ref<Text>& text = _widgets.Delta;
    // A loss already carries its minus sign from the number, so a sign is added just for a gain.
    text->SetText((positive ? "+" : "") + FormatNumber(morale - _currentValue, "P0"));
    text->SetColor(positive ? theme::kTextGood : theme::kTextBad);
    // The old rise is ended before position and alpha are reset: its handler sets alpha to 0 and
    // would hide the new figure if it ran after SetAlpha(1).
    _textRise.Complete();
    _textFade.Complete();
    RectTransform& rect = RectTransform::Of(text->GetObject());
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, _baseYPosition});
    text->SetAlpha(1);
    Ref<Text> label = text;
    _textRise =
        Tweens::AnchoredMoveY(Ref<RectTransform>(rect), _baseYPosition + _textOffset * 4, 1).OnComplete(this, [label] {
            if (label) label->SetAlpha(0);
        });
}

void StatisticsButtonMediator::Start() {
    // The request is built once and dispatched again at each tap.
    _windowRequest = ui::RequestFor<StatisticsWindowView>({.QueueOptions = ui::QueueOptions::Force});
    _view->SetButtonAction(Callback<>(this, &StatisticsButtonMediator::OpenWindow));
    // Draws the first state at once, without waiting for the routine, and gives the view a value
    // to compare later ones with.
    CheckForAlarm();
    // The event only raises a flag, so a burst of changes leads to one redraw by the routine.
    _anxiety->OnParametersChange.Add(this, [this] { _needChanged = true; });
    _routine = StartRoutine(CheckChangesRoutine());
}

void StatisticsButtonMediator::OnDestroy() { _anxiety->OnParametersChange.RemoveAll(this); }

void StatisticsButtonMediator::OpenWindow() { _openWindow->Dispatch(_windowRequest); }

void StatisticsButtonMediator::CheckForAlarm() {
    const float ratio = _anxiety->TotalAnxietyRatio;
    // SetAlertState takes morale and SetProgressbar takes anxiety. With anxiety 0.8 and a critical
    // level of 0.75, the alert is on and the face gets 0.2; at exactly 0.75 the alert stays off.
    _view->SetAlertState(ratio > _anxiety->CriticalLevel(), 1 - ratio);
    _view->SetProgressbar(ratio, 1);
}

// With a change pending, the check runs at once and is followed by one wait; with none, a wait
// comes first, so idle checks are two AnimationDurations apart. A change is picked up within about
// one duration, and two checks are at least one duration apart, which gives the bars time to
// finish. The wait at the end of the loop must stay: without it, the pending branch wouldn't
// pause.
Routine StatisticsButtonMediator::CheckChangesRoutine() {
    while (true) {
        if (_needChanged)
            _needChanged = false;
        else
            co_await WaitSeconds(_view->AnimationDuration);
        CheckForAlarm();
        co_await WaitSeconds(_view->AnimationDuration);
    }
}

// The morale window

void MoraleParameterView::Initialize(Callback<> action) { _button->OnClick.Add(std::move(action)); }

// Clears all click handlers of the button, including those added by other code.
void MoraleParameterView::OnDestroy() { _button->OnClick.Clear(); }

void MoraleParameterView::SetParameter(float value) {
    _parameter->SetText(FormatNumber(value, "P0"));
    CheckCriticalLevel(value);
}

void MoraleParameterView::CheckCriticalLevel(float value) {
    // The row's value is a satisfaction ratio, so low is bad, and exactly 0.25 is still normal.
    // This threshold is the row's own and doesn't follow the panel's SetCriticalLevel.
    const bool isCritical = value < _criticalLevel;
    _parameter->SetColor(isCritical ? theme::kTextBad : theme::kText);
    _alert->SetActive(isCritical);
    // The button's state also serves as the row's stored state: IsCritical reads it back, so
    // changing it elsewhere would change that answer.
    _button->SetInteractable(isCritical);
}

Vec2 MoraleParameterView::HintPosition() const { return Vec2(_hintPosition->Position()); }

void InfoBubbleView::OnCreate() {
    // The designed colour is taken before any fade changes it; its alpha is the full brightness
    // that SetBgBright restores.
    _initialColor = _backgroundImage->GetColor();
    GetObject().SetActive(false);
}

void InfoBubbleView::Show(std::string_view text) {
    GetObject().SetActive(true);
    _hintText->SetText(text);
    SetBgBright();
    // An earlier countdown is stopped, or it would hide the new text too soon. Showing again
    // restarts the whole delay.
    _fade.Stop();
    _fade = StartRoutine(FadeRoutine());
}

void InfoBubbleView::Hide() {
    _fade.Stop();
    GetObject().SetActive(false);
}

void InfoBubbleView::SetBgBright() {
    FadeText(1);
    FadeBg(_initialColor.A);
}

void InfoBubbleView::FadeText(float alpha) { _hintText->SetAlpha(alpha); }

void InfoBubbleView::FadeBg(float alpha) {
    _backgroundImage->SetColor(_backgroundImage->GetColor().WithAlpha(alpha));
    if (_hintAnchorImage) _hintAnchorImage->SetColor(_backgroundImage->GetColor().WithAlpha(alpha));
}

// Background and text start from different alphas but reach zero together, because the
// background's step is scaled by its initial alpha. With an initial alpha of 0.8 and 0.15 of the
// 0.75 seconds gone, the background is at 0.64 and the text at 0.8.
Routine InfoBubbleView::FadeRoutine() {
    co_await WaitSeconds(FadeTomeDelay);
    float alpha = _initialColor.A;
    float textAlpha = 1;
    for (float passed = 0; passed < HideTimeDuration; passed += Time::Delta()) {
        alpha -= Time::Delta() / HideTimeDuration * _initialColor.A;
        textAlpha -= Time::Delta() / HideTimeDuration;
        // The last frame can step past zero, so both alphas are floored.
        FadeBg(std::max(alpha, 0.0f));
        FadeText(std::max(textAlpha, 0.0f));
        co_await NextFrame();
    }
    // Hide stops the routine held in _fade, which is this one, so it has to remain the last step.
    Hide();
}

void AnxietyPanelView::OnCreate() {
    if (_widgets.InfoButton) {
        _widgets.InfoButton->OnClick.Add(this, [this] {
            if (_widgets.Bubble) _widgets.Bubble->Show(_localization->GetTranslation("Menus/anxiety_info_popup_text"));
        });
    }
    for (const Ref<MoraleParameterView>& row : _widgets.Rows) {
        // Each row passes itself to the handler. The tap gets through just while the row is
        // critical, since CheckCriticalLevel switches the button.
        row->Initialize(Callback<>(this, [this, row] { ShowHintBubble(row); }));
    }
}

void AnxietyPanelView::SetRows(const std::array<float, 5>& values) {
    // Values are matched to rows by index alone, so the order here, in Build and in
    // SetAnxietyPanel has to agree.
    for (size_t i = 0; i < values.size(); ++i) _widgets.Rows[i]->SetParameter(values[i]);
}

void AnxietyPanelView::SetCriticalLevel(float value) {
    _criticalLevel = value;
    if (_widgets.CriticalMark) {
        RectTransform& mark = *_widgets.CriticalMark;
        // The level is given as anxiety but the bar shows morale, so the mark is mirrored: a level
        // of 0.75 puts it at a quarter of the bar. Using anchors keeps it at that fraction
        // whatever the bar's width.
        mark.SetAnchors({1 - value, 0}, {1 - value, 1});
        mark.SetSizeDelta({8, 12});
        mark.SetAnchoredPosition({0, 0});
    }
}

void AnxietyPanelView::SetAnxiety(float value) {
    const float morale = 1 - value;
    _widgets.AnxietyValue->SetText(FormatNumber(morale, "P0"));
    _widgets.Fill->SetFillAmount(morale);
    // Uses the stored critical level, turned into morale, so SetCriticalLevel has to be called
    // first for the face to match a new level.
    _widgets.Face->SetSprite(MoraleSpriteCollection::GetMoraleSprite(morale, 1 - _criticalLevel));
    // The blend runs on anxiety, not morale: at 0.3 the text reads 70 percent, the fill is 0.7 and
    // the colour is 30 percent of the way from green to red.
    _widgets.Fill->SetColor(Lerp(theme::kGreen, theme::kRed, value));
}

void AnxietyPanelView::ShowHintBubble(const Ref<MoraleParameterView>& row) {
    if (!row) return;
    ui::ShowHintSignalArgs args({_localization->GetTranslation(row->AlertLocalizationKey())});
    args.SetPosition(row->HintPosition(), row->HintPosition()).SetTextSettings(3, -1);
    _showHint->Dispatch(args);
}

void StatisticsWindowView::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Crew/morale_title"));
    AnxietyPanelView::Widgets widgets;
    const Ui head = popup.Body.Child("Morale").Row(theme::kGap, Anchor::kLeft).Height(140);
    widgets.Face = kit::Icon(head, MoraleSpriteCollection::GetMoraleSprite(1), 130);
    const Ui column = head.Child("Column").Grow().Column(theme::kGapSmall);
    const Ui line = column.Child("Line").Row(theme::kGapSmall, Anchor::kLeft).Height(56);
    kit::Label(line, kit::Term("Crew/morale"), theme::kHeading, theme::kTextSecondary);
    widgets.AnxietyValue = kit::Number(line);
    const auto bar = kit::ProgressBar(column, theme::kGreen, 48);
    widgets.Fill = bar->GetWidgets().FillImage;
    const auto mark = bar.Picture(kit::art::kRounded, theme::kRed).Named("CriticalMark");
    mark.At(Anchor::kLeft, 0, 0).Size(8, 64);
    widgets.CriticalMark = Ref<RectTransform>(mark.GetRectTransform());

    // Each name yields an icon path, a label term and a hint key, such as ui_icn_hunger,
    // Crew/need_hunger and Crew/hint_hunger. Its position picks the row's value, so hunger, being
    // first, shows the food ratio. Adding a name also means enlarging the Rows and SetRows arrays.
    const char* names[] = {"hunger", "hygiene", "sleep", "comfort", "fun"};
    const Ui rows = kit::Panel(popup.Body).Named("Needs").Column(theme::kGapSmall).Pad(theme::kGap);
    for (size_t i = 0; i < std::size(names); ++i) {
        const std::string name = names[i];
        const Ui row = rows.Child(name).Row(theme::kGapSmall, Anchor::kLeft).Height(theme::kTapTarget);
        const auto button = row.Add<orbika::Button>();
        row.Background({}, Color::Clear());
        kit::Icon(row, "UI/Icons/ui_icn_" + name, 72);
        const auto label = kit::Label(row, kit::Term("Crew/need_" + name), theme::OneLine(38, FontWeight::Medium),
                                      theme::kTextSecondary);
        label->SetAlign(TextAlign::Left);
        label.Grow();
        const auto alert = kit::Icon(row, "UI/Icons/ui_icn_alert", 56).Hidden();
        const auto value = kit::Number(row, {}, TextAlign::Right).Width(160);
        // The hint stands over the middle of its row.
        const Ui hintPoint = row.Child("HintPoint").At(Anchor::kTop, 0, 0).Size(0, 0);
        widgets.Rows[i] = row.Add<MoraleParameterView>(Ref<Text>(value), Ref<orbika::Button>(button), alert.GetObject(),
                                                       hintPoint.GetObject(), "Crew/hint_" + name);
    }
    widgets.InfoButton = kit::IconButton(head, "UI/Icons/ui_icn_info", kit::ButtonColor::Blue).Named("Info");
    const auto bubble =
        kit::Panel(popup.Body).Named("Bubble").Row(theme::kGapSmall, Anchor::kLeft).Pad(theme::kGap, theme::kGapSmall);
    bubble->SetRaycastTarget(false);
    const auto anchor = kit::Icon(bubble, "UI/Icons/ui_icn_info", 56);
    const auto hint = kit::Body(bubble, {}, TextAlign::Left).Grow();
    widgets.Bubble = bubble.Add<InfoBubbleView>(Ref<Text>(hint), Ref<Image>(bubble), Ref<Image>(anchor));
    // The panel is added after all its widgets exist, because it is handed the filled struct here.
    const auto panel = popup.Body.Add<AnxietyPanelView>(widgets);
    // A row's hint: the window answers the hint signal with a bubble of its own, above everything in it.
    ui::HintBubbleView::AddTo(root);
    ui::AddWindow<StatisticsWindowView>(root, popup, Ref<AnxietyPanelView>(panel));
}

void StatisticsWindowView::OnCreate() {
    BaseAnimatedWindow::OnCreate();
    // Two kinds of hint can be open when hiding starts: the row's hint is closed through the
    // signal, the info bubble directly.
    StartHideEvent.Add(this, [this] {
        if (_hideHint) _hideHint->Dispatch();
        if (const auto& bubble = _anxietyPanel->GetWidgets().Bubble) bubble->Hide();
    });
}

void StatisticsWindowView::OnEnable() {
    BaseWindow::OnEnable();
    SetAnxietyPanel();
    // Subscribed on enable and removed on disable, so a closed window doesn't redraw. The call
    // above covers changes made while it was closed.
    _anxiety->OnParametersChange.Add(this, &StatisticsWindowView::SetAnxietyPanel);
    const IAnxietyManager& a = *_anxiety;
    auto percent = [](float ratio) { return orbika::ToString(ratio * 100) + "%"; };
    // Sent each time the window is enabled. Morale goes twice, as a bare number and with a percent
    // sign, so anxiety 0.25 is reported as 75 both ways. The needs follow in a different order
    // from SetRows: fun, comfort, hygiene, sleep, food.
    _analytics->OnCrewMoraleCheck(orbika::ToString((1 - a.TotalAnxietyRatio) * 100), percent(1 - a.TotalAnxietyRatio),
                                  percent(a.TotalFunRatio), percent(a.TotalComfortRatio), percent(a.TotalHygieneRatio),
                                  percent(a.TotalSleepRatio), percent(a.TotalFoodRatio));
}

void StatisticsWindowView::OnDisable() {
    _anxiety->OnParametersChange.Remove(this, &StatisticsWindowView::SetAnxietyPanel);
    BaseWindow::OnDisable();
}

void StatisticsWindowView::SetAnxietyPanel() {
    const IAnxietyManager& a = *_anxiety;
    _anxietyPanel->SetRows(
        {a.TotalFoodRatio, a.TotalHygieneRatio, a.TotalSleepRatio, a.TotalComfortRatio, a.TotalFunRatio});
    // Comes before SetAnxiety, which picks the face by the level stored here.
    _anxietyPanel->SetCriticalLevel(a.CriticalLevel());
    _anxietyPanel->SetAnxiety(a.TotalAnxietyRatio);
}

}  // namespace orbika::crew
