#pragma once

#include <string>

namespace orbika::sdk {

// What the station tells analytics about its command module: `Global<SharedData>()`.
struct SharedData {
    int CommandModuleLevel = 0;
    std::string CommandModuleName;
};

}  // namespace orbika::sdk
