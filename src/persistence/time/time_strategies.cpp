#include "persistence/time/time_strategies.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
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
constexpr int64_t kDay = TimeConstants::kSecondsPerDay;
constexpr double kSetByHand = meta::IOfflineTimeManager::kSetByHandSeconds;
// The shortest and the longest day, as a change of summer time makes them, in seconds.
constexpr int64_t kShortestDay = kDay - 3600;
constexpr int64_t kLongestDay = kDay + 3600;
// The days whose chests were given (`PeriodsBegun`), as text.
constexpr const char* kDaysBegunKey = "DaysBegun";
// The days among those begun whose chests a calendar ahead of the game's reckoning of the moment gave early
// (`PeriodsBegun`), as text: once the calendar is right again their mornings bring no chests a second time.
constexpr const char* kDaysGivenEarlyKey = "DaysGivenEarly";
// The days among those begun at the turn of a morning whose chests a clock ahead gave before it came
// (`PeriodsBegun`), as text: their set stood for that morning and brought none, and their own chests have yet to come.
// An earlier build kept none.
constexpr const char* kDaysBegunWithoutChestsKey = "DaysBegunWithoutChests";
// "1" where the last day that began did so by a calendar ahead of the game's reckoning of the moment; empty otherwise.
// An earlier build kept only this, for the latest day begun.
constexpr const char* kDayBegunAheadKey = "DayBegunAhead";
// The mornings whose chests a calendar ahead gave before they came, and that have yet to come
// (`ATimeStrategy::EarlyMorning`), as text: "day:moment:given", separated by spaces. An earlier build kept none.
constexpr const char* kEarlyMorningsKey = "EarlyMornings";

// Whether `day` names a day of the calendar by the reading of its 06:00, as `PeriodsBegun` names them.
bool NamesADay(int64_t day) {
    return (day % kDay + kDay) % kDay == TimeConstants::kHourDayBegins * 3600 &&
           day <= DateTime::MaxValue().ToWallSeconds();
}

}  // namespace

ATimeStrategy::ATimeStrategy(meta::IOfflineTimeManager& offlineTime, framework::ICoroutineProvider& routines,
                             const DayLedger* ledger, std::function<bool()> savesLand)
    : _offlineTime(offlineTime), _routines(routines), _ledger(ledger), _savesLand(std::move(savesLand)) {}

void ATimeStrategy::Release() {
    _routine.Stop();
    _offlineTime->OnLagTold.RemoveAll(this);
}

void ATimeStrategy::Initialize() {
    Release();
    // A move told before this reads the days, as at a start after the calendar was put right while the game was
    // closed, is this run's all the same.
    _movedSeen = {};
    _offlineTime->OnLagTold.Add(this, &ATimeStrategy::OnReckoningMoved);
    _deviceTime = _offlineTime->QuitTime().ToUniversalTime();
    _quit = _deviceTime.ToUnixSeconds();
    _firstDay = true;
    _firstDayBegun.reset();
    _daysBegun = PeriodsBegun::FromText(CurrentHost().Preferences().GetString(kDaysBegunKey), &_daysBegunSpoilt);
    // Every day is named by a 06:00; an entry that names none is left out as one that cannot be read, and the list
    // is written without it with the next day that it keeps.
    std::vector<int64_t> named;
    std::ranges::copy_if(_daysBegun.Starts(), std::back_inserter(named), NamesADay);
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
    _daysBegunWithoutChests = PeriodsBegun::FromText(CurrentHost().Preferences().GetString(kDaysBegunWithoutChestsKey));
    // An earlier build kept only whether the latest day began ahead.
    if (const std::optional<int64_t> latest = _daysBegun.Latest(); latest && _dayBegunAhead)
        _daysGivenEarly.Add(*latest);
    bool unread = !CurrentHost().Preferences().HasKey(kEarlyMorningsKey);
    // A value that is no text reads as "?", as an entry that cannot be read.
    _earlyMornings =
        EarlyMorningsFromText(CurrentHost().Preferences().GetString(kEarlyMorningsKey, unread ? "" : "?"), &unread);
    if (_earlyMornings.size() > PeriodsBegun::kKeptAhead)
        _earlyMornings.erase(_earlyMornings.begin(), _earlyMornings.end() - PeriodsBegun::kKeptAhead);
    // Where the record of the mornings to come is missing, as an earlier build's, which kept only the days given
    // early, or holds an entry that cannot be read, a day given early that the reckoning has yet to pass, as a start
    // on that very morning finds it, and after which no day has begun in its own turn, is one to come: its 06:00 as
    // the zone reads it now. One after which a day has begun in its turn had its own, though a zone moved west reads
    // its morning again; a day given early tells nothing of it. A record that this build wrote tells them all: every
    // day given early writes it.
    if (unread) {
        const int64_t reckonedDay = DayOf(_offlineTime->ReckonedNow().AddSeconds(kSetByHand).ToLocalTime());
        const std::optional<int64_t> inTurn = LatestBegunInItsTurn();
        for (const int64_t day : _daysGivenEarly.Starts())
            if (day >= reckonedDay && (!inTurn || *inTurn < day) &&
                std::ranges::none_of(_earlyMornings, [day](const EarlyMorning& m) { return m.Day == day; })) {
                const int64_t six = DateTime::FromWallSeconds(day).ToUnixSeconds();
                // When they were given is not told. Where the last run ended before that 06:00, they were given in
                // it, the day before or earlier, and every turn that this run finds in that day is its own: taken as
                // given at the 06:00, the turn in its last hour read as the next morning's and paid them again.
                const int64_t given = _quit < six ? six + (kDay - kShortestDay) : six;
                _earlyMornings.push_back({.Day = day, .Comes = six, .Given = given});
            }
    }
    OnReckoningMoved();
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

std::optional<int64_t> ATimeStrategy::LatestBegunInItsTurn() const {
    std::optional<int64_t> inTurn;
    for (const int64_t begun : _daysBegun.Starts())
        if (!_daysGivenEarly.Has(begun)) inTurn = std::max(inTurn.value_or(begun), begun);
    return inTurn;
}

bool ATimeStrategy::ChestsCame(int64_t day) const {
    return (_daysBegun.Has(day) && !_daysBegunWithoutChests.Has(day)) || _daysGivenEarly.Has(day);
}

bool ATimeStrategy::ByTheLedger() const { return _ledger && _ledger->Kept(); }

bool ATimeStrategy::PassedOverAhead(int64_t clock) const {
    const bool earlyAfter = std::ranges::all_of(
        _daysBegun.Starts(), [this, clock](int64_t begun) { return begun <= clock || _daysGivenEarly.Has(begun); });
    const int64_t reckoned = DayOf(_offlineTime->ReckonedNow().AddSeconds(kSetByHand).ToLocalTime());
    return earlyAfter && reckoned >= clock;
}

std::optional<int64_t> ATimeStrategy::DayRead() const {
    const int64_t clock = DayOf(CurrentDateTime());
    if (ByTheLedger()) {
        // Until the day's set has loaded, no day is read: the start's first reading is the set's.
        const std::optional<DayLedger::RunningDay>& running = _ledger->Running();
        if (!running) return std::nullopt;
        // A set named after a morning whose chests a clock ahead gave as it read that very day, which runs on to the
        // clock's next 06:00 once the clock is put right, as one drawn ahead that the time away held past the morning
        // of the day that the clock reads, stands for that day where it has not begun: its chests come, where they
        // waited for the morning given early, which brings none. A set that ends sooner, as one held to its length,
        // brings that day at its turn; one named after a day given as the clock read an earlier one gave that one. So
        // does a set begun ahead after a morning given early that is still kept, as at a turn that a calendar ahead
        // read for that morning's before its time: the day that the time brought meanwhile comes as the clock is put
        // right.
        const bool namedEarly = std::ranges::any_of(_earlyMornings, [this, &running](const EarlyMorning& morning) {
            return morning.Day == running->Day || (morning.Day < running->Day && _daysGivenEarly.Has(running->Day));
        });
        if (clock >= running->Day || !namedEarly || ChestsCame(clock) || !PassedOverAhead(clock)) return running->Day;
        const int64_t now = CurrentTimeStamp();
        const std::optional<double> left = _ledger->Left(static_cast<double>(now), CurrentHost().Clock().Monotonic());
        const bool standsForIt =
            !left || *left >= static_cast<double>(GetResetAfter(CurrentDateTime()) - now) - kSetByHand;
        return standsForIt ? clock : running->Day;
    }
    // By the calendar, a day before the latest begun, as a clock put back reads, is passed over, unless a clock ahead
    // passed over it (`PassedOverAhead`).
    const std::optional<int64_t> latest = _daysBegun.Latest();
    if (!latest || clock > *latest) return clock;
    return PassedOverAhead(clock) ? std::optional(clock) : std::nullopt;
}

std::optional<int64_t> ATimeStrategy::DayToBegin() const {
    const std::optional<int64_t> day = DayRead();
    if (!day) return std::nullopt;
    // The running set's own day begins once, whatever came with it; a day that the clock reads begins where its
    // chests have not come. A day given early was begun, though the days begun were lost.
    const bool setsOwn = ByTheLedger() && _ledger->Running()->Day == *day;
    if (setsOwn ? _daysBegun.Has(*day) || _daysGivenEarly.Has(*day) : ChestsCame(*day)) return std::nullopt;
    return day;
}

int64_t ATimeStrategy::WaitStamp() const {
    const int64_t now = CurrentTimeStamp();
    const DateTime wait = _offlineTime->WaitNow();
    if ((wait - _deviceTime).TotalSeconds() < meta::IOfflineTimeManager::kSetByHandSeconds) return now;
    return wait.ToUnixSeconds() + now - DeviceTimestamp();
}

std::vector<ATimeStrategy::EarlyMorning> ATimeStrategy::EarlyMorningsFromText(std::string_view text, bool* spoilt) {
    std::vector<EarlyMorning> mornings;
    bool unread = false;
    while (!text.empty()) {
        const size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        if (word.empty()) continue;
        // Its day, its moment and when the chests were given, separated by colons: a day's 06:00 in some zone, within a
        // day of its reading, and a moment of that day.
        std::vector<int64_t> numbers;
        bool read = true;
        for (std::string_view rest = word; read;) {
            const size_t colon = rest.find(':');
            const std::string_view part = rest.substr(0, colon);
            int64_t value = 0;
            const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
            read = !part.empty() && error == std::errc() && end == part.data() + part.size();
            if (read) numbers.push_back(value);
            if (colon == std::string_view::npos) break;
            rest = rest.substr(colon + 1);
        }
        const auto onTheCalendar = [](int64_t seconds) {
            return seconds >= DateTime::MinValue().ToWallSeconds() && seconds <= DateTime::MaxValue().ToWallSeconds();
        };
        if (read && numbers.size() == 3 && std::ranges::all_of(numbers, onTheCalendar) && NamesADay(numbers[0]) &&
            std::abs(numbers[1] - numbers[0]) <= kDay && numbers[2] >= numbers[1] &&
            numbers[2] - numbers[1] <= kLongestDay) {
            mornings.push_back({.Day = numbers[0], .Comes = numbers[1], .Given = numbers[2]});
        } else {
            unread = true;
        }
    }
    if (unread) {
        Log::Warning(
            "The mornings whose chests were given early ({}) hold an entry that cannot be read; it is left out",
            kEarlyMorningsKey);
        *spoilt = true;
    }
    return mornings;
}

void ATimeStrategy::KeepEarlyMornings() const {
    std::string text;
    for (const EarlyMorning& morning : _earlyMornings)
        text += fmt::format("{}{}:{}:{}", text.empty() ? "" : " ", morning.Day, morning.Comes, morning.Given);
    CurrentHost().Preferences().SetString(kEarlyMorningsKey, text);
}

int64_t ATimeStrategy::EarlyMorning::Begins() const {
    return std::min(Comes, DateTime::FromWallSeconds(Day).ToUnixSeconds());
}

bool ATimeStrategy::EarlyMorning::TurnOf(int64_t day, const Now& now) const {
    const int64_t latest = std::max(now.Calendar, now.Reckoned);
    return day > Day && latest >= Begins() - static_cast<int64_t>(kSetByHand) && latest < Begins() + kDay &&
           now.Calendar < Given + kShortestDay;
}

ATimeStrategy::EarlyMorning::Now ATimeStrategy::ReadNow() const {
    return {.Calendar = CurrentTimeStamp(), .Reckoned = _offlineTime->ReckonedNow().ToUnixSeconds()};
}

bool ATimeStrategy::PaidBefore(int64_t day) const {
    return std::ranges::any_of(
        _earlyMornings, [day, now = ReadNow()](const EarlyMorning& morning) { return morning.TurnOf(day, now); });
}

void ATimeStrategy::OnReckoningMoved() {
    const TimeSpan told = _offlineTime->LagTold();
    const double moved = (told - std::exchange(_movedSeen, told)).TotalSeconds();
    if (moved >= -meta::IOfflineTimeManager::kSetByHandSeconds) return;
    // Only the day whose 06:00 the move came back over: one past it in a zone moved west is still the day's own.
    const DateTime reckoned = _offlineTime->ReckonedNow();
    const int64_t now = DayOf(reckoned.ToLocalTime());
    const int64_t before = DayOf(reckoned.AddSeconds(-moved).ToLocalTime());
    const std::optional<int64_t> latest = _daysBegun.Latest();
    // Where the day that the reckoning reads had its chests already, the day begun after it goes on as begun.
    if (!latest || *latest <= now || *latest > before || _daysGivenEarly.Has(*latest) || ChestsCame(now)) return;
    // Left as begun in its turn, the day after the reboot's ran to the 06:00 after its own, and the morning that the
    // time brought between, that day's own, never brought its set nor its chests.
    if (_daysGivenEarly.Add(*latest, now))
        CurrentHost().Preferences().SetString(kDaysGivenEarlyKey, _daysGivenEarly.ToText());
    if (std::ranges::none_of(_earlyMornings, [&](const EarlyMorning& kept) { return kept.Day == *latest; })) {
        _earlyMornings.push_back(
            {.Day = *latest, .Comes = DateTime::FromWallSeconds(*latest).ToUnixSeconds(), .Given = CurrentTimeStamp()});
        if (_earlyMornings.size() > PeriodsBegun::kKeptAhead) _earlyMornings.erase(_earlyMornings.begin());
    }
    KeepEarlyMornings();
    _dayBegunAhead = true;
    CurrentHost().Preferences().SetString(kDayBegunAheadKey, "1");
}

void ATimeStrategy::SettleEarlyMornings() {
    const int64_t reckoned = _offlineTime->ReckonedNow().ToUnixSeconds();
    // A morning kept to come is still to come until the game's reckoning of the moment has reached it, whatever turn a
    // calendar fast reads before: its own turn (`TurnOf`) brings the set and no chests, and the clock put right before
    // that 06:00 brings that 06:00 again. Taken as reached at a turn that a calendar some minutes or half an hour fast
    // read with the reckoning within the minutes that a clock set by hand strays, or further from it, that 06:00 gave
    // its chests a second time: after a day ahead on Monday evening and put right, the game back at 05:58 with the
    // clock six minutes fast over Tuesday's turn, and put right then.
    if (std::erase_if(_earlyMornings, [reckoned](const EarlyMorning& morning) { return reckoned >= morning.Begins(); }))
        KeepEarlyMornings();
}

int64_t ATimeStrategy::NextDayStartStamp() const {
    const int64_t now = CurrentTimeStamp();
    if (!ByTheLedger() || !_ledger->Running()) return _nextSix;
    // A day that waits to begin, for a frame whose saves land, is due now. The start's first day, which began in an
    // earlier run, brings none, nor does the turn of a morning whose chests were given early: the lock reads its end.
    if (const std::optional<int64_t> day = DayToBegin(); day && day != _firstDayBegun && !PaidBefore(*day)) return now;
    // Read to the fraction of a second, so that an end that the hold tells reads the same second at every reading.
    const DateTime device = DateTime::UtcNow();
    const double precise = static_cast<double>(device.ToUnixSeconds() + now - DeviceTimestamp()) +
                           static_cast<double>(device.Ticks() % TimeSpan::kTicksPerSecond) / TimeSpan::kTicksPerSecond;
    const std::optional<double> left = _ledger->Left(precise, CurrentHost().Clock().Monotonic());
    if (!left) return kNever;
    return static_cast<int64_t>(
        std::llround(std::clamp(precise + *left, static_cast<double>(now), static_cast<double>(kNever))));
}

void ATimeStrategy::KeepDayBegun(int64_t day, bool given, bool paidBefore) {
    const int64_t reckoned = DayOf(_offlineTime->ReckonedNow().ToLocalTime());
    if (_daysBegun.Add(day, reckoned)) CurrentHost().Preferences().SetString(kDaysBegunKey, _daysBegun.ToText());
    // A day begun without its chests at the turn of a morning whose chests a clock ahead gave before it came keeps
    // them to come, and once they come they are its own: so the day that the clock reads as it is put right, after a
    // set named after it stood for a morning given early and a clock ahead gave a later day early, brings its chests,
    // where it counted as given and never brought them.
    if (paidBefore && _daysBegunWithoutChests.Add(day, reckoned)) {
        CurrentHost().Preferences().SetString(kDaysBegunWithoutChestsKey, _daysBegunWithoutChests.ToText());
    } else if (given && _daysBegunWithoutChests.Has(day)) {
        std::vector<int64_t> without;
        std::ranges::remove_copy(_daysBegunWithoutChests.Starts(), std::back_inserter(without), day);
        _daysBegunWithoutChests = PeriodsBegun(without);
        CurrentHost().Preferences().SetString(kDaysBegunWithoutChestsKey, _daysBegunWithoutChests.ToText());
    }
    // Such a turn that a calendar an hour or more ahead of the game's reckoning of the moment reads, as a clock put
    // right after those chests were given and put ahead again does, begins its day ahead all the same, which keeps the
    // morning that the calendar reads for the turn that the time brings: taken for the morning's own, the turn at
    // Tuesday's 06:00 with the clock a day ahead, reading Wednesday again, left Wednesday's 06:00 to give those chests
    // again, and Tuesday's never came.
    const EarlyMorning::Now now = ReadNow();
    const bool farAhead =
        static_cast<double>(now.Calendar - now.Reckoned) >= meta::IOfflineTimeManager::kPutRightOffSeconds;
    const bool ahead = (given || (paidBefore && farAhead)) &&
                       _offlineTime->ReadCalendar() == meta::IOfflineTimeManager::Calendar::Ahead;
    if (ahead && _daysGivenEarly.Add(day, reckoned))
        CurrentHost().Preferences().SetString(kDaysGivenEarlyKey, _daysGivenEarly.ToText());
    if (_dayBegunAhead != ahead) {
        _dayBegunAhead = ahead;
        CurrentHost().Preferences().SetString(kDayBegunAheadKey, ahead ? "1" : "");
    }
    if (!ahead) return;
    // The morning that the calendar has passed, where the reckoning has yet to reach it, also in the five minutes
    // before it, where the day's set drawn ahead still turns at its 06:00: its own turn brings no chests again. The
    // record is written with every day given early, so that a start reads it as this build's.
    const int64_t morning = DayOf(CurrentDateTime());
    if (DayOf(_offlineTime->ReckonedNow().ToLocalTime()) < morning &&
        std::ranges::none_of(_earlyMornings, [morning](const EarlyMorning& kept) { return kept.Day == morning; })) {
        _earlyMornings.push_back(
            {.Day = morning, .Comes = DateTime::FromWallSeconds(morning).ToUnixSeconds(), .Given = CurrentTimeStamp()});
        if (_earlyMornings.size() > PeriodsBegun::kKeptAhead) _earlyMornings.erase(_earlyMornings.begin());
    }
    KeepEarlyMornings();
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
    if (ByTheLedger()) return DayToBegin().has_value();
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
    // holds them over 06:00, that one brings its chests. A day yet to come is no set drawn ahead where only days
    // given early follow it: after the turn of a morning given early each set is named after the day after the
    // clock's, so the set that a start draws at its turn names a day yet to come, and a clock ahead since gave a
    // later day early, passing over this one, whose morning brings its chests as in play.
    if (_firstDay && DayRead()) {
        _firstDay = false;
        const std::optional<int64_t> latest = _daysBegun.Latest();
        const std::optional<int64_t> day = DayToBegin();
        const int64_t six = day ? DateTime::FromWallSeconds(*day).ToUnixSeconds() : 0;
        const std::optional<int64_t> later = LatestBegunInItsTurn();
        if (day && (six <= _quit || six > WaitStamp()) && (!latest || _daysBegunSpoilt || (later && *day < *later)))
            _firstDayBegun = day;
        // Where it has begun already, the entry left out of a spoilt list tells nothing of it: the list is written
        // without that entry at once, where it waits for the next day that it keeps otherwise.
        if (_daysBegunSpoilt && !day) CurrentHost().Preferences().SetString(kDaysBegunKey, _daysBegun.ToText());
    }
    const std::optional<int64_t> day = DayToBegin();
    if (!day) return;
    // The day's name and the records that the new day resets land together or not at all: while saves are held back,
    // as during a lesson, the day waits for the first frame whose saves land.
    if (!_savesLand()) return;
    const bool begunBefore = std::exchange(_firstDayBegun, std::nullopt) == day;
    // The turn of a morning whose chests a clock ahead gave before it came begins its day with the set, and brings
    // none again.
    const bool paidBefore = !begunBefore && ByTheLedger() && PaidBefore(*day);
    if (!begunBefore && ByTheLedger()) SettleEarlyMornings();
    KeepDayBegun(*day, !begunBefore && !paidBefore, paidBefore);
    if (!begunBefore && !paidBefore) OnDayChange.Invoke();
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
