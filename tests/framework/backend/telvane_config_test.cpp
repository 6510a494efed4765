/*
 * Checks when a scheduled record counts as available, by building it from JSON and moving the
 * world's clock around it. Testing a record changes it: the first range test starts its repeat
 * count, and a positive availability test spends an occurrence. The number and order of the calls
 * are therefore part of what is tested.
 */
#include "framework/backend/telvane_config.h"

#include "engine/records/archive.h"
#include "support/world_test.h"

namespace orbika::framework {
namespace {

// The clock starts at noon on Monday 7 January 2030.
class TelvaneConfigTest : public test::WorldTest {
protected:
    // The schedule is pasted between the braces of "time", so it must be bare JSON members parted
    // by commas.
    static BaseTelvaneConfig Scheduled(const std::string& schedule) {
        return FromJsonText<BaseTelvaneConfig>(R"({"id": "1", "name": "Offer", "time": {)" + schedule + "}}");
    }

    void PassDays(double days) { Host.Clock().MoveWallClock(TimeSpan::FromDays(days).TotalSeconds()); }
};

TEST_F(TelvaneConfigTest, SchedulesDecideAvailability) {
    struct Case {
        const char* Schedule;
        double DaysAfterDownload;
        bool IsAvailable;
    };
    // One day on is noon of 8 January: an end date without a time still covers it, while an
    // endTime of 11:00 has closed it. Hours include their start and exclude their end, so at 12:00
    // "from" 12:00 is open and "to" 12:00 is shut. In the month row, 25 days on is 1 February, the
    // month skipped.
    const Case cases[] = {
        {R"("start": null)", 3, true},
        {R"("start": "2030-01-09T00:00:00")", 1, false},
        {R"("endType": "end", "end": "2030-01-08T00:00:00")", 1, true},
        {R"("endType": "end", "end": "2030-01-08T00:00:00", "endTime": "11:00")", 1, false},
        {R"("repeatEvery": 2)", 1, false},
        {R"("repeatEvery": 2)", 2.25, true},
        {R"("frequency": "week", "repeatEvery": 2, "weekDays": {"1": true})", 3, true},
        {R"("frequency": "week", "repeatEvery": 2, "weekDays": {"1": true})", 7, false},
        {R"("frequency": "week", "repeatEvery": 1, "weekDays": {"2": true})", 1, false},
        {R"("frequency": "week", "repeatEvery": 1)", 0, false},
        {R"("frequency": "month", "repeatEvery": 2)", 25, false},
        {R"("from": "12:00", "to": "12:30:00")", 0, true},
        {R"("to": "12:00")", 0, false},
    };
    for (const Case& test : cases) {
        BaseTelvaneConfig config = Scheduled(test.Schedule);
        // Called for its effect alone: the repeat count begins here on day 0, so "repeatEvery": 2
        // is off on day 1 and on again at 2.25.
        config.IsInTimeRange();
        PassDays(test.DaysAfterDownload);
        EXPECT_EQ(config.IsConfigAvailable(), test.IsAvailable) << test.Schedule << ", day " << test.DaysAfterDownload;
        // Each row must begin at the same Monday noon.
        PassDays(-test.DaysAfterDownload);
    }
}

TEST_F(TelvaneConfigTest, EveryPositiveTestSpendsAnOccurrenceUntilTheBudgetChanges) {
    BaseTelvaneConfig config = Scheduled(R"("endType": "occurrences", "occurrences": 1)");
    // Case matters: "disabled" turns the record off and "Disabled" does not. The refused test
    // spends nothing, which leaves the single occurrence for the next one.
    config.Status = "disabled";
    EXPECT_FALSE(config.IsConfigAvailable());
    config.Status = "Disabled";
    EXPECT_TRUE(config.IsConfigAvailable());
    EXPECT_FALSE(config.IsConfigAvailable());

    config.TimeData->Occurrences = 2;
    EXPECT_TRUE(config.IsConfigAvailable());
    EXPECT_EQ(ToJson(config)["time"].GetString("endType"), "occurrences");
}

TEST_F(TelvaneConfigTest, AnUnreadableTimeOfDayKeepsTheRecordOffAndIsLoggedOncePerText) {
    const char* const schedules[] = {
        R"("from": "8 o'clock")",
        R"("to": "12h30")",
        R"("endType": "end", "endTime": "noon")",
        R"("endType": "occurrences", "occurrences": 1, "endTime": "midnight")",
    };
    for (const char* schedule : schedules) {
        BaseTelvaneConfig config = Scheduled(schedule);
        for (int call = 0; call < 3; ++call) EXPECT_FALSE(config.IsConfigAvailable()) << schedule;
        // The record read anew, as it is with its config.
        EXPECT_FALSE(Scheduled(schedule).IsConfigAvailable()) << schedule;
        // Four tests over two records give one line, so the memory of what was logged is kept by
        // text and outlives a record.
        EXPECT_EQ(Logs.Count("Not a time of day"), 1) << schedule;
        Logs.Claim("Not a time of day");
    }

    // Its hours open each afternoon, and only then is the end of them read.
    BaseTelvaneConfig afternoons = Scheduled(R"("from": "13:00", "to": "late")");
    for (int day = 0; day < 2; ++day) {
        EXPECT_FALSE(afternoons.IsConfigAvailable());
        PassDays(2.0 / 24);
        EXPECT_FALSE(afternoons.IsConfigAvailable());
        PassDays(22.0 / 24);
    }
    EXPECT_EQ(Logs.Count("Not a time of day: late"), 1);
    Logs.Claim("Not a time of day");

    // Once it reads, the record is available, with the occurrence that the unreadable tests did not spend.
    BaseTelvaneConfig config = Scheduled(R"("endType": "occurrences", "occurrences": 1, "endTime": "noon")");
    EXPECT_FALSE(config.IsConfigAvailable());
    config.TimeData->EndTimeString = "23:00";
    EXPECT_TRUE(config.IsConfigAvailable());
    EXPECT_FALSE(config.IsConfigAvailable());
    // The occurrence is already spent, so a false result alone would prove nothing. The log line
    // shows that the end time is still read.
    config.TimeData->EndTimeString = "evening";
    EXPECT_FALSE(config.IsConfigAvailable());
    EXPECT_EQ(Logs.Count("Not a time of day: evening"), 1);
    Logs.Claim("Not a time of day");
}

TEST_F(TelvaneConfigTest, AChangedShapeRestartsTheCount) {
    BaseTelvaneConfig config = Scheduled(R"("repeatEvery": 2)");
    config.IsInTimeRange();
    PassDays(1);
    // Day 1 would be off in a cycle of 2 or of 3. The record is on because the change makes the
    // current day the first of a new count.
    config.TimeData->RepeatEvery = 3;
    EXPECT_TRUE(config.IsInTimeRange());
}

}  // namespace
}  // namespace orbika::framework
