#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbika {

class Json;

// A length of time in ticks of 100 ns. Arithmetic stops at about 14,000 years either way instead of overflowing.
class TimeSpan {
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
    TimeSpan(int days, int hours, int minutes, int seconds);

    static TimeSpan FromTicks(int64_t ticks);
    // These round to whole milliseconds, and take NaN to zero.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds) { return FromMilliseconds(seconds * 1000); }
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
    static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600); }
    static TimeSpan FromDays(double days) { return FromSeconds(days * 86400); }
    static TimeSpan Largest() { return FromTicks(INT64_MAX); }

    // The components, which all have the span's sign.
    int Days() const { return static_cast<int>(_ticks / kTicksPerDay); }
    int Hours() const { return static_cast<int>(_ticks / kTicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(_ticks / kTicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(_ticks / kTicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(_ticks / kTicksPerMillisecond % 1000); }

    // The whole span in one unit.
    int64_t Ticks() const { return _ticks; }
    double TotalDays() const { return static_cast<double>(_ticks) / kTicksPerDay; }
    double TotalHours() const { return static_cast<double>(_ticks) / kTicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(_ticks) / kTicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(_ticks) / kTicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(_ticks) / kTicksPerMillisecond; }

    TimeSpan Abs() const { return _ticks < 0 ? -*this : *this; }
    TimeSpan operator-() const { return FromTicks(-_ticks); }
    TimeSpan operator+(TimeSpan other) const { return FromTicks(_ticks + other._ticks); }
    TimeSpan operator-(TimeSpan other) const { return FromTicks(_ticks - other._ticks); }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    auto operator<=>(const TimeSpan&) const = default;

    // Without a pattern: [-][d.]hh:mm:ss[.fffffff]. A pattern, such as "hh:mm", has the letters d h m s f and no sign.
    std::string ToString(std::string_view pattern = {}) const;
    static std::optional<TimeSpan> Parse(std::string_view text);
    Json ToJson() const;
    static TimeSpan FromJson(const Json& json);

private:
    int64_t _ticks = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };

// A reading of a calendar and a clock, in ticks of 100 ns since the start of year 1, which is the default value.
// Arithmetic stops at the years 1 and 9999. The kind matters only to conversions: comparing and subtracting ignore it.
class DateTime {
public:
    constexpr DateTime() = default;
    // Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime MinValue() { return {}; }
    static DateTime MaxValue() { return FromTicks(INT64_MAX); }

    // The device's clock, which the player can set. Rewards should go by the game's ITimeProvider.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today() { return Now().Date(); }

    int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    // Sunday is 0.
    int DayOfWeek() const { return static_cast<int>((_ticks / TimeSpan::kTicksPerDay + 1) % 7); }
    // The first of January is 1.
    int DayOfYear() const { return (*this - DateTime(Year(), 1, 1)).Days() + 1; }
    DateTime Date() const { return *this - TimeOfDay(); }
    TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(_ticks % TimeSpan::kTicksPerDay); }

    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    DateTime operator+(TimeSpan span) const { return FromTicks(_ticks + span.Ticks(), _kind); }
    DateTime operator-(TimeSpan span) const { return FromTicks(_ticks - span.Ticks(), _kind); }
    TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(_ticks - other._ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    bool operator==(DateTime other) const { return _ticks == other._ticks; }
    std::strong_ordering operator<=>(DateTime other) const { return _ticks <=> other._ticks; }

    // Between the device's zone and UTC. An unspecified kind is taken to be the one that needs converting.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    // This reading minus UTC.
    TimeSpan UtcOffset() const;

    // True Unix time; the result of FromUnixSeconds is in UTC.
    int64_t ToUnixSeconds() const { return ToUniversalTime().ToWallSeconds(); }
    static DateTime FromUnixSeconds(int64_t seconds) { return FromWallSeconds(seconds, DateTimeKind::Utc); }
    // Seconds since 1970 as this very clock reads, whatever its zone. Of a local time, this is the game's time stamp.
    int64_t ToWallSeconds() const;
    static DateTime FromWallSeconds(int64_t seconds, DateTimeKind kind = DateTimeKind::Local);
    // UTC ticks since the start of 1601.
    int64_t ToFileTime() const { return (ToUniversalTime() - DateTime(1601, 1, 1)).Ticks(); }
    static DateTime FromFileTime(int64_t ticks);

    // A pattern has the letters y M d H h m s f; without one it is "MM/dd/yyyy HH:mm:ss".
    std::string ToString(std::string_view pattern = {}) const;
    // Such as "2030-01-07T12:00:00.5+02:00". UTC ends in "Z", and an unspecified kind has no zone.
    std::string ToIsoString() const;
    // Takes what ToString and ToIsoString give, or only the date of either. A zone offset gives a local time.
    static std::optional<DateTime> Parse(std::string_view text);
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern);
    Json ToJson() const;
    static DateTime FromJson(const Json& json);

private:
    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace orbika
