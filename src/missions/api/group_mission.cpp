#include "missions/api/group_mission.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/world.h"
#include "framework/providers/app_events_provider.h"
#include "framework/providers/coroutine_provider.h"
#include "meta/api/offline_time_manager.h"
#include "platform/host.h"

namespace orbika::missions {

GroupMission::GroupMission(const IGroupMission& other)
    : _period(other.GroupPeriod()),
      _progress(other.Progress()),
      _goal(other.Goal()),
      _rewards(other.Rewards()),
      _claimed(other.RewardIsClaimed()) {}

void GroupMission::Setup(ETimePeriodMission period, int progress, int goal, std::vector<RewardData> rewards,
                         bool claimed) {
    _period = period;
    _progress = progress;
    _goal = goal;
    _rewards = std::move(rewards);
    _claimed = claimed;
    UpdateProgress();
    OnSetup.Invoke();
}

void GroupMission::UpdateProgress() {
    OnUpdateProgress.Invoke(_progress, _goal);
    if (_progress >= _goal) OnCompleteGroup.Invoke();
}

void GroupMission::CompleteOneMission() {
    ++_progress;
    UpdateProgress();
}

void GroupMission::CompleteGroup() {
    _progress = _goal;
    UpdateProgress();
}

std::vector<RewardData> GroupMission::ClaimReward() {
    std::vector<RewardData> rewards = _rewards;
    _claimed = true;
    OnClaimedReward.Invoke();
    return rewards;
}

// The timed group

namespace {

// A calendar that reads less than this ahead of the game's reckoning of the moment is a clock set fast by hand, which
// the sets take as put right; one further ahead is still ahead.
constexpr double kPutRightOff = meta::IOfflineTimeManager::kPutRightOffSeconds;

double CalendarAhead() {
    return (MissionUtils::NowUtc() - DateTime(1970, 1, 1)).TotalSeconds() - CurrentHost().Clock().Monotonic();
}

}  // namespace

void ExpiredGroupMission::ReadTheCalendarBy(meta::IOfflineTimeManager* offlineTime) {
    if (_offlineTime) _offlineTime->OnLagTold.RemoveAll(this);
    _offlineTime = offlineTime;
    if (_offlineTime) _offlineTime->OnLagTold.Add(this, &ExpiredGroupMission::OnLagTold);
}

// A reboot that found the calendar put back, or moved on by less than the machine has been up since, could not tell how
// long the machine was off: the reckoning, and the calendar that reads it, lag the time that truly passed until the
// calendar put right tells it. A hold set meanwhile was measured by them, carried over the reboot by the time that the
// reckoning saw since the record or placed at a morning of the calendar that lagged, and so ends late by the lag: once
// it is told, the hold ends that much sooner, as the chests' reset, which the calendar put right places, does. Left
// as it was, the day's set held over such a reboot after a clock once ahead ended ten minutes after the 06:00 that the
// chests came at, and every set after it. So a hold set while the reckoning may lead, after a reboot that took a
// calendar found fast as it stood, ends as much later as the calendar put back brings the reckoning back, and as much
// sooner again as one moved ahead again takes it back up: left, the day's set ended an hour before the 06:00 of a
// calendar an hour fast and synced, and so did every set after it.
// A hold measured from a calendar moved already, which the reckoning has not told yet, was measured from the time that
// truly passed, or from as far as the move took the calendar: reading the reckoning tells the move first, and no
// later telling cuts the hold. Cut again, the day's set after a reboot slow and synced in the background, which the
// return's move of the calendar held anew, ended ten minutes before the 06:00 that the chests came at.
void ExpiredGroupMission::NoteTheLag() {
    _heldWhileLagging.reset();
    if (!_offlineTime || !_offlineTime->LagsTheTime()) return;
    const double off = (DateTime::UtcNow() - _offlineTime->ReckonedNow()).TotalSeconds();
    if (_offlineTime->LagsTheTime() && std::abs(off) <= kCalendarDrift) _heldWhileLagging = _offlineTime->LagTold();
}

void ExpiredGroupMission::OnLagTold() {
    if (!_heldWhileLagging || !_offlineTime) return;
    const TimeSpan told = _offlineTime->LagTold();
    if (_heldUntil) _heldUntil = *_heldUntil - (told - *_heldWhileLagging).TotalSeconds();
    _heldWhileLagging = _offlineTime->LagsTheTime() ? std::optional(told) : std::nullopt;
}

double ExpiredGroupMission::FastBy() const {
    if (!_offlineTime) return 0;
    const double ahead = (DateTime::UtcNow() - _offlineTime->ReckonedNow()).TotalSeconds();
    return ahead > 0 ? ahead : 0;
}

void ExpiredGroupMission::Setup(ETimePeriodMission period, int progress, int goal, std::vector<RewardData> rewards,
                                std::optional<DateTime> updateTime, TimeSpan length, bool claimed,
                                framework::ICoroutineProvider& routines, framework::IAppEventsProvider& appEvents,
                                std::optional<TimeSpan> held) {
    StopTimer();
    _period = period;
    _progress = progress;
    _goal = goal;
    _rewards = std::move(rewards);
    _claimed = claimed;
    _updateTime = updateTime;
    _length = length;
    _heldUntil = CurrentHost().Clock().Monotonic() + std::min(held.value_or(length), length).TotalSeconds();
    // A hold that an earlier run left, with the calendar an hour or more ahead, was not measured from this clock: it
    // stands once the calendar is right, as the hold to the true 06:00 of a day given early does, carried over a
    // restart with the clock a day ahead. Dropped there, the set ran on to the next day's 06:00.
    NoteTheLag();
    _fastBy = held && FastBy() >= kPutRightOff ? 0 : FastBy();
    _calendarAhead = _calendarSeen = CalendarAhead();
    _routines = &routines;
    if (_appEvents != &appEvents) {
        _appEvents = &appEvents;
        appEvents.OnApplicationPauseEvent.Add(this, &ExpiredGroupMission::OnPause);
    }
    UpdateProgress();
    StartTimer();
    OnSetup.Invoke();
}

void ExpiredGroupMission::Extend(std::optional<DateTime> updateTime, TimeSpan length) {
    StopTimer();
    _updateTime = updateTime;
    _length = length;
    // The held wait still counts from the set-up: the period waits no longer for an end that began nothing.
    if (!_heldUntil || HeldWaitIsOver()) {
        _heldUntil = CurrentHost().Clock().Monotonic() + length.TotalSeconds();
        NoteTheLag();
        _fastBy = FastBy();
    }
    _calendarAhead = _calendarSeen = CalendarAhead();
    StartTimer();
}

void ExpiredGroupMission::MoveEnd(std::optional<DateTime> updateTime, TimeSpan length) {
    StopTimer();
    _updateTime = updateTime;
    _length = length;
    _heldUntil = CurrentHost().Clock().Monotonic() + length.TotalSeconds();
    NoteTheLag();
    _fastBy = FastBy();
    _calendarAhead = _calendarSeen = CalendarAhead();
    StartTimer();
}

std::optional<double> ExpiredGroupMission::HeldUntil() const {
    if (!_heldUntil || !_updateTime || !_offlineTime ||
        _offlineTime->ReadCalendar() != meta::IOfflineTimeManager::Calendar::AsReckoned)
        return _heldUntil;
    // With the calendar reading the game's reckoning of the moment, the clock's end past the hold by less than a clock
    // set by hand strays, as one that runs a few minutes slow or was put back that little leaves it, is drift, not a
    // move: the period ends by the clock, as the chests' reset does. So is an end past it by no more than the calendar
    // read ahead when the hold was set, as a clock set fast, by hand some minutes or by hours, and put right since
    // leaves it: the hold was measured from the clock fast, to its end as that clock read it. Kept, the set and the
    // chests of the morning after came early by the time that the clock was fast, where the calendar was fast at a
    // start or at the set's turn (two hours fast over the day's 06:00 and put right in play after it, the set ended
    // at 04:00, where over a quit it ended at 06:00); a clock that stays fast ends the period by the clock all the
    // same. A hold that must stand once the calendar is right is measured again as it is put right.
    const double past =
        (*_updateTime - MissionUtils::NowUtc()).TotalSeconds() - (*_heldUntil - CurrentHost().Clock().Monotonic());
    if (past > 0 && past < _fastBy + meta::IOfflineTimeManager::kSetByHandSeconds) return std::nullopt;
    return _heldUntil;
}

double ExpiredGroupMission::SecondsLeft() const {
    const double byTheClock = (UpdateTime() - MissionUtils::NowUtc()).TotalSeconds();
    const std::optional<double> until = HeldUntil();
    if (!until) return byTheClock;
    return std::min(byTheClock, *until - CurrentHost().Clock().Monotonic());
}

bool ExpiredGroupMission::HeldWaitIsOver() const {
    const std::optional<double> until = HeldUntil();
    return until && *until <= CurrentHost().Clock().Monotonic();
}

bool ExpiredGroupMission::EndCameInTime() const {
    // A calendar moved forward by no more than a clock set by hand strays was not put ahead: the end came by the time.
    return _updateTime && MissionUtils::NowUtc() >= *_updateTime &&
           CalendarAhead() - _calendarAhead <= meta::IOfflineTimeManager::kSetByHandSeconds;
}

std::optional<double> ExpiredGroupMission::SecondsSinceTheEnd() const {
    if (EndCameInTime()) return (MissionUtils::NowUtc() - *_updateTime).TotalSeconds();
    if (HeldWaitIsOver()) return CurrentHost().Clock().Monotonic() - *_heldUntil;
    return std::nullopt;
}

std::optional<double> ExpiredGroupMission::HeldLeft() const {
    const std::optional<double> until = HeldUntil();
    if (!until) return std::nullopt;
    const double held = *until - CurrentHost().Clock().Monotonic();
    // A hold no shorter than the clock's end tells nothing, but while the calendar reads an hour or more ahead of the
    // game's reckoning of the moment that end lies nearer than the time will take it: the hold ends the period once
    // the calendar is put right, as after the turn of a morning given early, whose set is named after the next day and
    // held to its start, with the clock a day ahead. Left out of the record, a start after a quit or a restart while it
    // was ahead sent the set on to the end of its name's day, a day late, and that morning brought neither its set nor
    // its chests. A clock less than an hour fast is one set by hand, which the sets take as put right.
    const bool ahead =
        _offlineTime && (DateTime::UtcNow() - _offlineTime->ReckonedNow()).TotalSeconds() >= kPutRightOff;
    if (_updateTime && !ahead && held >= (*_updateTime - MissionUtils::NowUtc()).TotalSeconds()) return std::nullopt;
    return std::max(held, 0.0);
}

std::optional<double> ExpiredGroupMission::HeldWaitLeft() const {
    const std::optional<double> until = HeldUntil();
    if (!until) return std::nullopt;
    return std::max(*until - CurrentHost().Clock().Monotonic(), 0.0);
}

bool ExpiredGroupMission::CalendarMovedOnSinceTheSetUp() const {
    return CalendarAhead() - _calendarAhead > kCalendarDrift;
}

void ExpiredGroupMission::StartTimer() {
    if (!_routines) return;
    StopTimer();
    _running = true;
    _timer = _routines->StartCoroutine(Timer());
}

void ExpiredGroupMission::StopTimer() {
    if (_routines && _running) _routines->StopCoroutine(_timer);
    _running = false;
}

void ExpiredGroupMission::OnPause(bool paused) {
    if (paused) {
        StopTimer();
    } else {
        StartTimer();
    }
}

Routine ExpiredGroupMission::Timer() {
    // A wait that is over as it starts ends in the next frame, so a period that ends as soon as it begins can never
    // begin the next within the same call.
    bool first = true;
    for (;; first = false) {
        if (const double calendar = CalendarAhead(); std::abs(calendar - _calendarSeen) > kCalendarDrift) {
            _calendarSeen = calendar;
            OnCalendarMoved.Invoke();
        }
        // Measured from the clocks every frame: frame times, game speed and time away never skew it.
        const double left = SecondsLeft();
        // A period whose end the calendar cannot hold ends only once its held wait is over, as after a clock at the
        // calendar's end that is put right; then the next may begin, and otherwise it is held again.
        if (!first && (_updateTime ? left <= 0 : HeldWaitIsOver())) {
            _running = false;
            OnFinish.Invoke();
            co_return;
        }
        OnTimerTick.Invoke(std::max(left, 0.0));
        co_await NextFrame();
    }
}

}  // namespace orbika::missions
