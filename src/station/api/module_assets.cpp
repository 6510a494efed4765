/*
 * Turns the paths in module configs into sprites, templates and JSON texts. Sprites go through one
 * shared cache keyed by path, whichever function asks, while templates and texts go straight to
 * the resources.
 */
#include "station/api/module_assets.h"

#include <unordered_map>

#include "engine/core/world.h"
#include "engine/data/strings.h"
#include "engine/resources/resources.h"
#include "station/api/module_configs.h"

namespace orbika::station::DataAssetsHelper {
namespace {

struct SpriteCache {
    std::unordered_map<std::string, Sprite> ByPath;
};

// A config's picture is looked for once, even if it is missing.
Sprite ConfigSprite(const std::string& path) {
    const Sprite sprite = GetIcon(path);
    // Stores an empty sprite too, which the plain lookup by path then also returns without
    // searching again.
    Global<SpriteCache>().ByPath[path] = sprite;
    return sprite;
}

}  // namespace

Sprite GetIcon(const std::string& path) {
    auto& cache = Global<SpriteCache>().ByPath;
    if (const auto cached = cache.find(path); cached != cache.end()) return cached->second;

    const Sprite sprite = Sprite::Find(path);
    // Only a found sprite is kept here, so a path that failed is searched again at the next call,
    // unless a config's lookup has stored the miss.
    if (sprite) cache[path] = sprite;
    return sprite;
}

Sprite GetIcon(const StationModuleConfig& config) { return ConfigSprite(config.IconAssetName); }
Sprite GetPreviewIcon(const StationModuleConfig& config) { return ConfigSprite(config.PreviewIconAssetName); }
Sprite GetBuildIcon(const StationModuleConfig& config) { return ConfigSprite(config.BuildIconAssetName); }

Sprite GetDisabledBuildIcon(const StationModuleConfig& config) {
    // The swap is made on the path, before the cache, so both variants have their own entries:
    // "power-default" is looked up as "power-disabled". A path without "default" gives the
    // ordinary build icon.
    return ConfigSprite(ReplaceAll(config.BuildIconAssetName, "default", "disabled"));
}

// Templates are kept by the resources themselves.
Template GetPrefab(const StationModuleConfig& config) { return Resources::LoadTemplate(config.AssetName); }

std::string RoomPath(EModuleType kind) { return "Prefabs/Modules/" + EnumName(kind); }

Template GetModulePreviewPrefab(const StationModuleConfig& config) {
    return Resources::LoadTemplate(config.PreviewAssetName);
}

OrderedMap<std::string, std::string> LoadJsonResources(const std::string& folder) {
    OrderedMap<std::string, std::string> texts;
    for (const Resources::File& file : Resources::ListFiles(folder, "json")) {
        // A listed file whose text does not load is left out, so the map can be smaller than the
        // folder.
        if (std::optional<std::string> text = LoadJsonAsset(folder, file.Name)) texts[file.Name] = std::move(*text);
    }
    return texts;
}

std::optional<std::string> LoadJsonAsset(const std::string& folder, const std::string& name) {
    // The name goes without its extension, which is passed apart.
    return Resources::LoadText(folder + "/" + name, "json");
}

}  // namespace orbika::station::DataAssetsHelper
