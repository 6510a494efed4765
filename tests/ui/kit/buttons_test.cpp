/*
 * Drives kit buttons through simulated touches and checks their clicks, looks, sound, haptics and
 * press animations. A typical test puts a button on the shared canvas, moves the finger with Hand
 * and advances time before it reads the result. Where no step comes between an action and its
 * check, the effect has to be immediate. The debounce is shared between buttons, so the time
 * between taps matters even when they hit different ones.
 */
#include "kit_test_base.h"
#include "platform/services/services.h"
#include "ui/kit/buttons/button_animations.h"
#include "ui/kit/buttons/hold_button.h"

namespace orbika::test {
namespace {

using namespace ui;

// The centre of a 540 by 960 screen, where the finger meets a button placed straight on the
// canvas.
const Vec2 kMiddle{270, 480};

TEST_F(KitTest, AllExtendedButtonsShareOneDebounce) {
    const Ui row = Screen.Child("Row").Row();
    const auto first = kit::Button(row, "A"), second = kit::Button(row, "B");
    // The references stay valid while more counters are added, because CountOf appends them to a
    // deque.
    const int &firstClicks = CountOf(first->OnClick), &secondClicks = CountOf(second->OnClick);
    Hand.Tap(*first);
    // The wait outlasts 0.2 seconds but is over 0.32 seconds after the first click.
    StepSeconds(0.2);
    Hand.Tap(*second);
    EXPECT_EQ(firstClicks, 1);
    EXPECT_EQ(secondClicks, 0);

    // The dropped click did not start the wait again.
    StepSeconds(0.12);
    Hand.Tap(*second);
    EXPECT_EQ(secondClicks, 1);
    // After this call a tap counts even though another click was accepted a moment ago.
    UserInputTimedLock::Lock(true);
    Hand.Tap(*second);
    EXPECT_EQ(secondClicks, 2);

    // ClickInvoke raises OnClick past both the interactable switch and the debounce.
    second->SetInteractable(false);
    second->ClickInvoke();
    EXPECT_EQ(secondClicks, 3);
}

TEST_F(KitTest, APressedButtonSquashesAndDarkensUntilReleaseOrLossOfFocus) {
    const Ref<Image> face = kit::Button(Screen, "A")->Face();
    const auto isAtRest = [&] { return face->GetObject().LocalScale() == Vec3{1} && face->GetColor() == Color{}; };
    Hand.Down(kMiddle);
    StepSeconds(0.1);
    EXPECT_LT(face->GetObject().LocalScale().x, 0.95f);
    EXPECT_LT(face->GetColor().R, 0.9f);
    Hand.Up(kMiddle);
    StepSeconds(0.3);
    EXPECT_TRUE(isAtRest());

    Hand.Down(kMiddle);
    StepSeconds(0.1);
    // The finger is still down and no time passes, so losing focus has to reset scale and colour
    // at once instead of easing back.
    TheWorld.SetFocus(false);
    EXPECT_TRUE(isAtRest());
}

TEST_F(KitTest, OnlyItsOwnSwitchGreysAButton) {
    const auto group = Screen.Child("Window").Add<CanvasGroup>();
    const auto button = kit::Button(group, "A");
    group->SetInteractable(false);
    EXPECT_EQ(button->Face()->GetSprite().Name(), "button_green");
    button->SetInteractable(false);
    // A colour chosen while the button is off is kept and appears once it is on again.
    button->SetColor(kit::ButtonColor::Red);
    EXPECT_EQ(button->Face()->GetSprite().Name(), "button_grey");
    button->SetInteractable(true);
    EXPECT_EQ(button->Face()->GetSprite().Name(), "button_red");
}

TEST_F(KitTest, TargetsAndTheSoundFollowTheButtonsState) {
    const auto button = kit::Button(Screen, "A").With<SilentButtonSound>();
    const auto tinted = button.Picture({}), swapped = button.Picture(kit::art::kPlus), idle = button.Picture({});
    button->AddTarget({.Target = tinted});
    button->AddTarget({.Target = idle, .IsActive = false});
    button->AddTarget(
        {.Target = swapped, .Transition = ExtendedTransitions::SpriteSwap, .Sprites = {.Pressed = kit::art::kMinus}});
    // With the time scale at zero the tint must still reach its pressed colour, so it cannot run
    // on scaled time.
    Time::SetScale(0);
    Hand.Down(kMiddle);
    StepSeconds(0.15);
    EXPECT_EQ(tinted->Tint(), ColorBlock{}.Pressed);
    EXPECT_EQ(idle->Tint(), Color::White());
    EXPECT_EQ(swapped->OverrideSprite().Name(), "minus");
    EXPECT_TRUE(Logs.Contains(R"(On Button pressed (interactable): "ring!" and "purrrr...")"));
    Hand.Up(kMiddle);
    EXPECT_FALSE(swapped->OverrideSprite());
}

TEST_F(KitTest, TheOtherPressAnimationsMoveAndComeBack) {
    const auto shrinking = Screen.Child("A").Size(100).Add<DefaultButtonAnimation>();
    const auto lifting = Screen.Child("B").Size(100).Add<RotationOffsetAnimation>();
    const auto sendAndWait = [&](void (IExtendedSelectableState::*message)(const PointerEvent&)) {
        for (IExtendedSelectableState* animation : std::array<IExtendedSelectableState*, 2>{&*shrinking, &*lifting}) {
            (animation->*message)({});
        }
        StepSeconds(0.5);
    };
    sendAndWait(&IExtendedSelectableState::OnPointerDown);
    EXPECT_FLOAT_EQ(shrinking.GetObject().LocalScale().x, 0.85f);
    EXPECT_FLOAT_EQ(lifting.GetRectTransform().AnchoredPosition().y, 30);
    EXPECT_NEAR(lifting.GetObject().EulerAngles().z, 3, 0.01);
    sendAndWait(&IExtendedSelectableState::OnPointerUp);

    shrinking->DoStateTransition(SelectionState::Disabled, true);
    lifting->DoStateTransition(SelectionState::Disabled, true);
    // A press on a disabled button shakes it sideways. The next press lands mid-shake and the
    // position must still end at exactly zero, so the shifted place must not be taken as home.
    shrinking->OnPointerDown({});
    EXPECT_TRUE(StepUntil([&] { return shrinking.GetRectTransform().AnchoredPosition().x != 0; }, 0.3));
    sendAndWait(&IExtendedSelectableState::OnPointerDown);
    for (Ui node : {Ui(shrinking), Ui(lifting)}) {
        EXPECT_EQ(node->AnchoredPosition(), Vec2{});
        EXPECT_EQ(node.GetObject().LocalScale(), Vec3{1});
    }
}

TEST_F(KitTest, HoldingRepeatsTheClickPastTheDebounce) {
    const auto button = kit::Button(Screen, "A");
    button.Add<UiButtonHoldHaptics>(
        UiButtonHoldHaptics::Settings{.HapticType = platform::HapticPreset::LightImpact,
                                      .Behavior = UiButtonHoldHaptics::HapticBehavior::FirstClick});
    const int& clicks = CountOf(button->OnClick);
    Hand.Down(kMiddle);
    EXPECT_EQ(clicks, 1);
    StepSeconds(0.45);
    // One click comes on the press and three are repeats. A debounce of over 0.2 seconds would let
    // through three at most by now, at about 0, 0.2 and 0.4.
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(Host.Services().Haptics.PlayCount(), 1);

    // Switching the button off ends the hold for good: turning it on after the release brings no
    // further clicks.
    button->SetInteractable(false);
    StepSeconds(0.5);
    Hand.Up(kMiddle);
    button->SetInteractable(true);
    StepSeconds(0.5);
    EXPECT_EQ(clicks, 4);
}

TEST_F(KitTest, AFlourishComesBeforeTheFirstRepeatAndIsClearedOnRelease) {
    const auto button = kit::Button(Screen, "A");
    const auto fill = kit::Icon(button, kit::art::kGlow).At(Anchor::kCenter);
    button.Add<UiButtonHoldHaptics>(UiButtonHoldHaptics::Settings{.FillImage = fill});
    const int& clicks = CountOf(button->OnClick);
    Hand.Down(kMiddle);
    // With a fill image the press itself does not click; the first click comes between 0.6 and 0.7
    // seconds in.
    StepSeconds(0.6);
    EXPECT_EQ(clicks, 0);
    StepSeconds(0.1);
    EXPECT_EQ(clicks, 1);
    Hand.Up(kMiddle);
    EXPECT_EQ(fill.GetObject().LocalScale(), Vec3{0});
}

}  // namespace
}  // namespace orbika::test
