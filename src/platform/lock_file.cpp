#include "platform/lock_file.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/clock.h"
#include "platform/descriptor.h"
#include "platform/disk.h"
#include "platform/log.h"

namespace orbika::platform {
namespace {

// What a lock file holds is one short line; a longer one is damage.
constexpr std::size_t kMostLockFileBytes = 512;
constexpr std::string_view kLockFileTag = "orbika";
// A lock file that changes hands this often while one game looks is left for a later Take.
constexpr int kLockFileRounds = 4;

std::string FirstWordOf(const std::string& path) {
    std::string bytes;
    if (Disk::ReadFile(path, bytes, kMostLockFileBytes) != 0) return "";
    std::istringstream words(bytes);
    std::string word;
    words >> word;
    return word;
}

// The machine's lasting id, or its name where it has none.
const std::string& ThisMachine() {
    static const std::string machine = [] {
        for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
            if (std::string id = FirstWordOf(path); !id.empty()) return id;
        }
        char name[256] = {};
        if (gethostname(name, sizeof name - 1) == 0 && name[0] != '\0') return std::string(name);
        return std::string("-");
    }();
    return machine;
}

const std::string& ThisBoot() {
    static const std::string boot = ThisBootId().empty() ? std::string("-") : ThisBootId();
    return boot;
}

// When the process began, in clock ticks since the boot: with its number, it names one process of a boot, where the
// number alone is given again to a later one.
std::optional<unsigned long long> StartOf(long process) {
    std::string bytes;
    if (Disk::ReadFile(fmt::format("/proc/{}/stat", process), bytes, kMostLockFileBytes * 8) != 0) return std::nullopt;
    // The name in brackets may hold spaces: the fields after it are counted from its end.
    const std::size_t end = bytes.rfind(')');
    if (end == std::string::npos) return std::nullopt;
    std::istringstream fields(bytes.substr(end + 1));
    std::string skipped;
    // The state and the 18 fields after it come before the start.
    for (int field = 0; field < 19; ++field) fields >> skipped;
    unsigned long long start = 0;
    if (!(fields >> start)) return std::nullopt;
    return start;
}

struct Found {
    Descriptor File;
    int Error = 0;
    dev_t Device = 0;
    ino_t Inode = 0;
    std::string Bytes;
};

// A symlink or anything else but a file at the name names no game. The descriptor stays open, so that no other file
// can be given the same number while it is compared with.
Found Look(const std::string& path) {
    Found found;
    struct stat status {};
    found.File = Descriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!found.File || fstat(found.File.Get(), &status) != 0) {
        found.Error = errno == ELOOP ? 0 : errno != 0 ? errno : EIO;
        if (found.Error == 0 && lstat(path.c_str(), &status) != 0) found.Error = errno != 0 ? errno : EIO;
        if (found.Error != 0) return found;
    }
    found.Device = status.st_dev;
    found.Inode = status.st_ino;
    char buffer[kMostLockFileBytes];
    while (found.File && S_ISREG(status.st_mode) && found.Bytes.size() < kMostLockFileBytes) {
        const ssize_t count = read(found.File.Get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        found.Bytes.append(buffer, count);
    }
    return found;
}

// Whether the game that the bytes name has surely ended. A game of another machine may run still.
bool IsGone(const std::string& bytes) {
    std::istringstream words(bytes);
    std::string tag;
    std::string machine;
    std::string boot;
    long process = 0;
    unsigned long long start = 0;
    if (!(words >> tag >> machine >> boot >> process >> start) || tag != kLockFileTag) return true;
    if (machine != ThisMachine()) return false;
    if (boot != ThisBoot()) return true;
    return StartOf(process) != start;
}

std::string Describe(const std::string& bytes) {
    std::istringstream words(bytes);
    std::string tag;
    std::string machine;
    std::string boot;
    long process = 0;
    if (!(words >> tag >> machine >> boot >> process)) return "a game";
    if (machine != ThisMachine()) {
        return fmt::format("the game of process {} of the machine {} (delete the file once that game has ended)",
                           process, machine);
    }
    return fmt::format("the game of process {}", process);
}

}  // namespace

LockFile::LockFile(std::string path, const Disk& disk) : _path(std::move(path)), _disk(disk) {
    static std::atomic<int> count = 0;
    const int number = count++;
    _mine = fmt::format("{} {} {} {} {} {}\n", kLockFileTag, ThisMachine(), ThisBoot(), getpid(),
                        StartOf(getpid()).value_or(0), number);
    _suffix = fmt::format(".{}-{}", getpid(), number);
}

LockFile::~LockFile() {
    if (IsHeld()) _disk.Unlink(_path);
}

bool LockFile::IsHeld() const {
    struct stat status {};
    return _held && lstat(_path.c_str(), &status) == 0 && status.st_dev == _device && status.st_ino == _inode;
}

int LockFile::Take() {
    if (IsHeld()) return 0;
    _held = Descriptor();
    // Written whole under a name of this game's first, and then given the lock file's name, which fails where one
    // stands: a game never finds a lock file that does not yet say whose it is.
    const std::string own = _path + _suffix;
    const std::string aside = own + ".gone";
    if (const int error = _disk.WriteFile(own, _mine)) {
        _disk.Unlink(own);
        return error;
    }
    int result = EBUSY;
    for (int round = 0; round < kLockFileRounds && result == EBUSY; ++round) {
        const int linked = _disk.Link(own, _path);
        // A share may report a link that it made as failed: the file tells.
        Found found = Look(_path);
        if (found.Error == 0 && found.Bytes == _mine) {
            _device = found.Device;
            _inode = found.Inode;
            _held = std::move(found.File);
            result = 0;
        } else if (linked != EEXIST && linked != 0) {
            result = linked;
        } else if (found.Error != 0) {
            // Gone between the two calls: tried again.
            if (found.Error != ENOENT) result = found.Error;
        } else if (!IsGone(found.Bytes)) {
            _holder = Describe(found.Bytes);
            result = EWOULDBLOCK;
        } else if (const int moved = _disk.Rename(_path, aside); moved != 0) {
            if (moved != ENOENT) result = moved;
        } else {
            // What was moved may be the lock file of a game that took the one found over meanwhile: it goes back,
            // unless a third game has made its own since.
            const Found taken = Look(aside);
            if (taken.Error == 0 && taken.Device == found.Device && taken.Inode == found.Inode &&
                taken.Bytes == found.Bytes) {
                Log::Warning("The lock file {} named {}, which has ended, and is taken over", _path,
                             Describe(found.Bytes));
            } else {
                _disk.Link(aside, _path);
            }
            _disk.Unlink(aside);
        }
    }
    _disk.Unlink(own);
    return result;
}

}  // namespace orbika::platform
