#include "persistence/api/periods_begun.h"

#include <gtest/gtest.h>

namespace orbika::persistence {
namespace {

constexpr int64_t kDay = 86400;

// A date is named once, however often it is added, as each start adds the day that it finds itself in, and however
// often a record or the preferences name it: so the days kept are the last ones begun, and one begun before a day of
// many starts is still known.
TEST(PeriodsBegunTest, NamesEachPeriodOnce) {
    PeriodsBegun begun;
    EXPECT_TRUE(begun.Add(0));
    EXPECT_TRUE(begun.Add(kDay));
    for (size_t k = 0; k <= PeriodsBegun::kKept; ++k) EXPECT_FALSE(begun.Add(kDay));
    EXPECT_EQ(begun.Starts(), (std::vector<int64_t>{0, kDay}));
    EXPECT_EQ(begun.Latest(), kDay);

    for (const PeriodsBegun& read :
         {PeriodsBegun({0, kDay, 0, kDay, kDay}), PeriodsBegun::FromText("0 86400 0 86400 86400")}) {
        EXPECT_EQ(read.Starts(), (std::vector<int64_t>{0, kDay}));
        EXPECT_EQ(read.FirstNotBegunFrom(0, [](int64_t day) { return std::optional(day + kDay); }), 2 * kDay);
    }
}

// Of more periods than are kept, the earliest are forgotten.
TEST(PeriodsBegunTest, KeepsTheLastPeriodsBegun) {
    std::vector<int64_t> days;
    for (size_t k = 0; k <= PeriodsBegun::kKept; ++k) days.push_back(static_cast<int64_t>(k) * kDay);
    const PeriodsBegun begun(days);
    EXPECT_EQ(begun.Starts(), std::vector<int64_t>(days.begin() + 1, days.end()));
    EXPECT_EQ(PeriodsBegun::FromText(begun.ToText()).Starts(), begun.Starts());
}

// Today, day 0, begun, and a clock moved ahead a day at a time, more often than are kept, while the game's reckoning
// reads today still: the bound drops the days begun before today and those that the moves began earliest, never today,
// nor the latest begun; a record of as many as are kept, as an earlier build wrote it, reads whole, and the next day
// added to it keeps today too. Where no reckoning is told, the earliest go, as before.
TEST(PeriodsBegunTest, KeepsThePeriodThatStandsWhateverTheMovesAhead) {
    for (const int moves : {32, 33, 100}) {
        SCOPED_TRACE(moves);
        PeriodsBegun begun;
        for (int64_t day = -5; day <= 0; ++day) begun.Add(day * kDay, day * kDay);
        for (int64_t day = 1; day <= moves; ++day) begun.Add(day * kDay, 0);
        EXPECT_EQ(begun.Starts().size(), PeriodsBegun::kKept);
        EXPECT_TRUE(begun.Has(0)) << "today pushed out";
        EXPECT_EQ(begun.Latest(), moves * kDay);
        EXPECT_FALSE(begun.Has(kDay)) << "a later move ahead dropped before the earliest";
        EXPECT_TRUE(begun.Has((moves - 30) * kDay));
        // The reckoning on into tomorrow, which the bound dropped: today, the latest begun up to it, stands.
        begun.Add((moves + 1) * kDay, kDay);
        EXPECT_TRUE(begun.Has(0)) << "today pushed out once the reckoning read tomorrow";
    }
    std::vector<int64_t> written;
    for (size_t k = 0; k < PeriodsBegun::kKept; ++k) written.push_back(static_cast<int64_t>(k) * kDay);
    PeriodsBegun read = PeriodsBegun::FromText(PeriodsBegun(written).ToText());
    EXPECT_EQ(read.Starts(), written);
    read.Add(100 * kDay, 0);
    EXPECT_TRUE(read.Has(0)) << "today pushed out of a record read back";
    EXPECT_FALSE(read.Has(kDay));
    read.Add(101 * kDay);
    EXPECT_FALSE(read.Has(0)) << "kept with no reckoning told";
}

// The one rule of which day begins as a wait ends, for the chests and the day's and the week's sets alike: days 0 to 5,
// some begun, with the clock reading day 2.
TEST(PeriodsBegunTest, BeginsTheClocksPeriodTheNextOrNone) {
    const auto next = [](int64_t day) { return day < 5 * kDay ? std::optional(day + kDay) : std::nullopt; };
    constexpr double kHalf = kDay / 2.0;
    struct Case {
        const char* Name;
        std::vector<int64_t> Begun;
        PeriodsBegun::NowReads Now;
        std::optional<int64_t> Begins;
    };
    const PeriodsBegun::NowReads clock{.Clock = 2 * kDay, .LeftOfIt = kHalf + 60, .Length = kDay};
    const auto with = [&clock](auto change) {
        PeriodsBegun::NowReads now = clock;
        change(now);
        return now;
    };
    const auto heldRunOutLate = with([](auto& now) {
        now.Held = now.HeldRunOut = now.PeriodPassed = true;
        now.LeftOfIt = kHalf - 60;
    });
    for (const Case& c : std::vector<Case>{
             {"the clock's day, not begun", {0, kDay}, clock, 2 * kDay},
             {"a planned day after it, held",
              {0, kDay},
              with([](auto& now) {
                  now.Planned = 3 * kDay;
                  now.Held = true;
              }),
              std::nullopt},
             {"a planned day after it, the hold run out",
              {0, kDay},
              with([](auto& now) {
                  now.Planned = 3 * kDay;
                  now.Held = now.HeldRunOut = true;
              }),
              3 * kDay},
             {"a clock moved forward past the planned day",
              {0, kDay},
              with([](auto& now) { now.Planned = kDay; }),
              2 * kDay},
             {"a planned day begun, the clock's not",
              {0, 3 * kDay},
              with([](auto& now) { now.Planned = 3 * kDay; }),
              2 * kDay},
             {"a hold run out with more than half the day left",
              {0, kDay},
              with([](auto& now) { now.Held = now.HeldRunOut = true; }),
              2 * kDay},
             {"a hold run out late in the day", {0, kDay}, heldRunOutLate, 3 * kDay},
             // Passed over, the clock's day would never come: it begins, cut short.
             {"a hold run out late in the day, the next begun", {0, kDay, 3 * kDay}, heldRunOutLate, 2 * kDay},
             {"the clock's day begun, a whole day not passed", {0, kDay, 2 * kDay}, clock, std::nullopt},
             {"the clock's day begun and a whole day passed",
              {0, kDay, 2 * kDay, 3 * kDay},
              with([](auto& now) { now.PeriodPassed = true; }),
              4 * kDay},
             {"every day to the calendar's end begun",
              {2 * kDay, 3 * kDay, 4 * kDay, 5 * kDay},
              with([](auto& now) { now.PeriodPassed = true; }),
              std::nullopt},
         }) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(PeriodsBegun(c.Begun).ToBegin(c.Now, next), c.Begins);
    }
}

}  // namespace
}  // namespace orbika::persistence
