/*
 * Connects the persistence interfaces for remote config and cloud storage to the SDK's module and
 * the host's services. The config half passes its calls on to the module and hands itself over to
 * be told when a fetch completes. The storage half runs its downloads through Fetch, which turns a
 * reference into a path, lets a starter call the service, and gives a finisher either the value or
 * nothing.
 */
#include "sdk/provider/storage_adapters.h"

#include <sstream>

#include "engine/core/world.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/services/services.h"

namespace orbika::sdk {
namespace {

using platform::CloudStorage;

CloudStorage& Storage() { return CurrentHost().Services().CloudStorage; }

void StartBytes(const std::string& path, CloudStorage::Handler done) { Storage().GetBytes(path, std::move(done)); }

}  // namespace

void RemoteConfigAdapter::SetRemoteConfigCallback(Callback<> callback) {
    // Stored before the adapter is registered, so a FetchComplete raised during registration would
    // already find the new callback.
    _onRemoteConfigFetched = std::move(callback);
    RemoteConfigModule::Access()->SetRemoteConfigCallback(*this);
}

bool RemoteConfigAdapter::ActivateRemoteConfig(Callback<> callbackBeforeActivation,
                                               Callback<> callbackAfterActivation) {
    RemoteConfigModule::Access()->ActivateRemoteConfigSDK(callbackBeforeActivation);
    callbackAfterActivation();
    return true;
}

void RemoteConfigAdapter::SetDefaults(const OrderedMap<std::string, std::string>& defaults) {
    ConfigDefaults values;
    for (const auto& [key, text] : defaults) values.Set(key, text);
    RemoteConfigModule::Access()->SetDefaultsConfig(values);
}

std::optional<std::string> RemoteConfigAdapter::GetValue(const std::string& key) {
    return RemoteConfigModule::Access()->GetConfigValue<std::string>(key);
}

void CloudStorageAdapter::OnInjected() {
    if (CurrentHost().Services().App.StorageBucket().empty())
        Log::Warning("App Bucket is empty in appservices storage bucket");
}

void CloudStorageAdapter::Fetch(const std::string& referenceUri, auto start, auto finish) {
    // A reference that gives no path ends here: `finish` runs with nothing before Fetch returns,
    // and the service is not called.
    const std::optional<std::string> path = CloudStorage::PathOf(referenceUri);
    if (!path) {
        Log::Error("Storage Reference is null, check url is correct {}", referenceUri);
        return finish(Download());
    }
    // Path and finisher are captured by value, since the answer may come after Fetch has returned
    // and its locals are gone.
    const auto onEnded = [path, finish](const CloudStorage::Result& result) {
        if (result.Error) Log::Error("Link: {} Exception: {}", *path, *result.Error);
        finish(result.Error ? Download() : result.Value);
    };
    start(*path, Callback<const CloudStorage::Result&>{this, onEnded});
}

void CloudStorageAdapter::GetFileAsync(const std::string& referenceUri, const std::string& destinationFilePath,
                                       Callback<> handle) {
    // Capturing by reference works because Fetch calls `start` before it returns, while the
    // destination path is still alive.
    const auto start = [&](const std::string& path, CloudStorage::Handler done) {
        Storage().GetFile(path, destinationFilePath, done);
    };
    // The handler takes no argument, so only the log tells a failed download from a finished one.
    Fetch(referenceUri, start, [handle](const Download&) { handle(); });
}

void CloudStorageAdapter::GetBytesAsync(const std::string& referenceUri, Callback<std::string> handle) {
    // A failed download and an empty object both arrive as an empty string; GetStreamAsync keeps
    // them apart with a null stream.
    Fetch(referenceUri, StartBytes, [handle](const Download& bytes) { handle(bytes.value_or("")); });
}

void CloudStorageAdapter::GetDownloadUrlAsync(const std::string& referenceUri,
                                              Callback<std::optional<std::string>> handle) {
    const auto start = [](const std::string& path, CloudStorage::Handler done) {
        Storage().GetDownloadUrl(path, done);
    };
    Fetch(referenceUri, start, handle);
}

void CloudStorageAdapter::GetStreamAsync(const std::string& referenceUri,
                                         Callback<std::shared_ptr<std::istream>> handle) {
    // The stream holds its own copy of the bytes, so the whole object is in memory before the
    // handler gets it.
    Fetch(referenceUri, StartBytes,
          [handle](const Download& bytes) { handle(bytes ? std::make_shared<std::istringstream>(*bytes) : nullptr); });
}

bool CloudStorageAdapter::UriIsFullPath(const std::string& referenceUri) {
    return referenceUri.starts_with("gs://") || referenceUri.starts_with("http://") ||
           referenceUri.starts_with("https://");
}

}  // namespace orbika::sdk
