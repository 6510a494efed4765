/*
 * Joins the fixed key lists with a folder listing, in a set order and keeping any duplicates.
 */
#include "persistence/api/config_keys.h"

#include "engine/resources/resources.h"

namespace orbika::persistence {

std::vector<std::string> ConfigKeys::All() {
    std::vector<std::string> keys;
    const auto add = [&keys](const auto& list) { keys.insert(keys.end(), std::begin(list), std::end(list)); };
    add(kGameWideKeys);
    // A file added to the folder becomes a key with no change here.
    for (const Resources::File& file : Resources::ListFiles(kModulesFolder)) keys.push_back(file.Name);
    add(kEquipment);
    add(kNotificationAndShuttleKeys);
    add(kAsteroids);
    add(kFeatureKeys);
    return keys;
}

}  // namespace orbika::persistence
