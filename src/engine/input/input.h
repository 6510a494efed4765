#pragma once

#include <deque>
#include <span>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "platform/input_events.h"

namespace orbika {

using platform::Key;
using platform::MouseButton;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Where a touch comes from: the left mouse button is a finger, and the wheel makes a pair of them.
enum class TouchSource { Finger, Mouse, Wheel };

struct Touch {
    int64_t FingerId = 0;
    TouchSource Source = TouchSource::Finger;
    TouchPhase Phase = TouchPhase::Began;
    Vec2 Position;
    // The movement since the last frame.
    Vec2 Delta;

    bool IsOver() const { return Phase == TouchPhase::Ended || Phase == TouchPhase::Canceled; }
};

// What the player is doing in this frame. Positions are screen pixels, y up. Every touch is seen to begin in one frame
// and to end in a later one, however short it was.
class Input {
public:
    // A key going down or repeating, or typed characters.
    using Keystroke = std::variant<Key, std::string>;

    static Input& Current();

    // Touches, the oldest first.
    std::span<const Touch> Touches() const { return _touches; }
    int TouchCount() const { return static_cast<int>(_touches.size()); }
    const Touch& GetTouch(int index) const { return _touches.at(index); }

    // The first touch, or else the mouse, wherever it was last.
    Vec2 PointerPosition() const { return _pointer; }
    bool MouseMoved() const { return _mouseMoved; }
    // Notches, positive away from the player.
    float WheelDelta() const { return _wheel; }

    // The first touch counts as the left button.
    bool IsButtonHeld(MouseButton button) const;
    bool WasButtonPressed(MouseButton button) const;
    bool WasButtonReleased(MouseButton button) const;

    bool IsKeyHeld(Key key) const { return _keys.Held & Bit(key); }
    bool WasKeyPressed(Key key) const { return _keys.Pressed & Bit(key); }
    std::span<const Keystroke> Keystrokes() const { return _keystrokes; }

    // Any key, button or touch.
    bool IsAnythingHeld() const;
    bool WasAnythingPressed() const;

    // For the event system, once a frame: takes in what has happened in a window of the given height.
    void BeginFrame(std::span<const platform::InputEvent> events, float screenHeight);
    // Turns this frame's wheel movement into two fingers that spread or close.
    void PinchWithWheel();

private:
    struct Switches {
        unsigned Held = 0;
        unsigned Pressed = 0;
        unsigned Released = 0;

        void Set(unsigned bit, bool down);
    };

    static unsigned Bit(auto value) { return 1u << static_cast<int>(value); }
    Vec2 ToScreen(float x, float y) const { return {x, _screenHeight - y}; }

    // Each answers false when the event has to wait for the next frame.
    bool Apply(const platform::TouchEvent& event);
    bool Apply(const platform::MouseButtonEvent& event);
    bool Apply(const platform::MouseMoveEvent& event);
    bool Apply(const platform::WheelEvent& event);
    bool Apply(const platform::KeyEvent& event);
    bool Apply(const platform::TextEvent& event);
    bool ApplyTouch(TouchSource source, int64_t finger, platform::TouchAction action, Vec2 position);

    std::deque<platform::InputEvent> _waiting;
    std::vector<Touch> _touches;
    std::vector<Keystroke> _keystrokes;
    Switches _buttons;
    Switches _keys;
    Vec2 _pointer;
    float _wheel = 0;
    float _screenHeight = 0;
    bool _mouseMoved = false;
};

}  // namespace orbika
