#pragma once

#include <vector>

#include "engine/injection/command.h"

namespace orbika::crew {

// The crew's steps of the boot, in order. All of them must run before the station announces its modules.
std::vector<CommandType> CrewBootCommands();

}  // namespace orbika::crew
