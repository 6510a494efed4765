/*
 * Builds the paths that saves are kept under, and lists the fields of the save options and the
 * build version for an Archive.
 */
#include "persistence/api/save_data.h"

#include "engine/core/world.h"
#include "platform/host.h"

namespace orbika::persistence {

std::string SavePath::SavePathString() { return CurrentHost().DataFolder() + "/Saves"; }

// The suffix extends the folder's own name, giving Saves_BK, so snapshots lie beside the Saves
// folder and not inside it.
std::string SavePath::SavePathBackup() { return SavePathString() + "_BK"; }

void SaveOptionsRequest::Fields(Archive& a) {
    a("Extension", Extension);
    a("IsExplicit", IsExplicit);
    a("IsEncoding", IsEncoding);
    a("SaveType", SaveType);
    a("IsForceRemoteSave", IsForceRemoteSave);
}

void BuildVersionData::Fields(Archive& a) {
    a("Version", Version);
    a("BuildNumber", BuildNumber);
}

}  // namespace orbika::persistence
