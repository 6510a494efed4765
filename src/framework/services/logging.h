#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "framework/services/null_object.h"
#include "platform/log.h"

namespace orbika::framework {

// The logger of core code.
class ILogService {
public:
    virtual ~ILogService() = default;

    virtual void LogInfo(std::string_view message) = 0;
    virtual void LogDebug(std::string_view message) = 0;
    virtual void LogWarning(std::string_view message) = 0;
    virtual void LogError(std::string_view message) = 0;
    virtual void LogException(const std::exception& exception) = 0;

    // Only a stored flag: every message is written whatever it holds.
    bool LogEnabled = false;
};

// Despite its name, the working logger: nothing ever replaces it.
class NullLogService : public Object, public ILogService {
public:
    void LogInfo(std::string_view message) override { Log::Write(LogType::Log, message); }
    void LogDebug(std::string_view message) override { Log::Write(LogType::Log, message); }
    void LogWarning(std::string_view message) override { Log::Write(LogType::Warning, message); }
    void LogError(std::string_view message) override { Log::Write(LogType::Error, message); }
    void LogException(const std::exception& exception) override { LogError(exception.what()); }
};

namespace LogServiceEnums {

// Flags.
enum class LogType { ERROR = 1, WARNING = 2, DEBUG = 4, EXCEPTION = 8, All = -1 };

}  // namespace LogServiceEnums

// Where a log service may send its finished lines.
class ILogHandler {
public:
    virtual ~ILogHandler() = default;
    virtual void LogFormat(std::string_view message, LogServiceEnums::LogType logType) = 0;
};

class NullLogHandler : public NullObject, public ILogHandler {
public:
    void LogFormat(std::string_view message, LogServiceEnums::LogType) override {
        Log::Write(LogType::Log, message);
        PrintDebugWarning();
    }
};

// The logger of feature code. It has no null object: LoggerInstaller binds it.
class ILoggerService {
public:
    virtual ~ILoggerService() = default;

    virtual void PrintLog(std::string_view message, LogType level = LogType::Log) = 0;
    virtual void PrintLog(std::string_view message, std::string_view tag, LogType level = LogType::Log) = 0;
    virtual void PrintLogException(const std::exception& exception) = 0;
};

// Discards everything, so that the features' traces stay out of a player's log.
class LoggerService : public Object, public ILoggerService {
public:
    void PrintLog(std::string_view, LogType = LogType::Log) override {}
    void PrintLog(std::string_view, std::string_view, LogType = LogType::Log) override {}
    void PrintLogException(const std::exception&) override {}
};

// Where config readers report what they have read. Like the feature logger, it is silent.
namespace Logger {

inline constexpr int kLogMessageMaxSize = 1024;

template <class Config>
void LogRcConfigNoStack(std::string_view /*configName*/, const Config&) {}
template <class Config>
void LogRcConfigSplitted(std::string_view /*configName*/, const Config&) {}
inline void LogMessage(std::string_view) {}

// Cuts a message into numbered pieces that a device's log takes whole: "[0] ...", "[1] ...".
std::vector<std::string> GetMessageSplitted(std::string_view message);

}  // namespace Logger
}  // namespace orbika::framework
