#pragma once

#include "engine/scene/scene_object.h"
#include "platform/input_events.h"
#include "support/world_test.h"

namespace orbika::test {

// Touches the screen through the real input path, and steps a frame after each move. Points are pixels, y up.
class Fingers {
public:
    explicit Fingers(WorldTest& test);

    void Down(Vec2 point, int finger = 0) { Touch(platform::TouchAction::Down, point, finger); }
    void Move(Vec2 point, int finger = 0) { Touch(platform::TouchAction::Move, point, finger); }
    void Up(Vec2 point, int finger = 0) { Touch(platform::TouchAction::Up, point, finger); }
    void Cancel(Vec2 point, int finger = 0) { Touch(platform::TouchAction::Cancel, point, finger); }

    void TapAt(Vec2 point);
    // Fails the test when the object is covered or out of sight.
    void Tap(SceneObject& object);
    void Tap(const Component& component) { Tap(component.GetObject()); }
    // The finger rests for `restFrames` before it lifts.
    void Drag(Vec2 from, Vec2 to, int frames = 10, int restFrames = 0);
    // Two fingers move apart by this many pixels in one frame.
    void Pinch(Vec2 center, float spread);

    void Wheel(Vec2 point, float notches);
    void Press(platform::Key key);
    void Type(std::string text);

private:
    void Push(platform::TouchAction action, Vec2 point, int finger);
    void Touch(platform::TouchAction action, Vec2 point, int finger);
    void Send(platform::InputEvent event);

    WorldTest& _test;
};

}  // namespace orbika::test
