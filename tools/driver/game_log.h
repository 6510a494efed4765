#pragma once

#include <deque>
#include <fstream>
#include <optional>
#include <string>

#include "platform/log.h"

namespace orbika::driver {

// The game's log over a whole script. It is kept in a file, so that a long run's memory is the game's alone.
class GameLog {
public:
    GameLog(std::string path, bool echo);

    bool Contains(std::string_view text);
    // Contains then looks only at what is written from now on.
    void Forget() { _searchFrom = _file.tellp(); }
    // Throws StepFailure for the first exception or content fault since the last call.
    void Check();
    const std::deque<std::string>& LastLines() const { return _lastLines; }

private:
    void Receive(LogType type, std::string_view text);

    std::string _path;
    std::ofstream _file;
    bool _echo;
    std::streampos _searchFrom = 0;
    std::deque<std::string> _lastLines;
    std::optional<std::string> _fault;
    LogSink _sink;
};

}  // namespace orbika::driver
