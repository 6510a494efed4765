/*
 * Keeps each local snapshot as a folder in the data root whose name holds a prefix, the date and
 * the player's text, so that a scan of the folder names is enough to rebuild the list. Refresh
 * does that scan and CreateNewSnapshot adds to the list directly; both go through List, which
 * tells the listeners. Records get a new id whenever they are made, so an id from before a refresh
 * no longer finds anything. Restoring is left to RestoreSavesAndQuit, which ends the run.
 */
#include "persistence/snapshots/snapshot_local_service.h"

#include <algorithm>

#include "engine/data/date_time.h"
#include "engine/data/strings.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "framework/services/logging.h"
#include "persistence/saves/save_package_installer.h"
#include "persistence/snapshots/snapshot_folders.h"
#include "persistence/storage/data_folder.h"

namespace orbika::persistence {
namespace {

constexpr std::string_view kBackupPrefix = "Saves_BK";
// It has no "_", so the first one after it starts the name.
constexpr std::string_view kBackupDatePattern = "dd.MM.yyyy-HH.mm.ss";

}  // namespace

// Left-over work goes first, before anything can start new work. If that fails it is only logged,
// and the screen is still made.
void SnapshotLocalService::OnInjected() {
    try {
        RemoveLeftOverWork();
    } catch (const platform::FileError& error) {
        _log->LogWarning(std::string("What the snapshots' work left stays: ") + error.what());
    }
    InitializeSnapshotView();
}

// The screen has to exist before the menu is opened, because TryOpenSnapshotMenu only raises an
// event that the screen's mediator listens for.
void SnapshotLocalService::InitializeSnapshotView() {
    const Template screen = Resources::LoadTemplate(kScreenTemplate);
    if (!screen) return _log->LogWarning("Can't initialize snapshot view, can't find view in resources");
    if (const auto installer = FindComponent<SavePackageInstaller>()) {
        Instantiate(screen, &installer->GetObject());
    } else {
        Instantiate(screen).KeepAcrossScenes();
    }
}

bool SnapshotLocalService::TryOpenSnapshotMenu() {
    OnOpenSnapshotMenu.Invoke();
    return true;
}

// The source type is ignored, as this service has local snapshots only. Listeners hear of a found
// folder through the same event as of a new snapshot, between the two refresh events.
void SnapshotLocalService::Refresh(SourceType) {
    OnPreRefresh.Invoke();
    _snapshots.clear();
    FindSnapshotSaves();
    OnPostRefresh.Invoke();
}

void SnapshotLocalService::FindSnapshotSaves() {
    const std::string& root = DataFiles().Root();
    for (const std::string& folder : DataFiles().ListFolders(root)) {
        if (!folder.starts_with(kBackupPrefix)) continue;
        const std::string path = root + "/" + folder;
        // Compared by path, since a new record's id never matches an old one.
        if (std::ranges::count(_snapshots, path, &SnapshotData::Path) > 0) {
            _log->LogWarning("Save snapshot with path \"" + path + "\" is already exist");
            continue;
        }
        // For "Saves_BK_D_my_run", where D is the date text, rest is "D_my_run": the date is D and
        // the name "my_run", so a name may hold "_" itself. With no "_" left, the whole rest is
        // the date and the name is empty.
        const std::string rest = ReplaceAll(folder, fmt::format("{}_", kBackupPrefix), "");
        const size_t separator = rest.find('_');
        const std::string name = separator == std::string::npos ? "" : rest.substr(separator + 1);
        List(MakeSnapshotData(name, rest.substr(0, separator), path, SourceType::Local));
    }
}

// A separator in the name would put the folder deeper than the scan looks, so such a name is
// dropped before any event. The date goes down to seconds: the same name twice within one second
// makes CopyLiveSavesTo throw, and nothing is listed.
void SnapshotLocalService::CreateNewSnapshot(const std::string& name) {
    if (name.find_first_of("/\\") != std::string::npos) return;
    OnPreSnapshotCreate.Invoke();
    const std::string dateText = DateTime::Now().ToString(kBackupDatePattern);
    const std::string path = fmt::format("{}/{}_{}_{}", DataFiles().Root(), kBackupPrefix, dateText, name);
    CopyLiveSavesTo(path);
    List(MakeSnapshotData(name, dateText, path, SourceType::Local));
}

void SnapshotLocalService::List(const SnapshotData& snapshot) {
    _snapshots.push_back(snapshot);
    OnPostSnapshotCreate.Invoke(snapshot);
}

void SnapshotLocalService::UseSnapshot(const std::string& id) {
    const auto found = std::ranges::find(_snapshots, id, &SnapshotData::Id);
    if (found != _snapshots.end()) RestoreSavesAndQuit(found->Path, *this, *_saveService);
}

void SnapshotLocalService::DeleteSnapshot(const std::string& id) {
    OnPreSnapshotDelete.Invoke();
    const auto found = std::ranges::find(_snapshots, id, &SnapshotData::Id);
    if (found == _snapshots.end()) return _log->LogWarning("Can't find snapshot item with " + id + " id");

    // A copy, because erase destroys the record that the last event still has to carry. The record
    // goes only after its folder has, so a failed delete leaves it listed.
    const SnapshotData snapshot = *found;
    if (!DataFiles().DeleteFolder(snapshot.Path)) {
        throw platform::FileError("There is no snapshot folder " + snapshot.Path);
    }
    _snapshots.erase(found);
    OnPostSnapshotDelete.Invoke(snapshot);
}

}  // namespace orbika::persistence
