/*
 * Turns calendar dates, clock readings and Unix or file times into one count of 100 ns ticks since
 * the start of year 1, and back. FromTicks of either type clamps what arithmetic yields. The
 * current time and the zone's offset come from the current World's host, so reading either throws
 * when there is no World.
 */
#include "engine/data/date_time.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "platform/host.h"

namespace orbika {
namespace {

// Half the range of the ticks, so that no sum of two values overflows.
constexpr int64_t kLongestSpan = INT64_MAX / 2;
constexpr int kLastYear = 9999;
constexpr int64_t kLastTick = 3'652'059 * TimeSpan::kTicksPerDay - 1;
constexpr int64_t kUnixEpochDay = platform::kUnixEpochTicks / TimeSpan::kTicksPerDay;

// Ticks count from year 1 and chrono days from 1970, hence the shift. The division cuts toward
// zero, which finds the right day because FromTicks lets no DateTime go negative.
std::chrono::year_month_day CalendarDateOf(int64_t ticks) {
    return std::chrono::sys_days(std::chrono::days(ticks / TimeSpan::kTicksPerDay - kUnixEpochDay));
}

const platform::Clock& DeviceClock() { return CurrentHost().Clock(); }

}  // namespace

// The 24.0 makes the whole sum floating, so many days cannot overflow an int. 1 day 2:03:04 gives
// 93,784 s.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds)
    : TimeSpan(FromSeconds(((days * 24.0 + hours) * 60 + minutes) * 60 + seconds)) {}

TimeSpan TimeSpan::FromTicks(int64_t ticks) {
    TimeSpan span;
    span._ticks = std::clamp(ticks, -kLongestSpan, kLongestSpan);
    return span;
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    constexpr int64_t kMost = kLongestSpan / kTicksPerMillisecond;
    // Clamping before the multiplication keeps the product in range; 1.6 ms becomes 2 ms, or
    // 20,000 ticks.
    return FromTicks(std::clamp(ToInt64(RoundHalfAway(milliseconds)), -kMost, kMost) * kTicksPerMillisecond);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : _kind(kind) {
    const auto within = [](int value, int first, int last) { return value >= first && value <= last; };
    const std::chrono::year_month_day date = std::chrono::year(year) / month / day;
    // The ranges are checked on the plain ints because chrono's fields are narrower and could turn
    // a wrong number into a valid one; ok() then rejects dates such as 30 February.
    const bool dateExists = within(year, 1, kLastYear) && within(month, 1, 12) && within(day, 1, 31) && date.ok();
    if (!dateExists || !within(hour, 0, 23) || !within(minute, 0, 59) || !within(second, 0, 59)) {
        throw std::out_of_range("There is no such date or time.");
    }
    const int64_t days = std::chrono::sys_days(date).time_since_epoch().count() + kUnixEpochDay;
    _ticks = days * TimeSpan::kTicksPerDay + TimeSpan(hour, minute, second).Ticks();
}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
    DateTime time;
    time._ticks = std::clamp<int64_t>(ticks, 0, kLastTick);
    time._kind = kind;
    return time;
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::UtcNow() { return FromTicks(DeviceClock().UtcTicks(), DateTimeKind::Utc); }

int DateTime::Year() const { return static_cast<int>(CalendarDateOf(_ticks).year()); }

int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CalendarDateOf(_ticks).month())); }

int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CalendarDateOf(_ticks).day())); }

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    return FromTicks(_ticks + DeviceClock().LocalOffsetTicksAt(_ticks), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const { return FromTicks(_ticks - UtcOffset().Ticks(), DateTimeKind::Utc); }

// Say the zone goes from +1 to +2 hours at 01:00 UTC. A local 01:30 that day, first read as if it
// were UTC, gives +2 and a rough 23:30 the day before; asked again there, the zone gives the right
// +1.
TimeSpan DateTime::UtcOffset() const {
    if (_kind == DateTimeKind::Utc) return {};
    // The zone is asked by UTC, so a first guess at it finds the right side of a change of summer time.
    const int64_t roughUtc = _ticks - DeviceClock().LocalOffsetTicksAt(_ticks);
    return TimeSpan::FromTicks(DeviceClock().LocalOffsetTicksAt(roughUtc));
}

// Each side is cut to seconds before subtracting, so times before 1970 round down: half a second
// before it gives -1, not 0.
int64_t DateTime::ToWallSeconds() const {
    return _ticks / TimeSpan::kTicksPerSecond - platform::kUnixEpochTicks / TimeSpan::kTicksPerSecond;
}

DateTime DateTime::FromWallSeconds(int64_t seconds, DateTimeKind kind) {
    return FromTicks(platform::kUnixEpochTicks, kind).AddSeconds(static_cast<double>(seconds));
}

DateTime DateTime::FromFileTime(int64_t ticks) {
    return (DateTime(1601, 1, 1, 0, 0, 0, DateTimeKind::Utc) + TimeSpan::FromTicks(ticks)).ToLocalTime();
}

}  // namespace orbika
