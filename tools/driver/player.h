#pragma once

#include "driver/options.h"
#include "driver/script.h"

namespace orbika::driver {

class Rig;

constexpr int kStepFailed = 1;
constexpr int kBadUsage = 2;

// Plays a script and quits the game. Gives the exit status, after printing the line and the reason of a failure.
int Play(const Script& script, const Options& options);
// The same on a game that goes on afterwards.
int Play(const Script& script, Rig& rig);

// One line for each step, for --help.
std::string DescribeSteps();

}  // namespace orbika::driver
