/*
 * Lets code call the save, remote config and cloud storage services before real ones exist. Each
 * service class joins NullObject to one interface and overrides its virtuals, so callers need no
 * check of their own. The typed templates of IRemoteConfigService end in the private virtuals
 * overridden here, which take a CastTarget or give Json, so one set of overrides serves each type
 * a caller asks for.
 */
#pragma once

#include "framework/services/null_object.h"
#include "persistence/api/cloud_storage.h"
#include "persistence/api/config_injection.h"
#include "persistence/api/remote_config.h"
#include "persistence/api/save_service.h"

// What answers for each service until its installer has run: a warning, and a neutral result.
namespace orbika::persistence {

class NullSaveService : public framework::NullObject, public ISaveService {
public:
    // A constant with no state behind it: SetSaveState(true) does not change the answer.
    bool IsSaveAllowed() const override { return false; }
    void SetSaveState(bool) override;
    void ShutForTheRun() override;
    void SaveAll(bool) override;
    void SaveAllAsynchronously(bool, Completion done) override;
    bool TryReadJson(const std::string&, std::string& json, const SaveOptionsRequest&) override;
    bool TryGetSaveVersion(const std::string&, SaveVersionData& result) override;
    void DeleteSave(const std::string&, const std::string&) override;
    void DeleteAllSaves() override;
    void DeleteAllSavesExcept(const std::vector<std::string>&, UnreadFiles) override;

private:
    // Private here, yet still reached through ISaveService, since a virtual call checks access in
    // the type it is made through.
    void Store(const SaveRequest&) override;
    void StoreInBackground(const SaveRequest&, Completion done) override;
    bool LoadInto(const std::string&, CastTarget, LocalSaveVersionData& version, const SaveOptionsRequest&) override;
    void LoadEach(const std::string&, CastTarget, const std::function<void(bool)>&) override;
};

class NullRemoteConfigService : public framework::NullObject, public IRemoteConfigService {
public:
    void SetDefault(const std::string&, Json) override;
    void Fetch(Callback<bool> callback) override;
    // Stays false whatever Fetch does, so code that polls this instead of passing a callback would
    // wait without end.
    bool Fetched() const override { return false; }

private:
    std::optional<Json> PublishedConfig(const std::string&) override;
    // With no default, BuiltInConfig goes on to the resource at the caller's path, so
    // GetCachedOrBuiltIn can still give a feature its built-in config.
    std::optional<Json> DefaultConfig(const std::string&) override { return std::nullopt; }
    bool ReadCached(const std::string&, CastTarget) override;
    bool Read(const std::string&, CastTarget) override;
    bool TryRead(const std::string&, CastTarget) override;
    void ReadStorage(const std::string&, CastTarget, std::function<void(bool)> done) override;
};

struct NullRemoteConfig : IRemoteConfig {
    // Set in the body because a base's member cannot stand in the initializer list. DelayTime
    // keeps its 0.
    NullRemoteConfig() { LoadLocalData = true; }

    void UpdateStoragePath(const std::string&);
};

class NullRemoteConfigInjectionService : public framework::NullObject, public IRemoteConfigInjectionService {
public:
    void InjectConfigs(IConfigReceiver&) override;
};

// The two cloud storage interfaces have the same operations.
template <class Interface>
class NullCloudStorage : public framework::NullObject, public Interface {
public:
    void GetFileAsync(const std::string&, const std::string&, Callback<> handle) override;
    void GetBytesAsync(const std::string&, Callback<std::string> handle) override;
    void GetDownloadUrlAsync(const std::string&, Callback<std::optional<std::string>> handle) override;
    void GetStreamAsync(const std::string&, Callback<std::shared_ptr<std::istream>> handle) override;
    bool UriIsFullPath(const std::string&) override;
};

// Both interfaces share the template's overrides, so a signature changed in only one of them stops
// that one's class from compiling.
class NullCloudStorageService : public NullCloudStorage<ICloudStorageService> {};
class NullCloudStorageAdapter : public NullCloudStorage<ICloudStorageAdapter> {};

}  // namespace orbika::persistence
