#include "persistence/time/time_strategies.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "framework/providers/app_events_provider.h"
#include "framework/providers/coroutine_provider.h"
#include "meta/api/offline_time_manager.h"
#include "platform/host.h"
#include "platform/preferences.h"

namespace orbika::persistence {
namespace {

constexpr float kClockStepSeconds = 1;
// The next daily reset, kept for the next start: Unix seconds, as text.
constexpr const char* kKeptResetKey = "NextDayStartStamp";
// The shortest day, which the night the clocks go forward makes, less some room for the clock's steps.
constexpr int64_t kShortestDaySeconds = 23 * 3600 - 600;

// The next reset as the last run left it.
std::optional<int64_t> KeptReset() {
    const std::string text = CurrentHost().Preferences().GetString(kKeptResetKey);
    int64_t stamp = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stamp);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return stamp;
}

}  // namespace

ATimeStrategy::ATimeStrategy(meta::IOfflineTimeManager& offlineTime, framework::ICoroutineProvider& routines)
    : _offlineTime(offlineTime), _routines(routines) {}

void ATimeStrategy::Initialize() {
    Release();
    _deviceTime = _offlineTime->QuitTime().ToUniversalTime();
    _nextDayStartStamp = GetNextDayStamp(CurrentDateTime());
    _keptReset = KeptReset();
    _routine = _routines->StartCoroutine(Update());
}

int64_t ATimeStrategy::GetNextDayStamp(DateTime time) {
    return time.Date().AddDays(1).AddHours(kHourDailyReset).ToUnixSeconds();
}

int64_t ATimeStrategy::GetResetAfter(DateTime time) {
    const DateTime today = time.Date().AddHours(kHourDailyReset);
    return time < today ? today.ToUnixSeconds() : GetNextDayStamp(time);
}

void ATimeStrategy::KeepNextDayStartStamp(int64_t stamp) {
    _nextDayStartStamp = stamp;
    if (_keptReset == stamp) return;
    _keptReset = stamp;
    CurrentHost().Preferences().SetString(kKeptResetKey, std::to_string(stamp));
}

Routine ATimeStrategy::Update() {
    while (true) {
        _deviceTime = DateTime::UtcNow();
        CheckIfDayChanged();
        co_await WaitRealSeconds(kClockStepSeconds);
    }
}

bool ATimeStrategy::BeginsTooSoon(int64_t reset) const {
    if (!_lastReset) return false;
    // By the clock, which a player may move forward to begin a day, or by the time that has truly passed in this run.
    const int64_t byTheClock = reset - _lastReset->Stamp;
    const double byTheRun = CurrentHost().Clock().Monotonic() - _lastReset->Monotonic +
                            static_cast<double>(std::max<int64_t>(reset - CurrentTimeStamp(), 0));
    return byTheClock < kShortestDaySeconds && byTheRun < static_cast<double>(kShortestDaySeconds);
}

int64_t ATimeStrategy::ResetFrom(int64_t reset) const {
    if (BeginsTooSoon(reset)) reset = GetNextDayStamp(DateTime::FromUnixSeconds(reset).ToLocalTime());
    // A day from now on the local clock, so the night the clocks go back still ends the day at its 06:00.
    const int64_t now = CurrentTimeStamp();
    CapAfterNow(reset, now, CurrentDateTime().AddDays(1).ToUnixSeconds() - now);
    return reset;
}

void ATimeStrategy::CheckIfDayChanged() {
    const int64_t now = CurrentTimeStamp();
    const int64_t day = TimeConstants::kSecondsPerDay;
    if (_nextDayStartStamp - now <= day) {
        KeepNextDayStartStamp(_nextDayStartStamp);
    } else {
        // A clock put back, in play or since the last quit, leaves the reset more than a day ahead. It comes at the
        // next 06:00 instead, or at the one that the last run kept: taken anew at each start from a last quit that lies
        // ahead, it would never come to a player whose clock was ahead and was put right.
        const bool kept = _keptReset && *_keptReset - now <= day;
        KeepNextDayStartStamp(ResetFrom(kept ? *_keptReset : GetResetAfter(CurrentDateTime())));
    }
    if (now < _nextDayStartStamp) return;
    // A day begins once however the clock or the zone moves in play: never again within the shortest day.
    const bool begins = !BeginsTooSoon(_nextDayStartStamp);
    if (begins) _lastReset = RaisedReset{_nextDayStartStamp, CurrentHost().Clock().Monotonic()};
    KeepNextDayStartStamp(ResetFrom(GetNextDayStamp(CurrentDateTime())));
    if (begins) OnDayChange.Invoke();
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
