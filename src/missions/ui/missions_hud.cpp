/*
 * Puts the mission button on the HUD and decides what it shows. MissionButton has three faces,
 * namely progress, a prompt to claim and a countdown, and its Setup methods switch between them.
 * MissionMediator listens to the missions service and to signals, picks the face in
 * SetFocusedMission, and opens the list, the detail popup, the finished-mission banner and the
 * group reward popup. _focusedMission is the mission whose progress feeds the bar, so its listener
 * has to be removed whenever that pointer changes. AddHudButton builds the widgets and joins the
 * two components on one root.
 */
#include "missions/ui/missions_hud.h"

#include <cmath>

#include "balance/api/currencies.h"
#include "critical_events/api/crit_event_service_provider.h"
#include "critical_events/api/fire_signals.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/template.h"
#include "engine/text/text.h"
#include "engine/tweens/tweens.h"
#include "engine/tweens/ui_tweens.h"
#include "framework/services/localization.h"
#include "missions/api/group_mission.h"
#include "missions/api/mission_signals.h"
#include "missions/model/missions_service.h"
#include "missions/ui/countdown_text.h"
#include "missions/ui/mission_notification.h"
#include "missions/ui/mission_popup.h"
#include "missions/ui/mission_reward_popup.h"
#include "missions/ui/missions_window.h"
#include "missions/ui/progress_bar.h"
#include "missions/ui/ui_animations.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/windows/services/window_cache.h"

namespace orbika::missions {
namespace {

// Also the order of precedence: if several tracks have a group reward to claim, the daily one is
// shown before the weekly, and the weekly before the chapter.
constexpr ETimePeriodMission kTrackOrder[] = {ETimePeriodMission::Daily, ETimePeriodMission::Weekly,
                                              ETimePeriodMission::Chapter};

bool WaitsForClaim(const AMissionStrategy& mission) { return mission.IsCompleted() && !mission.RewardWasReceived(); }

bool IsListWindow(const ui::IBaseWindow& window) { return window.Is<MissionsScrollPopup>(); }

}  // namespace

// The button

void MissionButton::OnCreate() {
    if (_widgets.Bar) _widgets.Bar->Init(&*_localization);
    if (_showPointer) _showPointer->AddListener(this, &MissionButton::ShowMissionPointer);
    _windowOpened->AddListener(this, &MissionButton::OnWindowChanged);
    _windowClosed->AddListener(this, &MissionButton::OnWindowChanged);
    // The hand is built visible, so it is switched off here until the lesson asks for it.
    if (_widgets.Pointer) _widgets.Pointer->SetActive(false);
}

// The signals and the group are not the button's own, so its listeners are taken off them before
// it goes.
void MissionButton::OnDestroy() {
    if (_groupMission) _groupMission->OnTimerTick.RemoveAll(this);
    if (_showPointer) _showPointer->RemoveListeners(this);
    _windowOpened->RemoveListeners(this);
    _windowClosed->RemoveListeners(this);
}

// Each Setup method calls this first and then turns on its own face, which keeps two faces from
// showing at once.
void MissionButton::HideAll() {
    // The views only stop listening: the track's own timer runs on towards its reset.
    if (_groupMission) _groupMission->OnTimerTick.RemoveAll(this);
    _groupMission = nullptr;
    _widgets.OpenPanel->GetObject().SetActive(false);
    _widgets.ClaimReward->GetObject().SetActive(false);
    _widgets.TimerButton->GetObject().SetActive(false);
}

void MissionButton::SetFace(AMissionStrategy& mission) {
    _widgets.Objective->SetText(mission.Objective());
    _widgets.Icon->SetSprite(mission.Icon);
}

// Shows a mission still in progress. The bar gets whole steps only: a progress of 3.7 towards 10
// is drawn as 3.
void MissionButton::SetupProgress(AMissionStrategy& mission, float progress, Callback<> click) {
    // A claim sequence may still be running, and its last step would put the claim prompt over
    // this face.
    _sequence.Kill();
    // The same button is set up again and again, so old clicks are cleared first; otherwise one
    // tap would run them all.
    _widgets.OpenPanel->OnClick.Clear();
    _widgets.OpenPanel->OnClick.Add(click);
    SetFace(mission);
    _widgets.Bar->InitProgressBar(std::trunc(progress), mission.ObjectiveQuantity());
    HideAll();
    _widgets.OpenPanel->GetObject().SetActive(true);
    _activeMission = &mission;
}

// Lets the old mission appear to leave while the real panel is refilled at once. A clone is moved
// left by its own width and faded over the same time: from x = 0 with a width of 600 it ends at
// -600, where it is destroyed.
void MissionButton::SlideOutPrevious() {
    SceneObject& panel = _widgets.OpenPanel->GetObject();
    SceneObject& copy = Clone(panel, panel.Parent());
    copy.SetName("LeavingMission");
    Ref<CanvasGroup> group = copy.GetComponent<CanvasGroup>();
    // The fade needs a CanvasGroup; the clone gets one if the panel it was copied from had none.
    if (!group) group = &copy.AddComponent<CanvasGroup>();
    // The copy lies over the real panel for a while and would otherwise catch taps meant for it.
    group->SetBlocksRaycasts(false);
    RectTransform& rect = RectTransform::Of(copy);
    const float width = rect.Width();
    const Ref<SceneObject> leaving = &copy;
    Tweens::Fade(group, 0, _settings.MovementSpeed);
    Tweens::AnchoredMoveX(&rect, rect.AnchoredPosition().x - width, _settings.MovementSpeed)
        .OnComplete(this, [leaving] {
            if (leaving) leaving->Destroy();
        });
}

// Plays the finish before asking for the claim: the bar fills up, swells and shrinks, and only
// after a pause does the claim prompt replace the panel. The panel remains on show and can be
// tapped until then.
void MissionButton::SetupClaim(AMissionStrategy& mission, Callback<> click, bool setActive) {
    HideAll();
    _widgets.OpenPanel->GetObject().SetActive(true);
    const bool isOther = !_activeMission || !MissionUtils::EqualMission(_activeMission, &mission);
    // Has to come before SetFace, because the clone must still carry the old mission's text and
    // icon.
    if (_activeMission && isOther) SlideOutPrevious();
    // A different mission starts with its bar just short of full, so there is something left to
    // fill. For the mission already shown, the bar goes on from where it stands.
    if (isOther) {
        SetFace(mission);
        _widgets.Bar->InitProgressBar(std::trunc(mission.ObjectiveQuantity() * kProgressBeforeClaimed),
                                      mission.ObjectiveQuantity());
    }
    const auto goal = static_cast<float>(mission.ObjectiveQuantity());
    const Ref<SceneObject> bar = &_widgets.Bar->GetObject();
    // The rest hangs on the bar's callback, so the swelling starts when the bar reports that it is
    // done.
    _widgets.Bar->UpdateBar(goal, goal,
                            {this, [this, bar, click] {
                                 _sequence.Kill();
                                 const float time = _settings.UpScaleProgressbarTime;
                                 // Two scale steps and a pause of four make six times the step:
                                 // with a step of 0.2 s, the prompt would come 1.2 s after the bar
                                 // has filled.
                                 _sequence = Tweens::Sequence(this)
                                                 .Append(Tweens::Scale(bar, _settings.UpScaleProgressbarScale, time))
                                                 .Append(Tweens::Scale(bar, 1.0f, time))
                                                 .AppendInterval(time * 4)
                                                 .OnComplete(this, [this, click] {
                                                     _widgets.ClaimReward->OnClick.Clear();
                                                     _widgets.ClaimReward->OnClick.Add(click);
                                                     _widgets.ClaimReward->GetObject().SetActive(true);
                                                     // Only the face inside the button grows from zero;
                                                     // the button object itself keeps its scale.
                                                     _widgets.ClaimChild->SetLocalScale(0.0f);
                                                     _claimScale.Kill();
                                                     _claimScale =
                                                         Tweens::Scale(_widgets.ClaimChild, 1.0f, _settings.ScaleSpeed);
                                                     _widgets.OpenPanel->GetObject().SetActive(false);
                                                 });
                             }});
    // Remembered so that a later call can tell whether the mission has changed and the old one
    // should slide out.
    if (setActive) _activeMission = &mission;
}

// Shows the countdown to the next missions. HideAll has to run before _groupMission is set, since
// it clears that pointer along with the tick listener.
void MissionButton::SetupTimer(ExpiredGroupMission& group, Callback<> click) {
    HideAll();
    _sequence.Kill();
    _widgets.TimerButton->GetObject().SetActive(true);
    _widgets.TimerButton->OnClick.Clear();
    _widgets.TimerButton->OnClick.Add(click);
    _groupMission = &group;
    // The timer belongs to the group and may be running already, in which case it is left to run
    // on.
    if (!group.IsTimerRunning()) group.StartTimer();
    group.OnTimerTick.Add(this, &MissionButton::UpdateTimer);
    // Draws the time at once, without waiting for the first tick.
    UpdateTimer(group.SecondsLeft());
}

void MissionButton::UpdateProgressBar(double current, double goal) {
    _widgets.Bar->UpdateBar(static_cast<float>(current), static_cast<float>(goal));
}

void MissionButton::UpdateTimer(double secondsLeft) {
    _widgets.TimerText->SetText(CountdownText(*_localization, secondsLeft));
}

// Shows the hand and makes it pulse, unless the settings turn the pointer off or no pointer was
// given.
void MissionButton::ShowMissionPointer() {
    if (!_settings.UsePointerView || !_widgets.Pointer) return;
    _widgets.Pointer->SetActive(true);
    _widgets.Pointer->SetLocalScale(1.0f);
    // Stops an earlier pulse, so that two tweens don't work on the same scale.
    _pointerBob.Kill();
    // Shrinks to 0.85 in 0.4 s and returns in another 0.4 s, so a full beat takes 0.8 s. It
    // repeats until DismissPointer kills it.
    _pointerBob = Tweens::Scale(_widgets.Pointer, 0.85f, 0.4f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    _windowOpened->AddListener(this, &MissionButton::OnWindowChanged);
}

void MissionButton::DismissPointer() {
    if (!_widgets.Pointer || !_widgets.Pointer->IsActiveSelf()) return;
    _pointerBob.Kill();
    _widgets.Pointer->SetActive(false);
    _windowOpened->RemoveListeners(this);
}

// Heard for both opening and closing, but only the mission list counts: the player has then found
// what the hand points at.
void MissionButton::OnWindowChanged(const Ref<ui::IBaseWindow>& window) {
    if (!window || !IsListWindow(*window)) return;
    DismissPointer();
    // The routine is started only while the object is active in the scene, since routines stop
    // with their object.
    if (_settings.UsePointerView && GetObject().IsActiveInHierarchy()) _dismissLater = StartRoutine(DismissLater());
}

Routine MissionButton::DismissLater() {
    co_await WaitSeconds(1.2f);
    DismissPointer();
}

// The mediator

void MissionMediator::OnCreate() {
    _missions->OnUpdateFocusedMission.Add(this, &MissionMediator::SetFocusedMission);
    _missions->OnMissionRerolled.Add(this, &MissionMediator::OnRerolled);
    _missions->OnInitializeted.Add(this, &MissionMediator::ShowFocused);
    _completed->AddListener(this, &MissionMediator::OnCompleted);
    _claimed->AddListener(this, [this](AMissionStrategy*) { ShowFocused(); });
    _groupClaimed->AddListener(this, &MissionMediator::OnGroupClaimed);
    _windowOpened->AddListener(this, &MissionMediator::OnWindowOpened);
    _windowClosed->AddListener(this, &MissionMediator::OnWindowClosed);
    // The button makes way while a module burns, until the fire's result is closed.
    if (_fireStarted) _fireStarted->AddListener(this, [this](const auto&) { GetObject().SetActive(false); });
    // Switches on the object that the start of the fire switched off. The listeners live on while
    // it is inactive, which is what lets this one bring it back.
    if (_fireResultClosed) _fireResultClosed->AddListener(this, [this](bool) { GetObject().SetActive(true); });
    // Every tap opens the list: on the button and on each of its panel's looks.
    if (_hudButton) _hudButton->OnClick.Add(this, &MissionMediator::OpenMissionsScrollPopup);
    // The service may have been initialised before this object was created, and its event would
    // then have passed unheard.
    if (_missions->IsInitializated()) ShowFocused();
    _missionPopupOpenWindowRequest =
        ui::RequestFor<MissionPopup>({.QueueOptions = ui::QueueOptions::None, .IsShadingEnabled = true});
}

// The service, the signals and the focused mission are shared with others, so each listener added
// by this object is taken off again.
void MissionMediator::OnDestroy() {
    _missions->OnUpdateFocusedMission.RemoveAll(this);
    _missions->OnMissionRerolled.RemoveAll(this);
    _missions->OnInitializeted.RemoveAll(this);
    if (_hudButton) _hudButton->OnClick.RemoveAll(this);
    _completed->RemoveListeners(this);
    _claimed->RemoveListeners(this);
    _groupClaimed->RemoveListeners(this);
    _windowOpened->RemoveListeners(this);
    _windowClosed->RemoveListeners(this);
    if (_fireStarted) _fireStarted->RemoveListeners(this);
    if (_fireResultClosed) _fireResultClosed->RemoveListeners(this);
    if (_focusedMission) _focusedMission->OnValueChangedEvent.RemoveAll(this);
}

void MissionMediator::ShowFocused() { SetFocusedMission(_missions->FocusedMission()); }

// Heard only from the service once its tracks have started: the service reports itself initialised just after.
void MissionMediator::SetFocusedMission(AMissionStrategy* mission) {
    const auto groups = _missions->GroupMissionOfType();
    const auto tracks = _missions->MissionsOfType();
    AMissionStrategy* waiting = nullptr;
    // The first active mission with an unclaimed reward takes precedence over the rest: the group
    // rewards, the countdown and the mission passed in.
    for (AMissionStrategy* active : _missions->ActiveMissions())
        if (WaitsForClaim(*active)) {
            waiting = active;
            break;
        }
    const Callback<> open{this, &MissionMediator::OpenMissionsScrollPopup};

    // A group reward to claim, and no mission before it: the group shows the face of its track's first mission.
    for (const ETimePeriodMission period : kTrackOrder) {
        IGroupMission* group = groups.at(period);
        // A track may have no group. A waiting mission rules out every group here, so its own
        // reward is dealt with first.
        if (!group || !group->IsCompleted() || group->RewardWasReceived() || waiting) continue;
        const std::vector<StrategyPtr>& list = *tracks.at(period);
        // Takes the listener off the mission shown before, whose progress would otherwise move the
        // bar under the group's face.
        SetActiveMission(nullptr);
        if (!list.empty()) _button->SetupClaim(*list.front(), open, true);
        return;
    }
    // Nothing is left to do or to claim, so the button counts down on the daily track's expired
    // group.
    if (_missions->IsAllMissionCompletedAndReceived()) {
        SetActiveMission(nullptr);
        _button->SetupTimer(_missions->Daily().ExpiredGroup(), open);
        return;
    }
    // Replaces the mission asked for, even if the player has just chosen it.
    if (waiting) mission = waiting;
    SetActiveMission(mission);
}

// Moves the progress listener from the old mission to the new one. The old one must let go before
// the pointer is overwritten, or two missions would drive the same bar. With null it only lets go
// and leaves the button's face to the caller.
void MissionMediator::SetActiveMission(AMissionStrategy* mission) {
    if (_focusedMission) _focusedMission->OnValueChangedEvent.RemoveAll(this);
    _focusedMission = mission;
    if (!mission) return;
    mission->OnValueChangedEvent.Add(this, [this](double current, double goal) {
        if (_button) _button->UpdateProgressBar(current, goal);
    });
    const Callback<> open{this, &MissionMediator::OpenMissionsScrollPopup};
    if (!mission->IsCompleted())
        _button->SetupProgress(*mission, static_cast<float>(mission->CurrentProgress()), open);
    else if (!mission->RewardWasReceived())
        _button->SetupClaim(*mission, open, true);
}

// Picks the tab the list opens on. Chapter wins wherever it stands among the completed missions;
// otherwise the last entry decides. Daily then Weekly opens Weekly, Chapter then Daily opens
// Chapter, and an empty list opens the default tab.
ETimePeriodMission MissionMediator::TabPeriodOpen() const {
    const std::vector<AMissionStrategy*> waiting = _missions->CompletedMissions();
    for (AMissionStrategy* mission : waiting)
        if (mission->TimePeriodMission == ETimePeriodMission::Chapter) return ETimePeriodMission::Chapter;
    if (!waiting.empty()) return waiting.back()->TimePeriodMission;
    return kDefaultTimePeriodTab;
}

void MissionMediator::OpenMissionsScrollPopup() {
    if (!_missions->IsInitializated()) return;
    ui::CachedWindow cached;
    // A second tap while the list is opening or already open is ignored. The cache may also hold a
    // list that is closed, so finding an instance is not enough.
    if (_windowCache->TryGetWindow(TypeId::Of<MissionsScrollPopup>(), cached) && cached.Instance) {
        const auto* list = dynamic_cast<const MissionsScrollPopup*>(cached.Instance.Get());
        if (list && (list->IsOpening() || list->GetObject().IsActiveInHierarchy())) return;
    }
    auto options = std::make_shared<MissionsScrollPopupOptions>();
    options->OnOpenMissionPopup = {this, &MissionMediator::OpenMissionPopup};
    options->DefaultActive = TabPeriodOpen();
    _openWindow->Open<MissionsScrollPopup>(
        {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force, .IsShadingEnabled = false});
}

void MissionMediator::OpenMissionPopup(AMissionStrategy* mission) {
    auto options = std::make_shared<MissionPopupOption>();
    options->Mission = mission;
    // The popup keeps these callbacks in its options and might outlive this object, so they hold a
    // Ref and test it before use.
    options->OnFollowAction = [self = Ref<MissionMediator>(this)](AMissionStrategy* followed) {
        if (self) self->ActivateMission(followed);
    };
    options->OnReRollAction = [self = Ref<MissionMediator>(this)](AMissionStrategy* swapped) {
        if (self) self->RerollMission(swapped);
    };
    options->CostReRoll = _configs->GetEconomicConfig().RerollMissionCost;
    // The popup accepts a null currency, so the result is passed on untested.
    options->Currency = _wallet->TryGetCurrency(balance::HardCurrency::kId);
    // The request is made once in OnCreate and reused; only its options are new for each mission.
    _missionPopupOpenWindowRequest->WindowOptions = options;
    _openWindow->Dispatch(_missionPopupOpenWindowRequest);
}

// Closes the detail popup even when the mission is null, and then changes the focus only if there
// is a mission.
void MissionMediator::ActivateMission(AMissionStrategy* mission) {
    _closeWindow->Dispatch(ui::WindowLayers::NotificationPopUp);
    if (mission) _missions->SetNewFocusedMission(mission, true);
}

void MissionMediator::RerollMission(AMissionStrategy* mission) {
    // A refused reroll ends here and leaves the popup open. The greyed button leads here too, as
    // it still takes taps.
    if (!mission || !_missions->RerollMission(*mission)) return;
    mission->OnValueChangedEvent.RemoveAll(this);
    _closeWindow->Dispatch(ui::WindowLayers::NotificationPopUp);
}

// Only a swap of the mission on the button matters here. It is forgotten before ShowFocused, which
// then asks the service which mission to show now.
void MissionMediator::OnRerolled(AMissionStrategy* old, AMissionStrategy*) {
    if (!old || !_focusedMission || !MissionUtils::EqualMission(old, _focusedMission)) return;
    _focusedMission->OnValueChangedEvent.RemoveAll(this);
    _focusedMission = nullptr;
    ShowFocused();
}

// The button turns to the claim prompt for any finished mission, focused or not. The banner is
// more selective: it appears if another popup is open, or if the mission insists on it and was not
// already complete from the start.
void MissionMediator::OnCompleted(AMissionStrategy* mission) {
    if (!mission) return;
    _button->SetupClaim(*mission, {this, &MissionMediator::OpenMissionsScrollPopup}, true);
    if (_openedPopup || (mission->HardShowNotification() && !mission->IsCompletedFromStart)) {
        auto options = std::make_shared<MissionCompleteNotificationOption>();
        options->Mission = mission;
        _openWindow->Open<MissionCompleteNotification>({.WindowOptions = options,
                                                        .QueueOptions = ui::QueueOptions::Queued,
                                                        .IsShadingEnabled = false,
                                                        .OpensUnasked = true});
    }
    StartTutorialForFinishedMissions();
}

// The button is hidden through the main tutorial, and while a module burns, and its routines stop with it: a mission
// finished meanwhile starts the lesson once the button is back.
void MissionMediator::OnEnable() { StartTutorialForFinishedMissions(); }

// Called on each completion and on each enable. While this object is inactive it does nothing,
// because a routine could not run, and OnEnable makes up for it later.
void MissionMediator::StartTutorialForFinishedMissions() {
    if (!IsActiveAndEnabled() || !_missions->IsInitializated()) return;
    if (_tutorials && !_tutorials->IsTutorialDone(kMissionTutorialId) && !_missions->CompletedMissions().empty()) {
        StartRoutine(StartTutorialWhenAllowed());
    }
}

// Waits first for the main tutorials and then for the additional conditions. Time has passed by
// then, so it checks again that no other lesson and no fire is in progress; if one is, this
// attempt ends without the signal.
Routine MissionMediator::StartTutorialWhenAllowed() {
    co_await WaitUntil([&] { return _tutorials->IsMainTutorialsCompleted(); });
    co_await WaitUntil([&] { return _tutorials->IsAdditionalConditionsPassed(); });
    if (_tutorials->IsTutorialInProgress() || (_fires && _fires->InProgress())) co_return;
    if (_tutorialMissions) _tutorialMissions->Dispatch();
}

// The button is refreshed first and even for a null group, since the claim may have changed what
// it should show; the reward popup needs the group.
void MissionMediator::OnGroupClaimed(const std::shared_ptr<IGroupMission>& group) {
    ShowFocused();
    if (!group) return;
    auto options = std::make_shared<MissionCompletePopupOption>();
    options->Rewards = group->GetReward();
    _openWindow->Open<MissionCompletePopup>({.WindowOptions = options});
}

// Notes that a popup lies over the HUD, which makes OnCompleted announce a finished mission with
// the banner. The mission list doesn't count, nor does the loot box window.
void MissionMediator::OnWindowOpened(const Ref<ui::IBaseWindow>& window) {
    if (!window) return;
    const ui::WindowLayers layer = window->WindowLayer();
    if (layer != ui::WindowLayers::Popup && layer != ui::WindowLayers::PopupOverlay) return;
    if (IsListWindow(*window) || window->WindowType() == ui::FindWindowType("LootBoxRewardPopupWindow")) return;
    _openedPopup = true;
}

void MissionMediator::OnWindowClosed(const Ref<ui::IBaseWindow>& window) {
    if (!window) return;
    const ui::WindowLayers layer = window->WindowLayer();
    // Windows on other layers, such as the banner on the top bar, leave the flag as it is.
    if (layer == ui::WindowLayers::Popup || layer == ui::WindowLayers::PopupOverlay) _openedPopup = false;
}

// On the HUD

void AddHudButton(const ui::HudButton& hud) {
    constexpr float kWidth = 600;
    constexpr float kHeight = 132;
    constexpr float kIcon = 104;
    const Ui root = hud.Root;
    // The three faces are children of this one panel, so they share its place while MissionButton
    // switches between them. The offset is the panel's own height plus 48, that is 180.
    const Ui panel = root.Child("MissionPanel").At(Anchor::kTopLeft, 0, kHeight + 48).Size(kWidth, kHeight);

    // The followed mission.
    const auto open = kit::Panel(panel).Named("MissionProgress");
    const auto openButton = kit::Pressable(open);
    const Ui openRow = open.Row(theme::kGapSmall, Anchor::kCenter).Pad(theme::kGapSmall, 8);
    const auto icon = kit::Icon(openRow, {}, kIcon).Named("MissionIcon");
    const Ui texts = openRow.Child("Texts").Grow().Column(6, Anchor::kLeft);
    // An objective of two lines shrinks a little to keep clear of the panel's edge and the bar under it.
    TextStyle objectiveStyle = theme::kCaption;
    objectiveStyle.Align = TextAlign::Left;
    objectiveStyle.MinSize = theme::kSmallestText;
    objectiveStyle.Ellipsis = true;
    const auto objective = kit::Label(texts, {}, objectiveStyle, theme::kTextSecondary).Named("MissionObjective");
    const auto bar = ProgressBar::Build(texts, theme::kAmber, 40).Named("MissionBar");

    // The prompt to claim, whose face grows in and then beats, with a shine across it.
    const auto claim = kit::Button(panel, kit::Term("Missions/claim_reward"), kit::ButtonColor::Green,
                                   "UI/Icons/ui_icn_mission_completion_mission")
                           .Named("MissionClaim")
                           .Hidden();
    const Ui face(claim->Face()->GetObject());
    // Clipped so that the shine, which is taller than the face, shows only inside it.
    face.Clip();
    // Over the face, outside its row, so that the sweep never moves the label.
    const auto shine = face.Picture("UI/Missions/shine", Color{1, 1, 1, 0.6f})
                           .Named("Shine")
                           .At(Anchor::kCenter)
                           .Size(90, kHeight * 1.6f);
    shine->GetObject().SetActive(false);
    face.Add<UIShineEffect>(UIShineEffect::Settings{
        .ShineImage = &RectTransform::Of(shine->GetObject()), .ShineImageSpeed = 900, .BlinkDelay = 1.6f});
    // The beat is on the icon alone, since SetupClaim drives the scale of the face. The curve
    // rises to 1.18 at 0.15, is back at 1 by 0.3 and rests for the remaining 0.7 of each loop.
    if (claim->Icon())
        UiNode(claim->Icon())
            .Add<CurveScaleAnimation>(CurveScaleAnimation::Settings{
                .Curve = Curve::Smooth({{0, 1}, {0.15f, 1.18f}, {0.3f, 1}, {1, 1}}),
                .AnimationSpeed = 0.8f,
                .PlayOnEnable = true,
                .IsLooped = true,
            });

    // The time left until the day's missions are drawn again.
    const auto timer = kit::Panel(panel).Named("MissionTimer").Hidden();
    const auto timerButton = kit::Pressable(timer);
    const Ui timerRow = timer.Row(theme::kGapSmall, Anchor::kCenter).Pad(theme::kGap, 8);
    kit::Icon(timerRow, "UI/Icons/ui_icn_clock", 80);
    const Ui timerTexts = timerRow.Child("Texts").Grow().Column(4, Anchor::kLeft);
    kit::Caption(timerTexts, kit::Term("Missions/new_missions_in"), TextAlign::Left);
    const auto timerText = kit::Heading(timerTexts, {}, TextAlign::Left).Named("MissionCountdown");

    // The lesson's hand, over the button.
    const auto pointer =
        kit::Icon(root, "UI/Icons/ui_icn_hand", 120).Named("MissionPointer").At(Anchor::kTopRight, 10, 40);

    // Added before the mediator, which takes the finished button as an argument.
    const auto button = root.Add<MissionButton>(
        MissionButton::Widgets{
            .OpenPanel = Ref<orbika::Button>(openButton),
            .Objective = objective,
            .Icon = icon,
            .Bar = bar,
            .ClaimReward = Ref<orbika::Button>(claim),
            .ClaimChild = &claim->Face()->GetObject(),
            .TimerButton = Ref<orbika::Button>(timerButton),
            .TimerText = timerText,
            .Pointer = &pointer.GetObject(),
        },
        MissionButton::Settings{});
    // Sits on the same root as the button, so when the mediator switches its own object off during
    // a fire, the whole mission panel and the hand go with it.
    root.Add<MissionMediator>(button, Ref<orbika::Button>(hud.Button));
}

}  // namespace orbika::missions
