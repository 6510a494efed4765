/*
 * Requests the game's configs by key and holds the boot for a bounded time while they arrive. Two
 * coroutines share a pair of counters, one of requests made and one of callbacks received. One
 * routine makes the requests and releases the command; the other records when the downloads start
 * and finish for analytics. Neither looks at the values that come back.
 */
#include "persistence/config_boot/game_config_cache_command.h"

#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "persistence/api/config_keys.h"
#include "platform/log.h"
#include "sdk/api/analytics_loading_data.h"

namespace orbika::persistence {
namespace {

// In unscaled seconds.
constexpr float kMinWaitTimeout = 5;
constexpr float kConnectionTimeout = 10;

}  // namespace

void OrbikaRemoteConfigsCacheInitializationCommand::Execute() {
    Retain();
    // Started first, so that `_measuring` already holds the routine that `RequestAll` stops when a
    // request throws.
    _measuring = _routines->StartCoroutine(MeasureDownloads());
    _routines->StartCoroutine(LoadConfigs());
}

Routine OrbikaRemoteConfigsCacheInitializationCommand::MeasureDownloads() {
    Global<sdk::AnalyticsLoadingData>().CommitStartDownloadRCTime();
    // Before the first request both counters are zero and `AreAllLoaded` is true, hence the test
    // that something has been asked for.
    co_await WaitUntil([&] { return _configsToLoad > 0 && AreAllLoaded(); });
    Global<sdk::AnalyticsLoadingData>().CommitFinishDownloadRCTime();
}

Routine OrbikaRemoteConfigsCacheInitializationCommand::LoadConfigs() {
    const float earliestEnd = Time::Unscaled() + kMinWaitTimeout;
    const float deadline = Time::Unscaled() + kConnectionTimeout;
    RequestAll();
    // The limit is chosen anew at each check. Configs that are all in after 2 s release the boot
    // just past 5 s, after 7 s at about 7 s, and those still missing just past 10 s.
    co_await WaitUntil([&] { return Time::Unscaled() > (AreAllLoaded() ? earliestEnd : deadline); });
    Release();
}

void OrbikaRemoteConfigsCacheInitializationCommand::RequestAll() {
    try {
        for (const char* key : ConfigKeys::kGameWideKeys) Request(key);
        RequestModuleConfigs();
        for (const char* key : ConfigKeys::kEquipment) Request(key);
        for (const char* key : ConfigKeys::kNotificationAndShuttleKeys) Request(key);
        for (const char* key : ConfigKeys::kAsteroids) Request(key);
        for (const char* key : ConfigKeys::kFeatureKeys) Request(key);
    } catch (const std::exception& error) {
        Log::Error("[RC] Check that no placeholder JSON files are left among the configs. {}", error.what());
        _measuring.Stop();
    }
}

// The file names in the modules folder serve as the keys. Each request has its own catch, so one
// module that throws does not keep the rest from being requested.
void OrbikaRemoteConfigsCacheInitializationCommand::RequestModuleConfigs() {
    for (const Resources::File& file : Resources::ListFiles(ConfigKeys::kModulesFolder)) {
        try {
            Request(file.Name);
        } catch (const std::exception& error) {
            Log::Warning("[RC] Could Not Find File {}: {}", file.Name, error.what());
        }
    }
}

// Asked for as JSON rather than as text, so that a file which is not JSON stays out of the cache.
void OrbikaRemoteConfigsCacheInitializationCommand::Request(const std::string& key) {
    ++_configsToLoad;
    _configs->GetStorage<Json>(key, {this, [this] { ++_configsLoaded; }});
}

}  // namespace orbika::persistence
