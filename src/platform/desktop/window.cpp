/*
 * Carries SDL's events to the host as input, and shows the drawn frames at a steady pace. Pump
 * hands each waiting event to Handle, which measures the window again on a window event and
 * translates the rest with the scale that Measure left. Measure also writes the drawable size into
 * the host's Display, which touches are scaled by. A quit event and a lost X window or display
 * both end in the same close request, which nothing here takes back.
 */
#include "platform/desktop/window.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/desktop/x11/display_watch.h"
#include "platform/host.h"
#include "platform/log.h"

namespace orbika::platform {
namespace {

constexpr int kSmallestWidth = 270;
constexpr int kSmallestHeight = 400;

Key KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_a: return Key::A;
        // A key without a name of its own is still reported, not dropped.
        default: return Key::Other;
    }
}

std::optional<MouseButton> MouseButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

std::optional<InputEvent> TouchOf(const SDL_TouchFingerEvent& finger, TouchAction action, const Display& display) {
    // A touch pad reports fingers too, but they are not on the screen.
    if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return std::nullopt;
    // SDL gives a finger's place as a fraction of the window, so the size in pixels is all it
    // needs: 0.5 across 1080 pixels is 540.
    return TouchEvent{action, finger.fingerId, finger.x * display.Width, finger.y * display.Height};
}

std::optional<InputEvent> InputOf(const SDL_Event& event, const Display& display, float scale) {
    switch (event.type) {
        case SDL_FINGERDOWN: return TouchOf(event.tfinger, TouchAction::Down, display);
        case SDL_FINGERMOTION: return TouchOf(event.tfinger, TouchAction::Move, display);
        case SDL_FINGERUP: return TouchOf(event.tfinger, TouchAction::Up, display);
        case SDL_MOUSEMOTION: return MouseMoveEvent{event.motion.x * scale, event.motion.y * scale};
        case SDL_MOUSEWHEEL:
            // The scroll amount is no position, so only the mouse's place is turned from points
            // into pixels.
            return WheelEvent{event.wheel.preciseY, event.wheel.mouseX * scale, event.wheel.mouseY * scale};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const auto button = MouseButtonOf(event.button.button);
            if (!button) return std::nullopt;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            return MouseButtonEvent{*button, down, event.button.x * scale, event.button.y * scale};
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: return KeyEvent{KeyOf(event.key.keysym.sym), event.type == SDL_KEYDOWN, event.key.repeat != 0};
        case SDL_TEXTINPUT: return TextEvent{event.text.text};
        default: return std::nullopt;
    }
}

}  // namespace

Window::Window(Host& host)
    : _host(host), _window(GlWindow::Kind::OnScreen, host.Display().Width, host.Display().Height) {
    SDL_SetWindowMinimumSize(_window.Handle(), kSmallestWidth, kSmallestHeight);
    // Where the driver cannot wait for the screen, Present's sleep alone sets the pace.
    SDL_GL_SetSwapInterval(1);
    // The window may have been shrunk to the desktop or have denser pixels, so the size that the
    // host asked for no longer holds.
    Measure();
    x11::WatchWindow(_window.Handle());
}

Window::~Window() {
    // The member _window is destroyed after this body, and its Close would call on the dead
    // display if it still held the window.
    if (x11::IsDisplayGone()) _window.Abandon();
}

void Window::Pump(double waitSeconds) {
    const bool wantsText = _host.Display().WantsText;
    if (wantsText && !SDL_IsTextInputActive()) SDL_StartTextInput();
    if (!wantsText && SDL_IsTextInputActive()) SDL_StopTextInput();

    SDL_Event event;
    // The wait is cut to whole milliseconds: 0.25 s waits 250, and anything under 0.001 s does not
    // wait.
    if (waitSeconds > 0 && SDL_WaitEventTimeout(&event, static_cast<int>(waitSeconds * 1000))) Handle(event);
    while (SDL_PollEvent(&event)) Handle(event);

    // Looked at after the events, since one of them may tell of the window's destruction. The
    // close request keeps the warning from repeating at each later call.
    if (const std::string& why = x11::WhyLost(); !why.empty() && !_closeRequested) {
        Log::Warning("The game quits, as {}", why);
        _closeRequested = true;
    }
}

void Window::Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) _closeRequested = true;
    if (event.type == SDL_WINDOWEVENT) Measure();
    if (event.type == SDL_SYSWMEVENT) x11::Notice(*event.syswm.msg);
    if (auto input = InputOf(event, _host.Display(), _pixelsPerPoint)) _host.PushInput(std::move(*input));
}

void Window::Measure() {
    Display& display = _host.Display();
    int points = 0;
    SDL_GetWindowSize(_window.Handle(), &points, nullptr);
    SDL_GL_GetDrawableSize(_window.Handle(), &display.Width, &display.Height);
    // 1080 pixels across 540 points give 2. The width's factor serves both axes, and a width of 0
    // points does not divide by zero.
    _pixelsPerPoint = static_cast<float>(display.Width) / static_cast<float>(std::max(points, 1));
}

bool Window::IsVisible() const {
    return (SDL_GetWindowFlags(_window.Handle()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void Window::Present(int framesPerSecond) {
    SDL_GL_SwapWindow(_window.Handle());
    if (framesPerSecond <= 0) return;

    // Counted from when the last frame was due, so that late wake-ups do not add up; a slow frame is not made up for.
    const double now = _host.Clock().Monotonic();
    // At 50 frames a second, after a frame due at 10.00, one shown at 10.015 sleeps until 10.02.
    // One shown at 10.05 does not sleep, and the next is counted from 10.05. The sleep is thus
    // never negative.
    _nextFrameAt = std::max(_nextFrameAt + 1.0 / framesPerSecond, now);
    std::this_thread::sleep_for(std::chrono::duration<double>(_nextFrameAt - now));
}

void Window::KeepScreenAwake(bool keep) {
    if (keep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

}  // namespace orbika::platform
