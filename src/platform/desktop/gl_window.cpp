/*
 * Brings up an SDL window with an OpenGL ES 3.0 context and takes both down again. The constructor
 * sets SDL's hints, starts video, sets the context's attributes and then makes the window and the
 * context, as SDL reads the hints when video starts and the attributes when the window is made. A
 * failure of video, window or context throws a std::runtime_error with SDL's own reason.
 */
#include "platform/desktop/gl_window.h"

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

namespace orbika::platform {
namespace {

[[noreturn]] void FailWithSdlError(std::string_view what) {
    throw std::runtime_error(fmt::format("{} ({})", what, SDL_GetError()));
}

void StartVideo(GlWindow::Kind kind) {
    // The game handles signals itself, and keeps fingers and the mouse apart.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");

    if (kind == GlWindow::Kind::Offscreen) {
        // A hint of normal priority gives way to SDL_VIDEODRIVER in the environment; this one wins
        // over it.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else if (!SDL_getenv("SDL_VIDEODRIVER")) {
        // Left to itself SDL falls back to a window that nobody can see.
        if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
            throw std::runtime_error(
                "there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
        }
        // SDL tries the names in order, so X11 comes first even in a Wayland session, and Wayland
        // itself is the fallback.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FailWithSdlError("cannot open the display");
}

void ShrinkToFitDesktop(int& width, int& height) {
    constexpr int kRoomForTitleBar = 48;
    SDL_Rect desktop{};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0 || desktop.h <= kRoomForTitleBar) return;
    const int fitting = std::min(height, desktop.h - kRoomForTitleBar);
    // Needs the old height, so it comes before the height changes: 720x1280 on 1048 usable rows
    // becomes 720 * 1000 / 1280 = 562 by 1000.
    width = width * fitting / height;
    height = fitting;
}

}  // namespace

GlWindow::GlWindow(Kind kind, int width, int height) {
    StartVideo(kind);
    try {
        Open(kind, width, height);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so what Open made is released
        // here.
        Close();
        throw;
    }
}

GlWindow::~GlWindow() { Close(); }

void GlWindow::Open(Kind kind, int width, int height) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (kind == Kind::OnScreen) {
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        ShrinkToFitDesktop(width, height);
    }
    _window = SDL_CreateWindow("Orbika", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (_window) _context = SDL_GL_CreateContext(_window);
    // Also catches a failed window, as no context is tried without one.
    if (!_context) FailWithSdlError("there is no OpenGL ES 3.0 driver to draw with");

    // Keeps the driver loaded until the process ends: it is slow to load, and leaks memory when it is unloaded.
    SDL_GL_LoadLibrary(nullptr);
}

void GlWindow::Close() {
    // Both are null after Abandon, and then nothing is called.
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
}

}  // namespace orbika::platform
