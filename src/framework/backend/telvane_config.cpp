/*
 * Decides whether a backend record is live at this moment and maps records and schedules to their
 * archive fields. IsConfigAvailable asks IsInTimeRange, which runs the schedule test and turns an
 * unreadable time of day into "not available". The test combines the backend's TimeData with the
 * device's LocalTimeData, which it first brings into line with the schedule. It is not a pure
 * query: it can restart the period count, refill the occurrences and spend one of them.
 */
#include "framework/backend/telvane_config.h"

#include <algorithm>
#include <array>
#include <set>

#include "engine/core/world.h"
#include "engine/data/strings.h"
#include "engine/records/archive.h"
#include "platform/log.h"

namespace orbika::framework {
namespace {

// Indexed by day of the week with Sunday at 0. WeekDays::Fields uses the same index as the field
// name, so reordering the array would change both the day test and the stored format.
constexpr std::array kDayFlags = {&WeekDays::Sunday,   &WeekDays::Monday, &WeekDays::Tuesday, &WeekDays::Wednesday,
                                  &WeekDays::Thursday, &WeekDays::Friday, &WeekDays::Saturday};
constexpr int kDaysPerWeek = kDayFlags.size();
constexpr int kMonthsPerYear = 12;

TimeSpan LastSecondOfDay() { return {23, 59, 59}; }

// The unreadable times of day that the log has heard of, each with the record whose schedule holds it. A record is
// asked often and read anew with its config, and a schedule's period or hours may leave the text unread for a while:
// each is said once.
struct ReportedTimesOfDay {
    std::set<std::pair<std::string, std::string>> Reported;
};

// An empty text means that no limit was given and yields the fallback. Other text must parse; the
// FormatError thrown here is caught in IsInTimeRange.
TimeSpan TimeOfDayOr(const std::string& text, TimeSpan fallback) {
    if (text.empty()) return fallback;
    if (const std::optional<TimeSpan> time = TimeSpan::Parse(text)) return *time;
    throw FormatError("Not a time of day: " + text);
}

// A member that keeps its value when the backend sends null.
template <class T>
void NullableField(Archive& a, std::string_view name, T& value) {
    // The field passes through an optional that starts with the current value, so writing emits
    // that value and reading a null leaves it as it was.
    a.Property(name, std::optional<T>(value), [&](std::optional<T> read) { value = read.value_or(value); });
}

// Writes the enumerator's name in lower case, for example Week as "week". Reading goes through
// NullableField, so a null keeps the present value.
template <NamedEnum E>
void LowerCaseField(Archive& a, std::string_view name, E& value) {
    if (a.IsWriting()) return a.WriteOnly(name, ToLower(EnumName(value)));
    NullableField(a, name, value);
}

// Starts the count of periods again when the schedule's shape has changed.
void FollowShape(const TimeData& schedule, LocalTimeData& state) {
    // The comparison must come before the assignments below, which overwrite the remembered shape
    // with the new one.
    bool changed = state.LastFrequency != schedule.FrequencyType || state.LastRepeatValue != schedule.RepeatEvery ||
                   state.LastEnd != schedule.EndType;
    state.LastFrequency = schedule.FrequencyType;
    state.SetLastRepeatValue(schedule.RepeatEvery);
    state.LastEnd = schedule.EndType;

    if (schedule.FrequencyType != FrequencyEnum::Week) {
        state.LastWeekDays.reset();
    } else if (state.LastWeekDays && state.LastWeekDays != schedule.WeekDays) {
        state.LastWeekDays = schedule.WeekDays;
        changed = true;
    }
    if (changed) state.SetDateDownload();
}

// Expects FollowShape to have run, because that keeps LastRepeatValue at 1 or more and so the
// remainder defined. With a value of 3, day 6 is due (6 % 3 is 0) and day 7 is not.
bool IsInActivePeriod(const TimeData& schedule, const LocalTimeData& state, DateTime now) {
    const DateTime since = state.DateDownload;
    const auto isDue = [&](int periods) { return periods % state.LastRepeatValue == 0; };
    const int days = (now - since).Days();
    switch (schedule.FrequencyType) {
        case FrequencyEnum::Day: return isDue(days);
        case FrequencyEnum::Week:
            // The day that counts is the one on which the count started, not today.
            return isDue(days / kDaysPerWeek) && schedule.WeekDays &&
                   schedule.WeekDays->AvailableToday(since.DayOfWeek());
        case FrequencyEnum::Month:
            // Counts calendar months, not spans of days: from November 2023 to February 2024 it is
            // 12 * 1 + 2 - 11 = 3, and from 31 January to 1 February it is already 1.
            return isDue(kMonthsPerYear * (now.Year() - since.Year()) + now.Month() - since.Month());
    }
    return true;
}

}  // namespace

// An index outside 0 to 6 is logged and counts as a day that is not available.
bool WeekDays::AvailableToday(int dayOfWeek) const {
    if (dayOfWeek >= 0 && dayOfWeek < kDaysPerWeek) return this->*kDayFlags[dayOfWeek];
    Log::Error("Invalid day of week: {}", dayOfWeek);
    return false;
}

// The field names are the digits "0" for Sunday to "6" for Saturday.
void WeekDays::Fields(Archive& a) {
    for (int day = 0; day < kDaysPerWeek; ++day) a(std::to_string(day), this->*kDayFlags[day]);
}

TimeSpan TimeData::FromTimeSpan() const { return TimeOfDayOr(FromTimeString, TimeSpan()); }
TimeSpan TimeData::ToTimeSpan() const { return TimeOfDayOr(ToTimeString, LastSecondOfDay()); }
TimeSpan TimeData::EndTimeSpan() const { return TimeOfDayOr(EndTimeString, LastSecondOfDay()); }

void TimeData::Fields(Archive& a) {
    NullableField(a, "start", StartDate);
    NullableField(a, "end", EndDate);
    a("repeatEvery", RepeatEvery);
    LowerCaseField(a, "frequency", FrequencyType);
    a("weekDays", WeekDays);
    a("from", FromTimeString);
    a("to", ToTimeString);
    LowerCaseField(a, "endType", EndType);
    a("occurrences", Occurrences);
    a("endTime", EndTimeString);
}

// The value is used as a divisor in IsInActivePeriod, so 0 and negative numbers become 1.
void LocalTimeData::SetLastRepeatValue(int value) { LastRepeatValue = std::max(value, 1); }

void LocalTimeData::SetLastOccurrencesValue(int value) { LastOccurrencesValue = OccurrencesLeft = std::max(value, 0); }

// A counter that was never filled counts as 0 and gives false, so SetLastOccurrencesValue has to
// come first.
bool LocalTimeData::TryUseOccurrence() {
    OccurrencesLeft = OccurrencesLeft.value_or(0);
    if (*OccurrencesLeft <= 0) return false;
    --*OccurrencesLeft;
    return true;
}

void LocalTimeData::Fields(Archive& a) {
    a("DateDownload", DateDownload);
    a("LastRepeatValue", LastRepeatValue);
    a("LastFrequency", LastFrequency);
    a("LastEnd", LastEnd);
    a("LastWeekDays", LastWeekDays);
    a("LastOccurrencesValue", LastOccurrencesValue);
    a("OccurrencesLeft", OccurrencesLeft);
}

bool BaseTelvaneConfig::IsConfigAvailable() {
    // The status is tested first, so a disabled record never reaches the schedule and spends no
    // occurrence.
    return Status != "disabled" && IsInTimeRange() && !Id.empty() && !Name.empty();
}

bool BaseTelvaneConfig::IsInTimeRange() {
    if (!TimeData) return true;
    try {
        return IsInSchedule();
    } catch (const FormatError& error) {
        // A schedule that cannot be read keeps its record off, as an unknown day of the week does.
        if (Global<ReportedTimesOfDay>().Reported.emplace(Id, error.what()).second) {
            Log::Error("BaseTelvaneConfig.IsInTimeRange: {} in the schedule of \"{}\"; the record is not available",
                       error.what(), Id);
        }
        return false;
    }
}

bool BaseTelvaneConfig::IsInSchedule() {
    if (!LocalTimeData) LocalTimeData.emplace();
    const auto& schedule = *TimeData;
    auto& state = *LocalTimeData;
    // Must precede the period test, which reads the start of the count and the repeat value from
    // the state.
    FollowShape(schedule, state);

    const DateTime now = DateTime::Now();
    if (now < schedule.StartDate) return false;
    // The end is a date plus a time of day. An end date of 10 May at midnight with an empty end
    // time stays live up to and including 23:59:59 on that day.
    if (schedule.EndType == EndType::End && now > schedule.EndDate + schedule.EndTimeSpan()) return false;
    if (!IsInActivePeriod(schedule, state, now)) return false;
    // The start is inclusive and the end exclusive: from 09:00 to 17:00 is live at 09:00 but no
    // longer at 17:00.
    if (now.TimeOfDay() < schedule.FromTimeSpan() || now.TimeOfDay() >= schedule.ToTimeSpan()) return false;
    if (schedule.EndType != EndType::Occurrences) return true;

    // A changed number in the schedule refills the counter; an unchanged one leaves the remaining
    // count alone.
    if (state.LastOccurrencesValue != schedule.Occurrences) state.SetLastOccurrencesValue(schedule.Occurrences);
    // Spending comes last, so a test that fails for another reason costs nothing. With 3
    // occurrences, three tests succeed and the fourth gives false.
    return now.TimeOfDay() < schedule.EndTimeSpan() && state.TryUseOccurrence();
}

void BaseTelvaneConfig::SetLocalTimeData(std::optional<framework::LocalTimeData> localTimeData) {
    LocalTimeData = localTimeData.value_or(framework::LocalTimeData());
}

void BaseTelvaneConfig::Fields(Archive& a) {
    a("id", Id);
    a("name", Name);
    a("description", Description);
    a("time", TimeData);
    a("audience", Audience);
    a("tags", Tags);
    a("status", Status);
}

}  // namespace orbika::framework
