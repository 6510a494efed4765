#include "engine/input/input.h"

#include <algorithm>

#include "engine/input/event_system.h"

namespace orbika {
namespace {

// In pixels: how far apart the wheel's two fingers start, and how much one notch spreads them.
constexpr float kWheelPinchSpan = 200;
constexpr float kWheelPinchPerNotch = 8;

bool IsRealTouch(const Touch& touch) { return touch.Source != TouchSource::Wheel; }

}  // namespace

Input& Input::Current() { return EventSystem::Current().GetInput(); }

void Input::Switches::Set(unsigned bit, bool down) {
    (down ? Pressed : Released) |= bit;
    Held = down ? Held | bit : Held & ~bit;
}

bool Input::IsButtonHeld(MouseButton button) const {
    if (button != MouseButton::Left) return _buttons.Held & Bit(button);
    return !_touches.empty() && IsRealTouch(_touches[0]) && !_touches[0].IsOver();
}

bool Input::WasButtonPressed(MouseButton button) const {
    if (button != MouseButton::Left) return _buttons.Pressed & Bit(button);
    return !_touches.empty() && _touches[0].Phase == TouchPhase::Began;
}

bool Input::WasButtonReleased(MouseButton button) const {
    if (button != MouseButton::Left) return _buttons.Released & Bit(button);
    return !_touches.empty() && _touches[0].IsOver();
}

bool Input::IsAnythingHeld() const {
    const auto isDown = [](const Touch& touch) { return IsRealTouch(touch) && !touch.IsOver(); };
    return _keys.Held || _buttons.Held || std::ranges::any_of(_touches, isDown);
}

bool Input::WasAnythingPressed() const {
    return _keys.Pressed || _buttons.Pressed || std::ranges::count(_touches, TouchPhase::Began, &Touch::Phase) > 0;
}

void Input::BeginFrame(std::span<const platform::InputEvent> events, float screenHeight) {
    std::erase_if(_touches, [](const Touch& touch) { return touch.IsOver() || !IsRealTouch(touch); });
    for (Touch& touch : _touches) {
        touch.Phase = TouchPhase::Stationary;
        touch.Delta = {};
    }
    _buttons = {.Held = _buttons.Held};
    _keys = {.Held = _keys.Held};
    _keystrokes.clear();
    _wheel = 0;
    _mouseMoved = false;
    _screenHeight = screenHeight;

    _waiting.insert(_waiting.end(), events.begin(), events.end());
    while (!_waiting.empty() && std::visit([this](const auto& event) { return Apply(event); }, _waiting.front())) {
        _waiting.pop_front();
    }
    if (!_touches.empty()) _pointer = _touches[0].Position;
}

void Input::PinchWithWheel() {
    if (_wheel == 0 || !_touches.empty()) return;
    const float spread = std::max(_wheel * kWheelPinchPerNotch, -kWheelPinchSpan);
    for (const int finger : {0, 1}) {
        const Vec2 outwards{finger == 0 ? -0.5f : 0.5f, 0};
        _touches.push_back({.FingerId = finger,
                            .Source = TouchSource::Wheel,
                            .Phase = TouchPhase::Moved,
                            .Position = _pointer + outwards * (kWheelPinchSpan + spread),
                            .Delta = outwards * spread});
    }
}

bool Input::ApplyTouch(TouchSource source, int64_t finger, platform::TouchAction action, Vec2 position) {
    using platform::TouchAction;
    const auto touch = std::ranges::find_if(
        _touches, [&](const Touch& known) { return known.Source == source && known.FingerId == finger; });
    if (touch == _touches.end()) {
        if (action == TouchAction::Down) _touches.push_back({finger, source, TouchPhase::Began, position});
        return true;
    }
    if (touch->Phase == TouchPhase::Began || touch->IsOver()) return false;

    // A second press means that the release was lost, as when it happened while the window was hidden.
    if (action == TouchAction::Down) {
        touch->Phase = TouchPhase::Canceled;
        return false;
    }
    if (position != touch->Position) touch->Phase = TouchPhase::Moved;
    if (action == TouchAction::Up) touch->Phase = TouchPhase::Ended;
    if (action == TouchAction::Cancel) touch->Phase = TouchPhase::Canceled;
    touch->Delta += position - touch->Position;
    touch->Position = position;
    return true;
}

bool Input::Apply(const platform::TouchEvent& event) {
    return ApplyTouch(TouchSource::Finger, event.Finger, event.Action, ToScreen(event.X, event.Y));
}

bool Input::Apply(const platform::MouseButtonEvent& event) {
    const Vec2 position = ToScreen(event.X, event.Y);
    if (event.Button == MouseButton::Left) {
        const auto action = event.Down ? platform::TouchAction::Down : platform::TouchAction::Up;
        return ApplyTouch(TouchSource::Mouse, 0, action, position);
    }
    if ((_buttons.Pressed | _buttons.Released) & Bit(event.Button)) return false;
    _buttons.Set(Bit(event.Button), event.Down);
    _pointer = position;
    return true;
}

bool Input::Apply(const platform::MouseMoveEvent& event) {
    const Vec2 position = ToScreen(event.X, event.Y);
    if (!ApplyTouch(TouchSource::Mouse, 0, platform::TouchAction::Move, position)) return false;
    _pointer = position;
    _mouseMoved = true;
    return true;
}

bool Input::Apply(const platform::WheelEvent& event) {
    _wheel += event.Notches;
    _pointer = ToScreen(event.X, event.Y);
    return true;
}

bool Input::Apply(const platform::KeyEvent& event) {
    if (!event.Repeat) _keys.Set(Bit(event.Code), event.Down);
    if (event.Down) _keystrokes.emplace_back(event.Code);
    return true;
}

bool Input::Apply(const platform::TextEvent& event) {
    _keystrokes.emplace_back(event.Text);
    return true;
}

}  // namespace orbika
