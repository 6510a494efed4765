#pragma once

#include "platform/desktop/gl_window.h"

union SDL_Event;

namespace orbika::platform {

class Host;

// The game's window on the desktop. It passes what happens in it on to the host.
class Window {
public:
    // Throws, with one line for the player, when there is no display or no driver.
    explicit Window(Host& host);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Takes in all waiting events, after waiting up to that long for the first.
    void Pump(double waitSeconds = 0);
    // False while it is minimised or hidden, but not when another window merely has the keyboard.
    bool IsVisible() const;
    // Also once the window has been destroyed from outside or the display has gone, so that the game quits as on a
    // close and saves what it saves then.
    bool IsCloseRequested() const { return _closeRequested; }

    // Shows the drawn frame, then sleeps until the next one is due.
    void Present(int framesPerSecond);
    void KeepScreenAwake(bool keep);

private:
    void Handle(const SDL_Event& event);
    void Measure();

    Host& _host;
    GlWindow _window;
    // The mouse is reported in points, which are larger than pixels on a dense screen.
    float _pixelsPerPoint = 1;
    double _nextFrameAt = 0;
    bool _closeRequested = false;
};

}  // namespace orbika::platform
