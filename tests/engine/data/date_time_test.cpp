/*
 * Exercises dates, time spans and versions through their text, JSON and arithmetic. The date tests
 * run in a world fixture whose host clock gives a fixed present and a zone offset that a test can
 * set. Text that does not parse in full must give an empty result, and arithmetic past either end
 * of the range must stop there.
 */
#include "engine/data/date_time.h"

#include "engine/data/version.h"
#include "engine/records/archive.h"
#include "support/world_test.h"

namespace orbika {

class DateTimeTest : public test::WorldTest {};

TEST_F(DateTimeTest, KnowsTheCalendar) {
    // From 23:30:05 on 28 February, an hour and a half leads to 01:00:05 on the 29th, because 2024
    // is a leap year.
    const DateTime leapDay = DateTime(2024, 2, 28, 23, 30, 5).AddHours(1.5).AddSeconds(0.25);

    EXPECT_EQ(leapDay.ToString(), "02/29/2024 01:00:05");
    EXPECT_EQ(leapDay.ToString("yyMMddHHmmssffffff"), "240229010005250000");
    EXPECT_EQ(leapDay.DayOfWeek(), 4);
    // January's 31 days plus 29 make 60, so counting starts at one.
    EXPECT_EQ(leapDay.DayOfYear(), 60);
    EXPECT_EQ(DateTime::ParseExact("29.02.2024-01.00.05", "dd.MM.yyyy-HH.mm.ss"), leapDay.AddSeconds(-0.25));
    EXPECT_EQ(DateTime::Parse("02/29/2024"), leapDay.Date());
    EXPECT_EQ(DateTime::MaxValue().ToIsoString(), "9999-12-31T23:59:59.9999999");
    for (const char* text : {"", "2023-02-29", "2024-01-01T24:00", "2024-01-01T10:00+", "2024-01-01x"}) {
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    }
}

TEST_F(DateTimeTest, ConvertsThroughTheDevicesZone) {
    // At 3.5 hours behind, 08:30 local is 12:00 universal, which is also 14:00 at +02:00. The gap
    // between the two second counts is 3.5 * 3600 = 12600.
    Host.Clock().SetLocalOffsetTicks(TimeSpan::FromHours(-3.5).Ticks());
    const DateTime now = DateTime::Now();

    EXPECT_EQ(ToJsonText(now), R"("2030-01-07T08:30:00-03:30")");
    EXPECT_EQ(FromJsonText<DateTime>(R"("2030-01-07T14:00:00+02:00")"), now);
    EXPECT_EQ(now.ToUniversalTime(), DateTime::UtcNow());
    EXPECT_EQ(now.ToUnixSeconds() - now.ToWallSeconds(), 12600);
    EXPECT_EQ(DateTime::FromUnixSeconds(now.ToUnixSeconds()).ToLocalTime(), now);
    EXPECT_EQ(DateTime::FromFileTime(now.ToFileTime()), now);
}

TEST_F(DateTimeTest, ExtremesStopAtTheEndsOfTheRange) {
    EXPECT_LT((DateTime() - DateTime::Now()).TotalDays(), -700000);
    EXPECT_EQ(DateTime().AddDays(-1), DateTime());
    EXPECT_EQ(DateTime::Now().AddSeconds(1e300), DateTime::MaxValue());
    EXPECT_EQ(TimeSpan::FromSeconds(NAN), TimeSpan());
    EXPECT_EQ(FromJsonText<DateTime>(ToJsonText(DateTime())), DateTime());
}

TEST(TimeSpanTest, WritesAndReadsText) {
    // 90000 seconds are one day and one hour. 1.2346 comes out as 1.235, and since the parsed text
    // must equal the span, FromSeconds itself rounds to milliseconds.
    const std::pair<double, const char*> cases[] = {
        {0, "00:00:00"}, {3725, "01:02:05"}, {-90000, "-1.01:00:00"}, {1.2346, "00:00:01.2350000"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(TimeSpan::FromSeconds(seconds).ToString(), text);
        EXPECT_EQ(TimeSpan::Parse(text), TimeSpan::FromSeconds(seconds));
    }
    EXPECT_EQ(TimeSpan(1, 2, 3, 4).ToString("hh\\:mm"), "02:03");
    for (const char* text : {"", "5", "1:60", "1.:00", "01:00:00x"}) EXPECT_FALSE(TimeSpan::Parse(text)) << text;
}

TEST(VersionTest, AMissingPartRanksBelowZero) {
    EXPECT_LT(Version::Parse("1.2"), Version::Parse("1.2.0"));
    // Parts compare as numbers, so 9 ranks below 10.
    EXPECT_LT(Version::Parse("1.9.5"), Version::Parse("1.10"));
    EXPECT_EQ(ToJsonText(FromJsonText<Version>(R"("1.2.3.4")")), R"("1.2.3.4")");
    for (const char* text : {"1", "1.2.3.4.5", "1.4.0b", "1.-2", "1..2"}) EXPECT_FALSE(Version::Parse(text)) << text;
}

}  // namespace orbika
