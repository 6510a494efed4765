#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/core/event.h"
#include "engine/data/date_time.h"
#include "engine/records/archive.h"
#include "platform/log.h"

namespace orbika::persistence {

namespace TimeConstants {

inline constexpr int kSecondsPerDay = 86400;
inline constexpr int kSecondsPerMinute = 60;
// The local hour at which a day begins, for its chests and its missions, and a week on its Monday.
inline constexpr int kHourDayBegins = 6;
// The calendar's last second, 9999-12-31 23:59:59 UTC, in Unix seconds: where the game's clock stops.
inline constexpr int64_t kCalendarEnd = 253402300799;

}  // namespace TimeConstants

// The longest length of time that a record or a config may tell: the calendar's end, where the game's clock stops. A
// wait longer never ends, and added to its start runs past the end of the number, so a member past it is damage and
// keeps its value (`Within(0.f, kLongestWait<float>)`): a record's, which then tells no length, and a published
// config's the built-in's.
template <class T>
inline constexpr T kLongestWait = static_cast<T>(TimeConstants::kCalendarEnd);

// The start of the day that holds the local reading `time`: that date's 06:00, or the day before's before that hour.
inline DateTime DayStartOf(DateTime time) {
    const DateTime today = time.Date().AddHours(TimeConstants::kHourDayBegins);
    return time < today ? today.AddDays(-1) : today;
}

// A saved moment lies at most `length` after now: the one rule for every period or timer whose start or end is saved.
// A clock put back, or a stamp that an earlier build saved in local time east of UTC, leaves such a moment after now;
// taken as it stands it would stretch its period by the move. So a start lies at most zero after now, and an end at
// most its period's length: the period lasts at most its length from now, and what was saved in it goes on. Returns
// whether the moment moved, so that the caller saves it: taken anew at each reading it would never be reached.
template <class Moment, class Span>
bool CapAfterNow(Moment& saved, Moment now, Span length) {
    if (saved - now <= length) return false;
    saved = now + length;
    return true;
}

// Whose length a countdown saved as the time left is held to: the config's in use, or the one that its own record
// names as the length that it was written under.
enum class LengthOf { Config, Record };

// A countdown saved as the time left lasts at most its length, as a saved end lies at most its length after now: a
// file that holds more would keep its wait from ever ending. One past the config's length, within what the calendar
// holds, is what the game wrote under a longer wait published before: the wait is cut to the config's, and the warning
// says so. One that no config could have made (below nothing, no number, past the calendar's end, or past the length
// that its own record names) is held with the warning of damage. `place` names the file and the field. Returns whether
// it moved.
template <class Span>
bool CapTimeLeft(Span& left, Span length, std::string_view place, LengthOf whose = LengthOf::Config) {
    length = std::max(length, Span{0});
    if (left >= Span{0} && left <= length) return false;
    const Span held = left < Span{0} ? Span{0} : length;
    if (whose == LengthOf::Config && left > length && left <= kLongestWait<Span>) {
        Log::Warning("{}: {} s were left of a longer wait published before; the wait is cut to the config's {} s",
                     place, ToString(left), ToString(length));
    } else {
        records::WarnHeld(place, ToString(left), ToString(Span{0}), ToString(length), ToString(held));
    }
    left = held;
    return true;
}

// The game's clock: the device's, corrected by the server's and moving in steps of a second. Durations go by the
// absolute clock and what the rules place in local time by the local one: stamps are Unix seconds, the same in every
// zone, for time away, cooldowns and timers; `CurrentDateTime` is the local reading, for the 06:00 resets and the
// week's Monday.
class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;

    // The daily reset. Raised once, however many days were missed.
    Event<> OnDayChange;

    // Start and stop the clock.
    virtual void Initialize() = 0;
    virtual void Release() {}

    // A reset that the calendar cannot hold: at its last day the reset waits for good, and a wait for it reads the
    // time to the calendar's end, 9999-12-31 23:59:59 UTC, where the clock stops.
    static constexpr int64_t kNever = TimeConstants::kCalendarEnd;

    // The next daily reset, at 06:00 local time, and now: Unix seconds. The reset never lies more than a day after now,
    // summer time aside, unless it is `kNever`.
    virtual int64_t NextDayStartStamp() const = 0;
    virtual int64_t CurrentTimeStamp() const = 0;
    // Now, for a wait by the clock whose end or start is saved as a stamp: as `CurrentTimeStamp`, but moved on to the
    // game's reckoning of the moment while the calendar reads behind it as a clock put back leaves it
    // (`IOfflineTimeManager::WaitNow`). A wait writes its stamps by this reading and reads them by it, and then holds
    // them to their length after it (`CapAfterNow`). A clock that keeps no reckoning reads the calendar.
    virtual int64_t WaitStamp() const { return CurrentTimeStamp(); }
    // Local time.
    virtual DateTime CurrentDateTime() const = 0;
};

}  // namespace orbika::persistence
