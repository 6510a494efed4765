/*
 * Turns gestures into platform input events, pushes them to the test's host and steps frames so
 * that the engine handles them. Taps and drags are built from single touches, each followed by a
 * frame, while wheel, key and text events are pushed and stepped one by one.
 */
#include "support/fingers.h"

#include "engine/canvas/layout.h"
#include "engine/input/event_system.h"
#include "engine/input/tap_targets.h"

namespace orbika::test {

using platform::TouchAction;

Fingers::Fingers(WorldTest& test) : _test(test) { EventSystem::Current(); }

void Fingers::Push(TouchAction action, Vec2 point, int finger) {
    // Platform events count y from the top: on a screen 200 high, a point at y 30 is sent as 170.
    _test.Host.PushInput(platform::TouchEvent{action, finger, point.x, _test.TheWorld.ScreenSize().y - point.y});
}

void Fingers::Touch(TouchAction action, Vec2 point, int finger) {
    Push(action, point, finger);
    _test.StepFrames();
}

void Fingers::Send(platform::InputEvent event) {
    _test.Host.PushInput(std::move(event));
    _test.StepFrames();
}

void Fingers::TapAt(Vec2 point) {
    Down(point);
    Up(point);
}

void Fingers::Tap(SceneObject& object) {
    // Brings pending layout up to date before the tap point is looked up.
    Layout::Flush();
    const std::optional<Vec2> point = FindTapPoint(object);
    ASSERT_TRUE(point) << object.Path() << " cannot be tapped";
    TapAt(*point);
}

void Fingers::Drag(Vec2 from, Vec2 to, int frames, int restFrames) {
    Down(from);
    // Starts at 1 because the finger is already down at the start: from 0 to 100 in 10 frames it
    // moves to 10, 20 and so on, and ends exactly at 100.
    for (int frame = 1; frame <= frames; ++frame) Move(Lerp(from, to, static_cast<float>(frame) / frames));
    _test.StepFrames(restFrames);
    Up(to);
}

void Fingers::Pinch(Vec2 center, float spread) {
    constexpr float kSpan = 300;
    for (const TouchAction action : {TouchAction::Down, TouchAction::Move, TouchAction::Up}) {
        const Vec2 reach{(action == TouchAction::Down ? kSpan : kSpan + spread) / 2, 0};
        // Pushed without a frame, so that both fingers act in the frame that the next line steps.
        // With a spread of 100 they go from 150 to 200 pixels either side of the centre.
        Push(action, center - reach, 0);
        Touch(action, center + reach, 1);
    }
}

void Fingers::Wheel(Vec2 point, float notches) {
    Send(platform::WheelEvent{notches, point.x, _test.TheWorld.ScreenSize().y - point.y});
}

void Fingers::Press(platform::Key key) {
    Send(platform::KeyEvent{key, true});
    Send(platform::KeyEvent{key, false});
}

void Fingers::Type(std::string text) { Send(platform::TextEvent{std::move(text)}); }

}  // namespace orbika::test
