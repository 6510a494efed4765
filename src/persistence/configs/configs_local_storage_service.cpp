/*
 * Stores cached configs as one file per key through the shared data files. Saves and deletes are
 * handed over to be done behind the frame, while loads read the file either in place or in the
 * background. A runtime error while loading in place is logged and costs only that entry.
 * OnInjected has to set the folder before a path is built.
 */
#include "persistence/configs/configs_local_storage_service.h"

#include "engine/records/archive.h"
#include "persistence/configs/config_cache_file.h"
#include "persistence/storage/data_folder.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/scheduler.h"

namespace orbika::persistence {
namespace {

constexpr const char* kCacheFolder = "RemoteConfigs";
constexpr const char* kCacheExtension = ".save";

// Runs the step that follows background work, unless either fails.
template <class Step>
void UnlessCacheFailed(std::exception_ptr error, Step step) {
    // Rethrowing the background error here lets one catch serve both it and a failure in the step,
    // which includes the caller's callback. Exceptions that are no runtime_error pass through.
    try {
        if (error) std::rethrow_exception(error);
        step();
    } catch (const std::runtime_error& failure) {
        Log::Warning("The config cache failed: {}", failure.what());
    }
}

}  // namespace

void ConfigsLocalStorageService::OnInjected() {
    // The folder is made when the first config lands.
    _folder = DataFiles().FullPath(kCacheFolder);
}

std::string ConfigsLocalStorageService::PathOf(const std::string& key) const {
    return _folder + "/" + key + kCacheExtension;
}

bool ConfigsLocalStorageService::IsSaveExist(const std::string& key) const { return DataFiles().Exists(PathOf(key)); }

// With the frame's saves, so that a disk which refuses them holds the cache too until it takes it.
void ConfigsLocalStorageService::SaveConfig(const std::string& key, const ConfigData& config) {
    DataFiles().WriteBehind(PathOf(key), ToJsonText(config));
}

std::optional<ConfigData> ConfigsLocalStorageService::LoadConfig(const std::string& key) const {
    try {
        const std::optional<std::string> text = DataFiles().Read(PathOf(key), platform::kMostRecordBytes);
        if (!text) return std::nullopt;
        return ReadConfigCacheFile(*text, PathOf(key));
    } catch (const std::runtime_error& error) {
        Log::Warning("Skipping a cached config: {}", error.what());
        return std::nullopt;
    }
}

OrderedMap<std::string, ConfigData> ConfigsLocalStorageService::LoadAllConfigs() const {
    OrderedMap<std::string, ConfigData> configs;
    for (const std::string& name : DataFiles().ListFiles(_folder)) {
        // Cut at the last dot, so that a key with dots of its own survives: "shop.eu.save" gives
        // "shop.eu", to which LoadConfig adds the extension again.
        const std::string key = name.substr(0, name.rfind('.'));
        const std::optional<ConfigData> config = LoadConfig(key);
        // An entry without a config text could answer no lookup, so it is left out.
        if (config && config->Config) configs.Set(key, *config);
    }
    return configs;
}

void ConfigsLocalStorageService::SaveConfigAsync(const std::string& key, const ConfigData& config,
                                                 Callback<> callback) {
    // The writer thread lands it: here the frame only hands it over.
    SaveConfig(key, config);
    // Tells the caller that the save was handed over, not that it is on the disk.
    if (callback) CurrentHost().Scheduler().Post(callback);
}

void ConfigsLocalStorageService::LoadConfigAsync(const std::string& key, Callback<std::optional<ConfigData>> callback) {
    if (!IsSaveExist(key)) {
        Log::Warning("Local Config with key: {} doesn't exist", key);
        return callback(std::nullopt);
    }
    // Shared because both steps may outlive this call: the first fills the text in the background
    // and the second reads it afterwards.
    const auto text = std::make_shared<std::string>();
    const auto answer = [text, callback] { callback(FromJsonText<std::optional<ConfigData>>(*text)); };
    WorkOnFilesInBackground(
        [path = PathOf(key), text](platform::Files& files) {
            *text = files.Read(path, platform::kMostRecordBytes).value_or("");
        },
        [answer](std::exception_ptr error) { UnlessCacheFailed(error, answer); });
}

bool ConfigsLocalStorageService::TryDeleteConfig(const std::string& key) {
    return DataFiles().DeleteBehind(PathOf(key));
}

void ConfigsLocalStorageService::DeleteAllConfigs() {
    EmptyFolder(_folder, "Config", [](const std::string& line) { Log::Write(LogType::Log, line); });
}

}  // namespace orbika::persistence
