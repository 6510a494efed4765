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

    double Heard = -1;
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

// Each return leaves, lets real time pass, moves the calendar or the zone and comes back by a start or a regain of
// focus. The time away counts on the absolute clock from the latest moment seen, so no move is paid as time away, and
// none pays twice for a time that was seen or paid already.
TEST_F(OfflineTimeTest, TimeAwayIsCountedOnceWhateverTheClockAndTheZoneDo) {
    constexpr double kHour = 3600;
    constexpr double kDay = 24 * kHour;
    constexpr double kYear = 365 * kDay;
    struct Return {
        double Away, ClockMove, ZoneHours;
        bool Restarts;
        double Counted;
        // Then the game runs that long.
        double Played = 0;
    };
    const struct {
        const char* Moves;
        std::vector<Return> Returns;
    } rows[] = {
        {"back a year and forward again, over starts", {{60, -kYear, 0, true, 0}, {60, kYear, 0, true, 120}}},
        {"eight hours paid, back eight hours for a while and forward",
         {{8 * kHour, 0, 0, true, 8 * kHour}, {0, -8 * kHour, 0, true, 0}, {600, 8 * kHour, 0, true, 600}}},
        {"back eight hours for a session of two and forward, over starts",
         {{0, -8 * kHour, 0, true, 0, 2 * kHour}, {60, 8 * kHour, 0, true, 60}}},
        {"back a day for a session of an hour and forward, in the background",
         {{0, -kDay, 0, false, 0, kHour}, {30, kDay, 0, false, 30}}},
        {"back an hour in the background and forward", {{0, -kHour, 0, false, 0}, {60, kHour, 0, false, 60}}},
        {"back a day in the background", {{30, -kDay, 0, false, 0}, {30, kDay, 0, false, 60}}},
        {"forward a day in the background", {{0, kDay, 0, false, kDay}}},
        {"the zone 14 hours east in the background", {{5, 0, 14, false, 5}, {5, 0, 0, false, 5}}},
        {"the zone 12 hours west over a start", {{60, 0, -12, true, 60}, {60, 0, 0, true, 60}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Moves);
        for (const Return& back : row.Returns) {
            TheWorld.SetFocus(false);
            Host.Advance(back.Away);
            Host.Clock().MoveWallClock(back.ClockMove);
            Host.Clock().SetLocalOffsetTicks(static_cast<int64_t>(back.ZoneHours * TimeSpan::kTicksPerHour));
            Heard = -1;
            if (back.Restarts) {
                Reboot();
                Heard = SecondsAway();
            } else {
                Get<IOfflineTimeManager>().OnSoftStart.Add(this,
                                                           [this](TimeSpan away) { Heard = away.TotalSeconds(); });
            }
            TheWorld.SetFocus(true);
            EXPECT_NEAR(Heard, back.Counted, 1);
            Host.Advance(back.Played);
        }
    }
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
