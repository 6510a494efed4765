#include "persistence/time/time_strategies.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "framework/providers/app_events_provider.h"
#include "framework/providers/coroutine_provider.h"
#include "meta/api/offline_time_manager.h"
#include "persistence/api/day_ledger.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace orbika::persistence {
namespace {

constexpr float kClockStepSeconds = 1;
// Before any moment that the calendar can read.
constexpr int64_t kLongAgo = std::numeric_limits<int64_t>::min();
// The days whose chests were given (`PeriodsBegun`), as text.
constexpr const char* kDaysBegunKey = "DaysBegun";
// The days among those begun whose chests a calendar ahead of the game's reckoning of the moment gave early
// (`PeriodsBegun`), as text: once the calendar is right again their mornings bring no chests a second time.
constexpr const char* kDaysGivenEarlyKey = "DaysGivenEarly";
// "1" where the last day that began did so by a calendar ahead of the game's reckoning of the moment; empty otherwise.
// An earlier build kept only this, for the latest day begun.
constexpr const char* kDayBegunAheadKey = "DayBegunAhead";

}  // namespace

ATimeStrategy::ATimeStrategy(meta::IOfflineTimeManager& offlineTime, framework::ICoroutineProvider& routines,
                             const DayLedger* ledger, std::function<bool()> savesLand)
    : _offlineTime(offlineTime), _routines(routines), _ledger(ledger), _savesLand(std::move(savesLand)) {}

void ATimeStrategy::Initialize() {
    Release();
    _deviceTime = _offlineTime->QuitTime().ToUniversalTime();
    _quit = _deviceTime.ToUnixSeconds();
    _firstDay = true;
    _firstDayBegun.reset();
    _arrived.reset();
    _daysBegun = PeriodsBegun::FromText(CurrentHost().Preferences().GetString(kDaysBegunKey), &_daysBegunSpoilt);
    // Every day is named by a 06:00; an entry that names none is left out as one that cannot be read, and the list
    // is written without it with the next day that it keeps.
    constexpr int64_t kDay = TimeConstants::kSecondsPerDay;
    std::vector<int64_t> named;
    std::ranges::copy_if(_daysBegun.Starts(), std::back_inserter(named), [](int64_t day) {
        return (day % kDay + kDay) % kDay == TimeConstants::kHourDayBegins * 3600 &&
               day <= DateTime::MaxValue().ToWallSeconds();
    });
    if (named.size() != _daysBegun.Starts().size()) {
        _daysBegunSpoilt = true;
        _daysBegun = PeriodsBegun(named);
    }
    if (_daysBegunSpoilt)
        Log::Warning(
            "The days whose chests were given ({}) hold an entry that names no day; it is left out, and the "
            "day that the start finds begun before the last quit counts as begun",
            kDaysBegunKey);
    _dayBegunAhead = !CurrentHost().Preferences().GetString(kDayBegunAheadKey).empty();
    _daysGivenEarly = PeriodsBegun::FromText(CurrentHost().Preferences().GetString(kDaysGivenEarlyKey));
    // An earlier build kept only whether the latest day began ahead.
    if (const std::optional<int64_t> latest = _daysBegun.Latest(); latest && _dayBegunAhead)
        _daysGivenEarly.Add(*latest);
    _nextSix = GetResetAfter(CurrentDateTime());
    _routine = _routines->StartCoroutine(Update());
}

int64_t ATimeStrategy::DayOf(DateTime time) { return DayStartOf(time).ToWallSeconds(); }

int64_t ATimeStrategy::GetResetAfter(DateTime time) {
    const DateTime today = time.Date().AddHours(TimeConstants::kHourDayBegins);
    if (time < today) return today.ToUnixSeconds();
    if (time.Date() >= DateTime::MaxValue().Date()) return kNever;
    return time.Date().AddDays(1).AddHours(TimeConstants::kHourDayBegins).ToUnixSeconds();
}

bool ATimeStrategy::ByTheLedger() const { return _ledger && _ledger->Kept(); }

std::optional<int64_t> ATimeStrategy::DayRead() const {
    if (ByTheLedger()) {
        // Until the day's set has loaded, no day is read: the start's first reading is the set's.
        const std::optional<DayLedger::RunningDay>& running = _ledger->Running();
        return running ? std::optional(running->Day) : std::nullopt;
    }
    // By the calendar, a day before the latest begun, as a clock put back reads, is passed over; but where the
    // calendar reads the game's reckoning and every day begun after it had its chests early, by a clock once ahead,
    // its morning is its own turn, as the Daily gives it.
    const int64_t clock = DayOf(CurrentDateTime());
    const std::optional<int64_t> latest = _daysBegun.Latest();
    if (!latest || clock > *latest) return clock;
    const bool earlyAfter = std::ranges::all_of(
        _daysBegun.Starts(), [this, clock](int64_t begun) { return begun <= clock || _daysGivenEarly.Has(begun); });
    return earlyAfter && CalendarRight() ? std::optional(clock) : std::nullopt;
}

std::optional<int64_t> ATimeStrategy::DayToBegin() const {
    const std::optional<int64_t> day = DayRead();
    // A day given early was begun, though the days begun were lost.
    if (!day || _daysBegun.Has(*day) || _daysGivenEarly.Has(*day)) return std::nullopt;
    return day;
}

int64_t ATimeStrategy::FirstSixNotGivenEarly(int64_t stamp) const {
    int64_t six = GetResetAfter(DateTime::FromUnixSeconds(stamp).ToLocalTime());
    for (size_t k = 0;
         k <= PeriodsBegun::kKept && six != kNever && GivenEarly(DateTime::FromUnixSeconds(six).ToLocalTime()); ++k)
        six = GetResetAfter(DateTime::FromUnixSeconds(six).ToLocalTime());
    return six;
}

int64_t ATimeStrategy::WaitStamp() const {
    const int64_t now = CurrentTimeStamp();
    const DateTime wait = _offlineTime->WaitNow();
    if ((wait - _deviceTime).TotalSeconds() < meta::IOfflineTimeManager::kSetByHandSeconds) return now;
    return wait.ToUnixSeconds() + now - DeviceTimestamp();
}

bool ATimeStrategy::CalendarRight() const {
    return _offlineTime->ReadCalendar() == meta::IOfflineTimeManager::Calendar::AsReckoned;
}

int64_t ATimeStrategy::WaitsUntil(int64_t day) const {
    // Where the calendar was off the game's reckoning of the moment, ahead or back, as the day came, its morning was
    // no turn of its own, and the day waits for none.
    if (_arrived && _arrived->Day == day && !_arrived->CalendarRight) return kLongAgo;
    // The latest day below it whose chests were given early, where no day's were given in their turn since.
    std::optional<int64_t> early;
    std::optional<int64_t> inTurn;
    for (const int64_t begun : _daysBegun.Starts())
        if (!_daysGivenEarly.Has(begun)) inTurn = std::max(inTurn.value_or(begun), begun);
    // Those given early were begun, though the days begun were lost.
    for (const int64_t given : _daysGivenEarly.Starts())
        if (given < day) early = std::max(early.value_or(given), given);
    if (!early || (inTurn && *inTurn > *early)) return kLongAgo;
    // That morning's 06:00 as the local clock reads it now, in whatever zone, and on to the first after it whose day's
    // chests were not given early.
    return FirstSixNotGivenEarly(DateTime::FromWallSeconds(*early).ToUnixSeconds());
}

int64_t ATimeStrategy::NextDayStartStamp() const {
    const int64_t now = CurrentTimeStamp();
    if (!ByTheLedger() || !_ledger->Running()) return _nextSix;
    // A day that waits to begin, for a frame whose saves land, is due now; one whose morning had its chests early,
    // for the first 06:00 whose day did not. The start's first day, which began in an earlier run, brings none: the
    // lock reads its end.
    if (const std::optional<int64_t> day = DayToBegin(); day && day != _firstDayBegun)
        return std::max(WaitsUntil(*day), now);
    // Read to the fraction of a second, so that an end that the hold tells reads the same second at every reading.
    const DateTime device = DateTime::UtcNow();
    const double precise = static_cast<double>(device.ToUnixSeconds() + now - DeviceTimestamp()) +
                           static_cast<double>(device.Ticks() % TimeSpan::kTicksPerSecond) / TimeSpan::kTicksPerSecond;
    const std::optional<double> left = _ledger->Left(precise, CurrentHost().Clock().Monotonic());
    if (!left) return kNever;
    const int64_t end = static_cast<int64_t>(
        std::llround(std::clamp(precise + *left, static_cast<double>(now), static_cast<double>(kNever))));
    // The morning that the running day ends at brings no chests where a clock ahead gave them already.
    if (end != kNever && CalendarRight() && GivenEarly(DateTime::FromUnixSeconds(end + 1).ToLocalTime()))
        return FirstSixNotGivenEarly(end);
    return end;
}

void ATimeStrategy::KeepDayBegun(int64_t day) {
    if (_daysBegun.Add(day)) CurrentHost().Preferences().SetString(kDaysBegunKey, _daysBegun.ToText());
    const bool ahead = _offlineTime->ReadCalendar() == meta::IOfflineTimeManager::Calendar::Ahead;
    if (ahead && _daysGivenEarly.Add(day))
        CurrentHost().Preferences().SetString(kDaysGivenEarlyKey, _daysGivenEarly.ToText());
    if (_dayBegunAhead != ahead) {
        _dayBegunAhead = ahead;
        CurrentHost().Preferences().SetString(kDayBegunAheadKey, ahead ? "1" : "");
    }
}

Routine ATimeStrategy::Update() {
    while (true) {
        Step();
        // Between two steps a day that waits to begin is looked for in every frame, as the day's set looks for its end,
        // so the chests come in the frame after the set at the latest.
        const double next = Time::RealSinceStart() + kClockStepSeconds;
        do {
            co_await NextFrame();
        } while (Time::RealSinceStart() < next && !TurnDue());
    }
}

bool ATimeStrategy::TurnDue() const {
    if (StandsStill()) return false;
    if (ByTheLedger()) {
        const std::optional<int64_t> day = DayToBegin();
        return day && CurrentTimeStamp() >= WaitsUntil(*day);
    }
    // The device's clock read now, corrected as the last step corrected it.
    const int64_t correction = CurrentTimeStamp() - DeviceTimestamp();
    return DateTime::UtcNow().ToUnixSeconds() + correction >= _nextSix;
}

void ATimeStrategy::Step() {
    // A clock that stands still until the server answers, as after a return, reads the moment at which it stopped: it
    // reads again as it runs (`StepNow`).
    if (StandsStill()) return;
    _deviceTime = DateTime::UtcNow();
    CheckIfDayChanged();
}

void ATimeStrategy::StepNow() {
    if (_routine.IsRunning()) Step();
}

void ATimeStrategy::CheckIfDayChanged() {
    _nextSix = GetResetAfter(CurrentDateTime());
    // The first day that a run reads, where its 06:00 came before the last quit, or has yet to come, as a set drawn by
    // a clock ahead has, began in an earlier run where the
    // chests have begun none, as with the preferences lost or an entry of them spoilt, or a later one: it counts as
    // begun, and its chests are not given again. One whose 06:00 came while the game was closed begins as in play, and
    // so does one after the latest begun, as a day whose chests waited for a frame whose saves land when the game
    // quit. Only that very day counts so: where saves are held until another day has come, as a lesson at the start
    // holds them over 06:00, that one brings its chests.
    if (_firstDay && DayRead()) {
        _firstDay = false;
        const std::optional<int64_t> latest = _daysBegun.Latest();
        const std::optional<int64_t> day = DayToBegin();
        const int64_t six = day ? DateTime::FromWallSeconds(*day).ToUnixSeconds() : 0;
        if (day && (six <= _quit || six > WaitStamp()) && (!latest || _daysBegunSpoilt || *day < *latest))
            _firstDayBegun = day;
        // Where it has begun already, the entry left out of a spoilt list tells nothing of it: the list is written
        // without that entry at once, where it waits for the next day that it keeps otherwise.
        if (_daysBegunSpoilt && !day) CurrentHost().Preferences().SetString(kDaysBegunKey, _daysBegun.ToText());
    }
    const std::optional<int64_t> day = DayToBegin();
    if (!day) return;
    if (!_arrived || _arrived->Day != *day) _arrived = Arrived{.Day = *day, .CalendarRight = CalendarRight()};
    // A morning whose chests a clock ahead gave already brings none again: a day that begins in it waits for the first
    // 06:00 after it whose day's chests were not given, as the clock reads it.
    if (CurrentTimeStamp() < WaitsUntil(*day)) return;
    // The day's name and the records that the new day resets land together or not at all: while saves are held back,
    // as during a lesson, the day waits for the first frame whose saves land.
    if (!_savesLand()) return;
    const bool begunBefore = std::exchange(_firstDayBegun, std::nullopt) == day;
    KeepDayBegun(*day);
    if (!begunBefore) OnDayChange.Invoke();
}

TimeFromServerStrategy::TimeFromServerStrategy(meta::IOfflineTimeManager& offlineTime,
                                               framework::ICoroutineProvider& routines, const DayLedger* ledger,
                                               std::function<bool()> savesLand, INetworkService& networkService,
                                               framework::IAppEventsProvider& appEvents)
    : ATimeStrategy(offlineTime, routines, ledger, std::move(savesLand)), _networkService(networkService) {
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

void TimeFromServerStrategy::Thaw() {
    _serverCacheActive = false;
    // The clock reads again at once, as the day's missions read the calendar in the frame of the return: a 06:00 that
    // came while the game was away begins its day now, with their set, where the next step came a second later and a
    // clock moved meanwhile, put back before that 06:00, left the chests locked until it came again.
    StepNow();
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
