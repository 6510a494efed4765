/*
 * Lets events through to a journal while a flag is on: the collection flag in AnalyticsSink and
 * CrashReports, the running flag in Attribution. Answers to the two Initialize and Start handlers
 * come from scheduler tasks, which read the Script's failure switches when they run, while the
 * delay is read when they are posted.
 */
#include "platform/services/analytics.h"

#include "platform/network/network.h"
#include "platform/scheduler.h"

namespace orbika::platform {

AnalyticsSink::AnalyticsSink(const Surroundings& around, const std::string& name)
    : _around(around), _journal(around, name + "_analytics") {}

void AnalyticsSink::Initialize(std::function<void()> done) {
    const auto finish = [this, done] {
        _initialized = !Script.InitializationFails;
        done();
    };
    _around.Scheduler.Post(finish, Script.DelaySeconds);
}

void AnalyticsSink::LogEvent(const std::string& name, EventParameters parameters) {
    if (_collecting) _journal.Add({name, std::move(parameters)});
}

void AnalyticsSink::SetUserProperty(const std::string& name, const std::string& value) {
    if (!_collecting) return;
    _userProperties[name] = value;
    // Journalled as well, so the events keep each change while the map holds only the latest
    // value.
    LogEvent("user_property", {{name, value}});
}

void CrashReports::Report(std::string_view text) {
    if (_collecting) _journal.Add({"exception", {{"text", std::string(text)}}});
}

void Attribution::Initialize(const std::string& key, const std::string& appId, ConversionHandler handler) {
    _hasKey = !key.empty();
    _appId = appId;
    _onConversion = std::move(handler);
}

void Attribution::Start() {
    // Running must be on before the next line, or SendEvent would drop "session_start". A second
    // Start does nothing until Stop.
    if (std::exchange(_running, true)) return;
    SendEvent("session_start", {{"app_id", _appId}, {"has_key", _hasKey}});
    // The handler is copied now, so Initialize has to come before Start; a Stop in between does
    // not hold the answer back.
    const auto answer = [this, handler = _onConversion] {
        if (!handler) return;
        if (Script.ConversionFails || !_around.Network.IsOnline()) return handler(false, "No conversion data");
        handler(true, R"({"status":"Organic"})");
    };
    _around.Scheduler.Post(answer, Script.DelaySeconds);
}

void Attribution::SendEvent(const std::string& name, EventParameters parameters) {
    if (_running) _journal.Add({name, std::move(parameters)});
}

void Attribution::WriteLog(std::string_view place, std::string_view text) const {
    if (_debug) Log::Info("Attribution, {}: {}", place, text);
}

}  // namespace orbika::platform
