#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "engine/routines/routine.h"
#include "persistence/api/network_service.h"
#include "persistence/api/periods_begun.h"
#include "persistence/api/time_provider.h"

namespace orbika::framework {
class IAppEventsProvider;
class ICoroutineProvider;
}  // namespace orbika::framework

namespace orbika::meta {
class IOfflineTimeManager;
}

namespace orbika::persistence {

// A clock that reads the device's once a second and watches for the daily reset, which it looks for in every frame
// between. It keeps the absolute reading, so a change of zone moves only what is shown in local time.
class ATimeStrategy : public Object, public ITimeProvider {
public:
    // A day begins only in a frame whose saves land, as `savesLand` tells.
    ATimeStrategy(meta::IOfflineTimeManager& offlineTime, framework::ICoroutineProvider& routines,
                  std::function<bool()> savesLand);

    // Takes the next reset from the last quit, the first 06:00 after it whose day has not begun, so one that fell
    // while the game was closed is raised at the first step.
    void Initialize() override;
    void Release() override { _routine.Stop(); }
    int64_t NextDayStartStamp() const override { return _next.Stamp; }
    // The stamp, moved on to the game's reckoning while the device's calendar reads behind it as a clock put back
    // leaves it (`IOfflineTimeManager::WaitNow`), or to the calendar read now where it has moved as far ahead of the
    // last step (`kSetByHandSeconds`), as in the second after a clock put right: that step's stale reading would hold
    // a wait to its length from the clock put back. Either is corrected as the last step corrected the device's clock.
    int64_t WaitStamp() const override;

protected:
    DateTime DeviceLocalTime() const { return _deviceTime.ToLocalTime(); }
    int64_t DeviceTimestamp() const { return _deviceTime.ToUnixSeconds(); }
    // Whether the clock stands still for now, as one that waits for the server's answer: it takes no step meanwhile.
    virtual bool StandsStill() const { return false; }
    // Reads the clock now, between its steps, once it runs.
    void StepNow();
    // The game is back in view: what the calendar reads now is what the frame of the return reads, though the clock
    // stands still until its next step.
    void NoteTheReturn();

private:
    // The reset of the date after that of the local `time`, even when that date's own reset is still to come; never
    // where the calendar ends first.
    static int64_t GetNextDayStamp(DateTime time);
    // The first reset after the local `time`.
    static int64_t GetResetAfter(DateTime time);
    // The day that holds the local `time`, named by the reading of its 06:00, and the day after one.
    static int64_t DayOf(DateTime time);
    static std::optional<int64_t> DayAfter(int64_t day);
    // A planned reset: when, and the day that it begins. One that a clock put back held to a day from now, before its
    // day's 06:00, comes by the time that passes, not by a clock moved forward onto it.
    struct Reset {
        int64_t Stamp = kNever;
        std::optional<int64_t> Day;
        bool Held = false;
        // Held to a 06:00 of the local clock rather than to a day from now.
        bool AtItsSix = false;
    };
    static Reset ResetAt(int64_t stamp);
    // Also for the next start.
    void KeepNextReset(const Reset& reset);
    // With the saves of the frame that begins it, so a kill never keeps the one without the other; given early where
    // the calendar reads ahead of the game's reckoning of the moment.
    void KeepDayBegun(int64_t day);
    // Whether the day that has just begun did so by a calendar ahead of the game's reckoning of the moment, for the
    // next start too.
    void KeepDayBegunAhead(bool ahead);
    // Whether the day that has just begun came with the calendar reading the game's reckoning of the moment, held or
    // not, and then the date that its reset came on, as the zone that planned it reads it: the day itself where it came
    // at its 06:00, the day before where a hold brought it ahead of its name; for the next start too.
    void KeepDayBegunRightOn(bool right, int64_t date);
    // The latest date begun, by its name, whenever it began.
    std::optional<int64_t> LatestDayBegun() const;
    Routine Update();
    // Whether the device's clock reads the planned reset come, between two steps.
    bool ResetReached() const;
    void Step();
    void CheckIfDayChanged();
    // Whether a day that began at `reset` would follow the last one that began in this run sooner than any day can.
    bool BeginsTooSoon(int64_t reset) const;
    // Whether the last day that began, in this run or an earlier one, began by a calendar ahead of the game's
    // reckoning of the moment, which reads it again now: one once ahead and put right since.
    bool PutRightSinceTheLastDay() const;
    // Whether the calendar reads the game's reckoning of the moment: moved by no hand, or put right since.
    bool CalendarRight() const;
    // Whether the day that the clock reads, with the calendar right, was given early: a clock ahead began it before
    // its turn (`PeriodsBegun::BegunBeforeItsTurn`). A reset that comes in it begins no later day before that day's own
    // 06:00, as at a start: its chests came already.
    bool GivenEarly() const;
    // The day that a reset that has come begins, if any: the one that it was planned for or, past it, the one that the
    // clock reads, unless that has begun. A
    // reset that a clock put back held begins it once a day has truly passed in this run, or once the clock reads that
    // day; one that a clock moved forward reached sooner begins none. Not `asPlanned`, the day that the clock alone
    // begins, as a wait planned for no day, the day's missions', does.
    std::optional<int64_t> DayToBegin(bool asPlanned = true) const;
    // Since the last day began in this run, or since the run began.
    bool ADayHasPassed() const;
    // What is left of the hold on the planned reset, by the time that passes; none where it is not held.
    std::optional<double> HeldLeft() const;
    // While the calendar reads behind the game's reckoning, a held reset whose moment on the clock parts from the
    // hold, as a clock moved forward while it is still back, or moved on while the game was closed, leaves it, is
    // moved to where the hold runs out: left there, it would come that much before or after the day's set, that
    // morning and every morning after.
    void FollowTheHold(int64_t now);
    // The lag of the reckoning told: a hold taken from it while it lagged is kept from here on by the reckoning told.
    void OnLagTold();
    // The game's reckoning of now, in Unix seconds, as the offline time manager keeps it: the time that truly passed
    // since the last quit's reckoning.
    double Reckoning() const;
    // The reset at the 06:00 `reset`, or at the next one whose day has not begun and would not begin too soon, and
    // never more than a day after now, nor, where a clock put back holds it, more than a day after the last day began
    // in this run or the run began: a clock put back over the 06:00 that began the day, or a zone moved east just
    // before it, would otherwise leave the next day up to two days away. After the reset `passed` has come, one held
    // to a day from now comes a whole number of days after it instead: the game started or returned late past it
    // would otherwise move each later reset by the time that it was away. After a clock once ahead and put right, in
    // play or since an earlier run, it is the first 06:00 whose day has not begun, however soon after that day or far
    // from now, as a start plans it: the day that the clock began ahead was given early, and held to a day from the
    // put-right, or from a start after it, the days would begin at its time of day for good. With the calendar right,
    // where more than the latest day begun lies ahead of the local clock, it is the first 06:00 of the local clock
    // after the date that the latest day's reset came on; where that day alone does, as one that came at the 06:00 of
    // a zone further east before a zone moved west or that a hold brought before its 06:00, the next 06:00 whose day
    // has not begun; whether that reset came in this run or in an earlier one.
    Reset ResetFrom(int64_t stamp, std::optional<int64_t> passed = std::nullopt) const;
    // Brings a reset that a clock put back would push later, held or not, to the moment by the monotonic clock at
    // which the day's set ends: where the set of the last day begun in this run ends (`SetEndsOf`), or a day after the
    // run began, or what the start found the day's plan or hold to have left, and no sooner than `atLeast` from now.
    // Returns whether it moved.
    bool HoldToTheSetsEnd(Reset& reset, int64_t now, double atLeast = 0) const;
    // How long that set has left by the time that passes; below zero where it ended that long ago.
    double LeftToTheSetsEnd() const;

    Ref<meta::IOfflineTimeManager> _offlineTime;
    Ref<framework::ICoroutineProvider> _routines;
    std::function<bool()> _savesLand;
    DateTime _deviceTime = DateTime::UtcNow();
    Reset _next{.Stamp = 0};
    std::optional<int64_t> _keptReset;
    // The day that the kept reset begins, and where it was held, the reckoning at which it comes by the time, and
    // whether that reckoning lagged the time that truly passed by what a reboot could not tell.
    struct KeptDay {
        int64_t Day = 0;
        std::optional<int64_t> HeldUntil;
        bool Lagging = false;
        bool operator==(const KeptDay&) const = default;
    };
    // As the last run kept it for that reset; none where no zone's 06:00 at that moment begins that day.
    static std::optional<KeptDay> ReadKeptDay(std::optional<int64_t> reset);
    std::optional<KeptDay> _keptDay;
    // Where the planned reset is held, the reckoning at which it comes by the time that passes.
    std::optional<int64_t> _heldUntil;
    // Where it was held while the reckoning lagged, in this run or by the one that kept it, the monotonic clock's
    // reading at which it comes: once the calendar put right tells the lag, the reckoning moves on by it, and the
    // hold would come that much early by it, as a reset held before the lag began would not.
    std::optional<double> _heldDue;
    // Where the planned reset is held, the date of its moment as the zone that planned it reads it.
    int64_t _heldOn = 0;
    // When the last day began in this run: the 06:00 that it began at, the monotonic clock's reading as its reset came,
    // the day that it began, whether the calendar read the game's reckoning of the moment then and whether the reset
    // was held to a day from a move, and the monotonic clock's reading at which the day's set ends.
    struct RaisedReset {
        int64_t Stamp;
        double Monotonic;
        int64_t Day = 0;
        bool CalendarRight = false;
        bool Held = false;
        double SetEnds = 0;
    };
    // The monotonic clock's reading at which the set of the day that begins now, its reset come `late` seconds ago,
    // ends, as the day's set is held: a day after the reset, or, `toItsEnd`, where the reset came by the time that
    // passed with the calendar reading the game's reckoning of the moment, as the day's set then follows the one before
    // at its own end, at the 06:00 of the local clock that begins the day after it, which a zone moved east since the
    // day's 06:00 brings sooner and one moved west later.
    double SetEndsOf(int64_t day, double late, bool toItsEnd) const;
    std::optional<RaisedReset> _lastReset;
    // Whether the last day that began, in this run or an earlier one, began by a calendar ahead of the game's
    // reckoning of the moment.
    bool _dayBegunAhead = false;
    // The date, by its 06:00 as `PeriodsBegun` names it, that the reset of the latest day begun came on, in this run or
    // an earlier one, where it came with the calendar reading the game's reckoning of the moment, held or not; none
    // otherwise.
    std::optional<int64_t> _dayBegunRightOn;
    // The monotonic clock's reading as this run's clock started.
    double _runStart = 0;
    // Where the day was begun by an earlier run, the monotonic clock's reading at which the reset that this run's first
    // step planned, unheld or held by that step, is due: a clock put back later holds the reset no longer, as the day's
    // set loaded at the start keeps its own end or its hold.
    std::optional<double> _startPlanDue;
    // So too, where the hold that the last run kept stands, the game's reckoning of the moment at which it runs out.
    std::optional<int64_t> _keptHoldEnds;
    // The reset that this run's first step planned, unheld, with the calendar right, and whether a clock put back
    // since held it back, as it holds the day's set back (`PeriodsBegun::HeldBack`).
    std::optional<Reset> _startPlan;
    bool _startPlanBack = false;
    // The moment of the reset that the last run kept where another zone planned it, unheld: its 06:00 is not this
    // zone's.
    std::optional<int64_t> _plannedElsewhere;
    // What the clock read at the last step of this run.
    std::optional<int64_t> _lastStepNow;
    // How far the clock read behind the game's reckoning of the moment at the last step, and at the return since.
    std::optional<double> _lastStepBehind;
    std::optional<double> _behindAtTheReturn;
    // The monotonic clock's reading at the last step of this run that found the planned reset still to come.
    std::optional<double> _lastStepToCome;
    bool _firstStep = true;
    PeriodsBegun _daysBegun;
    // Those of them that a calendar ahead of the game's reckoning of the moment began: their chests were given early.
    PeriodsBegun _daysGivenEarly;
    RoutineHandle _routine;
};

// The bare clock of the device.
class TimeFromDeviceStrategy : public ATimeStrategy {
public:
    using ATimeStrategy::ATimeStrategy;

    int64_t CurrentTimeStamp() const override { return DeviceTimestamp(); }
    DateTime CurrentDateTime() const override { return DeviceLocalTime(); }
};

// The device's clock corrected by the server's. The player may set the former while the game is out of focus, so this
// one stands still from then until the server has been asked again.
class TimeFromServerStrategy : public ATimeStrategy {
public:
    TimeFromServerStrategy(meta::IOfflineTimeManager& offlineTime, framework::ICoroutineProvider& routines,
                           std::function<bool()> savesLand, INetworkService& networkService,
                           framework::IAppEventsProvider& appEvents);

    int64_t CurrentTimeStamp() const override;
    DateTime CurrentDateTime() const override;

protected:
    bool StandsStill() const override { return _serverCacheActive; }

private:
    void OnServerTime(const NetworkTimeStruct& time);
    void OnFocus(bool hasFocus);
    void Freeze();
    void Thaw();

    Ref<INetworkService> _networkService;
    TimeSpan _serverToLocalOffset;
    bool _serverCacheActive = false;
    DateTime _lastServerTime;
    int64_t _lastServerTimestamp = 0;
};

}  // namespace orbika::persistence
