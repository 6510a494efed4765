/*
 * Boosters change what a boostable returns for a value, and these tests check that arithmetic, the
 * countdown of timed boosters and their return after a restart. Each test makes boosters aimed at
 * one shared boostable, activates them through the service and reads the effect on 100. The
 * restart tests invoke the quit event before rebooting, then make the boosters again under the
 * same ids, which is when a running one resumes.
 */
#include "balance/api/boosters.h"
#include "balance/api/installers.h"
#include "framework/providers/app_events_provider.h"
#include "persistence/saves/save_package_installer.h"
#include "support/context_test.h"

namespace orbika::balance {
namespace {

using enum EBoosterApplyMethod;

class BoostersTest : public test::ContextTest {
public:
    BoostersTest() {
        Install<persistence::SavePackageInstaller, BoosterServiceInstaller>();
        Boot();
        Speed = Get<IBoostableFactory>().Create("speed");
    }

    IBoosterService& Service() { return Get<IBoosterService>(); }
    // With a duration it is timed.
    std::shared_ptr<IBooster> Make(std::string id, EBoosterApplyMethod method, double value, float duration = 0) {
        const EBoosterType type = duration > 0 ? EBoosterType::Active : EBoosterType::Passive;
        // No test creates a boostable called "unknown", so each booster also shows that a target
        // without an object does no harm to the other.
        return Get<IBoosterFactory>().Create({{"unknown", "speed"}, std::move(id), value, duration, type, method});
    }

    std::shared_ptr<IBoostable> Speed;
};

TEST_F(BoostersTest, SumsComeBeforePercentagesAndFactors) {
    const auto factor = Make("factor", Multiply, 2);
    // The factor comes first and twice: neither its place nor the second activation may change the
    // result.
    for (const auto& booster : {factor, Make("percent", Percent, 10), Make("sum", Plus, 20), factor}) {
        Service().Activate(*booster);
    }
    // (100 + 20) * 1.1 * 2 is 264, where a factor counted twice would give 528. The tail of the
    // expected number is that of 10 * 0.01f, whose single-precision 0.01 falls just short.
    EXPECT_DOUBLE_EQ(Speed->ApplyToValue(100), 263.9999994635582);
    EXPECT_EQ(Service().GetActiveBoosters(*Speed).back(), factor);
    EXPECT_TRUE(Service().GetActiveBoosters().empty());

    int changes = 0;
    Speed->OnBoostModifierChangeHandler.Add(this, [&] { ++changes; });
    factor->ChangeValue(0);
    EXPECT_EQ(Speed->ApplyToValue(100), 0);
    Service().Deactivate(*factor);
    factor->ChangeValue(5);
    EXPECT_NEAR(Speed->ApplyToValue(100), 132, 1e-5);
    // Setting the value to 0 and deactivating each notify once; the change to 5 finds the booster
    // inactive and notifies nobody.
    EXPECT_EQ(changes, 2);
}

TEST_F(BoostersTest, ATimedBoosterEndsOnItsLastPassAndRewinds) {
    const auto rush = Make("rush", Divide, 4, 3);
    Service().Activate(*rush);
    StepSeconds(2.5);
    EXPECT_EQ(Speed->ApplyToValue(100), 25);
    StepSeconds(1);
    EXPECT_EQ(Speed->ApplyToValue(100), 100);
    EXPECT_EQ(rush->State(), EBoosterState::Deactivated);
    // The time left is back at the full 3 seconds, not at 0.
    EXPECT_EQ(rush->ActiveTimeLeft(), 3);
}

TEST_F(BoostersTest, TakenAndUnsafeIdsGiveObjectsThatDoNothing) {
    EXPECT_EQ(Get<IBoostableFactory>().Create("speed")->Id(), "null-1-speed");
    EXPECT_EQ(Get<IBoostableFactory>().Create("speed")->Id(), "null-2-speed");
    // The id stays taken although the returned pointer is dropped, so the second twin adds
    // nothing.
    Make("twin", Plus, 1);
    Service().Activate(*Make("twin", Plus, 1));
    Service().Activate(*Make("../soft", Plus, 1, 60));
    EXPECT_EQ(Speed->ApplyToValue(100), 100);
    EXPECT_TRUE(Service().GetActiveBoosters().empty());
}

TEST_F(BoostersTest, OnlyRunningBoostersOutlastAQuitAndOnlyOnce) {
    const auto stopped = Make("stopped", Plus, 1, 60);
    Service().Activate(*stopped);
    Service().Activate(*Make("rush", Minus, 5, 44.5f));
    StepSeconds(2.5);
    Service().Deactivate(*stopped);
    Get<framework::IAppEventsProvider>().OnApplicationQuitEvent.Invoke();

    Reboot();
    Speed = Get<IBoostableFactory>().Create("speed");
    Make("stopped", Plus, 1, 60);
    // 44.5 - 2.5 leaves 42.5, which a float holds exactly.
    EXPECT_EQ(Make("rush", Minus, 5, 44.5f)->ActiveTimeLeft(), 42.5f);
    EXPECT_EQ(Speed->ApplyToValue(100), 95);

    Reboot();
    // No quit event came before this reboot, and the earlier resume has used up the saved time.
    EXPECT_NE(Make("rush", Minus, 5, 44.5f)->State(), EBoosterState::Activated);
}

// A saved time left past the boost's duration, from a file handed in or a duration since shortened, would keep it on
// for good: it lasts its duration at most.
TEST_F(BoostersTest, AResumedBoosterLastsItsDurationAtMost) {
    Service().Activate(*Make("rush", Minus, 5, 600));
    StepSeconds(1);
    Get<framework::IAppEventsProvider>().OnApplicationQuitEvent.Invoke();

    Reboot();
    // About 599 seconds were left at the quit, cut here to the new duration of 60.
    EXPECT_EQ(Make("rush", Minus, 5, 60)->ActiveTimeLeft(), 60);
}

TEST_F(BoostersTest, AResumedBoosterReachesBoostablesMadeAfterIt) {
    Service().Activate(*Make("rush", Minus, 5, 60));
    Get<framework::IAppEventsProvider>().OnApplicationQuitEvent.Invoke();

    Reboot();
    // Made before its boostable, the reverse of the order in the other restart test.
    const auto rush = Make("rush", Minus, 5, 60);
    Speed = Get<IBoostableFactory>().Create("speed");
    EXPECT_EQ(Speed->ApplyToValue(100), 95);
    StepSeconds(61);
    EXPECT_EQ(rush->State(), EBoosterState::Deactivated);
    EXPECT_EQ(Speed->ApplyToValue(100), 100);
}

}  // namespace
}  // namespace orbika::balance
