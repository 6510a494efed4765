/*
 * Names the stored fields of the config records and settles how versions compare.
 */
#include "persistence/api/config_storage.h"

#include "engine/records/archive.h"

namespace orbika::persistence {

void ConfigData::Fields(Archive& a) {
    a("version", Version);
    a("storageConfigVersion", StorageConfigVersion);
    a("config", Config);
}

bool ConfigData::IsVersionEquals(const ConfigData& other) const {
    // Two missing versions do not count as equal.
    if (!Version || Version != other.Version) return false;
    return !StorageConfigVersion || !other.StorageConfigVersion || StorageConfigVersion == other.StorageConfigVersion;
}

void PathConfigData::Fields(Archive& a) {
    a("path", Path);
    a("version", Version);
}

void ConfigVersionData::UpdateLoadingType() {
    // With either version unknown, UseLocal keeps its earlier value. A tie goes to the local copy.
    if (LocalVersion && RemoteVersion) UseLocal = *LocalVersion >= *RemoteVersion;
}

}  // namespace orbika::persistence
