/*
 * Boots the whole game and plays its supply flyby through the cheat entry point, sampling the
 * shuttle while time is stepped by hand. One second in, shuttle and cargo must be visible; two
 * seconds later the shuttle must be more than 10 units further along x, with the finish callback
 * still not run.
 */
#include "engine/scene/scene.h"
#include "support/game_test.h"
#include "tutorial/cutscene/cutscene_controller.h"

namespace orbika::test {
namespace {

class CutsceneGameTest : public GameTest {};

TEST_F(CutsceneGameTest, TheSupplyFlybyCrossesTheStationWithTheSetsAskedForAndPutsItAllBack) {
    Boot();
    const Ref<tutorial::CutsceneController> flyby =
        FindComponent<tutorial::CutsceneController>(Search::IncludeInactive);
    ASSERT_TRUE(flyby);
    SceneObject& stage = *flyby->_root;
    const Ref<SceneObject> shuttle = stage.FindDescendant("Shuttle");
    const Ref<SceneObject> cargo = stage.FindDescendant("Cargo");
    EXPECT_FALSE(stage.IsActiveSelf());

    int finished = 0;
    tutorial::CutsceneCheats::ActivateCutscene([&] { ++finished; }, "supply_flyby", {1});
    StepSeconds(1);
    const Vec3 early = shuttle->Position();
    EXPECT_TRUE(shuttle->IsActiveInHierarchy() && cargo->IsActiveInHierarchy());
    StepSeconds(2);
    EXPECT_GT(shuttle->Position().x, early.x + 10);
    EXPECT_EQ(finished, 0);

    // The clock goes from 3 to 7 seconds, by which time the flyby has ended by itself.
    StepSeconds(4);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(stage.IsActiveSelf() || cargo->IsActiveSelf() || shuttle->IsActiveSelf());

    tutorial::CutsceneCheats::ActivateCutscene("landing", {});
    EXPECT_TRUE(Logs.Claim("Couldn't find cutscene with id \"landing\""));
}

}  // namespace
}  // namespace orbika::test
