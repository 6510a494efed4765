#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/disk.h"

namespace orbika::test {

// The real system calls, but for those that a test replaces to make them fail, wait or be watched.
template <class Replace>
platform::SystemCalls RealCallsBut(Replace replace) {
    platform::SystemCalls calls = platform::RealSystemCalls();
    replace(calls);
    return calls;
}

// A read of one file fails, at its open or at its read, while the error is set: as a file owned by another user, or
// of mode 000, does to a game that is not root, and a failing disk to any. A path that ends in a slash refuses every
// file under that folder, as one that the game may not enter.
struct ReadRefusal {
    std::string Path;
    std::atomic<int> Error = 0;
    std::atomic<bool> AtOpen = false;
    // A folder's files cannot even be looked at, as in one that the game may not enter: a missing file is no answer.
    std::atomic<bool> AtLook = false;
    // The descriptor whose next read fails.
    std::atomic<int> Opened = -1;
};
inline ReadRefusal refusedRead;

// From now on the file's reads fail, at its open or else at its first read; with `atLook`, a folder's files cannot
// be looked at either.
inline void RefuseARead(std::string path, int error, bool atOpen = true, bool atLook = false) {
    refusedRead.Path = std::move(path);
    refusedRead.AtOpen = atOpen;
    refusedRead.AtLook = atLook;
    refusedRead.Opened = -1;
    refusedRead.Error = error;
}

// No read fails, and nothing of the last refusal is left for the next: a descriptor that it opened, whose number a
// later open may be given, fails no read of that file. The path, which a game still running may be comparing, is
// looked at only while a read is refused.
inline void RefuseNoRead() {
    refusedRead.Error = 0;
    refusedRead.AtOpen = false;
    refusedRead.AtLook = false;
    refusedRead.Opened = -1;
}

// The calls of `Base`, but for the reads that refusedRead refuses.
template <const platform::SystemCalls& (*Base)()>
const platform::SystemCalls& RefusingAReadOf() {
    static const platform::SystemCalls calls = [] {
        platform::SystemCalls refusing = Base();
        refusing.Open = [](const char* path, int flags, mode_t mode) {
            const auto isNamed = [name = std::string_view(path)] {
                return refusedRead.Path.ends_with('/') ? name.starts_with(refusedRead.Path) : name == refusedRead.Path;
            };
            const bool isRefused =
                refusedRead.Error != 0 && (flags & O_ACCMODE) == O_RDONLY && (flags & O_DIRECTORY) == 0 && isNamed();
            if (isRefused && refusedRead.AtOpen) {
                errno = refusedRead.Error;
                return -1;
            }
            const int file = Base().Open(path, flags, mode);
            if (isRefused) refusedRead.Opened = file;
            return file;
        };
        refusing.Look = [](const char* path, struct stat* status) {
            if (refusedRead.Error != 0 && refusedRead.AtLook && refusedRead.Path.ends_with('/') &&
                std::string_view(path).starts_with(refusedRead.Path)) {
                errno = refusedRead.Error;
                return -1;
            }
            const auto look = Base().Look ? Base().Look : platform::RealSystemCalls().Look;
            return look(path, status);
        };
        refusing.Read = [](int file, void* bytes, size_t count) {
            const auto read = Base().Read ? Base().Read : platform::RealSystemCalls().Read;
            if (file < 0 || file != refusedRead.Opened) return read(file, bytes, count);
            refusedRead.Opened = -1;
            errno = refusedRead.Error;
            return ssize_t(-1);
        };
        return refusing;
    }();
    return calls;
}

// The real system calls, but for the reads that refusedRead refuses.
inline const platform::SystemCalls& RefusingARead() { return RefusingAReadOf<platform::RealSystemCalls>(); }

// The folder whose listing the calls of RefusingAListing refuse, as one that the game may not enter.
inline std::string refusedListing;

inline const platform::SystemCalls& RefusingAListing() {
    static const platform::SystemCalls calls = RealCallsBut([](platform::SystemCalls& replaced) {
        replaced.List = [](const char* folder, std::vector<std::string>* names) {
            if (refusedListing != folder) return platform::RealSystemCalls().List(folder, names);
            errno = EACCES;
            return -1;
        };
    });
    return calls;
}

// While `On` is set, the calls of RefusingAWrite refuse to open for writing the file whose path ends in `PathEnd`, as
// a failing disk refuses it. `PathEnd` is set while `On` is not, before the host that lands through these calls starts.
struct WriteRefusal {
    std::string PathEnd;
    std::atomic<bool> On = false;
};
inline WriteRefusal refusedWrite;

inline const platform::SystemCalls& RefusingAWrite() {
    static const platform::SystemCalls calls = RealCallsBut([](platform::SystemCalls& replaced) {
        replaced.Open = [](const char* path, int flags, mode_t mode) {
            if (refusedWrite.On && (flags & O_ACCMODE) != O_RDONLY &&
                std::string_view(path).ends_with(refusedWrite.PathEnd)) {
                errno = EIO;
                return -1;
            }
            return platform::RealSystemCalls().Open(path, flags, mode);
        };
    });
    return calls;
}

// While this is set, the calls of ReadOnlyWhileSet refuse every change, as in a data folder made read-only.
inline std::atomic<bool> isReadOnly = false;

inline int RefuseAsReadOnly() {
    errno = EROFS;
    return -1;
}

// The calls of `Base`, but that while isReadOnly is set every change is refused with EROFS: a write, an open that
// could write or make a file, and each change of a name. Reads, syncs and the lock of the system, which a descriptor
// that only reads takes, still work.
template <const platform::SystemCalls& (*Base)()>
const platform::SystemCalls& ReadOnlyWhileSet() {
    static const platform::SystemCalls calls = [] {
        platform::SystemCalls refusing = Base();
        refusing.Open = [](const char* path, int flags, mode_t mode) {
            if (isReadOnly && ((flags & O_ACCMODE) != O_RDONLY || (flags & O_CREAT))) return RefuseAsReadOnly();
            return Base().Open(path, flags, mode);
        };
        refusing.Write = [](int file, const void* bytes, size_t count) -> ssize_t {
            return isReadOnly ? RefuseAsReadOnly() : Base().Write(file, bytes, count);
        };
        refusing.Rename = [](const char* from, const char* to) {
            return isReadOnly ? RefuseAsReadOnly() : Base().Rename(from, to);
        };
        refusing.Unlink = [](const char* path) { return isReadOnly ? RefuseAsReadOnly() : Base().Unlink(path); };
        refusing.MakeFolder = [](const char* path, mode_t mode) {
            return isReadOnly ? RefuseAsReadOnly() : Base().MakeFolder(path, mode);
        };
        refusing.RemoveFolder = [](const char* path) {
            return isReadOnly ? RefuseAsReadOnly() : Base().RemoveFolder(path);
        };
        refusing.Exchange = [](const char* from, const char* to) {
            return isReadOnly ? RefuseAsReadOnly() : Base().Exchange(from, to);
        };
        refusing.Link = [](const char* from, const char* to) {
            return isReadOnly ? RefuseAsReadOnly() : Base().Link(from, to);
        };
        return refusing;
    }();
    return calls;
}

// A disk taken out while the game runs, its mount point left standing, as the layer's looks see it, where no test
// mounts anything: the folder on it is moved aside, which keeps it as it was, inode and birth, and the mount point,
// which stays, is on another device than the folder was, that of the disk that holds it. Put back, the folder is at its
// name again, and its name is looked at as on another device number for `RenumberedLooks` looks, as the system gives
// a disk put back while the game still holds the one that went. Put back renumbered, each folder on it is told by
// another device number from then on, a new one each time it is put back, and a lock taken before the disk went holds
// the disk that went, not the one put back: each such lock of one of its folders is let go as it is put back, the
// descriptor staying open, so that the next lock of that folder is taken whoever held it before, as the system gives
// it on the disk put back. The paths are set while nothing is out.
struct PulledDisk {
    std::string Folder;
    std::string MountPoint;
    std::string Aside;
    std::atomic<bool> IsOut = false;
    std::atomic<int> RenumberedLooks = 0;
    std::atomic<bool> IsRenumbered = false;
    // Put back without the folder, the disk is mounted again under a new number, and the mount point tells so.
    std::atomic<bool> IsMountedAgain = false;
    std::mutex Mutex;
    // The folders on the disk, by inode, as it was taken out, of that device, and how often it was taken out.
    std::set<ino_t> OnTheDisk;
    dev_t Device = 0;
    int Pulls = 0;
};
inline PulledDisk pulledDisk;

// The real calls, but for the looks and the identities of a disk taken out and put back (pulledDisk).
inline const platform::SystemCalls& PullingADisk() {
    static const platform::SystemCalls calls = RealCallsBut([](platform::SystemCalls& replaced) {
        replaced.Look = [](const char* path, struct stat* status) {
            const int result = platform::RealSystemCalls().Look(path, status);
            if (result != 0) return result;
            if (pulledDisk.IsOut && pulledDisk.MountPoint == path) status->st_dev += 1;
            if (!pulledDisk.IsOut && pulledDisk.IsMountedAgain && pulledDisk.MountPoint == path) status->st_dev += 7;
            if (!pulledDisk.IsOut && pulledDisk.RenumberedLooks > 0 && pulledDisk.Folder == path) {
                --pulledDisk.RenumberedLooks;
                status->st_dev += 7;
            }
            return result;
        };
        replaced.Identify = [](int at, const char* path, int flags, struct statx* status) {
            const int result = platform::RealSystemCalls().Identify(at, path, flags, status);
            if (result != 0 || pulledDisk.IsOut || !pulledDisk.IsRenumbered) return result;
            const std::lock_guard lock(pulledDisk.Mutex);
            if (pulledDisk.OnTheDisk.contains(status->stx_ino)) status->stx_dev_minor += 7 * pulledDisk.Pulls;
            return result;
        };
    });
    return calls;
}

// Takes out the disk that holds `folder`, whose mount point is the folder itself or one that holds it: the folder goes
// aside, and an empty mount point stands at its name where it was one.
inline void TakeOutTheDisk(const std::string& folder, const std::string& mountPoint, const std::string& aside) {
    pulledDisk.RenumberedLooks = 0;
    pulledDisk.IsRenumbered = false;
    pulledDisk.IsMountedAgain = false;
    pulledDisk.Folder = folder;
    pulledDisk.MountPoint = mountPoint;
    pulledDisk.Aside = aside;
    {
        const std::lock_guard lock(pulledDisk.Mutex);
        pulledDisk.OnTheDisk.clear();
        struct stat status {};
        if (stat(folder.c_str(), &status) == 0) {
            pulledDisk.OnTheDisk.insert(status.st_ino);
            pulledDisk.Device = status.st_dev;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_directory() && !entry.is_symlink() && stat(entry.path().c_str(), &status) == 0) {
                pulledDisk.OnTheDisk.insert(status.st_ino);
            }
        }
        ++pulledDisk.Pulls;
    }
    std::filesystem::rename(folder, aside);
    if (mountPoint == folder) std::filesystem::create_directory(folder);
    pulledDisk.IsOut = true;
}

// The locks that this process's descriptors hold of the folders on the disk that went, let go: they hold nothing on the
// disk put back under another number.
inline void LetGoOfTheLocksOfTheDiskThatWent() {
    const std::lock_guard lock(pulledDisk.Mutex);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int file = std::stoi(entry.path().filename().string());
        struct stat status {};
        if (fstat(file, &status) == 0 && S_ISDIR(status.st_mode) && status.st_dev == pulledDisk.Device &&
            pulledDisk.OnTheDisk.contains(status.st_ino)) {
            flock(file, LOCK_UN);
        }
    }
}

// Puts the disk back, under another device number for so many looks at the folder's name, and for every look at the
// identities of its folders where it is renumbered.
inline void PutBackTheDisk(int renumberedLooks = 0, bool isRenumbered = false) {
    pulledDisk.IsOut = false;
    if (pulledDisk.MountPoint == pulledDisk.Folder) std::filesystem::remove(pulledDisk.Folder);
    std::filesystem::rename(pulledDisk.Aside, pulledDisk.Folder);
    pulledDisk.RenumberedLooks = renumberedLooks;
    pulledDisk.IsRenumbered = isRenumbered || renumberedLooks > 0;
    if (pulledDisk.IsRenumbered) LetGoOfTheLocksOfTheDiskThatWent();
}

// Puts the disk back under another number without the folder: deleted from it meanwhile, the mount point telling the
// new number at every look; or, where the folder was the mount point itself, the disk emptied, which then stands there
// empty, telling it for so many looks at its name, as the game comes to hold the folder there.
inline void PutBackTheDiskWithoutItsFolder(int renumberedLooks) {
    std::filesystem::remove_all(pulledDisk.Aside);
    pulledDisk.IsRenumbered = true;
    pulledDisk.IsMountedAgain = pulledDisk.MountPoint != pulledDisk.Folder;
    pulledDisk.RenumberedLooks = pulledDisk.IsMountedAgain ? 0 : renumberedLooks;
    pulledDisk.IsOut = false;
}

inline void NoWatch() {}

// The calls of `Base` on a file system that cannot exchange two names and, as FAT, has no links for a fill: a link from
// the fill's folder is refused with EPERM, where the lock file still takes its own. `BeforeARefusal` runs at each link
// refused, for calls that watch every one.
template <const platform::SystemCalls& (*Base)(), void (*BeforeARefusal)() = NoWatch>
const platform::SystemCalls& WithoutLinksForAFill() {
    static const platform::SystemCalls calls = [] {
        platform::SystemCalls refusing = Base();
        refusing.Exchange = nullptr;
        refusing.Link = [](const char* from, const char* to) {
            if (std::string_view(from).find("/Saves.unfinished/") == std::string_view::npos) {
                return Base().Link(from, to);
            }
            BeforeARefusal();
            errno = EPERM;
            return -1;
        };
        return refusing;
    }();
    return calls;
}

}  // namespace orbika::test
