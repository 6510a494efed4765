/*
 * Checks placeholder filling with widths, format strings and escaped braces, and that malformed
 * formats throw.
 */
#include "engine/data/format.h"

#include <gtest/gtest.h>

namespace orbika {

TEST(FormatTest, FillsPlaceholders) {
    EXPECT_EQ(Format("{1} of {0}, {1:0.00}", 3, 2.5f), "2.5 of 3, 2.50");
    // Width counts characters, not bytes, so the two-byte "é" gets two spaces; a negative width
    // aligns left.
    EXPECT_EQ(Format("[{0,3}|{1,-3:00}|{2}]", "é", 7, true), "[  é|07 |True]");
    EXPECT_EQ(Format("{{{0:hh:mm}}}", TimeSpan(1, 30, 0)), "{01:30}");
    EXPECT_EQ(Format("{0}", std::string("{1}")), "{1}");
}

TEST(FormatTest, ReportsMalformedFormats) {
    for (const char* format : {"{1}", "{0", "0}", "{}", "{a}", "{-1}", "{0,x}", "{0,2000000000}", "{0:Q}"}) {
        EXPECT_THROW(Format(format, 1), FormatError) << format;
    }
}

}  // namespace orbika
