#pragma once

#include <string>
#include <vector>

namespace orbika::persistence {
class ISaveService;
}

namespace orbika::tutorial {

// The saved ids, in the order they were completed. A damaged save counts as the main tutorial alone.
std::vector<std::string> LoadCompletedTutorials(persistence::ISaveService& saves);

}  // namespace orbika::tutorial
