#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace orbika {

// The numbers are stored in settings and passed to the feature logger, so they stay as they are.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// Receives every log line for as long as it exists. While there is none, lines go to standard error.
class LogSink {
public:
    using Handler = std::function<void(LogType, std::string_view)>;

    explicit LogSink(Handler handler);
    ~LogSink();
    LogSink(const LogSink&) = delete;
    LogSink& operator=(const LogSink&) = delete;

    void Receive(LogType type, std::string_view text) const { _handler(type, text); }

private:
    Handler _handler;
};

// The process's log. Main thread only.
namespace Log {

// Every line comes here. Each sink is given it with its control characters but breaks and tabs written as "\x00" is,
// since a line may tell of text from outside the game (a published config's name, a file's).
void Write(LogType type, std::string_view text);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogType::Log, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogType::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogType::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

// Reports the exception that is being handled and the place it escaped from. Tests and scenarios fail on this.
void CurrentException(std::string_view place);

// Reports a fault in the game's own content, such as a missing or malformed asset. Tests and scenarios fail on this.
template <class... Args>
void Fault(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogType::Assert, fmt::vformat(format, fmt::make_format_args(args...)));
}

}  // namespace Log
}  // namespace orbika
