#pragma once

#include "engine/injection/inject.h"
#include "persistence/api/config_storage.h"
#include "persistence/api/remote_config.h"

namespace orbika::framework {
class ILogService;
}

namespace orbika::persistence {

class ICloudStorageService;

// Answers config keys from the cache, the remote values and the built-in defaults, and decides after each fetch which
// of them may be used.
class RemoteConfigService : public Object, public IRemoteConfigService {
public:
    void SetDefault(const std::string& key, Json value) override;
    void Fetch(Callback<bool> callback) override;
    bool Fetched() const override { return _fetched; }

private:
    void OnInjected() override;

    // The fetch
    void OnFetchComplete();
    void OnActivated();
    void RunVersionGate();
    std::optional<std::string> RemoteText(const std::string& key) const;

    // Lookups
    std::optional<Json> PublishedConfig(const std::string& key) override;
    std::optional<Json> DefaultConfig(const std::string& key) override;
    bool ReadCached(const std::string& key, CastTarget value) override;
    bool Read(const std::string& key, CastTarget value) override;
    bool TryRead(const std::string& key, CastTarget value) override;
    void ReadStorage(const std::string& key, CastTarget value, std::function<void(bool)> done) override;
    bool ReadFromCache(const std::string& key, CastTarget value) const;
    bool ReadDefault(const std::string& key, CastTarget value) const;

    // Downloads and the cache
    std::string ReferenceOf(const std::string& payload, const std::optional<ConfigData>& record) const;
    bool ReadDownload(const std::string& key, const std::optional<ConfigData>& record, const std::string& bytes,
                      CastTarget value);
    bool IsLocalConfigDifferent(const std::string& key, const std::optional<ConfigData>& record) const;
    void CacheToLocalConfig(const std::string& key, const ConfigData& record);

    Inject<framework::ILogService> _log{this};
    Inject<IRemoteConfig> _settings{this};
    // Without the outside service no fetch ever ends, and the cache and the defaults answer everything.
    InjectOptional<IRemoteConfigAdapter> _adapter{this};
    Inject<IConfigsLocalStorageService> _localStorage{this};
    Inject<ICloudStorageService> _cloudStorage{this};

    OrderedMap<std::string, Json> _defaults;
    OrderedMap<std::string, ConfigData> _localConfigs;
    // True while the remote values must not be applied.
    bool _useLocal = true;
    bool _fetched = false;
    Callback<bool> _onFetched;
};

}  // namespace orbika::persistence
