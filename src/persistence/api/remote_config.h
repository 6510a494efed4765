#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/data/ordered_map.h"
#include "persistence/api/object_formatter.h"

namespace orbika::persistence {

// Reads a JSON file of the game's own, by its resource path. A missing or malformed one is reported as a fault.
bool ReadBuiltInConfig(const std::string& resourcePath, CastTarget config);

template <class T>
T ReadBuiltInConfig(const std::string& resourcePath) {
    auto config = T();
    ReadBuiltInConfig(resourcePath, CastTarget(config));
    return config;
}

// Where a config was read from.
enum class ConfigSource { None, BuiltIn, Published };

// What warnings call a published config, so that an operator knows which one: "published config HardResetConfig".
std::string PublishedConfigName(const std::string& key);

// Answers a key with tuning: from the cache of downloaded configs, from the remote values, or from the built-in
// default "DefaultConfig/<key>". Features read theirs with
//
//     _config = _remoteConfig->GetCachedOrBuiltIn<ShuttleConfig>("SpaceShuttleConfig", "Config/SpaceShuttleConfig");
class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;

    // From the cache, else from the default; never a remote value. Failing leaves `value` as it was.
    template <class T>
    bool TryGetCached(const std::string& key, T& value) {
        return ReadCached(key, CastTarget(value));
    }

    // The config of `key` by ReadConfig, whose built-in one is the default, else a resource of the feature's own. One
    // that neither has, or whose built-in one cannot be read, is reported as a fault.
    template <class T>
    T GetCachedOrBuiltIn(const std::string& key, const std::string& resourcePath, ConfigSource* source = nullptr) {
        auto value = T();
        ConfigSource read = ConfigSource::None;
        try {
            read = ReadConfig(key, value, resourcePath);
            if (read == ConfigSource::None) ReportUnreadable(resourcePath, nullptr);
        } catch (const JsonError& error) {
            ReportUnreadable(resourcePath, &error);
        }
        if (source) *source = read;
        return value;
    }

    // The one rule by which every config is read: the published one, cached for `key`, is read over the built-in one
    // (the default of `key`, else the resource at `resourcePath`), so that a member that it lacks, damages or has
    // outside the member's range keeps the built-in's value. A published config that cannot be read, or that lacks a
    // whole section of a record that tells `IsWhole()`, is not used. `config` is left as it was when neither is there.
    // Throws JsonError for a built-in config that cannot be read.
    template <class T>
    ConfigSource ReadConfig(const std::string& key, T& config, const std::string& resourcePath = {}) {
        return ReadConfigOver(key, BuiltInConfig(key, resourcePath), config);
    }

    // As ReadConfig, for a built-in config that the caller has found.
    template <class T>
    ConfigSource ReadConfigOver(const std::string& key, const std::optional<Json>& builtIn, T& config) {
        if (const std::optional<Json> published = PublishedConfig(key)) {
            auto over = T();
            if (builtIn) ReadJson(*builtIn, over);
            bool whole = ReadPublished(*published, CastTarget::Over(over), builtIn.has_value());
            if constexpr (requires { over.IsWhole(); }) {
                if (whole && !over.IsWhole()) whole = WarnNotWhole(key);
            }
            if (whole) {
                config = std::move(over);
                return ConfigSource::Published;
            }
        }
        if (!builtIn) return ConfigSource::None;
        auto read = T();
        ReadJson(*builtIn, read);
        config = std::move(read);
        return ConfigSource::BuiltIn;
    }

    // From the cache, else the remote value, else the default. Get throws for a text that is not the number asked for.
    template <class T>
    std::optional<T> Get(const std::string& key) {
        auto value = T();
        return Read(key, CastTarget(value)) ? std::optional<T>(std::move(value)) : std::nullopt;
    }
    template <class T>
    bool TryGet(const std::string& key, T& value) {
        return TryRead(key, CastTarget(value));
    }

    // As Get, but the remote value names a file in cloud storage, which is downloaded and cached. May answer at once.
    template <class T>
    void GetStorage(const std::string& key, Callback<std::optional<T>> handle) {
        const auto value = std::make_shared<T>();
        ReadStorage(key, CastTarget(*value), [value, handle](bool found) {
            handle(found ? std::optional<T>(std::move(*value)) : std::nullopt);
        });
    }

    // The value is a config's text, or the config itself.
    virtual void SetDefault(const std::string& key, Json value) = 0;

    // Calls back with true once the fetch of the remote values has ended and they have been judged.
    virtual void Fetch(Callback<bool> callback) = 0;
    virtual bool Fetched() const = 0;

protected:
    // The config cached for `key` while it may answer, parsed and named by PublishedConfigName; none for one that is
    // not JSON, with a warning.
    virtual std::optional<Json> PublishedConfig(const std::string& key) = 0;
    // The default of `key`, as it was set.
    virtual std::optional<Json> DefaultConfig(const std::string& key) = 0;

    virtual bool ReadCached(const std::string& key, CastTarget value) = 0;
    virtual bool Read(const std::string& key, CastTarget value) = 0;
    virtual bool TryRead(const std::string& key, CastTarget value) = 0;
    // `done` keeps the target alive.
    virtual void ReadStorage(const std::string& key, CastTarget value, std::function<void(bool)> done) = 0;

private:
    std::optional<Json> BuiltInConfig(const std::string& key, const std::string& resourcePath);
    // Tells whether the published config was read whole; one that was not is warned of. Without a built-in one, a
    // member that a number damages has no value to keep, and fails it.
    static bool ReadPublished(const Json& published, CastTarget over, bool overBuiltIn);
    static bool WarnNotWhole(const std::string& key);
    static void ReportUnreadable(const std::string& resourcePath, const JsonError* error);
};

// The settings of remote configuration. Cheats change them for one run; nothing stores them.
struct IRemoteConfig {
    virtual ~IRemoteConfig() = default;

    // Seconds that the boot waits for the fetch.
    int DelayTime = 0;
    // Skips the fetch at once when the device is offline.
    bool SkipNetworkReachability = false;
    // Skips the fetch always.
    bool LoadLocalData = false;
    // The base folders in cloud storage that a tester may choose from, and the one in use.
    std::vector<std::string> StorageFolderPaths;
    std::string CurrentStoragePath;
    // Puts a config's version between the base folder and its file name.
    bool UseVersionAsPath = false;
    // Starts without the cache files, so that everything is downloaded again.
    bool IgnoreVersioning = false;
    // Keys that are downloaded right after the fetch.
    std::vector<std::string> PreloadStorageConfigsList;
};

// The outside service that holds the remote values.
class IRemoteConfigAdapter {
public:
    virtual ~IRemoteConfigAdapter() = default;

    // Called when the service's own fetch has ended, well or not; at once if it already has.
    virtual void SetRemoteConfigCallback(Callback<> callback) = 0;
    // Makes the fetched values current. Either callback may be empty.
    virtual bool ActivateRemoteConfig(Callback<> callbackBeforeActivation, Callback<> callbackAfterActivation) = 0;
    // What GetValue answers for keys that have no remote value.
    virtual void SetDefaults(const OrderedMap<std::string, std::string>& defaults) = 0;
    virtual std::optional<std::string> GetValue(const std::string& key) = 0;
};

}  // namespace orbika::persistence
