#pragma once

#include <string_view>

#include "persistence/api/config_storage.h"

namespace orbika::persistence {

// What the text of a cached config's file says. It is read token by token, taking each value under the last name
// seen at any depth, so that the files of every earlier layout still give their version and config. Throws JsonError
// for a text that is no JSON.
ConfigData ReadConfigCacheFile(std::string_view text, std::string_view file = {});

}  // namespace orbika::persistence
