#pragma once

#include <string>

struct SDL_Window;
struct SDL_SysWMmsg;

// Left to themselves, SDL and Xlib end the process on the first error that the X display reports and on a lost
// connection to it, which skips everything the game saves when it quits. While the game's window is watched, a window
// destroyed from outside, an error that the display reports or a display that has gone only marks the window lost,
// so that the game can quit as on a close. The watch stays until the process ends, as the display may yet report
// something while the window is taken down. On another windowing system nothing is watched. Main thread only.
namespace orbika::platform::x11 {

// Watches this window in place of any other.
void WatchWindow(SDL_Window* window);
// Takes in an event that SDL passes on from the windowing system.
void Notice(const SDL_SysWMmsg& message);

// What has been lost, and why, for the log; empty while the window is sound.
const std::string& WhyLost();
// Nothing more may be asked of the display, not even to close the window.
bool IsDisplayGone();

}  // namespace orbika::platform::x11
