#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace orbika::platform {

// Positions in all events are window pixels from the top left.

enum class TouchAction { Down, Move, Up, Cancel };

// A finger on a touch screen. The id is the same from Down to Up.
struct TouchEvent {
    TouchAction Action = TouchAction::Down;
    std::int64_t Finger = 0;
    float X = 0;
    float Y = 0;
};

enum class MouseButton { Left, Right, Middle };

struct MouseButtonEvent {
    MouseButton Button = MouseButton::Left;
    bool Down = true;
    float X = 0;
    float Y = 0;
};

struct MouseMoveEvent {
    float X = 0;
    float Y = 0;
};

// Notches are positive when the wheel turns away from the player.
struct WheelEvent {
    float Notches = 0;
    float X = 0;
    float Y = 0;
};

// The keys that the game tells apart.
enum class Key { Other, Space, Escape, Enter, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End, A };

struct KeyEvent {
    Key Code = Key::Other;
    bool Down = true;
    bool Repeat = false;
};

// Typed characters, as UTF-8.
struct TextEvent {
    std::string Text;
};

using InputEvent = std::variant<TouchEvent, MouseButtonEvent, MouseMoveEvent, WheelEvent, KeyEvent, TextEvent>;

}  // namespace orbika::platform
