#include "persistence/snapshots/snapshot_folders.h"

#include "engine/core/world.h"
#include "persistence/api/save_service.h"
#include "persistence/storage/data_folder.h"
#include "platform/host.h"

namespace orbika::persistence {
namespace {

void CopyTopLevelFiles(const std::string& from, const std::string& to) {
    platform::Files& files = DataFiles();
    files.CreateFolder(to);
    for (const std::string& name : files.ListFiles(from)) files.Copy(from + "/" + name, to + "/" + name);
}

}  // namespace

SnapshotData MakeSnapshotData(std::string name, std::string dateText, std::string path, SourceType sourceType) {
    return {CurrentHost().NewGuid(), std::move(name), std::move(dateText), std::move(path), sourceType, {}};
}

std::string NewSnapshotWorkFolder() {
    const std::string folder = "SnapshotWork/" + CurrentHost().NewGuid();
    DataFiles().DeleteFolder(folder);
    DataFiles().CreateFolder(folder);
    return folder;
}

void CopyLiveSavesTo(const std::string& folder) {
    DataFiles().CreateFolder(SavePath::SavePathString());
    CopyTopLevelFiles(SavePath::SavePathString(), folder);
}

void RestoreSavesAndQuit(const std::string& folder, ISnapshotSource& source, ISaveService& saveService) {
    if (!DataFiles().FolderExists(folder)) throw platform::FileError("There is no snapshot folder " + folder);
    const std::string copy = NewSnapshotWorkFolder();
    CopyTopLevelFiles(folder, copy);

    source.OnPreSnapshotUse.Invoke();
    // Or the game would save over the restored files on its way out.
    saveService.SetSaveState(false);
    DataFiles().ReplaceFolder(copy, SavePath::SavePathString());
    source.OnPostSnapshotUse.Invoke();
    World::Current().RequestQuit();
}

}  // namespace orbika::persistence
