#include "platform/preferences.h"
#include "support/game_test.h"
#include "tutorial/api/tutorial_ids.h"
#include "tutorial/api/tutorial_service_provider.h"

namespace orbika::test {
namespace {

constexpr const char* kAllSeven[] = {tutorial::kGreetingsTutorialId, tutorial::kDeathTutorialId,
                                     tutorial::kMissionsTutorialId,  tutorial::kOxygenConsumptionId,
                                     tutorial::kPowerSupplyId,       tutorial::kResourceCollectionId,
                                     tutorial::kNeedsTutorialId};

class TutorialConsoleGameTest : public GameTest {
protected:
    TutorialConsoleGameTest() { Options.Cheats = true; }

    int Done() {
        int done = 0;
        for (const char* id : kAllSeven) done += Get<tutorial::ITutorialServiceProvider>().IsTutorialDone(id);
        return done;
    }
};

TEST_F(TutorialConsoleGameTest, TheMasterSwitchTurnsEveryTutorialTheChosenWayAndKeepsTheMainOneWhenOff) {
    Tutorials = TutorialProgress::MainCompleted;
    Launch();
    Host().Preferences().SetInt(tutorial::kFtuePreference, 0);
    Boot();
    ASSERT_EQ(Done(), 1);

    Cheat("Tutorial", "[Enable/Disable] Tutorial Service (ALL TUTORIALS)");
    EXPECT_EQ(Done(), 7);
    EXPECT_EQ(Host().Preferences().GetInt(tutorial::kFtuePreference, 0), 1);
    Restart();
    EXPECT_TRUE(Get<tutorial::ITutorialServiceProvider>().IsMainTutorialsCompleted());
    EXPECT_EQ(Done(), 7);

    Cheat("Tutorial", "[Enable/Disable] Tutorial Service (ALL TUTORIALS)");
    EXPECT_EQ(Done(), 0);
    EXPECT_EQ(Host().Preferences().GetInt(tutorial::kFtuePreference, 1), 0);
}

}  // namespace
}  // namespace orbika::test
