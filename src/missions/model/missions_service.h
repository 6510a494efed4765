/*
 * Keeps the mission configs and icons, and puts the daily, weekly and chapter tracks behind one
 * service. The config provider holds the configs in use beside the game's built-in ones. It
 * reaches the service in a bundle with the other collaborators, which the service keeps for its
 * lifetime. The tracks get what they need through a context, and they own the rules of periods,
 * holds and chapters. Claims, rerolls, focus and saving are asked of the service.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "missions/api/mission_signals.h"
#include "missions/model/mission_analytics.h"
#include "missions/model/tracks.h"

namespace orbika {
// Only declared, as the bundle below holds it by plain pointer; a source file that calls it needs
// the full header.
class Injector;
}
namespace orbika::balance {
class ICurrencyBalance;
}
namespace orbika::resources {
class IStationResourceStorage;
class IStationResourceManager;
}  // namespace orbika::resources
namespace orbika::sdk {
class ICurrencyBalanceHelper;
}

namespace orbika::missions {

// The five configs and the icons.
class IMissionConfigProvider {
public:
    virtual ~IMissionConfigProvider() = default;
    virtual void Initialize() = 0;
    virtual const std::map<IconType, Sprite>& Icons() const = 0;
    virtual const std::map<RewardType, Sprite>& RewardIcons() const = 0;
    virtual const MissionsConfig& GetDailyMissionsConfig() const = 0;
    virtual const MissionsConfig& GetWeeklyMissionsConfig() const = 0;
    virtual const MissionsConfig& GetChapterMissionsConfig() const = 0;
    virtual const MissionsEconomicConfig& GetEconomicConfig() const = 0;
    virtual const ChaptersConfig& GetChaptersConfig() const = 0;
    // The game's own chapters, whatever a published config says: they tell a chapter that one lacks by its missions.
    virtual const ChaptersConfig& GetBuiltInChaptersConfig() const = 0;
    // The game's own missions of a day or a week, whatever a published config says: a mission of the set in play that
    // one lacks goes on as the game's own.
    virtual const MissionsConfig& GetBuiltInMissionsConfig(ETimePeriodMission track) const = 0;
    // The first three arguments share one type, so the compiler accepts them in the wrong order:
    // daily, weekly, chapter. Each can be absent without the others.
    virtual void SetConfigs(std::optional<MissionsConfig> daily, std::optional<MissionsConfig> weekly,
                            std::optional<MissionsConfig> chapter, std::optional<MissionsEconomicConfig> economic,
                            std::optional<ChaptersConfig> chapters) = 0;
};

class MissionConfigProvider : public Object, public IMissionConfigProvider {
public:
    static std::string IconPathOf(IconType type);
    static std::string RewardIconPathOf(RewardType type);

    void Initialize() override;
    // This and the config getters return references to members, which are valid only as long as
    // the provider lives.
    const std::map<IconType, Sprite>& Icons() const override { return _icons; }
    const std::map<RewardType, Sprite>& RewardIcons() const override { return _rewardIcons; }
    Sprite RewardIcon(RewardType type) const;
    const MissionsConfig& GetDailyMissionsConfig() const override { return _daily; }
    const MissionsConfig& GetWeeklyMissionsConfig() const override { return _weekly; }
    const MissionsConfig& GetChapterMissionsConfig() const override { return _chapter; }
    const MissionsEconomicConfig& GetEconomicConfig() const override { return _economic; }
    const ChaptersConfig& GetChaptersConfig() const override { return _chapters; }
    const ChaptersConfig& GetBuiltInChaptersConfig() const override { return _builtInChapters; }
    // Only Weekly is told apart: Daily and any other value, Chapter included, get the daily set.
    const MissionsConfig& GetBuiltInMissionsConfig(ETimePeriodMission track) const override {
        return track == ETimePeriodMission::Weekly ? _builtInWeekly : _builtInDaily;
    }
    void SetConfigs(std::optional<MissionsConfig> daily, std::optional<MissionsConfig> weekly,
                    std::optional<MissionsConfig> chapter, std::optional<MissionsEconomicConfig> economic,
                    std::optional<ChaptersConfig> chapters) override;

private:
    void SetIcons(std::vector<RewardData>& rewards) const;

    std::map<IconType, Sprite> _icons;
    std::map<RewardType, Sprite> _rewardIcons;
    MissionsConfig _daily;
    MissionsConfig _weekly;
    MissionsConfig _chapter;
    MissionsEconomicConfig _economic;
    ChaptersConfig _chapters;
    ChaptersConfig _builtInChapters;
    MissionsConfig _builtInDaily;
    MissionsConfig _builtInWeekly;
};

// What the missions service works with, handed in by the boot.
struct MissionsCollaborators {
    IMissionConfigProvider* Configs = nullptr;
    framework::ILoggerService* Logger = nullptr;
    // The tracks load, save and delete through this with no null check, so it must be set before
    // they initialize.
    persistence::ISaveService* Saves = nullptr;
    framework::ICoroutineProvider* Routines = nullptr;
    ClaimedRewardMissionSignal* ClaimedMission = nullptr;
    balance::ICurrencyBalance* Wallet = nullptr;
    // A track does without it: its missions then start from a base income of 0.
    balance::IIncomeService* Income = nullptr;
    framework::IAppEventsProvider* AppEvents = nullptr;
    CompleteAllDailyMissionSignal* CompleteAllDaily = nullptr;
    ClaimedRewardGroupMissionSignal* ClaimedGroup = nullptr;
    // This and `Initializator` are owned by the bundle, which makes it move-only.
    std::unique_ptr<MissionAnalyticsProvider> Analytics;
    CompleteMissionSignal* CompleteMission = nullptr;
    sdk::ICurrencyBalanceHelper* BalanceHelper = nullptr;
    Injector* Binder = nullptr;
    const station::ICommandModuleLevel* CommandModuleLevel = nullptr;
    // A track uses it for each mission that it starts, while one loaded from a save continues
    // without it.
    std::unique_ptr<IMissionInitializator> Initializator;
    resources::IStationResourceStorage* ResourceStorage = nullptr;
    resources::IStationResourceManager* ResourceManager = nullptr;
    // A track given none reads the calendar as right, counts no time away and writes -1 as the
    // moment of its save.
    meta::IOfflineTimeManager* OfflineTime = nullptr;
    // The daily track writes the running day here at each set-up and timer tick, and skips that
    // where there is none.
    persistence::DayLedger* DayLedger = nullptr;
};

// The face of the missions: the three tracks, the strategies, rewards, rerolls and the one followed mission.
class MissionsService : public Object {
public:
    static constexpr const char* kLogTag = "Missions";
    static constexpr const char* kAnalyticsName = "missions";

    Event<> OnInitializeted;
    Event<AMissionStrategy*> OnUpdateFocusedMission;
    Event<AMissionStrategy*, AMissionStrategy*> OnMissionRerolled;

    // Taken by value because the bundle is move-only: the caller passes it with `std::move`.
    void Construct(MissionsCollaborators collaborators);
    void StartInitialize();
    bool IsInitializated() const { return _initializated; }

    // Gives pointers to lists, not copies. A track clears and refills its list at a new period or
    // chapter, and a reroll replaces a slot in place, so iterators into one should not be kept
    // across those.
    std::map<ETimePeriodMission, const std::vector<StrategyPtr>*> MissionsOfType() const;
    std::map<ETimePeriodMission, IGroupMission*> GroupMissionOfType() const;
    std::vector<AMissionStrategy*> ActiveMissions() const;
    std::vector<AMissionStrategy*> MissionsInProgress() const;
    std::vector<AMissionStrategy*> CompletedMissions() const;
    bool IsAllMissionCompletedAndReceived() const;
    AMissionStrategy* FocusedMission() const;
    AMissionStrategy* GetAvailableMissionById(int id, ETimePeriodMission period) const;
    // This, `Weekly` and `Chapters` dereference their track unchecked, so they may be called only
    // once the tracks exist.
    DailyMissionService& Daily() { return *_daily; }
    WeeklyMissionService& Weekly() { return *_weekly; }
    ChapterMissionsService& Chapters() { return *_chapter; }
    AExpiringMissionService& Expiring(ETimePeriodMission period);
    AMissionServiceBase& Track(ETimePeriodMission period);
    // Gives no number before the chapter track exists. Where the config lacks the player's
    // chapter, the number shown is that of the one standing in for it: with chapter 12 saved and a
    // config of 1 to 10, it is 10.
    std::optional<int> NumberChapter() const { return _chapter ? _chapter->NumberChapter() : std::nullopt; }
    // A number past the config's highest counts as last too: 12 against a highest of 10 gives
    // true.
    bool IsLastChapter() const { return _chapter && _chapter->IsLastChapter(); }
    const MissionsEconomicConfig& Economic() const { return _configs->GetEconomicConfig(); }
    const std::vector<StrategyPtr>& AllStrategies() const { return _strategies; }

    void ClaimMissionReward(AMissionStrategy& mission);
    void ClaimGroupReward(IGroupMission& group, const std::string& idText);
    // The track picks among available strategies of the same global type that are not in play. The
    // new mission takes over the slot and the focus; with no candidate the set stays as it was.
    bool RerollMission(AMissionStrategy& mission);
    void SetNewFocusedMission(AMissionStrategy* mission, bool manual);
    bool SetFocusChapterMission();
    void SaveData();

    // The console.
    void CompleteAllMissions(ETimePeriodMission period, bool claim);
    void CollectAllMissions(ETimePeriodMission period);
    void CompleteGroupMission(ETimePeriodMission period, bool claim);
    void CompleteMission(ETimePeriodMission period, int id);
    // A track that clears its saves drops its record in memory too, so its `SaveData` writes
    // nothing until a set is drawn again.
    void ClearSaves();
    // The chapter track holds the number to the config's range and forgets which missions were
    // played: with a highest chapter of 10, 0 sets 1 and 99 sets 10.
    void SetChapter(int number);

private:
    void CreateStrategies();
    // An expiring track raises its event of this name after `Init` and again at each new period,
    // so a handler must bear repeated calls.
    void OnTrackInitializeted();
    // What a claim, a reroll or a completion changed lands with what it paid, in the frame of the change.
    void SaveAtEndOfFrame(ETimePeriodMission period, bool withFocus);
    void SaveDaily();
    void SaveWeekly();
    void SaveChapter();
    void SaveFocus();
    void LoadFocus();
    void SetNextFocusedMission(AMissionStrategy& claimed);
    void Pay(const RewardData& reward, const std::string& idText);
    std::vector<StrategyPtr> StrategiesOf(ETimePeriodMission period) const;
    // A track copies the context at `Init` and reads its pointers long after, so what they point
    // to must outlive the track.
    TrackContext Context() const;

    // Declared before the tracks and strategies, so destroyed after them: what the bundle owns
    // outlasts the service's hold on them.
    MissionsCollaborators _c;
    IMissionConfigProvider* _configs = nullptr;
    std::shared_ptr<DailyMissionService> _daily;
    std::shared_ptr<WeeklyMissionService> _weekly;
    std::shared_ptr<ChapterMissionsService> _chapter;
    std::vector<StrategyPtr> _strategies;
    bool _initializated = false;
};

}  // namespace orbika::missions
