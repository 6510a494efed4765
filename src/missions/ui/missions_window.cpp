#include "missions/ui/missions_window.h"

#include <algorithm>

#include "balance/api/currencies.h"
#include "engine/canvas/layout.h"
#include "engine/core/world.h"
#include "engine/data/format.h"
#include "framework/services/localization.h"
#include "missions/model/missions_service.h"
#include "missions/ui/mission_popup.h"
#include "missions/ui/mission_reward_popup.h"
#include "platform/host.h"
#include "ui/api/collect_effects.h"
#include "ui/api/toasts.h"
#include "ui/api/window_signals.h"
#include "ui/kit/tab_rows.h"
#include "ui/windows/window_frames.h"

namespace orbika::missions {
namespace {

constexpr float kRowHeight = 250;
constexpr float kRewardIcon = 64;

ui::ETabType TabOf(ETimePeriodMission period) {
    switch (period) {
        case ETimePeriodMission::Daily: return ui::ETabType::DailyMission;
        case ETimePeriodMission::Weekly: return ui::ETabType::WeeklyMission;
        case ETimePeriodMission::Chapter: return ui::ETabType::ChapterMission;
    }
    return ui::ETabType::ChapterMission;
}

const char* CollectIdOf(RewardType type) {
    switch (type) {
        case RewardType::Hard: return "hard";
        case RewardType::Soft: return "soft";
        case RewardType::KeyA: return "keyTitanium";
        case RewardType::KeyB: return "keyGold";
        case RewardType::Power: return "power";
        case RewardType::Oxygen: return "oxygen";
        case RewardType::Food: return "food";
    }
    return "soft";
}

std::string Amount(double value) { return FormatNumber(value, "N0"); }

Vec3 CentreOf(const SceneObject& object) { return object.Position(); }

void RewardChips(Ui parent, const std::vector<RewardData>& rewards) {
    for (const RewardData& reward : rewards) {
        const kit::Figure chip = kit::Chip(parent, reward.Icon, Amount(reward.Value));
        chip.Icon.Size(kRewardIcon);
    }
}

}  // namespace

void MissionsListWindow::Build(Ui root) {
    const kit::Frame frame = ui::PageFrame(root, kit::Term("Missions/title"));
    Widgets widgets;
    const Ui top = frame.Body.Child("Tabs").Row(theme::kGap, Anchor::kCenter).Height(theme::kTabHeight + 8);
    widgets.Tabs = kit::TabRow(top,
                               {{ui::ETabType::ChapterMission, kit::Term("Missions/tab_chapter")},
                                {ui::ETabType::DailyMission, kit::Term("Missions/tab_daily")},
                                {ui::ETabType::WeeklyMission, kit::Term("Missions/tab_weekly")}},
                               900);

    const Ui pages = frame.Body.Child("Pages").Grow().Column(theme::kGap);
    widgets.Pages = &pages.GetObject();
    const auto group = kit::Panel(pages).Named("Group");
    const Ui groupColumn = group.Column(theme::kGapSmall).Pad(theme::kPadding);
    const Ui head = groupColumn.Child("Head").Row(theme::kGap, Anchor::kCenter);
    kit::Icon(head, "UI/Icons/ui_icn_trophy", 72);
    widgets.GroupTitle = kit::Heading(head, {}, TextAlign::Left).Grow();
    widgets.Countdown = kit::Caption(head, {}, TextAlign::Right).Named("Countdown");
    const Ui barRow = groupColumn.Child("Bar").Row(theme::kGap, Anchor::kCenter);
    widgets.GroupBar = kit::ProgressBar(barRow, theme::kAmber).Grow();
    widgets.GroupValue = kit::BarLabel(Ui(widgets.GroupBar->GetObject()));
    const Ui rewardRow = groupColumn.Child("Rewards").Row(theme::kGap, Anchor::kCenter);
    widgets.GroupRewards = &rewardRow.Child("Chips").Row(theme::kGapSmall, Anchor::kLeft).Grow().GetObject();
    widgets.GroupClaim = kit::Button(rewardRow, kit::Term("Missions/claim"), kit::ButtonColor::Green).Width(300);

    const kit::Scroll list = kit::ScrollList(pages.Child("List").Grow(), theme::kGap);
    widgets.Rows = &list.Items.GetObject();

    ui::AddWindow<MissionsListWindow>(root, frame, widgets);
}

void MissionsListWindow::OnCreate() {
    BaseAnimatedWindow::OnCreate();
    _widgets.Tabs->OnTabActivated.Add(this, &MissionsListWindow::OnTab);
    _widgets.GroupClaim->OnClick.Add(this, &MissionsListWindow::ClaimGroup);
}

void MissionsListWindow::OnEnable() {
    BaseWindow::OnEnable();
    _widgets.Tabs->Init();
    _widgets.Tabs->ActivateTab(TabOf(_period));
    Refresh();
}

void MissionsListWindow::OnDisable() {
    Unwatch();
    BaseAnimatedWindow::OnDisable();
}

void MissionsListWindow::OnTab(Ref<ui::TabView> tab) {
    if (!tab) return;
    switch (tab->TabTypeId()) {
        case ui::ETabType::DailyMission: _period = ETimePeriodMission::Daily; break;
        case ui::ETabType::WeeklyMission: _period = ETimePeriodMission::Weekly; break;
        default: _period = ETimePeriodMission::Chapter; break;
    }
    Refresh();
}

IGroupMission& MissionsListWindow::Group() { return _missions->Track(_period).Group(); }

void MissionsListWindow::Unwatch() {
    for (AMissionStrategy* mission : _watched) mission->OnValueChangedEvent.RemoveAll(this);
    _watched.clear();
    if (!_missions->IsInitializated()) return;
    // The views only stop listening; the tracks' own timers run on.
    _missions->Daily().ExpiredGroup().OnTimerTick.RemoveAll(this);
    _missions->Weekly().ExpiredGroup().OnTimerTick.RemoveAll(this);
    _missions->Chapters().Group().OnUpdateProgress.RemoveAll(this);
}

void MissionsListWindow::Refresh() {
    Unwatch();
    if (!_missions->IsInitializated()) return;
    framework::ILocalization& texts = *_localization;

    // The group.
    IGroupMission& group = Group();
    if (_period == ETimePeriodMission::Chapter) {
        const std::optional<int> chapter = _missions->NumberChapter();
        _widgets.GroupTitle->SetText(chapter ? Format(texts.GetTranslation("Missions/chapter_title"), *chapter)
                                             : texts.GetTranslation("Missions/chapters_done"));
        _widgets.Countdown->SetText("");
    } else {
        _widgets.GroupTitle->SetText(texts.GetTranslation(
            _period == ETimePeriodMission::Daily ? "Missions/daily_reward" : "Missions/weekly_reward"));
        ExpiredGroupMission& timed = _missions->Expiring(_period).ExpiredGroup();
        timed.OnTimerTick.Add(this, &MissionsListWindow::OnTick);
        OnTick(timed.SecondsLeft());
    }
    const int goal = std::max(group.Goal(), 1);
    _widgets.GroupBar->SetValue(std::clamp(static_cast<float>(group.Progress()) / goal, 0.0f, 1.0f));
    _widgets.GroupValue->SetText(std::to_string(std::min(group.Progress(), group.Goal())) + "/" +
                                 std::to_string(group.Goal()));
    _widgets.GroupRewards->DestroyChildren();
    RewardChips(Ui(*_widgets.GroupRewards), group.Rewards());
    const bool claimable = group.IsCompleted() && !group.RewardIsClaimed() && group.Goal() > 0;
    _widgets.GroupClaim->SetInteractable(claimable);
    _widgets.GroupClaim->GetObject().SetActive(!group.RewardIsClaimed());

    // The rows: those to claim first, then those in progress, the claimed ones last.
    _widgets.Rows->DestroyChildren();
    std::vector<AMissionStrategy*> missions;
    for (const StrategyPtr& mission : _missions->Track(_period).MissionsList()) missions.push_back(mission.get());
    std::ranges::stable_sort(missions, {}, [](AMissionStrategy* m) {
        switch (m->CatalogState()) {
            case EMissionCatalogItem::Claim: return 0;
            case EMissionCatalogItem::InProgress: return 1;
            case EMissionCatalogItem::Claimed: return 2;
        }
        return 1;
    });
    for (AMissionStrategy* mission : missions) BuildRow(Ui(*_widgets.Rows), *mission);
}

void MissionsListWindow::BuildRow(Ui parent, AMissionStrategy& mission) {
    const EMissionCatalogItem state = mission.CatalogState();
    const auto card = kit::Card(parent).Named("Mission" + std::to_string(mission.Id())).Height(kRowHeight);
    const Ui row = card.Row(theme::kGap, Anchor::kCenter).Pad(theme::kGap);
    kit::Icon(row, mission.Icon, 150);

    const Ui middle = row.Child("Texts").Grow().Column(theme::kGapSmall, Anchor::kLeft);
    std::string objective = mission.Objective();
    if (mission.TimePeriodMission == ETimePeriodMission::Chapter) {
        const auto& list = _missions->Chapters().MissionsList();
        const auto at = std::ranges::find_if(list, [&](const StrategyPtr& s) { return s.get() == &mission; });
        objective = "#" + std::to_string(at - list.begin() + 1) + "  " + objective;
    }
    kit::Body(middle, objective, TextAlign::Left);
    const auto bar = kit::ProgressBar(middle, state == EMissionCatalogItem::InProgress ? theme::kAmber : theme::kGreen);
    const double target = std::max(mission.ObjectiveQuantity(), 1.0);
    const double progress = std::clamp(mission.CurrentProgress(), 0.0, mission.ObjectiveQuantity());
    bar->SetValue(static_cast<float>(progress / target));
    kit::BarLabel(Ui(bar->GetObject()), Amount(progress) + "/" + Amount(mission.ObjectiveQuantity()));
    const Ui rewards = middle.Child("Rewards").Row(theme::kGapSmall, Anchor::kLeft);
    RewardChips(rewards, mission.GetReward());

    const Ui side = row.Child("Actions").Column(theme::kGapSmall, Anchor::kCenter).Width(260);
    switch (state) {
        case EMissionCatalogItem::Claim: {
            const auto claim = kit::Button(side, kit::Term("Missions/claim"), kit::ButtonColor::Green);
            const Ref<SceneObject> button = &claim.GetObject();
            claim->OnClick.Add(this,
                               [this, &mission, button] { Claim(mission, button ? CentreOf(*button) : Vec3(0)); });
            break;
        }
        case EMissionCatalogItem::Claimed:
            kit::Icon(side, "UI/Icons/ui_icn_check", 96);
            kit::Caption(side, kit::Term("Missions/claimed"));
            card->SetColor(card->GetColor().WithAlpha(0.6f));
            break;
        case EMissionCatalogItem::InProgress: {
            // Both open the mission's popup, where it is followed or swapped.
            if (mission.GlobalType() != MissionGlobalType::Chapter) {
                const auto reroll =
                    kit::IconButton(side, "UI/Icons/ui_icn_reroll", kit::ButtonColor::Violet, 110).Named("Reroll");
                reroll->OnClick.Add(this, [this, &mission] { OpenPopup(mission); });
            }
            const auto info =
                kit::Button(side, kit::Term(mission.IsFocused() ? "Missions/followed" : "Missions/details"),
                            kit::ButtonColor::Blue)
                    .Named("Info");
            info->OnClick.Add(this, [this, &mission] { OpenPopup(mission); });
            break;
        }
    }

    mission.OnValueChangedEvent.Add(this, [this](double, double) { Refresh(); });
    _watched.push_back(&mission);
}

void MissionsListWindow::FlyRewards(const std::vector<RewardData>& rewards, Vec3 from) {
    for (const RewardData& reward : rewards) {
        _collect->Dispatch(ui::CurrencyCollectedArgs{
            .From = from,
            .ResourceId = CollectIdOf(reward.Type),
            .Amount = static_cast<int>(std::clamp(reward.Value, 0.0, 2147483647.0)),
        });
    }
}

void MissionsListWindow::Claim(AMissionStrategy& mission, Vec3 from) {
    if (!mission.IsCompleted() || mission.RewardWasReceived()) return;
    const std::vector<RewardData> rewards = mission.GetReward();
    _missions->ClaimMissionReward(mission);
    FlyRewards(rewards, from);
    Refresh();
}

void MissionsListWindow::ClaimGroup() {
    IGroupMission& group = Group();
    if (!group.IsCompleted() || group.RewardIsClaimed()) return;
    const std::vector<RewardData> rewards = group.Rewards();
    _missions->ClaimGroupReward(group, "");
    Refresh();
    // The popup goes through the rewards one a tap, then flies them to their counters.
    auto options = std::make_shared<MissionCompletePopupOption>();
    options->Rewards = rewards;
    _openWindowSignal->Open<MissionCompletePopup>(
        {.WindowOptions = options, .QueueOptions = ui::QueueOptions::None, .IsShadingEnabled = true});
}

void MissionsListWindow::OpenPopup(AMissionStrategy& mission) {
    auto options = std::make_shared<MissionPopupOption>();
    options->Mission = &mission;
    options->Currency = _wallet->TryGetCurrency(balance::HardCurrency::kId);
    options->CostReRoll = _missions->Economic().RerollMissionCost;
    options->OnFollowAction = [this](AMissionStrategy* followed) {
        _closeWindow->Dispatch(ui::WindowLayers::NotificationPopUp);
        _missions->SetNewFocusedMission(followed, true);
        Refresh();
    };
    options->OnReRollAction = [this](AMissionStrategy* swapped) { Reroll(*swapped); };
    _openWindowSignal->Open<MissionPopup>(
        {.WindowOptions = options, .QueueOptions = ui::QueueOptions::None, .IsShadingEnabled = true});
}

void MissionsListWindow::Reroll(AMissionStrategy& mission) {
    const balance::ICurrency* gems = _wallet->TryGetCurrency(balance::HardCurrency::kId);
    // Too few gems: the popup stays and nothing changes.
    if (!gems || gems->Amount() < _missions->Economic().RerollMissionCost) return;
    if (!_missions->RerollMission(mission)) {
        _toast->Show(this, _localization->GetTranslation("Missions/reroll_failed"), ui::AlertNotificationType::Warning);
        return;
    }
    _closeWindow->Dispatch(ui::WindowLayers::NotificationPopUp);
    Refresh();
}

void MissionsListWindow::OnTick(double secondsLeft) {
    framework::ILocalization& texts = *_localization;
    _widgets.Countdown->SetText(MissionExtensions::ToHumanTimeMission(
        secondsLeft, texts.GetTranslation("Missions/unit_d"), texts.GetTranslation("Missions/unit_h"),
        texts.GetTranslation("Missions/unit_m"), texts.GetTranslation("Missions/unit_s")));
}

}  // namespace orbika::missions
