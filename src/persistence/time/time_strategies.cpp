#include "persistence/time/time_strategies.h"

#include "engine/data/numbers.h"
#include "framework/providers/app_events_provider.h"
#include "framework/providers/coroutine_provider.h"
#include "meta/api/offline_time_manager.h"

namespace orbika::persistence {
namespace {

constexpr float kClockStepSeconds = 1;

}  // namespace

ATimeStrategy::ATimeStrategy(meta::IOfflineTimeManager& offlineTime, framework::ICoroutineProvider& routines)
    : _offlineTime(offlineTime), _routines(routines) {}

void ATimeStrategy::Initialize() {
    Release();
    _deviceTime = _offlineTime->QuitTime().ToUniversalTime();
    _nextDayStartStamp = GetNextDayStamp(CurrentDateTime());
    _routine = _routines->StartCoroutine(Update());
}

int64_t ATimeStrategy::GetNextDayStamp(DateTime time) {
    return time.Date().AddDays(1).AddHours(kHourDailyReset).ToUnixSeconds();
}

Routine ATimeStrategy::Update() {
    while (true) {
        _deviceTime = DateTime::UtcNow();
        CheckIfDayChanged();
        co_await WaitRealSeconds(kClockStepSeconds);
    }
}

void ATimeStrategy::CheckIfDayChanged() {
    const int64_t now = CurrentTimeStamp();
    if (now < _nextDayStartStamp) {
        // A clock put back, in play or since the last quit, leaves the reset at most a day ahead.
        CapAfterNow(_nextDayStartStamp, now, int64_t{TimeConstants::kSecondsPerDay});
        return;
    }
    _nextDayStartStamp = GetNextDayStamp(CurrentDateTime());
    OnDayChange.Invoke();
}

TimeFromServerStrategy::TimeFromServerStrategy(meta::IOfflineTimeManager& offlineTime,
                                               framework::ICoroutineProvider& routines, INetworkService& networkService,
                                               framework::IAppEventsProvider& appEvents)
    : ATimeStrategy(offlineTime, routines), _networkService(networkService) {
    networkService.OnServerTimeReceive.Add(this, &TimeFromServerStrategy::OnServerTime);
    appEvents.OnApplicationFocusEvent.Add(this, &TimeFromServerStrategy::OnFocus);
}

int64_t TimeFromServerStrategy::CurrentTimeStamp() const {
    if (_serverCacheActive) return _lastServerTimestamp;
    return ToInt64(static_cast<double>(DeviceTimestamp()) + _serverToLocalOffset.TotalSeconds());
}

DateTime TimeFromServerStrategy::CurrentDateTime() const {
    return _serverCacheActive ? _lastServerTime : DeviceLocalTime() + _serverToLocalOffset;
}

void TimeFromServerStrategy::OnServerTime(const NetworkTimeStruct& time) {
    _serverToLocalOffset = time.ServerToLocalOffset;
    Thaw();
}

void TimeFromServerStrategy::OnFocus(bool hasFocus) {
    Freeze();
    if (hasFocus) _networkService->CheckInternetConnection({this, &TimeFromServerStrategy::Thaw}, true);
}

void TimeFromServerStrategy::Freeze() {
    _lastServerTimestamp = CurrentTimeStamp();
    _lastServerTime = CurrentDateTime();
    _serverCacheActive = true;
}

}  // namespace orbika::persistence
