/*
 * Adds small scene components under one root object, lets frames or seconds pass and checks what
 * they did to a camera, a marker, a label, a buoy or a set of children. Where a component depends
 * on signals or services, the test binds them in the shared injector before it adds that
 * component. Results are read from fields, transforms and the log, not from pixels.
 */
#include "camera/api/camera_controller.h"
#include "camera/rig/camera_rig.h"
#include "engine/canvas/ui_builder.h"
#include "engine/injection/context.h"
#include "engine/text/text.h"
#include "framework/providers/utilities_installer.h"
#include "rendering/api/camera_effects.h"
#include "rendering/api/decorations.h"
#include "station/api/configurator_state.h"
#include "support/world_test.h"

namespace orbika::rendering {
namespace {

class RenderingComponentsTest : public test::WorldTest {
protected:
    SceneObject& Root = SceneObject::Create("Root");
    // Members are initialised in the order of their declaration, so this must stay below Root and
    // above Bindings.
    Context& TheContext = Root.AddComponent<ContextView>().CreateContext();
    Injector& Bindings = TheContext.Injections();
};

TEST_F(RenderingComponentsTest, OnlyReadyToBuildSelectsThePlacementRenderer) {
    using station::EConfiguratorState;
    Bindings.BindSignals<station::BuildingStateChangedSignal>();
    auto& changed = Bindings.Get<station::BuildingStateChangedSignal>();
    Camera& camera = Root.AddComponent<Camera>();
    Root.AddChild("Switcher").AddComponent<CameraRendererSwitcher>(camera);
    StepFrames();

    changed.Dispatch(EConfiguratorState::ReadyToBuild);
    EXPECT_EQ(camera.RendererIndex, 1);
    changed.Dispatch(EConfiguratorState::Idle);
    EXPECT_EQ(camera.RendererIndex, 0);
    // The value-initialised state is zero, for which the switcher finds no renderer; the exception
    // passes out through Dispatch to the caller.
    EXPECT_THROW(changed.Dispatch(EConfiguratorState{}), std::out_of_range);
}

TEST_F(RenderingComponentsTest, AMarkerGrowsWithTheZoomWithinItsBounds) {
    Root.AddComponent<framework::UtilitiesPackageInstaller>().MapDependencies(Bindings, TheContext.Mediators(),
                                                                              TheContext.Commands());
    Bindings.BindSignals<station::BuildingStateChangedSignal>();
    camera::AddCameraRig(Root);
    const auto controller = Root.GetComponentInChildren<camera::ICameraController>();
    Bindings.BindValue<camera::ICameraController>(*controller);
    // With the controller switched off, the sizes set by hand below are not competing with its own
    // zoom.
    controller.As<Component>()->SetEnabled(false);
    SceneObject& marker = Root.AddChild("Marker");
    marker.SetLocalScale(3);
    marker.AddComponent<ScreenSpaceObjectScale>();

    // The marker starts at scale 3, so sizes 30, 8 and 60 give factors of 1.5, 0.5 and 2. The
    // small step from 30 to 30.05 must leave the scale as it was.
    for (const auto& [size, scale] : {std::pair{30.0f, 4.5f}, {30.05f, 4.5f}, {8.0f, 1.5f}, {60.0f, 6.0f}}) {
        controller->Camera()->OrthographicSize = size;
        StepFrames();
        EXPECT_FLOAT_EQ(marker.LocalScale().x, scale) << size;
    }
}

TEST_F(RenderingComponentsTest, TheLastFourCharactersAppearOneByOne) {
    // The tags are not counted as characters: four letters and four dots make the 8 that show
    // before Play.
    const auto label = MakeScreenCanvas(Root.AddChild("Screen")).Child("Label").Add<Text>("<b>Wait</b>....");
    auto& dots = label.GetObject().AddComponent<TextDotsAnimation>(label.GetObject().GetComponent<Text>(), false);
    const auto shownCharacters = [&] {
        int shown = 0;
        for (int i = 0; i < label->CharacterCount(); ++i) shown += label->CharacterColor(i).A > 0;
        return shown;
    };
    StepSeconds(0.2);
    EXPECT_EQ(shownCharacters(), 8);

    dots.Play();
    StepSeconds(0.2);
    // Samples fall 0.2, 0.6, 1.0 seconds and so on after the first Play, and after 8 the count
    // returns to 4. Play is repeated in each round and must not restart the sequence, or the count
    // would never climb to 8.
    for (const int expected : {4, 5, 6, 7, 8, 4, 5}) {
        EXPECT_EQ(shownCharacters(), expected);
        dots.Play();
        StepSeconds(0.4);
    }

    dots.Stop();
    const int atStop = shownCharacters();
    StepSeconds(0.5);
    EXPECT_EQ(shownCharacters(), atStop);
}

TEST_F(RenderingComponentsTest, TheBobChangesTheHeightAlone) {
    SceneObject& buoy = Root.AddChild("Buoy");
    buoy.SetLocalPosition({1, 9, 2});
    Root.AddComponent<SineTween>(buoy, 2, 3);
    // The height is 3 * sin(2 * 0.785), which is almost 3. It replaces the starting height of 9
    // and is not added to it.
    StepSeconds(0.785);
    EXPECT_LT(glm::distance(buoy.LocalPosition(), {1, 3, 2}), 0.01f);
}

TEST_F(RenderingComponentsTest, ASwitchLeavesOneObjectOnAndReportsMissingOnes) {
    // The empty place at index 1 must be skipped and is the one that the log names.
    const std::vector<Ref<SceneObject>> objects = {Root.AddChild("A"), nullptr, Root.AddChild("B"), Root.AddChild("C")};
    auto& picker = Root.AddComponent<RandomObjectSwitch>(objects);
    for (int round = 0; round < 10; ++round) {
        picker.SwitchObject();
        EXPECT_EQ(std::ranges::count_if(Root.Children(), &SceneObject::IsActiveSelf), 1);
    }

    objects[2]->DestroyImmediate();
    picker.SwitchObject();
    EXPECT_TRUE(Logs.Contains("RandomObjectSwitch.SwitchObject: object at index '1' is null, skipping..."));
    // The warning comes from Awake, so it is there without a frame being stepped.
    Root.AddComponent<RandomObjectSwitch>(std::vector<Ref<SceneObject>>());
    EXPECT_TRUE(Logs.Contains("RandomObjectSwitch.Awake: ObjectList is empty, component will not work!"));
}

}  // namespace
}  // namespace orbika::rendering
