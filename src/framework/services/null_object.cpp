/*
 * Writes one message text at three severities. NullObject::PrintDebugWarning uses the warning one,
 * so that is the level at which a call to a null service shows up.
 */
#include "framework/services/null_object.h"

#include "platform/log.h"

namespace orbika::framework {
namespace {

void WriteNullMessage(LogType level, std::string_view typeName) {
    Log::Write(level, fmt::format("{} is null class", typeName));
}

}  // namespace

void NullDebug::Log(std::string_view typeName) { WriteNullMessage(LogType::Log, typeName); }
void NullDebug::LogWarning(std::string_view typeName) { WriteNullMessage(LogType::Warning, typeName); }
void NullDebug::LogError(std::string_view typeName) { WriteNullMessage(LogType::Error, typeName); }

}  // namespace orbika::framework
