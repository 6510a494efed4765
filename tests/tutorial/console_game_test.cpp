#include "cheats/api/cheat_service.h"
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
    // Turned on, the main tutorial begins the next start afresh, on a played station as on any.
    Restart();
    EXPECT_FALSE(Get<tutorial::ITutorialServiceProvider>().IsMainTutorialsCompleted());
    EXPECT_EQ(Done(), 0);
}

// The page is a core class: the game hides it with the other core classes, and both the object made when the console
// started and one made when the core classes are shown again act on the game's own tutorials.
TEST_F(TutorialConsoleGameTest, ThePageIsACoreClassThatActsOnTheGameWhetherHiddenOrShownAgain) {
    Tutorials = TutorialProgress::MainCompleted;
    Boot();
    const auto isShown = [this] {
        for (const auto& [cheatClass, groups] : Get<cheats::ICheatService>().CheatGroupsRegister()) {
            if (cheatClass->Name == "Tutorial") return cheatClass->Context.empty();
        }
        return false;
    };
    ASSERT_FALSE(isShown());
    ASSERT_FALSE(Get<tutorial::ITutorialServiceProvider>().IsTutorialDone(tutorial::kMissionsTutorialId));

    Cheat("Tutorial", "[On/Off] Missions Tutorial");
    EXPECT_TRUE(Get<tutorial::ITutorialServiceProvider>().IsTutorialDone(tutorial::kMissionsTutorialId));

    Cheat("Cheat Display Settings", "[On/Off] Core Cheats");
    ASSERT_TRUE(isShown());
    Cheat("Tutorial", "[On/Off] Missions Tutorial");
    EXPECT_FALSE(Get<tutorial::ITutorialServiceProvider>().IsTutorialDone(tutorial::kMissionsTutorialId));
    EXPECT_EQ(Host().Preferences().GetInt(tutorial::kMissionsTutorialId, -1), 0);
}

}  // namespace
}  // namespace orbika::test
