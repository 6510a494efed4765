/*
 * Writes what the log sink delivers to a file, and holds in memory just the last 15 lines and the
 * first fault not yet reported. Contains reads the file back, while Check turns the fault into a
 * step's failure.
 */
#include "driver/game_log.h"

#include "driver/script.h"
#include "engine/core/world.h"

namespace orbika::driver {
namespace {

constexpr std::size_t kLastLineCount = 15;

std::string_view LabelOf(LogType type) {
    switch (type) {
        case LogType::Error: return "error: ";
        case LogType::Assert: return "fault: ";
        case LogType::Warning: return "warning: ";
        case LogType::Exception:
        case LogType::Log: break;
    }
    return "";
}

}  // namespace

// The sink is declared last, so it is built after the members that Receive uses and is gone before
// them.
GameLog::GameLog(std::string path, bool echo)
    : _path(std::move(path)),
      _file(_path),
      _echo(echo),
      _sink([this](LogType type, std::string_view text) { Receive(type, text); }) {
    if (!_file) throw UsageError("cannot write the log " + _path);
}

void GameLog::Receive(LogType type, std::string_view text) {
    const double time = World::Exists() ? Time::RealSinceStart() : 0;
    std::string line = fmt::format("[{:7.2f}] {}{}", time, LabelOf(type), text);
    // The flush after each line lets Contains, which opens the file anew, find what was just
    // logged.
    _file << line << std::endl;
    if (_echo) fmt::print("{}\n", line);

    if (_lastLines.size() == kLastLineCount) _lastLines.pop_front();
    _lastLines.push_back(std::move(line));
    if (!_fault && (type == LogType::Exception || type == LogType::Assert)) _fault = text;
}

bool GameLog::Contains(std::string_view text) {
    std::ifstream written(_path);
    written.seekg(_searchFrom);
    for (std::string line; std::getline(written, line);) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

void GameLog::Check() {
    // The fault is taken out before the throw, so it fails one step and not the next as well.
    if (const auto fault = std::exchange(_fault, std::nullopt)) throw StepFailure(*fault);
}

}  // namespace orbika::driver
