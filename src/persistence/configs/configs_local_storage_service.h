/*
 * Maps a config key to its own file and offers loading and saving both in place and with a
 * callback, with each path built from one folder that is resolved on injection.
 */
#pragma once

#include "persistence/api/config_storage.h"

namespace orbika::persistence {

// Keeps each cached config as "RemoteConfigs/<key>.save" in the data folder.
class ConfigsLocalStorageService : public Object, public IConfigsLocalStorageService {
public:
    bool IsSaveExist(const std::string& key) const override;
    void SaveConfig(const std::string& key, const ConfigData& config) override;
    // Gives none for a missing file and also for one whose loading ends in a runtime error.
    std::optional<ConfigData> LoadConfig(const std::string& key) const override;
    // Leaves out entries that have no config text.
    OrderedMap<std::string, ConfigData> LoadAllConfigs() const override;

    void SaveConfigAsync(const std::string& key, const ConfigData& config, Callback<> callback) override;
    void LoadConfigAsync(const std::string& key, Callback<std::optional<ConfigData>> callback) override;

    bool TryDeleteConfig(const std::string& key) override;
    void DeleteAllConfigs() override;

private:
    void OnInjected() override;
    std::string PathOf(const std::string& key) const;

    std::string _folder;
};

}  // namespace orbika::persistence
