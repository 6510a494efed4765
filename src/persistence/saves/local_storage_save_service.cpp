#include "persistence/saves/local_storage_save_service.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/guard.h"
#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "engine/data/strings.h"
#include "engine/records/archive.h"
#include "engine/resources/resources.h"
#include "framework/providers/app_events_provider.h"
#include "framework/services/logging.h"
#include "persistence/saves/save_preloader.h"
#include "persistence/storage/data_folder.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/landing_note.h"
#include "platform/scheduler.h"

namespace orbika::persistence {
namespace {

// Every folder under the saves' folder that a key of the game names, in this build or an earlier one: a wipe takes the
// saves in them, as in those that the keys of its run name, and leaves every other folder whole, as the player's.
constexpr std::array<std::string_view, 1> kKeyFolders = {platform::kBoostersFolder};

// A member that the target does not declare fails the parse: that is how an envelope is told from a bare payload.
// `path` is what a warning about a member calls the file.
bool TryParseJson(const std::string& text, CastTarget target, const std::string& path) {
    try {
        target.Read(target.IsText() ? Json(text) : Json::Parse(text, path), ReadMode::Strict);
        return true;
    } catch (const DamagedRecord& damage) {
        ReadAsNone(damage);
        return false;
    } catch (const JsonError&) {
        return false;
    }
}

// The payload of an envelope that was written for no record: null, or the text of null.
bool HoldsNoRecord(const Json& payload) {
    if (!payload.IsString()) return payload.IsNull();
    try {
        return Json::Parse(payload.AsString()).IsNull();
    } catch (const JsonError&) {
        return false;
    }
}

// Calls `done` in the first frame that finds the group landed, or with an error in the first that finds it held.
void AwaitLanding(platform::Scheduler& scheduler, const platform::Files& files, std::uint64_t group,
                  const ISaveService::Completion& done) {
    scheduler.Post([&scheduler, &files, group, done] {
        if (files.HasFailed(group)) {
            const std::optional<std::error_code> trouble = files.WriteTrouble();
            return done(std::make_exception_ptr(
                platform::FileError(fmt::format("Can't write save data yet: the frame's files wait to land ({})",
                                                trouble ? trouble->message() : "the disk refused them"))));
        }
        if (!files.HasLanded(group)) return AwaitLanding(scheduler, files, group, done);
        done(nullptr);
    });
}

}  // namespace

void LocalStorageSaveService::OnInjected() {
    LoadBuildNumberData();
    // Before anything reads a save. The host made the recovery before it read the preferences; made again here, it
    // finds what a process that ended since left, unless a group of this run waits. The folder itself is made when
    // the first save lands, so that a disk which refuses it holds the saves rather than the start.
    DataFiles().Recover();
    _appEvents->OnApplicationFocusEvent.Add(this, &LocalStorageSaveService::OnFocus);
    World::Current().OnFrameEnd.Add(this, &LocalStorageSaveService::OnFrameEnd);
    _lastSavePointAt = Time::Unscaled();
}

void LocalStorageSaveService::OnReleased() {
    if (_appEvents) _appEvents->OnApplicationFocusEvent.Remove(this, &LocalStorageSaveService::OnFocus);
    DataFiles().CommitBehind();
}

void LocalStorageSaveService::LoadBuildNumberData() {
    const std::optional<int> buildNumber = ParseInt(Resources::LoadText("BuildPipeline/buildNumber").value_or(""));
    if (!buildNumber) _log->LogDebug("Can't parse build number file from resources");
    _currentBuild.BuildNumber = buildNumber.value_or(0);
    _currentBuild.Version = Version::Parse(CurrentHost().Device().ApplicationVersion).value_or(Version());
}

void LocalStorageSaveService::OnFocus(bool hasFocus) {
    if (!hasFocus) SaveAll(false);
}

// The frame's saves are all made by now: they land together.
void LocalStorageSaveService::OnFrameEnd() {
    if (IsSaveAllowed() && Time::Unscaled() - _lastSavePointAt >= kSavePointSeconds) {
        _lastSavePointAt = Time::Unscaled();
        SaveAll(false);
    }
    DataFiles().CommitBehind();
}

void LocalStorageSaveService::SaveAll(bool forceSave) {
    _forceSave = forceSave;
    const ScopeExit endRound([this] { _forceSave = false; });
    if (PassGate()) InOneGroup([this] { OnSaveAll.Invoke(); });
}

void LocalStorageSaveService::InOneGroup(const std::function<void()>& save) {
    ++_groupings;
    const ScopeExit end([this] {
        --_groupings;
        CommitOutsideAFrame();
    });
    save();
}

void LocalStorageSaveService::CommitOutsideAFrame() {
    if (_groupings == 0 && !World::Current().IsInFrame()) DataFiles().CommitBehind();
}

void LocalStorageSaveService::SaveAllAsynchronously(bool forceSave, Completion done) {
    WriteInBackground([&] { SaveAll(forceSave); }, std::move(done));
}

void LocalStorageSaveService::Store(const SaveRequest& request) {
    std::optional<PendingSave> save = Prepare(request);
    if (!save) return;
    try {
        const std::uint64_t group = DataFiles().WriteBehind(save->Path, save->FileText);
        // The file holds the record that the game could not read, which the game plays on without: it stays as it is.
        if (group == 0) {
            if (_round && !_round->Error) {
                _round->Error = std::make_exception_ptr(platform::FileError(
                    fmt::format("Can't write save data: {} could not be read, and is kept as it stands", save->Path)));
            }
            return;
        }
        if (_round) _round->Group = group;
    } catch (const platform::FileError& error) {
        // A full disk must not stop the game: the file keeps what it last held, and the next save tries again.
        _log->LogError(fmt::format("Can't write save data: {}", error.what()));
        if (_round && !_round->Error) _round->Error = std::current_exception();
        return;
    }
    NoteWritten(*save);
    CommitOutsideAFrame();
}

void LocalStorageSaveService::StoreInBackground(const SaveRequest& request, Completion done) {
    WriteInBackground([&] { Store(request); }, std::move(done));
}

bool LocalStorageSaveService::PassGate() const {
    if (!IsSaveAllowed()) _log->LogWarning("Save isn't allowed");
    return IsSaveAllowed();
}

int LocalStorageSaveService::RaiseSaveVersion(const std::string& key) {
    const auto counter = _saveVersions.find(key);
    if (counter == _saveVersions.end()) return 0;
    // The counter came from a file, which may hold the largest number there is.
    return counter->second.Version = ToInt(counter->second.Version + 1.0);
}

std::optional<LocalStorageSaveService::PendingSave> LocalStorageSaveService::Prepare(const SaveRequest& request) {
    // A refused save counts too.
    const int saveVersion = request.SaveVersion ? *request.SaveVersion : RaiseSaveVersion(request.Key);
    if (!PassGate()) return std::nullopt;
    const std::optional<std::string> path = PathOf(request.Key + request.Options.Extension);
    if (!path) return std::nullopt;

    const LocalSaveData envelope{_currentBuild, saveVersion, request.Payload};
    const std::string json = ToJson(envelope, request.Options.Mode()).ToText();
    return PendingSave{request.Key, *path, json, request.Options.IsEncoding ? _encoder.Encrypt(json) : json};
}

// Only the waiting leaves the main thread: the saving itself touches the game's records and this service's state,
// and its files join the frame's group as any other save's.
void LocalStorageSaveService::WriteInBackground(const std::function<void()>& save, Completion done) {
    Round round;
    try {
        const ScopeExit endRound([this, outer = std::exchange(_round, &round)] { _round = outer; });
        InOneGroup(save);
    } catch (...) {
        return done(std::current_exception());
    }
    if (round.Error) return done(round.Error);
    // Nothing written has nothing to wait for, but `done` still comes later, as for the others.
    AwaitLanding(CurrentHost().Scheduler(), DataFiles(), round.Group.value_or(0), done);
}

void LocalStorageSaveService::NoteWritten(const PendingSave& save) {
    _preloader->UpdatePreloadedSave(save.Key, save.Envelope);
    _log->LogDebug("Saved: " + save.Key);
}

bool LocalStorageSaveService::LoadInto(const std::string& key, CastTarget save, LocalSaveVersionData& versionCompared,
                                       const SaveOptionsRequest& options) {
    versionCompared = {};
    const std::optional<std::string> path = PathOf(key + options.Extension);
    if (!path) return false;

    try {
        std::string text = _preloader->GetPreloadedSave(key).value_or("");
        // A folder that the game may not enter is no missing file: the read throws.
        std::optional<std::string> read;
        if (text.empty()) {
            read = ReadRecord(*path, options.IsEncoding);
        } else if (DataFiles().Exists(*path)) {
            read = std::move(text);
        }
        if (!read) {
            _log->LogWarning("File doesn't exists: " + *path);
            return false;
        }
        text = std::move(*read);

        bool isPresent = true;
        if (LocalSaveData envelope; TryParseJson(text, CastTarget(envelope), *path)) {
            const records::ReadingTheSaveOf own(key);
            isPresent = OpenEnvelope(key, envelope, save, versionCompared);
            // A record that the envelope holds but that cannot be read costs the save as a spoilt byte does, and is
            // told of by its file in the same way; the envelope of no record is none, and no damage.
            if (!isPresent && !HoldsNoRecord(envelope.Save)) {
                _log->LogWarning("Can't parse save data: " + *path);
                return false;
            }
        } else if (const records::ReadingTheSaveOf own(key); !TryParseJson(text, save, *path)) {
            // Damage that costs the whole save, as a spoilt byte of an encrypted file does, is told of by its file.
            _log->LogWarning("Can't parse save data: " + *path);
            return false;
        }
        _log->LogDebug("Local save loaded: " + key);
        return isPresent;
    } catch (const std::exception& error) {
        // A read that failed, as for want of the right to the file, is no damage: the file is kept as it stands.
        const char* failure = DataFiles().IsKeptUnread(*path) ? "Can't read" : "Can't parse";
        _log->LogError(fmt::format("{} save data: {}. Error {}", failure, *path, error.what()));
        return false;
    }
}

bool LocalStorageSaveService::OpenEnvelope(const std::string& key, const LocalSaveData& envelope, CastTarget save,
                                           LocalSaveVersionData& versionCompared) {
    if (!envelope.BuildVersionData) throw JsonError("the file has no build data");
    const bool isPresent = ObjectFormatter::CastInto(envelope.Save, save);
    _saveVersions[key] = {envelope.SaveVersion, SaveType::Local};

    const BuildVersionData& stored = *envelope.BuildVersionData;
    versionCompared = {.CurrentBuildVersionData = stored,
                       .PreviousBuildVersionData = _currentBuild,
                       .SaveVersion = envelope.SaveVersion,
                       .IsVersionsEquals = stored.Version == _currentBuild.Version,
                       .IsBuildNumbersEquals = stored.BuildNumber == _currentBuild.BuildNumber};
    return isPresent;
}

void LocalStorageSaveService::LoadEach(const std::string& folderPath, CastTarget save,
                                       const std::function<void(bool)>& visit) {
    const std::optional<std::string> folder = folderPath.empty() ? _folder : PathOf(folderPath);
    if (!folder) return;
    for (const std::string& name : DataFiles().ListFiles(*folder)) {
        const std::string path = *folder + "/" + name;
        try {
            const auto envelope = FromJsonText<LocalSaveData>(ReadText(path, true), path);
            if (!envelope.Save.IsNull() && ObjectFormatter::CastInto(envelope.Save, save)) visit(true);
        } catch (const std::runtime_error&) {
            _log->LogError("Couldn't load and parse: " + path);
            visit(false);
        }
    }
}

// A file that the game reads as a save: its envelope, as the game writes it, encrypted or plain, or plain JSON, which
// loads as the record itself (a state set up by hand); none is longer than a record may be. One that cannot be read, as
// one owned by another user, may be a save all the same: its name tells, and what the wipe does with a file that it
// could not read (UnreadFiles) decides.
bool LocalStorageSaveService::MayBeASave(const std::string& path) const {
    platform::Files& files = DataFiles();
    std::optional<std::string> text;
    try {
        if (files.Size(path) > platform::kMostRecordBytes) return false;
        text = files.Read(path, platform::kMostRecordBytes);
    } catch (const platform::FileError&) {
        return true;
    }
    if (!text) return false;
    if (std::optional<std::string> decrypted = _encoder.TryToDecrypt(*text)) text = std::move(decrypted);
    try {
        Json::Parse(*text, path);
        return true;
    } catch (const JsonError&) {
        return false;
    }
}

// A file that does not decrypt is taken to be plain. One longer than any save throws, unread.
std::string LocalStorageSaveService::ReadText(const std::string& path, bool isEncoding) const {
    return ReadRecord(path, isEncoding).value_or("");
}

// One that cannot be read holds every save of the run: the game plays on without it, and nothing lands around it.
std::optional<std::string> LocalStorageSaveService::ReadRecord(const std::string& path, bool isEncoding) const {
    std::optional<std::string> text = DataFiles().Read(path, platform::kMostRecordBytes, platform::Reading::Record);
    if (!text || !isEncoding) return text;
    if (std::optional<std::string> decrypted = _encoder.TryToDecrypt(*text)) return decrypted;
    return text;
}

std::error_code LocalStorageSaveService::SaveTrouble() const {
    return DataFiles().WriteTrouble().value_or(std::error_code());
}

bool LocalStorageSaveService::TryReadJson(const std::string& key, std::string& json,
                                          const SaveOptionsRequest& options) {
    const std::optional<std::string> path = PathOf(key + options.Extension);
    json.clear();
    if (!path) return false;
    try {
        // Read rather than asked for: a folder that the game may not enter hides whether the file is there.
        std::optional<std::string> text = ReadRecord(*path, options.IsEncoding);
        if (!text) return false;
        json = std::move(*text);
    } catch (const platform::FileError& error) {
        // It may be there, and whole: it reads as nothing, and is kept.
        _log->LogError(fmt::format("Can't read save data: {}", error.what()));
    }
    return true;
}

std::string LocalStorageSaveService::FileName(const std::string& key, const SaveOptionsRequest& options) const {
    return PathOf(key + options.Extension).value_or(key);
}

bool LocalStorageSaveService::CanRead(const std::string& key) {
    const std::optional<std::string> path = PathOf(key + kSaveExtension);
    if (!path || IsKeptUnread(key)) return false;
    try {
        return DataFiles().Read(*path, platform::kMostRecordBytes, platform::Reading::Look).has_value();
    } catch (const platform::FileError&) {
        return false;
    }
}

bool LocalStorageSaveService::TryGetSaveVersion(const std::string& key, SaveVersionData& result) {
    const auto counter = _saveVersions.find(key);
    result = counter == _saveVersions.end() ? SaveVersionData() : counter->second;
    return counter != _saveVersions.end();
}

bool LocalStorageSaveService::IsSaveVersionExist(const std::string& key, SaveType saveType) const {
    return _saveVersions.contains(key) && _saveVersions.at(key).SaveType == saveType;
}

void LocalStorageSaveService::DeleteSave(const std::string& key, const std::string& extension) {
    const std::optional<std::string> path = PathOf(key + extension);
    if (!path) return;
    // With the frame's saves, so that the records which the frame changed with it land wholly or not at all.
    if (IsKeptForADeletion(*path, "Save")) return;
    if (DataFiles().DeleteBehind(*path)) {
        _log->LogDebug(fmt::format("Save file {} deleted", *path));
    } else {
        _log->LogWarning("Save file doesn't exist with key: " + key);
    }
    CommitOutsideAFrame();
}

bool LocalStorageSaveService::IsKeptUnread(const std::string& key) const {
    const std::optional<std::string> path = PathOf(key + kSaveExtension);
    return path && DataFiles().IsKeptUnread(*path);
}

void LocalStorageSaveService::DeleteAllSaves() { DeleteAllSavesExcept({}, UnreadFiles::Kept); }

void LocalStorageSaveService::DeleteAllSavesExcept(const std::vector<std::string>& keptKeys, UnreadFiles unread) {
    std::set<std::string> keptPaths;
    for (const std::string& key : keptKeys) {
        if (const std::optional<std::string> path = PathOf(key + kSaveExtension)) keptPaths.insert(*path);
    }
    // The saves' folder may be a link to one of the player's, which holds other things too: only what the game wrote
    // goes. At the top, the files of the keys that this run has read or saved, and each other that reads as a save;
    // the folders that a key of this run or of any build names, with the saves in them; and the saves' twins.
    const std::string twin = std::string(kSaveExtension) + std::string(platform::kUnfinishedSuffix);
    std::set<std::string> keyFolders = _keyFolders;
    for (const std::string_view folder : kKeyFolders) keyFolders.insert(_folder + "/" + std::string(folder));
    const auto isInAKeyFolder = [&keyFolders](const std::string& path) {
        return std::ranges::any_of(keyFolders, [&path](const std::string& folder) {
            return path == folder || path.starts_with(folder + "/");
        });
    };
    std::set<std::string> ownAtTheTop;
    for (const std::string& name : DataFiles().ListFiles(_folder)) {
        const std::string path = _folder + "/" + name;
        if (name.ends_with(kSaveExtension) && (_keyPaths.contains(path) || MayBeASave(path))) {
            ownAtTheTop.insert(path);
        }
    }
    const OwnNames own{.IsOwnFile =
                           [&](const std::string& path) {
                               if (path.ends_with(twin)) return true;
                               const bool isAtTheTop = path.substr(0, path.find_last_of('/')) == _folder;
                               return isAtTheTop ? ownAtTheTop.contains(path)
                                                 : path.ends_with(kSaveExtension) && isInAKeyFolder(path);
                           },
                       .IsOwnFolder = isInAKeyFolder};
    InOneGroup([&] {
        EmptyFolder(
            _folder, "Save", [this](const std::string& line) { _log->LogDebug(line); }, keptPaths,
            Deletion::WithTheGroup, unread, own);
    });
}

// Some keys are made of ids from downloaded configs, so they cannot be trusted.
std::optional<std::string> LocalStorageSaveService::PathOf(const std::string& name) const {
    if (!name.starts_with('/') && std::ranges::all_of(SplitNonEmpty(name, '/'), platform::IsPlainFileName)) {
        const std::vector<std::string> steps = SplitNonEmpty(name, '/');
        if (steps.size() > 1) _keyFolders.insert(_folder + "/" + steps.front());
        std::string path = _folder + "/" + name;
        _keyPaths.insert(path);
        return path;
    }
    _log->LogError("Save key isn't a path inside the saves folder: " + name);
    return std::nullopt;
}

}  // namespace orbika::persistence
