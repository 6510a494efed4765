#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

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

// Every line comes here. Each sink is given it with its control characters, breaks among them, but tabs written as
// "\x00" is: a line handed whole may tell of text from outside the game (a published config's name, a file's, a
// peer's answer), which never makes a line of its own.
void Write(LogType type, std::string_view text);

namespace detail {

// A line of the formats below: its breaks are its format's own, and stand.
void WriteFormatted(LogType type, std::string_view text);

// What is formatted into a line: text has its breaks written as "\x0a" is, so that what a file or a peer gave never
// makes a line of its own; anything else is formatted as it is.
std::string Inline(std::string_view text);
template <class T>
decltype(auto) Inline(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return Inline(std::string_view(value));
    } else {
        return (value);
    }
}

template <class... Args>
void Write(LogType type, fmt::format_string<Args...> format, Args&&... args) {
    WriteFormatted(type, fmt::format(fmt::runtime(static_cast<fmt::string_view>(format)), Inline(args)...));
}

}  // namespace detail

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    detail::Write(LogType::Log, format, std::forward<Args>(args)...);
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    detail::Write(LogType::Warning, format, std::forward<Args>(args)...);
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    detail::Write(LogType::Error, format, std::forward<Args>(args)...);
}

// Reports the exception that is being handled and the place it escaped from. Tests and scenarios fail on this.
void CurrentException(std::string_view place);

// Reports a fault in the game's own content, such as a missing or malformed asset. Tests and scenarios fail on this.
template <class... Args>
void Fault(fmt::format_string<Args...> format, Args&&... args) {
    detail::Write(LogType::Assert, format, std::forward<Args>(args)...);
}

}  // namespace Log
}  // namespace orbika
