/*
 * Checks that a station with the main tutorial completed still shows its builder button and its
 * indicator when the preferences are wiped between launch and boot.
 */
#include "platform/preferences.h"
#include "support/game_test.h"
#include "tutorial/api/markers.h"
#include "tutorial/api/tutorial_ids.h"

namespace orbika::test {
namespace {

using HudGateGameTest = GameTest;

TEST_F(HudGateGameTest, AFinishedMainTutorialKeepsTheHudWhenItsPreferencesAreLost) {
    Tutorials = TutorialProgress::MainCompleted;
    Launch();
    Host().Preferences().DeleteAll();
    Boot();

    int shown = 0;
    for (const Ref<tutorial::PointerMarkerView>& marker : FindComponents<tutorial::PointerMarkerView>()) {
        if (marker->Tag != "UIBuilderButton" && marker->Tag != "UIScIndicator") continue;
        EXPECT_TRUE(marker->GetObject().IsActiveInHierarchy()) << marker->Tag;
        ++shown;
    }
    // Without this count the test would pass if no marker were found.
    EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace orbika::test
