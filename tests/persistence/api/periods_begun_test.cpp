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

// Of more periods begun up to the one that the game's reckoning of the moment reads than are kept, the earliest are
// forgotten; a record read back holds them as written.
TEST(PeriodsBegunTest, KeepsTheLastPeriodsBegun) {
    PeriodsBegun begun;
    std::vector<int64_t> days;
    for (size_t k = 0; k <= PeriodsBegun::kKept; ++k) {
        const int64_t day = static_cast<int64_t>(k) * kDay;
        days.push_back(day);
        begun.Add(day, day);
    }
    EXPECT_EQ(begun.Starts(), std::vector<int64_t>(days.begin() + 1, days.end()));
    EXPECT_EQ(PeriodsBegun::FromText(begun.ToText()).Starts(), begun.Starts());
}

// Today, day 0, begun after five days before it, and a clock moved ahead a day at a time, more often than the few
// days before today are kept, while the reckoning reads today still: today and every day that the moves began are
// kept, and, read back, the record holds them all, as one of an earlier build with as many as were kept reads whole.
// Past a year of such days the earliest ahead go, never today nor the latest. Once the time that passes reaches them,
// the days ahead are days before the one that stands and the few are kept of them.
TEST(PeriodsBegunTest, KeepsTodayAndTheDaysBegunAheadUntilTheyCome) {
    const auto moved = [](int moves) {
        PeriodsBegun begun;
        for (int64_t day = -5; day <= 0; ++day) begun.Add(day * kDay, day * kDay);
        for (int64_t day = 1; day <= moves; ++day) begun.Add(day * kDay, 0);
        return begun;
    };
    for (const int moves : {32, 33, 100}) {
        SCOPED_TRACE(moves);
        const PeriodsBegun begun = moved(moves);
        for (int64_t day = -5; day <= moves; ++day) EXPECT_TRUE(begun.Has(day * kDay)) << day;
        EXPECT_EQ(begun.Latest(), moves * kDay);
        EXPECT_EQ(PeriodsBegun::FromText(begun.ToText()).Starts(), begun.Starts());
    }
    const int most = static_cast<int>(PeriodsBegun::kKeptAhead);
    PeriodsBegun begun = moved(most + 10);
    EXPECT_TRUE(begun.Has(0)) << "today pushed out";
    EXPECT_FALSE(begun.Has(10 * kDay));
    EXPECT_TRUE(begun.Has(11 * kDay));
    EXPECT_EQ(begun.Latest(), (most + 10) * kDay);
    begun.Add((most + 11) * kDay, (most + 11) * kDay);
    EXPECT_EQ(begun.Starts().size(), PeriodsBegun::kKept);
    EXPECT_EQ(begun.Starts().front(), (most + 11 - static_cast<int64_t>(PeriodsBegun::kKept) + 1) * kDay);

    std::vector<int64_t> written;
    for (size_t k = 0; k < PeriodsBegun::kKept; ++k) written.push_back(static_cast<int64_t>(k) * kDay);
    PeriodsBegun read = PeriodsBegun::FromText(PeriodsBegun(written).ToText());
    EXPECT_EQ(read.Starts(), written);
    read.Add(100 * kDay, 0);
    EXPECT_TRUE(read.Has(0) && read.Has(kDay)) << "the days of a record read back pushed out by a move ahead";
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

// Days before today begun after it, as a clock or a zone moved back begins them, more of them than are kept, while the
// reckoning reads today: the earliest added of them go, and today, the one that stands, stays however early it was
// added, as does the latest begun.
TEST(PeriodsBegunTest, KeepsTodayOverMoreDaysBegunBeforeIt) {
    PeriodsBegun begun;
    begun.Add(0, 0);
    const auto before = static_cast<int64_t>(PeriodsBegun::kKept) + 8;
    for (int64_t day = 1; day <= before; ++day) begun.Add(-day * kDay, 0);
    EXPECT_TRUE(begun.Has(0)) << "today pushed out";
    EXPECT_EQ(begun.Latest(), -before * kDay);
    EXPECT_EQ(begun.Starts().size(), PeriodsBegun::kKept);
    EXPECT_FALSE(begun.Has(-kDay));
}

}  // namespace
}  // namespace orbika::persistence
