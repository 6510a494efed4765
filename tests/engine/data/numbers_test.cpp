/*
 * Checks rounding, saturating casts, counting, formatting and parsing of numbers at the values
 * where they could go wrong. Casts and counts stop at the limits of their type instead of
 * overflowing, and NaN becomes zero. Formatting covers floats and integers separately, and parsing
 * rejects whatever is not one whole finite number.
 */
#include "engine/data/numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/data/strings.h"

namespace orbika {

TEST(NumbersTest, RoundingAndCastsAreDefinedEverywhere) {
    // Halves go to the even neighbour: 2.5 gives 2 and -3.5 gives -4.
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(-3.5), -4);
    EXPECT_EQ(RoundHalfEven(0.125, 2), 0.12);
    EXPECT_EQ(RoundHalfAway(0.125, 2), 0.13);
    // Scaling by 100 would overflow to infinity here, so the value must come back untouched.
    EXPECT_EQ(RoundHalfEven(9e307, 2), 9e307);
    EXPECT_EQ(ToInt(-2.9), -2);
    EXPECT_EQ(ToInt(1e30), INT_MAX);
    EXPECT_EQ(ToInt(NAN), 0);
    // 2^63 is one more than an int64_t can hold.
    EXPECT_EQ(ToInt64(0x1p63), INT64_MAX);
    EXPECT_EQ(ToUInt64(-1), 0u);
    EXPECT_TRUE(Approximately(1000, 1000.0005f));
    EXPECT_FALSE(Approximately(0, 1e-20f));
    int count = INT_MAX - 1;
    CountUp(count);
    EXPECT_EQ(count, INT_MAX);
    CountUp(count);
    EXPECT_EQ(count, INT_MAX);
    CountUp(count, -3);
    EXPECT_EQ(count, INT_MAX - 3);
    count = INT_MIN;
    CountUp(count, -1);
    EXPECT_EQ(count, INT_MIN);
}

TEST(NumbersTest, Formats) {
    // An empty format asks for all the digits needed, while "G" gives the shorter 0.3. 1.005 is
    // stored just below the half, yet 1.01 is expected, and a negative that rounds to zero loses
    // its sign.
    const std::tuple<double, const char*, const char*> cases[] = {
        {50, "", "50"},
        {0.1 + 0.2, "", "0.30000000000000004"},
        {0.1 + 0.2, "G", "0.3"},
        {1e15, "", "1E+15"},
        {0.0001, "", "0.0001"},
        {-0.000012, "", "-1.2E-05"},
        {2.5, "0", "3"},
        {-2.5, "F0", "-3"},
        {1.005, "0.00", "1.01"},
        {999.995, "N2", "1,000.00"},
        {0.5, "0", "1"},
        {-0.004, "F2", "0.00"},
        {1.5, "0.##", "1.5"},
        {0.5, "#.##", ".5"},
        {7, "00", "07"},
        {1234567, "#,0", "1,234,567"},
        {0.75, "P0", "75 %"},
        {0, "P1", "0.0 %"},
        {0.256, "+0.#%", "+25.6%"},
        {1234.5, "E2", "1.23E+003"},
        {-HUGE_VAL, "F1", "-Infinity"},
    };
    for (const auto& [value, format, text] : cases) EXPECT_EQ(FormatNumber(value, format), text) << format;

    EXPECT_EQ(ToString(0.1f), "0.1");
    // 0.35f is slightly less than 0.35, so 0.4 needs rounding from its short decimal form.
    EXPECT_EQ(FormatNumber(0.35f, "F1"), "0.4");
    EXPECT_EQ(FormatNumber(12345678.0f, "G"), "1.234568E+07");
    EXPECT_EQ(FormatNumber(INT64_MIN, ""), "-9223372036854775808");
    EXPECT_EQ(FormatNumber(-7, "D3"), "-007");
    EXPECT_EQ(FormatNumber(10, "X2"), "0A");
    EXPECT_THROW(FormatNumber(1, "Q"), FormatError);
}

TEST(NumbersTest, ParsingTakesOnlyWholeFiniteNumbers) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_EQ(ParseDouble("-1.5e2"), -150);
    for (const char* text : {"", "1.5", "12x", "+-1", "3000000000"}) EXPECT_FALSE(ParseInt(text)) << text;
    for (const char* text : {"nan", "inf", "1e999", "1,5"}) EXPECT_FALSE(ParseDouble(text)) << text;
}

}  // namespace orbika
