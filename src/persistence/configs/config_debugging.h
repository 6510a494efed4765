#pragma once

#include <string>
#include <string_view>

#include "engine/records/archive.h"

// Aids for looking at a config by hand.
namespace orbika::persistence {

namespace RcConsoleLogger {

// Logs the JSON in pieces that are short enough for a device's log.
void LogJson(std::string_view configName, const Json& config);

template <class Config>
void LogMessage(std::string_view configName, const Config& config) {
    LogJson(configName, ToJson(config));
}

}  // namespace RcConsoleLogger

namespace FormatterUtility {

// URL-escaped JSON made readable; any other text comes back as it is.
std::string ToIndented(std::string_view text);

}  // namespace FormatterUtility
}  // namespace orbika::persistence
