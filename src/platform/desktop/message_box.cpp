#include "platform/desktop/message_box.h"

#include <SDL.h>

#include <string_view>

namespace orbika::platform {
namespace {

bool IsSet(const char* name) {
    const char* value = SDL_getenv(name);
    return value && *value;
}

// The box comes where a window would: on the display that the game's window takes.
bool IsDisplayThere() {
    if (IsSet("SDL_VIDEODRIVER")) {
        const std::string_view named(SDL_getenv("SDL_VIDEODRIVER"));
        if (named.find("x11") == named.npos && named.find("wayland") == named.npos) return false;
    }
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

}  // namespace

void TellOnDesktop(const std::string& title, const std::string& text) {
    if (!IsDisplayThere()) return;
    // A display that cannot be reached fails at once, and the terminal's line is all there is.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace orbika::platform
