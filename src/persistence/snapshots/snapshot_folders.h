#pragma once

#include <string>

#include "persistence/api/snapshot_service.h"

// What local and remote snapshots both do with folders. Only the files directly in a folder count.
namespace orbika::persistence {

class ISaveService;

// A record with a new id.
SnapshotData MakeSnapshotData(std::string name, std::string dateText, std::string path, SourceType sourceType);

// A new, empty folder apart from those of all features, so that no name inside it can hit one of theirs.
std::string NewSnapshotWorkFolder();

// Throws rather than overwrites.
void CopyLiveSavesTo(const std::string& folder);

// Puts the folder's files in the place of the live saves, in one step, and quits. When they cannot be read it throws,
// with the saves and their gate as they were.
void RestoreSavesAndQuit(const std::string& folder, ISnapshotSource& source, ISaveService& saveService);

}  // namespace orbika::persistence
