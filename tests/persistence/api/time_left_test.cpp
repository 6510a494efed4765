#include <gtest/gtest.h>

#include <cmath>

#include "persistence/api/time_provider.h"
#include "support/log_capture.h"

namespace orbika::persistence {
namespace {

// A countdown past the config's length is one that a longer wait published before wrote, and is told so as it is cut;
// what no config makes, and one past the length that its own record names, is told as damage.
TEST(TimeLeftTest, TellsAWaitThatTheConfigShortensFromDamage) {
    constexpr const char* kCut =
        "Save: Left: 1200 s were left of a longer wait published before; the wait is cut to "
        "the config's 900 s";
    const struct {
        double Left;
        LengthOf Whose;
        double Held;
        const char* Warning;
    } rows[] = {
        {600, LengthOf::Config, 600, nullptr},
        {900, LengthOf::Config, 900, nullptr},
        {0, LengthOf::Config, 0, nullptr},
        {1200, LengthOf::Config, 900, kCut},
        {1e11, LengthOf::Config, 900, "Save: Left: 100000000000 s were left of a longer wait"},
        {1200, LengthOf::Record, 900, "Save: Left: 1200 is outside 0 to 900; it is held to 900"},
        {-5, LengthOf::Config, 0, "Save: Left: -5 is outside 0 to 900; it is held to 0"},
        {1e18, LengthOf::Config, 900, "Save: Left: 1E+18 is outside 0 to 900; it is held to 900"},
        {NAN, LengthOf::Config, 900, "Save: Left: NaN is outside 0 to 900; it is held to 900"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Left);
        test::LogCapture logs;
        double left = row.Left;
        EXPECT_EQ(CapTimeLeft(left, 900.0, "Save: Left", row.Whose), row.Warning != nullptr);
        EXPECT_EQ(left, row.Held);
        if (row.Warning) {
            EXPECT_TRUE(logs.Claim(row.Warning));
        }
        for (const auto& line : logs.Lines()) ADD_FAILURE() << line.Text;
    }
    // A float countdown is told as it was saved.
    test::LogCapture logs;
    float left = 1200;
    EXPECT_TRUE(CapTimeLeft(left, 900.f, "Save: Left"));
    EXPECT_TRUE(logs.Claim(kCut));
}

}  // namespace
}  // namespace orbika::persistence
