#pragma once

#include <cstdint>
#include <string>

#include "app/launch_options.h"

namespace orbika::driver {

// The driver's command line.
struct Options {
    app::LaunchOptions Launch;
    // Empty for a fresh temporary folder.
    std::string DataFolder;
    std::uint64_t Seed = 1;
    std::string Clock = "2030-01-07T12:00:00";
    std::string Size = "540x960";
    std::string LogFile;
    // Where a shot named by a relative path goes; empty for the working folder.
    std::string ShotsFolder;
    // Print each step as it begins, and the log as it is written.
    bool Verbose = false;
    // Where the step promise keeps what an action showed, and expect-promise reads it.
    std::string PromiseFile;
    // Above 0, the first change that a promise shows arms a SIGKILL within that many seconds of the wall clock.
    double KillWithinSeconds = 0;
};

}  // namespace orbika::driver
