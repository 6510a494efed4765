#pragma once

#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/data/ordered_map.h"
#include "engine/data/version.h"

namespace orbika {
class Archive;
}

namespace orbika::persistence {

// One cached config, or what a remote value says about one.
struct ConfigData {
    std::optional<std::string> Version;
    // The revision of the cloud file.
    std::optional<int> StorageConfigVersion;
    // The config's JSON text; in a remote value, the name of its cloud file.
    std::optional<std::string> Config;
    // Not stored. The base folder in cloud storage, if it is not the current one.
    std::string Environment;
    // Not stored. Cleared when the remote value names another version.
    bool UseLocal = true;

    void Fields(Archive& a);
    // A storage version that only one side has does not matter.
    bool IsVersionEquals(const ConfigData& other) const;
};

// A remote value that points at a cloud file.
struct PathConfigData {
    std::string Path;
    // The file's revision. The config's own version is the first dotted number of the path.
    std::string Version;

    void Fields(Archive& a);
};

// A config's version here and there.
struct ConfigVersionData {
    std::optional<Version> LocalVersion;
    std::optional<Version> RemoteVersion;
    bool UseLocal = false;

    void UpdateLoadingType();
};

// The folder in which downloaded configs are kept for later runs, one file to a key.
class IConfigsLocalStorageService {
public:
    virtual ~IConfigsLocalStorageService() = default;

    virtual bool IsSaveExist(const std::string& key) const = 0;
    virtual void SaveConfig(const std::string& key, const ConfigData& config) = 0;
    // Nothing for a file that is missing or cannot be read.
    virtual std::optional<ConfigData> LoadConfig(const std::string& key) const = 0;
    virtual OrderedMap<std::string, ConfigData> LoadAllConfigs() const = 0;

    // These work in the background, and do not call back when that fails.
    virtual void SaveConfigAsync(const std::string& key, const ConfigData& config, Callback<> callback) = 0;
    virtual void LoadConfigAsync(const std::string& key, Callback<std::optional<ConfigData>> callback) = 0;

    void DeleteConfig(const std::string& key) { TryDeleteConfig(key); }
    virtual bool TryDeleteConfig(const std::string& key) = 0;
    virtual void DeleteAllConfigs() = 0;
};

}  // namespace orbika::persistence
