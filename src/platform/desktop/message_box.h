#pragma once

#include <string>

namespace orbika::platform {

// Shows the text in a box on the desktop, and returns once the player has closed it: a game started from a launcher
// has no terminal to read its line on. Where the game could not open a window either (no display, or a video driver
// named by hand that shows nothing, as the tests' offscreen or dummy one), and where the box cannot open, it shows
// nothing and returns at once.
void TellOnDesktop(const std::string& title, const std::string& text);

}  // namespace orbika::platform
