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

class DayLedger;

// A clock that reads the device's once a second, and the days' turn for the chests and the videos: a day begins for
// them where the day ledger begins the running day, so that each morning that brings the day's set brings them
// too, and their lock reads where the ledger ends it. What is the chests' own is kept here: the days whose chests
// were given, and those that a clock ahead gave early, whose mornings bring none again. Where no day's set keeps the
// ledger, the day turns at the local clock's 06:00. It keeps the absolute reading, so a change of zone moves only
// what is shown in local time.
class ATimeStrategy : public Object, public ITimeProvider {
public:
    // A day begins only in a frame whose saves land, as `savesLand` tells. Without a ledger the calendar tells the day.
    ATimeStrategy(meta::IOfflineTimeManager& offlineTime, framework::ICoroutineProvider& routines,
                  const DayLedger* ledger, std::function<bool()> savesLand);

    void Initialize() override;
    void Release() override { _routine.Stop(); }
    // Where the ledger ends the running day, or, where the day that then begins had its chests early, the first
    // 06:00 after it whose day did not; the local clock's next 06:00 where no day's set keeps the ledger.
    int64_t NextDayStartStamp() const override;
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

private:
    // The day that holds the local `time`, named by the reading of its 06:00.
    static int64_t DayOf(DateTime time);
    // The first 06:00 after the local `time`; `kNever` where the calendar ends first.
    static int64_t GetResetAfter(DateTime time);
    // Whether a day's set keeps the ledger, so that the chests go by its running day.
    bool ByTheLedger() const;
    // The day that the chests keep to now: the ledger's running day, or the clock's where the calendar tells the day.
    std::optional<int64_t> DayRead() const;
    // That day, where its chests have not been given.
    std::optional<int64_t> DayToBegin() const;
    // Whether the calendar reads the game's reckoning of the moment: moved by no hand, or put right since.
    bool CalendarRight() const;
    // Whether a clock ahead gave the chests of the day that the local `time` reads already.
    bool GivenEarly(DateTime time) const { return _daysGivenEarly.Has(DayOf(time)); }
    // The first 06:00 from the moment `stamp` on whose day's chests were not given early.
    int64_t FirstSixNotGivenEarly(int64_t stamp) const;
    // With the saves of the frame that begins it, so a kill never keeps the one without the other; given early where
    // the calendar reads ahead of the game's reckoning of the moment.
    void KeepDayBegun(int64_t day);
    Routine Update();
    // Whether a day waits to begin between two steps.
    bool TurnDue() const;
    void Step();
    void CheckIfDayChanged();

    Ref<meta::IOfflineTimeManager> _offlineTime;
    Ref<framework::ICoroutineProvider> _routines;
    const DayLedger* _ledger = nullptr;
    std::function<bool()> _savesLand;
    DateTime _deviceTime = DateTime::UtcNow();
    // The last quit's moment, in Unix seconds; whether this run has yet to read its first day, and that day where,
    // still to begin, it began in an earlier run: it is kept as begun without its chests, and no other day is.
    int64_t _quit = 0;
    bool _firstDay = true;
    std::optional<int64_t> _firstDayBegun;
    // Whether the start found an entry of the days begun that it could not read: the list is then no proof of which
    // day the chests were given last, as a lost one is not.
    bool _daysBegunSpoilt = false;
    // The moment from which `day`, which waits to begin, may begin, in Unix seconds: where the chests of the latest
    // days begun were given early, the first 06:00 after the latest of them before it whose day's chests were not.
    int64_t WaitsUntil(int64_t day) const;
    // The day that came to begin last, and whether the calendar read the game's reckoning of the moment as it came.
    struct Arrived {
        int64_t Day = 0;
        bool CalendarRight = false;
    };
    std::optional<Arrived> _arrived;
    // The next 06:00 as the last step read it, where the calendar tells the day.
    int64_t _nextSix = kNever;
    PeriodsBegun _daysBegun;
    // Those of them that a calendar ahead of the game's reckoning of the moment began: their chests were given early.
    PeriodsBegun _daysGivenEarly;
    bool _dayBegunAhead = false;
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
                           const DayLedger* ledger, std::function<bool()> savesLand, INetworkService& networkService,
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
