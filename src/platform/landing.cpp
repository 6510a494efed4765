#include "platform/landing.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <fmt/ranges.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/lock_file.h"

namespace orbika::platform {
namespace {

// The folders of the data folder in which the game keeps its files, beside its own files at the top: only there does
// a recovery look for the twins that a game which died left and for the folders that it may have left undecided, so
// that what a player keeps beside them is never touched. A name that ends in '*' stands for each that begins so.
constexpr std::array<std::string_view, 7> kOwnFolders = {"Saves",         "Saves_BK*",  "SnapshotWork", "RemoteConfigs",
                                                         "cloud_storage", ".MorvixSDK", "journal"};

// The folders that the game's keys name within its own ones, by the own folder that holds each: a booster's save is
// kept at `<boosters' folder>/<id>` in the saves. A snapshot of the saves copies their files alone.
constexpr std::array<std::pair<std::string_view, std::string_view>, 1> kFoldersWithin = {{{"Saves", kBoostersFolder}}};

// Whether a name matches one of the own folders' names, where '*' stands for any end.
bool IsNamed(std::string_view name, std::string_view own) {
    return own.ends_with('*') ? name.starts_with(own.substr(0, own.size() - 1)) : name == own;
}

// The own folders that a fill may fill beside them, at their twin's name: those of a name of their own. A snapshot's
// folder is named in part by the player, who may end it as a twin, and the journal holds nothing that the layer holds.
bool IsFilledBeside(std::string_view name) {
    return name != kJournalFolder && std::ranges::find(kOwnFolders, name) != kOwnFolders.end() && !name.ends_with('*');
}

// The folder that a path names: where a link stands there, the folder that the link names, whether it reaches one or
// not, as a link at an own folder's name into a disk that is not there.
std::filesystem::path NamedFolder(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) return path;
    std::filesystem::path folder = std::filesystem::read_symlink(path, error);
    if (error || folder.empty()) return path;
    if (folder.is_relative()) folder = std::filesystem::path(ParentFolder(path)) / folder;
    folder = folder.lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();
    return folder;
}

std::string GoneWithItsDisk(const std::string& folder) {
    return fmt::format(
        "The folder {} is gone with the disk that held it, and the folder that held it on that disk, as the disk's "
        "mount point, stands without it: nothing is made in its place, and what this game saves is held until the disk "
        "is back",
        folder);
}

// The folder that a path reaches, through any links on its way, or none.
std::optional<std::filesystem::path> Reached(const std::string& path) {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::canonical(path, error);
    if (error) return std::nullopt;
    return folder;
}

// Whether a folder, as Reached tells it, is the other or one within it, at any depth.
bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    return std::ranges::mismatch(outer, inner).in1 == outer.end();
}

bool IsRegularFile(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool IsFolder(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The errors of a file system that cannot exchange two names, or not these: a folder at the name that is a mount point.
bool IsExchangeRefused(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EXDEV || error == EBUSY;
}

// A try that fails tells the call that failed with its error, and the other files that are held back with it.
Try Fail(Try attempt, const std::vector<std::string>& files, std::string_view message, int error,
         const std::string& failedFile = {}) {
    attempt.Error = error;
    attempt.Messages.push_back(fmt::format("{}: {}", message, std::strerror(error)));
    std::vector<std::string> held;
    std::ranges::copy_if(files, std::back_inserter(held), [&](const std::string& file) { return file != failedFile; });
    if (!held.empty()) {
        attempt.Messages.push_back(
            fmt::format("Held back, to land with the rest of its frame once it can: {}", fmt::join(held, ", ")));
    }
    return attempt;
}

// A folder emptied by hand while a landing writes into it keeps what the landing wrote, and rm then fails to remove
// it; it may still delete some of the files that a fill writes again, by the names that it listed before.
constexpr int kMostFills = 3;

}  // namespace

std::vector<std::string_view> OwnFoldersOfTheirOwnNames() {
    std::vector<std::string_view> names;
    std::ranges::copy_if(kOwnFolders, std::back_inserter(names), IsFilledBeside);
    return names;
}

bool IsOwnFolder(std::string_view name) {
    return std::ranges::any_of(kOwnFolders, [&](std::string_view own) { return IsNamed(name, own); });
}

bool IsOwnLayoutFolder(std::string_view path) {
    const std::size_t slash = path.find('/');
    if (slash == path.npos) return IsOwnFolder(path);
    return std::ranges::any_of(kFoldersWithin, [&](const auto& within) {
        return IsNamed(path.substr(0, slash), within.first) && path.substr(slash + 1) == within.second;
    });
}

bool IsOwnFolderReached(const std::string& root, std::string_view name) {
    if (!IsOwnFolder(name)) return false;
    const std::string path = root + '/' + std::string(name);
    struct stat own {};
    if (lstat(path.c_str(), &own) != 0) return false;
    if (S_ISDIR(own.st_mode)) return true;
    struct stat reached {};
    if (!S_ISLNK(own.st_mode) || stat(path.c_str(), &reached) != 0 || !S_ISDIR(reached.st_mode)) return false;
    const std::optional<std::filesystem::path> folder = Reached(path);
    const std::optional<std::filesystem::path> data = Reached(root);
    // Neither within the other.
    return folder && data && !IsWithin(*folder, *data) && !IsWithin(*data, *folder);
}

bool IsBesideFolder(std::string_view path, std::string_view folder) {
    const std::optional<std::string> file = FileOfTwin(path, folder);
    return file && file->size() > folder.size() && file->starts_with(folder) && (*file)[folder.size()] == '/' &&
           IsFilledBeside(std::string_view(*file).substr(folder.size() + 1));
}

bool Holdings::Find(const std::string& path, std::string* bytes, std::uint64_t* size) const {
    const std::lock_guard lock(_mutex);
    if (!_files) return false;
    const auto file = _files->find(path);
    if (file == _files->end()) return false;
    if (bytes) *bytes = file->second;
    if (size) *size = file->second.size();
    return true;
}

std::vector<std::string> Holdings::FilesUnder(const std::string& folder) const {
    const std::lock_guard lock(_mutex);
    std::vector<std::string> files;
    if (!_files) return files;
    const std::string under = folder + '/';
    for (auto file = _files->lower_bound(under); file != _files->end() && file->first.starts_with(under); ++file) {
        files.push_back(file->first);
    }
    return files;
}

Lander::Lander(std::string folder, const SystemCalls& calls, bool isDurable)
    : _folder(std::move(folder)),
      _note(Full(std::string(kLandingNoteName))),
      _disk(std::make_shared<const Disk>(calls, isDurable)),
      _eachStep([this] { Step(); }) {}

Try Lander::TakeLock() {
    const int error = _lock ? _lock->TakeInLanding() : 0;
    if (error == ESTALE) return MakeAgainLocked();
    if (error == 0) {
        // Without a lock, as in a tool or a test, another may change the folder: only the game's own is known.
        if (!_held._files && _lock) {
            ReadImage();
            NoteOwnFolders();
        }
        return RefuseReplacedOwnFolder();
    }
    Try refused{.Error = error};
    if (error == EWOULDBLOCK) {
        refused.Messages.push_back(
            fmt::format("Another game holds the data folder {}: what this game saves is held, "
                        "and does not land there in this run",
                        _folder));
    } else if (error == EOWNERDEAD) {
        refused.Messages.push_back(
            fmt::format("The game that held the data folder {} has ended: what this game saves is held, and this run "
                        "cannot be saved there; the game must be started again",
                        _folder));
    } else if (error == ENOTRECOVERABLE) {
        refused.Messages.push_back(Replaced());
    } else if (error == FolderLock::kDiskGone) {
        refused.Messages.push_back(GoneWithItsDisk(_folder));
    } else {
        refused.Messages.push_back(
            fmt::format("Cannot make, open or lock the data folder {}: {}", _folder, std::strerror(error)));
    }
    return refused;
}

// A folder with part of the records would be read as the whole game at the next start, and all that it lacks as
// new: the folder that is made again holds every file before anything else lands there, or none is made.
Try Lander::MakeAgainLocked() {
    // The own folders noted were those of the folder that went.
    _ownFolders.clear();
    _ownMountPoints.clear();
    if (Try refused = RefuseMakingAgain("was moved away, deleted or unmounted"); refused.Error != 0) return refused;
    Try filled;
    const int error = _lock->TakeAgain([&] {
        filled = FillAgain();
        return filled.Error;
    });
    if (error == 0) {
        filled.Notices.push_back(
            fmt::format("The data folder {} was moved away, deleted or unmounted: it is made "
                        "again with every file that the game holds, {} of them",
                        _folder, _held._files->size()));
        return filled;
    }
    if (filled.Error != 0) return filled;
    Try refused = {.Error = error};
    refused.Messages.push_back(
        error == EWOULDBLOCK
            ? fmt::format("The data folder {} was moved away, deleted or unmounted, and another game holds the folder "
                          "now at its name: what this game saves is held, and does not land there in this run",
                          _folder)
        : error == ENOTRECOVERABLE
            ? Replaced()
            : fmt::format("The data folder {} was moved away, deleted or unmounted, and cannot be made again: {}",
                          _folder, std::strerror(error)));
    return refused;
}

void Lander::NoteOwnFolders() {
    if (!_held._files || !_replacedFolder.empty()) return;
    for (const std::string_view name : kOwnFolders) {
        if (!IsFilledBeside(name)) continue;
        const std::string folder = Full(std::string(name));
        const std::optional<FolderIdentity> identity = _disk->Identify(folder, true);
        const auto noted = _ownFolders.find(folder);
        // One gone with its disk keeps what was noted of it, to be told again when the disk is back.
        if (noted != _ownFolders.end() && IsGoneWithItsDisk(folder, noted->second, identity)) continue;
        if (!identity || noted == _ownFolders.end() || !(noted->second == *identity)) _ownMountPoints.erase(folder);
        if (identity) {
            _ownFolders[folder] = *identity;
        } else {
            _ownFolders.erase(folder);
        }
    }
}

Try Lander::RefuseReplacedOwnFolder() {
    if (!_held._files) return {};
    for (auto& [folder, noted] : _ownFolders) {
        if (!_replacedFolder.empty()) break;
        // A link at its name is the folder that it reaches, and one pointed at another folder is that one put there,
        // wherever that is: a landing's files go where the link takes them, so a link that the layer does not follow,
        // as to a copy kept within the data folder, is judged by what it reaches all the same.
        const std::optional<FolderIdentity> identity = _disk->Identify(folder, true);
        if (identity && identity->IsSameFolder(noted)) {
            if (const int error = HoldAgainOnADiskPutBack(folder, noted, *identity)) {
                return OwnFolderTaken(folder, error);
            }
            continue;
        }
        // Nothing lands while the disk that held it is out: a fill would make it on the disk of its mount point.
        if (IsGoneWithItsDisk(folder, noted, identity)) {
            return {.Error = FolderLock::kDiskGone, .Messages = {GoneWithItsDisk(folder)}};
        }
        if (!identity) continue;
        // The data folder itself, or one that holds it, holds the game's files.
        const std::optional<std::filesystem::path> reached = Reached(folder);
        const std::optional<std::filesystem::path> data = Reached(_folder);
        const bool isHolding = reached && data && IsWithin(*data, *reached);
        // One that holds no file, or only the twins of a try, as the layer makes one afresh, is as a folder emptied:
        // it is filled.
        std::vector<std::string> folders;
        std::vector<std::string> others;
        if (!isHolding && Disk::ListTree(folder, folders, others, _disk.get()) == 0 &&
            std::ranges::all_of(others, [](const std::string& path) { return path.ends_with(kUnfinishedSuffix); })) {
            continue;
        }
        _replacedFolder = folder;
    }
    if (_replacedFolder.empty()) return {};
    return {.Error = ENOTRECOVERABLE,
            .Messages = {fmt::format("The folder {} was moved away or deleted, and another folder with files in it was "
                                     "put at its name, as an older copy put back: it is left as it is, what this game "
                                     "saves is held, and this run cannot be saved; the game must be started again",
                                     _replacedFolder)}};
}

int Lander::HoldAgainOnADiskPutBack(const std::string& folder, FolderIdentity& noted,
                                    const FolderIdentity& seen) const {
    if (seen == noted) return 0;
    // The lock that the game holds is of the disk that went, and keeps no other game out of the one put back, so it
    // is locked again before anything lands.
    if (const int error = _disk->HoldOwnFolderAgain(folder)) return error;
    noted = seen;
    _ownMountPoints.erase(folder);
    return 0;
}

void Lander::HoldAgainWhatWasPutBack() {
    std::unique_lock lock(_disk->Changing(), std::try_to_lock);
    if (!lock) return;
    // A folder at its name, as mostly, costs two looks; one held that is not is taken as a landing takes it.
    if (_lock && _lock->IsHeldOffItsName()) _lock->TakeInLanding();
    for (auto& [folder, noted] : _ownFolders) {
        // One that another game took meanwhile is told by the next landing.
        if (const std::optional<FolderIdentity> identity = _disk->Identify(folder, true);
            identity && identity->IsSameFolder(noted)) {
            HoldAgainOnADiskPutBack(folder, noted, *identity);
        } else {
            // One gone with its disk has the mount point that the disk left noted within a second, as the data
            // folder has, so that the disk put back without it is told from the disk still out however long no
            // landing comes.
            IsGoneWithItsDisk(folder, noted, identity);
        }
    }
}

Try Lander::OwnFolderTaken(const std::string& folder, int error) const {
    return {.Error = error,
            .Messages = {error == EWOULDBLOCK
                             ? fmt::format("Another game holds the folder {}, which it took while the disk that holds "
                                           "it was out: what this game saves is held, and does not land there in this "
                                           "run",
                                           folder)
                             : fmt::format("The game that took the folder {} while the disk that holds it was out has "
                                           "ended: what this game saves is held, and this run cannot be saved there; "
                                           "the game must be started again",
                                           folder)}};
}

bool Lander::IsGoneWithItsDisk(const std::string& folder, const FolderIdentity& noted,
                               const std::optional<FolderIdentity>& seen) const {
    if (seen && seen->IsSameFolder(noted)) {
        _ownMountPoints.erase(folder);
        return false;
    }
    std::optional<dev_t> mountPoint;
    if (const auto known = _ownMountPoints.find(folder); known != _ownMountPoints.end()) mountPoint = known->second;
    const bool isGone = _disk->IsDiskGone(NamedFolder(folder).string(), noted.Device, mountPoint);
    // Kept while the folder is noted: a disk mounted again without it leaves the nearest folder on yet another device
    // until the folder is made again there.
    if (mountPoint) _ownMountPoints[folder] = *mountPoint;
    return isGone;
}

std::string Lander::Replaced() const {
    return fmt::format(
        "The data folder {} was moved away, deleted or unmounted, and another folder with files in it "
        "was put at its name, as an older copy put back: it is left as it is, what this game saves is "
        "held, and this run cannot be saved; the game must be started again",
        _folder);
}

Try Lander::RefuseMakingAgain(std::string_view how) const {
    if (!_held._files) {
        // Only a landing that holds the lock reads the folder whole: a start that could not take it, as in a
        // read-only folder, read the records that it needed and never learned every file.
        const std::string why =
            _unlisted.Error != 0
                ? fmt::format("{} could not be listed ({})", _unlisted.Folder, std::strerror(_unlisted.Error))
                : std::string(
                      "the game never held it, as it could not take its lock there, and "
                      "so never learned every file that it held");
        return {.Error = ESTALE,
                .Messages = {fmt::format("The data folder {} {}, and cannot be made whole again, as {}: what the game "
                                         "saves is held",
                                         _folder, how, why)}};
    }
    if (const std::optional<Unreadable::Entry> unread = _unread.First()) {
        return {.Error = ESTALE,
                .UnreadError = unread->Error,
                .Messages = {fmt::format("The data folder {} {}, and cannot be made whole again, as {} could not be "
                                         "read ({}): what the game saves is held",
                                         _folder, how, unread->Path, std::strerror(unread->Error))}};
    }
    return {};
}

// What an earlier fill's try left in the folder made again is taken away first, as a landing does: the names of the
// twins, folders and note that the layer keeps to remove are the same in it.
Try Lander::FillAgain(const Changes* with, bool* isLost, bool isBeside) {
    // A fill beside whose files this try put in the folder at the name holds them there by second names until a later
    // try, and its note with them, while a deletion that may still walk the folder has its time. A group that lands
    // now cannot wait for that try: the fill ends now, as that try would end it, and each folder that it filled is
    // filled beside again, with the group, and waits in its turn. What a deletion still walking the folder takes, the
    // folder beside then holds too.
    std::set<std::string> ended;
    if (with && _isPlacing) {
        for (auto& [twin, placedIn] : _placing) {
            placedIn = 0;
            if (std::optional<std::string> folder = FileOfTwin(twin, _folder)) ended.insert(std::move(*folder));
        }
        _isPlacing = false;
    }
    Try filled;
    if (_isNoteSpoilt || IsRegularFile(_note)) {
        filled = RecoverLocked();
        NoteOwnFolders();
    }
    if (filled.Error != 0 || _isPlacing) return filled;
    // A deletion may still walk a folder that lost files, and would take what the fill renamed into it before the
    // deletion reached its name: such a folder is filled beside it.
    std::set<std::string> beside = isBeside ? LostFolders() : std::set<std::string>{};
    if (isBeside) beside.merge(ended);
    Changes whole;
    for (const auto& [path, bytes] : *_held._files) whole.Files.emplace(path, bytes);
    if (with) {
        // A delete of a file that is gone already stays in the note too: a recovery that finishes the note takes the
        // group for landed by what the note names, and a file left held would come back with the next fill.
        for (const auto& [path, bytes] : with->Files) whole.Files.insert_or_assign(path, bytes);
        whole.Folders = with->Folders;
        whole.Made = with->Made;
    }
    return LandLocked(whole, false, isLost, beside);
}

std::set<std::string> Lander::LostFolders() const {
    std::set<std::string> lost;
    for (const auto& [path, bytes] : *_held._files) {
        const std::string relative = Relative(path);
        const std::size_t slash = relative.find('/');
        if (slash == relative.npos || !IsFilledBeside(relative.substr(0, slash))) continue;
        std::string folder = Full(relative.substr(0, slash));
        if (lost.contains(folder) || IsRegularFile(path)) continue;
        // A link or a file at the folder's name is no folder to exchange: it is filled in place.
        struct stat status {};
        if (lstat(folder.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) continue;
        lost.insert(std::move(folder));
    }
    return lost;
}

bool Lander::IsLost() const {
    return _held._files &&
           !std::ranges::all_of(*_held._files, [](const auto& file) { return IsRegularFile(file.first); });
}

Try Lander::FillLost(const Changes* with) {
    Try filled;
    for (int fill = 0; fill < kMostFills && (with || IsLost()); ++fill) {
        if (Try refused = RefuseMakingAgain("lost files that the game did not delete"); refused.Error != 0) {
            return refused;
        }
        // A folder put at the name of one that lost files, as one put back as the landing wrote, is never filled over.
        if (Try replaced = RefuseReplacedOwnFolder(); replaced.Error != 0) return replaced;
        MakeLinkedFoldersAgain();
        bool isLost = false;
        filled = FillAgain(with, &isLost, true);
        NoteOwnFolders();
        // Its twins went as it wrote them: the deletion goes on, and the next fill comes after it.
        if (isLost) continue;
        if (filled.Error != 0) break;
        if (with) Apply(*with);
        with = nullptr;
        filled.Notices.push_back(
            fmt::format("The data folder {} lost files that the game did not delete, as when it is emptied while the "
                        "game saves: it is made whole again with every file that the game holds, {} of them",
                        _folder, _held._files->size()));
    }
    return filled;
}

void Lander::MakeLinkedFoldersAgain() {
    std::set<std::string> links;
    for (const auto& [path, bytes] : *_held._files) {
        const std::string relative = Relative(path);
        const std::size_t slash = relative.find('/');
        if (slash == relative.npos || !IsFilledBeside(relative.substr(0, slash))) continue;
        links.insert(relative.substr(0, slash));
    }
    std::erase_if(links, [&](const std::string& name) {
        struct stat own {};
        return lstat(Full(name).c_str(), &own) != 0 || !S_ISLNK(own.st_mode);
    });
    // What an earlier try left goes first, as in a landing: a folder made here whose sync failed and that its undo
    // could not remove, once the twins left in it are deleted, so that its name, which that sync left undecided, is
    // made afresh and synced before anything lands in it.
    if (links.empty() || RemoveLeftOver({}).Error != 0) return;
    for (const std::string& name : links) {
        const std::string link = Full(name);
        struct stat reached {};
        if (stat(link.c_str(), &reached) == 0 || errno != ENOENT) continue;
        const std::filesystem::path folder = NamedFolder(link);
        if (folder == link) continue;
        // Gone with its disk, it is waited for: made at its name, it would be on the disk of the mount point.
        if (const auto noted = _ownFolders.find(link);
            noted != _ownFolders.end() && IsGoneWithItsDisk(link, noted->second, std::nullopt)) {
            continue;
        }
        // Only the folder itself, in one that stands: a link into a disk that is not there makes nothing.
        const std::string parent = folder.parent_path().string();
        if (Folders().Make(folder.string(), parent, _eachStep) == 0 && IsOwnFolderReached(_folder, name)) {
            std::string failed;
            if (Folders().Sync(failed, _eachStep) != 0) Folders().Undo();
        } else {
            // One that the link reaches in the data folder, or in a folder that holds it, is none of the game's.
            Folders().Undo();
        }
        Folders().Forget();
    }
}

void Lander::ReadImage() {
    Image image;
    std::vector<std::string> folders;
    std::vector<std::string> others;
    // Where the game keeps its files: what a player keeps beside them is the player's. A part of them is no image of
    // the folder, which a folder made again would hold as the whole game: none is read until a landing can list all.
    std::string failed;
    if (const int error = ListOwnEntries(folders, others, failed)) {
        _unlisted = {.Folder = failed, .Error = error};
        return;
    }
    _unlisted = {};
    const std::string journal = Full(std::string(kJournalFolder)) + '/';
    for (const std::string& path : others) {
        // The note is a twin's name too. The lock's own files, where the folder cannot lock, are the lock's.
        const bool isLocks = ParentFolder(path) == _folder && IsLockFileName(path.substr(_folder.size() + 1));
        // A name that no landing may write, as a bare suffix or a twin's twin, is a player's, as the listings show it:
        // landed again, its twin would be known to no start.
        if (!IsLandable(path, _folder) || isLocks || path.starts_with(journal) || !IsRegularFile(path)) continue;
        std::string bytes;
        // With the system's own calls, as the recovery reads what it finds: a file that the game may not read cannot
        // be read here either.
        if (const int error = Disk::ReadFile(path, bytes, kMostRecordBytes)) {
            _unread.Note(path, error);
        } else {
            image.emplace(path, std::move(bytes));
        }
    }
    const std::lock_guard lock(_held._mutex);
    _held._files = std::move(image);
}

std::string Lander::HeldName(const std::string& path) const {
    if (!path.starts_with(_folder + '/')) return path;
    const std::string relative = Relative(path);
    const std::size_t slash = relative.find('/');
    if (slash == relative.npos || !IsOwnFolder(relative.substr(0, slash))) return path;
    const std::string link = Full(relative.substr(0, slash));
    struct stat own {};
    if (lstat(link.c_str(), &own) != 0 || !S_ISLNK(own.st_mode)) return path;
    const std::optional<std::filesystem::path> reached = Reached(link);
    const std::optional<std::filesystem::path> data = Reached(_folder);
    if (!reached || !data || !IsWithin(*reached, *data)) return path;
    return (std::filesystem::path(_folder) / reached->lexically_relative(*data) / relative.substr(slash + 1))
        .lexically_normal()
        .string();
}

void Lander::Forget(const std::string& path) {
    for (const std::string& name : {path, HeldName(path)}) {
        _held._files->erase(name);
        // A name that a landing deleted or wrote over as a file, as a link at one of the game's own folders, took what
        // was reached through it out of the folder: those files are no longer the game's, and stay where the link
        // reached.
        const std::string under = name + '/';
        for (auto file = _held._files->lower_bound(under);
             file != _held._files->end() && file->first.starts_with(under);) {
            file = _held._files->erase(file);
        }
        _unread.Release(name);
    }
}

void Lander::Apply(const Changes& changes) {
    if (!_held._files) return;
    const std::lock_guard lock(_held._mutex);
    for (const auto& [path, bytes] : changes.Files) {
        Forget(path);
        if (bytes) _held._files->emplace(HeldName(path), *bytes);
    }
    if (!changes.Moved) return;
    // A file or a folder takes its new name with all that it holds; an exchange swaps the two.
    const auto take = [&](const std::string& from, const std::string& to) {
        Image moved;
        for (auto file = _held._files->begin(); file != _held._files->end();) {
            std::optional<std::string> name = RenamedUnder(file->first, from, to);
            if (!name) {
                ++file;
                continue;
            }
            moved.emplace(std::move(*name), std::move(file->second));
            file = _held._files->erase(file);
        }
        return moved;
    };
    const auto& [from, to, isExchange] = *changes.Moved;
    Image fromFiles = take(from, to);
    Image toFiles = take(to, from);
    _unread.Move(from, to, isExchange);
    _held._files->merge(fromFiles);
    // A rename replaces what stood at the new name.
    if (isExchange) _held._files->merge(toFiles);
}

bool Lander::ApplyNoted(const LandingNote& note) {
    if (!_held._files) return true;
    const std::lock_guard lock(_held._mutex);
    bool isWhole = true;
    for (const auto& [twin, target] : note.Renames) {
        if (IsFolder(Full(target))) {
            // A folder filled beside: its files are read again. One that the layer holds and the folder lacks, as one
            // deleted from it since, stays held for the next landing to bring back, and what cannot be listed stays
            // as the layer holds it.
            std::vector<std::string> folders;
            std::vector<std::string> others;
            if (Disk::ListTree(Full(target), folders, others, _disk.get()) != 0) continue;
            for (const std::string& path : others) {
                if (!IsLandable(path, _folder) || !IsRegularFile(path)) continue;
                Forget(path);
                std::string bytes;
                if (const int error = Disk::ReadFile(path, bytes, kMostRecordBytes)) {
                    _unread.Note(path, error);
                } else {
                    _held._files->emplace(path, std::move(bytes));
                }
            }
            continue;
        }
        std::string bytes;
        const int error = Disk::ReadFile(Full(target), bytes, kMostRecordBytes);
        if (error == ENOENT) {
            // Its twin and the file went as the note was finished: the group that wrote them holds the bytes, and the
            // layer keeps what it held of the file, as a fill's own twin holds no more, so that the next landing finds
            // it gone and brings it back.
            isWhole = false;
            continue;
        }
        Forget(Full(target));
        if (error != 0) {
            _unread.Note(Full(target), error);
        } else {
            _held._files->emplace(HeldName(Full(target)), std::move(bytes));
        }
    }
    for (const std::string& path : note.Deletes) Forget(Full(path));
    return isWhole;
}

void Lander::Step() const {
    if (_step && *_step) (*_step)();
}

Try Lander::Land(const Changes& changes, const std::function<void()>* step) {
    const std::lock_guard lock(_disk->Changing());
    _step = step;
    ++_tries;
    _isPlacing = false;
    _isStart = false;
    _isMoving = changes.Moved.has_value();
    _hasLanded = true;
    Try gate = TakeLock();
    if (gate.Error != 0) return Told(std::move(gate));
    // A note that an earlier try left, a change made at once among them, is finished first: its changes came before
    // these, and would undo them later. So too the recovery of a start that the folder refused, which no try has made
    // since: a change made at once before the writer's retry lands only once the folders are decided.
    Try attempt;
    if (_isNoteSpoilt || IsRegularFile(_note) || (_isRecoveryAsked && !_areFoldersDecided)) {
        // What the recovery changes, as a fill's folder that it puts in place, is the game's own.
        attempt = RecoverLocked();
        NoteOwnFolders();
    }
    if (attempt.Error == 0) {
        // Emptied since the last landing, or as this try wrote its twins: the group lands with every file, or not
        // at all. So too where the recovery left a fill waiting, which holds the note until a later try: the group
        // lands within a fill beside of its own. A move, alone in its group, is one rename that no fill can hold,
        // and ends any fill at once: a folder emptied already is filled first, as it stood before the move, which
        // then lands in it.
        bool isFilled = !changes.Moved && (IsLost() || _isPlacing);
        Try before;
        if (changes.Moved) before = FillLost();
        const std::vector<std::string> filledFirst = std::exchange(before.Notices, {});
        if (before.Error != 0) {
            attempt = std::move(before);
        } else if (!isFilled) {
            attempt = LandLocked(changes, !changes.Moved, &isFilled);
        }
        if (isFilled) {
            attempt = FillLost(&changes);
        } else if (attempt.Error == 0) {
            Apply(changes);
            // What landed stays landed whether the fill after it lands or not.
            Try filled = FillLost();
            filled.Finished = attempt.Finished;
            if (filled.Error != 0 || !filled.Notices.empty()) attempt = std::move(filled);
        }
        attempt.Notices.insert(attempt.Notices.begin(), filledFirst.begin(), filledFirst.end());
    }
    // A try that moves nothing leaves each own folder where it found it, or made or removed it at its name: one
    // that another folder with files in it stands for now was put there meanwhile, as the try landed.
    if (!changes.Moved) RefuseReplacedOwnFolder();
    NoteOwnFolders();
    std::ranges::move(gate.Notices, std::back_inserter(attempt.Notices));
    return Told(std::move(attempt));
}

Try Lander::Told(Try attempt) {
    std::vector<std::string> twins = std::exchange(_recovered.DeletedTwins, {});
    std::ranges::move(attempt.DeletedTwins, std::back_inserter(twins));
    attempt.DeletedTwins = std::move(twins);
    attempt.Notices.insert(attempt.Notices.begin(), std::make_move_iterator(_recovered.Notices.begin()),
                           std::make_move_iterator(_recovered.Notices.end()));
    _recovered.Notices.clear();
    return attempt;
}

// The steps of one try, each of its own: what a failure before the note is on the disk undoes, then the note, which a
// failure after it leaves for the recovery.
Try Lander::LandLocked(const Changes& changes, bool isHeldLooked, bool* isLost, const std::set<std::string>& beside) {
    Progress progress;
    for (const auto& change : changes.Files) progress.Files.push_back(change.first);
    Folders().Forget();
    Try attempt = RemoveLeftOver(progress);
    if (attempt.Error == 0) attempt = WriteTwins(changes, progress, beside);
    if (attempt.Error == 0) attempt = CheckFolder(progress.Files);
    if (attempt.Error == 0) attempt = Move(changes, progress);
    // The last look before the note, or the one rename of a group without one, where the layer holds the folder: a try
    // that finds it emptied meanwhile takes itself back, for the fill that its caller lands in its place. Once the
    // note is whole, a kill leaves the group to the recovery, which has no files but the twins to land.
    const auto findLoss = [&] {
        if (!_held._files) return Try{};
        // A folder put back at the name of one that the twins went to, or that they went into, takes none of them. A
        // move of this try's own may have put one there.
        if (!changes.Moved) {
            if (Try replaced = RefuseReplacedOwnFolder(); replaced.Error != 0) return replaced;
        }
        if (!isLost) return Try{};
        if (std::ranges::all_of(progress.Twins, IsRegularFile) && !(isHeldLooked && IsLost())) return Try{};
        *isLost = true;
        return Fail({}, progress.Files,
                    fmt::format("Files of the data folder {} went as this landing wrote them, and nothing of it lands",
                                _folder),
                    ENOENT);
    };
    const LandingNote& note = progress.Note;
    // A folder filled beside is named by a note, as its files' names are synced before it takes the folder's place.
    if (attempt.Error == 0 && beside.empty() && note.Renames.size() + note.Deletes.size() + note.Folders.size() <= 1) {
        // One change needs no note; a twin that could not take its file's place is of no use.
        attempt = findLoss();
        if (attempt.Error == 0) attempt = Finish(note, false, std::move(progress.Moved));
    } else if (attempt.Error == 0) {
        attempt = SyncTwinFolders(progress);
        if (attempt.Error == 0) attempt = findLoss();
        if (attempt.Error == 0) attempt = WriteNote(progress);
        if (attempt.Error == 0) attempt = CheckFolder(progress.Files);
        if (attempt.Error == 0) {
            attempt = Finish(note, true, {});
            attempt.IsNoteLeft = attempt.Error != 0 && !_isNoteSpoilt;
            Folders().Forget();
            return attempt;
        }
    }
    if (attempt.Error != 0) Undo(progress);
    Folders().Forget();
    return attempt;
}

int Lander::SetAside(const std::string& path, std::set<std::string>& changed) {
    std::string aside = path + ".set-aside";
    struct stat status {};
    for (int number = 2; lstat(aside.c_str(), &status) == 0; ++number) {
        aside = fmt::format("{}.set-aside-{}", path, number);
    }
    Step();
    if (const int error = _disk->Rename(path, aside); error != 0) return error == ENOENT ? 0 : error;
    // Decided before anything is made at the name it leaves: a cut could otherwise keep what is made there without the
    // move, and what was moved would be gone. A sync that fails leaves the move undecided whatever later syncs return,
    // so it is undone, and the next try moves it afresh.
    if (const int error = _disk->SyncFolder(ParentFolder(path)); error != 0) {
        Step();
        _disk->Rename(aside, path);
        return error;
    }
    changed.insert(ParentFolder(path));
    // What the layer holds of it goes with it: held at the old name, it would be put back there as a file lost.
    Changes moved;
    moved.Moved = Changes::Move{.From = path, .To = aside};
    Apply(moved);
    _recovered.Notices.push_back(fmt::format(
        "{} stood where the game keeps a file or a folder of its own, and is moved aside to {}", path, aside));
    return 0;
}

int Lander::SetAsideInTheWayOf(const std::string& file, std::set<std::string>& changed) {
    // The first folder on the way to it, from the top down, at whose name something stands that is no folder. Only at
    // a name of the game's own layout, which the game never gives a file, is that none of the game's: anywhere else it
    // may be a file that the game wrote, or one of the player's, and the write fails beside it as it stands. A link at
    // a folder's name is the player's way to another disk, and is left as it is.
    const std::string relative = Relative(file);
    for (std::size_t slash = relative.find('/'); slash != relative.npos; slash = relative.find('/', slash + 1)) {
        const std::string folder = file.substr(0, _folder.size() + 1 + slash);
        struct stat status {};
        // Where nothing stands, nothing stands below it either.
        if (lstat(folder.c_str(), &status) != 0) break;
        if (S_ISDIR(status.st_mode) || S_ISLNK(status.st_mode)) continue;
        if (IsOwnLayoutFolder(relative.substr(0, slash))) {
            if (const int error = SetAside(folder, changed)) return error;
        }
        break;
    }
    for (const std::string& name : {file, TwinOf(file)}) {
        if (!IsFolder(name)) continue;
        if (const int error = SetAside(name, changed)) return error;
    }
    return 0;
}

// A twin that an undone try could not delete, and a folder that it made and could not remove, are taken away first, so
// that their names are made afresh: a sync that failed may have left them undecided whatever later syncs return.
Try Lander::RemoveLeftOver(const Progress& progress) {
    while (!_undeleted.empty()) {
        const std::string twin = *_undeleted.begin();
        Step();
        if (const int error = _disk->Unlink(twin); error != 0 && error != ENOENT) {
            return Fail({}, progress.Files, "Cannot delete " + twin, error);
        }
        _undeleted.erase(twin);
    }
    // The folders that held what it removes, as those that held what an undone try removed, are synced with the
    // twins' folders, before any note.
    std::string failed;
    if (const int error = Folders().RemoveLeftOver(failed, _eachStep)) {
        return Fail({}, progress.Files, "Cannot delete the folder " + failed, error);
    }
    return {};
}

// Each file's bytes go to its twin, in the folders that it needs, and the folders made are waited for before anything
// relies on them: one whose name a failed sync left undecided is removed by the undo while it is still empty.
Try Lander::WriteTwins(const Changes& changes, Progress& progress, const std::set<std::string>& beside) {
    const auto fail = [&](std::string_view message, int error, const std::string& failedFile = {}) {
        return Fail({}, progress.Files, message, error, failedFile);
    };
    // What an earlier try left of a folder filled beside, as one whose undo could not remove it, goes first: the fill
    // writes every file of it afresh.
    for (const std::string& folder : beside) {
        // Written afresh, it stands in the folder at the name by none of its files yet.
        _placing.erase(TwinOf(folder));
        std::string failed;
        if (IsFolder(TwinOf(folder))) {
            if (const int error = RemoveTree(TwinOf(folder), failed)) return fail("Cannot delete " + failed, error);
        }
        // And a mark that the folder kept, which would tell that its files had begun to move.
        if (IsRegularFile(MarkOf(folder))) {
            Step();
            if (const int error = _disk->Unlink(MarkOf(folder)); error != 0 && error != ENOENT) {
                return fail("Cannot delete " + MarkOf(folder), error);
            }
        }
    }
    // The folder filled beside that holds a path, if any.
    const auto besideOf = [&](const std::string& path) -> const std::string* {
        const auto folder = beside.upper_bound(path);
        if (folder == beside.begin()) return nullptr;
        const std::string& under = *std::prev(folder);
        return path.starts_with(under + '/') ? &under : nullptr;
    };
    for (const std::string& folder : changes.Made) {
        const std::string* under = besideOf(folder);
        const std::string made = under ? TwinOf(*under) + folder.substr(under->size()) : folder;
        if (const int error = Folders().Make(made, Within(), _eachStep)) return fail("Cannot create " + folder, error);
    }
    if (changes.Moved) {
        if (const int error = Folders().Make(ParentFolder(changes.Moved->To), Within(), _eachStep)) {
            return fail("Cannot rename " + changes.Moved->From, error);
        }
    }
    for (const auto& [target, bytes] : changes.Files) {
        if (!bytes) {
            progress.Note.Deletes.push_back(Relative(target));
            continue;
        }
        // In a folder filled beside, the file's own name there: that folder takes the place of its own whole.
        const std::string* under = besideOf(target);
        const std::string twin = under ? TwinOf(*under) + target.substr(under->size()) : TwinOf(target);
        if (!under) {
            if (const int error = SetAsideInTheWayOf(target, progress.TwinFolders)) {
                return fail("Cannot move aside what stands in the place of " + target, error, target);
            }
        }
        int error = Folders().Make(ParentFolder(twin), Within(), _eachStep);
        if (error == 0) {
            progress.Twins.push_back(twin);
            error = _disk->WriteFile(twin, *bytes);
        }
        if (error != 0) return fail("Cannot write " + target, error, target);
        progress.TwinFolders.insert(ParentFolder(twin));
        if (!under) {
            progress.Note.Renames.emplace_back(Relative(twin), Relative(target));
            progress.Note.Sums.emplace(Relative(twin), SumOf(*bytes));
        }
    }
    // Each folder filled beside is marked whole once it holds every file, and takes its place first.
    std::vector<Landing> folders;
    for (const std::string& folder : beside) {
        const std::string mark = MarkOf(TwinOf(folder));
        int error = Folders().Make(TwinOf(folder), Within(), _eachStep);
        if (error == 0) {
            progress.Twins.push_back(mark);
            error = _disk->WriteFile(mark, "");
        }
        if (error != 0) return fail("Cannot write " + mark, error);
        progress.TwinFolders.insert(TwinOf(folder));
        // And the one that it takes the place of, whose names the note leaves as they stand.
        progress.Replaced.insert(folder);
        folders.emplace_back(Relative(TwinOf(folder)), Relative(folder));
    }
    progress.Note.Renames.insert(progress.Note.Renames.begin(), folders.begin(), folders.end());
    for (const std::string& folder : changes.Folders) progress.Note.Folders.push_back(Relative(folder));
    std::string failed;
    if (const int error = Folders().Sync(failed, _eachStep)) {
        if (error != ENOENT) _doubtful.insert(failed);
        return fail("Cannot sync the folder " + failed, error);
    }
    return {};
}

// A folder put at the name during the try, as an old copy put back, would take the rest of it: its twins and note are
// taken back from whatever folder they reached, and the next try finds the folder that it held gone.
Try Lander::CheckFolder(const std::vector<std::string>& files) const {
    if (!_lock || _lock->IsAtItsName()) return {};
    return Fail(
        {}, files,
        fmt::format("The name of the data folder {} stands for another folder or none since this landing began, "
                    "and nothing of it lands",
                    _folder),
        ESTALE);
}

Try Lander::Move(const Changes& changes, Progress& progress) {
    if (!changes.Moved) return {};
    const auto& [from, to, isExchange] = *changes.Moved;
    Step();
    if (const int error = isExchange ? _disk->Exchange(from, to) : _disk->Rename(from, to)) {
        return Fail({}, progress.Files, isExchange ? "Cannot replace " + to : "Cannot rename " + from, error);
    }
    progress.Moved = {ParentFolder(from), ParentFolder(to)};
    return {};
}

// The twins' names outlast a power cut before a note names them: a start takes a twin that is gone for one already
// renamed.
Try Lander::SyncTwinFolders(const Progress& progress) {
    for (const std::string& folder : progress.TwinFolders) {
        if (Folders().IsChanged(folder)) continue;
        Step();
        if (const int error = SyncFolder(folder))
            return Fail({}, progress.Files, "Cannot sync the folder " + folder, error);
    }
    for (const std::string& folder : progress.Replaced) {
        Step();
        // The deletion may have removed it by now.
        if (const int error = SyncFolder(folder); error != 0 && error != ENOENT)
            return Fail({}, progress.Files, "Cannot sync the folder " + folder, error);
    }
    return {};
}

Try Lander::WriteNote(Progress& progress) {
    const auto fail = [&](int error) {
        return Fail({}, progress.Files, "Cannot write the landing note " + _note, error);
    };
    // The note of a held group waits on the disk for its retry, which comes first.
    if (IsRegularFile(_note)) return fail(EBUSY);
    progress.IsNoteWritten = true;
    Step();
    int error = _disk->WriteFile(_note, WriteLandingNote(progress.Note));
    if (error == 0) {
        Step();
        error = SyncFolder(_folder);
    }
    return error != 0 ? fail(error) : Try{};
}

void Lander::Undo(const Progress& progress) {
    // First the note, which must never name twins that are gone: while its removal is in doubt, a kill or a cut may
    // leave it whole, and what it names stays for the recovery, which takes the note away before anything else.
    if (progress.IsNoteWritten && RemoveNote() != 0) {
        _isNoteSpoilt = true;
        return;
    }
    for (const std::string& twin : progress.Twins) {
        if (const int error = _disk->Unlink(twin); error != 0 && error != ENOENT) _undeleted.insert(twin);
    }
    Folders().Undo();
}

Try Lander::Recover(const std::function<void()>* step) {
    const std::lock_guard lock(_disk->Changing());
    _step = step;
    ++_tries;
    _isPlacing = false;
    _isStart = !_hasLanded;
    _isMoving = false;
    _isRecoveryAsked = true;
    Try gate = TakeLock();
    if (gate.Error != 0) {
        // Nothing changes in a folder that is not this game's yet, as a read-only one, which takes no lock file; but
        // a whole note there names a group that the files are already in part, which the game must read wholly
        // landed, as it will be once the note is finished. Another game's note, or one in a folder gone, is not.
        if (gate.Error != EWOULDBLOCK && gate.Error != ESTALE && gate.Error != FolderLock::kDiskGone) {
            gate.Held = Noted(gate.Messages);
        }
        return Told(std::move(gate));
    }
    Try recovered = RecoverLocked();
    NoteOwnFolders();
    std::ranges::move(gate.Notices, std::back_inserter(recovered.Notices));
    return Told(std::move(recovered));
}

Try Lander::RecoverLocked() {
    std::string bytes;
    std::optional<LandingNote> note;
    if (Try read = ReadNote(bytes, note); read.Error != 0) return read;
    // A whole note, the one that is left on the disk by now, names itself and its twins.
    std::set<std::string> named = {_note};
    if (note) {
        // And the mark of a folder that a folder filled beside moves into.
        // A file at a twin's name that holds other bytes than the note's is a twin of another try, to be deleted.
        for (const auto& [twin, target] : note->Renames) {
            named.insert(MarkOf(Full(target)));
            if (HoldsNoted(*note, twin, Full(twin))) named.insert(Full(twin));
        }
    }
    std::vector<std::string> folders;
    std::vector<std::string> others;
    std::string unlisted;
    const int listed = ListOwnEntries(folders, others, unlisted);
    // What it deletes and says is told by the try that it runs in, whichever that is (Told).
    std::vector<std::string> deleted;
    DeleteTwins(named, others, deleted, _recovered.Notices);
    // A later note relies on the names of the folders that held them.
    std::set<std::string> held;
    for (const std::string& twin : deleted) held.insert(ParentFolder(twin));
    std::string failed;
    const int unremoved = RemoveBeside(named, deleted, held, failed);
    std::ranges::move(deleted, std::back_inserter(_recovered.DeletedTwins));
    if (unremoved != 0) return Fail({}, {}, "Cannot delete " + failed, unremoved);
    for (const std::string& folder : held) {
        Step();
        if (const int error = SyncFolder(folder); error != 0 && error != ENOENT) {
            return Fail({}, {}, "Cannot sync the folder " + folder, error);
        }
    }
    if (!_areFoldersDecided) {
        // The folders that a game which died left undecided may be among those not listed, and a group landed into
        // one would rest on a name that a cut can undo: nothing lands until a try can list them all.
        if (listed != 0) return Fail({}, {}, "Cannot list " + unlisted, listed);
        if (const int error = DecideFolders(folders, others, failed, _recovered.Notices)) {
            return Fail({}, {}, "Cannot sync the folder " + failed, error);
        }
        _areFoldersDecided = true;
    }
    if (!note) return {};
    return FollowNote(*note, bytes);
}

std::optional<Changes> Lander::Noted(std::vector<std::string>& messages) const {
    // A note whose removal failed is this game's own, and never followed.
    if (_isNoteSpoilt) return std::nullopt;
    std::string bytes;
    if (Disk::ReadFile(_note, bytes, kMostRecordBytes) != 0) return std::nullopt;
    const std::optional<LandingNote> note = ReadLandingNote(bytes);
    if (!note) return std::nullopt;
    return ChangesOf(*note, messages);
}

Try Lander::ReadNote(std::string& bytes, std::optional<LandingNote>& note) {
    if (_isNoteSpoilt) {
        Step();
        // Written afresh and deleted again, so that a removal whose sync failed is decided too.
        int error = _disk->WriteFile(_note, "");
        if (error == 0) error = RemoveNote();
        if (error != 0) return Fail({}, {}, "Cannot delete the landing note " + _note, error);
        _isNoteSpoilt = false;
    }
    // A folder at the note's name, or at its twin's, is none of the game's: it would keep every note from being
    // written.
    std::set<std::string> changed;
    for (const std::string& name : {_note, TwinOf(_note)}) {
        if (!IsFolder(name)) continue;
        if (const int error = SetAside(name, changed)) return Fail({}, {}, "Cannot move aside " + name, error);
    }
    for (const std::string& folder : changed) {
        Step();
        if (const int error = SyncFolder(folder)) return Fail({}, {}, "Cannot sync the folder " + folder, error);
    }
    // One longer than any note that a group writes is no whole note, and costs no more than that to find so.
    const int error = Disk::ReadFile(_note, bytes, kMostRecordBytes);
    if (error != 0 && error != ENOENT && error != EFBIG) {
        // The files stand as a group left them in part, which the game reads as it finds them: what it would save of
        // them is held for the run, as around a record that it could not read, so that none lands over the note's
        // group once a later try can read it, and a start that can read it lands the group whole.
        _unread.Keep(_note, error, Reading::Record);
        return Fail({}, {}, "Cannot read the landing note " + _note, error);
    }
    if (error == ENOENT || (error == 0 && (note = ReadLandingNote(bytes)))) return {};
    // A note cut short was never followed: the twins it would name are left over, and the files are as they were.
    Step();
    if (const int removeError = RemoveNote())
        return Fail({}, {}, "Cannot delete the landing note " + _note, removeError);
    return {};
}

// No sync of the try or the run that wrote the note is trusted, as one of them may have failed before it died: the note
// is followed only once it is written afresh, and each change that it names is made afresh.
Try Lander::FollowNote(const LandingNote& note, const std::string& bytes) {
    Step();
    const int error = RenewNote(bytes);
    if (error == 0) {
        for (const std::string& file : FilesOf(note)) _doubtful.insert(ParentFolder(file));
        for (const std::string& folder : note.Folders) _doubtful.insert(ParentFolder(Full(folder)));
    }
    Try finished =
        error != 0 ? Fail({}, FilesOf(note), "Cannot write the landing note " + _note, error) : Finish(note, true, {});
    // A folder that it made again to remove it afresh is the note's.
    Folders().Forget();
    finished.HasFinishedNote = finished.Error == 0 && ApplyNoted(note);
    if (finished.Error != 0) finished.Held = ChangesOf(note, finished.Messages);
    return finished;
}

int Lander::RenewNote(const std::string& bytes) {
    const std::string fresh = TwinOf(_note);
    // Held across the rename, for the removal of the note to empty, as no name reaches it after.
    Descriptor old = _disk->OpenToEmpty(_note);
    int error = _disk->WriteFile(fresh, bytes);
    if (error == 0) error = _disk->Rename(fresh, _note);
    if (error == 0 && old) _oldNotes.push_back(std::move(old));
    if (error == 0) error = SyncFolder(_folder);
    // Where the disk syncs a folder's names, that sync took the names of the copies away for good.
    if (error == 0 && !_disk->LacksFolderSyncs()) _oldNotes.clear();
    if (error != 0) _disk->Unlink(fresh);
    return error;
}

int Lander::ListOwnEntries(std::vector<std::string>& folders, std::vector<std::string>& others,
                           std::string& failed) const {
    folders = {_folder};
    others.clear();
    // A folder that is not there, or that goes meanwhile, holds nothing.
    const auto isListed = [](int error) { return error == 0 || error == ENOENT || error == ENOTDIR; };
    std::vector<std::string> names;
    int error = _disk->List(_folder, names);
    if (!isListed(error)) failed = _folder;
    for (const std::string& name : names) {
        const std::string path = _folder + "/" + name;
        // One that goes meanwhile is no folder.
        struct stat status {};
        const bool isFolder = lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
        if (IsOwnFolderReached(_folder, name)) {
            std::vector<std::string> under;
            std::vector<std::string> beside;
            std::string unlisted;
            const int listing = Disk::ListTree(path, under, beside, _disk.get(), &unlisted);
            if (isListed(error) && !isListed(listing)) {
                error = listing;
                failed = unlisted;
            }
            // The folders within a linked one are the game's; the link's own name is no folder to remove and make.
            if (!isFolder) std::erase(under, path);
            std::ranges::move(under, std::back_inserter(folders));
            std::ranges::move(beside, std::back_inserter(others));
        } else if (!isFolder) {
            others.push_back(path);
        }
    }
    // The deepest first.
    std::ranges::sort(folders, std::greater());
    return isListed(error) ? 0 : error;
}

void Lander::DeleteTwins(const std::set<std::string>& named, std::vector<std::string>& others,
                         std::vector<std::string>& deleted, std::vector<std::string>& notices) {
    std::erase_if(others, [&](const std::string& path) {
        const std::optional<std::string> file = FileOfTwin(path, _folder);
        // Only a file at a file's twin's name is the layer's; the note's twin is taken away whatever it is, as its
        // name is needed.
        if (!file || named.contains(path) || (*file != _note && !IsRegularFile(path))) return false;
        Step();
        // One that cannot be deleted, as in a folder made read-only, is left for a later start: a try that needs its
        // name writes it afresh, and no note names it.
        if (const int error = _disk->Unlink(path)) {
            // Said once a run, by the first recovery that meets it, which is the start's unless the folder
            // refused it; each later recovery meets it again.
            if (_toldTwins.insert(path).second) {
                notices.push_back(
                    fmt::format("Cannot delete {}, the temporary twin of a file whose write did not "
                                "land ({}): it is left for a later start",
                                path, std::strerror(error)));
            }
            return false;
        }
        deleted.push_back(path);
        return true;
    });
}

// A try makes the folders on the way to its twins before it syncs their names, and a game that died in between, or
// after a sync of them failed, which no later sync mends, left them undecided. Each folder that holds a file was synced
// into the one that holds it before the file went in; each that holds none may be a dead try's, and is removed, the
// deepest first, and made again by the rule of every folder that the layer makes and removes (NewFolders), so that its
// name is made afresh and the folder that held it is synced.
// One that cannot be removed, as a mount point, stays as it is, and one that cannot be made again is gone, to be made
// when a group needs it.
int Lander::DecideFolders(const std::vector<std::string>& folders, const std::vector<std::string>& others,
                          std::string& failed, std::vector<std::string>& notices) {
    std::set<std::string> holding;
    for (const std::string& other : others) {
        for (std::string folder = ParentFolder(other); folder.size() > _folder.size(); folder = ParentFolder(folder)) {
            if (!holding.insert(folder).second) break;
        }
    }
    NewFolders& made = Folders();
    made.Forget();
    std::vector<std::string> removed;
    for (const std::string& folder : folders) {
        if (folder == _folder || holding.contains(folder)) continue;
        // One that holds a folder that stays is no failure of its own, and a mount point stays by design. Once one
        // is gone, the folder that held it waits for the next sync, whether it is made again or not.
        Step();
        const int error = made.RemoveMade(folder);
        if (error == 0) {
            removed.push_back(folder);
        } else if (error != ENOENT && error != ENOTEMPTY && error != EBUSY) {
            notices.push_back(
                fmt::format("Cannot remove the folder {}, which holds no file, to make it afresh ({}): "
                            "it stays as it is",
                            folder, std::strerror(error)));
        }
    }
    for (auto folder = removed.rbegin(); folder != removed.rend(); ++folder) {
        if (const int error = made.Make(*folder, Within(), _eachStep)) {
            notices.push_back(fmt::format("Cannot make the folder {} again ({}): it is made when a save needs it",
                                          *folder, std::strerror(error)));
        }
    }
    const int error = made.Sync(failed, _eachStep);
    // The folders that held those taken away again are synced by the next landing, as after a landing's undo.
    if (error != 0) made.Undo();
    made.Forget();
    return error;
}

// It touches no file of a group, and waits for no try: a frame's line of the journal never waits for a landing.
int Lander::Append(const std::string& file, std::string_view bytes) const {
    // A folder that is gone is made again only by a landing, with every file before any line.
    if (const int error = _lock ? _lock->TryTake() : 0) return error;
    // Beside a landing, apart from the folders that it makes: the journal's own, which nothing relies on, within a data
    // folder that is taken.
    std::set<std::string> madeIn;
    const int error = _disk->MakeFolders(ParentFolder(file), madeIn, nullptr, Within());
    return error != 0 ? error : _disk->AppendToFile(file, bytes);
}

std::vector<std::string> Lander::FilesOf(const LandingNote& note) const {
    std::vector<std::string> files;
    for (const auto& [twin, target] : note.Renames) files.push_back(Full(target));
    for (const std::string& path : note.Deletes) files.push_back(Full(path));
    return files;
}

Try Lander::Finish(const LandingNote& note, bool isNoted, std::set<std::string> changed) {
    Try attempt;
    const std::vector<std::string> files = FilesOf(note);
    // Every folder that the note changes is waited for, also when an earlier try or run made the change and could
    // not wait for it: the note goes only once the disk holds all of it.
    for (const auto& [twin, target] : note.Renames) changed.insert(ParentFolder(Full(target)));
    for (const std::string& path : note.Deletes) changed.insert(ParentFolder(Full(path)));
    for (const std::string& folder : note.Folders) changed.insert({Full(folder), ParentFolder(Full(folder))});
    if (const int error = Redo(note))
        return Fail(std::move(attempt), files, "Cannot make again what a sync left", error);
    if (attempt = MakeChanges(note, changed); attempt.Error != 0) return attempt;
    for (const std::string& folder : changed) {
        Step();
        // A folder that is gone, with what it named, was removed by the note or an earlier try of it. One that a file
        // stands in place of holds nothing of the note either: on a disk that cannot sync a folder's names, a cut may
        // keep the note without the move aside of a player's file at its name, and without the folder made there.
        if (const int error = SyncFolder(folder); error != 0 && error != ENOENT && error != ENOTDIR) {
            return Fail(std::move(attempt), files, "Cannot sync the folder " + folder, error);
        }
    }
    // What the note changes in them is decided now.
    for (const std::string& folder : changed) _doubtful.erase(folder);
    for (const std::string& folder : note.Folders) _doubtful.erase(Full(folder));
    // A fill beside whose files stand in the folder at the name keeps its note for a later try (TakePlace).
    if (isNoted && !_isPlacing) {
        Step();
        if (Try moved = CheckFolder(files); moved.Error != 0) return moved;
        // Before any twin of these names is made again: until the disk holds its removal, the retry's recovery takes
        // it away first.
        if (const int error = RemoveNote()) {
            _isNoteSpoilt = true;
            return Fail(std::move(attempt), files, "Cannot delete the landing note " + _note, error);
        }
    }
    return attempt;
}

// The renames, deletes and folders' removals that a note names, each that is not made yet.
Try Lander::MakeChanges(const LandingNote& note, std::set<std::string>& changed) {
    Try attempt;
    const std::vector<std::string> files = FilesOf(note);
    for (const auto& [twin, target] : note.Renames) {
        if (IsFolder(Full(twin)) || IsFolder(Full(target))) {
            if (Try placed = TakePlace(Full(twin), Full(target), files, changed); placed.Error != 0) return placed;
            continue;
        }
        // A twin that is gone was renamed before.
        if (!IsRegularFile(Full(twin))) continue;
        Step();
        if (Try moved = CheckFolder(files); moved.Error != 0) return moved;
        if (const int error = _disk->Rename(Full(twin), Full(target))) {
            return Fail(std::move(attempt), files, "Cannot move into place " + Full(target), error, Full(target));
        }
        ++attempt.Finished;
    }
    for (const std::string& path : note.Deletes) {
        Step();
        if (Try moved = CheckFolder(files); moved.Error != 0) return moved;
        const int error = _disk->Unlink(Full(path));
        if (error == 0) {
            ++attempt.Finished;
        } else if (error != ENOENT && error != ENOTDIR) {
            return Fail(std::move(attempt), files, "Cannot delete " + Full(path), error, Full(path));
        }
    }
    for (const std::string& folder : note.Folders) {
        std::string failed;
        if (Try moved = CheckFolder(files); moved.Error != 0) return moved;
        if (const int error = RemoveEmptied(Full(folder), changed, failed)) {
            return Fail(std::move(attempt), files, "Cannot delete " + failed, error);
        }
    }
    return attempt;
}

// The marks tell what is done: the folder filled beside holds its mark until it has taken the place, or until its files
// stand in the folder at the name for good, and while it holds it, it holds every file. Once it has taken the place,
// the mark is in the folder filled until what went is gone. Where it takes the place, or has taken it and what went
// is still beside it, a kill or a cut leaves the note to finish it. A mark in the folder at the name beside one in the
// folder beside is of a fill that moved its files in one by one, which a start goes on with.
Try Lander::TakePlace(const std::string& beside, const std::string& folder, const std::vector<std::string>& files,
                      std::set<std::string>& changed) {
    changed.insert({_folder, folder});
    if (IsRegularFile(MarkOf(beside))) {
        bool isPlaced = _placing.contains(beside) || IsRegularFile(MarkOf(folder));
        if (!isPlaced) {
            Step();
            if (Try moved = CheckFolder(files); moved.Error != 0) return moved;
            // Where the deletion removed the folder by now, the one filled takes the free name. Where the disk cannot
            // sync a folder's names, a cut may keep the deletion of what went, made in that folder, without the
            // exchange, made in the data folder, or the exchange without the names of the files filled: each file is
            // put in the folder at the name by itself, as where names cannot be exchanged.
            int error = !IsFolder(folder)                            ? ENOENT
                        : _canExchange && !_disk->LacksFolderSyncs() ? _disk->Exchange(beside, folder)
                                                                     : ENOSYS;
            if (error == ENOENT && !IsFolder(folder)) {
                Step();
                error = _disk->Rename(beside, folder);
            }
            isPlaced = IsExchangeRefused(error) && IsFolder(folder);
            if (isPlaced) {
                _canExchange = false;
            } else if (error != 0) {
                return Fail({}, files, "Cannot put in place " + folder, error);
            } else {
                // Before anything relies on the folder at the name being the one filled: a cut that undid the
                // exchange after its mark went would leave the folder filled beside for what went.
                Step();
                if (const int synced = SyncFolder(_folder)) {
                    return Fail({}, files, "Cannot sync the folder " + _folder, synced);
                }
            }
        }
        if (isPlaced) {
            // A deletion may still walk the folder at the name, and deletes what it listed there: the files put in
            // it are the folder beside's too, which keeps them until a later try, after that deletion had its time,
            // puts back what it took. A start, whose game ended, and a move, which renames in what stands, end it.
            const bool isFirst = !_placing.contains(beside);
            std::size_t placed = 0;
            if (Try put = PlaceInto(beside, folder, files, changed, isFirst, placed); put.Error != 0) return put;
            if (isFirst) _placing[beside] = _tries;
            if (_placing[beside] == _tries && !_isStart && !_isMoving) {
                _isPlacing = true;
                return {};
            }
            // A deletion that goes on takes more as they are put back: they are put back until a look finds none gone.
            for (int pass = 0; !isFirst && placed != 0 && pass < kMostFills; ++pass) {
                if (Try put = PlaceInto(beside, folder, files, changed, false, placed); put.Error != 0) return put;
            }
            // What the folder beside held stands for good in the folder before it stops telling that it holds all.
            Step();
            int error = _disk->Unlink(MarkOf(beside));
            if (error == 0) {
                Step();
                error = SyncFolder(beside);
            }
            if (error != 0 && error != ENOENT) return Fail({}, files, "Cannot delete " + MarkOf(beside), error);
            _placing.erase(beside);
        }
    }
    // What is beside the folder now is what went, as the deletion left it, which may still go on in it, or what is
    // left of the one filled once its files stand in the folder.
    std::string failed;
    if (IsFolder(beside)) {
        if (const int error = RemoveTree(beside, failed)) return Fail({}, files, "Cannot delete " + failed, error);
    }
    Step();
    if (const int error = _disk->Unlink(MarkOf(folder)); error != 0 && error != ENOENT && error != ENOTDIR) {
        return Fail({}, files, "Cannot delete " + MarkOf(folder), error);
    }
    return {};
}

// Each file takes its place through a twin of its own, as a landing's does, which a start deletes where a kill leaves
// it: a link to the file beside, or where the file system has none, a copy of its bytes.
Try Lander::PlaceInto(const std::string& beside, const std::string& folder, const std::vector<std::string>& files,
                      std::set<std::string>& changed, bool isAll, std::size_t& placed) {
    placed = 0;
    std::vector<std::string> folders;
    std::vector<std::string> others;
    if (const int error = Disk::ListTree(beside, folders, others, _disk.get())) {
        return Fail({}, files, "Cannot list " + beside, error);
    }
    for (const std::string& path : others) {
        if (path == MarkOf(beside)) continue;
        const std::string target = folder + path.substr(beside.size());
        // Each folder on the way to one is synced again, as one whose sync failed in an earlier pass is in doubt.
        for (std::string on = ParentFolder(target); on.size() > folder.size(); on = ParentFolder(on)) {
            if (!changed.insert(on).second) break;
        }
        if (!isAll && IsRegularFile(target)) continue;
        // One that stands there by a second name of the same file, put in before a quit, holds its bytes already: the
        // rename of a twin of that file over it would change nothing and leave the twin, whose bytes a later group
        // writing that twin's name would then write into the file that stands.
        struct stat placedAs {};
        struct stat besideAs {};
        if (lstat(target.c_str(), &placedAs) == 0 && lstat(path.c_str(), &besideAs) == 0 &&
            placedAs.st_dev == besideAs.st_dev && placedAs.st_ino == besideAs.st_ino) {
            continue;
        }
        // A deletion that walks the folder removes the folders on the way as it empties them: they are made again.
        Try put = PlaceFile(path, target, files);
        for (int again = 0; put.Error == ENOENT && again < kMostFills; ++again) put = PlaceFile(path, target, files);
        if (put.Error != 0) return put;
        ++placed;
    }
    std::string failed;
    if (const int error = Folders().Sync(failed, _eachStep)) return Fail({}, files, "Cannot sync " + failed, error);
    // Every file is in place for good before the folder beside can lose its mark.
    for (const std::string& synced : changed) {
        Step();
        if (const int error = SyncFolder(synced); error != 0 && error != ENOENT) {
            return Fail({}, files, "Cannot sync the folder " + synced, error);
        }
    }
    return {};
}

Try Lander::PlaceFile(const std::string& path, const std::string& target, const std::vector<std::string>& files) {
    if (const int error = Folders().Make(ParentFolder(target), Within(), _eachStep)) {
        return Fail({}, files, "Cannot create " + ParentFolder(target), error);
    }
    if (std::string failed; const int error = Folders().Sync(failed, _eachStep)) {
        return Fail({}, files, "Cannot sync the folder " + failed, error);
    }
    const std::string twin = TwinOf(target);
    struct stat status {};
    if (lstat(twin.c_str(), &status) == 0) {
        Step();
        if (const int error = _disk->Unlink(twin); error != 0 && error != ENOENT) {
            return Fail({}, files, "Cannot delete " + twin, error, target);
        }
    }
    Step();
    if (Try moved = CheckFolder(files); moved.Error != 0) return moved;
    int error = _disk->Link(path, twin);
    if (IsLinkRefused(error)) {
        std::string bytes;
        error = Disk::ReadFile(path, bytes);
        if (error == 0) {
            Step();
            error = _disk->WriteFile(twin, bytes);
        }
    }
    if (error != 0) return Fail({}, files, "Cannot write " + target, error, target);
    Step();
    if (Try moved = CheckFolder(files); moved.Error != 0) return moved;
    if (const int renamed = _disk->Rename(twin, target)) {
        return Fail({}, files, "Cannot move into place " + target, renamed, target);
    }
    return {};
}

int Lander::RemoveTree(const std::string& folder, std::string& failed) const {
    std::vector<std::string> folders;
    std::vector<std::string> others;
    int error = Disk::ListTree(folder, folders, others, _disk.get(), &failed);
    if (error == ENOENT) return 0;
    if (error != 0) return error;
    for (const std::string& path : others) {
        Step();
        if (error = _disk->Unlink(path); error != 0 && error != ENOENT) {
            failed = path;
            return error;
        }
    }
    for (const std::string& path : folders) {
        if (error = Folders().Remove(path, _eachStep); error != 0 && error != ENOENT) {
            failed = path;
            return error;
        }
    }
    return 0;
}

int Lander::RemoveBeside(const std::set<std::string>& named, std::vector<std::string>& deleted,
                         std::set<std::string>& changed, std::string& failed) const {
    std::vector<std::string> names;
    // What cannot be listed stays for a later start, and a fill writes its folder beside afresh.
    if (_disk->List(_folder, names) != 0) return 0;
    for (const std::string& name : names) {
        const std::string path = Full(name);
        if (!IsBesideFolder(path, _folder) || named.contains(path) || !IsFolder(path)) continue;
        if (const int error = RemoveTree(path, failed)) return error;
        deleted.push_back(path);
        changed.insert(_folder);
    }
    return 0;
}

int Lander::RemoveEmptied(const std::string& folder, std::set<std::string>& changed, std::string& failed) const {
    std::vector<std::string> emptied;
    std::vector<std::string> files;
    // What cannot be listed is left; the folders that hold it stay.
    Disk::ListTree(folder, emptied, files, _disk.get());
    // A twin that a try which died or was undone left there goes with the folder, which would stay for it.
    for (const std::string& path : files) {
        if (!FileOfTwin(path, _folder) || !IsRegularFile(path)) continue;
        Step();
        if (const int error = _disk->Unlink(path); error != 0 && error != ENOENT) {
            failed = path;
            return error;
        }
    }
    for (const std::string& path : emptied) {
        const int removeError = Folders().Remove(path, _eachStep);
        if (removeError == 0) {
            // What named the folder is what changed now.
            changed.erase(path);
            changed.insert(ParentFolder(path));
        } else if (removeError != ENOTEMPTY && removeError != ENOENT) {
            failed = path;
            return removeError;
        }
    }
    return 0;
}

int Lander::RemoveNote() {
    // Where the disk cannot sync a folder's names, a cut may keep the note's name after its removal, beside the twins
    // that later groups write at the names that it names, which a start would then take for its own: its bytes go
    // first, so that what a cut keeps of it is no whole note. So do those of each copy that a note written afresh took
    // the place of, to which a cut may give the name back too; while the note is followed, they are whole.
    if (_disk->LacksFolderSyncs()) {
        if (const int error = _disk->EmptyFile(_note); error != 0 && error != ENOENT) return error;
        while (!_oldNotes.empty()) {
            Step();
            if (const int error = _disk->EmptyOpened(_oldNotes.back())) return error;
            _oldNotes.pop_back();
        }
    }
    if (const int error = _disk->Unlink(_note); error != 0 && error != ENOENT) return error;
    return SyncFolder(_folder);
}

int Lander::SyncFolder(const std::string& folder) {
    const int error = _disk->SyncFolder(folder);
    if (error != 0 && error != ENOENT) _doubtful.insert(folder);
    return error;
}

// A change whose folder's sync failed may be undone by a cut whatever later syncs return, until the name changes
// again: what a note did there is undone, so that finishing it changes each name afresh. A twin takes back the file
// that it became, a deleted file comes back empty and a removed folder empty, each still named by the note.
int Lander::Redo(const LandingNote& note) {
    // A disk that has no sync for folders decides no name by a sync, and a cut there may keep a file moved back to its
    // twin without the move again: what stands is left as it is.
    if (_disk->LacksFolderSyncs()) return 0;
    for (const auto& [twin, target] : note.Renames) {
        // A folder filled beside that took its place goes back beside it, and takes it afresh.
        if (IsFolder(Full(twin)) || IsFolder(Full(target))) {
            // One whose files are put in the folder one at a time holds its own mark still, and has not taken it.
            if (!_doubtful.contains(_folder) || !IsRegularFile(MarkOf(Full(target))) ||
                IsRegularFile(MarkOf(Full(twin)))) {
                continue;
            }
            Step();
            int error = IsFolder(Full(twin)) ? _disk->Exchange(Full(target), Full(twin))
                                             : _disk->Rename(Full(target), Full(twin));
            // A folder that cannot be exchanged or renamed here took no place by a rename: its files were put in it
            // one at a time, and what is beside it now is what is left of the folder filled.
            if (IsExchangeRefused(error)) continue;
            if (error == 0) {
                Step();
                error = SyncFolder(_folder);
            }
            if (error != 0) return error;
            continue;
        }
        if (!_doubtful.contains(ParentFolder(Full(target))) || IsRegularFile(Full(twin))) continue;
        if (!IsRegularFile(Full(target))) continue;
        Step();
        if (const int error = _disk->Rename(Full(target), Full(twin))) return error;
    }
    for (const std::string& path : note.Deletes) {
        struct stat status {};
        if (!_doubtful.contains(ParentFolder(Full(path))) || lstat(Full(path).c_str(), &status) == 0) continue;
        Step();
        if (const int error = _disk->WriteFile(Full(path), ""); error != 0 && error != ENOENT) return error;
    }
    for (const std::string& folder : note.Folders) {
        struct stat status {};
        if (!_doubtful.contains(ParentFolder(Full(folder))) || lstat(Full(folder).c_str(), &status) == 0) continue;
        // A folder on the way that a deletion walking it removed meanwhile took this one with it.
        if (const int error = Folders().Make(Full(folder), Within(), _eachStep); error != 0 && error != ENOENT) {
            return error;
        }
    }
    return 0;
}

bool Lander::IsNoted(const LandingNote& note, const std::string& twin, std::string_view bytes) {
    const auto sum = note.Sums.find(twin);
    return sum == note.Sums.end() || SumOf(bytes) == sum->second;
}

bool Lander::HoldsNoted(const LandingNote& note, const std::string& twin, const std::string& path) {
    if (!note.Sums.contains(twin)) return true;
    std::string bytes;
    // One that cannot be read is taken for the note's, as a note without sums takes it.
    return Disk::ReadFile(path, bytes) != 0 || IsNoted(note, twin, bytes);
}

Changes Lander::ChangesOf(const LandingNote& note, std::vector<std::string>& messages) const {
    Changes changes;
    for (const auto& [twin, target] : note.Renames) {
        // A folder filled beside, until it takes its place, holds the bytes of every file of the folder.
        if (IsRegularFile(MarkOf(Full(twin)))) {
            std::vector<std::string> folders;
            std::vector<std::string> others;
            Disk::ListTree(Full(twin), folders, others);
            for (const std::string& path : others) {
                std::string bytes;
                if (path == MarkOf(Full(twin))) continue;
                if (const int error = Disk::ReadFile(path, bytes)) {
                    messages.push_back(fmt::format("Cannot read {}: {}", path, std::strerror(error)));
                    continue;
                }
                changes.Files.insert_or_assign(Full(target) + path.substr(Full(twin).size()), std::move(bytes));
            }
            continue;
        }
        // A twin that is gone was renamed before: the file holds its bytes.
        if (!IsRegularFile(Full(twin))) continue;
        std::string twinBytes;
        if (const int error = Disk::ReadFile(Full(twin), twinBytes)) {
            messages.push_back(fmt::format("Cannot read {}: {}", Full(twin), std::strerror(error)));
            continue;
        }
        // One of another try's is none of the note's: the file stands as it is.
        if (!IsNoted(note, twin, twinBytes)) continue;
        changes.Files.insert_or_assign(Full(target), std::move(twinBytes));
    }
    for (const std::string& path : note.Deletes) changes.Files.insert_or_assign(Full(path), std::nullopt);
    for (const std::string& folder : note.Folders) changes.Folders.insert(Full(folder));
    return changes;
}

}  // namespace orbika::platform
