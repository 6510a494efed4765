#pragma once

#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/data/date_time.h"
#include "engine/routines/routine.h"
#include "missions/api/mission_strategy.h"

namespace orbika::framework {
class ICoroutineProvider;
class IAppEventsProvider;
}  // namespace orbika::framework

namespace orbika::meta {
class IOfflineTimeManager;
}

namespace orbika::missions {

// The reward of a whole period: it completes when every mission of the period has been claimed.
class IGroupMission : public IRewardState {
public:
    Event<> OnSetup;
    // Progress, goal.
    Event<int, int> OnUpdateProgress;
    Event<> OnCompleteGroup;
    Event<> OnClaimedReward;

    virtual ETimePeriodMission GroupPeriod() const = 0;
    virtual int Progress() const = 0;
    virtual int Goal() const = 0;
    virtual const std::vector<RewardData>& Rewards() const = 0;
    virtual bool RewardIsClaimed() const = 0;
    virtual void CompleteOneMission() = 0;
    virtual void CompleteGroup() = 0;
    virtual std::vector<RewardData> ClaimReward() = 0;
    const std::vector<RewardData>& GetReward() const { return Rewards(); }

    bool RewardWasReceived() const override { return RewardIsClaimed(); }
    bool IsCompleted() const override { return Progress() >= Goal(); }
};

// The untimed group of the chapters, also the snapshot a group claim reports.
class GroupMission : public Object, public IGroupMission {
public:
    GroupMission() = default;
    // An unattached copy.
    explicit GroupMission(const IGroupMission& other);

    void Setup(ETimePeriodMission period, int progress, int goal, std::vector<RewardData> rewards, bool claimed);

    ETimePeriodMission GroupPeriod() const override { return _period; }
    int Progress() const override { return _progress; }
    int Goal() const override { return _goal; }
    const std::vector<RewardData>& Rewards() const override { return _rewards; }
    bool RewardIsClaimed() const override { return _claimed; }
    void CompleteOneMission() override;
    void CompleteGroup() override;
    // The rewards as they were before the handlers ran.
    std::vector<RewardData> ClaimReward() override;

protected:
    void UpdateProgress();

    ETimePeriodMission _period = ETimePeriodMission::Chapter;
    int _progress = 0;
    int _goal = 0;
    std::vector<RewardData> _rewards;
    bool _claimed = false;
};

// The group of a day or a week. Its timer keeps running whatever the views do: they only listen to its ticks.
class ExpiredGroupMission : public GroupMission {
public:
    // A calendar that moves by no more than this against the monotonic clock, in seconds, was not moved.
    static constexpr double kCalendarDrift = 5;

    // Seconds left.
    Event<double> OnTimerTick;
    Event<> OnFinish;
    // The calendar moved against the monotonic clock while the timer ran, or while it was stopped.
    Event<> OnCalendarMoved;

    // The period ends at `updateTime`, a UTC reading, or, where the calendar ends first, when the held wait is over.
    // The wait is held to `length` from now by the time that passes in this run, so a clock put back makes it no
    // longer, and one moved forward again passes no more of it than the clock's own end. A wait that an earlier run
    // held goes on for the `held` that it had left.
    void Setup(ETimePeriodMission period, int progress, int goal, std::vector<RewardData> rewards,
               std::optional<DateTime> updateTime, TimeSpan length, bool claimed,
               framework::ICoroutineProvider& routines, framework::IAppEventsProvider& appEvents,
               std::optional<TimeSpan> held = std::nullopt);
    // The same period goes on to a new end, its progress as it was, still held to its length from the set-up.
    void Extend(std::optional<DateTime> updateTime, TimeSpan length);
    // The same period goes on to a new end, its progress as it was, held to `length` from now as at a set-up.
    void MoveEnd(std::optional<DateTime> updateTime, TimeSpan length);
    // How the calendar reads beside the game's reckoning of the moment, which tells a clock moved from one that
    // drifts; none where no reckoning is kept.
    void ReadTheCalendarBy(meta::IOfflineTimeManager* offlineTime);
    // DateTime::MaxValue() when it never ends.
    DateTime UpdateTime() const { return _updateTime.value_or(DateTime::MaxValue()); }
    TimeSpan Length() const { return _length; }
    double SecondsLeft() const;
    // Whether the wait ended because its length passed, rather than by the clock's end.
    bool HeldWaitIsOver() const;
    // Whether the clock has reached the period's end by the time that passed since the set-up, and not because the
    // calendar was moved forward meanwhile: then the period truly is over, as its own end names it, whatever period
    // a zone moved since reads on the local clock.
    bool EndCameInTime() const;
    // How long ago the wait truly ended, where it has: its end that came in time, or its held wait that ran out, as in
    // the background. None while it runs, or where the calendar moved forward onto its end.
    std::optional<double> SecondsSinceTheEnd() const;
    // Where the held wait ends the period before the clock's end, or the calendar ends first, the seconds that it has
    // left, for the next start.
    std::optional<double> HeldLeft() const;
    // What the held wait has left, wherever it ends; none where the set is not held.
    std::optional<double> HeldWaitLeft() const;
    // How far the calendar read ahead of the game's reckoning of the moment as the hold was set, in seconds, which
    // the hold was measured by (`HeldUntil`): what a record keeps with the hold, so that a start with the calendar
    // right tells the hold of a clock set fast.
    double HeldFastBy() const { return _fastBy; }
    // Whether the calendar reads further ahead of the time that passed than at the set-up, as one put right since a
    // set-up with it put back.
    bool CalendarMovedOnSinceTheSetUp() const;
    void StartTimer();
    void StopTimer();
    bool IsTimerRunning() const { return _running; }

private:
    Routine Timer();
    void OnPause(bool paused);
    // Where the held wait ends, on the monotonic clock, where it holds the period at all.
    std::optional<double> HeldUntil() const;
    // How far the calendar reads ahead of the game's reckoning of the moment, in seconds; nothing where it reads
    // behind.
    double FastBy() const;
    // The hold is set again: where the reckoning lags a reboot, it is measured late by what the calendar will tell.
    void NoteTheLag();
    void OnLagTold();

    std::optional<DateTime> _updateTime;
    TimeSpan _length;
    // The monotonic clock's reading at which the held wait ends, and how fast the calendar read as it was set
    // (`FastBy`).
    std::optional<double> _heldUntil;
    double _fastBy = 0;
    // Where the hold was set while the game's reckoning of the moment lagged a reboot, or might lead it, the lag told
    // by then: the hold was measured by that reckoning, or by the calendar that read it, and ends that much sooner once
    // more is told, and later once the reckoning comes back.
    std::optional<TimeSpan> _heldWhileLagging;
    // How far the calendar was ahead of the monotonic clock at the set-up, in seconds.
    double _calendarAhead = 0;
    // As the timer last saw it, to tell a move.
    double _calendarSeen = 0;
    framework::ICoroutineProvider* _routines = nullptr;
    framework::IAppEventsProvider* _appEvents = nullptr;
    meta::IOfflineTimeManager* _offlineTime = nullptr;
    RoutineHandle _timer;
    bool _running = false;
};

}  // namespace orbika::missions
