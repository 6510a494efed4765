#pragma once

#include <optional>
#include <string>
#include <vector>

#include "station/api/coordinates.h"
#include "station/api/module_type.h"

namespace orbika::station {

// The starting level of all equipment whose id contains `Id`.
struct InitialEquipmentConfig {
    std::string Id;
    int InitialLevel = 0;

    void Fields(Archive& a);
};

// One module of a new game's station.
struct ModuleConfig {
    // 0 or less keeps the type's own initial level.
    int InitialLevel = 0;
    Coordinate2D OriginInGrid;
    EModuleType ModuleType = EModuleType::None;
    EModuleState ModuleState = EModuleState::None;
    EModuleLookDirection LookDirection = EModuleLookDirection::PosY;
    std::vector<InitialEquipmentConfig> InitialEquipment;

    void Fields(Archive& a);
};

// The robots and modules that a new game starts with: a section of "GameWideInitialConfig".
struct BuildingSystemInitialConfig {
    int RobotCount = 0;
    int MaxRobotCount = 0;
    std::vector<ModuleConfig> Modules;
    // Not read from a file: the modules of the game's own config, where the one in use is published. A published
    // config's `Modules` are a new game's station: one that it adds is never given to a station that stands.
    std::optional<std::vector<ModuleConfig>> BuiltInModules;

    // Not counting the command module.
    int StationInitialSize() const { return static_cast<int>(Modules.size()) - 1; }

    void Fields(Archive& a);
};

}  // namespace orbika::station
