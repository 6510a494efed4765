#include "platform/log.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace orbika {
namespace {

std::vector<const LogSink*>& Sinks() {
    static std::vector<const LogSink*> sinks;
    return sinks;
}

// A control character, which text from outside the game may hold (a published config's name, a file's): a NUL cuts a
// line short where it is read as a C string and is a raw byte in a log file, and others move a terminal's cursor or
// change its colours. A line's own breaks and tabs are the log's.
bool IsEscaped(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7f;
}

// The text with each control character written as "\x00" is.
std::string Escaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size() + 8);
    for (const char c : text) {
        if (IsEscaped(c)) {
            escaped += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        } else {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace

LogSink::LogSink(Handler handler) : _handler(std::move(handler)) { Sinks().push_back(this); }

LogSink::~LogSink() { std::erase(Sinks(), this); }

void Log::Write(LogType type, std::string_view text) {
    // Every line comes here, whatever it tells of: each sink is given it escaped.
    if (std::ranges::any_of(text, IsEscaped)) {
        const std::string escaped = Escaped(text);
        return Write(type, escaped);
    }
    if (Sinks().empty()) fmt::print(stderr, "{}\n", text);
    // By index: a sink may log, or add another sink.
    for (size_t i = 0; i < Sinks().size(); ++i) Sinks()[i]->Receive(type, text);
}

void Log::CurrentException(std::string_view place) {
    try {
        throw;
    } catch (const std::exception& error) {
        Write(LogType::Exception, fmt::format("Exception in {}: {}", place, error.what()));
    } catch (...) {
        Write(LogType::Exception, fmt::format("Unknown exception in {}", place));
    }
}

}  // namespace orbika
