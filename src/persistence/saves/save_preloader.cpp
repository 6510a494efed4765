/*
 * Reads the listed saves at boot into a map from key to text. PreloadSaves alone adds keys; the
 * lookup and the update check for the key first, so neither can add one.
 */
#include "persistence/saves/save_preloader.h"

#include "engine/resources/resources.h"
#include "persistence/api/remote_config.h"

namespace orbika::persistence {

void PreloadData::Fields(Archive& a) {
    a("Key", Key);
    a("Options", Options);
}

void SaveModel::OnInjected() {
    const std::vector<Resources::File> files = Resources::ListFiles("SaveService", "json");
    if (!files.empty()) _settings = ReadBuiltInConfig<SaveServiceSettings>(files.front().Path);
}

void PreloaderSaveService::PreloadSaves(Callback<bool> onLoaded) {
    for (const auto& [key, options] : _model->Settings().PreloadSavesList) {
        // Of two entries with one key, the second is read, with its own options, only if the first
        // failed.
        if (key.empty() || IsPreloaded(key)) continue;
        // The load proves that the file is sound, and makes the save service learn the key's counter.
        std::string text;
        if (_saves->Load<std::string>(key, options) && _saves->TryReadJson(key, text, options)) {
            _preloadedSaves[key] = std::move(text);
        }
    }
    // True even if a save failed to load: its key just stays out of the map.
    onLoaded(true);
}

std::optional<std::string> PreloaderSaveService::GetPreloadedSave(const std::string& key) const {
    if (!IsPreloaded(key)) return std::nullopt;
    return _preloadedSaves.at(key);
}

void PreloaderSaveService::UpdatePreloadedSave(const std::string& key, const std::string& data) {
    if (IsPreloaded(key)) _preloadedSaves[key] = data;
}

}  // namespace orbika::persistence
