#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "missions/api/group_mission.h"
#include "missions/api/mission_strategy.h"
#include "persistence/api/periods_begun.h"
#include "persistence/api/time_provider.h"

namespace orbika::balance {
class IIncomeService;
}
namespace orbika::framework {
class ILoggerService;
}
namespace orbika::meta {
class IOfflineTimeManager;
}
namespace orbika::persistence {
class DayLedger;
class ISaveService;
}  // namespace orbika::persistence

namespace orbika::missions {

class MissionAnalyticsProvider;
using StrategyPtr = std::shared_ptr<AMissionStrategy>;

// What a track is handed at its start.
struct TrackContext {
    framework::ICoroutineProvider* Routines = nullptr;
    balance::IIncomeService* Income = nullptr;
    persistence::ISaveService* Saves = nullptr;
    MissionAnalyticsProvider* Analytics = nullptr;
    framework::IAppEventsProvider* AppEvents = nullptr;
    framework::ILoggerService* Logger = nullptr;
    const station::ICommandModuleLevel* CommandModuleLevel = nullptr;
    IMissionInitializator* Initializator = nullptr;
    const ChaptersConfig* Chapters = nullptr;
    // The game's own, which tell a chapter that a published config lacks by its missions; none tells none.
    const ChaptersConfig* BuiltInChapters = nullptr;
    const std::map<IconType, Sprite>* Icons = nullptr;
    const std::map<RewardType, Sprite>* RewardIcons = nullptr;
    // The time away, which a wait held over a restart counts, and the game's reckoning of the moment, which tells a set
    // drawn ahead of its time; none counts none and tells none.
    meta::IOfflineTimeManager* OfflineTime = nullptr;
    // Where the day's set writes the running day for the rest of the game; none writes nowhere.
    persistence::DayLedger* DayLedger = nullptr;
};

// The missions of one period and the group of that period.
class AMissionServiceBase : public Object {
public:
    Event<> OnInitializeted;
    // The record changed at the start or by a move of the calendar in play, and is saved with the frame.
    Event<> OnRecordMoved;

    void Init(const TrackContext& context, std::vector<StrategyPtr> strategies, std::vector<RewardData> groupReward,
              bool useSaves);

    virtual ETimePeriodMission TimePeriodMission() const = 0;
    virtual std::string KeySave() const = 0;
    virtual IGroupMission& Group() = 0;
    bool Initializeted() const { return _initializeted; }
    const std::vector<StrategyPtr>& MissionsList() const { return _missions; }
    const std::vector<StrategyPtr>& AvailableMissionsList() const { return _available; }
    const std::optional<MissionsSave>& Save() const { return _save; }

    virtual void SaveData();
    virtual void ClearSaves();
    // Ends every running mission of the period; nothing counts for it any more.
    void UnsubscribeAll();

protected:
    struct Counts {
        int Missions = 0;
        int Claimed = 0;
    };

    virtual void Initializated() {}
    virtual Counts MissionInitialization() = 0;
    virtual void SetupGroupMission(int claimed, int number) = 0;
    virtual std::vector<int> GetMissionsFromConfig() = 0;
    virtual void MissionsStarted() {}
    virtual void SetDefaultValues();
    // Whether the save tells that the period's reward was claimed.
    virtual bool GroupClaimedToSave() { return Group().RewardIsClaimed(); }
    // The missions of the set in the order that the game writes them, one record each, where it has one.
    virtual std::vector<int> WrittenInOrder() const { return {}; }

    // Reads the record. One whose list holds no mission, its reward unclaimed, is read as none.
    bool LoadSaves();
    void LeaveOutMissionsItDoesNotHold(MissionsSave& save);
    int StartNewMissions();
    void StartLoadedMissions(const MissionsSave& save);
    std::vector<MissionSavePtr> StartMissions(const std::vector<int>& ids);
    // Starts one drawn mission; its record goes to the end of the save.
    MissionSavePtr StartOne(AMissionStrategy& strategy);
    AMissionStrategy* FindAvailable(int id) const;
    void Distribute(const StrategyPtr& strategy);
    void SetIcon(AMissionStrategy& strategy);
    // The set's reward that its claim pays: the one kept when the set was completed, read over `inUse`, the config's,
    // else that config's.
    std::vector<RewardData> OwedGroupReward(const std::vector<RewardData>& inUse);
    static Counts CountOf(const MissionsSave& save);

    TrackContext _context;
    std::vector<StrategyPtr> _available;
    std::vector<StrategyPtr> _missions;
    std::vector<RewardData> _groupReward;
    std::optional<MissionsSave> _save;
    ObjectiveMultipliers _multipliers = DefaultObjectiveMultipliers();
    bool _useSaves = true;
    bool _initializeted = false;
    // The record read held a list of no mission, with its reward unclaimed.
    bool _listHeldNone = false;
    // Such a record, which its set drawn anew leaves but for what it tells of the periods begun.
    std::optional<MissionsSave> _readOfNone;
    // The start changed the record read, which then lands with the frame.
    bool _recordMended = false;
    // The record's start as the file has it, where it lay outside 0 to the calendar's end or was no whole number: the
    // start held it within them, and the track tells it by the periods begun; once it has, one warning names the start
    // that comes back, where a second one named the hold that the track then put right.
    std::optional<std::string> _startAsRead;
};

// A day or a week: it draws at the start of its period and draws again when the period ends.
class AExpiringMissionService : public AMissionServiceBase {
public:
    // Replaced, new.
    Event<AMissionStrategy*, AMissionStrategy*> OnMissionRerolled;

    IGroupMission& Group() override { return _group; }
    ExpiredGroupMission& ExpiredGroup() { return _group; }
    // The start of the period that holds the local reading.
    virtual DateTime NormalizeTimeForSave(DateTime now) const = 0;
    // The start of the period that holds now, placed by the local clock, in Unix seconds.
    int64_t PeriodStartStamp() const;
    virtual TimeSpan DelayToRestartMission() const = 0;
    // The end of the period that begins at `start`, in UTC: its length on the local clock, which places it. So a change
    // of summer time makes a day 23 or 25 hours long, and the next begins at 06:00; a zone moved in play moves no end.
    DateTime PeriodEnd(DateTime start) const {
        return MissionUtils::ToUtc(MissionUtils::ToLocal(start) + DelayToRestartMission());
    }
    DateTime RestartMissionTime() const { return _group.UpdateTime(); }
    // Whether the period saved as starting at `savedStart` still runs at `now`, both in UTC. A start after now, as a
    // clock put back leaves it, is moved to now, which the caller saves: what was saved goes on, for one period at
    // most.
    bool IsContinueLoadedMission(DateTime& savedStart, DateTime now) const {
        persistence::CapAfterNow(savedStart, now, TimeSpan());
        return now < PeriodEnd(savedStart);
    }
    // The periods whose missions have begun, the current one last.
    const persistence::PeriodsBegun& Begun() const { return _begun; }
    // Replaces the mission by another of its group; none when there is no other.
    AMissionStrategy* RerollMission(AMissionStrategy& mission);

    void SaveData() override;

protected:
    void Initializated() override;
    Counts MissionInitialization() override;
    void SetupGroupMission(int claimed, int number) override;
    void SetDefaultValues() override;
    void OnPeriodEnd();

    // Periods are named by the local reading of their starts, in seconds as if UTC (`persistence::PeriodsBegun`).
    int64_t PeriodOf(DateTime local) const { return MissionUtils::ToStamp(NormalizeTimeForSave(local)); }
    // The start of the period after the one that begins at `start`; none where the calendar ends first.
    std::optional<int64_t> PeriodAfter(int64_t start) const;
    // A period that the clock has moved on to, past the last one begun, and that has not begun: it begins at once.
    std::optional<int64_t> NewPeriodNow() const;
    // Leaves out of the periods begun a latest one that the record names past the moment, as a spoilt record may, where
    // the record's set begins at `setStart`.
    void LeaveOutALatestPeriodBegunAhead(int64_t setStart);
    // The period whose missions begin now that the current ones' wait is over, if any: the one that the clock reads,
    // unless it has begun; then, when the wait was held to its length and that length has passed, the first not yet
    // begun. None when the clock was moved forward over a held end into a period that has begun. The wait ended
    // `endedAgo` seconds ago.
    std::optional<int64_t> PeriodToBegin(bool heldWaitIsOver, double endedAgo = 0) const;
    // The start of the next period that may begin, in UTC; none where the calendar ends first.
    std::optional<DateTime> NextEnd() const;
    // How long the wait that ends at `end` is held to by the time that passes: the length of the period that ends
    // there, or, for the period that the clock reads and that begins later, as a week read on its Monday before 06:00,
    // and for a set that goes on to its own end, the time to its end.
    TimeSpan HoldFor(std::optional<DateTime> end) const;
    // For a set drawn before its time, whose period begins after now by a clock that was not put back (one once ahead
    // and put right): the time to the start of the clock's next period, which the set lasts no longer than. Where
    // `aboutRight`, a calendar within an hour of the game's reckoning of the moment counts as put right too.
    std::optional<TimeSpan> LeftBeforeItsTime(bool aboutRight = false) const;
    // For a set drawn before its time whose period the clock reads, in the zone that placed it, with the calendar
    // right: the time to the local clock's start after that period, which the set lasts to, as it stands for its
    // period, in play as over a restart. None otherwise.
    std::optional<TimeSpan> ToTheLocalStartAfterItsPeriodReached() const;
    // That time, where the set's hold ends elsewhere: before it, or after it, as in a zone moved east since the draw.
    std::optional<TimeSpan> LeftOfItsPeriodReached() const;
    // A calendar moved in play may put right a clock that was ahead when the set was drawn, or one put back since.
    void OnCalendarMoved();
    // Where the game's reckoning of the moment has come back over the start of the set's period, as a clock found
    // fast by a reboot and put right since brings it back, the set was drawn before its time.
    void OnReckoningMoved();
    // Notes a set whose own end a calendar behind the game's reckoning of the moment leaves more than its length away,
    // as the daily reset is held to a day from then.
    void NoteHeldBack();
    // For such a set, with the calendar right again: its period is placed by the local clock, as the daily reset comes
    // at the first 06:00 whose day has not begun, so that in a zone moved since the set and the chests end together.
    // How long it waits from now, where it was. `heldLeft` is what the hold of its wait has left, none where nothing
    // holds it.
    std::optional<TimeSpan> PlaceHeldBackSetLocally(std::optional<double> heldLeft);
    // For such a set in the zone that it began in, whether the hold that has `heldLeft` of its wait, the set's own end
    // `toItsEnd` from now, is the set's own and stands at the put-right: none, one that ends less than a minute before
    // that end, or, for a set named after the period after the clock's, one held to the local clock's start of the
    // period after that one. Any other came from a clock put back, as the hold of a set that a start drew with the
    // clock still back, which counts from the last set's held end.
    bool HoldIsItsOwn(std::optional<double> heldLeft, TimeSpan toItsEnd) const;
    // At a start, whether the record's hold, with `heldLeft` of its wait from now, was measured by a clock set fast
    // that the calendar no longer reads: see `MissionsSave::HeldFastBy`.
    bool HeldByAFastClock(double heldLeft) const;
    // Whether the set under way is named after a period after the one that the clock reads in the zone that placed
    // it, as the sets that follow a clock once ahead and put right are, with its own start still to come.
    bool IsNamedAfterTheNextPeriod() const;
    // Whether the local clock lies east of the zone that drew the set under way.
    bool InAZoneEastOfItsDraw() const;
    // For a set drawn before its time whose wait is over, with the calendar right and the clock reading the period
    // that it was drawn for, as a clock days ahead and put right leaves it once the time away has passed every morning
    // up to that period: the set that follows stands for that period, whose own set came days early, and waits for the
    // local clock's start of the period after it, as the chests do. Held to its length from its draw instead, at a
    // return or a start late in that period, it ended at that time of day, and so did every set after it. None
    // otherwise; the hold that the ended set had then tells, where it ran out within a period. The set ended
    // `endedAgo` seconds ago.
    std::optional<TimeSpan> ToTheEndOfThePeriodBegunEarly(double endedAgo) const;
    // The period that the clock reads now, or `at`, in the zone that placed the set under way.
    std::optional<int64_t> PeriodThatPlacedItReads(std::optional<DateTime> at = std::nullopt) const;
    // For a set held to its own start or before, as one drawn before its time or one that stands for a period begun
    // before its turn, with the calendar right, whose hold ended `endedAgo` seconds ago well within a period of the
    // local clock no later than the one that the hold stood for in the zone that drew the set, as a zone moved west
    // since leaves it: the wait to the local start after that period. None otherwise.
    std::optional<TimeSpan> LeftAfterAZoneMovedWest(double endedAgo) const;
    // For such a set, or one drawn before its time: the wait to the start of the period after that one, placed by the
    // local clock, or where that clock reads another period, to its first start whose period has not begun.
    // `period` stands for the one that the clock reads there, where given.
    std::optional<TimeSpan> ToTheLocalStartAfterItsPeriod(std::optional<int64_t> period = std::nullopt) const;
    // Where a zone moved west by more than a day reads the set's own end before the local clock's start of the period
    // that the set is named after, with the calendar right, that start: the set ends there, as the chests come then,
    // where the next would begin before that morning and last past the next.
    std::optional<DateTime> EndAtItsNamesStart() const;
    // The seconds that have truly passed since the record was written, by the game's reckoning of the moment, which
    // what it had left of its waits is as of; for a record without that moment, as an earlier build wrote it, the time
    // away. None where nothing reckons.
    double SecondsSinceSaved() const;
    // What is left of the length of a period that begins now for a wait that ended that long ago, while the game was
    // away or in the background: it is held to its length from that end, as in play.
    std::optional<TimeSpan> LeftOfLength(double secondsSinceTheEnd) const;

    ExpiredGroupMission _group;
    persistence::PeriodsBegun _begun;
    // The period that the next draw begins.
    int64_t _drawing = 0;
    // What is left of the wait that the last run held, for the set-up at the start.
    std::optional<TimeSpan> _heldAtStart;
    // Whether the set goes on to its period's own end however far that lies: with the calendar right, one that began as
    // the last ended at its own end, where a zone moved west still reads the last set's period on the local clock, or
    // one that the last run did not hold. Held to its length from that end instead, it would end at the old zone's
    // 06:00 for good.
    bool _toItsEnd = false;
    // How far the game's reckoning had moved by a lag or a lead told, when this last looked (`OnReckoningMoved`).
    TimeSpan _movedSeen;
    // Whether the hold for the set-up is to the local start after a period begun before its turn, which the set
    // drawn stands for (`ToTheEndOfThePeriodBegunEarly`).
    bool _standsForItsPeriod = false;
};

class DailyMissionService : public AExpiringMissionService {
public:
    ETimePeriodMission TimePeriodMission() const override { return ETimePeriodMission::Daily; }
    std::string KeySave() const override { return kDailySaveKey; }
    DateTime NormalizeTimeForSave(DateTime now) const override;
    TimeSpan DelayToRestartMission() const override { return TimeSpan::FromDays(1); }

protected:
    void Initializated() override;
    std::vector<int> GetMissionsFromConfig() override;
    void MissionsStarted() override;

private:
    // The running day as the set holds it, for the day ledger.
    void WriteTheRunningDay();
};

class WeeklyMissionService : public AExpiringMissionService {
public:
    ETimePeriodMission TimePeriodMission() const override { return ETimePeriodMission::Weekly; }
    std::string KeySave() const override { return kWeeklySaveKey; }
    DateTime NormalizeTimeForSave(DateTime now) const override;
    TimeSpan DelayToRestartMission() const override { return TimeSpan::FromDays(7); }

protected:
    std::vector<int> GetMissionsFromConfig() override;
};

// Keeps the active chapter's number. A config bounds the chapters that may be reached, never the one reached: a saved
// chapter that the config lacks (past its last, or one that it leaves out) stays as saved, and the config's highest
// below it stands for it until a config has it again.
class ChaptersProvider {
public:
    ChaptersProvider(const ChaptersConfig& config, persistence::ISaveService& saves,
                     const ChaptersConfig* builtIn = nullptr);

    int ChapterNumber() const { return _number; }
    // The active chapter, or the one that stands for it while the config lacks it: the config's chapter whose missions
    // are in play where it numbers them otherwise than the saved number, which the game's own chapters give them.
    const Chapter* GetChapter() const;
    // The number that the player is shown: the saved one beside missions that the config in use numbers otherwise.
    int ShownNumber() const;
    // Whether the config lacks the active chapter, so that the one shown is not the player's.
    bool IsLackedByConfig() const;
    bool IsLastChapter() const;
    // For the console: the chapters below it are the ones played.
    void SetChapter(int number);
    // Moves on from the chapter whose missions these are, claimed, to one not played; tells whether there is one.
    bool SetNextChapter(const std::vector<int>& played);
    // For a chapter whose missions start anew at a start: the game's own chapter of its number, where the config in use
    // holds its missions under another.
    void TakeTheGamesOwnOfItsNumber();
    void Save();
    void DeleteSave();
    // Where the saved number could not be read, is missing or names another chapter than theirs, the chapter is the
    // one whose missions the chapter's record holds (their ids), among the config's chapters or, where it lacks them,
    // the game's own, with a warning; tells whether it was taken so. Otherwise the number is read as it stands, held
    // to the chapters' range.
    bool SettleByItsMissions(const std::vector<int>& savedMissions);
    // Whether the number was read, or has been settled.
    bool IsSettled() const { return !_unread; }

private:
    int LastNumber() const;
    // Whether the player has played every mission of the chapter: claimed in a chapter whose reward was claimed, as the
    // record keeps them, or of one of the game's own chapters below the player's.
    bool WasPlayed(const Chapter& chapter) const;

    const ChaptersConfig& _config;
    persistence::ISaveService& _saves;
    const ChaptersConfig* _builtIn;
    int _number = 1;
    // What stood in the place of a sound number, until it is settled; or whether a sound number was read, which its
    // missions in play may yet tell another chapter's.
    std::optional<std::string> _unread;
    bool _isReadSound = false;
    // The config's chapter of the saved missions in play, where its number is not the saved one.
    const Chapter* _inPlay = nullptr;
    // The missions of the chapters whose reward was claimed (`ChaptersPlayed`).
    ChaptersPlayed _played;
};

// The storyline: the active chapter's missions all run at once and never expire.
class ChapterMissionsService : public AMissionServiceBase {
public:
    ETimePeriodMission TimePeriodMission() const override { return ETimePeriodMission::Chapter; }
    std::string KeySave() const override { return kChapterSaveKey; }
    IGroupMission& Group() override { return _group; }
    std::optional<int> NumberChapter() const;
    const Chapter* ActiveChapter() const { return _provider ? _provider->GetChapter() : nullptr; }
    bool IsLastChapter() const { return _provider && _provider->IsLastChapter(); }
    // For the console: the old chapter's missions stop counting first.
    void SetChapter(int number);
    // Whether the chapter's missions began at this start, none of them in play before: drawn anew, or saved while a
    // published config lacked them all. As a chapter's missions take the focus as they begin in play, they take it
    // then. Tells it once.
    bool TakeBegunAtStart() { return std::exchange(_begunAtStart, false); }

    void SaveData() override;
    void ClearSaves() override;

protected:
    bool GroupClaimedToSave() override;
    std::vector<int> WrittenInOrder() const override;
    void Initializated() override;
    Counts MissionInitialization() override;
    void SetupGroupMission(int claimed, int number) override;
    std::vector<int> GetMissionsFromConfig() override;

private:
    // The chapters of the config in use less those that start none of their missions.
    ChaptersConfig PlayableChapters() const;
    // The ids of the chapter's missions in play.
    std::vector<int> Played() const;
    void OnNextChapter();
    void BeginChapter();

    // The chapters that the provider keeps the player among, which it outlives.
    ChaptersConfig _playable;
    std::unique_ptr<ChaptersProvider> _provider;
    GroupMission _group;
    // Whether the chapter has no missions of its own to record, the config lacking it.
    bool _noneOfItsOwn = false;
    // Whether the saved record is that of the chapter before, one reached while the config lacks it.
    bool _recordOfTheOneBefore = false;
    bool _begunAtStart = false;
};

}  // namespace orbika::missions
