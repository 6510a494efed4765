/*
 * Drives a cutscene controller with a one-second timeline that has no tracks, so the object sets,
 * camera signals and finish callback can be checked on their own. The fixture boots, listens to
 * both camera signals and creates the timeline player. Make then builds a controller around these
 * shared objects, and Applied reads its sets back as text. Controllers from Make share one player
 * and one shown root, so only their object sets tell two of them apart.
 */
#include <gtest/gtest.h>

#include "camera/api/camera_signals.h"
#include "engine/resources/resources.h"
#include "support/context_test.h"
#include "tutorial/cutscene/cutscene_controller.h"

namespace orbika::tutorial {
namespace {

class CameraSignalsInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override {
        injector.BindSignals<camera::ZoomCameraSignal, camera::FocusCameraSignal>(Scope::Shared);
    }
};

// A cutscene with three object sets, each showing one object and hiding another.
class CutsceneTest : public test::ContextTest {
protected:
    CutsceneTest() {
        Resources::Override("Test/Cutscene", R"({"length": 1, "tracks": {}})");
        // The listeners below fetch both signals from the context, so the bindings must be
        // installed before Boot.
        Install<CameraSignalsInstaller>();
        Boot();
        Get<camera::ZoomCameraSignal>().AddListener(this, [this](float zoom, const Callback<>&) { Zoom = zoom; });
        Get<camera::FocusCameraSignal>().AddListener(this, [this](Vec3 at, const Callback<>&) { Focus = at; });
        Player = &Stage.AddComponent<TimelinePlayer>("Test/Cutscene");
        CameraSpot.SetLocalPosition({4, 0, 7});
    }

    CutsceneController& Make(int defaultSet, bool alwaysIncludeDefault, const std::string& id = "Docking") {
        SceneObject& object = Root().AddChild(id);
        auto owned = std::make_unique<CutsceneController>();
        auto& cutscene = *owned;
        // Attached asleep so that the fields are filled in before Wake runs the controller's
        // start-up, which already puts the sets to rest and hides the root.
        object.AttachAsleep(std::move(owned));
        cutscene._id = id;
        cutscene._playableDirector = Player;
        cutscene._root = &Shown;
        cutscene._cameraPosition = &CameraSpot;
        cutscene._defaultObjectSetIndex = defaultSet;
        cutscene._alwaysIncludeDefaultSet = alwaysIncludeDefault;
        for (int i = 0; i < 3; ++i) {
            cutscene._objectSets.push_back(
                {{&Root().AddChild("On" + std::to_string(i))}, {&Root().AddChild("Off" + std::to_string(i))}, {}});
        }
        object.Wake(cutscene);
        return cutscene;
    }

    // Which sets are in their playing state, as "0 2".
    static std::string Applied(const CutsceneController& cutscene) {
        std::string applied;
        for (size_t i = 0; i < cutscene._objectSets.size(); ++i) {
            const auto& set = cutscene._objectSets[i];
            const bool on = set.EnableOnPlay[0]->IsActiveSelf();
            // Both halves of a set must change together; a set whose two objects are both active
            // or both inactive fails here, whichever test asked.
            EXPECT_EQ(on, !set.DisableOnPlay[0]->IsActiveSelf()) << "set " << i << " is half applied";
            if (on) applied += (applied.empty() ? "" : " ") + std::to_string(i);
        }
        return applied;
    }

    // Member initialisers run before the constructor body, so Stage and CameraSpot already exist
    // when the body uses them.
    SceneObject& Stage = Root().AddChild("Stage");
    SceneObject& Shown = Root().AddChild("CutsceneRoot");
    SceneObject& CameraSpot = Root().AddChild("CameraSpot");
    TimelinePlayer* Player = nullptr;
    float Zoom = 0;
    Vec3 Focus{};
};

TEST_F(CutsceneTest, PlayingAppliesTheRequestedSetsOnceEachAndTakingDownResetsThemAll) {
    struct Case {
        std::vector<int> Indices;
        int Default;
        bool AlwaysDefault;
        const char* Applied;
    };
    // With default 0 always included, {2, 2, 9} gives "0 2": the repeat changes nothing and 9 is
    // out of range. {1, -3} gives "1", because an optional default only fills in for an empty
    // request, as the last case shows with 2. A default of -1 adds no set.
    const Case cases[] = {
        {{}, -1, true, ""},
        {{2, 2, 9}, 0, true, "0 2"},
        {{1, -3}, 0, false, "1"},
        {{}, 2, false, "2"},
    };
    for (const auto& c : cases) {
        auto& cutscene = Make(c.Default, c.AlwaysDefault);
        EXPECT_EQ(Applied(cutscene), "");
        EXPECT_FALSE(Shown.IsActiveSelf());
        cutscene.Activate(c.Indices);
        EXPECT_EQ(Applied(cutscene), c.Applied) << c.Applied;
        EXPECT_TRUE(Shown.IsActiveSelf());
        EXPECT_TRUE(Player->IsPlaying());
        // Sets that were never applied are put to rest as well.
        for (auto& set : cutscene._objectSets) set.EnableOnPlay[0]->SetActive(true);
        cutscene.Deactivate();
        EXPECT_EQ(Applied(cutscene), "");
        EXPECT_FALSE(Shown.IsActiveSelf());
        EXPECT_FALSE(Player->IsPlaying());
        // The next case makes a controller with the same id, so this one goes at once.
        cutscene.GetObject().DestroyImmediate();
    }
}

TEST_F(CutsceneTest, TheCameraFramesTheSceneAndTheEndOfTheTimelineTakesItDown) {
    auto& cutscene = Make(-1, true);
    int finished = 0;
    cutscene.Activate([&] { ++finished; }, {1});
    EXPECT_EQ(Zoom, 15);
    EXPECT_EQ(Focus, Vec3(4, 0, 7));
    // Half the timeline leaves the set applied. The next step takes the clock to 1.5 seconds, past
    // the end, and the controller takes itself down without a Deactivate call.
    StepSeconds(0.5);
    EXPECT_EQ(Applied(cutscene), "1");
    EXPECT_EQ(finished, 0);
    StepSeconds(1);
    EXPECT_EQ(Applied(cutscene), "");
    EXPECT_FALSE(Shown.IsActiveSelf());
    EXPECT_EQ(finished, 1);
    // A later play without a callback drops the earlier one.
    cutscene.Activate({0});
    cutscene.Deactivate();
    EXPECT_EQ(finished, 1);
}

TEST_F(CutsceneTest, CheatsFindTheCutsceneByIdAndReportAnUnknownOne) {
    Make(-1, true, "Docking");
    auto& mining = Make(-1, true, "Mining");
    bool finished = false;
    CutsceneCheats::ActivateCutscene([&] { finished = true; }, "Mining", {2});
    EXPECT_EQ(Applied(mining), "2");
    // Taking a cutscene down by hand runs the finish callback too, just as reaching the end does.
    mining.Deactivate();
    EXPECT_TRUE(finished);

    CutsceneCheats::ActivateCutscene("Asteroid", {0});
    EXPECT_TRUE(Logs.Claim("Couldn't find cutscene with id \"Asteroid\""));
    EXPECT_FALSE(Shown.IsActiveSelf());
}

}  // namespace
}  // namespace orbika::tutorial
