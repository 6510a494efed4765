#pragma once

#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <string>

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
// of mode 000, does to a game that is not root, and a failing disk to any.
struct ReadRefusal {
    std::string Path;
    std::atomic<int> Error = 0;
    std::atomic<bool> AtOpen = false;
    // The descriptor whose next read fails.
    std::atomic<int> Opened = -1;
};
inline ReadRefusal refusedRead;

// The real system calls, but for the reads that refusedRead refuses.
inline const platform::SystemCalls& RefusingARead() {
    static const platform::SystemCalls calls = RealCallsBut([](platform::SystemCalls& replaced) {
        replaced.Open = [](const char* path, int flags, mode_t mode) {
            const bool isRefused = refusedRead.Error != 0 && (flags & O_ACCMODE) == O_RDONLY &&
                                   (flags & O_DIRECTORY) == 0 && refusedRead.Path == path;
            if (isRefused && refusedRead.AtOpen) {
                errno = refusedRead.Error;
                return -1;
            }
            const int file = platform::RealSystemCalls().Open(path, flags, mode);
            if (isRefused) refusedRead.Opened = file;
            return file;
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

}  // namespace orbika::test
