#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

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
// too, and their lock always reads where the ledger ends it. What is the chests' own is kept here: the days whose
// chests were given, and the mornings whose chests a clock ahead gave before they came, each with the moment that it
// truly comes: the ledger's turn in the day that it begins brings the set, and no chests again. Where no day's set
// keeps the ledger, the day turns at the local clock's 06:00. It keeps the absolute reading, so a change of zone moves
// only what is shown in local time.
class ATimeStrategy : public Object, public ITimeProvider {
public:
    // A day begins only in a frame whose saves land, as `savesLand` tells. Without a ledger the calendar tells the day.
    ATimeStrategy(meta::IOfflineTimeManager& offlineTime, framework::ICoroutineProvider& routines,
                  const DayLedger* ledger, std::function<bool()> savesLand);

    void Initialize() override;
    void Release() override;
    // Where the ledger ends the running day; the local clock's next 06:00 where no day's set keeps the ledger.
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
    // The latest of the days begun whose chests were given in their turn, not early.
    std::optional<int64_t> LatestBegunInItsTurn() const;
    // Whether the chests of `day` have come: it has begun, other than at the turn of a morning whose chests a clock
    // ahead gave before it came, whose set stood for that morning, or its chests were given early.
    bool ChestsCame(int64_t day) const;
    // Whether a day's set keeps the ledger, so that the chests go by its running day.
    bool ByTheLedger() const;
    // Whether the day that the clock reads came by the time while a clock ahead passed over it: every day begun after
    // it had its chests early, and the game's reckoning of the moment has reached it. Its morning is its own turn, as
    // the day's set gives it: a clock still ahead does not give it early, and one a few minutes or half an hour off
    // gives it as the time comes.
    bool PassedOverAhead(int64_t clock) const;
    // The day that the chests keep to now: the ledger's running day, or the clock's where the calendar tells the day.
    std::optional<int64_t> DayRead() const;
    // That day, where its chests have not been given.
    std::optional<int64_t> DayToBegin() const;
    // With the saves of the frame that begins it, so a kill never keeps the one without the other. Where its chests
    // are `given` while the calendar reads ahead of the game's reckoning of the moment, they were given early, and
    // where the reckoning had yet to reach the 06:00 that the calendar passed, that morning is kept to come. A day
    // begun without them at the turn of a morning whose chests a clock ahead gave before it came (`paidBefore`) keeps
    // its own to come (`ChestsCame`); where a calendar far ahead took that turn for a kept morning's, it was begun
    // ahead all the same, and a day that the time brought meanwhile was passed over.
    void KeepDayBegun(int64_t day, bool given, bool paidBefore = false);
    // Whether the turn that begins `day` now is that of a morning whose chests a clock ahead gave before it came
    // (`EarlyMorning::TurnOf`).
    bool PaidBefore(int64_t day) const;
    // Where the game's reckoning of the moment has come back over a 06:00, as a clock found fast by a reboot and put
    // right since brings it back, the latest day begun past where it now reads was begun before its morning: it
    // counts as given early, and its morning is kept to come, as for a clock put ahead by hand and put right.
    void OnReckoningMoved();
    // Leaves out, after a turn, the mornings kept to come whose 06:00 the game's reckoning of the moment has reached:
    // their turn has come, or the calendar was still ahead of their day and their day went by.
    void SettleEarlyMornings();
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
    // A morning whose chests a calendar ahead gave before it came: its day, named by its 06:00, its 06:00 as the zone
    // that gave them read it, and when the calendar gave them, in Unix seconds. Where an earlier build kept no such
    // record and only the days given early tell of it, both are its 06:00 as the zone reads it at the start.
    struct EarlyMorning {
        int64_t Day = 0;
        int64_t Comes = 0;
        int64_t Given = 0;
        bool operator==(const EarlyMorning&) const = default;
        // Where its day begins, in Unix seconds: at the earlier of that moment and its 06:00 in the zone of now. It
        // lasts a day.
        int64_t Begins() const;
        // The calendar and the game's reckoning of the moment, in Unix seconds.
        struct Now {
            int64_t Calendar = 0;
            int64_t Reckoned = 0;
        };
        // Whether a turn that begins `day` is its own: the later of the calendar and the reckoning reads its day, or
        // the five minutes before it, as a clock set right by hand may (`kSetByHandSeconds`), the calendar reads less
        // than the shortest day after the chests were given, and the ledger names a later day, as the day's set names
        // it once that morning's name was taken early. A turn later by the calendar, as a day's set held to its length
        // from a clock put back a few minutes brings it a little before its 06:00, is the next morning's.
        bool TurnOf(int64_t day, const Now& now) const;
    };
    // Both as they read now.
    EarlyMorning::Now ReadNow() const;
    // What cannot be read is left out, with a warning, and `spoilt` set.
    static std::vector<EarlyMorning> EarlyMorningsFromText(std::string_view text, bool* spoilt);
    void KeepEarlyMornings() const;
    std::vector<EarlyMorning> _earlyMornings;
    // The next 06:00 as the last step read it, where the calendar tells the day.
    int64_t _nextSix = kNever;
    PeriodsBegun _daysBegun;
    // Those of them that a calendar ahead of the game's reckoning of the moment began: their chests were given early.
    PeriodsBegun _daysGivenEarly;
    // How far the game's reckoning had moved by a lag or a lead told, when this last looked (`OnReckoningMoved`).
    TimeSpan _movedSeen;
    // Those of them begun at the turn of a morning whose chests a clock ahead gave before it came, whose own chests
    // have yet to come.
    PeriodsBegun _daysBegunWithoutChests;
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
