#pragma once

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

}  // namespace orbika::station
