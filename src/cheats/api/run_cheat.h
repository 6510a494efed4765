#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orbika::cheats {

class ICheatService;

// Uses an entry as a tester would, for scenarios and tests, and gives its result as text. The core classes can be used
// even while the game scene hides them.
// The entry is named by its label, its id or, when it has no label, its group's title. A parameter without a value
// takes its default; a Dropdown takes the option to choose. Between frames the entry runs as a frame of its own, as a
// tap on the console runs in one. Throws std::invalid_argument when there is no such entry.
std::string RunCheat(const ICheatService& service, std::string_view classTitle, std::string_view entryTitle,
                     const std::vector<std::string>& values = {});

}  // namespace orbika::cheats
