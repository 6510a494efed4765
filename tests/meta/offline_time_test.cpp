#include "meta/offline_time/offline_manager.h"
#include "support/context_test.h"

namespace orbika::meta {
namespace {

class OfflineTimeTest : public test::ContextTest {
public:
    OfflineTimeTest() {
        RegisterOfflineTimeContent();
        Install<OfflineSystemInstaller>();
        Boot();
    }

    double SecondsAway() { return Get<IOfflineTimeManager>().GetOfflineTimeSpan().TotalSeconds(); }
};

TEST_F(OfflineTimeTest, ALaunchCountsFromTheLastLeaveAndNeverBackwards) {
    EXPECT_EQ(SecondsAway(), 0);
    TheWorld.SetFocus(false);
    Host.Clock().MoveWallClock(12600);
    Reboot();
    EXPECT_NEAR(SecondsAway(), 12600, 1);

    Host.Clock().MoveWallClock(-20000);
    Reboot();
    EXPECT_EQ(SecondsAway(), 0);
}

TEST_F(OfflineTimeTest, RegainedFocusHandsOutTheTimeAwayButAPauseRecordsNothing) {
    TheWorld.SetPaused(true);
    TheWorld.SetPaused(false);
    EXPECT_FALSE(Saves.Has("OfflineTime"));

    double heard = 0;
    Get<IOfflineTimeManager>().OnSoftStart.Add(this, [&](TimeSpan away) { heard = away.TotalSeconds(); });
    TheWorld.SetFocus(false);
    Host.Advance(300);
    TheWorld.SetFocus(true);
    EXPECT_NEAR(heard, 300, 0.01);
}

}  // namespace
}  // namespace orbika::meta
