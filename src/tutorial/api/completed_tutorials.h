#pragma once

#include <string>
#include <vector>

namespace orbika::persistence {
class ISaveService;
}

namespace orbika::tutorial {

// The saved ids, in the order they were completed. A save that is damaged, or missing from a game that was played past
// its main tutorial, counts as the main tutorial alone: taking it for a first run would wipe the game.
std::vector<std::string> LoadCompletedTutorials(persistence::ISaveService& saves);

}  // namespace orbika::tutorial
