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
// line short where it is read as a C string and is a raw byte in a log file, others move a terminal's cursor or
// change its colours, and a break makes what follows it a line of its own, as the game's lines are. A tab is the
// line's.
bool IsEscaped(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7f;
}

// The same, but for a break, which a format's own text writes to go on to the next line.
bool IsEscapedInFormatted(char c) { return c != '\n' && IsEscaped(c); }

// The text with each character that `escaped` tells written as "\x00" is.
std::string Escaped(std::string_view text, bool (*escaped)(char)) {
    std::string written;
    written.reserve(text.size() + 8);
    for (const char c : text) {
        if (escaped(c)) {
            written += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        } else {
            written += c;
        }
    }
    return written;
}

// Gives each sink a line whose characters are written out.
void Hand(LogType type, std::string_view text) {
    if (Sinks().empty()) fmt::print(stderr, "{}\n", text);
    // By index: a sink may log, or add another sink.
    for (size_t i = 0; i < Sinks().size(); ++i) Sinks()[i]->Receive(type, text);
}

}  // namespace

LogSink::LogSink(Handler handler) : _handler(std::move(handler)) { Sinks().push_back(this); }

LogSink::~LogSink() { std::erase(Sinks(), this); }

void Log::Write(LogType type, std::string_view text) {
    // Every line comes here, whatever it tells of: each sink is given it escaped.
    if (std::ranges::any_of(text, IsEscaped)) return Hand(type, Escaped(text, IsEscaped));
    Hand(type, text);
}

void Log::detail::WriteFormatted(LogType type, std::string_view text) {
    if (std::ranges::any_of(text, IsEscapedInFormatted)) {
        return Hand(type, Escaped(text, IsEscapedInFormatted));
    }
    Hand(type, text);
}

std::string Log::detail::Inline(std::string_view text) {
    if (text.find('\n') == std::string_view::npos) return std::string(text);
    return Escaped(text, [](char c) { return c == '\n'; });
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
