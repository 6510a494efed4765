/*
 * Builds and runs the popup that upgrades one module, or shortens the upgrade already running.
 * Build lays out the widgets; OnEnable takes the module from the options, listens to its events
 * and calls Redraw, which shows one of three states: highest rank, running timer, or ready for the
 * next level. Taps come back through Accept, Skip and Video, the last of which finishes in
 * callbacks that may arrive after the popup has closed. Skip and the video reward note their
 * outcome in _result before hiding, because OnDisable reports it and then clears the module and
 * the result.
 */
#include "module_window/popup/upgrade_popup.h"

#include <algorithm>

#include "balance/api/construction_economics.h"
#include "balance/api/currencies.h"
#include "engine/data/numbers.h"
#include "engine/records/archive.h"
#include "engine/routines/routine.h"
#include "framework/format/string_formatter.h"
#include "framework/services/localization.h"
#include "module_window/api/module_window.h"
#include "module_window/widgets/upgrade_buttons.h"
#include "persistence/api/network_service.h"
#include "sdk/api/advertising_service.h"
#include "sdk/api/balance_helper.h"
#include "sdk/api/menu_analytics.h"
#include "shop/api/shop_signals.h"
#include "station/api/module.h"
#include "station/api/module_assets.h"
#include "station/api/requirements.h"
#include "station/api/station_config_provider.h"

namespace orbika::module_window {
namespace {

using station::EModuleType;

// Serves both as the window name in the opening report and as a label on the gem withdrawal, so a
// change here shows up in both.
constexpr const char* kPopupName = "ModuleUpgradePopUpView";
constexpr const char* kRequirementKey = "Menus/module_upgrade_requirements_command";
constexpr const char* kMaxLevelKey = "Menus/max_rank_label";
constexpr auto kVideoPlacement = sdk::eAdsPlaceholderType::SkipTimerRankUp;

// ToJsonText writes this through Fields, so the quoted keys, not the member names, are what the
// analytics event carries.
struct OpeningReport {
    std::string ModuleName;
    int RemainingConstructionTime = 0;
    double HcCost = 0;
    double HcBalance = 0;

    void Fields(Archive& a) {
        a("module_name", ModuleName);
        a("remaining_construction_time", RemainingConstructionTime);
        a("hc_cost", HcCost);
        a("hc_balance", HcBalance);
    }
};

// The order of each list is the order of the rows in the popup. A type without a case of its own
// shows the equipment level alone.
std::vector<EModuleStat> StatsOf(EModuleType type) {
    using enum EModuleStat;
    switch (type) {
        case EModuleType::CommandModule: return {EquipmentMaxLevel, ModulesMaxCount, PowerConsumption};
        case EModuleType::PowerModule: return {EquipmentMaxLevel, CrewSlots};
        case EModuleType::OxygenModule:
        case EModuleType::FoodModule: return {EquipmentMaxLevel, CrewSlots, PowerConsumption};
        case EModuleType::DormitoryModule:
        case EModuleType::SocialModule:
        case EModuleType::HygieneModule: return {EquipmentMaxLevel, PowerConsumption};
        case EModuleType::MiningModule: return {EquipmentMaxLevel, ShuttlesMaxCount, PowerConsumption};
        default: return {EquipmentMaxLevel};
    }
}

// The rows are read by position from level 1; past the table there is nothing more.
template <class Row, class Field>
int CountAt(const std::vector<Row>& rows, int index, Field field) {
    // An empty table counts as 0, which also keeps the clamp below from getting an upper bound of
    // -1. With three rows, index 3 reads the last row again and index -1, asked for at level 0,
    // reads the first.
    if (rows.empty()) return 0;
    return rows[std::clamp(index, 0, static_cast<int>(rows.size()) - 1)].*field;
}

// Rank icons are numbered 1 to 5, so level 0 borrows the icon of rank 1 and a level above 5 keeps
// that of rank 5.
Sprite RankSprite(int rank) { return Sprite("UI/Icons/ui_icn_rank_" + std::to_string(std::clamp(rank, 1, 5))); }

}  // namespace

void ModuleUpgradePopUpView::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Menus/module_upgrade_title"));
    Widgets widgets;
    const Ui intro = popup.Body.Child("Intro").Row(theme::kGap, Anchor::kCenter);
    const Ui picture = kit::Well(intro).Size(220, 220);
    widgets.ModuleImage = kit::Icon(picture, {}, 190).Named("ModuleImage");
    const Ui names = intro.Child("Names").Column(kInnerGap).Grow();
    widgets.ModuleName = Line(names, theme::kTitle.Size, TextAlign::Left).Named("ModuleName");
    widgets.RankingText =
        Line(names, 32, TextAlign::Left, theme::kTextSecondary, kit::Term("Menus/module_upgrade_rank"));
    const Ui ranks = names.Child("Ranks").Row(kInnerGap, Anchor::kLeft);
    widgets.CurrentRank = kit::Icon(ranks, {}, 96).Named("CurrentRank");
    widgets.Spacer = kit::Icon(ranks, "UI/Icons/ui_icn_arrow_right", 56).Named("RankArrow");
    widgets.NextRank = kit::Icon(ranks, {}, 96).Named("NextRank");

    const Ui statLines = kit::Panel(popup.Body).Named("StatLines").Column(kInnerGap).Pad(Edges::All(20));
    // Just an empty container at this point: RebuildStats fills it on each redraw, as the rows
    // depend on the module's type and level.
    widgets.Stats = Ref<RectTransform>(&RectTransform::Of(statLines.GetObject()));

    // Starts hidden. Redraw shows it when the next level has a requirement that is not met.
    const auto requirement = kit::Well(popup.Body).Named("Requirement").Hidden();
    const Ui requirementRow = requirement.Row(theme::kGap).Pad(Edges::All(18));
    widgets.RequirementRank = kit::Icon(requirementRow, {}, 80).Named("RequiredRank");
    widgets.RequirementText = Prose(requirementRow).Grow().Named("RequirementText");
    widgets.RequirementButton =
        kit::Button(requirementRow, kit::Term("Builder/go_to_command"), kit::ButtonColor::Blue).Named("GoToCommand");
    widgets.RequirementPanel = requirement.GetObject();

    const auto bar = kit::ProgressBar(popup.Body, theme::kAmber, 70).Named("UpgradeProgress");
    widgets.Progress = bar;
    widgets.ProgressText = kit::BarLabel(bar);

    widgets.BuyButton = Ref<ModuleUpgradeButtonView>(ModuleUpgradeButtonView::AddTo(popup.Body, true))
                            .As<ModuleUpgradeTimeredButtonView>();
    AddMarker(widgets.BuyButton->GetObject(), markers::kPopupBuy);

    using enum EModuleStat;
    // StatsOf draws on these five stats. One added there needs its entry here too, as this map is
    // what the stat lookup receives for icons.
    widgets.StatIcons = {{PowerConsumption, "UI/Icons/ui_icn_power"},
                         {EquipmentMaxLevel, "UI/Icons/ui_icn_crew_upgrade_equipment"},
                         {CrewSlots, "UI/Icons/ui_icn_crew"},
                         {ShuttlesMaxCount, "UI/Icons/ui_icn_shuttle"},
                         {ModulesMaxCount, "UI/Icons/ui_icn_module_max"}};
    ui::AddWindow<ModuleUpgradePopUpView>(root, popup, widgets);
}

void ModuleUpgradePopUpView::OnEnable() {
    // Without a module there is nothing to draw, so the popup switches itself off before it
    // subscribes to anything.
    if (!Options() || !Options()->ModuleData) {
        GetObject().SetActive(false);
        return;
    }
    BaseWindow::OnEnable();
    _reject = Options()->OnRejectAction;
    // The reject action belongs to the close button alone: a Hide after a gem skip or a video does
    // not run it.
    CloseButton->OnClick.Add(this, [this] {
        if (_reject) _reject();
    });
    _module = Options()->ModuleData;
    // Events count only while the popup is visible and come from the module it shows. The owner
    // passed to each Add below is what lets OnDisable remove these handlers again.
    const auto redraw = [this](station::IModule& sender) {
        if (GetObject().IsActiveInHierarchy() && &sender == _module.get()) Redraw();
    };
    _module->OnUpgradeHandler.Add(this, [redraw](station::IModule& sender, const auto&) { redraw(sender); });
    _module->OnUnlockStartEventHandler.Add(this, [redraw](station::IModule& sender, const auto&) { redraw(sender); });
    _module->OnUnlockFinishedEventHandler.Add(this,
                                              [redraw](station::IModule& sender, const auto&) { redraw(sender); });

    ModuleUpgradeTimeredButtonView& buy = *_widgets.BuyButton;
    buy.Init();
    buy.SubscribeButtonOnAction({this, &ModuleUpgradePopUpView::Accept}, {this, &ModuleUpgradePopUpView::Skip},
                                {this, &ModuleUpgradePopUpView::Video});
    // OnDisable does not clear this button, so the handler of an earlier opening is dropped first.
    // Otherwise a popup opened twice would run the focus action twice for one tap.
    _widgets.RequirementButton->OnClick.RemoveAll(this);
    _widgets.RequirementButton->OnClick.Add(this, [this] {
        if (Options() && Options()->OnFocusRequirementsAction) Options()->OnFocusRequirementsAction();
    });
    // Needs _module to be set, and creates the id under which OnDisable later reports the closing.
    ReportOpening();
    Redraw();
}

void ModuleUpgradePopUpView::OnDisable() {
    CloseButton->OnClick.RemoveAll(this);
    _widgets.BuyButton->UnsubscribeAll();
    _progress.Stop();
    // The module is null when OnEnable turned back early. In that case nothing was subscribed and
    // no opening was reported, so there is nothing to undo or to close in the analytics.
    if (_module) {
        _module->OnUpgradeHandler.RemoveAll(this);
        _module->OnUnlockStartEventHandler.RemoveAll(this);
        _module->OnUnlockFinishedEventHandler.RemoveAll(this);
        // A gem skip or a rewarded video has already left its own word here; with none recorded
        // the popup reports a plain close.
        if (_result.empty()) _result = "close";
        if (_analytics) _analytics->OnNavigationClose(_popupId, _result);
    }
    // Must be emptied after the report: Skip refuses to act while this still reads hc_skip, so a
    // leftover value would block skipping at the next opening.
    _result.clear();
    _module = nullptr;
    _reject = {};
    WithOptions::OnDisable();
}

void ModuleUpgradePopUpView::ReportOpening() {
    // The opening time as text identifies this showing of the popup, and the same id goes out
    // again on closing so that the two events can be paired.
    _popupId = DateTime::Now().ToString();
    const double gems = _wallet->GetCurrency<balance::HardCurrency>().Amount();
    // The cost reported is the gem price of the time left at this moment. Skip works out its own
    // price at the tap, so the two can differ.
    const OpeningReport report{_module->Id(), ToInt(_module->TimeLeft()),
                               static_cast<double>(_economics->GetCost(_module->TimeLeft())), gems};
    if (_analytics) _analytics->OnNavigationOpen(_popupId, kPopupName, Options()->Trigger, ToJsonText(report));
}

// Resets the requirement panel and the progress bar first, then lets one branch turn on what its
// state needs. It runs at opening and again on module events, so a branch must not rely on what an
// earlier pass left visible.
void ModuleUpgradePopUpView::Redraw() {
    const station::IModule& module = *_module;
    RebuildStats();
    _widgets.ModuleImage->SetSprite(station::DataAssetsHelper::GetIcon(module.ModuleConfig()->BuildIconAssetName));
    // Idx counts from 0 while the player sees numbers from 1, so the module at index 0 is shown as
    // number 1.
    _widgets.ModuleName->SetText(_localization->GetLocale(module.ModuleName(), module.Idx() + 1));
    const int level = module.Level();
    // At the highest rank the next rank equals the current one, which is how SetRanking knows to
    // hide the arrow and the second icon.
    SetRanking(level, module.IsMaxLevel() ? level : level + 1);
    _widgets.RequirementPanel->SetActive(false);
    // Stopping the old routine before ShowProgress may start another keeps two of them from
    // writing to the same bar.
    _progress.Stop();
    _widgets.Progress->GetObject().SetActive(false);

    ModuleUpgradeTimeredButtonView& buy = *_widgets.BuyButton;
    if (module.IsMaxLevel()) {
        // Nothing is left to cut at the top rank.
        buy.SetAdsButtonVisible(false);
        buy.Refresh(_module);
        // Comes after Refresh so that the hold with the highest rank text is the last thing
        // applied to the button.
        buy.HoldUpgradeButton(_localization->GetTranslation(kMaxLevelKey));
        return;
    }
    // A running timer returns before the requirements are looked up, so the requirement panel
    // stays hidden during an upgrade.
    if (module.IsInUnlockProcess()) {
        SetAdsButton();
        buy.Refresh(_module);
        ShowProgress();
        return;
    }
    buy.SetAdsButtonVisible(false);
    buy.Refresh(_module);
    const auto& entries = module.ModuleConfig()->UpgradeRequirements;
    // Requirements are listed under the level to be reached: a module at level 2 looks for the
    // entry with ForLevel 3. Without such an entry the panel stays hidden.
    const auto entry = std::ranges::find_if(entries, [&](const auto& e) { return e.ForLevel == level + 1; });
    if (entry == entries.end()) return;
    if (!_requirements->MeetsRequirements(entry->Requirements, &module)) {
        _widgets.RequirementPanel->SetActive(true);
        // The panel has room for one rank, so it shows the level of the first requirement in the
        // list, or rank 1 if the list is empty.
        const int rank = entry->Requirements.empty() ? 1 : entry->Requirements.front().Level;
        _widgets.RequirementText->SetText(_localization->GetTranslation(kRequirementKey));
        _widgets.RequirementRank->SetSprite(RankSprite(rank));
    }
}

// Clears the row objects together with _stats, since this runs on each redraw and the rows would
// otherwise pile up. Values are collected first and drawn afterwards.
void ModuleUpgradePopUpView::RebuildStats() {
    ClearItems(*_widgets.Stats);
    _stats.clear();
    const station::IModule& module = *_module;
    const station::StationModuleConfig& config = *module.ModuleConfig();
    const int level = module.Level();
    const bool isMax = module.IsMaxLevel();
    for (const EModuleStat stat : StatsOf(module.ModuleType())) {
        std::optional<ModuleStatsData> data =
            ModuleStatsUtility::GetModuleStatData(module, stat, _widgets.StatIcons, *_localization);
        // A stat that yields no data for this module is left out, and the rows after it move up.
        if (!data) continue;
        if (stat == EModuleStat::CrewSlots || stat == EModuleStat::ShuttlesMaxCount) {
            // Only a module below its highest rank has a next count to read. The shuttles bought stand at every
            // rank, as many as a config opens fewer slots for.
            const auto count = [&](int index) {
                return stat == EModuleStat::CrewSlots
                           ? CountAt(config.MaxCrewCount, index, &station::CrewSizePerLevelConfig::MaxCrewCount)
                           : std::max(CountAt(config.MaxShuttleCount, index,
                                              &station::ShuttleCountPerLevelConfig::MaxShuttleCount),
                                      module.BoughtShuttleSlots);
            };
            // Level 1 sits at index 0, so a level 2 module reads index 1 for its current count and
            // index 2 for the next. With shuttle rows of 1, 2 and 3 and two slots bought, level 1
            // shows 2 now and 2 next, because the bought slots outweigh the first row.
            const int current = count(level - 1);
            data->StatValue = isMax ? std::to_string(current) : ModuleStatsUtility::CountAndNext(current, count(level));
        } else if (stat == EModuleStat::ModulesMaxCount) {
            // The current number of modules comes from the station itself, not from this module's
            // config. The next one is appended only below the highest rank.
            data->StatValue = std::to_string(_station->StationSize());
            if (!isMax) {
                const int next = _station->StationSizeForLevel(level);
                data->StatValue +=
                    " " + ModuleStatsUtility::NextLevelValue(std::to_string(next), next < _station->StationSize(),
                                                             ModuleStatsUtility::kGreenHex);
            }
        }
        _stats.push_back(*data);
    }
    for (size_t index = 0; index < _stats.size(); ++index) {
        // Dividers go between rows, so three rows get two and a single row gets none.
        if (index > 0) kit::Divider(Ui(_widgets.Stats->GetObject()));
        const kit::Figure row = kit::StatRow(Ui(_widgets.Stats->GetObject()), _stats[index].StatSprite,
                                             _stats[index].StatDescription, _stats[index].StatValue);
        // The number is the position among the rows drawn, not the stat's enum value, so the same
        // stat can carry a different name on another module type.
        row.Root.Named("Stat" + std::to_string(index));
    }
}

// Sets visibility in both cases, because the same widgets may have shown the other state on the
// previous redraw. The next rank is drawn faded to set it apart from the one already held.
void ModuleUpgradePopUpView::SetRanking(int rank, int nextRank) {
    _widgets.CurrentRank->SetSprite(RankSprite(rank));
    const bool differs = rank != nextRank;
    _widgets.NextRank->GetObject().SetActive(differs);
    _widgets.Spacer->GetObject().SetActive(differs);
    if (differs) {
        _widgets.NextRank->SetSprite(RankSprite(nextRank));
        _widgets.NextRank->SetColor(Color::White().WithAlpha(0.298f));
    }
}

void ModuleUpgradePopUpView::SetAdsButton() {
    // With a limit of 3 the video is offered after 0, 1 or 2 uses and disappears at the third.
    _widgets.BuyButton->SetAdsButtonVisible(_module && _module->RvUsedCount() < _economics->RVSkipCount());
}

void ModuleUpgradePopUpView::ShowProgress() {
    _widgets.Progress->GetObject().SetActive(true);
    _progress = StartRoutine(FollowTimer());
}

// Updates the bar and its label once a frame until the unlock ends. It does not draw the finished
// state: that is left to the redraw set off by the module's own events.
Routine ModuleUpgradePopUpView::FollowTimer() {
    // A local pointer keeps the module valid across the waits, even when _module is cleared in
    // between.
    const station::ModulePtr module = _module;
    while (module && module->IsInUnlockProcess()) {
        // The floor keeps a construction time of 0 from dividing by zero.
        const float total = std::max(module->ConstructionTime(), 0.001f);
        // With a total of 120 and 30 left the bar stands at 1 - 0.25 = 0.75. The clamp holds it in
        // range if the time left exceeds the total.
        _widgets.Progress->SetValue(std::clamp(1 - module->TimeLeft() / total, 0.0f, 1.0f));
        _widgets.ProgressText->SetText(
            "<sprite=\"ui_icn_clock_s\" index=0> " +
            framework::ModifiedStringFormatter::HumanTimeFormat(*_localization, module->TimeLeft()));
        // Hands control back until the next frame; without this wait the loop would hold up the
        // game until the upgrade ended.
        co_await EndOfFrame();
    }
}

void ModuleUpgradePopUpView::Accept() {
    // Raised before the action runs, because the action may start the upgrade and so bring on a
    // Redraw before it returns.
    _widgets.BuyButton->IgnoreRedrawButton = true;
    if (Options() && Options()->OnAcceptAction) Options()->OnAcceptAction();
}

void ModuleUpgradePopUpView::Skip() {
    // A second tap while the popup closes, or one after the timer ended, must not pay again.
    if (!_module || !_module->IsInUnlockProcess() || _module->TimeLeft() <= 0 || _result == "hc_skip") return;
    // Priced from the time left at the tap and kept in a variable, since the time left is no
    // longer the same once the skip has gone through.
    const int price = _economics->GetCost(_module->TimeLeft());
    balance::ICurrency& gems = _wallet->GetCurrency<balance::HardCurrency>();
    // Too few gems opens the shop notice and leaves this popup open with no result set, so the
    // player can try again.
    if (gems.Amount() < price) {
        return _openWindowSignal->Open<shop::NotEnoughGemsPopUpView>({.QueueOptions = ui::QueueOptions::Force});
    }
    // Hiding can run OnDisable, which sets _module to null, so the lines after Hide work on this
    // copy.
    const station::ModulePtr module = _module;
    // Has to be set before Hide, as OnDisable reads it for the closing report.
    _result = "hc_skip";
    Hide();
    // Gems are withdrawn only once the skip has succeeded, so a refused one costs nothing.
    if (module->TrySkipUpgradeTime()) {
        _balanceHelper->Withdraw(gems, price, module->ModuleTypeString(), kPopupName, module->Id(), module->Level(),
                                 module->Id());
    }
}

void ModuleUpgradePopUpView::Video() {
    if (!_module) return;
    // Off while the connection check is pending, so that a second tap cannot start another check
    // and with it another video.
    _widgets.BuyButton->SetInteractable(false);
    // The answer may come after the popup closed or moved on to another module, or after the timer ended: the cut
    // goes only to the timer that ran at the tap.
    const VideoTarget target{_module, _module->Level()};
    _network->CheckInternetConnectionWithPopUp(
        {this, [this, target](bool isConnected) { OnConnectionChecked(target, isConnected); }});
}

void ModuleUpgradePopUpView::OnConnectionChecked(const VideoTarget& target, bool isConnected) {
    // Comes before the early returns, so that no outcome of the check leaves the button dead.
    _widgets.BuyButton->SetInteractable(true);
    // Tested here and again when the reward arrives, because the upgrade can end during the
    // connection check as well as during the video.
    if (!target.IsRunning()) return;
    if (!isConnected || !_advertising || !_advertising->IsRewardedVideoReady()) return;
    _advertising->ShowRewardedVideo(std::make_shared<sdk::AdvertisingPlaceholder>(
        kVideoPlacement, Callback<std::string>{this, [this, target](const std::string&) {
                                                   if (!target.IsRunning()) return;
                                                   const station::ModulePtr& module = target.Module;
                                                   // The cut goes to the module remembered from the
                                                   // tap, even if the popup now shows another one or
                                                   // none.
                                                   module->RewindUpgradeTime(_economics->RVSkipTimeAmount(), 1);
                                                   // After closing, _module is null or belongs to a new
                                                   // opening. The reward has been given by then, but
                                                   // the result, the button and Hide concern only a
                                                   // popup that still shows this module.
                                                   if (module != _module) return;
                                                   _result = "show_rv";
                                                   // The module's count of videos used may have reached
                                                   // the limit, so the offer is worked out again.
                                                   SetAdsButton();
                                                   // If the cut used up the remaining time, the popup
                                                   // closes, with show_rv already set for OnDisable to
                                                   // report. Otherwise it stays open and the timer runs
                                                   // on.
                                                   if (!module->IsUpgradeInProcess()) Hide();
                                               }}));
}

}  // namespace orbika::module_window
