/*
 * Implements the persistence services with methods that do no work and print a debug message.
 * Where a result is due, it is a failure or an empty value, and output versions and text are reset
 * so that nothing stale is taken for a result. Completions and request callbacks are called before
 * the method returns, so callers that wait for them go on.
 */
#include "persistence/api/null_objects.h"

namespace orbika::persistence {

void NullSaveService::SetSaveState(bool) { PrintDebugWarning(); }
void NullSaveService::ShutForTheRun() { PrintDebugWarning(); }
void NullSaveService::SaveAll(bool) { PrintDebugWarning(); }
void NullSaveService::DeleteSave(const std::string&, const std::string&) { PrintDebugWarning(); }
void NullSaveService::DeleteAllSaves() { PrintDebugWarning(); }
void NullSaveService::DeleteAllSavesExcept(const std::vector<std::string>&, UnreadFiles) { PrintDebugWarning(); }
void NullSaveService::Store(const SaveRequest&) { PrintDebugWarning(); }
// The callback is never called, so a caller gets no sign here that the loading is over.
void NullSaveService::LoadEach(const std::string&, CastTarget, const std::function<void(bool)>&) {
    PrintDebugWarning();
}

void NullSaveService::SaveAllAsynchronously(bool, Completion done) {
    PrintDebugWarning();
    // Has to be called even though nothing was saved, or whoever waits for the completion would
    // wait forever.
    done(nullptr);
}

void NullSaveService::StoreInBackground(const SaveRequest&, Completion done) {
    PrintDebugWarning();
    done(nullptr);
}

bool NullSaveService::TryReadJson(const std::string&, std::string& json, const SaveOptionsRequest&) {
    PrintDebugWarning();
    // Text left from an earlier read is dropped, so a caller that overlooks the `false` finds an
    // empty string.
    json.clear();
    return false;
}

bool NullSaveService::TryGetSaveVersion(const std::string&, SaveVersionData& result) {
    PrintDebugWarning();
    result = {};
    return false;
}

// Resets the version but leaves the target as it was, so values set in it beforehand remain.
bool NullSaveService::LoadInto(const std::string&, CastTarget, LocalSaveVersionData& version,
                               const SaveOptionsRequest&) {
    PrintDebugWarning();
    version = {};
    return false;
}

void NullRemoteConfigService::SetDefault(const std::string&, Json) { PrintDebugWarning(); }

void NullRemoteConfigService::Fetch(Callback<bool> callback) {
    PrintDebugWarning();
    // Reports failure within the call itself, so state that the callback uses must be ready before
    // Fetch is called.
    callback(false);
}

std::optional<Json> NullRemoteConfigService::PublishedConfig(const std::string&) {
    PrintDebugWarning();
    return std::nullopt;
}

bool NullRemoteConfigService::ReadCached(const std::string& key, CastTarget value) { return Read(key, value); }

bool NullRemoteConfigService::TryRead(const std::string& key, CastTarget value) { return Read(key, value); }

// The shared end of the cached, direct and storage reads, which is why those print no warning of
// their own. The target is not written: a field that holds 5 before the read still holds 5 after
// it.
bool NullRemoteConfigService::Read(const std::string&, CastTarget) {
    PrintDebugWarning();
    return false;
}

void NullRemoteConfigService::ReadStorage(const std::string& key, CastTarget value, std::function<void(bool)> done) {
    done(Read(key, value));
}

void NullRemoteConfig::UpdateStoragePath(const std::string&) { framework::NullDebug::Log("NullRemoteConfig"); }

void NullRemoteConfigInjectionService::InjectConfigs(IConfigReceiver&) { PrintDebugWarning(); }

template <class Interface>
void NullCloudStorage<Interface>::GetFileAsync(const std::string&, const std::string&, Callback<> handle) {
    PrintDebugWarning();
    handle();
}

template <class Interface>
void NullCloudStorage<Interface>::GetBytesAsync(const std::string&, Callback<std::string> handle) {
    PrintDebugWarning();
    handle(std::string());
}

template <class Interface>
void NullCloudStorage<Interface>::GetDownloadUrlAsync(const std::string&, Callback<std::optional<std::string>> handle) {
    PrintDebugWarning();
    handle(std::nullopt);
}

template <class Interface>
void NullCloudStorage<Interface>::GetStreamAsync(const std::string&, Callback<std::shared_ptr<std::istream>> handle) {
    PrintDebugWarning();
    // Hands over a null pointer, not an empty stream, so the callback must test it before reading.
    handle(nullptr);
}

template <class Interface>
bool NullCloudStorage<Interface>::UriIsFullPath(const std::string&) {
    PrintDebugWarning();
    return false;
}

// The template's bodies live in this source file, so other files can link only against the
// instances made here. Using it with a further interface takes another line like these.
template class NullCloudStorage<ICloudStorageService>;
template class NullCloudStorage<ICloudStorageAdapter>;

}  // namespace orbika::persistence
