#pragma once

#include <optional>

#include "station/api/grid.h"
#include "station/api/module_configs.h"

namespace orbika::persistence {
class IRemoteConfigService;
}

namespace orbika::station {

// All that the station reads at its boot. Whatever cannot be read or used is logged and left out.
struct StationTuning {
    std::optional<GridConfiguration> Grid;
    ModuleTemplatesCatalogConfig Catalog;
    std::vector<ModuleConfigPtr> Modules;
    // By config name.
    OrderedMap<std::string, EquipmentConfig> Equipment;
    StationConfig Levels;

    // Takes each record from the remote configs if they have it, else from the game's own files.
    static StationTuning Load(persistence::IRemoteConfigService& remoteConfig);
};

}  // namespace orbika::station
