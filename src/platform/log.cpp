#include "platform/log.h"

#include <cstdio>
#include <exception>
#include <vector>

namespace orbika {
namespace {

std::vector<const LogSink*>& Sinks() {
    static std::vector<const LogSink*> sinks;
    return sinks;
}

}  // namespace

LogSink::LogSink(Handler handler) : _handler(std::move(handler)) { Sinks().push_back(this); }

LogSink::~LogSink() { std::erase(Sinks(), this); }

void Log::Write(LogType type, std::string_view text) {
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
