/*
 * Drives the station camera through simulated fingers, wheel, signals and direct controller calls,
 * then measures what the view shows. The fixture launches a real camera context with a fake
 * tutorial gate, and its helpers turn a rig position, a zoom or a screen point into something to
 * compare. Camera motion is smoothed, so most checks step time before they read a result. A last
 * test builds the mouse camera from its bare components, without that context.
 */
#include "camera/api/camera_focuser.h"
#include "camera/api/camera_view_bounds.h"
#include "camera/prototypes/mouse_camera.h"
#include "camera/rig/camera_rig.h"
#include "camera/rig/idle_camera_controller.h"
#include "camera/top_down_camera_installer.h"
#include "engine/canvas/ui_builder.h"
#include "engine/drawing/camera.h"
#include "engine/drawing/renderer.h"
#include "framework/boot/installer_context.h"
#include "framework/providers/utilities_installer.h"
#include "support/fake_tutorial_gate.h"
#include "support/fingers.h"

namespace orbika::camera {
namespace {

// Members are initialised in the order they are declared, before the constructor body runs: View
// hangs its rig under Root, so Root must stay above it. Controller is filled only after the
// context has launched.
class StationCameraTest : public test::WorldTest {
protected:
    StationCameraTest() {
        Root.AddInstaller<framework::UtilitiesPackageInstaller>();
        Root.AddInstaller<TopDownCameraInstaller>();
        Context& context = Root.CreateContext<framework::InstallerContext>();
        // The gate is bound before Launch, so that whatever the launch creates can already find
        // it.
        context.Injections().BindValue<tutorial::ITutorialServiceProvider>(Tutorials, Scope::Shared);
        context.Launch();
        Controller = Get<ICameraController>();
        StepSeconds(0.5);
    }

    template <class T>
    T& Get() {
        return Root.GetContext()->Injections().Get<T>();
    }
    // Panning moves the camera's parent, so the parent's position is the one that tells where the
    // view went.
    Vec3 RigPosition() const { return View.GetObject().Parent()->Position(); }
    // How many pixels from a screen point a place in the world shows.
    float Miss(Vec3 world, Vec2 screen) const { return glm::distance(Vec2(View.WorldToScreenPoint(world)), screen); }
    Vec3 GroundUnder(Vec2 screen) const {
        return Controller->ViewBounds()->GroundRayCast(View.ScreenPointToRay(screen));
    }
    bool DragPans(Vec2 from, Vec2 to) {
        const Vec3 before = RigPosition();
        Hand.Drag(from, to);
        // Waits out the glide after the release, so that the next drag starts from a view at rest.
        StepSeconds(2);
        return glm::distance(before, RigPosition()) > 0.1f;
    }
    // Moves the world on by two seconds as well as reading the zoom. Rounding to hundredths lets
    // tests compare with EXPECT_EQ: a size of 19.998 reads as 20.
    float SettledZoom() {
        StepSeconds(2);
        return std::round(View.OrthographicSize * 100) / 100;
    }
    // A box of a module, `width` across, with a focuser wired to this camera.
    CameraFocuser& FocusableModule(Vec3 position, float width) {
        SceneObject& module = SceneObject::Create("Module");
        module.SetPosition(position);
        module.SetLocalScale({width, 2, width});
        module.AddComponent<MeshRenderer>(Mesh::Cube(), MaterialPtr());
        CameraFocuser& focuser = module.AddComponent<CameraFocuser>();
        // The module is built by hand rather than by the context, so its focuser gets the
        // controller and signals here.
        focuser.SetCameraController(Controller);
        focuser.SetFocusCamera(Get<OffsetedFocusCameraSignal>());
        focuser.SetZoomCamera(Get<ZoomCameraSignal>());
        return focuser;
    }

    // The middle of a window of 540 by 960; tests that change the screen size work out their own
    // points.
    static constexpr Vec2 kMiddle{270, 480};
    std::shared_ptr<test::FakeTutorialGate> Tutorials = std::make_shared<test::FakeTutorialGate>();
    framework::InstallerContextView& Root = SceneObject::Create("Root").AddComponent<framework::InstallerContextView>();
    Camera& View = AddCameraRig(Root.GetObject());
    Ref<ICameraController> Controller;
    test::Fingers Hand{*this};
};

TEST_F(StationCameraTest, TheGrabbedGroundFollowsTheFingerWithoutOvershooting) {
    const Vec3 grabbed = GroundUnder(kMiddle);
    // Far enough from the bounds that the drag's lead, four times the finger's way, does not reach them.
    const Vec2 finger = kMiddle + Vec2(120, 90);
    Hand.Down(kMiddle);
    Hand.Move(finger);
    for (int frame = 0; frame < 40; ++frame) {
        StepFrames();
        // The finger went right, so the ground nears it from the left, and a larger x in any frame
        // would be an overshoot.
        ASSERT_LE(View.WorldToScreenPoint(grabbed).x, finger.x + 0.01f);
    }
    EXPECT_LT(Miss(grabbed, finger), 0.1f);
    EXPECT_EQ(RigPosition().y, 0);
}

TEST_F(StationCameraTest, TheViewStopsAtItsBoundsInAWindowOfAnyShape) {
    // Twelve drags of 500 pixels to the left push the view against its right edge, and the second
    // window shape is then tried from there without another drag.
    for (int drag = 0; drag < 12; ++drag) Hand.Drag({520, 480}, {20, 480});
    for (const Vec2& screen : {Vec2(540, 960), Vec2(1400, 800)}) {
        TheWorld.SetScreenSize(screen);
        StepSeconds(3);
        const Vec3 edge = GroundUnder({screen.x, screen.y / 2});
        // A point inside the bounds is its own closest point and would pass this check too, so the
        // lower limit of 95 below proves that the edge was really reached.
        EXPECT_LT(glm::distance(Controller->ViewBounds()->ClosestPoint(edge), edge), 0.5f);
        // Out past the asteroids, which ring the station up to 95 from its middle, and not much further.
        EXPECT_GT(glm::length(edge), 95);
        EXPECT_LT(glm::length(edge), 105);
    }
}

// As build mode does on a wide screen: the view then spans more than the bounds, and must settle in their middle.
TEST_F(StationCameraTest, AViewWiderThanItsBoundsSettlesInTheirMiddle) {
    TheWorld.SetScreenSize({1920, 1080});
    // Twice as tall as the bounds are deep.
    Controller->ZoomTo(260, {});
    Controller->FocusAt(Vec3(60, 0, -60), {});
    StepSeconds(3);
    const Vec3 middle = GroundUnder({960, 540});
    EXPECT_LT(glm::length(middle - Controller->ViewBounds()->ClosestPoint(Vec3(0))), 1);
    // A view that cannot satisfy both edges must not drift off: the rig has to stay within reach
    // as well.
    EXPECT_LT(glm::length(RigPosition()), 1000);
}

TEST_F(StationCameraTest, ADragThatStartsOnTheInterfaceNeverPans) {
    // The bar covers the lowest 400 pixels, so y 100 lies on it and the middle, at y 480, does
    // not. Where a drag starts decides; ending on the bar does not stop it.
    MakeScreenCanvas(SceneObject::Create("Hud")).Child("Bar").Bottom(400).Background({});

    EXPECT_FALSE(DragPans({270, 100}, kMiddle));
    EXPECT_TRUE(DragPans(kMiddle, {270, 100}));
    EXPECT_FALSE(DragPans({270, 100}, kMiddle));
}

TEST_F(StationCameraTest, ATouchSoonAfterACancelledOneIsNotBegun) {
    Hand.Down(kMiddle);
    Hand.Down({10, 10}, 1);
    Hand.Cancel(kMiddle);
    Hand.Cancel({10, 10}, 1);

    EXPECT_FALSE(DragPans(kMiddle, {270, 100}));
    // The refused drag waited two seconds after its release, which is enough for this touch to
    // count again.
    EXPECT_TRUE(DragPans(kMiddle, {270, 100}));
}

TEST_F(StationCameraTest, PinchAndWheelZoomWithinLimitsThatCodeMayPass) {
    Controller->ZoomTo(30, {});
    EXPECT_EQ(SettledZoom(), 30);
    Hand.Pinch(kMiddle, 20);
    EXPECT_EQ(SettledZoom(), 20);
    Hand.Pinch(kMiddle, 200);
    // Input stops at 10 and 50, while the signal below reaches 80.
    EXPECT_EQ(SettledZoom(), 10);
    Hand.Wheel(kMiddle, -20);
    EXPECT_EQ(SettledZoom(), 50);

    bool hasRun = false;
    Get<ZoomCameraSignal>().Dispatch(80, {this, [&] { hasRun = true; }});
    // The callback has run by the time Dispatch returns, before any frame is stepped.
    EXPECT_TRUE(hasRun);
    EXPECT_EQ(SettledZoom(), 80);
    Get<ZoomCameraSignal>().Dispatch(15, {});
    Get<PrevZoomCameraSignal>().Dispatch();
    // Goes back to the zoom before the last signal, 80, though that lies beyond the limits for
    // input.
    EXPECT_EQ(SettledZoom(), 80);
}

TEST_F(StationCameraTest, ATutorialLocksInputUnlessOverridden) {
    // The override chooses which flag counts. With it on, Locked decides and the tutorial is
    // ignored; with it off, the tutorial decides and Locked is ignored. That is why the last case
    // pans although Locked is true.
    const struct {
        bool InTutorial, Override, Locked, Pans;
    } cases[] = {
        {true, false, false, false}, {true, true, false, true}, {false, true, true, false}, {false, false, true, true}};

    for (const auto& [inTutorial, isOverridden, isLocked, pans] : cases) {
        Tutorials->InProgress = inTutorial;
        Controller->SetInputLockOverride(isOverridden);
        Controller->SetInputLocked(isLocked);
        const float zoom = SettledZoom();
        Hand.Wheel(kMiddle, 1);
        EXPECT_EQ(SettledZoom() != zoom, pans);
        EXPECT_EQ(DragPans(kMiddle, kMiddle + Vec2(40, 0)), pans);
    }
}

TEST_F(StationCameraTest, EveryFocusCentresItsPointAndCancellingRestoresOnlyTheZoom) {
    Get<FocusCameraSignal>().Dispatch({20, 6, -10}, {});
    // These focuses carry no duration, so a few frames are enough to bring the point to the
    // middle.
    StepFrames(5);
    EXPECT_LT(Miss({20, 6, -10}, kMiddle), 0.1f);

    Get<ResetCameraFocusParametrisedSignal>().Dispatch({-30, 0, 5}, {});
    StepFrames(5);
    EXPECT_LT(Miss({-30, 0, 5}, kMiddle), 0.1f);

    const float zoom = SettledZoom();
    Get<FocusCameraDurationSignal>().Dispatch({0, 4, 30}, 60, {});
    Get<ZoomCameraSignal>().Dispatch(12, {});
    EXPECT_EQ(SettledZoom(), 12);
    Get<ResetFocusCameraSignal>().Dispatch();
    // The reset returns to the zoom read before the focus, not to the 12 set during it, and the
    // view stays on the focused point.
    EXPECT_EQ(SettledZoom(), zoom);
    EXPECT_LT(Miss({0, 4, 30}, kMiddle), 0.1f);
}

TEST_F(StationCameraTest, FollowsATargetUntilItIsGone) {
    SceneObject& shuttle = SceneObject::Create("Shuttle");
    Controller->FollowTarget(shuttle, 0.2f, 15);
    shuttle.SetPosition({40, 9, -20});
    EXPECT_EQ(SettledZoom(), 15);
    // The rig takes the target's x and z but stays on the ground: a height of 9 becomes 0.
    EXPECT_LT(glm::distance(RigPosition(), Vec3(40, 0, -20)), 0.01f);

    shuttle.Destroy();
    StepSeconds(1);
    EXPECT_LT(glm::distance(RigPosition(), Vec3(40, 0, -20)), 0.01f);
    EXPECT_TRUE(DragPans(kMiddle, {100, 100}));
}

TEST_F(StationCameraTest, AFocuserFramesItsMeshesAboveTheWindow) {
    const float startZoom = SettledZoom();
    // Zoom grows far less than width: a module fifteen times as wide, 30 against 2, only goes from
    // 14 to 25. The point 720 is the middle of the upper half of a 960 pixel window.
    for (const auto& [width, zoom] : {std::pair{2.0f, 14.0f}, {7.5f, 20.0f}, {30.0f, 25.0f}}) {
        CameraFocuser& focuser = FocusableModule({width, 3, 15}, width);
        focuser.Focus();
        EXPECT_EQ(SettledZoom(), zoom);
        EXPECT_LT(Miss(focuser.GetObject().Position(), {270, 720}), 0.5f);
        focuser.CancelFocus();
        EXPECT_EQ(SettledZoom(), startZoom);
    }
}

TEST_F(StationCameraTest, FocusesInARowReturnToTheZoomFromBeforeTheFirst) {
    const float startZoom = SettledZoom();
    std::vector<Ref<CameraFocuser>> focusers;
    for (const float x : {0.0f, 60.0f}) {
        CameraFocuser& focuser = FocusableModule({x, 3, 15}, 7.5f);
        // The second focus begins while the first still holds the zoom at 20, and that 20 must not
        // become the zoom to return to.
        focuser.Focus();
        EXPECT_EQ(SettledZoom(), 20);
        focusers.emplace_back(focuser);
    }
    // The window moved on from the first module to the second; closing it goes back to where the player was.
    focusers.back()->CancelFocus();
    EXPECT_EQ(SettledZoom(), startZoom);
}

TEST_F(StationCameraTest, OnAWideScreenAFocuserFramesItsMeshesBesideTheWindow) {
    World::Current().SetScreenSize({1280, 720});
    CameraFocuser& focuser = FocusableModule({0, 3, 15}, 7.5f);
    focuser.Focus();
    StepSeconds(2);
    // The window keeps its width of 405 pixels in the middle; the module shows in the column left of it.
    EXPECT_LT(Miss(focuser.GetObject().Position(), {218, 360}), 0.5f);
}

using MouseCameraTest = test::WorldTest;

TEST_F(MouseCameraTest, ItsPartsZoomWithTheWheelAndMoveWhileTheButtonIsHeld) {
    test::Fingers hand(*this);
    SceneObject& rig = SceneObject::Create("Rig");
    Camera& view = rig.AddChild("Camera").AddComponent<Camera>();
    rig.AddComponent<CameraZoom>();
    rig.AddComponent<CameraMovement>();
    rig.AddComponent<CameraController>();
    EXPECT_EQ(view.OrthographicSize, 10);

    hand.Wheel({270, 480}, -6);
    StepSeconds(2);
    EXPECT_NEAR(view.OrthographicSize, 16, 0.01f);

    hand.TapAt({270, 720});
    StepFrames(3);
    // The size is half the view's height. The tap is 240 pixels above the middle of a half height
    // of 480, so the rig rises by 240 / 480 * 16 = 8.
    EXPECT_NEAR(rig.Position().y, 8, 0.01f);
}

}  // namespace
}  // namespace orbika::camera
