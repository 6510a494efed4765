/*
 * Runs short lessons written as JSON through the booted tutorial services, and checks what their
 * actions leave on screen and which state the lesson has reached. A test writes its lessons and
 * boots before it looks up overlays or signals, then starts the lesson and drives it by taps,
 * signals and stepped frames. Steps given to BootWith are named "1", "2" and so on, with "End"
 * after the last, so the state tells how far the lesson has come. Reaching "End" does not take the
 * overlays down; completing the tutorial through the gate does.
 */
#include "engine/canvas/ui_builder.h"
#include "engine/models/models.h"
#include "engine/physics/collider.h"
#include "engine/tweens/tweens.h"
#include "platform/preferences.h"
#include "tutorial/api/rect_extensions.h"
#include "tutorial/views/element_views.h"
#include "tutorial/views/overlay_views.h"
#include "tutorial/views/scene_components.h"
#include "tutorial/views/unmask_views.h"
#include "tutorial_test.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

namespace orbika::tutorial {

// Lessons refer to these windows by class name, as in "WindowTypesArray": ["StrayPopup"], so
// renaming a class means changing the lesson text too.
class LessonPopup : public ui::BaseWindow {};
class StrayPopup : public ui::BaseWindow {};

namespace {

// WaitForClick asks for a double tap unless told otherwise, so a step that should end on one tap
// has to switch that off.
constexpr const char* kOneTap = R"({"action": "WaitForClick", "IsDoubleClickRequired": false})";

class ActionsTest : public TutorialTest {
protected:
    // Steps show and hide overlay views that are there from boot on, so this works before Play
    // too. The view must be registered, since the reference is followed without a check.
    template <class T>
    T& Overlay() {
        Ref<T> view;
        Get<framework::ITutorialComponentsService>().TryGetComponent(view);
        return *view;
    }
    template <class T>
    bool IsShown() {
        return Overlay<T>().GetObject().IsActiveInHierarchy();
    }
    // Tests rely on these numbers and on the marker name "Go". On the 540 x 960 test screen a
    // canvas unit covers half a pixel, so the button is 100 x 50 pixels there.
    Ui AddMarkedButton() {
        const Ui canvas = MakeScreenCanvas(Root().AddChild("Hud"));
        return canvas.Child("Button").Size(200, 100).At(Anchor::kBottomLeft, 100, 300).With<PointerMarkerView>("Go");
    }
};

TEST_F(ActionsTest, ADoubleTapWaitIgnoresASecondFingerAndCountsAfreshEachTime) {
    // "Once" goes back to "Twice" through its BACK event, which lets the loop enter the double tap
    // wait a second time.
    Resources::Override("Tutorials/Lesson", R"({"states": [
        {"name": "Twice", "actions": [{"action": "WaitForClick"}]},
        {"name": "Once", "actions": [{"action": "WaitForClick", "IsDoubleClickRequired": false, "FinishEvent": "BACK"}],
         "transitions": {"BACK": "Twice"}}]})");
    Boot();
    for (int round = 0; round < 2; ++round) {
        // The first finger's press makes one tap of the two. Had the second finger's counted as
        // well, the state would already be "Once"; and had the count survived from the round
        // before, the second round would leave "Twice" too early.
        Hand.Down({100, 100});
        Hand.Down({200, 200}, 1);
        Hand.Up({200, 200}, 1);
        Hand.Up({100, 100});
        EXPECT_EQ(State(), "Twice");
        Tap();
        EXPECT_EQ(State(), "Once");
        Tap();
    }
}

TEST_F(ActionsTest, ASignalWaitThatCannotWorkStaysInItsState) {
    Author("Unknown", {R"({"action": "WaitForSignal", "SignalTypesArray": ["NoSuchSignal"]})"});
    // Index counts from zero, so 1 picks the second signal. The wait ignores the first because it
    // was not picked, and is not ended by the second, which is dispatched with an argument.
    BootWith({R"({"action": "WaitForSignal", "Index": 1,
                  "SignalTypesArray": ["TutorialShopOpenSignal", "ChangeCrewBioPopupScrollPageSignal"]})"});
    Play();
    Get<TutorialShopOpenSignal>().Dispatch();
    Get<ChangeCrewBioPopupScrollPageSignal>().Dispatch(1);
    EXPECT_EQ(State(), "1");

    // Completes the running lesson before the other one starts. Its only signal name matches no
    // type, which is logged, and the step stays where it is instead of being passed over.
    Gate().TryCompleteTutorial("Lesson");
    Gate().TryStartTutorial("Unknown", false);
    EXPECT_EQ(State("Unknown"), "1");
    EXPECT_TRUE(Logs.Contains("Action:[1] Log:Signal type is null"));
}

TEST_F(ActionsTest, OnlyAnUnlockedWindowOpensAndStepsFollowIt) {
    ui::RegisterWindow<LessonPopup>(ui::WindowLayers::Popup, [](Ui root) { root.Add<LessonPopup>(); });
    ui::RegisterWindow<StrayPopup>(ui::WindowLayers::Popup, [](Ui root) { root.Add<StrayPopup>(); });
    // The first step unlocks StrayPopup and then blocks it again, so the later action has to win;
    // a window that no action had named would not show that.
    BootWith({R"({"action": "UnlockWindow", "WindowTypesArray": ["StrayPopup"]},
                 {"action": "BlockWindow", "WindowTypesArray": ["StrayPopup"]},
                 {"action": "UnlockWindow", "WindowTypesArray": ["LessonPopup"]},
                 {"action": "FinishOnWindowOpened", "WindowTypeString": "LessonPopup"})",
              R"({"action": "FinishOnWindowClosed", "WindowTypeString": "LessonPopup"})"});
    ui::AddWindowLayers(Root());
    StepFrames();
    int warnings = 0;
    // Listens before either window is asked for, so the count of 1 further down also proves that
    // the blocked request for StrayPopup raised nothing.
    Get<PreWindowOpenSignal>().AddListener(this, [&] { ++warnings; });
    Play();

    Get<ui::OpenWindowSignal>().Open<StrayPopup>();
    StepSeconds(1);
    EXPECT_FALSE(Get<ui::IWindowsModel>().IsWindowOpened(TypeId::Of<StrayPopup>()));

    Get<ui::OpenWindowSignal>().Open<LessonPopup>();
    EXPECT_EQ(warnings, 1);
    // The signal comes at once, within the call to Open, but the step moves on only after frames
    // have run and the window has opened.
    EXPECT_EQ(State(), "1");
    StepSeconds(1);
    EXPECT_EQ(State(), "2");

    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
    StepSeconds(1);
    EXPECT_EQ(State(), "End");
}

TEST_F(ActionsTest, SpeechIsTypedInRealTimeAndATapSkipsTheTyping) {
    const std::string speech = R"({"action": "TextDialog", "IsLocalize": false, "PrintSpeed": 10, "Text": ")";
    BootWith({speech + "<b>0123456789</b>\"}", speech + "A much longer line\"}", kOneTap,
              R"({"action": "HideTutorialComponent", "TutorialComponent": 2})"});
    auto& holder = Overlay<TutorialTextDialogView>();
    // With game time stopped, only typing that runs on real time can get anywhere.
    Time::SetScale(0);
    Play();
    // 0.55 s is 33 frames; at 10 characters a second that is 5.5, so 5 are visible. The half keeps
    // the check clear of the moment when a character appears.
    StepSeconds(0.55);
    EXPECT_EQ(holder.TextDialogueView->DialogueText->MaxVisibleCharacters(), 5);
    // 1.05 s in all is enough for the ten characters, as the bold tags are not counted, and the
    // step ends without a tap. The next line has 18 characters and needs 1.8 s, so the tap below
    // still finds it being typed.
    StepSeconds(0.5);
    EXPECT_EQ(State(), "2");
    // The second speech replaces the first bubble and does not pile up beside it.
    EXPECT_EQ(holder.GetObject().ChildCount(), 1);

    Tap();
    EXPECT_EQ(State(), "3");
    EXPECT_EQ(holder.TextDialogueView->DialogueText->MaxVisibleCharacters(), Text::kAllCharacters);
    Tap();
    EXPECT_FALSE(IsShown<TutorialTextDialogView>());
}

// A tap on the speech bubble, its arrow say, reads on and presses nothing of the game under it, whether the bubble
// sorts above the rest or not; a tap beside it reaches the game as before.
TEST_F(ActionsTest, ATapOnTheSpeechIsTheTutorialsAndNotWhatLiesUnderIt) {
    // At one character a second the seven characters of "Read me" take 7 s, so each tap below, 1 s
    // into its step, lands while the text is still being typed.
    const std::string speech = R"({"action": "TextDialog", "IsLocalize": false, "PrintSpeed": 1, "Text": "Read me", )";
    BootWith({speech + R"("OverrideSortingOrder": true}, )" + kOneTap,
              speech + R"("OverrideSortingOrder": false}, )" + kOneTap});
    int presses = 0;
    // The button fills the screen, so a tap that got through the speech bubble at any point would
    // be counted.
    MakeScreenCanvas(Root().AddChild("Hud"))
        .Child("Button")
        .Stretch()
        .Background({})
        .Add<Button>()
        ->OnClick.Add(this, [&presses] { ++presses; });
    StepFrames();
    Play();

    // The first round taps a bubble that overrides its sorting order, the second one that does
    // not. Either tap must finish its step without pressing the button.
    for (const char* next : {"2", "End"}) {
        StepSeconds(1);
        const Vec2 onSpeech =
            Overlay<TutorialTextDialogView>().TextDialogueView->DialogueImage->GetRectTransform().ScreenRect().Center();
        Hand.TapAt(onSpeech);
        StepFrames(2);
        EXPECT_EQ(presses, 0) << next;
        EXPECT_EQ(State(), next);
    }
    // The corner lies outside the bubble, which is still up, so the button gets this tap and the
    // count rises for the first time.
    Hand.TapAt(Vec2(5));
    StepFrames(2);
    EXPECT_EQ(presses, 1);
}

TEST_F(ActionsTest, TapsOnInterfaceOverTheOverlaysAreItsOwnAndNotTheTutorials) {
    BootWith({R"({"action": "TextDialog", "IsLocalize": false, "PrintSpeed": 10, "Text": "Read me"})", kOneTap});
    // Drawn over everything, as the cheat console is.
    const UiNode<Canvas> console = MakeScreenCanvas(Root().AddChild("Console"), 29000);
    console.Child("Panel").Stretch().Background({}, Color::Black());
    StepFrames();
    Time::SetScale(0);
    Play();

    // The console takes this tap, so it does not skip the typing and the step stays. The text then
    // ends by itself: seven characters at 10 a second take 0.7 s of the second that follows.
    Tap();
    EXPECT_EQ(State(), "1");
    StepSeconds(1);
    EXPECT_EQ(State(), "2");
    // The same tap position now meets a step that waits for one tap, and still does not count
    // until the console's canvas is switched off.
    Tap();
    EXPECT_EQ(State(), "2");

    console->SetEnabled(false);
    Tap();
    EXPECT_EQ(State(), "End");
}

TEST_F(ActionsTest, ThePointerFollowsItsTargetAndLeavesWithItsStep) {
    const std::string pointer = R"({"action": "Pointer", "PointerPrefabReference": "TutorialElements/Pointer",
        "PulsePrefabReference": "TutorialElements/Pulse", "TargetMarkerName": ")";
    // No marker is called "Nowhere", so the first step ends at once and Play comes to rest in the
    // second.
    BootWith({pointer + "Nowhere\"}", pointer + "Go\"}, " + kOneTap, pointer + "Rock\"}"});
    const Ui button = AddMarkedButton();
    SceneObject& eye = Root().AddChild("Camera");
    eye.SetTag(Camera::kMainTag);
    eye.AddComponent<Camera>();
    SceneObject& rock = Root().AddChild("Rock").AddComponent<PointerMarkerView>("Rock").GetObject();
    rock.SetPosition({0, 2.5f, 10});
    auto& holder = Overlay<TutorialPointerView>();
    const auto distanceTo = [&](Vec2 point) { return glm::distance(Vec2(holder.GetObject().Position()), point); };

    Play();
    EXPECT_EQ(State(), "2");
    // Moves the button after the pointer has been shown, so a position taken only at the start of
    // the step would fail. Anchored at (400, 800), the button lies at (200, 400) on screen.
    button.GetRectTransform().SetAnchoredPosition({400, 800});
    StepSeconds(1.5);
    EXPECT_LT(distanceTo({200, 400}), 0.1f);
    const Ref<BasePulseView> firstPulse = holder.PulseView;
    EXPECT_EQ(firstPulse->GetObject().ChildCount(), 1 + 4);

    // The tap brings the step that points at the rock, whose pulse replaces the first. The rock is
    // on the camera's axis sideways, 540 / 2 = 270, and 2.5 units above it: with a view that
    // reaches 5 units up, 480 + 480 * 2.5 / 5 = 720.
    Tap();
    EXPECT_FALSE(firstPulse);
    EXPECT_LT(distanceTo({270, 720}), 0.1f);

    Gate().TryCompleteTutorial("Lesson");
    EXPECT_FALSE(IsShown<TutorialPointerView>());
}

TEST_F(ActionsTest, OverlaysStayUntilTheTutorialEnds) {
    BootWith({R"({"action": "ScreenShading", "Color": "#00000080"},
        {"action": "CharacterAnimation", "Image": "UI/Icons/ui_icn_crew", "Flip": true},
        {"action": "Character3DAnimation", "AnimationName": "Cheer"},
        {"action": "ShowUiHighlighter", "TargetMarkerName": "Go", "Sprite": "UI/Tutorial/highlight",
         "OffsetSize": [20, 10]})"});
    const Ui button = AddMarkedButton();
    StepFrames();
    Play();
    StepFrames(2);
    EXPECT_EQ(State(), "End");

    EXPECT_EQ(Overlay<TutorialCharacterView>().CharacterRect->AnchoredPosition(), Vec2(-280, 460));
    const RectTransform& frame = RectTransform::Of(Overlay<TutorialUiHighlighterView>().GetObject());
    // OffsetSize is added once to the button's size: 200 + 20 by 100 + 10. The lower left corners
    // stay together, so the frame grows to the right and upwards.
    EXPECT_EQ(frame.Size(), Vec2(220, 110));
    EXPECT_EQ(frame.ScreenRect().Min, button.GetRectTransform().ScreenRect().Min);
    // This test adds no camera of its own, so the one found is the camera that films the 3D
    // character into the texture its picture shows.
    const Ref<Camera> camera = FindComponent<Camera>();
    EXPECT_EQ(camera->TargetTexture->Size(), Vec2i(540, 960));
    EXPECT_EQ(FindComponent<Animator>()->CurrentState().Name, "Cheer");
    // No frame is stepped between the new size and the check: the texture must follow the screen
    // at once.
    TheWorld.SetScreenSize({1000, 600});
    EXPECT_EQ(camera->TargetTexture->Size(), Vec2i(1000, 600));
    EXPECT_EQ(FindComponent<Tutorial3DCharacterView>()
                  ->GetObject()
                  .FindDescendant("Picture")
                  ->GetComponent<RawImage>()
                  ->GetTexture(),
              camera->TargetTexture);

    // The camera outlives the tutorial, so it can still be asked here, but it must be switched off
    // and have let go of its texture.
    Gate().TryCompleteTutorial("Lesson");
    EXPECT_FALSE(FindComponent<BaseTutorialView>());
    EXPECT_FALSE(camera->TargetTexture || camera->IsActiveAndEnabled());
}

TEST_F(ActionsTest, AnUnmaskStepLiftsItsTargetsAndPutsEverythingBack) {
    const std::string unmask = R"({"action": "Unmask", "Target": {"MarkerName": ")";
    SceneObject& eye = Root().AddChild("Camera");
    eye.SetTag(Camera::kMainTag);
    eye.AddComponent<Camera>().OrthographicSize = 7;
    // "Go" is both the target and an entry in the list to isolate, which must not isolate it
    // twice. Entries with IsolatedSpace 2 are interface elements lifted by sorting order, those
    // with 1 are models moved to another layer. "Gone" has no marker in the scene.
    BootWith({unmask + R"(Go", "IsolatedSpace": 2},
                 "TargetsToIsolate": [{"MarkerName": "Go", "IsolatedSpace": 2}, {"MarkerName": "Side", "IsolatedSpace": 2},
                                      {"MarkerName": "Rock", "IsolatedSpace": 1}, {"MarkerName": "Gone", "IsolatedSpace": 1}],
                 "BackgroundColor": "#00000080"}, )" +
                  kOneTap,
              unmask + R"(Nowhere", "IsolatedSpace": 2}}, )" + kOneTap});
    const Ui button = AddMarkedButton();
    SceneObject& side = Root().AddChild("Side");
    // Has a canvas already, unlike the button, so the step has to borrow it and later give back
    // its order of 7.
    side.AddComponent<Canvas>(Canvas::Mode::Nested, 7);
    side.AddComponent<PointerMarkerView>("Side");
    SceneObject& rock = Root().AddChild("Rock").AddComponent<PointerMarkerView>("Rock").GetObject();
    SceneObject& shard = rock.AddChild("Shard");
    // Starts on a layer other than its parent's, to show that the step moves the children of a
    // model along with it.
    shard.SetLayer(3);
    // Puts a shading up before the lesson, which the mask must replace while its step runs and
    // bring back afterwards.
    Overlay<TutorialScreenShadingView>().Show();
    StepFrames();
    const Ref<CameraFollower> follower = Get<framework::ITutorialUtilitiesService>().GetComponent<CameraFollower>();
    // Stops the test here if there is no follower, since the lines below use it directly.
    ASSERT_TRUE(follower);
    EXPECT_FALSE(follower->GetObject().IsActiveSelf());

    // The screen has changed its size since the mask was made.
    TheWorld.SetScreenSize({600, 1000});
    StepFrames();
    Play();
    StepFrames();
    // The mask is made at half the screen's size, so 600 x 1000 gives 300 x 500.
    EXPECT_EQ(follower->CurrentCamera()->TargetTexture->Size(), Vec2i(300, 500));
    SceneObject& go = button.GetObject();
    const int unmaskLayer = Layers::Index(kUnmaskLayerName);
    EXPECT_EQ(go.GetComponent<Canvas>()->SortingOrder(), 2100);
    EXPECT_FALSE(side.GetComponent<Canvas>()->PixelPerfect());
    EXPECT_TRUE(go.GetComponent<GraphicRaycaster>());
    EXPECT_EQ(Overlay<TutorialUnmaskView>().Hole->FitTarget(), &button.GetRectTransform());
    // One isolator, although the lesson names the button twice.
    EXPECT_EQ(go.GetComponents<TutorialUIItemIsolator>().size(), 1u);
    EXPECT_EQ(side.GetComponent<Canvas>()->SortingOrder(), 2100);
    // Only the target gets a raycaster and with it the taps; an element that is merely isolated is
    // lifted into view and no more.
    EXPECT_FALSE(side.GetComponent<GraphicRaycaster>());
    EXPECT_EQ(rock.Layer(), unmaskLayer);
    EXPECT_EQ(shard.Layer(), unmaskLayer);
    EXPECT_TRUE(follower->GetObject().IsActiveSelf());
    // The follower takes over the main camera's view, here the size of 7 set above, or the lifted
    // models would not line up with the scene.
    EXPECT_EQ(follower->CurrentCamera()->OrthographicSize, 7);
    EXPECT_TRUE(IsShown<TutorialUnmaskView>());
    EXPECT_FALSE(IsShown<TutorialScreenShadingView>());
    // A missing entry in the list is only logged; the others are isolated all the same.
    EXPECT_TRUE(Logs.Contains("Can't find target with Gone name"));

    // And again while the step runs: the camera films into the new mask, and the shading is cut by it.
    TheWorld.SetScreenSize({1000, 600});
    StepFrames();
    const TutorialUnmaskView& view = Overlay<TutorialUnmaskView>();
    // The camera, the view and the soft mask have to move to the new texture together. If one kept
    // the old one, the hole would be drawn where nothing reads it.
    EXPECT_EQ(follower->CurrentCamera()->TargetTexture->Size(), Vec2i(500, 300));
    EXPECT_EQ(follower->CurrentCamera()->TargetTexture, view.MaskTexture);
    EXPECT_EQ(view.BackgroundMaskImage->GetObject().GetComponent<SoftMask>()->GetTexture(), view.MaskTexture);

    Tap();
    StepFrames();
    EXPECT_EQ(State(), "2");
    // The button had none of these before the step, so they are removed, while the side canvas,
    // which was there before, stays and gets its old settings back.
    EXPECT_FALSE(go.GetComponent<Canvas>() || go.GetComponent<GraphicRaycaster>() ||
                 go.GetComponent<TutorialUIItemIsolator>());
    EXPECT_EQ(side.GetComponent<Canvas>()->SortingOrder(), 7);
    EXPECT_FALSE(side.GetComponent<Canvas>()->OverrideSorting());
    EXPECT_TRUE(side.GetComponent<Canvas>()->PixelPerfect());
    EXPECT_FALSE(Overlay<TutorialUnmaskView>().Hole->FitTarget());
    EXPECT_EQ(shard.Layer(), Layers::kDefault);
    EXPECT_FALSE(follower->GetObject().IsActiveSelf());
    EXPECT_TRUE(IsShown<TutorialScreenShadingView>());
    EXPECT_NEAR(Overlay<TutorialScreenShadingView>().BackgroundImage->GetColor().A, 0.5f, 0.01f);

    // A missing target shows nothing.
    EXPECT_FALSE(IsShown<TutorialUnmaskView>());
}

// The shading of an earlier tutorial went down with it; a later mask must not bring it back over the game.
TEST_F(ActionsTest, AnUnmaskStepBringsBackOnlyAShadingThatWasUp) {
    SceneObject& eye = Root().AddChild("Camera");
    eye.SetTag(Camera::kMainTag);
    eye.AddComponent<Camera>();
    // A lesson of its own that does nothing but put the shading up, run and completed before the
    // one under test.
    Author("Dimmed", {R"({"action": "ScreenShading", "Color": "#00000080"})"});
    BootWith({R"({"action": "Unmask", "Target": {"MarkerName": "Go", "IsolatedSpace": 2},
                  "BackgroundColor": "#00000080"}, )" +
                  std::string(kOneTap),
              kOneTap, kOneTap});
    const Ui button = AddMarkedButton();
    int presses = 0;
    button.Background({}).Add<Button>()->OnClick.Add(this, [&presses] { ++presses; });
    const Vec2 onButton = button.GetRectTransform().ScreenRect().Center();
    StepFrames();
    Service().TryStartTutorial("Dimmed", false);
    StepFrames(2);
    Gate().TryCompleteTutorial("Dimmed");
    // Without this the last checks would prove nothing: the shading must already be down when the
    // mask comes up.
    ASSERT_FALSE(IsShown<TutorialScreenShadingView>());

    Play();
    StepFrames(2);
    ASSERT_TRUE(IsShown<TutorialUnmaskView>());
    // One tap does two things: it passes through the hole and presses the game's button, and it
    // also ends the tutorial's step.
    Hand.TapAt(onButton);
    StepFrames(2);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(State(), "2");

    EXPECT_FALSE(IsShown<TutorialScreenShadingView>() || IsShown<TutorialUnmaskView>());
    // With the mask gone and no shading brought back, nothing lies over the button, so the second
    // tap reaches it as well.
    Hand.TapAt(onButton);
    StepFrames(2);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(State(), "3");
}

TEST_F(ActionsTest, AnInteractableStationTargetLetsTapsThroughOverItsModelsOnly) {
    SceneObject& eye = Root().AddChild("Camera");
    eye.SetTag(Camera::kMainTag);
    eye.SetPosition({0, 0, -30});
    const Ref<Camera> camera = eye.AddComponent<Camera>();
    BootWith(
        {R"({"action": "Unmask", "Target": {"MarkerName": "Rock", "IsolatedSpace": 1}}, )" + std::string(kOneTap)});
    SceneObject& rock = Root().AddChild("Rock");
    rock.AddComponent<PointerMarkerView>("Rock");
    // The hole is fitted to the models under the marker, so the marked object needs one to give it
    // an extent.
    AddModel(rock, "Models/Props/chest");
    rock.SetPosition({3, 1, 0});
    StepFrames();

    Play();
    StepFrames(2);
    const Ref<UnmaskView> hole = Overlay<TutorialUnmaskView>().Hole;
    // The second point is where the rock goes next. Checking that it lies outside now makes the
    // check after the move mean that the hole has moved, and not that it was wide enough for both.
    const Rect area = hole->GetRectTransform().ScreenRect();
    EXPECT_TRUE(area.Contains(Vec2(camera->WorldToScreenPoint(rock.Position()))));
    EXPECT_FALSE(area.Contains(Vec2(camera->WorldToScreenPoint({-6, 1, 0}))));

    rock.SetPosition({-6, 1, 0});
    StepFrames();
    EXPECT_TRUE(hole->GetRectTransform().ScreenRect().Contains(Vec2(camera->WorldToScreenPoint(rock.Position()))));
    // The tap ends the step, and the hole must shrink to nothing so that it lets no more taps
    // through.
    Tap();
    StepFrames();
    EXPECT_EQ(hole->GetRectTransform().Size(), Vec2(0, 0));
}

TEST_F(ActionsTest, AnInteractableElementInTheWorldLetsTapsThroughOverItOnScreen) {
    SceneObject& eye = Root().AddChild("Camera");
    eye.SetTag(Camera::kMainTag);
    eye.SetPosition({0, 0, -30});
    eye.AddComponent<Camera>();
    BootWith(
        {R"({"action": "Unmask", "Target": {"MarkerName": "Knob", "IsolatedSpace": 3}}, )" + std::string(kOneTap)});
    SceneObject& sign = Root().AddChild("Sign");
    // The dial is 50 units on a canvas scaled by 0.04, so 2 units wide in the world. The hole has
    // to be worked out through the camera, not from the dial's own canvas size.
    const Ui knob = MakeWorldCanvas(sign, {100, 100}, 0.04f).Child("Dial").Size(50).With<PointerMarkerView>("Knob");
    sign.SetPosition({2, -3, 0});
    StepFrames();

    Play();
    StepFrames(2);
    const Rect hole = Overlay<TutorialUnmaskView>().Hole->GetRectTransform().ScreenRect();
    const Rect onScreen = knob.GetRectTransform().ScreenRect();
    // Centre and size are compared to within half a pixel, since both come out of a projection.
    EXPECT_LT(glm::length(hole.Center() - onScreen.Center()), 0.5f);
    EXPECT_LT(glm::length(hole.Size() - onScreen.Size()), 0.5f);
}

TEST_F(ActionsTest, ProductivityArrowsLightUpInTurnAndATappedModelRaisesItsSignal) {
    Boot();
    const Ui canvas = MakeScreenCanvas(Root().AddChild("Hud"));
    auto& arrows = canvas.GetObject().AddComponent<ArrowsProductivityView>();
    arrows.arrowImage1 = canvas.Child("First").Picture({}, Color::Clear());
    arrows.arrowImage2 = canvas.Child("Second").Picture({}, Color::Clear());
    // A quarter of a second in, the first arrow is nearly opaque and the second has only begun to
    // fade in, which shows the turn they take.
    StepSeconds(0.25);
    EXPECT_GT(arrows.arrowImage1->GetColor().A, 0.9f);
    EXPECT_LT(arrows.arrowImage2->GetColor().A, 0.5f);
    EXPECT_TRUE(Tweens::IsTweening(arrows.arrowImage2));
    // Far longer than one pass over the two arrows, so a tween that is still running means that
    // the show repeats.
    StepSeconds(10);
    EXPECT_TRUE(Tweens::IsTweening(arrows.arrowImage1));

    int taps = 0;
    Signal<> touched;
    touched.AddListener(this, [&] { ++taps; });
    auto& mesh = Root().AddChild("Dish").AddComponent<TutorialSelectableMeshComponent>();
    // A click with no signal assigned must do nothing, so of the two clicks only the second is
    // counted.
    mesh.OnPointerClick({});
    mesh.Signal = &touched;
    mesh.OnPointerClick({});
    EXPECT_EQ(taps, 1);
}

TEST_F(ActionsTest, TheGameHighlighterFramesTheFirstMarkedElementWhollyOnScreen) {
    BootWith({R"({"action": "UI.ShowUiHighlighter", "ElemetTag": "Go", "OutlineSize": [20, 10], "Offset": [5, 0]}, )" +
                  std::string(kOneTap),
              R"({"action": "UI.HideUiHighlighter"}, )" + std::string(kOneTap)});
    const Ui canvas = MakeScreenCanvas(Root().AddChild("Hud"));
    // Sticks out over the left edge of the screen. It comes first among the elements marked "Go",
    // so the highlighter has to pass over it and choose the next one, which is wholly visible.
    const Ui hidden = canvas.Child("Scrolled").Size(100, 50).At(Anchor::kBottomLeft, -40, 400);
    hidden.Add<PointerMarkerView>("Go");
    const Ui shown = canvas.Child("Shown").Size(100, 50).At(Anchor::kBottomLeft, 300, 400);
    shown.Add<PointerMarkerView>("Go");
    StepFrames();
    EXPECT_FALSE(IsVisibleOnScreen(hidden.GetRectTransform()));

    Play();
    StepFrames();
    auto& view = Overlay<elements::TutorialUiHighlighterView>();
    ASSERT_TRUE(view.GetObject().IsActiveInHierarchy());
    const Vec2 corner = GetWorldPosition(shown.GetRectTransform());
    // The frame starts half the outline before the element's corner, moved by the offset: -20 / 2
    // + 5 = -5 across and -10 / 2 + 0 = -5 down. The whole outline is added to the size: 100 + 20
    // by 50 + 10.
    EXPECT_EQ(ToVector2(view.GetObject().Position()), corner + Vec2(-5, -5));
    EXPECT_EQ(view.rectTransform->Size(), Vec2(120, 60));

    Tap();
    StepFrames();
    EXPECT_FALSE(view.GetObject().IsActiveInHierarchy());
}

TEST_F(ActionsTest, ASignalEventStepSendsItsEventOnlyForASignalItFound) {
    // In "Unknown" the picked signal, at index 1, does not exist, and a click wait stands beside
    // it as the only way on. "Known" gives no index and gets the first signal.
    Resources::Override("Tutorials/Lesson", R"({"states": [
        {"name": "Start", "actions": [{"action": "StartTutorialCondition", "SignalTypesArray": ["Tutorial0100Signal"]}]},
        {"name": "Unknown", "actions": [{"action": "WaitForSignalEventHandler", "Index": 1,
                                         "SignalTypesArray": ["TutorialShopOpenSignal", "NoSuchSignal"]},
                                        {"action": "WaitForClick", "IsDoubleClickRequired": false}]},
        {"name": "Known", "actions": [{"action": "WaitForSignalEventHandler", "FinishEventString": "OPENED",
                                       "SignalTypesArray": ["TutorialShopOpenSignal"]}],
         "transitions": {"OPENED": "Done"}},
        {"name": "Done", "actions": []}]})");
    Boot();
    Play();
    // The shop signal is in the list but was not picked, so it must not move the lesson.
    Get<TutorialShopOpenSignal>().Dispatch();
    EXPECT_EQ(State(), "Unknown");
    // The handler that found no signal does not hold up the step: the tap alone ends it.
    Tap();
    EXPECT_EQ(State(), "Known");
    Get<TutorialShopOpenSignal>().Dispatch();
    EXPECT_EQ(State(), "Done");
}

// The hand over the first tombstone goes when the tombstone is tapped, and also when a tap moves the lesson on or the
// lesson ends first, so that no hand is left over the station.
TEST_F(ActionsTest, TheHandOverATombstoneGoesWithItsStep) {
    const std::string mark =
        R"({"action": "TutorialProcessingTombstoneMarkerAction", "MarkerPrefab": "TutorialElements/Marker3D"})";
    // The first step can end only by the tombstone's signal; the other two can also end by a tap,
    // which leaves their hand without that signal.
    BootWith({mark, mark + ", " + kOneTap, mark + ", " + kOneTap});
    SceneObject& stone = Root().AddChild("Tombstone");
    stone.SetPosition({4, 0, -2});
    // The action takes the tombstone from this signal, so it has to be set before the lesson
    // starts.
    Get<TutorialTombstoneStartSignal>().Tombstone = stone;
    const auto hands = [] { return MarkersTagged("TutorialSceneMarker"); };

    Play();
    ASSERT_EQ(hands().size(), 1u);
    EXPECT_EQ(hands().front()->GetObject().Position(), stone.Position() + Vec3(0, 3, 0));
    // Nothing in the first step waits for a click, so the tap changes nothing and the end signal
    // has to do it.
    Tap();
    EXPECT_EQ(State(), "1");
    Get<TutorialTombstoneEndSignal>().Dispatch();
    StepFrames();
    EXPECT_EQ(State(), "2");

    ASSERT_EQ(hands().size(), 1u);
    // Kept to tell the hands apart: the count stays at one because the third step puts up its own
    // hand as the second step's is destroyed.
    const Ref<PointerMarkerView> second = hands().front();
    Tap();
    StepFrames();
    EXPECT_EQ(State(), "3");
    EXPECT_FALSE(second);
    EXPECT_EQ(hands().size(), 1u);

    Gate().TryCompleteTutorial("Lesson");
    StepFrames();
    EXPECT_TRUE(hands().empty());
    // The signal comes after the lesson has ended, when no step may answer it any more.
    Get<TutorialTombstoneEndSignal>().Dispatch();
    EXPECT_TRUE(hands().empty());
}

TEST_F(ActionsTest, ATutorialHelperTakesPressesUntilTheFirstTutorialIsConcluded) {
    Boot();
    // Builds a rock and steps a frame, in which the helper can look at the preference and take
    // itself and the collider off.
    const auto rock = [this](const std::string& name) -> SceneObject& {
        SceneObject& object = Root().AddChild(name);
        object.AddComponent<BoxCollider>();
        object.AddComponent<TutorialHelper>();
        StepFrames();
        return object;
    };
    SceneObject& early = rock("Early");
    EXPECT_TRUE(early.GetComponent<Collider>() && early.GetComponent<TutorialHelper>());
    // Set between the two rocks: the first was made without it and keeps both parts, the second
    // loses the helper and also the collider that would go on catching presses.
    Host.Preferences().SetInt(TutorialHelper::FIRST_TUTORIAL, 1);
    SceneObject& late = rock("Late");
    EXPECT_FALSE(late.GetComponent<Collider>() || late.GetComponent<TutorialHelper>());
}

TEST_F(ActionsTest, UtilitiesAreFoundByTheirExactClass) {
    struct Lamp : BaseTutorialUtilityView {};
    Boot();
    const Ref<Lamp> lamp = Root().AddChild("Lamp").AddComponent<Lamp>();
    StepFrames();
    auto& utilities = Get<framework::ITutorialUtilitiesService>();
    // Lamp derives from this class, yet asking for the base finds nothing, because the lookup goes
    // by the exact type and not by inheritance.
    EXPECT_FALSE(utilities.GetComponent<BaseTutorialUtilityView>());
    utilities.GetComponent<Lamp>()->Deactivate();
    EXPECT_FALSE(lamp->GetObject().IsActiveSelf());
    utilities.RemoveComponent<Lamp>();
    EXPECT_FALSE(utilities.GetComponent<Lamp>());
}

}  // namespace
}  // namespace orbika::tutorial
