/*
 * Filters messages by a global level and hands the rest to the engine log with a tag. Level()
 * returns a reference, so assigning to it changes the threshold for later calls.
 */
#include "sdk/core/morvix_log.h"

#include "engine/core/world.h"
#include "platform/log.h"

namespace orbika::sdk {
namespace {

struct LogThreshold {
    MorvixLogLevel Level = MorvixLogLevel::INFOS;
};

LogType EngineLevelOf(MorvixLogLevel level) {
    if (level == MorvixLogLevel::ERROR) return LogType::Error;
    return level == MorvixLogLevel::WARNING ? LogType::Warning : LogType::Log;
}

}  // namespace

MorvixLogLevel& MorvixLog::Level() { return Global<LogThreshold>().Level; }

void MorvixLog::Write(MorvixLogLevel level, fmt::string_view format, fmt::format_args args) {
    // Severity follows the enum's order: at WARNING, an INFOS message (3 > 2) is dropped before
    // any formatting.
    if (level > Level()) return;
    Log::Write(EngineLevelOf(level), fmt::format("[MorvixLog - {}] {}", level, fmt::vformat(format, args)));
}

}  // namespace orbika::sdk
