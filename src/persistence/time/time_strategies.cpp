#include "persistence/time/time_strategies.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
// The day that the next reset begins, as `PeriodsBegun` names it; where a clock put back held it, " held" and the
// game's reckoning of the moment at which it comes by the time that passes, in Unix seconds, and " lagging" where that
// reckoning lagged the time that truly passed (`IOfflineTimeManager::LagsTheTime`).
constexpr const char* kKeptDayKey = "NextDayStartDay";
constexpr std::string_view kHeldWord = "held";
constexpr std::string_view kLaggingWord = " lagging";
// The days that have begun (`PeriodsBegun`), as text.
constexpr const char* kDaysBegunKey = "DaysBegun";
// The days among those begun whose chests a calendar ahead of the game's reckoning of the moment gave early
// (`PeriodsBegun`), as text: once the calendar is right again their mornings bring no chests a second time.
constexpr const char* kDaysGivenEarlyKey = "DaysGivenEarly";
// "1" where the last day that began did so by a calendar ahead of the game's reckoning of the moment; empty otherwise.
constexpr const char* kDayBegunAheadKey = "DayBegunAhead";
// The date, as `PeriodsBegun` names it, that the reset of the latest day begun came on, as the zone that planned it
// reads it, where it came with the calendar reading the game's reckoning of the moment, held or not; empty otherwise.
constexpr const char* kDayBegunRightOnKey = "DayBegunRightOn";
// Where the kept reset is held only to keep the one that a start planned unheld, that plan's moment, in Unix seconds,
// and " back" where the clock put back held it back as the day's set is (`PeriodsBegun::HeldBack`); empty otherwise.
constexpr const char* kHeldPlanKey = "NextDayStartHeldPlan";
constexpr std::string_view kBackWord = " back";
// Some room for the clock's steps.
constexpr int64_t kDaySecondsRoom = 600;
// The shortest day, which the night the clocks go forward makes, less that room.
constexpr int64_t kShortestDaySeconds = 23 * 3600 - kDaySecondsRoom;
// The most by which a zone moved lengthens a day: from the furthest zone east to the furthest west.
constexpr int64_t kLongestZoneMoveSeconds = 26 * 3600;
// A calendar that falls further behind the game's reckoning of the moment than this between two steps was put back.
constexpr double kFurtherBehindSeconds = 5;

std::optional<int64_t> WholeNumber(std::string_view text) {
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// The next reset as the last run left it.
std::optional<int64_t> KeptReset() { return WholeNumber(CurrentHost().Preferences().GetString(kKeptResetKey)); }

}  // namespace

std::optional<ATimeStrategy::KeptDay> ATimeStrategy::ReadKeptDay(std::optional<int64_t> reset) {
    if (!reset) return std::nullopt;
    const std::string text = CurrentHost().Preferences().GetString(kKeptDayKey);
    const std::string_view whole = text;
    const size_t space = whole.find(' ');
    const std::optional<int64_t> day = WholeNumber(whole.substr(0, space));
    if (!day) return std::nullopt;
    std::optional<int64_t> due;
    bool lagging = false;
    if (space != std::string_view::npos) {
        std::string_view rest = whole.substr(space + 1);
        if (!rest.starts_with(kHeldWord) || rest.size() <= kHeldWord.size() || rest[kHeldWord.size()] != ' ')
            return std::nullopt;
        rest.remove_prefix(kHeldWord.size() + 1);
        lagging = rest.ends_with(kLaggingWord);
        if (lagging) rest.remove_suffix(kLaggingWord.size());
        due = WholeNumber(rest);
        if (!due) return std::nullopt;
    }
    // A day is named by its 06:00 on the wall, from 12 hours before the reset's moment to 14 after it in any zone.
    // A held reset comes earlier than its day, by as many days at most as a planned one may skip, or up to a day
    // after its 06:00, which came too soon after the last day; by the clock put back, it may come any number of days
    // earlier, and then so it does by the reckoning at which it comes.
    constexpr int64_t kSecondsPerDay = TimeConstants::kSecondsPerDay;
    const double earliest = -12.0 * 3600 - (due ? static_cast<double>(kSecondsPerDay) : 0.0);
    const double latest = 14.0 * 3600 + (due ? static_cast<double>((PeriodsBegun::kKept + 2) * kSecondsPerDay) : 0.0);
    const auto namesItsDay = [&](int64_t moment) {
        const double offset = static_cast<double>(*day) - static_cast<double>(moment);
        return offset >= earliest && offset <= latest;
    };
    if ((!namesItsDay(*reset) && !(due && namesItsDay(*due))) ||
        ((*day % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay != TimeConstants::kHourDayBegins * 3600)
        return std::nullopt;
    return KeptDay{.Day = *day, .HeldUntil = due, .Lagging = lagging};
}

ATimeStrategy::ATimeStrategy(meta::IOfflineTimeManager& offlineTime, framework::ICoroutineProvider& routines,
                             std::function<bool()> savesLand)
    : _offlineTime(offlineTime), _routines(routines), _savesLand(std::move(savesLand)) {
    offlineTime.OnLagTold.Add(this, &ATimeStrategy::OnLagTold);
}

void ATimeStrategy::Initialize() {
    Release();
    _heldDue.reset();
    _deviceTime = _offlineTime->QuitTime().ToUniversalTime();
    _keptReset = KeptReset();
    _keptDay = ReadKeptDay(_keptReset);
    _daysBegun = PeriodsBegun::FromText(CurrentHost().Preferences().GetString(kDaysBegunKey));
    _dayBegunAhead = !CurrentHost().Preferences().GetString(kDayBegunAheadKey).empty();
    _daysGivenEarly = PeriodsBegun::FromText(CurrentHost().Preferences().GetString(kDaysGivenEarlyKey));
    // An earlier build kept only whether the latest day began ahead.
    if (const std::optional<int64_t> latest = LatestDayBegun(); latest && _dayBegunAhead) _daysGivenEarly.Add(*latest);
    _dayBegunRightOn = WholeNumber(CurrentHost().Preferences().GetString(kDayBegunRightOnKey));
    // A date is named by its 06:00; one that is none, as a damaged preference holds, is none.
    if (_dayBegunRightOn && ((*_dayBegunRightOn % TimeConstants::kSecondsPerDay) + TimeConstants::kSecondsPerDay) %
                                    TimeConstants::kSecondsPerDay !=
                                TimeConstants::kHourDayBegins * 3600)
        _dayBegunRightOn.reset();
    _runStart = CurrentHost().Clock().Monotonic();
    _plannedElsewhere.reset();
    // The first 06:00 after the quit whose day has not begun, as in play: a quit between 00:00 and 06:00 leaves that
    // morning's reset to come, so its day's chests and videos come with the missions' new day.
    _next = ResetAt(GetResetAfter(CurrentDateTime()));
    if (_next.Day && _daysBegun.Has(*_next.Day)) {
        const std::optional<int64_t> day = _daysBegun.FirstNotBegunFrom(_next.Day, DayAfter);
        _next = day ? Reset{.Stamp = DateTime::FromWallSeconds(*day).ToUnixSeconds(), .Day = day} : Reset{};
    }
    // The reset that the last run planned goes on where the quit's date would not give it back: one that a clock put
    // back held, which comes when the time that truly passed reaches it; one planned in another zone, whose 06:00
    // the quit's date read in this zone would move, as no zone moved in play does; and one whose day has not begun
    // that the last run never reached by the calendar, though the reckoning of the quit lies past it, as after a quit
    // in the second after the 06:00 before the clock's step, or with the calendar behind that reckoning, as a clock
    // put back leaves it: it comes as in play, and its morning brings its chests.
    if (_keptReset && _keptDay &&
        (_keptDay->HeldUntil || DateTime::FromWallSeconds(_keptDay->Day).ToUnixSeconds() != *_keptReset ||
         (*_keptReset < _next.Stamp && !_daysBegun.Has(_keptDay->Day)))) {
        _next = {.Stamp = *_keptReset, .Day = _keptDay->Day, .Held = _keptDay->HeldUntil.has_value()};
        _heldUntil = _keptDay->HeldUntil;
        _heldOn = DayOf(DateTime::FromUnixSeconds(*_keptReset).ToLocalTime());
        // Held while the reckoning lagged, it comes by the time that truly passes from here on, as the day's set
        // loaded at the start does: the reckoning lags still as it did, over starts on the same boot.
        // The reckoning that kept it is the one before the lag that this run has told, if any.
        if (_heldUntil && _keptDay->Lagging) {
            const double reckoning = Reckoning();
            _heldDue = CurrentHost().Clock().Monotonic() + static_cast<double>(*_heldUntil) - reckoning +
                       _offlineTime->LagTold().TotalSeconds();
        }
        if (!_heldUntil && DateTime::FromWallSeconds(_keptDay->Day).ToUnixSeconds() != *_keptReset)
            _plannedElsewhere = *_keptReset;
    }
    _firstStep = true;
    _startPlanDue.reset();
    _keptHoldEnds.reset();
    _startPlan.reset();
    _startPlanBack = false;
    // The hold that the last run kept for the plan of its start, with a quit or a kill while the clock was back, keeps
    // that plan for the put-right in this run too, and whether it was held back; one whose moment no zone's 06:00 of
    // the held day is, as a damaged preference holds, is none.
    const std::string planText = CurrentHost().Preferences().GetString(kHeldPlanKey);
    std::string_view planWords = planText;
    const bool back = planWords.ends_with(kBackWord);
    if (back) planWords.remove_suffix(kBackWord.size());
    if (const std::optional<int64_t> plan = WholeNumber(planWords);
        plan && _next.Held && _next.Day && _keptDay && _keptDay->HeldUntil && _next.Day == _keptDay->Day &&
        std::abs(static_cast<double>(*_next.Day) - static_cast<double>(*plan) - 3600.0) <= 13.0 * 3600) {
        _startPlan = Reset{.Stamp = *plan, .Day = _next.Day};
        _startPlanBack = back;
    }
    _lastStepNow.reset();
    _lastStepToCome.reset();
    _lastStepBehind.reset();
    _routine = _routines->StartCoroutine(Update());
}

int64_t ATimeStrategy::GetNextDayStamp(DateTime time) {
    if (time.Date() >= DateTime::MaxValue().Date()) return kNever;
    return time.Date().AddDays(1).AddHours(TimeConstants::kHourDayBegins).ToUnixSeconds();
}

int64_t ATimeStrategy::DayOf(DateTime time) { return DayStartOf(time).ToWallSeconds(); }

std::optional<int64_t> ATimeStrategy::DayAfter(int64_t day) {
    if (day >= DateTime::MaxValue().Date().ToWallSeconds()) return std::nullopt;
    return day + TimeConstants::kSecondsPerDay;
}

void ATimeStrategy::KeepDayBegun(int64_t day) {
    if (_daysBegun.Add(day)) CurrentHost().Preferences().SetString(kDaysBegunKey, _daysBegun.ToText());
    if (_offlineTime->ReadCalendar() == meta::IOfflineTimeManager::Calendar::Ahead && _daysGivenEarly.Add(day))
        CurrentHost().Preferences().SetString(kDaysGivenEarlyKey, _daysGivenEarly.ToText());
}

void ATimeStrategy::KeepDayBegunAhead(bool ahead) {
    if (_dayBegunAhead == ahead) return;
    _dayBegunAhead = ahead;
    CurrentHost().Preferences().SetString(kDayBegunAheadKey, ahead ? "1" : "");
}

void ATimeStrategy::KeepDayBegunRightOn(bool right, int64_t date) {
    const std::optional<int64_t> on = right ? std::optional(date) : std::nullopt;
    if (_dayBegunRightOn == on) return;
    _dayBegunRightOn = on;
    CurrentHost().Preferences().SetString(kDayBegunRightOnKey, on ? std::to_string(*on) : std::string());
}

std::optional<int64_t> ATimeStrategy::LatestDayBegun() const {
    const std::vector<int64_t>& days = _daysBegun.Starts();
    if (days.empty()) return std::nullopt;
    return *std::ranges::max_element(days);
}

int64_t ATimeStrategy::GetResetAfter(DateTime time) {
    const DateTime today = time.Date().AddHours(TimeConstants::kHourDayBegins);
    return time < today ? today.ToUnixSeconds() : GetNextDayStamp(time);
}

void ATimeStrategy::KeepNextReset(const Reset& reset) {
    if (reset.Stamp != _next.Stamp || reset.Day != _next.Day || reset.Held != _next.Held) {
        // A reset held from now on comes by the time that passes, a day of it at most.
        _heldUntil.reset();
        _heldDue.reset();
        if (reset.Held) {
            const int64_t left = std::max<int64_t>(reset.Stamp - CurrentTimeStamp(), 0);
            _heldUntil = ToInt64(Reckoning()) + left;
            if (_offlineTime->LagsTheTime()) _heldDue = CurrentHost().Clock().Monotonic() + static_cast<double>(left);
        }
        _heldOn = DayOf(DateTime::FromUnixSeconds(reset.Stamp).ToLocalTime());
    }
    _next = reset;
    const bool keepsThePlan = reset.Held && !_lastReset && _startPlan && _startPlan->Day == reset.Day;
    // Held back once, it stays so until the hold goes, as the day's set does.
    _startPlanBack = keepsThePlan &&
                     (_startPlanBack || PeriodsBegun::HeldBack(
                                            _offlineTime->ReadCalendar() == meta::IOfflineTimeManager::Calendar::Behind,
                                            static_cast<double>(_startPlan->Stamp - CurrentTimeStamp()),
                                            static_cast<double>(TimeConstants::kSecondsPerDay)));
    const std::string plan =
        keepsThePlan ? std::to_string(_startPlan->Stamp) + std::string(_startPlanBack ? kBackWord : "") : std::string();
    if (CurrentHost().Preferences().GetString(kHeldPlanKey) != plan)
        CurrentHost().Preferences().SetString(kHeldPlanKey, plan);
    const int64_t stamp = reset.Stamp;
    if (_keptReset != stamp) {
        _keptReset = stamp;
        CurrentHost().Preferences().SetString(kKeptResetKey, std::to_string(stamp));
    }
    const std::optional<KeptDay> day =
        reset.Day ? std::optional(KeptDay{.Day = *reset.Day,
                                          .HeldUntil = _heldUntil,
                                          .Lagging = _heldUntil && _heldDue && _offlineTime->LagsTheTime()})
                  : std::nullopt;
    if (_keptDay == day) return;
    _keptDay = day;
    std::string text;
    if (day) text = std::to_string(day->Day);
    if (day && day->HeldUntil) text += " " + std::string(kHeldWord) + " " + std::to_string(*day->HeldUntil);
    if (day && day->Lagging) text += kLaggingWord;
    CurrentHost().Preferences().SetString(kKeptDayKey, text);
}

void ATimeStrategy::OnLagTold() {
    // Kept at once, before any save point writes the reckoning told: a start after a kill reads the two together.
    if (!_heldDue || !_heldUntil) return;
    _heldUntil = ToInt64(Reckoning() + std::max(*_heldDue - CurrentHost().Clock().Monotonic(), 0.0));
    KeepNextReset(_next);
}

void ATimeStrategy::FollowTheHold(int64_t now) {
    if (!_next.Held || !_next.Day || _offlineTime->ReadCalendar() != meta::IOfflineTimeManager::Calendar::Behind)
        return;
    const std::optional<double> left = HeldLeft();
    if (!left) return;
    // A hold run out comes now, where the clock has not reached its moment: a calendar that stands at its first
    // moment, as one put back past it does, would never reach it.
    if (*left <= 0) {
        if (now < _next.Stamp) _next.Stamp = now;
        return;
    }
    if (std::abs(static_cast<double>(now - _next.Stamp) + *left) <= kFurtherBehindSeconds) return;
    // Unless the held day's own 06:00 on the clock now comes first, as the day's set then ends there too; a calendar
    // that stands at its first moment brings no moment after it.
    const int64_t six = DateTime::FromWallSeconds(*_next.Day).ToUnixSeconds();
    const int64_t held = now + static_cast<int64_t>(std::ceil(*left));
    if (six > now && six <= held && _deviceTime != DateTime::MinValue()) {
        KeepNextReset({.Stamp = six, .Day = _next.Day});
        return;
    }
    _next.Stamp = held;
    _heldOn = DayOf(DateTime::FromUnixSeconds(held).ToLocalTime());
}

std::optional<double> ATimeStrategy::HeldLeft() const {
    if (_heldDue) return *_heldDue - CurrentHost().Clock().Monotonic();
    if (_heldUntil) return static_cast<double>(*_heldUntil) - Reckoning();
    return std::nullopt;
}

double ATimeStrategy::Reckoning() const {
    const DateTime now = _offlineTime->ReckonedNow();
    return static_cast<double>(now.ToUnixSeconds()) +
           static_cast<double>(now.Ticks() % TimeSpan::kTicksPerSecond) / TimeSpan::kTicksPerSecond;
}

Routine ATimeStrategy::Update() {
    while (true) {
        Step();
        // Between two steps the planned reset is looked for in every frame, as the day's set looks for its end: a
        // clock put back within the second after the 06:00, once the set had renewed, left the reset to come for the
        // chests alone, and the morning's chests came hours after its set, without one.
        const double next = Time::RealSinceStart() + kClockStepSeconds;
        do {
            co_await NextFrame();
        } while (Time::RealSinceStart() < next && !ResetReached());
    }
}

int64_t ATimeStrategy::WaitStamp() const {
    const int64_t now = CurrentTimeStamp();
    const DateTime wait = _offlineTime->WaitNow();
    if ((wait - _deviceTime).TotalSeconds() < meta::IOfflineTimeManager::kSetByHandSeconds) return now;
    return wait.ToUnixSeconds() + now - DeviceTimestamp();
}

bool ATimeStrategy::ResetReached() const {
    if (StandsStill()) return false;
    // The device's clock read now, corrected as the last step corrected it.
    const int64_t correction = CurrentTimeStamp() - DeviceTimestamp();
    return DateTime::UtcNow().ToUnixSeconds() + correction >= _next.Stamp;
}

void ATimeStrategy::Step() {
    // A clock that stands still until the server answers, as after a return, reads the moment at which it stopped
    // beside a calendar that has moved on since: read together they tell a move that was not made, or a put-right
    // from where the clock stood. A clock put back and put right in the background was so taken as put right from
    // where it stood, its reset planned a day and the move from the return, and at the next move back the chests'
    // lock went there, hours after the Daily's end. It reads again as it runs (`StepNow`).
    if (StandsStill()) return;
    _deviceTime = DateTime::UtcNow();
    CheckIfDayChanged();
}

void ATimeStrategy::NoteTheReturn() {
    _behindAtTheReturn = (_offlineTime->ReckonedNow() - DateTime::UtcNow()).TotalSeconds();
}

void ATimeStrategy::StepNow() {
    if (_routine.IsRunning()) Step();
}

bool ATimeStrategy::CalendarRight() const {
    return _offlineTime->ReadCalendar() == meta::IOfflineTimeManager::Calendar::AsReckoned;
}

bool ATimeStrategy::PutRightSinceTheLastDay() const { return _dayBegunAhead && CalendarRight(); }

double ATimeStrategy::SetEndsOf(int64_t day, double late, bool toItsEnd) const {
    const double monotonic = CurrentHost().Clock().Monotonic();
    const double aDay = monotonic - late + static_cast<double>(TimeConstants::kSecondsPerDay);
    const std::optional<int64_t> next = DayAfter(day);
    const meta::IOfflineTimeManager::Calendar calendar = _offlineTime->ReadCalendar();
    if (!toItsEnd || !next || calendar == meta::IOfflineTimeManager::Calendar::Ahead) return aDay;
    // The next 06:00 is a moment of the absolute clock, which the game's reckoning tells where the clock was put back
    // in this step.
    const double now =
        calendar == meta::IOfflineTimeManager::Calendar::Behind ? Reckoning() : static_cast<double>(CurrentTimeStamp());
    const double ends = monotonic + static_cast<double>(DateTime::FromWallSeconds(*next).ToUnixSeconds()) - now;
    // Never sooner than the reset's own moment, nor further than the longest day that a zone moved makes.
    return std::clamp(ends, monotonic - late, aDay + static_cast<double>(kLongestZoneMoveSeconds));
}

bool ATimeStrategy::BeginsTooSoon(int64_t reset) const {
    // A day begun by a clock ahead, since put right, was given early: the mornings after it begin theirs as after a
    // start.
    if (!_lastReset || PutRightSinceTheLastDay()) return false;
    // With the calendar right now, only a zone moved east makes the day short: the next 06:00 of the local clock
    // begins the next day. So it does after a day begun with the clock put back, by a hold or at a start, once the
    // calendar reads the reckoning again, as the day's set ends at its own end there: held on, that day's chests would
    // come hours apart from its set, at the hold's or the old zone's 06:00.
    if (CalendarRight()) return false;
    // A day after a zone moved east is shorter by the move: its set ends at the new zone's 06:00, which begins the
    // next.
    // By the clock, which a player may move forward to begin a day, past a reset that a hold brought sooner too, or by
    // the time that has truly passed in this run.
    const double shortest =
        std::min(static_cast<double>(kShortestDaySeconds),
                 _lastReset->SetEnds - _lastReset->Monotonic - static_cast<double>(kDaySecondsRoom));
    const int64_t byTheClock = std::max(reset, CurrentTimeStamp()) - _lastReset->Stamp;
    const double byTheRun = CurrentHost().Clock().Monotonic() - _lastReset->Monotonic +
                            static_cast<double>(std::max<int64_t>(reset - CurrentTimeStamp(), 0));
    return static_cast<double>(byTheClock) < shortest && byTheRun < shortest;
}

bool ATimeStrategy::ADayHasPassed() const {
    const double since = _lastReset ? _lastReset->Monotonic : _runStart;
    return CurrentHost().Clock().Monotonic() - since >= static_cast<double>(kShortestDaySeconds);
}

bool ATimeStrategy::GivenEarly() const {
    return CalendarRight() && _daysBegun.BegunBeforeItsTurn(DayOf(CurrentDateTime()), _dayBegunAhead);
}

std::optional<int64_t> ATimeStrategy::DayToBegin(bool asPlanned) const {
    // The hold runs out once a day has truly passed in this run, or once the time that truly passed since it was held
    // reaches it, over a restart too.
    const std::optional<double> held = HeldLeft();
    const bool heldRunOut = ADayHasPassed() || (held && *held <= 0);
    const int64_t six = GetResetAfter(CurrentDateTime());
    return _daysBegun.ToBegin({.Clock = DayOf(CurrentDateTime()),
                               .LeftOfIt = static_cast<double>(six - CurrentTimeStamp()),
                               .Length = TimeConstants::kSecondsPerDay,
                               .Planned = asPlanned ? _next.Day : std::nullopt,
                               .Held = _next.Held,
                               .HeldRunOut = heldRunOut,
                               .PeriodPassed = ADayHasPassed() && !GivenEarly()},
                              DayAfter);
}

ATimeStrategy::Reset ATimeStrategy::ResetAt(int64_t stamp) {
    if (stamp == kNever) return {};
    return {.Stamp = stamp, .Day = DayOf(DateTime::FromUnixSeconds(stamp).ToLocalTime())};
}

ATimeStrategy::Reset ATimeStrategy::ResetFrom(int64_t stamp, std::optional<int64_t> passed) const {
    Reset reset = ResetAt(stamp);
    // Whether the only day passed over is the latest begun, and the calendar right: that day began before its own
    // 06:00 on the local clock, as one that came at the 06:00 of a zone further east before a zone moved west, or one
    // that a hold brought there, in this run or in one before a restart, which ends no day.
    const std::optional<int64_t> latest = LatestDayBegun();
    bool pastTheLastDayAlone = latest && CalendarRight();
    // The first day passed over that has not begun, whose 06:00 comes too soon after the last.
    std::optional<int64_t> tooSoon;
    // Among one more than the days kept, one has not begun, and a day too soon is followed by one that is not.
    for (size_t k = 0; reset.Day && k <= PeriodsBegun::kKept + 1; ++k) {
        const bool begun = _daysBegun.Has(*reset.Day);
        if (!BeginsTooSoon(reset.Stamp) && !begun) break;
        if (!begun && !tooSoon) tooSoon = reset.Day;
        // A day given early, whose morning brings nothing again, is passed over as the latest is.
        if (*reset.Day != latest && !_daysGivenEarly.Has(*reset.Day)) pastTheLastDayAlone = false;
        const std::optional<int64_t> next = DayAfter(*reset.Day);
        reset = next ? Reset{.Stamp = DateTime::FromWallSeconds(*next).ToUnixSeconds(), .Day = next} : Reset{};
    }
    if (!reset.Day || PutRightSinceTheLastDay()) return reset;
    const int64_t now = CurrentTimeStamp();
    // With the calendar right, where days passed over began ahead of the local clock, by a clock once ahead or in a
    // zone further east, the reset comes at the first 06:00 of the local clock after the date on which the last day
    // began with the calendar right, and begins the first day not begun, so that each morning brings its chests at its
    // 06:00: the morning of that date, which a zone moved west reads again, brought them already, as the day's
    // missions tell it too.
    if (CalendarRight() && _dayBegunRightOn) {
        const auto dateOf = [](int64_t six) { return DayOf(DateTime::FromUnixSeconds(six).ToLocalTime()); };
        // Past the dates whose chests a clock ahead gave early: their mornings bring none again.
        int64_t six = GetResetAfter(CurrentDateTime());
        for (size_t k = 0; k < PeriodsBegun::kKept + 3 && six != kNever &&
                           (dateOf(six) <= *_dayBegunRightOn || _daysGivenEarly.Has(dateOf(six)));
             ++k)
            six = GetNextDayStamp(DateTime::FromUnixSeconds(six).ToLocalTime());
        if (six < reset.Stamp && dateOf(six) > *_dayBegunRightOn && !BeginsTooSoon(six)) {
            reset.Stamp = six;
            reset.Held = true;
            reset.AtItsSix = true;
            return reset;
        }
    }
    // Otherwise, past that day alone, the next comes at the local clock's 06:00; held to a day from now, the days
    // would begin at that zone's, or the hold's, time of day for good.
    if (pastTheLastDayAlone) return reset;
    // A day from now on the local clock, so the night the clocks go back still ends the day at its 06:00.
    reset.Held =
        CapAfterNow(reset.Stamp, now, std::max<int64_t>(CurrentDateTime().AddDays(1).ToUnixSeconds() - now, 0));
    if (reset.Held && passed && *passed <= now) {
        const int64_t day = TimeConstants::kSecondsPerDay;
        CapAfterNow(reset.Stamp, now, day - (now - *passed) % day);
    }
    if (reset.Held) HoldToTheSetsEnd(reset, now);
    // Held to come no later than a day from now, the reset comes after the 06:00 that was too soon and begins that
    // day: named after the day that follows it, it would pass over that day, whose chests would never come.
    if (reset.Held && tooSoon) reset.Day = tooSoon;
    return reset;
}

double ATimeStrategy::LeftToTheSetsEnd() const {
    // The last day's set begun in this run ends at `SetEndsOf`; the set of a day begun by an earlier run, held to its
    // length from the start, a day after the run began, or where the start's plan or the hold that the last run kept
    // comes sooner, there.
    const double monotonic = CurrentHost().Clock().Monotonic();
    double left = (_lastReset ? _lastReset->SetEnds : _runStart + TimeConstants::kSecondsPerDay) - monotonic;
    if (!_lastReset && _startPlanDue) left = std::min(left, *_startPlanDue - monotonic);
    if (!_lastReset && _keptHoldEnds) left = std::min(left, static_cast<double>(*_keptHoldEnds) - Reckoning());
    return left;
}

bool ATimeStrategy::HoldToTheSetsEnd(Reset& reset, int64_t now, double atLeast) const {
    // It comes no later than the day's set ends, by the time that passed: held to a day from the move, or left on the
    // clock's 06:00 by a move too small to pass it, the chests would come hours after the set, and a day from the old
    // zone's 06:00 after a zone moved, hours apart from it.
    const double left = std::max(LeftToTheSetsEnd(), atLeast);
    return left > 0 && CapAfterNow(reset.Stamp, now, static_cast<int64_t>(std::ceil(left)));
}

void ATimeStrategy::CheckIfDayChanged() {
    const int64_t now = CurrentTimeStamp();
    const int64_t day = TimeConstants::kSecondsPerDay;
    // Whether the clock went back since the last step, in play or in the background: the hold is taken at the move,
    // once, as the day's set takes its own. Put back while the game is away for longer than the move, the clock reads
    // later than at the last step, and further behind the game's reckoning of the moment.
    const double monotonic = CurrentHost().Clock().Monotonic();
    const std::optional<int64_t> heldBefore = _heldUntil;
    const double behind = (_offlineTime->ReckonedNow() - DateTime::UtcNow()).TotalSeconds();
    const bool movedBack =
        (_lastStepNow && now < *_lastStepNow) || (_lastStepBehind && behind - *_lastStepBehind > kFurtherBehindSeconds);
    // What the planned reset had left just before the move, by the time that truly passed since the last step: the
    // clock fell that much further behind the game's reckoning of the moment, also over a time in the background.
    std::optional<double> leftBeforeTheMove =
        movedBack && _lastStepBehind
            ? std::optional(static_cast<double>(_next.Stamp - now) - (behind - *_lastStepBehind))
            : std::nullopt;
    const int64_t plannedBefore = _next.Stamp;
    // The clock as the day's set last read it, before a move told in this step: at the frame of the return, where the
    // game comes back from the background, which reads a clock moved while it was away, or at the last step.
    const std::optional<double> behindAtTheReturn = std::exchange(_behindAtTheReturn, std::nullopt);
    const std::optional<double> behindAsTheSetRead = behindAtTheReturn ? behindAtTheReturn : _lastStepBehind;
    const double movedSinceTheSetRead = behindAsTheSetRead ? behind - *behindAsTheSetRead : 0;
    // A move that the frame of the return read already was made while the game was away, at a moment that nothing
    // tells: the day's set read no end come by the clock before it, and ends where its hold does, by its length from
    // its set-up. So the reset had up to that end: taken as made at the return, it came at the 06:00 that the clock
    // read before the move, and the lock read the moved clock's next 06:00, hours before the set's end.
    if (leftBeforeTheMove && behindAtTheReturn && std::abs(movedSinceTheSetRead) <= kFurtherBehindSeconds)
        leftBeforeTheMove = std::max(*leftBeforeTheMove, LeftToTheSetsEnd());
    _lastStepNow = now;
    _lastStepBehind = behind;
    FollowTheHold(now);
    // A reset that came before the move, as a 06:00 that came while the game was away where the clock is put back past
    // it before it reads again, comes now, as the day's set came in the frame of the return: left to the moved clock's
    // 06:00, that morning's chests came an hour or more after its set, or never.
    const bool cameBeforeTheMove = leftBeforeTheMove && *leftBeforeTheMove <= 0 && !_next.Held && _next.Day &&
                                   now < _next.Stamp && !_daysBegun.Has(*_next.Day);
    if (cameBeforeTheMove) _next.Stamp = now;
    // One that the last run or an earlier step planned and did not hold, with the calendar right and the last day
    // begun by it, was no clock put back: it comes as planned, as the first 06:00 after a day begun by a zone further
    // west does.
    const bool planned = _keptReset == _next.Stamp && _keptDay && _keptDay->Day == _next.Day && !_keptDay->HeldUntil &&
                         !_next.Held && !_dayBegunAhead && CalendarRight();
    const bool behindNow = _offlineTime->ReadCalendar() == meta::IOfflineTimeManager::Calendar::Behind;
    // So at a start with the clock put back while the game was closed, where the set loaded is held to its length
    // from the start.
    const std::optional<double> leftOfThePlan = leftBeforeTheMove ? leftBeforeTheMove
                                                : _firstStep      ? std::optional(0.0)
                                                                  : std::nullopt;
    if (leftOfThePlan && behindNow && !_next.Held && _next.Day && now < _next.Stamp && !_daysBegun.Has(*_next.Day)) {
        // A clock put back, in play or while the game was closed, leaves the planned reset where it was, by the time
        // that passes, up to the day's set's end: the set keeps its own end, held to its length from its set-up, and
        // the chests come with it. Taken anew from the local clock's 06:00, after a zone moved since the plan, or held
        // only to a day after the day began where the plan lay further, the lock came hours before or after the Daily.
        Reset reset = _next;
        if (HoldToTheSetsEnd(reset, now, *leftOfThePlan)) reset.Held = true;
        KeepNextReset(reset);
    } else if (_next.Stamp - now <= day || planned || (_next.Held && behindNow)) {
        // A reset held to a day from a clock put back, and still to come where the calendar reads the game's reckoning
        // of the moment again, was put right: it comes at the first 06:00 whose day has not begun, where that needs no
        // hold. Held on, it would begin its day before that 06:00, and each day after it at the hold's time of day for
        // good. Where that 06:00 needs a hold too, as after days begun early by a clock ahead, the hold stands; so it
        // does where that 06:00 begins a later day than the held one, as after a zone moved east while the clock was
        // back, whose local clock has passed the held day's 06:00: that day would be passed over, its morning lost.
        // So too where the clock was put back by more than the hold and put right: it reads past the held moment
        // while the hold has time left. Taken as a reset come, its set's end stayed the start's plan, and a clock put
        // back again held the lock there, hours after the Daily's end.
        Reset reset = _next;
        const std::optional<double> heldLeft = HeldLeft();
        if (_next.Held && (now < _next.Stamp || (heldLeft && *heldLeft > 0)) && CalendarRight()) {
            Reset right = ResetFrom(GetResetAfter(CurrentDateTime()));
            // Held only to keep the reset that the start planned, as the day's set loaded at the start keeps its end,
            // it goes back there: after a zone moved while the game was closed, that end is the old zone's 06:00,
            // and the new zone's would part the chests from the set. Held back, as that set is then placed by its
            // name on the local clock, it comes at the local 06:00 after the latest day begun, where that is still
            // to come, in play and after a restart alike: at the old zone's 06:00 it came hours after the set.
            const bool keepsThePlan = !_lastReset && _startPlan && _startPlan->Day == _next.Day;
            const std::optional<int64_t> latest = LatestDayBegun();
            const std::optional<int64_t> after =
                keepsThePlan && _startPlanBack && latest ? DayAfter(*latest) : std::nullopt;
            const int64_t afterSix = after ? DateTime::FromWallSeconds(*after).ToUnixSeconds() : kNever;
            const bool byItsName = after && !_daysBegun.Has(*after) && now < afterSix;
            if (byItsName)
                right = {.Stamp = afterSix, .Day = after};
            else if (keepsThePlan && now < _startPlan->Stamp)
                right = *_startPlan;
            if (right.Day && (!right.Held || right.AtItsSix) && (!_next.Day || *right.Day <= *_next.Day)) {
                reset = right;
                // The set so placed ends there now, so a clock put back again holds the chests no later than there:
                // held to the start's plan, the lock read the old zone's 06:00 hours after the Daily's end.
                if (byItsName) _startPlanDue = monotonic + static_cast<double>(afterSix - now);
            }
        } else if ((movedBack || (_firstStep && _next.Held)) &&
                   _offlineTime->ReadCalendar() == meta::IOfflineTimeManager::Calendar::Behind && now < reset.Stamp &&
                   HoldToTheSetsEnd(reset, now)) {
            // A clock put back by less than the time to the next 06:00, or further back while the reset is held. So
            // too at a start, where the last run held the reset to the end of a day lengthened by a zone moved west,
            // more than a day from now: the day's set loaded at the start is held to a day from there.
            reset.Held = true;
        }
        KeepNextReset(reset);
    } else {
        // A clock put back, in play or since the last quit, leaves the reset more than a day ahead. It comes at the
        // next 06:00 instead, or at the one that the last run kept: taken anew at each start from a last quit that lies
        // ahead, it would never come to a player whose clock was ahead and was put right. A clock put right, in play
        // or since the last quit, after it began a day ahead leaves it so too, and it comes at the first 06:00 whose
        // day has not begun.
        const bool kept = _keptReset && *_keptReset - now <= day;
        KeepNextReset(ResetFrom(kept ? *_keptReset : GetResetAfter(CurrentDateTime())));
    }
    const bool firstStep = std::exchange(_firstStep, false);
    if (now < _next.Stamp) {
        _lastStepToCome = monotonic;
        // The day that the game starts in counts as begun, whether an earlier run began it or this is the first: no
        // clock moved back and forward begins it later.
        // A reset planned for the very day that a zone moved east reads now is still to begin it.
        // One that the start begins, past its 06:00 on the local clock, began as a reset unheld does where the
        // calendar reads the game's reckoning of the moment.
        const int64_t today = DayOf(CurrentDateTime());
        const bool beginsToday = firstStep && (!_next.Day || today < *_next.Day) && !_daysBegun.Has(today);
        // A day before the latest begun, as a zone moved west while the game was closed reads again, leaves the
        // reset that an earlier run planned for the later day under way.
        const std::optional<int64_t> latest = LatestDayBegun();
        if (beginsToday) {
            KeepDayBegun(today);
            KeepDayBegunRightOn(CalendarRight(), today);
        }
        if (firstStep && (!beginsToday || (latest && today < *latest)) && !_next.Held && CalendarRight()) {
            _startPlanDue = CurrentHost().Clock().Monotonic() + static_cast<double>(_next.Stamp - now);
            _startPlan = _next;
            _startPlanBack = false;
        }
        // The hold that the last run kept stands, also where the clock put back reads a day before the held one that
        // no run began, which the start has just begun: the day's set loaded at the start keeps its hold too.
        // That hold comes by the reckoning that kept it, as the set's does: after a reboot with the clock put back, the
        // reckoning may move on to the calendar put right later in the run, by what the reboot could not tell. One
        // that this step has just held is this run's, and comes by its time.
        // So is one that the last run kept while the reckoning lagged (`_heldDue`).
        if (firstStep && _next.Held && _heldUntil) {
            if (_heldUntil == heldBefore && !_heldDue) {
                _keptHoldEnds = _heldUntil;
            } else {
                _startPlanDue = CurrentHost().Clock().Monotonic() + std::max(*HeldLeft(), 0.0);
            }
        }
        return;
    }
    // The day's name and the records that the new day resets land together or not at all: while saves are held back,
    // as during a lesson, the day waits for the first frame whose saves land.
    if (!_savesLand()) return;
    // A date begins once, however the clock or the zone moves and across restarts, and a day never begins again
    // within the shortest day of the last in this run.
    std::optional<int64_t> date = DayToBegin();
    const bool begins = date && !BeginsTooSoon(_next.Stamp);
    // A clock put back in the same step came to the reset later by the move: it came before the move by what it had
    // left then.
    const bool movedSincePlanned =
        leftBeforeTheMove && (_next.Stamp == plannedBefore || cameBeforeTheMove) && !_next.Held;
    // Where that clock read the 06:00 of a day that has not begun, at or after the planned one, come since the last
    // step, before a move told in this one or while a hold ran out, the day's set began at that 06:00, as its end came
    // by the clock: that day begins, as late as the set. Counted from the first of two mornings that came while the
    // game was away, from the true 06:00 where the clock was moved while it was away, or from the hold's moment where
    // the clock it was held by passed that 06:00 meanwhile, the lock came hours before or after the set, and a second
    // day's chests came on one set.
    std::optional<double> lateByTheClock;
    if (begins && (movedSincePlanned || _next.Held) && _next.Day && _lastStepToCome) {
        const DateTime read = CurrentDateTime() + TimeSpan::FromSeconds(movedSinceTheSetRead);
        const int64_t readDay = DayOf(read);
        const double since = (read - DateTime::FromWallSeconds(readDay)).TotalSeconds();
        const bool cameMeanwhile =
            movedSincePlanned ? since >= 0 : since > kFurtherBehindSeconds && monotonic - *_lastStepToCome >= since;
        if (readDay >= *_next.Day && !_daysBegun.Has(readDay) && cameMeanwhile) {
            date = readDay;
            lateByTheClock = since;
        }
    }
    if (begins) {
        const meta::IOfflineTimeManager::Calendar calendar = _offlineTime->ReadCalendar();
        // A reset that came while the game was away or in the background came that long before this step, by the
        // time that passed, and the day's set is held to its length from there: counted from the return, a clock put
        // back later held the chests that much past the set, and a morning's chests were lost.
        double late = 0;
        if (_lastStepToCome) {
            const double past = lateByTheClock      ? *lateByTheClock
                                : _next.Held        ? -HeldLeft().value_or(0.0)
                                : movedSincePlanned ? -*leftBeforeTheMove
                                                    : static_cast<double>(now - _next.Stamp);
            late = std::clamp(past, 0.0, monotonic - *_lastStepToCome);
        }
        // A day that a start begins, a hold that runs out, or a reset that the last run kept from another zone,
        // while the local clock reads its date began at its 06:00 there, as the day's set placed by that clock did:
        // counted from the 06:00 of the zone that planned it, further west, or from the hold's moment past that
        // 06:00, the next morning would come too soon after it, and with the clock put back or forward its chests
        // came hours after the set, or never.
        // So does a hold that runs out while the clock put back reads an earlier date, where the day that the clock
        // alone would begin, as the day's set then drawn begins it, is earlier than the held one: counted from the
        // hold's moment, the morning that ends that set would come too soon, and its chests a day after it.
        const bool plannedElsewhere = !_next.Held && _plannedElsewhere == _next.Stamp;
        const std::optional<int64_t> clocks = _next.Held ? DayToBegin(/*asPlanned=*/false) : std::nullopt;
        const std::optional<int64_t> from =
            (firstStep || _next.Held || plannedElsewhere) && DayOf(CurrentDateTime()) == *date ? date
            : clocks && *clocks < *date                                                        ? clocks
                                                                                               : std::nullopt;
        const int64_t began =
            from ? std::min(_next.Stamp, DateTime::FromWallSeconds(*from).ToUnixSeconds()) : _next.Stamp;
        // In play, by the time, as the day's set then follows the one before at its own end.
        const bool right = calendar == meta::IOfflineTimeManager::Calendar::AsReckoned;
        // So too where the set's end came by the clock before the move, which read the game's reckoning of the moment.
        const bool readRight =
            movedSincePlanned && behindAsTheSetRead && std::abs(*behindAsTheSetRead) <= kFurtherBehindSeconds;
        const bool toItsEnd = !firstStep && !_next.Held && (right || readRight);
        _lastReset = RaisedReset{began, monotonic - late, *date, right, _next.Held, SetEndsOf(*date, late, toItsEnd)};
        KeepDayBegun(*date);
        KeepDayBegunAhead(calendar == meta::IOfflineTimeManager::Calendar::Ahead);
        KeepDayBegunRightOn(_lastReset->CalendarRight, _next.Held ? _heldOn : *date);
    }
    // The first 06:00 after now: a reset that came before 06:00, held by a clock put back or reached by one moved
    // forward, is followed by that morning's, which begins its day unless it has begun.
    Reset after = ResetFrom(GetResetAfter(CurrentDateTime()), _next.Stamp);
    // The day begun in the step that put the clock back, as in the frame after a return past its 06:00, ends with its
    // set, held to its length from the 06:00 that truly came: at the next 06:00 of the clock put back, the lock came
    // that much after the Daily's end.
    // There, too, where the next 06:00 of the local clock comes before it, held to a day from now, after a zone moved
    // west: the set ends at the 06:00 that follows the day in the new zone, and the chests came hours before it.
    if (begins && movedSincePlanned && behindNow) {
        const double toTheSetsEnd = std::ceil(_lastReset->SetEnds - monotonic);
        if (toTheSetsEnd > 0 && (after.Stamp - now > static_cast<int64_t>(toTheSetsEnd) || after.Held)) {
            after.Stamp = now + static_cast<int64_t>(toTheSetsEnd);
            after.Held = true;
        }
    }
    KeepNextReset(after);
    if (begins) OnDayChange.Invoke();
}

TimeFromServerStrategy::TimeFromServerStrategy(meta::IOfflineTimeManager& offlineTime,
                                               framework::ICoroutineProvider& routines, std::function<bool()> savesLand,
                                               INetworkService& networkService,
                                               framework::IAppEventsProvider& appEvents)
    : ATimeStrategy(offlineTime, routines, std::move(savesLand)), _networkService(networkService) {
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
    if (hasFocus) NoteTheReturn();
    if (hasFocus) _networkService->CheckInternetConnection({this, &TimeFromServerStrategy::Thaw}, true);
}

void TimeFromServerStrategy::Freeze() {
    _lastServerTimestamp = CurrentTimeStamp();
    _lastServerTime = CurrentDateTime();
    _serverCacheActive = true;
}

}  // namespace orbika::persistence
