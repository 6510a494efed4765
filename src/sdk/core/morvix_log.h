#pragma once

#include <string>

#include "engine/data/enums.h"

namespace orbika::sdk {

enum class MorvixLogLevel { OFF, ERROR, WARNING, INFOS, DEBUG };
ORBIKA_ENUM(MorvixLogLevel, OFF, ERROR, WARNING, INFOS, DEBUG)

// The SDK's logger, which writes nothing above its level. Messages begin with a tag, such as "[Ads]".
namespace MorvixLog {

MorvixLogLevel& Level();
void Write(MorvixLogLevel level, fmt::string_view format, fmt::format_args args);

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(MorvixLogLevel::ERROR, format, fmt::make_format_args(args...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(MorvixLogLevel::WARNING, format, fmt::make_format_args(args...));
}

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(MorvixLogLevel::INFOS, format, fmt::make_format_args(args...));
}

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    Write(MorvixLogLevel::DEBUG, format, fmt::make_format_args(args...));
}

}  // namespace MorvixLog
}  // namespace orbika::sdk
