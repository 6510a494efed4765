#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/api/config_storage.h"

// What the texts of remote values mean.
namespace orbika::persistence {

// A pointer to a cloud file gives a record whose config is the file's name. A plain config gives a record with neither
// version nor config, and a text that is no JSON object gives nothing.
std::optional<ConfigData> ReadRemoteValue(const std::optional<std::string>& text);

// Every "1.2" or "1.2.3" in the text, each with three numbers.
std::vector<Version> FindVersions(std::string_view text);

}  // namespace orbika::persistence
