#pragma once

#include <string>

#include "engine/canvas/sprite.h"
#include "engine/data/ordered_map.h"
#include "engine/scene/template.h"
#include "station/api/module_type.h"

// The pictures, templates and texts that the station's configs name. Whatever is missing tests false. Paths are looked
// up in the resource index, so one from a remote config cannot lead outside the assets.
namespace orbika::station {

struct StationModuleConfig;

namespace DataAssetsHelper {

Sprite GetIcon(const std::string& path);
Sprite GetIcon(const StationModuleConfig& config);
Sprite GetPreviewIcon(const StationModuleConfig& config);
Sprite GetBuildIcon(const StationModuleConfig& config);
Sprite GetDisabledBuildIcon(const StationModuleConfig& config);

Template GetPrefab(const StationModuleConfig& config);
// The path of the room that is drawn for a kind of module: "Prefabs/Modules/DormitoryModule".
std::string RoomPath(EModuleType kind);
Template GetModulePreviewPrefab(const StationModuleConfig& config);

// By resource name.
OrderedMap<std::string, std::string> LoadJsonResources(const std::string& folder);
std::optional<std::string> LoadJsonAsset(const std::string& folder, const std::string& name);

}  // namespace DataAssetsHelper
}  // namespace orbika::station
