#include <gtest/gtest.h>

#include "engine/drawing/camera.h"
#include "engine/scene/scene_object.h"
#include "framework/services/logging.h"
#include "mining/asteroids/asteroid_parts.h"
#include "mining/shuttles/shuttle_boost.h"
#include "mining/shuttles/shuttle_parts.h"
#include "mining/shuttles/space_shuttle_view.h"
#include "support/world_test.h"

namespace orbika::mining {
namespace {

class ShuttlePartsTest : public test::WorldTest {
protected:
    LoaderBar& Bar() {
        if (!_bar) _bar = SceneObject::Create("Bar").AddComponent<LoaderBar>(nullptr, nullptr, Color::White());
        return *_bar;
    }
    void Run(float seconds) {
        Bar().OnComplete = {this, [this] { ++Completions; }};
        Bar().SetDuration(seconds);
        Bar().Activate();
    }

    int Completions = 0;

private:
    Ref<LoaderBar> _bar;
};

TEST_F(ShuttlePartsTest, ASpedUpBarKeepsWhatIsDoneAndRunsTheRestFaster) {
    Run(4);
    StepSeconds(2);
    Bar().SpeedUp(2);
    StepSeconds(0.95);
    EXPECT_EQ(Completions, 0);
    StepSeconds(0.1);
    EXPECT_EQ(Completions, 1);
    EXPECT_FALSE(Bar().IsAccelerated());

    // Reset half a second after the speed-up, three quarters done: the last second runs at normal speed.
    Run(4);
    StepSeconds(2);
    Bar().SpeedUp(2);
    StepSeconds(0.5);
    Bar().ResetDuration();
    StepSeconds(0.95);
    EXPECT_EQ(Completions, 1);
    StepSeconds(0.1);
    EXPECT_EQ(Completions, 2);
}

TEST_F(ShuttlePartsTest, ADeactivatedBarNeverCompletes) {
    Run(1);
    StepSeconds(0.5);
    Bar().Deactivate();
    StepSeconds(2);
    EXPECT_EQ(Completions, 0);
    EXPECT_FALSE(Bar().IsActive());
}

TEST_F(ShuttlePartsTest, TheBoostBarFollowsTheZoomOnlyBetweenItsScaleFactors) {
    SceneObject& eye = SceneObject::Create("Eye");
    eye.SetTag(Camera::kMainTag);
    Camera& camera = eye.AddComponent<Camera>();
    SceneObject& bar = SceneObject::Create("BoostBar");
    bar.AddComponent<BoostCapacityView>(nullptr);
    // Camera size, then the bar's world scale: 1 keeps its natural size on screen, which shrinks as the view
    // widens; past the factors the world scale makes up for the view.
    const std::pair<float, float> cases[] = {{22, 1}, {44, 1}, {16, 1}, {11, 0.75f}, {110, 1.5f}};
    for (const auto& [size, scale] : cases) {
        camera.OrthographicSize = size;
        StepFrames();
        EXPECT_NEAR(bar.LocalScale().x, scale, 1e-4f) << size;
    }
}

TEST_F(ShuttlePartsTest, ADoubleTapIsNoSingleTap) {
    auto& clickable = SceneObject::Create("Shuttle").AddComponent<ClickableObject>();
    int single = 0, twice = 0;
    clickable.OnClick.Add(this, [&] { ++single; });
    clickable.OnDoubleClick.Add(this, [&] { ++twice; });
    const auto tap = [&] {
        clickable.OnPointerDown({});
        StepSeconds(0.05);
        clickable.OnPointerUp({});
    };

    tap();
    StepSeconds(0.1);
    tap();
    StepSeconds(1);
    EXPECT_EQ(std::pair(single, twice), std::pair(0, 1));

    tap();
    StepSeconds(0.25);
    EXPECT_EQ(single, 0);
    StepSeconds(0.1);
    EXPECT_EQ(single, 1);

    // A long press is no tap at all.
    clickable.OnPointerDown({});
    StepSeconds(0.6);
    clickable.OnPointerUp({});
    StepSeconds(1);
    EXPECT_EQ(std::pair(single, twice), std::pair(1, 1));
}

// A shuttle made by hand, with or without a cargo object and no cargo animator.
TEST_F(ShuttlePartsTest, WithoutACargoAnimatorTheCargoObjectIsShownAndHiddenAndEachMissingPartIsLogged) {
    struct RecordingLogger : Object, framework::ILoggerService {
        std::vector<std::pair<LogType, std::string>> Lines;
        void PrintLog(std::string_view message, LogType level) override { Lines.emplace_back(level, message); }
        void PrintLog(std::string_view message, std::string_view, LogType level) override { PrintLog(message, level); }
        void PrintLogException(const std::exception&) override {}
        int Count(LogType level, std::string_view message) const {
            return static_cast<int>(std::ranges::count(Lines, std::pair(level, std::string(message))));
        }
    };
    for (const bool hasCargo : {true, false}) {
        RecordingLogger logger;
        SceneObject& root = SceneObject::Create("Shuttle");
        root.SetActive(false);
        root.AddComponent<Mover>();
        SceneObject& cargo = root.AddChild("cargo");
        SpaceShuttleView::Widgets widgets;
        if (hasCargo) widgets.CargoObject = cargo;
        auto& shuttle = root.AddComponent<SpaceShuttleView>(widgets);
        shuttle.Logger = logger;
        root.SetActive(true);

        EXPECT_EQ(logger.Count(LogType::Warning, "The cargo animator is missing."), 1) << hasCargo;
        // A cargo object that the shuttle was not given is left alone.
        EXPECT_EQ(cargo.IsActiveSelf(), !hasCargo);
        shuttle.SetCargoEnabled(true);
        EXPECT_TRUE(shuttle.CargoEnabled());
        EXPECT_TRUE(cargo.IsActiveSelf());
        shuttle.SetCargoEnabled(false);
        EXPECT_EQ(cargo.IsActiveSelf(), !hasCargo);
        // Once at creation and once for each change.
        EXPECT_EQ(logger.Count(LogType::Warning, "The cargo object is missing."), hasCargo ? 0 : 3) << hasCargo;
        root.Destroy();
        StepFrames();
    }
}

}  // namespace
}  // namespace orbika::mining
