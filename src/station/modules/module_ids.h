#pragma once

#include <algorithm>
#include <string>

#include "station/api/module.h"

// Other features match these ids by substring, and units are saved under them.
namespace orbika::station {

// "power-module-2"
inline std::string ModuleId(const std::string& configId, int index) { return configId + "-" + std::to_string(index); }

// "power-module-equipment-battery-2"
inline std::string ModuleEquipmentId(const std::string& configId, const std::string& equipmentId, int index) {
    return ModuleId(configId + "-" + equipmentId, index);
}

// The index of a type's next module: the number of those that stand, unless a damaged save has left a gap to fill.
inline int NextModuleIndex(const IModuleRegister& modules, EModuleType type) {
    const std::vector<ModulePtr>& standing = modules.GetModulesOfType(type);
    int index = 0;
    while (std::ranges::find(standing, index, &IModule::Idx) != standing.end()) ++index;
    return index;
}

}  // namespace orbika::station
