#pragma once

#include <string>
#include <string_view>

#include "persistence/api/snapshot_service.h"

// What local and remote snapshots both do with folders. Only the files directly in a folder count.
namespace orbika::persistence {

class ISaveService;

// A record with a new id.
SnapshotData MakeSnapshotData(std::string name, std::string dateText, std::string path, SourceType sourceType);

// Where the snapshots' work is done, in a folder of its own for each piece of it.
inline constexpr std::string_view kWorkFolder = "SnapshotWork";

// A new, empty folder apart from those of all features, so that no name inside it can hit one of theirs.
std::string NewSnapshotWorkFolder();

// Whole or not at all: the files are copied aside and the folder put at its name in one step. Throws rather than
// overwrites, and leaves nothing at the name when it throws.
void CopyLiveSavesTo(const std::string& folder);

// At a start, before any work: deletes what work a run that ended part-way left, as a snapshot's copy cut short.
// Throws where it stays.
void RemoveLeftOverWork();

// Puts the folder's files in the place of the live saves, in one step, and quits. When they cannot be read it throws,
// with the saves and their gate as they were.
void RestoreSavesAndQuit(const std::string& folder, ISnapshotSource& source, ISaveService& saveService);

}  // namespace orbika::persistence
