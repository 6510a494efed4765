/*
 * Feeds finger and mouse input to the event system and checks which object gets which pointer
 * events, and in what order. A probe on a canvas panel and another on a box in the world note
 * their events as words, and a test takes and compares that text after each gesture. The box also
 * lies behind the panel at kOnPanel, so a tap there tells whether the interface shields the world.
 */
#include "engine/input/event_system.h"

#include "engine/canvas/ui_builder.h"
#include "engine/drawing/camera.h"
#include "engine/input/tap_targets.h"
#include "engine/physics/collider.h"
#include "support/fingers.h"

namespace orbika {
namespace {

// Writes down the pointer events that its object gets.
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
public:
    // The note is made before WhenPressed runs, since that callback may destroy this very object;
    // nothing here may use the members after it.
    void OnPointerDown(const PointerEvent& event) override {
        Seen += event.Button == PointerButton::Left ? "down " : "other-down ";
        WhenPressed();
    }
    void OnPointerUp(const PointerEvent&) override { Seen += "up "; }
    void OnPointerClick(const PointerEvent&) override { Seen += "click "; }
    void OnPointerEnter(const PointerEvent&) override { Seen += "enter "; }
    void OnPointerExit(const PointerEvent&) override { Seen += "exit "; }
    // Empties the record, so that each check sees just the events since the last one.
    std::string Take() { return std::exchange(Seen, ""); }

    std::string Seen;
    Callback<> WhenPressed;
};

// A panel in the bottom left corner, and a large box in the middle of a 540 by 960 screen.
class EventSystemTest : public test::WorldTest {
protected:
    EventSystemTest() {
        Ui panel = MakeScreenCanvas(SceneObject::Create("Canvas")).Child("Panel").At(Anchor::kBottomLeft).Size(400);
        // The picture is on the child and the probe on its parent, so events have to climb from
        // the face that was hit to the handler above it.
        panel.Child("Face").Background({});
        Panel = panel.Add<PointerProbe>();

        SceneObject& eye = SceneObject::Create("Camera");
        eye.SetTag(Camera::kMainTag);
        eye.SetPosition({0, 0, -20});
        eye.AddComponent<Camera>();
        SceneObject& box = SceneObject::Create("Box");
        box.AddComponent<BoxCollider>(Vec3(9));
        Box = box.AddComponent<PointerProbe>();
        StepFrames();
    }

    static constexpr Vec2 kOnPanel{100, 100};
    static constexpr Vec2 kOnBox{270, 480};
    test::Fingers Hand{*this};
    Ref<PointerProbe> Panel;
    Ref<PointerProbe> Box;
};

TEST_F(EventSystemTest, TheInterfaceTakesTapsBeforeTheWorld) {
    Hand.TapAt(kOnPanel);
    EXPECT_EQ(Panel->Take(), "enter down up click exit ");
    EXPECT_EQ(Box->Take(), "");
    EXPECT_TRUE(EventSystem::IsOverUi(kOnPanel));
    // The two hits are the panel's face and the box behind it.
    EXPECT_EQ(EventSystem::RaycastAll(kOnPanel).size(), 2u);

    Hand.TapAt(kOnBox);
    EXPECT_EQ(Box->Take(), "enter down up click exit ");
    EXPECT_FALSE(EventSystem::IsOverUi(kOnBox));
}

TEST_F(EventSystemTest, LeavingCancellingPanningAndSwitchingOffGiveNoClick) {
    // The pressed panel still gets its "up" after the finger has left it, and the box, merely
    // passed over, gets neither "down" nor "up".
    Hand.Drag(kOnPanel, kOnBox);
    EXPECT_EQ(Panel->Take(), "enter down exit up ");
    EXPECT_EQ(Box->Take(), "enter exit ");

    Hand.Down(kOnPanel);
    Hand.Cancel(kOnPanel);
    EXPECT_EQ(Panel->Take(), "enter down up exit ");

    // The finger stays on the box, as "exit" comes after "up", yet a move of 50 pixels costs it
    // the click.
    Hand.Drag(kOnBox, kOnBox + Vec2(50, 0));
    EXPECT_EQ(Box->Take(), "enter down up exit ");

    Hand.Down(kOnPanel);
    // Switching off ends the press at once with "up" and "exit"; the release and the whole tap
    // that follow add nothing.
    EventSystem::Current().SetEnabled(false);
    Hand.Up(kOnPanel);
    Hand.TapAt(kOnPanel);
    EXPECT_EQ(Panel->Take(), "enter down up exit ");
}

TEST_F(EventSystemTest, AHandlerMayDestroyItsOwnObject) {
    Panel->WhenPressed = {this, [this] { Panel->GetObject().DestroyImmediate(); }};
    Hand.TapAt(kOnPanel);

    EXPECT_FALSE(Panel);
    // With the panel gone in mid-press the same finger is over the box, which is entered and left
    // but not pressed.
    EXPECT_EQ(Box->Take(), "enter exit ");
}

TEST_F(EventSystemTest, AMouseClickWithinOneFrameIsATouchThatBeginsAndThenEnds) {
    // Both halves of the click arrive before the first frame, and must be spread over two so that
    // neither phase is lost. Mouse positions count from the top of the 960 pixel screen and
    // touches from the bottom: 960 - 860 = 100.
    for (const bool down : {true, false}) Host.PushInput(platform::MouseButtonEvent{MouseButton::Left, down, 100, 860});

    StepFrames();
    ASSERT_EQ(Input::Current().TouchCount(), 1);
    EXPECT_EQ(Input::Current().GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(Input::Current().GetTouch(0).Position, kOnPanel);
    EXPECT_TRUE(Input::Current().WasAnythingPressed());
    StepFrames();
    EXPECT_EQ(Input::Current().GetTouch(0).Phase, TouchPhase::Ended);
    StepFrames();
    EXPECT_EQ(Input::Current().TouchCount(), 0);
    EXPECT_EQ(Panel->Take(), "enter down up click ");

    // The right button makes no touch, but still sends pointer events. No release is pushed, so it
    // stays held.
    Host.PushInput(platform::MouseButtonEvent{MouseButton::Right, true, 100, 860});
    StepFrames(3);
    EXPECT_TRUE(Input::Current().IsButtonHeld(MouseButton::Right));
    EXPECT_EQ(Input::Current().TouchCount(), 0);
    EXPECT_EQ(Panel->Take(), "enter other-down ");
}

TEST_F(EventSystemTest, ListsOnlyWhatAFingerCanReach) {
    ASSERT_EQ(ListTapTargets().size(), 2u);

    Ui cover = MakeScreenCanvas(SceneObject::Create("Cover"), 1).Child("Shade").Bottom(1200).Background({});
    const std::vector<TapTarget> targets = ListTapTargets();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].Target.Get(), &Box->GetObject());
    EXPECT_GT(targets[0].Point.y, 600);
    // The shade hides the panel without being a target itself, as it has no handler; the box
    // remains because it reaches above the shade.
    EXPECT_FALSE(FindTapPoint(Panel->GetObject()));
    EXPECT_EQ(TapTargetAt(kOnPanel).Get(), &cover.GetObject());
}

}  // namespace
}  // namespace orbika
