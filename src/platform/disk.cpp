#include "platform/disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/descriptor.h"
#include "platform/folders.h"

namespace orbika::platform {
namespace {

// A failed call that left errno at zero still failed.
int LastError() { return errno != 0 ? errno : EIO; }

int Result(int status) { return status == 0 ? 0 : LastError(); }

// How the layer opens a file that it writes: a symlink or a FIFO at the name, which the layer never makes, is refused
// rather than written through or waited on (ELOOP, ENXIO). The name is the layer's own, and a landing's undo takes it
// back.
constexpr int kOwnName = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

}  // namespace

const SystemCalls& RealSystemCalls() {
    static constexpr SystemCalls kReal{
        .Open = [](const char* path, int flags, mode_t mode) { return open(path, flags, mode); },
        .Write = [](int file, const void* bytes, size_t count) { return write(file, bytes, count); },
        .DataSync = [](int file) { return fdatasync(file); },
        .SyncFolder = [](int folder) { return fsync(folder); },
        .Rename = [](const char* from, const char* to) { return std::rename(from, to); },
        .Unlink = [](const char* path) { return unlink(path); },
        .MakeFolder = [](const char* path, mode_t mode) { return mkdir(path, mode); },
        .RemoveFolder = [](const char* path) { return rmdir(path); },
        .Exchange = [](const char* from,
                       const char* to) { return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE); },
        .Lock = [](int file) { return flock(file, LOCK_EX | LOCK_NB); },
        .Link = [](const char* from, const char* to) { return link(from, to); },
        .Read = [](int file, void* bytes, size_t count) { return read(file, bytes, count); },
        .Look = [](const char* path, struct stat* status) { return stat(path, status); },
        .List =
            [](const char* folder, std::vector<std::string>* names) {
                DIR* listing = opendir(folder);
                if (listing == nullptr) return -1;
                errno = 0;
                while (const dirent* entry = readdir(listing)) {
                    const std::string_view name = entry->d_name;
                    if (name != "." && name != "..") names->emplace_back(name);
                }
                const int error = errno;
                closedir(listing);
                errno = error;
                return error == 0 ? 0 : -1;
            },
        .Truncate = [](int file, off_t length) { return ftruncate(file, length); },
        .Identify =
            [](int at, const char* path, int flags, struct statx* status) {
                return statx(at, path, flags, STATX_TYPE | STATX_INO | STATX_BTIME, status);
            },
    };
    return kReal;
}

std::string ParentFolder(const std::string& path) {
    // A folder at the top is held by the root, whose name keeps its slash.
    const std::size_t slash = path.rfind('/');
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool IsAtOrUnder(std::string_view path, std::string_view folder) {
    // The root alone keeps the slash that it ends in.
    const auto trimmed = [](std::string_view name) {
        if (name.size() > 1 && name.ends_with('/')) name.remove_suffix(1);
        return name;
    };
    path = trimmed(path);
    folder = trimmed(folder);
    return path.starts_with(folder) &&
           (path.size() == folder.size() || folder.ends_with('/') || path[folder.size()] == '/');
}

std::optional<std::string> RenamedUnder(std::string_view path, std::string_view from, std::string_view to) {
    if (!IsAtOrUnder(path, from)) return std::nullopt;
    // Without the slashes at their end, the root's own among them: the rest of a path then begins with its slash.
    const auto bare = [](std::string_view name) {
        while (name.ends_with('/')) name.remove_suffix(1);
        return name;
    };
    from = bare(from);
    std::string renamed(bare(to));
    renamed += path.substr(from.size());
    return renamed;
}

bool IsLinkRefused(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EXDEV || error == EMLINK;
}

int Disk::WriteAll(int file, std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t written = _calls.Write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return LastError();
        // A full network or user-space file system takes nothing rather than refusing.
        if (written == 0) return ENOSPC;
        if (written > 0) bytes.remove_prefix(written);
    }
    return 0;
}

int Disk::WriteFile(const std::string& path, std::string_view bytes) const { return WriteFile(path, bytes, O_TRUNC); }

int Disk::MakeFile(const std::string& path, std::string_view bytes) const { return WriteFile(path, bytes, O_EXCL); }

int Disk::WriteFile(const std::string& path, std::string_view bytes, int flags) const {
    const Descriptor file(_calls.Open(path.c_str(), O_WRONLY | O_CREAT | flags | kOwnName, 0600));
    if (!file) return LastError();
    if (const int error = WriteAll(file.Get(), bytes)) return error;
    return _isDurable ? Result(_calls.DataSync(file.Get())) : 0;
}

int Disk::AppendToFile(const std::string& path, std::string_view bytes) const {
    const Descriptor file(_calls.Open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | kOwnName, 0600));
    if (!file) return LastError();
    return WriteAll(file.Get(), bytes);
}

int Disk::SyncFile(const std::string& path) const {
    if (!_isDurable) return 0;
    const Descriptor file(_calls.Open(path.c_str(), O_RDONLY | O_CLOEXEC, 0));
    if (!file) return LastError();
    return Result(_calls.DataSync(file.Get()));
}

int Disk::EmptyFile(const std::string& path) const {
    const Descriptor file(_calls.Open(path.c_str(), O_WRONLY | O_TRUNC | kOwnName, 0));
    if (!file) return LastError();
    return _isDurable ? Result(_calls.DataSync(file.Get())) : 0;
}

Descriptor Disk::OpenToEmpty(const std::string& path) const {
    return Descriptor(_calls.Open(path.c_str(), O_WRONLY | kOwnName, 0));
}

int Disk::EmptyOpened(const Descriptor& file) const {
    if (_calls.Truncate == nullptr) return ENOSYS;
    if (const int error = Result(_calls.Truncate(file.Get(), 0))) return error;
    return _isDurable ? Result(_calls.DataSync(file.Get())) : 0;
}

int Disk::SyncFolder(const std::string& folder) const {
    if (!_isDurable) return 0;
    const Descriptor handle(_calls.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (!handle) return LastError();
    // A file system that has no sync for folders says so (EINVAL): its names are then as safe as it can make them,
    // and the sync counts as done, where every landing there failed for good.
    const int error = Result(_calls.SyncFolder(handle.Get()));
    if (error != EINVAL) return error;
    _lacksFolderSyncs = true;
    return 0;
}

int Disk::MakeFolders(const std::string& folder, std::set<std::string>& changed, std::vector<std::string>* made,
                      std::string_view within) const {
    // Where the name of each folder on the way ends, from the top.
    std::vector<std::size_t> ends;
    for (std::size_t at = folder.find('/', 1); at != std::string::npos; at = folder.find('/', at + 1))
        ends.push_back(at);
    if (!folder.empty()) ends.push_back(folder.size());
    // Each look walks the name down to its folder, so the deepest folder that stands is found by halves: a name many
    // folders deep costs a dozen looks, where one for each missing folder walked it over and over. Mostly the folder
    // stands, or only it is missing, as at a retry of one that cannot be made yet: those are looked at first. A
    // folder's folders stand wherever it does.
    std::string name = folder;
    std::size_t standing = 0;
    std::size_t missing = ends.size();
    for (int looks = 0; standing < missing; ++looks) {
        const std::size_t middle = looks < 2 ? missing - 1 : (standing + missing) / 2;
        const char cut = std::exchange(name[ends[middle]], '\0');
        struct stat status {};
        const bool stands = stat(name.c_str(), &status) == 0;
        name[ends[middle]] = cut;
        if (!stands) {
            missing = middle;
        } else if (!S_ISDIR(status.st_mode)) {
            return ENOTDIR;
        } else {
            standing = middle + 1;
        }
    }
    // A folder that goes between the looks and the first mkdir below it fails that mkdir too.
    const auto isWithin = [&](std::size_t end) { return end <= within.size(); };
    if (standing < static_cast<std::size_t>(std::ranges::count_if(ends, isWithin))) return ENOENT;
    const OwnFoldersLock* own = _ownFolders.load();
    // Nothing is made in one of the game's own folders that stands and that another game holds.
    if (own && standing > 0) {
        if (const int error = own->Reach(folder.substr(0, ends[standing - 1]))) return error;
    }
    for (std::size_t at = standing; at < ends.size(); ++at) {
        const std::string next = folder.substr(0, ends[at]);
        const bool isMade = _calls.MakeFolder(next.c_str(), 0700) == 0;
        if (!isMade && errno != EEXIST) return LastError();
        if (isMade && made) made->push_back(next);
        changed.insert(ParentFolder(next));
        // Found made by another meanwhile, it is looked at as one that stands.
        if (const int error = !own ? 0 : isMade ? own->Hold(next) : own->Reach(next)) {
            // Another game's, it is none of this game's to remove.
            if (isMade && made) made->pop_back();
            return error;
        }
    }
    return 0;
}

int Disk::HoldOwnFolderAgain(const std::string& folder) const {
    const OwnFoldersLock* own = _ownFolders.load();
    return own ? own->HoldAgain(folder) : 0;
}

int Disk::Rename(const std::string& from, const std::string& to) const {
    return Result(_calls.Rename(from.c_str(), to.c_str()));
}

int Disk::Exchange(const std::string& from, const std::string& to) const {
    if (_calls.Exchange == nullptr) return ENOSYS;
    return Result(_calls.Exchange(from.c_str(), to.c_str()));
}

int Disk::Unlink(const std::string& path) const { return Result(_calls.Unlink(path.c_str())); }

int Disk::Link(const std::string& from, const std::string& to) const {
    if (_calls.Link == nullptr) return ENOSYS;
    return Result(_calls.Link(from.c_str(), to.c_str()));
}

int Disk::Lock(int file) const {
    if (_calls.Lock == nullptr) return ENOLCK;
    return Result(_calls.Lock(file));
}

int Disk::RemoveFolder(const std::string& folder) const { return Result(_calls.RemoveFolder(folder.c_str())); }

int Disk::ListTree(const std::string& folder, std::vector<std::string>& folders, std::vector<std::string>& others,
                   const Disk* through, std::string* failed) {
    const Disk system(RealSystemCalls(), false);
    const Disk& disk = through != nullptr ? *through : system;
    folders = {folder};
    others.clear();
    int error = 0;
    for (std::size_t next = 0; next < folders.size() && error == 0; ++next) {
        const std::string listed = folders[next];
        std::vector<std::string> names;
        error = disk.List(listed, names);
        if (error != 0 && failed != nullptr) *failed = listed;
        for (const std::string& name : names) {
            // One that goes meanwhile is no folder.
            struct stat status {};
            const std::string path = listed + "/" + name;
            (lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) ? folders : others).push_back(path);
        }
    }
    // A folder's sub-folders sort after it.
    std::ranges::sort(folders, std::greater());
    return error;
}

int Disk::Read(const std::string& path, std::string& bytes, std::size_t mostBytes) const {
    bytes.clear();
    // A FIFO that nothing writes reads as empty, rather than waiting for a writer.
    const Descriptor file(_calls.Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0));
    if (!file) return LastError();
    const auto readSome = _calls.Read ? _calls.Read : RealSystemCalls().Read;
    char buffer[16 * 1024];
    while (const ssize_t count = readSome(file.Get(), buffer, sizeof buffer)) {
        if (count < 0 && errno != EINTR) return LastError();
        if (count <= 0) continue;
        if (static_cast<std::size_t>(count) > mostBytes - bytes.size()) return EFBIG;
        bytes.append(buffer, count);
    }
    return 0;
}

int Disk::Status(const std::string& path, struct stat& status) const {
    const Descriptor file(_calls.Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0));
    if (!file) return LastError();
    return fstat(file.Get(), &status) == 0 ? 0 : LastError();
}

int Disk::Look(const std::string& path, struct stat& status) const {
    const auto look = _calls.Look ? _calls.Look : RealSystemCalls().Look;
    return look(path.c_str(), &status) == 0 ? 0 : LastError();
}

std::optional<FolderIdentity> Disk::Identify(const std::string& path, bool isFollowed) const {
    return Identified(AT_FDCWD, path.c_str(), isFollowed ? 0 : AT_SYMLINK_NOFOLLOW);
}

std::optional<FolderIdentity> Disk::Identify(int descriptor) const { return Identified(descriptor, "", AT_EMPTY_PATH); }

std::optional<FolderIdentity> Disk::Identified(int at, const char* path, int flags) const {
    const auto identify = _calls.Identify ? _calls.Identify : RealSystemCalls().Identify;
    struct statx status {};
    if (identify(at, path, flags, &status) != 0 || !S_ISDIR(status.stx_mode)) return std::nullopt;
    FolderIdentity identity{.Device = makedev(status.stx_dev_major, status.stx_dev_minor), .Inode = status.stx_ino};
    if ((status.stx_mask & STATX_BTIME) != 0) {
        identity.BornSeconds = status.stx_btime.tv_sec;
        identity.BornNanoseconds = status.stx_btime.tv_nsec;
    }
    return identity;
}

bool Disk::IsDiskGone(const std::string& folder, dev_t device, std::optional<dev_t>& mountPoint) const {
    std::vector<std::string> names;
    for (std::string path = folder;;) {
        struct stat status {};
        if (Look(path, status) == 0) {
            // A folder with anything in it at the name is another put there, which is no mount point left empty.
            if (!S_ISDIR(status.st_mode) || (path == folder && (List(path, names) != 0 || !names.empty())))
                return false;
            if (status.st_dev == device) return false;
            if (!mountPoint) mountPoint = status.st_dev;
            return status.st_dev == *mountPoint;
        }
        std::string parent = ParentFolder(path);
        if (parent == path) return false;
        path = std::move(parent);
    }
}

int Disk::List(const std::string& folder, std::vector<std::string>& names) const {
    names.clear();
    const auto list = _calls.List ? _calls.List : RealSystemCalls().List;
    if (list(folder.c_str(), &names) == 0) return 0;
    names.clear();
    return LastError();
}

int Disk::ReadFile(const std::string& path, std::string& bytes, std::size_t mostBytes) {
    return Disk(RealSystemCalls(), false).Read(path, bytes, mostBytes);
}

int NewFolders::RemoveLeftOver(std::string& failed, const Step& step) {
    while (!_unremoved.empty()) {
        const std::string folder = *_unremoved.rbegin();
        const int error = Remove(folder, step);
        if (error != 0 && error != ENOENT && error != ENOTEMPTY) {
            failed = folder;
            return error;
        }
        // One that holds a file by then stays, and its name is synced again, as is the removal of one that went.
        if (error != ENOTEMPTY) std::erase_if(_unsynced, [&](const std::string& f) { return IsAtOrUnder(f, folder); });
        _unsynced.insert(ParentFolder(folder));
        _synced.erase(ParentFolder(folder));
        _unremoved.erase(folder);
    }
    return 0;
}

void NewFolders::LetGo(const std::string& folder) {
    const auto isWithin = [&](const std::string& path) { return IsAtOrUnder(path, folder); };
    std::erase_if(_unremoved, isWithin);
    std::erase_if(_unsynced, isWithin);
}

int NewFolders::Make(const std::string& folder, std::string_view within, const Step& step) {
    if (step) step();
    std::set<std::string> changed;
    const int error = _disk.MakeFolders(folder, changed, &_made, within);
    for (const std::string& parent : changed) _synced.erase(parent);
    _changed.merge(changed);
    return error;
}

int NewFolders::Sync(std::string& failed, const Step& step) {
    std::set<std::string> folders = _changed;
    folders.insert(_unsynced.begin(), _unsynced.end());
    for (const std::string& folder : folders) {
        if (!_synced.contains(folder)) {
            if (step) step();
            const int error = _disk.SyncFolder(folder);
            // One that an earlier try left and that went since holds nothing to rely on.
            if (error != 0 && (error != ENOENT || _changed.contains(folder))) {
                failed = folder;
                return error;
            }
            if (error == 0) _synced.insert(folder);
        }
        _unsynced.erase(folder);
    }
    return 0;
}

void NewFolders::Undo() {
    for (auto folder = _made.rbegin(); folder != _made.rend(); ++folder) {
        if (const int error = Remove(*folder); error != 0 && error != ENOENT) {
            _unremoved.insert(*folder);
        } else {
            Removed(*folder);
        }
    }
    _made.clear();
}

int NewFolders::RemoveMade(const std::string& folder) {
    const int error = Remove(folder);
    if (error == 0 || error == ENOENT) Removed(folder);
    return error;
}

void NewFolders::Removed(const std::string& folder) {
    // A folder removed is none to sync.
    std::erase_if(_unsynced, [&](const std::string& path) { return IsAtOrUnder(path, folder); });
    _unsynced.insert(ParentFolder(folder));
    _synced.erase(ParentFolder(folder));
}

int NewFolders::Remove(const std::string& folder, const Step& step) const {
    if (step) step();
    const int error = _disk.RemoveFolder(folder);
    // A folder that holds anything tells so by either, as the system likes.
    return error == EEXIST ? ENOTEMPTY : error;
}

std::vector<std::string> NewFolders::Forget() {
    _changed.clear();
    _synced.clear();
    return std::exchange(_made, {});
}

}  // namespace orbika::platform
