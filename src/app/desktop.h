#pragma once

#include "app/launch_options.h"

namespace orbika::app {

struct DesktopOptions {
    LaunchOptions Launch;
    // Empty for the usual place.
    std::string DataFolder;
    // Print the whole log, not only what went wrong.
    bool Verbose = false;
};

// Plays the game in a window until it is closed. Throws, with one line for the player, when it cannot start.
void PlayOnDesktop(const DesktopOptions& options);

}  // namespace orbika::app
