#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/data/date_time.h"
#include "engine/data/enums.h"

namespace orbika {
class Archive;
}

// The records that the backend delivers, and the schedules that say when one is live.
namespace orbika::framework {

enum class FrequencyEnum { Day, Week, Month };
ORBIKA_ENUM(FrequencyEnum, Day, Week, Month)

enum class EndType { Never, End, Occurrences };
ORBIKA_ENUM(EndType, Never, End, Occurrences)

struct WeekDays {
    bool Sunday = false;
    bool Monday = false;
    bool Tuesday = false;
    bool Wednesday = false;
    bool Thursday = false;
    bool Friday = false;
    bool Saturday = false;

    // Sunday is 0.
    bool AvailableToday(int dayOfWeek) const;
    bool operator==(const WeekDays&) const = default;
    void Fields(Archive& a);
};

// A schedule. Its dates are compared with the device's local time as they stand.
struct TimeData {
    DateTime StartDate{1970, 1, 1};
    DateTime EndDate{9999, 1, 1};
    int RepeatEvery = 0;
    FrequencyEnum FrequencyType = FrequencyEnum::Day;
    std::optional<framework::WeekDays> WeekDays;
    std::string FromTimeString;
    std::string ToTimeString;
    framework::EndType EndType = framework::EndType::Never;
    int Occurrences = 0;
    std::string EndTimeString;

    // The three times of day. A text that is none throws FormatError.
    TimeSpan FromTimeSpan() const;
    TimeSpan ToTimeSpan() const;
    TimeSpan EndTimeSpan() const;

    void Fields(Archive& a);
};

// What the device remembers of a schedule.
struct LocalTimeData {
    // Periods are counted from here.
    DateTime DateDownload = DateTime::Now();
    int LastRepeatValue = 1;
    FrequencyEnum LastFrequency = FrequencyEnum::Day;
    EndType LastEnd = EndType::Never;
    std::optional<WeekDays> LastWeekDays;
    std::optional<int> LastOccurrencesValue;
    std::optional<int> OccurrencesLeft;

    void SetDateDownload() { DateDownload = DateTime::Now(); }
    void SetLastRepeatValue(int value);
    // Refills what is left, too.
    void SetLastOccurrencesValue(int value);
    bool TryUseOccurrence();

    void Fields(Archive& a);
};

// The base of the backend's configuration records.
class BaseTelvaneConfig {
public:
    virtual ~BaseTelvaneConfig() = default;

    // Each positive schedule test of a record that ends by occurrences spends one of them.
    virtual bool IsConfigAvailable();
    // False while a time of day that the test needs does not read as one; the log hears of each such text once.
    virtual bool IsInTimeRange();
    // Without a state, counting starts now.
    void SetLocalTimeData(std::optional<framework::LocalTimeData> localTimeData);

    void Fields(Archive& a);

    std::string Id;
    std::string Name;
    std::string Description;
    // Without one the record is always available.
    std::optional<framework::TimeData> TimeData;
    std::string Audience;
    std::vector<std::string> Tags;
    std::string Status;
    // No part of the record's JSON.
    std::optional<framework::LocalTimeData> LocalTimeData;

private:
    bool IsInSchedule();
};

}  // namespace orbika::framework
