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
    const std::string folder = std::string(kWorkFolder) + "/" + CurrentHost().NewGuid();
    DataFiles().DeleteFolder(folder);
    DataFiles().CreateFolder(folder);
    return folder;
}

void CopyLiveSavesTo(const std::string& folder) {
    platform::Files& files = DataFiles();
    files.CreateFolder(SavePath::SavePathString());
    if (files.FolderExists(folder) || files.Exists(folder)) {
        throw platform::FileError("There is a folder " + folder + " already");
    }
    // Made aside and put at its name in one step: a full disk, a kill or a power cut part-way leaves no folder of part
    // of the saves at the name, which a restore would start the game from without the others.
    const std::string work = NewSnapshotWorkFolder();
    try {
        CopyTopLevelFiles(SavePath::SavePathString(), work);
        files.Rename(work, folder);
    } catch (const platform::FileError&) {
        // What cannot go now goes at the next start (RemoveLeftOverWork).
        try {
            files.DeleteFolder(work);
        } catch (const platform::FileError&) {
        }
        throw;
    }
}

void RemoveLeftOverWork() { DataFiles().DeleteFolder(kWorkFolder); }

void RestoreSavesAndQuit(const std::string& folder, ISnapshotSource& source, ISaveService& saveService) {
    if (!DataFiles().FolderExists(folder)) throw platform::FileError("There is no snapshot folder " + folder);
    const std::string copy = NewSnapshotWorkFolder();
    CopyTopLevelFiles(folder, copy);

    source.OnPreSnapshotUse.Invoke();
    // Or the game would save over the restored files on its way out.
    saveService.ShutForTheRun();
    DataFiles().ReplaceFolder(copy, SavePath::SavePathString());
    source.OnPostSnapshotUse.Invoke();
    World::Current().RequestQuit();
}

}  // namespace orbika::persistence
