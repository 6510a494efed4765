#include "missions/api/group_mission.h"

#include "framework/providers/app_events_provider.h"
#include "framework/providers/coroutine_provider.h"
#include "persistence/api/time_provider.h"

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

void ExpiredGroupMission::Setup(ETimePeriodMission period, int progress, int goal, std::vector<RewardData> rewards,
                                DateTime updateTime, TimeSpan length, bool claimed,
                                framework::ICoroutineProvider& routines, framework::IAppEventsProvider& appEvents) {
    StopTimer();
    _period = period;
    _progress = progress;
    _goal = goal;
    _rewards = std::move(rewards);
    _claimed = claimed;
    _updateTime = updateTime;
    _length = length;
    _routines = &routines;
    if (_appEvents != &appEvents) {
        _appEvents = &appEvents;
        appEvents.OnApplicationPauseEvent.Add(this, &ExpiredGroupMission::OnPause);
    }
    UpdateProgress();
    StartTimer();
    OnSetup.Invoke();
}

double ExpiredGroupMission::SecondsLeft() const { return (_updateTime - MissionUtils::NowUtc()).TotalSeconds(); }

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
    while (true) {
        // Measured from the clock every frame: frame times, game speed and time away never skew it.
        if (persistence::CapAfterNow(_updateTime, MissionUtils::NowUtc(), _length)) OnEndHeld.Invoke(_updateTime);
        const double left = SecondsLeft();
        if (left <= 0) {
            _running = false;
            OnFinish.Invoke();
            co_return;
        }
        OnTimerTick.Invoke(left);
        co_await NextFrame();
    }
}

}  // namespace orbika::missions
