/*
 * Checks how panels keep clear of screen cutouts, how a simulated device is picked in an editor,
 * and how a version label slides. Each test sets up the fake host's display, device or input and
 * reads anchors, state or positions back. The update event and the simulated device sit in a
 * global SafeAreaState, not in the component under test.
 */
#include "ui/device/safe_area.h"

#include "engine/canvas/ui_builder.h"
#include "engine/resources/resources.h"
#include "engine/text/text.h"
#include "platform/device.h"
#include "platform/display.h"
#include "support/fingers.h"
#include "ui/device/project_version_view.h"

namespace orbika::ui {
namespace {

class SafeAreaTest : public test::WorldTest {
protected:
    Ui Screen = MakeScreenCanvas(SceneObject::Create("Canvas"));
    test::Fingers Hand{*this};
};

TEST_F(SafeAreaTest, FollowsTheInsetsOnlyWhenTheyChange) {
    const auto area = Screen.Child("Panel").Add<SafeArea>();
    area->ApplyYTop = false;
    int applied = 0;
    Global<SafeAreaState>().UpdateSafe.Add(this, [&] { ++applied; });
    Host.Display().Unsafe = {.Top = 48, .Bottom = 96};
    StepFrames(3);
    // The bottom inset of 96 on a screen 960 high gives 96 / 960 = 0.1. The top stays at 1 because
    // ApplyYTop is off.
    EXPECT_EQ(area.GetRectTransform().AnchorMin(), Vec2(0, 0.1f));
    EXPECT_EQ(area.GetRectTransform().AnchorMax(), Vec2(1, 1));
    EXPECT_EQ(applied, 1);
}

TEST_F(SafeAreaTest, ModelsThatReportWronglyGetFixedNotches) {
    const std::pair<const char*, float> tops[] = {
        {"samsung SM-G973F", 2789.0f / 2960}, {"Phone S10+", 2304.0f / 2436}, {"Other", 1}};
    for (const auto& [model, top] : tops) {
        // The model has to be set before the component is added, since the anchor is read with no
        // frame in between.
        Host.Device().Model = model;
        EXPECT_FLOAT_EQ(Screen.Child("Panel").With<SafeArea>()->AnchorMax().y, top) << model;
    }
}

TEST_F(SafeAreaTest, TheSimulatorLivesOnlyInAnEditor) {
    const Ref<SafeAreaSimulator> inBuild = *Screen.Add<SafeAreaSimulator>();
    Screen.Add<SafeAreaSimulator>(RuntimePlatform::LinuxEditor);
    StepFrames();
    EXPECT_FALSE(inBuild);
    // Two full presses, with each event in its own frame, lead to iPhoneXsMax.
    for (const bool isDown : {true, false, true, false}) {
        Host.PushInput(platform::KeyEvent{platform::Key::A, isDown});
        StepFrames();
    }
    EXPECT_EQ(Global<SafeAreaState>().Sim, SimDevice::iPhoneXsMax);
}

TEST_F(SafeAreaTest, TheVersionPanelSlidesAwayAndBack) {
    // With no build number resource the label falls back to 0 in the brackets.
    Resources::Override("BuildPipeline/buildNumber", std::nullopt, "txt");
    const auto text = Screen.Child("Version").Add<Text>();
    const auto view = Screen.Add<ProjectVersionView>(ProjectVersionView::Widgets{text.GetRectTransform(), text});
    EXPECT_EQ(text->GetText(), "v" + Host.Device().ApplicationVersion + " (0)");
    for (const float y : {-500, 0}) {
        view->OnPointerClick({});
        StepSeconds(0.3);
        EXPECT_EQ(text.GetRectTransform().AnchoredPosition().y, y);
    }
}

}  // namespace
}  // namespace orbika::ui
