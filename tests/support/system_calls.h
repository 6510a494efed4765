#pragma once

#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <string_view>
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

// The real system calls, but for the reads that refusedRead refuses.
inline const platform::SystemCalls& RefusingARead() {
    static const platform::SystemCalls calls = RealCallsBut([](platform::SystemCalls& replaced) {
        replaced.Open = [](const char* path, int flags, mode_t mode) {
            const std::string_view name(path);
            const bool isNamed =
                refusedRead.Path.ends_with('/') ? name.starts_with(refusedRead.Path) : name == refusedRead.Path;
            const bool isRefused =
                refusedRead.Error != 0 && (flags & O_ACCMODE) == O_RDONLY && (flags & O_DIRECTORY) == 0 && isNamed;
            if (isRefused && refusedRead.AtOpen) {
                errno = refusedRead.Error;
                return -1;
            }
            const int file = platform::RealSystemCalls().Open(path, flags, mode);
            if (isRefused) refusedRead.Opened = file;
            return file;
        };
        replaced.Look = [](const char* path, struct stat* status) {
            if (refusedRead.Error != 0 && refusedRead.AtLook && refusedRead.Path.ends_with('/') &&
                std::string_view(path).starts_with(refusedRead.Path)) {
                errno = refusedRead.Error;
                return -1;
            }
            return platform::RealSystemCalls().Look(path, status);
        };
        replaced.Read = [](int file, void* bytes, size_t count) {
            if (file < 0 || file != refusedRead.Opened) return platform::RealSystemCalls().Read(file, bytes, count);
            refusedRead.Opened = -1;
            errno = refusedRead.Error;
            return ssize_t(-1);
        };
    });
    return calls;
}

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
