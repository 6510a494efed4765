#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace orbika::test {

// Records the log, and fails the test for every exception or content fault that the test did not claim.
class LogCapture {
public:
    struct Line {
        LogType Type;
        std::string Text;
    };

    LogCapture();
    ~LogCapture();

    const std::vector<Line>& Lines() const { return _lines; }
    int Count(std::string_view part) const;
    bool Contains(std::string_view part) const { return Count(part) > 0; }
    // Removes the lines that contain `part`, exceptions and faults too; tells whether there were any.
    bool Claim(std::string_view part);

private:
    std::vector<Line> _lines;
    LogSink _sink;
};

}  // namespace orbika::test
