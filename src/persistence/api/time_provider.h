#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/core/event.h"
#include "engine/data/date_time.h"
#include "engine/records/archive.h"

namespace orbika::persistence {

namespace TimeConstants {

inline constexpr int kSecondsPerDay = 86400;
inline constexpr int kSecondsPerMinute = 60;
// The local hour at which a day begins, for its chests and its missions, and a week on its Monday.
inline constexpr int kHourDayBegins = 6;

}  // namespace TimeConstants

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

// A countdown saved as the time left lasts at most its length, as a saved end lies at most its length after now: a
// file that holds more would keep its wait from ever ending. `place` names the file and the field for the warning.
// Returns whether it moved.
template <class Span>
bool CapTimeLeft(Span& left, Span length, std::string_view place) {
    return HoldToRange(left, Range<Span>{Span{0}, std::max(length, Span{0})}, place);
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
    static constexpr int64_t kNever = 253402300799;

    // The next daily reset, at 06:00 local time, and now: Unix seconds. The reset never lies more than a day after now,
    // summer time aside, unless it is `kNever`.
    virtual int64_t NextDayStartStamp() const = 0;
    virtual int64_t CurrentTimeStamp() const = 0;
    // Local time.
    virtual DateTime CurrentDateTime() const = 0;
};

}  // namespace orbika::persistence
