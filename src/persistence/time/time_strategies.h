#pragma once

#include <optional>

#include "engine/routines/routine.h"
#include "persistence/api/network_service.h"
#include "persistence/api/time_provider.h"

namespace orbika::framework {
class IAppEventsProvider;
class ICoroutineProvider;
}  // namespace orbika::framework

namespace orbika::meta {
class IOfflineTimeManager;
}

namespace orbika::persistence {

// A clock that reads the device's once a second and watches for the daily reset. It keeps the absolute reading, so a
// change of zone moves only what is shown in local time.
class ATimeStrategy : public Object, public ITimeProvider {
public:
    static constexpr int kHourDailyReset = 6;

    ATimeStrategy(meta::IOfflineTimeManager& offlineTime, framework::ICoroutineProvider& routines);

    // Takes the next reset from the last quit, so one that fell while the game was closed is raised at the first step.
    void Initialize() override;
    void Release() override { _routine.Stop(); }
    int64_t NextDayStartStamp() const override { return _nextDayStartStamp; }

protected:
    DateTime DeviceLocalTime() const { return _deviceTime.ToLocalTime(); }
    int64_t DeviceTimestamp() const { return _deviceTime.ToUnixSeconds(); }

private:
    // The reset of the date after that of the local `time`, even when that date's own reset is still to come.
    static int64_t GetNextDayStamp(DateTime time);
    // The first reset after the local `time`.
    static int64_t GetResetAfter(DateTime time);
    // Also for the next start.
    void KeepNextDayStartStamp(int64_t stamp);
    Routine Update();
    void CheckIfDayChanged();
    // Whether a day that began at `reset` would follow the last one that began in this run sooner than any day can.
    bool BeginsTooSoon(int64_t reset) const;
    // The reset at the 06:00 `reset`, or at the one after it where that would begin a day too soon, and never more
    // than a day after now: a clock put back over the 06:00 that began the day, or a zone moved east just before it,
    // would otherwise leave the next day up to two days away.
    int64_t ResetFrom(int64_t reset) const;

    Ref<meta::IOfflineTimeManager> _offlineTime;
    Ref<framework::ICoroutineProvider> _routines;
    DateTime _deviceTime = DateTime::UtcNow();
    int64_t _nextDayStartStamp = 0;
    std::optional<int64_t> _keptReset;
    // When the last day began in this run: the 06:00 that it began at, and the monotonic clock's reading as it did.
    struct RaisedReset {
        int64_t Stamp;
        double Monotonic;
    };
    std::optional<RaisedReset> _lastReset;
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
                           INetworkService& networkService, framework::IAppEventsProvider& appEvents);

    int64_t CurrentTimeStamp() const override;
    DateTime CurrentDateTime() const override;

private:
    void OnServerTime(const NetworkTimeStruct& time);
    void OnFocus(bool hasFocus);
    void Freeze();
    void Thaw() { _serverCacheActive = false; }

    Ref<INetworkService> _networkService;
    TimeSpan _serverToLocalOffset;
    bool _serverCacheActive = false;
    DateTime _lastServerTime;
    int64_t _lastServerTimestamp = 0;
};

}  // namespace orbika::persistence
