#pragma once

#include <functional>
#include <map>

#include "platform/log.h"
#include "platform/services/journal.h"

namespace orbika::platform {

// One analytics network, which writes the events it is given to a journal.
class AnalyticsSink {
public:
    // The standard event for a paid ad view, and its parameters.
    static constexpr const char* kAdImpression = "ad_impression";
    static constexpr const char* kAdPlatform = "ad_platform";
    static constexpr const char* kAdSource = "ad_source";
    static constexpr const char* kAdUnitName = "ad_unit_name";
    static constexpr const char* kAdFormat = "ad_format";
    static constexpr const char* kValue = "value";
    static constexpr const char* kCurrency = "currency";

    AnalyticsSink(const Surroundings& around, const std::string& name);

    // For a network that is started on its own. `done` is called whether it worked or not.
    void Initialize(std::function<void()> done);
    bool IsInitialized() const { return _initialized; }
    void ActivateApp() { LogEvent("activate_app"); }
    // Raised when the network's own screens cover the game or leave it, which the local one never does.
    std::function<void(bool gameShown)> OnHideApp;

    // While collection is off, events and properties are dropped.
    void SetCollectionEnabled(bool enabled) { _collecting = enabled; }
    bool IsCollectionEnabled() const { return _collecting; }
    void LogEvent(const std::string& name, EventParameters parameters = {});
    void SetUserProperty(const std::string& name, const std::string& value);

    const std::deque<JournalEntry>& Events() const { return _journal.Recent(); }
    const std::map<std::string, std::string>& UserProperties() const { return _userProperties; }

    struct {
        double DelaySeconds = 0;
        bool InitializationFails = false;
    } Script;

private:
    Surroundings _around;
    Journal _journal;
    std::map<std::string, std::string> _userProperties;
    bool _initialized = false;
    bool _collecting = true;
};

// Keeps the exceptions that reach the log, for as long as the player allows it: off until the game switches it on.
class CrashReports {
public:
    explicit CrashReports(const Surroundings& around) : _journal(around, "crashes") {}

    void SetCollectionEnabled(bool enabled) { _collecting = enabled; }
    bool IsCollectionEnabled() const { return _collecting; }
    void Report(std::string_view text);

private:
    Journal _journal;
    bool _collecting = false;
};

// Tells where an install came from and carries marketing events. Every local install is organic.
class Attribution {
public:
    // Gets the conversion data as JSON, or the reason why there is none.
    using ConversionHandler = std::function<void(bool received, const std::string& text)>;

    explicit Attribution(const Surroundings& around) : _around(around), _journal(around, "attribution") {}

    void SetDebug(bool debug) { _debug = debug; }
    // The key is never written anywhere. The handler may be empty.
    void Initialize(const std::string& key, const std::string& appId, ConversionHandler handler);
    void Start();
    void Stop() { _running = false; }
    bool IsRunning() const { return _running; }

    // Dropped unless it is running.
    void SendEvent(const std::string& name, EventParameters parameters = {});
    // The service's own log, which is silent unless debugging is on.
    void WriteLog(std::string_view place, std::string_view text) const;

    const std::deque<JournalEntry>& Events() const { return _journal.Recent(); }

    struct {
        double DelaySeconds = 0.5;
        bool ConversionFails = false;
    } Script;

private:
    Surroundings _around;
    Journal _journal;
    ConversionHandler _onConversion;
    std::string _appId;
    bool _hasKey = false;
    bool _debug = false;
    bool _running = false;
};

}  // namespace orbika::platform
