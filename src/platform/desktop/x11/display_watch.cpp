#include "platform/desktop/x11/display_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <fmt/core.h>

namespace orbika::platform::x11 {
namespace {

// Xlib's handlers take no context of their own.
struct Watched {
    XID Window = 0;
    bool DisplayGone = false;
    // The first thing lost.
    std::string Why;

    void Lose(std::string why) {
        if (Why.empty()) Why = std::move(why);
    }
};

Watched& watched() {
    static Watched instance;
    return instance;
}

// Every error that reaches here used to end the process at once. Whatever it concerns is gone or in doubt, so the
// game still quits, but it saves first.
int OnProtocolError(::Display* display, XErrorEvent* error) {
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    const std::string about =
        error->resourceid == watched().Window ? "the window" : fmt::format("resource {:#x}", error->resourceid);
    watched().Lose(fmt::format("the display reported an error about {}: {} (request {})", about, text,
                               static_cast<int>(error->request_code)));
    return 0;
}

int OnConnectionLost(::Display* /*display*/) {
    watched().DisplayGone = true;
    watched().Lose("the connection to the display was lost");
    return 0;
}

// Called after OnConnectionLost in place of Xlib's exit. Xlib then counts the display as dead and sends it nothing.
void OnConnectionLostExit(::Display* /*display*/, void* /*data*/) {}

}  // namespace

void WatchWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;

    watched().Window = info.info.x11.window;
    XSetErrorHandler(OnProtocolError);
    XSetIOErrorHandler(OnConnectionLost);
    XSetIOErrorExitHandler(info.info.x11.display, OnConnectionLostExit, nullptr);
    // A window destroyed while nothing is drawn into it, as while it is hidden, causes no error: its destruction is
    // what tells.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void Notice(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11) return;
    const XEvent& event = message.msg.x11.event;
    if (event.type == DestroyNotify && event.xdestroywindow.window == watched().Window) {
        watched().Lose("the window was destroyed from outside");
    }
}

const std::string& WhyLost() { return watched().Why; }

bool IsDisplayGone() { return watched().DisplayGone; }

}  // namespace orbika::platform::x11
