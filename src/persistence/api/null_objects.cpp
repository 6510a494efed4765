#include "persistence/api/null_objects.h"

#include "platform/log.h"

namespace orbika::persistence {
namespace {

template <class T>
void WarnNull(const T& object) {
    Log::Warning("{} is null class", NameOf(typeid(object)));
}

}  // namespace

void NullSaveService::SetSaveState(bool) { WarnNull(*this); }
void NullSaveService::SaveAll(bool) { WarnNull(*this); }
void NullSaveService::DeleteSave(const std::string&, const std::string&) { WarnNull(*this); }
void NullSaveService::DeleteAllSaves() { WarnNull(*this); }
void NullSaveService::Store(const SaveRequest&) { WarnNull(*this); }
void NullSaveService::LoadEach(const std::string&, CastTarget, const std::function<void(bool)>&) { WarnNull(*this); }

void NullSaveService::SaveAllAsynchronously(bool, Completion done) {
    WarnNull(*this);
    done(nullptr);
}

void NullSaveService::StoreInBackground(const SaveRequest&, Completion done) {
    WarnNull(*this);
    done(nullptr);
}

bool NullSaveService::TryReadJson(const std::string&, std::string& json, const SaveOptionsRequest&) {
    WarnNull(*this);
    json.clear();
    return false;
}

bool NullSaveService::TryGetSaveVersion(const std::string&, SaveVersionData& result) {
    WarnNull(*this);
    result = {};
    return false;
}

bool NullSaveService::LoadInto(const std::string&, CastTarget, LocalSaveVersionData& version,
                               const SaveOptionsRequest&) {
    WarnNull(*this);
    version = {};
    return false;
}

void NullRemoteConfigService::SetDefault(const std::string&, Json) { WarnNull(*this); }

void NullRemoteConfigService::Fetch(Callback<bool> callback) {
    WarnNull(*this);
    callback(false);
}

bool NullRemoteConfigService::ReadCached(const std::string& key, CastTarget value) { return Read(key, value); }

bool NullRemoteConfigService::TryRead(const std::string& key, CastTarget value) { return Read(key, value); }

bool NullRemoteConfigService::Read(const std::string&, CastTarget) {
    WarnNull(*this);
    return false;
}

void NullRemoteConfigService::ReadStorage(const std::string& key, CastTarget value, std::function<void(bool)> done) {
    done(Read(key, value));
}

void NullRemoteConfig::UpdateStoragePath(const std::string&) { Log::Info("NullRemoteConfig is null class"); }

void NullRemoteConfigInjectionService::InjectConfigs(IConfigReceiver&) { WarnNull(*this); }

template <class Interface>
void NullCloudStorage<Interface>::GetFileAsync(const std::string&, const std::string&, Callback<> handle) {
    WarnNull(*this);
    handle();
}

template <class Interface>
void NullCloudStorage<Interface>::GetBytesAsync(const std::string&, Callback<std::string> handle) {
    WarnNull(*this);
    handle(std::string());
}

template <class Interface>
void NullCloudStorage<Interface>::GetDownloadUrlAsync(const std::string&, Callback<std::optional<std::string>> handle) {
    WarnNull(*this);
    handle(std::nullopt);
}

template <class Interface>
void NullCloudStorage<Interface>::GetStreamAsync(const std::string&, Callback<std::shared_ptr<std::istream>> handle) {
    WarnNull(*this);
    handle(nullptr);
}

template <class Interface>
bool NullCloudStorage<Interface>::UriIsFullPath(const std::string&) {
    WarnNull(*this);
    return false;
}

template class NullCloudStorage<ICloudStorageService>;
template class NullCloudStorage<ICloudStorageAdapter>;

}  // namespace orbika::persistence
