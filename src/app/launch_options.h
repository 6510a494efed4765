#pragma once

#include <string>

namespace orbika::app {

// What the command line decides about the game itself.
struct LaunchOptions {
    // Without it the cheat console is inert.
    bool Cheats = false;
    // The sample scene to start in place of the game; empty for the game.
    std::string Sample;

    // A sample keeps its files apart from the player's. Throws when there is no sample of that name.
    std::string DataFolderUnder(const std::string& folder) const;
};

// What `--sample` says in the help: the option and the names of the sample scenes.
std::string DescribeSampleOption();

// Why `--data-dir` cannot take the name, or nothing: an empty one would fall back to another folder than was asked,
// and one past the system's limits on names names no folder at all.
std::string ObjectionToDataFolder(const std::string& folder);

}  // namespace orbika::app
