#include "platform/folders.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/descriptor.h"
#include "platform/disk.h"
#include "platform/landing.h"
#include "platform/landing_note.h"
#include "platform/lock_file.h"
#include "platform/log.h"

namespace orbika::platform {

namespace fs = std::filesystem;

std::string FindAssetsFolder() {
    constexpr std::string_view kProgram = "/proc/self/exe";
    std::error_code unread;
    const fs::path program = fs::read_symlink(kProgram, unread);
    if (unread) {
        // As in a container or a chroot that never mounted /proc: the player can mend that, not the game.
        throw std::runtime_error(
            fmt::format("cannot find the game's assets: {}, which tells where the program is, cannot be read ({}): "
                        "start the game where /proc is mounted and may be read",
                        kProgram, std::strerror(unread.value())));
    }
    for (fs::path folder = program.parent_path(); folder.has_relative_path(); folder = folder.parent_path()) {
        if (fs::is_directory(folder / "assets")) return folder / "assets";
    }
    throw std::runtime_error(fmt::format("there is no assets folder beside or above {}", program.string()));
}

std::string DefaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return fs::path(data) / "orbika";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/orbika";
    throw std::runtime_error("there is no home folder to save in; name a folder with --data-dir");
}

TemporaryFolder::TemporaryFolder() : _path(fs::temp_directory_path() / "orbika-XXXXXX") {
    if (!mkdtemp(_path.data())) {
        throw std::runtime_error(fmt::format("cannot create {}: {}", _path, std::strerror(errno)));
    }
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

FolderLock::FolderLock(std::string folder, const Disk& disk) : _folder(std::move(folder)), _disk(disk) {
    switch (const int error = Take()) {
        case 0: break;
        case EWOULDBLOCK:
            if (_holder.empty()) {
                throw std::runtime_error(fmt::format(
                    "another game is already running on the data folder {}: close that game first", _folder));
            }
            throw std::runtime_error(
                fmt::format("another game is already running on the data folder {}: its lock file "
                            "{} names {}",
                            _folder, kLockFileName, _holder));
        // A file where the folder or one above it should be is a wrong path, which no room on the disk mends.
        case ENOTDIR:
            throw std::runtime_error(
                fmt::format("cannot write to the data folder {}: {}", _folder, std::strerror(ENOTDIR)));
        default:
            if (_held && _lockFile->IsSystemLocked()) {
                // Locked by the system: kept from the games that lock meanwhile, and written once the lock file can
                // be made.
                Log::Warning(
                    "The data folder {} cannot take its lock file {} ({}): what the game saves waits until it can",
                    _folder, kLockFileName, std::strerror(error));
            } else if (_lockFile) {
                // Read as any folder is, and written once the lock file can be made.
                Log::Warning(
                    "The data folder {} cannot lock, nor take a lock file ({}): what the game saves waits "
                    "until it can",
                    _folder, std::strerror(error));
            } else {
                _isLate = true;
                Log::Warning("The data folder {} cannot be made or opened yet: what the game saves waits for it",
                             _folder);
            }
    }
}

int FolderLock::Take() {
    const std::lock_guard lock(_disk.Changing());
    return TakeInLanding();
}

int FolderLock::TryTake() {
    std::unique_lock lock(_disk.Changing(), std::try_to_lock);
    return lock ? TakeInLanding() : _told.load();
}

int FolderLock::TakeInLanding() {
    _told = TakeLocked();
    return _told;
}

int FolderLock::TakeLocked() {
    if (_held) {
        if (const std::optional<int> held = StillHeld()) return *held;
    }
    if (_state == State::AnotherHolds && !IsAnotherGameIn()) _state = State::AnotherEnded;
    if (_state == State::AnotherHolds) return EWOULDBLOCK;
    if (_state == State::AnotherEnded) return EOWNERDEAD;
    if (_state == State::Replaced) return ENOTRECOVERABLE;
    if (_state == State::Gone) return ESTALE;
    if (const int error = MakeFolder()) return error;
    const int error = LockFolder();
    // A game that started before the folder could be taken finds what another game left there: once that game has
    // ended, this run cannot be saved there.
    if (error == EWOULDBLOCK && _isLate && !IsAnotherGameIn()) _state = State::AnotherEnded;
    return _state == State::AnotherEnded ? EOWNERDEAD : error;
}

bool FolderLock::IsAtItsName() const { return IsHeldAtName() == 0; }

bool FolderLock::IsHeldOffItsName() const { return _held && IsHeldAtName() != 0; }

int FolderLock::IsHeldAtName() const {
    struct stat own {};
    struct stat named {};
    if (!_held || fstat(_held.Get(), &own) != 0) return ESTALE;
    if (const int error = _disk.Look(_folder, named)) return error == ENOENT || error == ENOTDIR ? ESTALE : error;
    return named.st_dev == own.st_dev && named.st_ino == own.st_ino ? 0 : ESTALE;
}

std::optional<int> FolderLock::StillHeld() {
    if (const int error = IsHeldAtName(); error == 0) {
        // Deleted, the lock file is made again; taken meanwhile by another game, the folder is that game's.
        const int marked = Mark();
        return marked != 0 || _state != State::Unfilled ? marked : ESTALE;
    } else if (error != ESTALE) {
        // Not told which folder the name stands for: the lock stays, and nothing lands meanwhile.
        return error;
    }
    // The disk that holds it taken out and put back, which the system gives another device number as this holds the
    // one that went: the folder at the name is this one, of the same inode and birth. Gone with that disk, its mount
    // point left standing, it is waited for, and nothing is made in its place.
    if (_heldIdentity) {
        const std::optional<FolderIdentity> named = _disk.Identify(_folder, /*isFollowed=*/true);
        if (named && named->IsSameFolder(*_heldIdentity)) return HoldAgain();
        if (_disk.IsDiskGone(_folder, _heldIdentity->Device, _mountPoint)) return kDiskGone;
    }
    // Moved away, deleted or unmounted: the name stands for a folder that this game never locked, or none.
    LetGoOfItGone();
    return std::nullopt;
}

namespace {

// A sync that could not open the folder, as one that the game may write in but not read, which no sync can reach.
bool NoSyncReaches(int error) { return error == EACCES || error == EPERM; }

}  // namespace

// By the rule of every folder that the layer makes (NewFolders). Those made before a mkdir failed stay, with the
// folders that hold them still to sync, so that a retry of a folder that cannot be made yet costs one mkdir, however
// deep its name. What waits for the next try is the lock's own, as it holds no folder meanwhile: the data folder's
// own name and the folders above it, which an undo of a sync that failed left.
int FolderLock::MakeFolder() {
    NewFolders& folders = _disk.Folders();
    std::string failed;
    if (const int error = folders.RemoveLeftOver(failed)) return error;
    if (const int error = folders.Make(_folder)) return error == EEXIST ? ENOTDIR : error;
    // One taken late may have been put at its name by anyone since the game started, as an empty folder in the place of
    // one moved away, and never synced into the folder that holds it: it is, as one that this makes is. One found
    // standing in a folder that the game may not open to sync is relied on as one found at the start is. A sync that
    // failed may have dropped the name whatever later syncs return: the folder goes once the lock holds it (Mark),
    // whatever later tries find meanwhile.
    if (const std::string held = ParentFolder(_folder); _isLate && !folders.IsChanged(held)) {
        if (const int error = _disk.SyncFolder(held); error != 0 && !NoSyncReaches(error)) {
            folders.LeaveUnsynced(held);
            _unsureName = error;
        }
    }
    // Made in a folder that the game may not open to sync, which no sync can reach, it is relied on as one found there
    // is, as the run could save nothing else: the folder that holds it, or any above it on its way.
    int error = folders.Sync(failed);
    while (NoSyncReaches(error) && failed != _folder && IsAtOrUnder(_folder, failed)) {
        folders.RelyOn(failed);
        error = folders.Sync(failed);
    }
    if (error != 0) {
        folders.Undo();
        return error;
    }
    _madeLast = folders.Forget();
    return 0;
}

namespace {

// The folder opened to take its lock, with the lock's error, or the error of the open where it could not be opened.
// A read-only descriptor takes the lock in a folder that refuses writes too. One that may be entered but not listed,
// as of mode 0300, cannot be opened so, though its files are read as any are: it is held by a descriptor that only
// names it, which no lock reaches (EACCES), and by the lock file alone.
int OpenLocked(const std::string& path, const Disk& disk, Descriptor& folder, int& locked) {
    folder = Descriptor(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    int error = folder ? 0 : errno != 0 ? errno : EIO;
    locked = EACCES;
    if (error == EACCES) {
        folder = Descriptor(open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        error = folder ? 0 : errno != 0 ? errno : EIO;
    } else if (error == 0) {
        locked = disk.Lock(folder.Get());
    }
    return error;
}

}  // namespace

int FolderLock::LockFolder() {
    // The folder itself is locked, so that deleting its files cannot let a second game in.
    Descriptor folder;
    int error = 0;
    if (const int opened = OpenLocked(_folder, _disk, folder, error)) return opened;
    // A lock that failed is no lock. Where the file system cannot lock (ENOLCK on a share without its lock service,
    // EOPNOTSUPP, ENOSYS), the lock file alone keeps the other games out.
    if (error == EWOULDBLOCK) {
        _state = State::AnotherHolds;
        _lockFile.reset();
        return EWOULDBLOCK;
    }
    // Once for each folder, whose lock file stays made between tries.
    if (error != 0 && !_lockFile) {
        Log::Warning("The data folder {} cannot lock ({}): the lock file {} in it keeps other games out", _folder,
                     std::strerror(error), kLockFileName);
    }
    // The lock file says whether the system locks the folder for this game, as the other games judge it by that.
    if (_lockFile && _lockFile->IsSystemLocked() != (error == 0)) _lockFile.reset();
    if (!_lockFile) _lockFile = std::make_unique<LockFile>(_folder, _disk, error == 0);
    _held = std::move(folder);
    _heldIdentity = _disk.Identify(_held.Get());
    _mountPoint.reset();
    return Mark();
}

int FolderLock::HoldAgain() {
    // The descriptor of the folder as the disk that went held it, whose lock is let go first.
    _held = Descriptor();
    Descriptor folder;
    int locked = 0;
    if (const int opened = OpenLocked(_folder, _disk, folder, locked)) return opened;
    if (locked == EWOULDBLOCK) {
        // Taken by another game once its disk was back, before this game looked.
        _lockFile.reset();
        Release();
        _state = State::AnotherHolds;
        return EWOULDBLOCK;
    }
    if (_lockFile && _lockFile->IsSystemLocked() != (locked == 0)) _lockFile.reset();
    _held = std::move(folder);
    _heldIdentity = _disk.Identify(_held.Get());
    _mountPoint.reset();
    return Mark();
}

// A game whose own file system cannot lock sees no lock of the system, only the lock file: one that locks makes it
// too, and heeds it, so that two mounts of one share, of which one cannot lock, never let two games in.
int FolderLock::Mark() {
    // Made again once a fill that could not remove the folder has deleted it: the system tells whether it still locks
    // the folder for this game.
    if (!_lockFile) _lockFile = std::make_unique<LockFile>(_folder, _disk, _disk.Lock(_held.Get()) == 0);
    // A folder taken late that holds anything is refused before this game puts anything there, and again once the
    // lock file is held, which another game may have let go of in between. One that cannot be listed is tried again,
    // and its lock file, once taken, kept meanwhile.
    int error = !_isMarked && _isLate ? RefuseARecord() : 0;
    if (error == 0) error = _lockFile->Take(&_holder);
    if (error == 0 && !_isMarked) {
        // What a game that died as it took a lock file left there holds no record of a game, and goes.
        _lockFile->RemoveLeftOver();
        if (_isLate) error = RefuseARecord();
        // A folder whose name a failed sync may have dropped, as one put at it empty, or with the lock's names of a
        // game that ended before it saved anything, which are gone now, holds nothing but this game's lock file: it
        // goes with it, by the rule of every folder that the layer makes, and is made afresh at once, its name synced,
        // and taken as this one was. A removal that the disk failed is tried again by the next take, the folder held
        // meanwhile without its lock file. One that holds anything else, as a name that a game of another machine
        // left or one put in it meanwhile, or that cannot be removed, as a mount point, stays, and is taken so.
        if (error == 0 && _unsureName != 0 && !HoldsAnything()) {
            const int unsure = std::exchange(_unsureName, 0);
            _lockFile.reset();
            if (const int removed = _disk.Folders().RemoveMade(_folder); removed == EIO) {
                _unsureName = unsure;
                return removed;
            } else if (removed != 0) {
                return Mark();
            }
            Release();
            error = MakeFolder();
            if (error == 0) error = LockFolder();
            // Not held, it is gone until a later take makes it, rather than held unfilled.
            if (!_held && _state == State::Unfilled) _state = State::Gone;
            return error;
        }
    }
    if (error == EWOULDBLOCK) {
        // Deleted while it is this game's.
        _lockFile.reset();
        Release();
        _state = State::AnotherHolds;
        return EWOULDBLOCK;
    }
    // Not held until the lock file is made, but for the system's lock, where there is one, which keeps the folder
    // meanwhile from the games that lock. The folder stays open all the same, so that one put at its name meanwhile,
    // which this game never read, is told from it, as it is where the system locks.
    if (error == 0) _isMarked = true;
    return error;
}

void FolderLock::LetGoOfItGone() {
    // Its lock file went with it, as did the folder that the line names: a folder made again takes one afresh.
    Release();
    _lockFile.reset();
    _state = State::Gone;
}

void FolderLock::Release() {
    // What a landing left for the next one in the folder that this held is no business of a folder at its name.
    if (_held) _disk.Folders().LetGo(_folder);
    _held = Descriptor();
    _heldIdentity.reset();
    _mountPoint.reset();
    _isMarked = false;
    _unsureName = 0;
}

namespace {

// Whether the folder holds any name but those that the test tells to be nothing, with the error that kept it from
// being listed.
int HoldsAnythingBut(const Disk& disk, const std::string& folder, bool (*isNothing)(std::string_view), bool& holds) {
    std::vector<std::string> names;
    const int error = disk.List(folder, names);
    holds = error != 0 || !std::ranges::all_of(names, isNothing);
    return error;
}

}  // namespace

bool FolderLock::IsAnotherGameIn() const {
    // Held by the system's lock of another game, or named by a lock file that may be that game's. A lock taken here
    // is let go at once, with the descriptor, and is judged with as a start judges with its own.
    Descriptor folder;
    int locked = 0;
    if (const int opened = OpenLocked(_folder, _disk, folder, locked)) return opened != ENOENT && opened != ENOTDIR;
    if (locked == EWOULDBLOCK) return true;
    return IsLockFileOfAGameThatMayRun(_folder, _disk, locked == 0);
}

bool FolderLock::HoldsAnything() const {
    bool holds = true;
    HoldsAnythingBut(
        _disk, _folder, [](std::string_view name) { return name == kLockFileName; }, holds);
    return holds;
}

int FolderLock::RefuseARecord() const {
    bool holds = true;
    const int error = HoldsAnythingBut(_disk, _folder, IsLockFileName, holds);
    return error != 0 ? error : holds ? EWOULDBLOCK : 0;
}

int FolderLock::TakeAgain(const std::function<int()>& fill) {
    // Until it is filled, the folder made again is not this game's whole folder yet.
    if (const int error = TakeInLanding(); error != ESTALE) return error;
    if (!_held) {
        // What the folder held is in none at its name now: one that holds anything is another game's, or another
        // run's.
        _state = State::Whole;
        _isLate = true;
        _madeLast.clear();
        if (int error = TakeLocked()) {
            // No game holds the folder at the name, which holds what this game never put there.
            if (_state == State::AnotherEnded) {
                _state = State::Replaced;
                error = ENOTRECOVERABLE;
            }
            // Locked by the system while its lock file waits, it is held unfilled, and filled once that is made.
            if (_held) _state = State::Unfilled;
            if (_state == State::Whole) _state = State::Gone;
            _told = _state == State::Gone || _state == State::Unfilled ? ESTALE : error;
            return error;
        }
    }
    _state = State::Unfilled;
    const int error = fill();
    if (error == 0) {
        _state = State::Whole;
        _told = 0;
        return 0;
    }
    // Let go and removed, or kept unfilled: gone, either way, until a later fill.
    _told = ESTALE;
    // Emptied by the undo of the fill's try, the folders that this made for it go, the deepest first, by the rule of
    // every folder that the layer removes: the next take syncs the folder that held each, before any note, also where
    // it makes nothing as one was put at the name meanwhile. One that still holds anything, as a twin that could not
    // be deleted, stays this game's, for the next fill to land in.
    for (auto made = _madeLast.rbegin(); made != _madeLast.rend(); ++made) {
        // The lock file goes with a folder that holds nothing else, and is made again at once where the folder stays,
        // as a mount point or one that the game may not remove does: a game that cannot lock is kept out of it all
        // along, but for the one call that removes it. Such a folder stays this game's until a fill lands in it, with
        // no removal tried again, so that no later fill that fails opens that moment again.
        const bool isLockFileDeleted = *made == _folder && !HoldsAnything();
        if (isLockFileDeleted) _lockFile.reset();
        // One that went meanwhile by another's hand is removed all the same, and the folders above it go too.
        if (const int removed = _disk.Folders().RemoveMade(*made); removed != 0 && removed != ENOENT) {
            if (isLockFileDeleted) {
                Mark();
                _madeLast.clear();
            }
            return error;
        }
        if (*made != _folder) continue;
        LetGoOfItGone();
    }
    _madeLast.clear();
    return error;
}

FolderLock::~FolderLock() {
    // The lock file goes first, while the folder is still this game's. No landing comes after the lock's end.
    _lockFile.reset();
    _held = Descriptor();
}

OwnFoldersLock::OwnFoldersLock(std::string folder, const Disk& disk) : _folder(std::move(folder)), _disk(disk) {
    struct stat data {};
    if (stat(_folder.c_str(), &data) == 0) {
        _data = {data.st_dev, data.st_ino};
        for (const std::string_view name : OwnFoldersOfTheirOwnNames()) {
            const std::string path = (fs::path(_folder) / name).string();
            Descriptor own(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            struct stat status {};
            if (!own || fstat(own.Get(), &status) != 0) continue;
            if (HoldLocked(std::move(own), status) != EWOULDBLOCK) continue;
            std::error_code unread;
            if (!fs::is_symlink(path, unread)) {
                throw std::runtime_error(fmt::format(
                    "another game is already running on the folder {}, which a link of its data folder reaches: close "
                    "that game first",
                    path));
            }
            const fs::path reached = fs::canonical(path, unread);
            throw std::runtime_error(
                fmt::format("another game is already running on the folder {}, which {} reaches: close that game first",
                            unread ? path : reached.string(), path));
        }
    }
    _disk.HoldFoldersMadeBy(this);
}

OwnFoldersLock::~OwnFoldersLock() { _disk.HoldFoldersMadeBy(nullptr); }

int OwnFoldersLock::Hold(const std::string& made) const {
    struct stat status {};
    if (stat(made.c_str(), &status) != 0) return 0;
    // The data folder, made again in play, is held by its own lock.
    struct stat data {};
    if (stat(_folder.c_str(), &data) == 0 && data.st_dev == status.st_dev && data.st_ino == status.st_ino) return 0;
    // At the top of the data folder: one of them, or one that a fill makes beside one of them at its twin's name and
    // then puts at its name.
    struct stat parent {};
    const bool isAtTop =
        stat(ParentFolder(made).c_str(), &parent) == 0 && parent.st_dev == data.st_dev && parent.st_ino == data.st_ino;
    const std::string named = fs::path(made).filename().string();
    for (const std::string_view name : OwnFoldersOfTheirOwnNames()) {
        const bool isOwnName = isAtTop && (named == name || named == TwinOf(name));
        struct stat own {};
        const std::string path = (fs::path(_folder) / name).string();
        const bool isReached =
            stat(path.c_str(), &own) == 0 && own.st_dev == status.st_dev && own.st_ino == status.st_ino;
        if (!isOwnName && !isReached) continue;
        Descriptor opened(open(made.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        struct stat held {};
        if (!opened || fstat(opened.Get(), &held) != 0 || held.st_dev != status.st_dev ||
            held.st_ino != status.st_ino) {
            return 0;
        }
        return HoldLocked(std::move(opened), held);
    }
    return 0;
}

int OwnFoldersLock::Reach(const std::string& folder) const {
    if (!IsAtOrUnder(folder, _folder) || folder.size() <= _folder.size() + 1) return 0;
    const std::string relative = folder.substr(_folder.size() + 1);
    const std::string name = relative.substr(0, relative.find('/'));
    const std::vector<std::string_view> names = OwnFoldersOfTheirOwnNames();
    if (std::ranges::find(names, name) == names.end()) return 0;
    const std::string path = (fs::path(_folder) / name).string();
    Descriptor opened(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat status {};
    // One that is not there is made on the way, and held as it is made.
    if (!opened || fstat(opened.Get(), &status) != 0) return 0;
    // The data folder itself, made again in play, which a link at their name may reach, is held by its own lock.
    struct stat data {};
    if (stat(_folder.c_str(), &data) == 0 && data.st_dev == status.st_dev && data.st_ino == status.st_ino) return 0;
    return HoldLocked(std::move(opened), status);
}

int OwnFoldersLock::HoldAgain(const std::string& folder) const {
    Descriptor opened(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat status {};
    if (!opened || fstat(opened.Get(), &status) != 0) return 0;
    return HoldLocked(std::move(opened), status, /*isAgain=*/true);
}

int OwnFoldersLock::HoldLocked(Descriptor own, const struct stat& status, bool isAgain) const {
    const std::lock_guard lock(_mutex);
    // A folder held that is removed since, as one that a try made and its undo removed, is let go: each try of a disk
    // that refuses what lands makes it afresh, and a descriptor kept for each would pile up for as long as it refuses.
    std::erase_if(_held, [](const Held& held) {
        struct stat now {};
        return fstat(held.Folder.Get(), &now) == 0 && now.st_nlink == 0;
    });
    const std::optional<FolderIdentity> identity = _disk.Identify(own.Get());
    if (isAgain) {
        // The descriptor of the disk that went, whose lock holds no folder at the name, is let go first: it keeps the
        // device number of that disk from being given to another.
        std::erase_if(_held, [&](const Held& held) {
            return held.Identity && identity && held.Identity->IsSameFolder(*identity);
        });
    } else {
        // Two links to one folder, or one to the data folder, which its own lock holds, take no second lock of it,
        // which the system would refuse to this very game.
        const auto isIt = [&](const Held& held) { return held.Device == status.st_dev && held.Inode == status.st_ino; };
        if (_data == std::pair{status.st_dev, status.st_ino} || std::ranges::any_of(_held, isIt)) return 0;
    }
    if (identity) {
        if (const int refused = Refusal(*identity, own)) return refused;
    }
    const int error = _disk.Lock(own.Get());
    if (error == EWOULDBLOCK) {
        if (identity) _refused.push_back({.Folder = *identity});
        return error;
    }
    _held.push_back({.Folder = std::move(own), .Device = status.st_dev, .Inode = status.st_ino, .Identity = identity});
    return 0;
}

int OwnFoldersLock::Refusal(const FolderIdentity& identity, const Descriptor& folder) const {
    // On a disk put back again under yet another number, it is the same folder, and still that game's.
    const auto refused =
        std::ranges::find_if(_refused, [&](const Refused& r) { return r.Folder.IsSameFolder(identity); });
    if (refused == _refused.end()) return 0;
    if (refused->IsEnded) return EOWNERDEAD;
    // A lock taken here is let go with the descriptor, by the caller: the folder holds what that game saved.
    if (_disk.Lock(folder.Get()) == EWOULDBLOCK) return EWOULDBLOCK;
    refused->IsEnded = true;
    return EOWNERDEAD;
}

}  // namespace orbika::platform
