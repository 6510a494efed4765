/*
 * A sink appends each log line to a list that the test searches and prunes, and exceptions and
 * asserts still listed at destruction become failures.
 */
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orbika::test {

LogCapture::LogCapture()
    : _sink([this](LogType type, std::string_view text) {
          _lines.push_back({type, std::string(text)});
      }) {}

LogCapture::~LogCapture() {
    for (const Line& line : _lines) {
        if (line.Type == LogType::Exception || line.Type == LogType::Assert) ADD_FAILURE() << line.Text;
    }
}

// Counts lines, not occurrences: a line that holds `part` twice adds one.
int LogCapture::Count(std::string_view part) const {
    return std::ranges::count_if(_lines, [&](const Line& line) { return line.Text.find(part) != std::string::npos; });
}

bool LogCapture::Claim(std::string_view part) {
    return std::erase_if(_lines, [&](const Line& line) { return line.Text.find(part) != std::string::npos; }) > 0;
}

}  // namespace orbika::test
