/*
 * Builds and runs the missions list window: tabs for three periods, a group title and a scrolled
 * column of mission rows. The title and each row hold three prebuilt containers, and SetState
 * shows the one that matches the model's reward state. StartRedraw picks the period and starts
 * Redraw, a routine that clears the old content, spawns rows from the service's missions and can
 * slide the catalogue out and in. While the window is enabled, signals about completed and claimed
 * missions change single rows, and larger changes start another redraw. Rows and title keep plain
 * pointers to models that they don't own, and Init must come before SetState.
 */
#include "missions/ui/missions_window.h"

#include <algorithm>
#include <stdexcept>

#include "balance/api/currencies.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/layout_groups.h"
#include "engine/data/format.h"
#include "engine/text/text.h"
#include "engine/tweens/tweens.h"
#include "framework/services/localization.h"
#include "missions/api/group_mission.h"
#include "missions/api/mission_signals.h"
#include "missions/model/missions_service.h"
#include "missions/ui/countdown_text.h"
#include "missions/ui/progress_bar.h"
#include "missions/ui/reward_effects.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/api/collect_effects.h"
#include "ui/api/hud_signals.h"
#include "ui/kit/tab_rows.h"
#include "ui/kit/widgets/pulses.h"
#include "ui/windows/animation/layout_item_movement.h"
#include "ui/windows/window_frames.h"

namespace orbika::missions {
namespace {

constexpr float kRowHeight = 280;
constexpr float kRewardIcon = 64;
constexpr float kGroupHeight = 300;
// The periods that TryEnableAlert walks. Their order has no effect there, unlike the tab order
// below.
constexpr ETimePeriodMission kTracks[] = {ETimePeriodMission::Daily, ETimePeriodMission::Weekly,
                                          ETimePeriodMission::Chapter};
// The tabs' order on the screen, which gives a tab change its direction.
constexpr ETimePeriodMission kTabsPriority[] = {ETimePeriodMission::Chapter, ETimePeriodMission::Daily,
                                                ETimePeriodMission::Weekly};

// Maps a period to the tab that StartRedraw activates; OnTab makes the opposite translation, so a
// new period has to be added to both.
ui::ETabType TabOf(ETimePeriodMission period) {
    switch (period) {
        case ETimePeriodMission::Daily: return ui::ETabType::DailyMission;
        case ETimePeriodMission::Weekly: return ui::ETabType::WeeklyMission;
        case ETimePeriodMission::Chapter: return ui::ETabType::ChapterMission;
    }
    // Reached only by a value outside the three cases, which then falls back to the chapter tab.
    return ui::ETabType::ChapterMission;
}

// The index in kTabsPriority: Chapter gives 0, Daily 1 and Weekly 2. A period that isn't in the
// array would give 3, the array's length.
int PriorityOf(ETimePeriodMission period) {
    return static_cast<int>(std::ranges::find(kTabsPriority, period) - std::begin(kTabsPriority));
}

// One chip for each reward, in place of what the panel held.
void RewardChips(const Ref<SceneObject>& panel, const std::vector<RewardData>& rewards) {
    // A missing panel is skipped. An empty reward list still clears the old chips, which the
    // title's SetInProgress relies on for a paid group.
    if (!panel) return;
    panel->DestroyChildren();
    for (const RewardData& reward : rewards) {
        const kit::Figure chip = kit::Chip(Ui(*panel), reward.Icon, FormatNumber(reward.Value, "N0"));
        chip.Icon.Size(kRewardIcon);
    }
}

// The order of the questions matters: a reward that is both completed and received must come out
// as Claimed, so receipt is asked first. With the two swapped, a paid mission would offer its
// claim button again.
EMissionCatalogItem StateOf(const IRewardState& claimable) {
    if (claimable.RewardWasReceived()) return EMissionCatalogItem::Claimed;
    if (claimable.IsCompleted()) return EMissionCatalogItem::Claim;
    return EMissionCatalogItem::InProgress;
}

}  // namespace

// Rows

template <class TModel>
AStateItem<TModel>& AStateItem<TModel>::Init(TModel& model, int number, framework::ILocalization& localization) {
    // The model is kept as a pointer and not owned, so it has to outlive its use here. OnInit runs
    // last because the title's override already hands the localization to its bar. The returned
    // reference allows chaining.
    Model = &model;
    Number = number;
    _localization = &localization;
    OnInit();
    return *this;
}

// Hides all three containers, shows the one for the state, then lets the matching hook fill it.
// Since nothing stays visible from the state before, it can be called again on the same item in
// any order of states. The click goes only to the Claim and InProgress hooks. Calling it before
// Init throws std::logic_error.
template <class TModel>
void AStateItem<TModel>::SetState(EMissionCatalogItem state, Click click) {
    if (!IsInited()) throw std::logic_error(std::string(TypeName()) + " isn't inited");
    _containers.InProgress->SetActive(false);
    _containers.Claim->SetActive(false);
    _containers.Claimed->SetActive(false);
    switch (state) {
        case EMissionCatalogItem::Claimed:
            _containers.Claimed->SetActive(true);
            // This hook may itself call SetState, as the title does for a chapter. The return that
            // follows keeps the inner call's choice of container.
            SetClaimed();
            return;
        case EMissionCatalogItem::Claim:
            _containers.Claim->SetActive(true);
            SetClaim(click);
            return;
        case EMissionCatalogItem::InProgress:
            _containers.InProgress->SetActive(true);
            SetInProgress(click);
            return;
    }
    // Reached only when the value matches none of the three states; by then all the containers are
    // already hidden.
    throw std::out_of_range("state");
}

// The template's members are defined in this source file, so other files can link to them only
// through these two instantiations. They have to stay below the definitions, and a third model
// type would need its own line.
template class AStateItem<AMissionStrategy>;
template class AStateItem<IGroupMission>;

// Builds the three containers side by side on one card and leaves their texts, icons and rewards
// empty for the state hooks to fill. The widgets are gathered first because the component receives
// them when it is added to the card. The reference returned is to a component that lives on that
// card, so it goes when the list's children are destroyed.
MissionItem& MissionItem::Spawn(Ui parent) {
    const auto card = kit::Card(parent).Named("Mission").Height(kRowHeight);
    Widgets widgets;
    const auto container = [&](const char* name) {
        return card.Child(name).Row(theme::kGap, Anchor::kCenter).Pad(theme::kGap);
    };
    // The bar and the rewards below take a fixed height, so a long objective shrinks rather than spilling over them.
    const auto objective = [](Ui texts) {
        auto text = kit::Body(texts, {}, TextAlign::Left).Named("Objective");
        text->SetAutoSize(theme::kSmallestText);
        return text;
    };

    const Ui progress = container("InProgress");
    widgets.States.InProgress = &progress.GetObject();
    widgets.Icon = kit::Icon(progress, {}, 150).Named("Icon");
    const Ui texts = progress.Child("Texts").Grow().Column(theme::kGapSmall, Anchor::kLeft);
    widgets.Description = objective(texts);
    widgets.Bar = ProgressBar::Build(texts, theme::kAmber, theme::kBarHeight);
    widgets.RewardProgressPanel = &texts.Child("Rewards").Row(theme::kGapSmall, Anchor::kLeft).GetObject();
    const Ui side = progress.Child("Actions").Column(theme::kGapSmall, Anchor::kCenter).Width(260);
    // The reroll button and the number below share this column, and SetInProgress shows just one
    // of them at a time.
    const auto reroll = kit::IconButton(side, "UI/Icons/ui_icn_reroll", kit::ButtonColor::Violet, 96).Named("Reroll");
    widgets.ButtonReroll = Ref<orbika::Button>(reroll);
    widgets.RerollIcon = &reroll.GetObject();
    widgets.Number = kit::Heading(side).Named("Number");
    widgets.ButtonInfo =
        Ref<orbika::Button>(kit::Button(side, kit::Term("Missions/details"), kit::ButtonColor::Blue).Named("Info"));

    const Ui claim = container("Claim");
    widgets.States.Claim = &claim.GetObject();
    kit::Icon(claim, "UI/Icons/ui_icn_gift", 150);
    const Ui claimTexts = claim.Child("Texts").Grow().Column(theme::kGapSmall, Anchor::kLeft);
    widgets.DescriptionClaim = objective(claimTexts);
    widgets.RewardClaimPanel = &claimTexts.Child("Rewards").Row(theme::kGapSmall, Anchor::kLeft).GetObject();
    widgets.ClaimReward = Ref<orbika::Button>(
        kit::Button(claim, kit::Term("Missions/claim"), kit::ButtonColor::Green).Width(260).Named("Claim"));

    const Ui claimed = container("Claimed");
    widgets.States.Claimed = &claimed.GetObject();
    // The group's alpha dims everything in the claimed container together, so its icon, texts and
    // chips need no faded versions of their own.
    claimed.Add<CanvasGroup>()->SetAlpha(0.6f);
    widgets.IconClaimed = kit::Icon(claimed, {}, 150).Named("Icon");
    const Ui claimedTexts = claimed.Child("Texts").Grow().Column(theme::kGapSmall, Anchor::kLeft);
    widgets.DescriptionedClaim = objective(claimedTexts);
    widgets.RewardClaimedPanel = &claimedTexts.Child("Rewards").Row(theme::kGapSmall, Anchor::kLeft).GetObject();
    const Ui done = claimed.Child("Done").Column(theme::kGapSmall, Anchor::kCenter).Width(260);
    kit::Icon(done, "UI/Icons/ui_icn_check", 96);
    kit::Caption(done, kit::Term("Missions/claimed"));

    return *card.Add<MissionItem>(widgets);
}

// Hands the bar its localization as well as its numbers. SetInProgress later sets only the
// numbers, so SpawnItems calls this before it sets the row's state.
void MissionItem::InitProgressBar(float current, float goal) {
    _widgets.Bar->Init(_localization);
    _widgets.Bar->InitProgressBar(current, goal);
}

void MissionItem::UpdateProgressBar(double current, double goal) {
    _widgets.Bar->UpdateBar(static_cast<float>(current), static_cast<float>(goal));
}

// The row itself is the listener's key, which lets Unsubscribe drop exactly this row's handler.
// Without a model, before Init, both do nothing.
void MissionItem::Subscribe() {
    if (Model) Model->OnValueChangedEvent.Add(this, &MissionItem::UpdateProgressBar);
}

// Can run more than once for a row: OnCompleted calls it when the goal is reached, and OnClaimed
// calls it again when the reward is paid.
void MissionItem::Unsubscribe() {
    if (Model) Model->OnValueChangedEvent.RemoveAll(this);
}

// Fills the running view from the model. The buttons' old handlers are cleared first, because the
// state can be set again on the same row and a single tap would otherwise call the click twice.
// Details and reroll both pass the mission to the same click, so whoever supplied it decides what
// opens.
void MissionItem::SetInProgress(const Click& click) {
    RewardChips(_widgets.RewardProgressPanel, Model->GetReward());
    _widgets.Icon->SetSprite(Model->Icon);
    _widgets.Description->SetText(Model->Objective());
    _widgets.Number->SetText(Format("#{0}", Number));
    _widgets.ButtonInfo->OnClick.Clear();
    _widgets.ButtonReroll->OnClick.Clear();
    _widgets.Bar->InitProgressBar(Model->CurrentProgress(), Model->ObjectiveQuantity());
    AMissionStrategy* mission = Model;
    _widgets.ButtonInfo->OnClick.Add(this, [click, mission] { click(mission); });
    // A mission that can be rerolled shows the reroll button in place of its number. Otherwise the
    // button is hidden and keeps no handler, as the old one was cleared above.
    const bool canReroll = IsAvailableForReRoll();
    _widgets.Number->GetObject().SetActive(!canReroll);
    _widgets.RerollIcon->SetActive(canReroll);
    if (canReroll) _widgets.ButtonReroll->OnClick.Add(this, [click, mission] { click(mission); });
}

// The click that arrives here is the window's ClaimMission, bound in SetItemState or OnCompleted.
// The container's gift icon is fixed, so the mission's own icon isn't set.
void MissionItem::SetClaim(const Click& click) {
    RewardChips(_widgets.RewardClaimPanel, Model->GetReward());
    _widgets.DescriptionClaim->SetText(Model->Objective());
    _widgets.ClaimReward->OnClick.Clear();
    AMissionStrategy* mission = Model;
    _widgets.ClaimReward->OnClick.Add(this, [click, mission] { click(mission); });
}

// There is nothing left to tap in this state, so it takes no click and only fills in the rewards,
// icon and text.
void MissionItem::SetClaimed() {
    RewardChips(_widgets.RewardClaimedPanel, Model->GetReward());
    _widgets.IconClaimed->SetSprite(Model->Icon);
    _widgets.DescriptionedClaim->SetText(Model->Objective());
}

// Builds the one title that the window keeps for its whole life. Unlike the rows, it isn't spawned
// again on a redraw: SpawnItems calls Init on it with the group of the new period.
Ref<TitleMissionsItem> TitleMissionsItem::Build(Ui parent) {
    const auto panel = kit::Panel(parent).Named("Group").Height(kGroupHeight);
    Widgets widgets;

    const Ui progress = panel.Child("InProgress");
    widgets.States.InProgress = &progress.GetObject();
    widgets.BackgroundProgress = progress.Picture("UI/Missions/group_daily").Stretch(6);
    const Ui row = progress.Child("Row").Stretch().Row(theme::kGap, Anchor::kCenter).Pad(theme::kPadding, theme::kGap);
    const Ui pictureWell = kit::Well(row).Size(200, 200);
    widgets.RewardItemProgress = kit::Icon(pictureWell, {}, 170).Named("GroupReward");
    const Ui column = row.Child("Texts").Grow().Column(theme::kGapSmall, Anchor::kLeft);
    const Ui chapterTitle = column.Child("ChapterTitle").Row(theme::kGap, Anchor::kLeft).Height(60);
    // The chapter heading and the timer row below are alternatives in the same column:
    // SetInProgress shows the heading for a chapter and the timer for the daily and weekly groups.
    widgets.ChapterTitle = &chapterTitle.GetObject();
    widgets.NumberChapterProgress = kit::Heading(chapterTitle, {}, TextAlign::Left).Grow().Named("ChapterNumber");
    const Ui timerObject = column.Child("Timer").Row(theme::kGap, Anchor::kLeft).Height(60);
    widgets.TimerObject = &timerObject.GetObject();
    widgets.TimerTitle = kit::Heading(timerObject, {}, TextAlign::Left).Grow().Named("GroupTitle");
    widgets.TimerProgress = kit::Caption(timerObject, {}, TextAlign::Right).Named("Countdown");
    widgets.Bar = ProgressBar::Build(column, theme::kGreen, theme::kBarHeight);
    widgets.RewardInProgressPanel = &column.Child("Rewards").Row(theme::kGapSmall, Anchor::kLeft).GetObject();
    widgets.PaidProgress = kit::Caption(column, kit::Term("Missions/group_claimed"), TextAlign::Left).Named("Paid");

    const Ui claim = panel.Child("Claim");
    widgets.States.Claim = &claim.GetObject();
    widgets.RewardBackgroundClaim = claim.Picture("UI/Missions/reward_back_cash").Stretch(6);
    const Ui claimRow =
        claim.Child("Row").Stretch().Row(theme::kGap, Anchor::kCenter).Pad(theme::kPadding, theme::kGap);
    kit::Icon(claimRow, "UI/Icons/ui_icn_gift", 180);
    const Ui claimColumn = claimRow.Child("Texts").Grow().Column(theme::kGapSmall, Anchor::kLeft);
    kit::Heading(claimColumn, kit::Term("Missions/group_ready"), TextAlign::Left);
    widgets.RewardClaimPanel = &claimColumn.Child("Rewards").Row(theme::kGapSmall, Anchor::kLeft).GetObject();
    widgets.ClaimReward = Ref<orbika::Button>(
        kit::Button(claimRow, kit::Term("Missions/claim"), kit::ButtonColor::Green).Width(280).Named("GroupClaim"));

    const Ui claimed = panel.Child("Claimed");
    widgets.States.Claimed = &claimed.GetObject();
    widgets.RewardBackgroundClaimed = claimed.Picture("UI/Missions/reward_back_cash").Stretch(6);
    claimed.With<CanvasGroup>();
    const Ui claimedRow =
        claimed.Child("Row").Stretch().Row(theme::kGap, Anchor::kCenter).Pad(theme::kPadding, theme::kGap);
    kit::Icon(claimedRow, "UI/Icons/ui_icn_check", 150);
    const Ui claimedColumn = claimedRow.Child("Texts").Grow().Column(theme::kGapSmall, Anchor::kLeft);
    kit::Heading(claimedColumn, kit::Term("Missions/group_claimed"), TextAlign::Left);
    const Ui next = claimedColumn.Child("Next").Row(theme::kGapSmall, Anchor::kLeft).Height(50);
    kit::Caption(next, kit::Term("Missions/new_missions_in"), TextAlign::Left);
    widgets.TimerClaimed = kit::Caption(next, {}, TextAlign::Left).Named("Countdown");

    // The order counts: ApplyRewardPair uses the first entry for a reward type that the table
    // lacks.
    std::vector<GroupRewardPair> pairs{
        {RewardType::Hard, "UI/MenuList/ui_icn_reward_hc", "UI/Missions/reward_back_gems"},
        {RewardType::Soft, "UI/MenuList/ui_icn_reward_sc", "UI/Missions/reward_back_cash"},
        {RewardType::KeyA, "UI/MenuList/ui_icn_mission_menu_big_reward_keyA", "UI/Missions/reward_back_keys"},
        {RewardType::KeyB, "UI/MenuList/ui_icn_mission_menu_big_reward_keyB", "UI/Missions/reward_back_keys"},
    };
    return panel.Add<TitleMissionsItem>(widgets, std::move(pairs));
}

// Runs at every Init, so at every redraw, and needs the localization that Init stored just before.
void TitleMissionsItem::OnInit() {
    _backgroundOfTime = {{ETimePeriodMission::Daily, "UI/Missions/group_daily"},
                         {ETimePeriodMission::Weekly, "UI/Missions/group_weekly"},
                         {ETimePeriodMission::Chapter, "UI/Missions/group_chapter"}};
    _widgets.Bar->Init(_localization);
}

// Only the group's first reward chooses the art. Rewards of Soft then KeyA give the Soft picture
// and the cash background, while a first reward that isn't in the table gets the Hard entry. With
// no rewards the sprites stay as they were.
void TitleMissionsItem::ApplyRewardPair() {
    if (_groupRewardData.empty() || Model->Rewards().empty()) return;
    const RewardType first = Model->Rewards().front().Type;
    auto found = std::ranges::find(_groupRewardData, first, &GroupRewardPair::Reward);
    const GroupRewardPair& pair = found == _groupRewardData.end() ? _groupRewardData.front() : *found;
    _widgets.RewardItemProgress->SetSprite(pair.RewardItemSprite);
    _widgets.RewardBackgroundClaim->SetSprite(pair.RewardBackSprite);
    _widgets.RewardBackgroundClaimed->SetSprite(pair.RewardBackSprite);
}

// The click is ignored, since a group in progress offers no button.
void TitleMissionsItem::SetInProgress(const Click&) {
    const bool isChapter = Model->GroupPeriod() == ETimePeriodMission::Chapter;
    _widgets.ChapterTitle->SetActive(isChapter);
    _widgets.TimerObject->SetActive(!isChapter);
    // A chapter gets the weekly text here too, but it isn't seen because the timer row was hidden
    // just above.
    _widgets.TimerTitle->SetText(_localization->GetTranslation(
        Model->GroupPeriod() == ETimePeriodMission::Daily ? "Missions/daily_reward" : "Missions/weekly_reward"));
    _widgets.Bar->InitProgressBar(Model->Progress(), Model->Goal());
    // A chapter of no missions in play, one reached while the config lacks it, has nothing to count.
    _widgets.Bar->GetObject().SetActive(Model->Goal() > 0);
    _widgets.NumberChapterProgress->SetText(Format(_localization->GetTranslation(kChapterLocalization), Number));
    _widgets.BackgroundProgress->SetSprite(_backgroundOfTime[Model->GroupPeriod()]);
    ApplyRewardPair();
    // A chapter whose reward was paid, the config's last or the one that stands for a chapter that the config lacks,
    // shows it paid, where it showed it as still to earn.
    const bool paid = Model->RewardIsClaimed();
    _widgets.RewardInProgressPanel->SetActive(!paid);
    _widgets.PaidProgress->GetObject().SetActive(paid);
    // This has to follow ApplyRewardPair, which sets the same picture; in the other order the
    // reward's art would cover the check mark.
    if (paid) _widgets.RewardItemProgress->SetSprite(Sprite("UI/Icons/ui_icn_check"));
    // The empty list for a paid group removes chips that an earlier state left in the panel.
    RewardChips(_widgets.RewardInProgressPanel, paid ? std::vector<RewardData>() : Model->Rewards());
}

// In practice the click is the window's ClaimGroup, which SetGroupState puts in for this state.
// The old handler is cleared so that a repeated call leaves just one.
void TitleMissionsItem::SetClaim(const Click& click) {
    _widgets.ClaimReward->OnClick.Clear();
    IGroupMission* group = Model;
    _widgets.ClaimReward->OnClick.Add(this, [click, group] { click(group); });
    ApplyRewardPair();
    RewardChips(_widgets.RewardClaimPanel, Model->Rewards());
}

// Daily and weekly groups stay in this view, where UpdateTimer writes the time until new missions.
// For a chapter the last line calls SetState again, which hides the claimed container that the
// outer call had just shown.
void TitleMissionsItem::SetClaimed() {
    if (!Model->Rewards().empty()) ApplyRewardPair();
    // The claimed chapter gives way to the next one.
    if (Model->GroupPeriod() == ETimePeriodMission::Chapter) SetState(EMissionCatalogItem::InProgress);
}

// The title is the key of this listener on the group, so Clear removes it by the title and not by
// the window.
void TitleMissionsItem::UpdateProgress(int progress, int goal) {
    _widgets.Bar->UpdateBar(static_cast<float>(progress), static_cast<float>(goal));
}

// Drops the listener on the former group first, so that a redraw doesn't leave the title hearing
// two countdowns. The cast gives null for a group that doesn't expire, and then there is no
// countdown. The last call writes the time at once instead of waiting for the first tick.
void TitleMissionsItem::StartTimer() {
    StopTimer();
    _timed = dynamic_cast<ExpiredGroupMission*>(Model);
    if (!_timed) return;
    if (!_timed->IsTimerRunning()) _timed->StartTimer();
    _timed->OnTimerTick.Add(this, &TitleMissionsItem::UpdateTimer);
    UpdateTimer(_timed->SecondsLeft());
}

// May be called when no timer was being heard, as it is on the first StartTimer.
void TitleMissionsItem::StopTimer() {
    // Only the listening stops: the track's own timer runs on towards its reset.
    if (_timed) _timed->OnTimerTick.RemoveAll(this);
    _timed = nullptr;
}

// Writes only to the label of the container that is showing, so the state must be set before
// StartTimer's first update. While the group waits to be claimed, neither label is written.
void TitleMissionsItem::UpdateTimer(double secondsLeft) {
    const std::string text = CountdownText(*_localization, secondsLeft);
    if (_containers.Claimed->IsActiveSelf() && _widgets.TimerClaimed)
        _widgets.TimerClaimed->SetText(text);
    else if (_containers.InProgress->IsActiveSelf() && _widgets.TimerProgress)
        _widgets.TimerProgress->SetText(text);
}

// The window

void MissionsScrollPopup::Build(Ui root) {
    const kit::Frame frame = ui::PageFrame(root, kit::Term("Missions/title"));
    Widgets widgets;
    const Ui top = frame.Body.Child("Tabs").Row(theme::kGap, Anchor::kCenter).Height(theme::kTabHeight + 8);
    widgets.TabGroup = kit::TabRow(top,
                                   {{ui::ETabType::ChapterMission, kit::Term("Missions/tab_chapter")},
                                    {ui::ETabType::DailyMission, kit::Term("Missions/tab_daily")},
                                    {ui::ETabType::WeeklyMission, kit::Term("Missions/tab_weekly")}},
                                   900);
    // Looks a tab up by its object name and hangs an alert on its corner. If the name isn't found
    // the alert stays empty, which Clear and TryEnableAlert both check for.
    const auto pin = [&](const char* tab) -> Ref<ui::AlertView> {
        const Ref<SceneObject> object = top.GetObject().FindDescendant(tab);
        if (!object) return {};
        const auto alert = kit::AlertPin(Ui(*object));
        alert.At(Anchor::kTopRight, 6, 6);
        return alert;
    };
    widgets.ChapterAlert = pin("ChapterMission");
    widgets.DailyAlert = pin("DailyMission");
    widgets.WeeklyAlert = pin("WeeklyMission");

    const Ui pages = frame.Body.Child("Pages").Grow();
    const Ui catalogue = pages.Child("Catalogue").Stretch().Column(theme::kGap);
    // The slide moves and fades this root, so the title and the list travel together while the
    // tabs stay in place.
    widgets.CatalogueRoot = &catalogue.GetRectTransform();
    widgets.CatalogueAlpha = catalogue.Add<CanvasGroup>();
    widgets.TitleMission = TitleMissionsItem::Build(catalogue);
    const kit::Scroll list = kit::ScrollList(catalogue.Child("List").Grow(), theme::kGap);
    // Both fields name the same object: rows are spawned into and cleared from Container, and
    // Redraw rebuilds the layout through CatalogContent.
    widgets.Container = &list.Items.GetObject();
    widgets.CatalogContent = &list.Items.GetObject();
    // Rows are made last first, and claimed rows are moved to the front: the list reads from its last child down.
    if (const Ref<LinearLayout> layout = list.Items.GetObject().GetComponent<LinearLayout>()) layout->SetReversed(true);
    // Origin and destination are the same list, because a claimed row only changes its place
    // within it.
    widgets.ChangePositionBehaviour = list.Items.Add<ui::LayoutGroupItemMovementBehaviour>(
        ui::LayoutGroupItemMovementBehaviour::Settings{.Original = &list.Items.GetRectTransform(),
                                                       .Destination = &list.Items.GetRectTransform(),
                                                       .AnimationTime = 0.4f,
                                                       .StartDelay = 0.2f});

    ui::AddWindow<MissionsScrollPopup>(root, frame, widgets);
}

// Pairs each period with its tab's alert, so that Clear and TryEnableAlert can go by period.
void MissionsScrollPopup::OnCreate() {
    ui::BaseAnimatedOptionsWindow<MissionsScrollPopupOptions>::OnCreate();
    _alertOfTime = {{ETimePeriodMission::Daily, _widgets.DailyAlert},
                    {ETimePeriodMission::Weekly, _widgets.WeeklyAlert},
                    {ETimePeriodMission::Chapter, _widgets.ChapterAlert}};
}

// A window opened without options still draws its rows; they just receive an empty callback.
// GroupCallback follows the same rule.
Callback<AMissionStrategy*> MissionsScrollPopup::OpenCallback() const {
    return Options() ? Options()->OnOpenMissionPopup : Callback<AMissionStrategy*>{};
}

Callback<IGroupMission*> MissionsScrollPopup::GroupCallback() const {
    return Options() ? Options()->OnClickGroupMission : Callback<IGroupMission*>{};
}

// Draws first and then starts listening. The redraw is forced because the period may be the one
// already shown while its rows are out of date: OnDisable removed the listeners that kept them
// current. It doesn't slide. If the service isn't initialized yet, StartRedraw does nothing and
// the OnInitializeted listener draws the list later.
void MissionsScrollPopup::OnEnable() {
    ui::BaseAnimatedOptionsWindow<MissionsScrollPopupOptions>::OnEnable();
    _screenSignal->Dispatch(TypeId::Of<MissionsScrollPopup>(), true);
    _isOpening = true;
    _widgets.TabGroup->Init();
    _allowSliderAnimationOnClick = false;
    StartRedraw(Options() ? Options()->DefaultActive : _currentTime, true, false);
    _completed->AddListener(this, &MissionsScrollPopup::OnCompleted);
    _claimed->AddListener(this, &MissionsScrollPopup::OnClaimed);
    _groupClaimed->AddListener(this, &MissionsScrollPopup::OnGroupClaimed);
    _missionService->OnMissionRerolled.Add(this, &MissionsScrollPopup::OnRerolled);
    _missionService->OnInitializeted.Add(this, [this] {
        // Redraw slides only when this flag and its animation argument are both true, so the list
        // is replaced in place here although animation is passed as true.
        _allowSliderAnimationOnClick = false;
        StartRedraw(_currentTime, true, true);
    });
    _widgets.TabGroup->OnTabActivated.Add(this, &MissionsScrollPopup::OnTab);
    CompleteShowEvent.Add(this, &MissionsScrollPopup::OnShown);
}

// Ends the opening phase that OnEnable began. OnDisable resets the same flag, for a window closed
// before it was fully shown.
void MissionsScrollPopup::OnShown() {
    _screenSignal->Dispatch(TypeId::Of<MissionsScrollPopup>(), true);
    _isOpening = false;
}

// Undoes OnEnable: each listener added there is removed here, so a new one needs a line in both.
// The base class comes last here and first in OnEnable.
void MissionsScrollPopup::OnDisable() {
    _screenSignal->Dispatch(TypeId::Of<MissionsScrollPopup>(), false);
    _isOpening = false;
    if (_windowClosedSignal) _windowClosedSignal->Dispatch();
    _completed->RemoveListeners(this);
    _claimed->RemoveListeners(this);
    _groupClaimed->RemoveListeners(this);
    _missionService->OnMissionRerolled.RemoveAll(this);
    _missionService->OnInitializeted.RemoveAll(this);
    _widgets.TabGroup->OnTabActivated.RemoveAll(this);
    CompleteShowEvent.RemoveAll(this);
    ui::BaseAnimatedOptionsWindow<MissionsScrollPopupOptions>::OnDisable();
}

// Answers a player's tap on a tab. Activations made by StartRedraw itself are ignored through
// _activatingTab. A tab that is neither daily nor weekly counts as the chapter's. This is the one
// place that allows the slide.
void MissionsScrollPopup::OnTab(Ref<ui::TabView> tab) {
    if (!tab || _activatingTab) return;
    ETimePeriodMission period = ETimePeriodMission::Chapter;
    if (tab->TabTypeId() == ui::ETabType::DailyMission) period = ETimePeriodMission::Daily;
    if (tab->TabTypeId() == ui::ETabType::WeeklyMission) period = ETimePeriodMission::Weekly;
    _allowSliderAnimationOnClick = true;
    StartRedraw(period);
}

// Switches the window to a period and starts drawing it. Unless the redraw is hard, a call for the
// period already shown is dropped, and so is any call before the service is initialized.
void MissionsScrollPopup::StartRedraw(ETimePeriodMission period, bool hardRedraw, bool animation) {
    if (!hardRedraw && period == _currentTime) return;
    if (!_missionService->IsInitializated()) return;
    // While this is set OnTab returns at once, so activating the tab from code can't start a
    // second redraw through it.
    _activatingTab = true;
    _widgets.TabGroup->ActivateTab(TabOf(period));
    _activatingTab = false;
    // Must be worked out before _currentTime is replaced. From Chapter to Weekly the change is 2 -
    // 0 = 2, reduced to direction 1; from Weekly to Daily it is 1 - 2 = -1. A redraw of the same
    // period gives 0.
    const int change = PriorityOf(period) - PriorityOf(_currentTime);
    _tabChangDirection = (change > 0) - (change < 0);
    _currentTime = period;
    std::vector<AMissionStrategy*> missions;
    for (const StrategyPtr& mission : *_missionService->MissionsOfType().at(period)) missions.push_back(mission.get());
    // Missions A, B, C become C, B, A. SpawnItems numbers them 3, 2, 1, and the reversed layout
    // puts A on top as #1.
    std::ranges::reverse(missions);
    StartRoutine(Redraw(std::move(missions), OpenCallback(), GroupCallback(), animation));
}

Routine MissionsScrollPopup::Redraw(std::vector<AMissionStrategy*> missions, Callback<AMissionStrategy*> onOpen,
                                    Callback<IGroupMission*> onGroup, bool animation) {
    // The choice to slide and its direction are copied before the first wait, because another
    // StartRedraw can change both members while this routine is suspended. The lists and callbacks
    // come by value for a similar reason: the routine goes on after StartRedraw has returned.
    const bool slide = _allowSliderAnimationOnClick && animation;
    const float direction = static_cast<float>(_tabChangDirection);
    if (slide) {
        const Tween out = Tweens::Value(0.0f, 1.0f, 0.15f, this, [this, direction](float t) {
                              // With direction 1 the old catalogue leaves to the left and the new
                              // one comes in from the right; with -1 it is the other way round.
                              _widgets.CatalogueAlpha->SetAlpha(1 - t);
                              _widgets.CatalogueRoot->SetAnchoredPosition({-kContainerWidth * direction * t, 0});
                          }).SetEase(Ease::InOutSine);
        co_await out;
    }
    // Waits for the slide out to end, so the old rows stay visible until they have faded.
    Clear();
    _widgets.Container->SetActive(true);
    SpawnItems(missions, *_missionService->GroupMissionOfType().at(_currentTime), onOpen, onGroup);
    TryEnableAlert(_currentTime);
    co_await EndOfFrame();

    Layout::RebuildNow(RectTransform::Of(*_widgets.CatalogContent));
    ResortItems();
    // Only the height is reset; the sideways position belongs to the slide.
    _widgets.CatalogueRoot->SetAnchoredPosition({_widgets.CatalogueRoot->AnchoredPosition().x, 0});
    // A new list starts at its top.
    RectTransform& content = RectTransform::Of(*_widgets.Container);
    content.SetAnchoredPosition({content.AnchoredPosition().x, 0});
    if (slide) {
        const Tween in = Tweens::Value(0.0f, 1.0f, 0.25f, this, [this, direction](float t) {
                             _widgets.CatalogueAlpha->SetAlpha(t);
                             _widgets.CatalogueRoot->SetAnchoredPosition({kContainerWidth * direction * (1 - t), 0});
                         }).SetEase(Ease::InOutSine);
        co_await in;
    } else {
        // No tween raises the alpha on this path, so it is set directly, in case an earlier slide
        // left it lower.
        _widgets.CatalogueAlpha->SetAlpha(1);
    }
}

// Prepares the window for another period: rows, group listeners, countdown and alerts all go. It
// turns off the alert of every period, and TryEnableAlert then lights those still due.
void MissionsScrollPopup::Clear() {
    _widgets.Container->DestroyChildren();
    for (const Ref<MissionItem>& item : _missions)
        if (item) item->Unsubscribe();
    _missions.clear();
    for (IGroupMission* group : _groupsHeard) {
        // The two listeners were added under different owners, the title for progress and the
        // window for completion, so each is removed by its own.
        group->OnUpdateProgress.RemoveAll(&*_widgets.TitleMission);
        group->OnCompleteGroup.RemoveAll(this);
    }
    _groupsHeard.clear();
    _widgets.TitleMission->StopTimer();
    for (auto& [period, alert] : _alertOfTime)
        if (alert) alert->Disable();
}

// Keeps the given click except in the Claim state, where it is replaced by ClaimGroup. Callers
// therefore needn't know the state beforehand.
void MissionsScrollPopup::SetGroupState(IGroupMission& group, const Callback<IGroupMission*>& click) {
    Callback<IGroupMission*> action = click;
    if (StateOf(group) == EMissionCatalogItem::Claim)
        action = {this, [this](IGroupMission* claimed) { ClaimGroup(*claimed); }};
    _widgets.TitleMission->SetState(StateOf(group), action);
}

// The row's counterpart of SetGroupState. The claim callback keeps a Ref to the row, and
// ClaimMission checks it before taking the row's position.
void MissionsScrollPopup::SetItemState(MissionItem& item, const Callback<AMissionStrategy*>& click) {
    Callback<AMissionStrategy*> action = click;
    const Ref<MissionItem> row = &item;
    if (StateOf(*item.Mission()) == EMissionCatalogItem::Claim)
        action = {this, [this, row](AMissionStrategy* mission) { ClaimMission(*mission, row); }};
    item.SetState(StateOf(*item.Mission()), action);
}

void MissionsScrollPopup::SpawnItems(const std::vector<AMissionStrategy*>& missions, IGroupMission& group,
                                     const Callback<AMissionStrategy*>& onOpen,
                                     const Callback<IGroupMission*>& onGroup) {
    // Fills the window for one period. The title's state is set before its timer starts, since the
    // timer writes to the visible label. The chapter number falls back to 0 when the service has
    // none.
    TitleMissionsItem& title = *_widgets.TitleMission;
    title.Init(group, _missionService->NumberChapter().value_or(0), *_localization);
    // The click can be empty here because SetGroupState supplies the claim action for a completed
    // group.
    group.OnCompleteGroup.Add(this, [this, &group] { SetGroupState(group, {}); });
    SetGroupState(group, onGroup);
    title.StartTimer();
    group.OnUpdateProgress.Add(&title, &TitleMissionsItem::UpdateProgress);
    _groupsHeard.push_back(&group);

    const int count = static_cast<int>(missions.size());
    for (int i = 0; i < count; ++i) {
        MissionItem& item = MissionItem::Spawn(Ui(*_widgets.Container));
        item.GetObject().SetName("Mission" + std::to_string(missions[i]->Id()));
        // The order is fixed: SetState throws without Init, and the bar needs its localization
        // from InitProgressBar before SetItemState fills the row.
        item.Init(*missions[i], count - i, *_localization);
        item.Subscribe();
        item.InitProgressBar(static_cast<float>(missions[i]->CurrentProgress()),
                             static_cast<float>(missions[i]->ObjectiveQuantity()));
        SetItemState(item, onOpen);
        _missions.push_back(&item);
    }
}

// Lights the alert of each period other than the given one that has a completed but unclaimed
// group or mission. With the daily tab open, a finished weekly mission lights the weekly tab and a
// finished daily one lights nothing. It never turns an alert off; Clear does that.
void MissionsScrollPopup::TryEnableAlert(ETimePeriodMission except) {
    const auto tracks = _missionService->MissionsOfType();
    const auto groups = _missionService->GroupMissionOfType();
    for (const ETimePeriodMission period : kTracks) {
        if (period == except) continue;
        bool waiting = groups.at(period)->IsCompleted() && !groups.at(period)->RewardWasReceived();
        for (const StrategyPtr& mission : *tracks.at(period))
            waiting = waiting || (mission->IsCompleted() && !mission->RewardWasReceived());
        if (waiting && _alertOfTime[period]) _alertOfTime[period]->Enable();
    }
}

// Moves rows already paid to the bottom of the list, as OnClaimed does for a single one. Each goes
// to the front in turn, so with children C, B, A and both C and A paid, the order becomes A, C, B,
// which reads from the top as B, C, A. A mission that the service no longer finds keeps its place.
void MissionsScrollPopup::ResortItems() {
    for (const Ref<MissionItem>& item : _missions) {
        if (!item) continue;
        const AMissionStrategy* active =
            _missionService->GetAvailableMissionById(item->IdMission(), item->TimePeriod());
        if (!active || !active->RewardWasReceived()) continue;
        item->Unsubscribe();
        item->GetObject().SetAsFirstSibling();
    }
}

// Compares through MissionUtils rather than by address. Null means that the mission has no row, as
// when it belongs to a period that isn't shown.
MissionItem* MissionsScrollPopup::ItemOf(const AMissionStrategy& mission) const {
    for (const Ref<MissionItem>& item : _missions)
        if (item && item->Mission() && MissionUtils::EqualMission(item->Mission(), &mission)) return &*item;
    return nullptr;
}

// Turns the row into a claim prompt without rebuilding the list, and stops its progress updates
// because the bar is now hidden. A mission of another period has no row, but TryEnableAlert still
// marks its tab.
void MissionsScrollPopup::OnCompleted(AMissionStrategy* mission) {
    if (!mission) return;
    if (MissionItem* item = ItemOf(*mission)) {
        item->Unsubscribe();
        const Ref<MissionItem> row = item;
        item->SetState(EMissionCatalogItem::Claim,
                       {this, [this, row](AMissionStrategy* claimed) { ClaimMission(*claimed, row); }});
    }
    TryEnableAlert(_currentTime);
}

// The rewards are copied before the claim, so the flying effect shows what was paid whatever the
// claim does to the mission. If the row is gone the reward is still claimed, only without the
// effect.
void MissionsScrollPopup::ClaimMission(AMissionStrategy& mission, Ref<MissionItem> item) {
    const std::vector<RewardData> rewards = mission.GetReward();
    _missionService->ClaimMissionReward(mission);
    if (item) FlyRewards(_collect ? &*_collect : nullptr, rewards, item->RewardTransform()->Position());
}

// Leaves the title as it is; OnGroupClaimed changes it.
void MissionsScrollPopup::ClaimGroup(IGroupMission& group) {
    // The reward popup that follows is opened by the HUD button.
    _missionService->ClaimGroupReward(group, "groupMission");
}

// Index 0 is the bottom of the reversed list, the same end that ResortItems uses, so the row keeps
// its place among the paid ones after a later redraw.
void MissionsScrollPopup::OnClaimed(AMissionStrategy* mission) {
    if (!mission) return;
    MissionItem* item = ItemOf(*mission);
    if (!item) return;
    item->Unsubscribe();
    item->SetState(EMissionCatalogItem::Claimed);
    _widgets.ChangePositionBehaviour->MoveItem(item->GetObject(), 0, false);
}

// A group of another period is ignored, as the title doesn't show it. Daily and weekly groups stop
// at the claimed view. A chapter is drawn again with its new missions, and that redraw must be
// hard because the period hasn't changed.
void MissionsScrollPopup::OnGroupClaimed(const std::shared_ptr<IGroupMission>& group) {
    if (!group) return;
    if (group->GroupPeriod() != _currentTime) return;
    _widgets.TitleMission->SetState(EMissionCatalogItem::Claimed);
    if (group->GroupPeriod() == ETimePeriodMission::Chapter) {
        _allowSliderAnimationOnClick = false;
        StartRedraw(ETimePeriodMission::Chapter, true);
    }
}

// The new mission isn't needed here: the redraw reads the service's list again, which also
// replaces the row that pointed to the old one. A reroll in another period changes nothing on the
// screen.
void MissionsScrollPopup::OnRerolled(AMissionStrategy* old, AMissionStrategy*) {
    if (old && old->TimePeriodMission == _currentTime) StartRedraw(_currentTime, true, false);
}

}  // namespace orbika::missions
