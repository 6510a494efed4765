/*
 * Runs the daily, weekly and chapter missions behind one service, and holds the provider of their
 * configs and icons. Construct stores the collaborators, then StartInitialize makes a strategy for
 * each usable config, subscribes to the tracks and starts them; once all three report ready, the
 * focus is restored and the service announces itself. A claim pays the rewards, moves the focus,
 * counts towards the track's group, and asks for a save at the end of the frame. The mission lists
 * stay with the tracks, and the queries gather them anew at each call. The focus is a flag on the
 * missions themselves, so its changes go through SetNewFocusedMission, which keeps it on one at a
 * time.
 */
#include "missions/model/missions_service.h"

#include <algorithm>
#include <stdexcept>

#include "balance/api/currencies.h"
#include "engine/data/format.h"
#include "engine/injection/injector.h"
#include "framework/providers/app_events_provider.h"
#include "framework/services/logging.h"
#include "missions/strategies/strategy_registry.h"
#include "persistence/api/remote_config.h"
#include "persistence/api/save_service.h"
#include "resources/api/station_resources.h"
#include "sdk/api/balance_helper.h"

namespace orbika::missions {

// Configs and icons

std::string MissionConfigProvider::IconPathOf(IconType type) {
    // Indexed by the number of the IconType, so the order here must follow the enum: index 2 gives
    // "UI/Icons/ui_icn_mission_mining". A type inserted in the middle of the enum needs its name
    // at the same place, or the later icons shift by one.
    static const char* const kNames[] = {"collect",
                                         "speed",
                                         "mining",
                                         "upgrade",
                                         "build",
                                         "hire",
                                         "shuttle_automate",
                                         "solve_emergency",
                                         "revive_crew",
                                         "reach_anxiety",
                                         "",
                                         "completion_mission",
                                         "oxygen",
                                         "power",
                                         "power_storage",
                                         "revive_crew",
                                         "food",
                                         "capsule",
                                         "increase_crew_number",
                                         "upgrade_astronaut_rank",
                                         "open_lootbox",
                                         "increase_storage",
                                         "assign",
                                         "upgrade_module_rank1",
                                         "upgrade_module_rank2",
                                         "upgrade_module_rank3",
                                         "upgrade_module_rank4",
                                         "upgrade_module_rank5",
                                         "expedition_completed",
                                         "expedition_launched"};
    const int index = static_cast<int>(type);
    // The range is tested before the name is read, so a type outside the table gives an empty path
    // instead of a read past its end. A type with an empty name also gets no path.
    if (index < 0 || index >= static_cast<int>(std::size(kNames)) || !*kNames[index]) return "";
    return std::string("UI/Icons/ui_icn_mission_") + kNames[index];
}

std::string MissionConfigProvider::RewardIconPathOf(RewardType type) {
    switch (type) {
        case RewardType::Hard: return "UI/MenuList/ui_icn_reward_hc";
        case RewardType::Power: return "UI/MenuList/ui_icn_mission_menu_reward_power";
        case RewardType::Soft: return "UI/MenuList/ui_icn_reward_sc";
        case RewardType::Oxygen: return "UI/MenuList/ui_icn_mission_menu_reward_oxygen";
        case RewardType::Food: return "UI/MenuList/ui_icn_mission_menu_reward_food";
        case RewardType::KeyA: return "UI/MenuList/ui_icn_mission_menu_big_reward_keyA";
        case RewardType::KeyB: return "UI/MenuList/ui_icn_mission_menu_big_reward_keyB";
    }
    // Reached for a number that is none of the enumerators; the switch has no default, so a new
    // RewardType needs its own case.
    return "";
}

void MissionConfigProvider::Initialize() {
    // Walks the enum by number up to and including ExpeditionLaunch, so that must stay the last
    // IconType; a type added after it would get no icon. Types without a path are left out of the
    // map.
    for (int i = 0; i <= static_cast<int>(IconType::ExpeditionLaunch); ++i) {
        const std::string path = IconPathOf(static_cast<IconType>(i));
        if (!path.empty()) _icons[static_cast<IconType>(i)] = Sprite(path);
    }
    // Likewise expects the reward types to run without gaps from 0 to KeyB. These icons must be in
    // place before SetIcons is called further down, or the rewards would get empty sprites.
    for (int i = 0; i <= static_cast<int>(RewardType::KeyB); ++i)
        _rewardIcons[static_cast<RewardType>(i)] = Sprite(RewardIconPathOf(static_cast<RewardType>(i)));
    _builtInChapters = persistence::ReadBuiltInConfig<ChaptersConfig>("DefaultConfig/ChaptersConfig");
    _builtInDaily = persistence::ReadBuiltInConfig<MissionsConfig>("DefaultConfig/DailyMissionsConfig");
    _builtInWeekly = persistence::ReadBuiltInConfig<MissionsConfig>("DefaultConfig/WeeklyMissionsConfig");
    // The built-in lists of the day and the week need icons as well, since CreateStrategies makes
    // missions from them when the list in force lacks one.
    for (MissionsConfig* list : {&_builtInDaily, &_builtInWeekly})
        for (MissionConfig& config : list->Missions) SetIcons(config.Rewards);
}

Sprite MissionConfigProvider::RewardIcon(RewardType type) const {
    const auto found = _rewardIcons.find(type);
    // An unknown type gives an empty sprite, and the map does not grow from the lookup.
    return found != _rewardIcons.end() ? found->second : Sprite();
}

void MissionConfigProvider::SetIcons(std::vector<RewardData>& rewards) const {
    for (RewardData& reward : rewards) reward.Icon = RewardIcon(reward.Type);
}

// Takes all five configs or none. The check comes before the first assignment, so a throw leaves
// the earlier configs as they were, and the icons are put on the incoming copies before those are
// moved in.
void MissionConfigProvider::SetConfigs(std::optional<MissionsConfig> daily, std::optional<MissionsConfig> weekly,
                                       std::optional<MissionsConfig> chapter,
                                       std::optional<MissionsEconomicConfig> economic,
                                       std::optional<ChaptersConfig> chapters) {
    if (!daily || !weekly || !chapter || !economic || !chapters) throw std::invalid_argument("config");
    for (MissionsConfig* list : {&*daily, &*weekly, &*chapter})
        for (MissionConfig& config : list->Missions) SetIcons(config.Rewards);
    SetIcons(economic->DailyGroupReward);
    SetIcons(economic->WeeklyGroupReward);
    for (Chapter& entry : chapters->Chapters) SetIcons(entry.Rewards);
    _daily = std::move(*daily);
    _weekly = std::move(*weekly);
    _chapter = std::move(*chapter);
    _economic = std::move(*economic);
    _chapters = std::move(*chapters);
}

// The service

void MissionsService::Construct(MissionsCollaborators collaborators) {
    // Moved rather than copied, because the collaborators own the analytics provider and the
    // initializator through unique pointers.
    _c = std::move(collaborators);
    _configs = _c.Configs;
}

// Gives the tracks plain pointers: some to objects that this service owns, some to configs and
// icon maps inside the provider. Both the service and the provider must therefore outlive the
// tracks' use of the context.
TrackContext MissionsService::Context() const {
    return TrackContext{.Routines = _c.Routines,
                        .Income = _c.Income,
                        .Saves = _c.Saves,
                        .Analytics = _c.Analytics.get(),
                        .AppEvents = _c.AppEvents,
                        .Logger = _c.Logger,
                        .CommandModuleLevel = _c.CommandModuleLevel,
                        .Initializator = _c.Initializator.get(),
                        .Chapters = &_configs->GetChaptersConfig(),
                        .BuiltInChapters = &_configs->GetBuiltInChaptersConfig(),
                        .Icons = &_configs->Icons(),
                        .RewardIcons = &_configs->RewardIcons(),
                        .OfflineTime = _c.OfflineTime,
                        .DayLedger = _c.DayLedger};
}

// A config's list of a day's or a week's missions tells what may be drawn, never what the player stands in: a mission
// of the game's own that a published list lacks is kept as the game's own, out of every draw and reroll, so that a set
// in play that holds it goes on with it, its progress, its claim and the HUD's focus on it, where the set lost it while
// that list stood and the focus moved to another track's mission for good. The chapters tell what a config lacks by
// their own rules.
void MissionsService::CreateStrategies() {
    const std::pair<ETimePeriodMission, const MissionsConfig*> lists[] = {
        {ETimePeriodMission::Daily, &_configs->GetDailyMissionsConfig()},
        {ETimePeriodMission::Weekly, &_configs->GetWeeklyMissionsConfig()},
        {ETimePeriodMission::Chapter, &_configs->GetChapterMissionsConfig()}};
    for (const auto& [track, list] : lists) {
        for (const MissionConfig& config : list->Missions) {
            // The id is looked up per track, so an id known to one track can be unknown to
            // another.
            const std::optional<StrategyKind> kind = FindStrategyKind(track, config.Id);
            if (!kind) {
                // `None` is the one member that no class tracks; any other unknown id is no member at all.
                const std::string member = config.Id == 0 ? "None" : std::to_string(config.Id);
                // An unknown id costs one error line and its own mission; the rest of the list is
                // still made.
                _c.Logger->PrintLog(Format("Mission Type for [{0}] is not linked", member), kLogTag, LogType::Error);
                continue;
            }
            StrategyPtr strategy = kind->Make(*_c.Binder);
            strategy->SetConfig(config);
            _strategies.push_back(std::move(strategy));
        }
        if (track == ETimePeriodMission::Chapter) continue;
        for (const MissionConfig& config : _configs->GetBuiltInMissionsConfig(track).Missions) {
            const std::optional<StrategyKind> kind = FindStrategyKind(track, config.Id);
            // Adds just the ids that the list in force lacks. With built-in ids 1, 2, 3 and a
            // published list of 1, 3, 4, missions 1, 3 and 4 come from the published list and 2
            // from the built-in one. A built-in id without a kind is passed over without a log
            // line.
            if (!kind || std::ranges::find(list->Missions, config.Id, &MissionConfig::Id) != list->Missions.end())
                continue;
            StrategyPtr strategy = kind->Make(*_c.Binder);
            strategy->SetConfig(config);
            strategy->KeepForTheSetInPlay();
            _strategies.push_back(std::move(strategy));
        }
    }
}

// Keeps the order in which CreateStrategies added the missions: the list in force first, then the
// built-in extras. The result shares the strategies with _strategies and does not copy them.
std::vector<StrategyPtr> MissionsService::StrategiesOf(ETimePeriodMission period) const {
    std::vector<StrategyPtr> strategies;
    for (const StrategyPtr& strategy : _strategies)
        if (strategy->Period() == period) strategies.push_back(strategy);
    return strategies;
}

// The order matters: the tracks are created first, then the strategies that they are given, then
// the listeners on the tracks, and Init comes after those, so that a track that is ready within
// its own Init is still heard.
void MissionsService::StartInitialize() {
    _daily = std::make_shared<DailyMissionService>();
    _weekly = std::make_shared<WeeklyMissionService>();
    _chapter = std::make_shared<ChapterMissionsService>();
    CreateStrategies();

    _c.AppEvents->OnApplicationPauseEvent.Add(this, [this](bool) { SaveData(); });
    _c.AppEvents->OnApplicationQuitEvent.Add(this, [this] { SaveData(); });
    // Progress moves without the player too: the save point of every minute of play keeps it.
    _c.Saves->OnSaveAll.Add(this, &MissionsService::SaveData);
    for (AMissionServiceBase* track :
         std::initializer_list<AMissionServiceBase*>{_daily.get(), _weekly.get(), _chapter.get()}) {
        track->OnInitializeted.Add(this, &MissionsService::OnTrackInitializeted);
        // Progress does not move the focus, so the track's own record is written without the focus
        // record.
        track->OnRecordMoved.Add(this, [this, track] { SaveAtEndOfFrame(track->TimePeriodMission(), false); });
    }
    // Passes on the rerolls of the day and the week. The chapter track is not an expiring one and
    // has no such event to pass on.
    for (AExpiringMissionService* track : std::initializer_list<AExpiringMissionService*>{_daily.get(), _weekly.get()})
        track->OnMissionRerolled.Add(
            this, [this](AMissionStrategy* old, AMissionStrategy* fresh) { OnMissionRerolled.Invoke(old, fresh); });
    _c.CompleteMission->AddListener(this, [this](AMissionStrategy* mission) {
        // The signal can carry no mission; there is then nothing to report or save.
        if (!mission) return;
        _c.Analytics->OnMissionComplete(*mission);
        SaveAtEndOfFrame(mission->TimePeriodMission, false);
    });

    const TrackContext context = Context();
    _daily->Init(context, StrategiesOf(ETimePeriodMission::Daily), Economic().DailyGroupReward, true);
    _weekly->Init(context, StrategiesOf(ETimePeriodMission::Weekly), Economic().WeeklyGroupReward, true);
    _chapter->Init(context, StrategiesOf(ETimePeriodMission::Chapter), {}, true);

    _daily->Group().OnCompleteGroup.Add(this, [this] { _c.CompleteAllDaily->Dispatch(); });
    // Added after the three Init calls, so a chapter set up within Init does not reach this
    // listener. The focus of the start is left to LoadFocus, and this one serves the chapters that
    // begin later.
    _chapter->Group().OnSetup.Add(this, [this] { SetFocusChapterMission(); });
}

// Called once for each track that gets ready. While one of the three is still loading it returns,
// so with the day and the week done and the chapter pending nothing happens yet.
void MissionsService::OnTrackInitializeted() {
    if (!_daily || !_weekly || !_chapter) return;
    if (!_daily->Initializeted() || !_weekly->Initializeted() || !_chapter->Initializeted()) return;
    // The focus is chosen before the event, so listeners already find a focused mission if there
    // is one. _initializated turns true after the event, so during it the flag is still down.
    LoadFocus();
    OnInitializeted.Invoke();
    _initializated = true;
}

// Any period but Daily gives the weekly track, Chapter included, so callers must pass a mission of
// the day or the week.
AExpiringMissionService& MissionsService::Expiring(ETimePeriodMission period) {
    if (period == ETimePeriodMission::Daily) return *_daily;
    return *_weekly;
}

AMissionServiceBase& MissionsService::Track(ETimePeriodMission period) {
    switch (period) {
        case ETimePeriodMission::Daily: return *_daily;
        case ETimePeriodMission::Weekly: return *_weekly;
        case ETimePeriodMission::Chapter: return *_chapter;
    }
    throw std::out_of_range("period");
}

// The pointers lead to the tracks' own lists, not to copies, so they follow later changes. The
// tracks must exist, which holds once StartInitialize has created them.
std::map<ETimePeriodMission, const std::vector<StrategyPtr>*> MissionsService::MissionsOfType() const {
    return {{ETimePeriodMission::Daily, &_daily->MissionsList()},
            {ETimePeriodMission::Weekly, &_weekly->MissionsList()},
            {ETimePeriodMission::Chapter, &_chapter->MissionsList()}};
}

std::map<ETimePeriodMission, IGroupMission*> MissionsService::GroupMissionOfType() const {
    return {{ETimePeriodMission::Daily, &_daily->Group()},
            {ETimePeriodMission::Weekly, &_weekly->Group()},
            {ETimePeriodMission::Chapter, &_chapter->Group()}};
}

std::vector<AMissionStrategy*> MissionsService::ActiveMissions() const {
    std::vector<AMissionStrategy*> missions;
    // One check stands for all three tracks, since StartInitialize creates them together. Before
    // that the result is empty, and the queries built on this one find nothing.
    if (!_daily) return missions;
    // This order, day, week, chapter, decides the result wherever a caller takes the first match
    // or the next mission in line.
    for (const AMissionServiceBase* track :
         std::initializer_list<const AMissionServiceBase*>{_daily.get(), _weekly.get(), _chapter.get()})
        for (const StrategyPtr& mission : track->MissionsList()) missions.push_back(mission.get());
    return missions;
}

std::vector<AMissionStrategy*> MissionsService::MissionsInProgress() const {
    std::vector<AMissionStrategy*> missions = ActiveMissions();
    // Completed and received are two separate states. A mission that is done but not yet claimed
    // is in CompletedMissions, a claimed one is in neither list.
    std::erase_if(missions, [](AMissionStrategy* m) { return m->IsCompleted() || m->RewardWasReceived(); });
    return missions;
}

std::vector<AMissionStrategy*> MissionsService::CompletedMissions() const {
    std::vector<AMissionStrategy*> missions = ActiveMissions();
    std::erase_if(missions, [](AMissionStrategy* m) { return !m->IsCompleted() || m->RewardWasReceived(); });
    return missions;
}

// True as well when there are no missions, as before the tracks exist.
bool MissionsService::IsAllMissionCompletedAndReceived() const {
    for (AMissionStrategy* mission : ActiveMissions())
        if (!mission->RewardWasReceived()) return false;
    return true;
}

// Takes the first mission with the flag; null means that none has it.
AMissionStrategy* MissionsService::FocusedMission() const {
    for (AMissionStrategy* mission : ActiveMissions())
        if (mission->IsFocused()) return mission;
    return nullptr;
}

AMissionStrategy* MissionsService::GetAvailableMissionById(int id, ETimePeriodMission period) const {
    for (AMissionStrategy* mission : ActiveMissions())
        if (MissionUtils::EqualMission(*mission, id, period)) return mission;
    return nullptr;
}

// Focus

void MissionsService::LoadFocus() {
    // The focus restored is the game's own; a chapter's missions that begin at this start take it, as they do as a
    // chapter begins in play, where a day's mission that the game chose while a published config lacked them kept it.
    // The focus so moved lands with the chapter's record that tells them in play, where a record landed alone, as a
    // mission done writes it, left the day's mission saved in focus for the start after a kill.
    if (_chapter->TakeBegunAtStart() && SetFocusChapterMission()) {
        // Saves the track and the focus together, so a stop of the game cannot leave the new
        // chapter's record beside the old focus.
        SaveAtEndOfFrame(ETimePeriodMission::Chapter, true);
        return;
    }
    FocusedMissionData saved;
    const std::vector<AMissionStrategy*> inProgress = MissionsInProgress();
    if (_c.Saves->TryToLoad(kFocusedMissionKey, saved)) {
        // With a saved focus and no open mission the flags stay as they are. Without a saved focus
        // the code runs on to the last call, which gets null and clears the focus.
        if (inProgress.empty()) return;
        for (AMissionStrategy* mission : inProgress) {
            if (MissionUtils::EqualMission(*mission, saved.IdMission, saved.TimePeriod)) {
                // The record holds an id and a track but not whether the player chose the mission
                // by hand, so a restored focus counts as automatic.
                SetNewFocusedMission(mission, false);
                return;
            }
        }
    }
    // Reached when nothing was saved or the saved mission is no longer open. A chapter mission is
    // preferred, and failing that the first open one in the order day, week, chapter.
    for (AMissionStrategy* mission : inProgress) {
        if (mission->GlobalType() == MissionGlobalType::Chapter) {
            SetNewFocusedMission(mission, false);
            return;
        }
    }
    SetNewFocusedMission(inProgress.empty() ? nullptr : inProgress.front(), false);
}

// Null clears the focus and raises no event. Setting the mission that is already focused clears
// and sets it again, so listeners hear of it once more and its manual mark is replaced.
void MissionsService::SetNewFocusedMission(AMissionStrategy* mission, bool manual) {
    // The old flag must go first: FocusedMission takes the first one it meets, so with two flags
    // up an earlier mission would hide the new one.
    if (AMissionStrategy* current = FocusedMission()) current->SetFocused(false);
    if (!mission) return;
    mission->SetFocused(true);
    mission->SetManualFocused(manual);
    OnUpdateFocusedMission.Invoke(mission);
}

// Leaves the focus untouched and returns false when the chapter has no open mission, which lets
// the callers fall back on their own choice.
bool MissionsService::SetFocusChapterMission() {
    for (AMissionStrategy* mission : ActiveMissions()) {
        if (mission->GlobalType() != MissionGlobalType::Chapter) continue;
        if (mission->RewardWasReceived() || mission->IsCompleted()) continue;
        SetNewFocusedMission(mission, false);
        return true;
    }
    return false;
}

void MissionsService::SetNextFocusedMission(AMissionStrategy& claimed) {
    AMissionStrategy* focused = FocusedMission();
    // A focus that the player set by hand on another mission survives the claim of a daily or
    // weekly one. Claiming a chapter mission, or the focused mission itself, goes on to choose
    // anew.
    if (claimed.GlobalType() != MissionGlobalType::Chapter && focused && focused->IsManualFocused() &&
        !MissionUtils::EqualMission(focused, &claimed))
        return;
    if (SetFocusChapterMission()) return;
    std::vector<AMissionStrategy*> candidates = ActiveMissions();
    // The claimed mission stays in the list as a marker of where to go on from. With A open, B
    // being claimed, C claimed earlier and D open, the list is A, B, D and the focus goes to D.
    std::erase_if(candidates,
                  [&](AMissionStrategy* m) { return m != &claimed && (m->RewardWasReceived() || m->IsCompleted()); });
    if (candidates.empty()) return;
    const auto at = std::ranges::find(candidates, &claimed);
    AMissionStrategy* next = nullptr;
    if (at != candidates.end() && std::next(at) != candidates.end()) {
        next = *std::next(at);
    } else {
        // At the end of the list the search wraps round: with A open and D being claimed last, the
        // focus goes to A. If the claimed mission stands alone, nothing is open and the focus is
        // not moved.
        if (candidates.front() == &claimed) return;
        next = candidates.front();
    }
    SetNewFocusedMission(next, false);
}

// Claims

void MissionsService::Pay(const RewardData& reward, const std::string& idText) {
    // A currency that the wallet does not have is passed over without a word, and the other
    // rewards are still paid. A missing station resource below throws instead.
    const auto currency = [&](const char* id) {
        balance::ICurrency* wallet = _c.Wallet->TryGetCurrency(id);
        if (wallet) _c.BalanceHelper->Accumulate(*wallet, reward.Value, kAnalyticsName, "", "", 0, idText);
    };
    const auto resource = [&](const char* id) {
        resources::AStationResource* stored = _c.ResourceStorage->GetStationResource(id);
        if (!stored) throw std::runtime_error("RewardType incorrect");
        _c.ResourceManager->InstantDeposit(*stored, static_cast<float>(reward.Value));
    };
    switch (reward.Type) {
        case RewardType::Hard: return currency(balance::HardCurrency::kId);
        case RewardType::Soft: return currency(balance::SoftCurrency::kId);
        case RewardType::KeyA: return currency(balance::KeyACurrency::kId);
        case RewardType::KeyB: return currency(balance::KeyBCurrency::kId);
        case RewardType::Power: return resource(resources::PowerStationResource::kId);
        case RewardType::Oxygen: return resource(resources::OxygenStationResource::kId);
        case RewardType::Food: return resource(resources::FoodStationResource::kId);
    }
    // Each case returns, so this is reached just for a number that is no RewardType.
    throw std::out_of_range("rewardType");
}

// Pays, moves the focus, counts the mission in its group, reports and asks for a save, then
// dispatches the signal last, so its listeners see the finished state. A mission that is not
// completed is logged and left unchanged.
void MissionsService::ClaimMissionReward(AMissionStrategy& mission) {
    if (!mission.IsCompleted()) {
        _c.Logger->PrintLog("Mission is not completed", kLogTag, LogType::Error);
        return;
    }
    const std::string idText = std::to_string(mission.Id());
    for (const RewardData& reward : mission.ClaimReward()) Pay(reward, idText);
    // Runs after ClaimReward, so the mission just paid is not taken for an open one when the next
    // focus is sought.
    SetNextFocusedMission(mission);
    Track(mission.TimePeriodMission).Group().CompleteOneMission();
    _c.Analytics->OnMissionReward(mission);
    SaveAtEndOfFrame(mission.TimePeriodMission, true);
    _c.ClaimedMission->Dispatch(&mission);
}

void MissionsService::ClaimGroupReward(IGroupMission& group, const std::string& idText) {
    // The group and the chapter number are copied before the claim, because claiming can open the
    // next chapter and refill this same group. The signal and the report then still tell what was
    // claimed: for chapter 3 they say 3, even if chapter 4 is already running.
    auto snapshot = std::make_shared<GroupMission>(group);
    const int chapter = NumberChapter().value_or(0);
    if (!group.IsCompleted()) {
        _c.Logger->PrintLog("Group is not completed", kLogTag, LogType::Error);
        return;
    }
    // Paid once.
    if (group.RewardIsClaimed()) return;
    for (const RewardData& reward : group.ClaimReward()) Pay(reward, idText);
    // The chapter's reward opens the next chapter, with a mission in focus: all of it is saved.
    if (_c.Saves->IsSaveAllowed()) _c.Saves->SaveAtEndOfFrame({this, &MissionsService::SaveData});
    _c.ClaimedGroup->Dispatch(snapshot);
    _c.Analytics->OnClaimDailyGroupMissionReward(*snapshot, chapter);
}

bool MissionsService::RerollMission(AMissionStrategy& mission) {
    const int price = Economic().RerollMissionCost;
    balance::ICurrency* gems = _c.Wallet->TryGetCurrency(balance::HardCurrency::kId);
    // Having exactly the price is enough. Without the currency or with too little of it, nothing
    // is rerolled.
    if (!gems || gems->Amount() < price) return false;
    AExpiringMissionService& track = Expiring(mission.TimePeriodMission);
    // Read before the reroll, so the payment is reported under the id of the mission that was
    // given up.
    const int id = mission.Id();
    if (!track.RerollMission(mission)) return false;
    // The price is taken after the reroll has succeeded, so a refused one costs nothing.
    _c.BalanceHelper->Withdraw(*gems, price, kAnalyticsName, "MissionsService", "", 0, std::to_string(id));
    SaveAtEndOfFrame(mission.TimePeriodMission, true);
    return true;
}

// Only the track that changed, and the focus that a claim or a reroll may move: fewer files in the frame.
void MissionsService::SaveAtEndOfFrame(ETimePeriodMission period, bool withFocus) {
    // While saving is not allowed the request is dropped, not queued. The state stays in memory,
    // and the SaveData calls on pause, on quit and at the save points write it later.
    if (!_c.Saves->IsSaveAllowed()) return;
    switch (period) {
        case ETimePeriodMission::Daily: _c.Saves->SaveAtEndOfFrame({this, &MissionsService::SaveDaily}); break;
        case ETimePeriodMission::Weekly: _c.Saves->SaveAtEndOfFrame({this, &MissionsService::SaveWeekly}); break;
        case ETimePeriodMission::Chapter: _c.Saves->SaveAtEndOfFrame({this, &MissionsService::SaveChapter}); break;
    }
    if (withFocus) _c.Saves->SaveAtEndOfFrame({this, &MissionsService::SaveFocus});
}

void MissionsService::SaveDaily() {
    if (_daily) _daily->SaveData();
}
void MissionsService::SaveWeekly() {
    if (_weekly) _weekly->SaveData();
}
void MissionsService::SaveChapter() {
    if (_chapter) _chapter->SaveData();
}

// Writes the three tracks and the focus at once. It also serves as the listener for pause, quit
// and the save points, and does nothing before the tracks exist.
void MissionsService::SaveData() {
    if (!_daily) return;
    SaveDaily();
    SaveWeekly();
    SaveChapter();
    SaveFocus();
}

void MissionsService::SaveFocus() {
    // With no focused mission nothing is written, so the last saved focus stays on disk; LoadFocus
    // copes with one whose mission is no longer open.
    if (AMissionStrategy* focused = FocusedMission())
        _c.Saves->Save(FocusedMissionData{.IdMission = focused->Id(), .TimePeriod = focused->TimePeriodMission},
                       kFocusedMissionKey);
}

// The console

void MissionsService::CompleteAllMissions(ETimePeriodMission period, bool claim) {
    // Works on a copy of the list, whose shared pointers keep the missions alive, so the loop
    // holds even if completing or claiming changes the track's own list.
    const std::vector<StrategyPtr> missions = Track(period).MissionsList();
    for (const StrategyPtr& mission : missions) {
        // Missions that are already completed are skipped whole, even with claim set; those still
        // unclaimed are left for CollectAllMissions.
        if (mission->IsCompleted()) continue;
        mission->CompleteMission();
        if (claim) ClaimMissionReward(*mission);
    }
}

void MissionsService::CollectAllMissions(ETimePeriodMission period) {
    const std::vector<StrategyPtr> missions = Track(period).MissionsList();
    // Filters before claiming, so unfinished missions cause no error lines and claimed ones are
    // not paid again.
    for (const StrategyPtr& mission : missions)
        if (mission->IsCompleted() && !mission->RewardWasReceived()) ClaimMissionReward(*mission);
}

void MissionsService::CompleteGroupMission(ETimePeriodMission period, bool claim) {
    IGroupMission& group = Track(period).Group();
    // Must precede the claim, since ClaimGroupReward logs an error and pays nothing while the
    // group is not complete.
    group.CompleteGroup();
    if (claim) ClaimGroupReward(group, "");
}

void MissionsService::CompleteMission(ETimePeriodMission period, int id) {
    for (const StrategyPtr& mission : Track(period).MissionsList()) {
        // Completed missions are passed over, so the error line below covers both an id that the
        // track lacks and a mission already done.
        if (mission->Id() != id || mission->IsCompleted()) continue;
        mission->CompleteMission();
        // Leaves at once, because completing may change the list that this loop walks without a
        // copy.
        return;
    }
    _c.Logger->PrintLog(Format("No unfinished mission {0} to complete", id), kLogTag, LogType::Error);
}

// Removes the tracks' records, the focus and the record of upgraded crew members. The added days
// are a preference, not a save, so the cheat deletes that key itself. The tracks must exist, as
// they are used unchecked.
void MissionsService::ClearSaves() {
    _daily->ClearSaves();
    _weekly->ClearSaves();
    _chapter->ClearSaves();
    _c.Saves->DeleteSave(kFocusedMissionKey);
    _c.Saves->DeleteSave(kUpgradedCrewMembersKey);
}

// Completes and claims nothing by itself here; JumpToChapter does both for the running chapter
// before it calls this.
void MissionsService::SetChapter(int number) { _chapter->SetChapter(number); }

}  // namespace orbika::missions
