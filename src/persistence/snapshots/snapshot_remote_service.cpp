/*
 * Lists, uploads and restores snapshots that the backend keeps as zip archives. An operation comes
 * in two halves: the first sends a request, and the second runs in its callback when the answer
 * arrives, with what it needs captured by value. Work on files and answers runs inside Guard.
 * Uploading stages a copy of the live saves and packs it; restoring unpacks a download and hands
 * the folder to RestoreSavesAndQuit. SnapshotBackend, at the end, carries the requests over the
 * platform's network.
 */
#include "persistence/snapshots/snapshot_remote_service.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "framework/services/logging.h"
#include "persistence/snapshots/snapshot_folders.h"
#include "persistence/storage/data_folder.h"
#include "platform/encoding.h"
#include "platform/host.h"
#include "platform/network/network.h"
#include "platform/settings.h"
#include "platform/zip_archive.h"

namespace orbika::persistence {
namespace {

constexpr std::string_view kRemoteOperation = "a remote snapshot";

// The member names must match the backend's JSON exactly, mixed case included. The id is made here
// and not read, so it changes with each listing.
SnapshotData ReadRemoteRecord(const Json& json) {
    const auto text = [&](std::string_view member) { return json.Optional(member).AsText(); };
    SnapshotData record = MakeSnapshotData(text("name"), text("DateText"), text("path"), SourceType::Remote);
    record.LastVersionId = text("lastVersionId");
    return record;
}

// "run.1.zip" gives "run.1". A name without a dot comes back whole, since rfind then gives npos.
std::string WithoutExtension(const std::string& name) { return name.substr(0, name.rfind('.')); }

std::string PackFolder(const std::string& folder) {
    std::vector<platform::ZipEntry> entries;
    // Names are relative to the folder, so the archive doesn't show where the work was done.
    for (const std::string& name : DataFiles().ListFilesAtAnyDepth(folder)) {
        entries.push_back({"/" + name, DataFiles().Read(folder + "/" + name).value()});
    }
    return platform::PackZip(entries);
}

// The archive's own folders are flattened away.
void UnzipFile(std::string_view archive, const std::string& folder) {
    DataFiles().CreateFolder(folder);
    for (const platform::ZipEntry& entry : platform::UnpackZip(archive)) {
        // "/sub/a.dat" gives "a.dat". Without a separator npos + 1 wraps to 0, and the whole name
        // is kept.
        const std::string name = entry.Name.substr(entry.Name.find_last_of("/\\") + 1);
        if (!platform::IsPlainFileName(name)) continue;
        const std::string path = folder + "/" + name;
        // Flattening can bring "/x/a.dat" and "/y/a.dat" to one path, where the second would
        // replace the first. Restore unpacks before it touches the live saves, so they are
        // unchanged when this throws.
        if (DataFiles().Exists(path)) throw platform::FileError("The archive has two files named " + name);
        DataFiles().Write(path, entry.Bytes);
    }
}

}  // namespace

bool SnapshotRemoteService::TryOpenSnapshotMenu() {
    OnOpenSnapshotMenu.Invoke();
    return true;
}

// The key follows the query directly, so a query that isn't empty must end in "&", as the
// "version=3&" of UseSnapshot does.
std::string SnapshotRemoteService::Address(const std::string& path, const std::string& query) const {
    return fmt::format("{}/openApi/playerSave{}?{}{}", CurrentHost().Settings().BackendUrl, path, query,
                       _telvane->TelvaneWebAuthKey());
}

// Listing

void SnapshotRemoteService::Refresh(SourceType) {
    OnPreRefresh.Invoke();
    _snapshots.clear();
    const auto onBody = [this](const std::string& body) { Guard(kRemoteOperation, [&] { ListAll(body); }); };
    // Refresh doesn't wait for the answer: OnPostRefresh follows the sending, and the records come
    // through List when the body arrives.
    _telvane->GetDataFromUrlAsync(Address(""), {this, onBody});
    OnPostRefresh.Invoke();
}

void SnapshotRemoteService::ListAll(const std::string& body) {
    const Json records = Json::Parse(body);
    for (const Json& record : records.Items()) List(ReadRemoteRecord(record));
}

void SnapshotRemoteService::List(const SnapshotData& snapshot) {
    _snapshots.push_back(snapshot);
    OnPostSnapshotCreate.Invoke(snapshot);
}

// Uploading

void SnapshotRemoteService::CreateNewSnapshot(const std::string& name) {
    // The name becomes that of a folder and of a zip file, so one that isn't plain is dropped
    // before any event.
    if (!platform::IsPlainFileName(name)) return;
    OnPreSnapshotCreate.Invoke();
    Guard(kRemoteOperation, [&] { Upload(name); });
}

void SnapshotRemoteService::Upload(const std::string& name) {
    // For "run1" the work folder gets "run1", the copied saves, and "run1.zip" beside it. The
    // folder is new, so CopyLiveSavesTo finds its target name free. The bytes sent are those in
    // memory, not read back from the zip file.
    const std::string workFolder = NewSnapshotWorkFolder();
    const std::string staging = workFolder + "/" + name;
    CopyLiveSavesTo(staging);
    const std::string archive = PackFolder(staging);
    DataFiles().Write(staging + ".zip", archive);

    const auto onAnswer = [this, workFolder, name](bool succeeded, const std::string& body) {
        // The staged files stay in the work folder here, until RemoveLeftOverWork clears it at a
        // later start.
        if (!succeeded) return _log->LogWarning("Can't create remote snapshot");
        Guard(kRemoteOperation, [&] { FinishUpload(workFolder, name, body); });
    };
    // The snapshot's name travels in the address, encoded so that spaces and the like survive; the
    // file name in the form is the same for all uploads.
    _telvane->TrySendPostRequestAsync(Address("/upload/" + platform::PercentEncode(name + ".zip")), "file", archive,
                                      "snapshot.zip", "application/zip", {this, onAnswer});
}

void SnapshotRemoteService::FinishUpload(const std::string& workFolder, const std::string& name,
                                         const std::string& body) {
    const Json answer = Json::Parse(body);
    if (answer.IsNull()) return _log->LogWarning("Can't create snapshot, can't parse json");
    const SnapshotData uploaded = ReadRemoteRecord(answer);
    DataFiles().DeleteFolder(workFolder + "/" + name);
    // The work folder goes only once the archive has gone. If it hasn't, the upload is still
    // noted.
    if (DeleteArchive(workFolder + "/" + name + ".zip")) DataFiles().DeleteFolder(workFolder);
    NoteUploaded(uploaded);
}

// Version 1 is a new snapshot and is listed, with its event. Version 3 means the name was uploaded
// before: the listed record only takes the new version, so that a later load asks for it, and no
// second row appears. An id that isn't a number changes nothing.
void SnapshotRemoteService::NoteUploaded(const SnapshotData& uploaded) {
    const std::optional<int> version = ParseInt(uploaded.LastVersionId);
    if (!version) return;
    if (*version <= 1) return List(uploaded);
    const auto listed = std::ranges::find(_snapshots, uploaded.Name, &SnapshotData::Name);
    if (listed != _snapshots.end()) listed->LastVersionId = uploaded.LastVersionId;
}

// Restoring

void SnapshotRemoteService::UseSnapshot(const std::string& id) {
    const auto found = std::ranges::find(_snapshots, id, &SnapshotData::Id);
    if (found == _snapshots.end()) return _log->LogWarning("Can't find snapshot item with " + id + " id");
    // Copied, because a refresh may clear the list before the bytes arrive.
    const std::string name = found->Name;
    // Restore uses both forms in paths, "run1.zip" for the download and "run1" for the unpacked
    // folder, so both must be plain.
    if (!platform::IsPlainFileName(name) || !platform::IsPlainFileName(WithoutExtension(name))) return;

    const std::string query = "version=" + platform::PercentEncode(found->LastVersionId) + "&";
    const auto onBytes = [this, name](const std::string& bytes) {
        Guard(kRemoteOperation, [&] { Restore(name, bytes); });
    };
    _telvane->GetDataFromUrlAsync(Address("/get/" + platform::PercentEncode(name), query), {this, onBytes});
}

void SnapshotRemoteService::Restore(const std::string& archiveName, const std::string& bytes) {
    const std::string workFolder = NewSnapshotWorkFolder();
    // In a folder of its own, since a name without an extension is also that of the unpacked folder.
    const std::string archive = workFolder + "/Download/" + archiveName;
    const std::string unpacked = workFolder + "/Unpacked/" + WithoutExtension(archiveName);
    DataFiles().Write(archive, bytes);
    UnzipFile(bytes, unpacked);
    // Comes after the unpacking, so an archive that fails to unpack throws with the live saves
    // still in place.
    RestoreSavesAndQuit(unpacked, *this, *_saveService);
    DeleteArchive(archive);
}

// Turns a failed delete into a logged false, so that it doesn't stop the operation it tidies up
// after.
bool SnapshotRemoteService::DeleteArchive(const std::string& path) {
    try {
        DataFiles().Delete(path);
        return true;
    } catch (const platform::FileError&) {
        _log->LogError("Could not delete local ZIP!");
        return false;
    }
}

// The backend

std::string SnapshotBackend::TelvaneWebAuthKey() const { return CurrentHost().Settings().BackendAuthKey; }

// The callback runs either way: a failed request is logged here and gives it an empty string.
void SnapshotBackend::GetDataFromUrlAsync(const std::string& url, Callback<std::string> onDone) {
    CurrentHost().Network().Get(url, [onDone](const platform::HttpResponse& response) {
        if (!response.Succeeded()) Log::Error("A request to the backend failed: {}", response.Error);
        onDone(response.Succeeded() ? response.Body : std::string());
    });
}

void SnapshotBackend::TrySendPostRequestAsync(const std::string& url, const std::string& fieldName,
                                              const std::string& binaryData, const std::string& fileName,
                                              const std::string& mimeType, Answer onDone) {
    CurrentHost().Network().Send(
        {.Url = url, .Form = {{fieldName, binaryData, fileName, mimeType}}},
        [onDone](const platform::HttpResponse& response) { onDone(response.Succeeded(), response.Body); });
}

}  // namespace orbika::persistence
