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

}  // namespace
}  // namespace orbika::persistence
