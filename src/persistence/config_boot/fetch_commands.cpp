/*
 * Holds the boot with two commands that retain themselves, start coroutines and release themselves
 * once their wait is over. The first races the fetch of the remote values against a delay. The
 * second asks for each config on the preload list and counts the callbacks. Callbacks only change
 * a flag or a counter, which the coroutines poll, so an answer that comes at once or late is
 * handled alike.
 */
#include "persistence/config_boot/fetch_commands.h"

#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "framework/services/logging.h"
#include "platform/host.h"
#include "platform/network/network.h"

namespace orbika::persistence {

void InitRemoteConfigCommand::Execute() {
    Retain();
    const bool skipsOffline = _settings->SkipNetworkReachability && !CurrentHost().Network().IsOnline();
    if (skipsOffline || _settings->LoadLocalData) return Release();

    _delayRoutine = _routines->StartCoroutine(WaitOutDelay());
    _fetchRoutine = _routines->StartCoroutine(WaitForFetch());
    _configs->Fetch({this, &InitRemoteConfigCommand::OnFetchEnded});
}

Routine InitRemoteConfigCommand::WaitOutDelay() {
    co_await WaitSeconds(static_cast<float>(_settings->DelayTime));
    StopWaiting();
}

Routine InitRemoteConfigCommand::WaitForFetch() {
    // A fetch that ends with false leaves this waiting, so the boot then goes on when the delay
    // runs out: `DelayTime` is 10 in the shipped settings.
    co_await WaitUntil([&] { return _fetched; });
    StopWaiting();
}

void InitRemoteConfigCommand::OnFetchEnded(bool fetched) {
    _log->LogDebug("[RC] Prerelease, fetched state is " + ToString(fetched));
    _fetched = fetched;
}

// Whichever routine finishes first comes here and stops the other, so that the command is released
// once.
void InitRemoteConfigCommand::StopWaiting() {
    _delayRoutine.Stop();
    _fetchRoutine.Stop();
    Release();
}

void LoadCloudStorageConfigs::Execute() {
    Retain();
    if (_settings->PreloadStorageConfigsList.empty()) return Release();
    _routines->StartCoroutine(LoadAll());
}

Routine LoadCloudStorageConfigs::LoadAll() {
    for (const std::string& key : _settings->PreloadStorageConfigsList) {
        if (!key.empty()) Request(key);
    }
    // Empty keys are not counted. A list of "a", "" and "b" makes two requests, and the wait ends
    // at 2 == 2; a list of nothing but empty keys ends it at 0 == 0.
    co_await WaitUntil([&] { return _configsDone == _configsCount; });
    Release();
}

// The value is not needed: asking is what caches it.
void LoadCloudStorageConfigs::Request(const std::string& key) {
    ++_configsCount;
    _configs->GetStorage<std::string>(key, {this, [this] { ++_configsDone; }});
}

}  // namespace orbika::persistence
