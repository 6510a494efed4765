#include "platform/lock_file.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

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
// After a lock's own name, of the one that it moves a lock file aside to.
constexpr std::string_view kAsideSuffix = ".gone";

// The name under which the lock of a process, by its number among the process's locks, writes its lock file before it
// gives it the lock file's.
std::string OwnName(long process, unsigned long number) {
    return fmt::format("{}.{}-{}", kLockFileName, process, number);
}

// The own name of a lock, without its suffix when it is the one that the lock moves a lock file aside to.
std::optional<std::string_view> OwnNameIn(std::string_view name) {
    const std::string_view own =
        name.ends_with(kAsideSuffix) ? name.substr(0, name.size() - kAsideSuffix.size()) : name;
    if (!own.starts_with(kLockFileName) || !own.substr(kLockFileName.size()).starts_with('.')) return {};
    const std::string_view numbers = own.substr(kLockFileName.size() + 1);
    const std::size_t dash = numbers.find('-');
    const auto isNumber = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == text.npos;
    };
    if (dash == numbers.npos || !isNumber(numbers.substr(0, dash)) || !isNumber(numbers.substr(dash + 1))) return {};
    return own;
}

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

// Whether the process of this boot that began at `start` has ended. Its game writes 0 where it could not read when it
// began, and /proc may tell nothing of a process that runs, as where it cannot be read: then only a process of that
// number that no longer runs has surely ended.
bool HasEnded(long process, unsigned long long start) {
    if (process <= 0) return true;
    if (const std::optional<unsigned long long> began = StartOf(process); began && start != 0) return *began != start;
    return kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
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

// The numbers of this process's locks that live: a lock file that names this process and another number is one that
// a lock of it left as it ended, as when it could not delete it.
struct LiveLocks {
    std::mutex Mutex;
    std::set<unsigned long> Numbers;
};

LiveLocks& Live() {
    static auto* live = new LiveLocks;
    return *live;
}

bool IsLive(unsigned long number) {
    const std::lock_guard lock(Live().Mutex);
    return Live().Numbers.contains(number);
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
    if (HasEnded(process, start)) return true;
    unsigned long number = 0;
    return process == getpid() && words >> number && !IsLive(number);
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

// Whether the file at a lock's own name holds the whole line that its lock wrote there, of a game that has ended.
bool IsLeftOverOfAnEndedGame(const std::string& path, std::string_view own) {
    std::string bytes;
    if (Disk::ReadFile(path, bytes, kMostLockFileBytes) != 0 || !bytes.ends_with('\n')) return false;
    std::istringstream words(bytes);
    std::string tag;
    std::string machine;
    std::string boot;
    long process = 0;
    unsigned long long start = 0;
    unsigned long number = 0;
    if (!(words >> tag >> machine >> boot >> process >> start >> number) || tag != kLockFileTag) return false;
    return own == OwnName(process, number) && IsGone(bytes);
}

}  // namespace

bool IsLockFileName(std::string_view name) { return name == kLockFileName || OwnNameIn(name); }

int RemoveLeftOverLockFiles(const std::string& folder, const Disk& disk) {
    std::vector<std::string> left;
    std::error_code listing;
    for (std::filesystem::directory_iterator entry(folder, listing), end; !listing && entry != end;
         entry.increment(listing)) {
        const std::string name = entry->path().filename();
        // What a game moved aside goes with its own name, which tells whose it is.
        const std::optional<std::string_view> own = OwnNameIn(name);
        if (own && *own == name && IsLeftOverOfAnEndedGame(entry->path(), name)) left.push_back(entry->path());
    }
    std::ranges::sort(left);
    int failure = 0;
    bool isAnyGone = false;
    for (const std::string& own : left) {
        // The name moved aside first, so that what tells whose it is goes last.
        for (const std::string& path : {own + std::string(kAsideSuffix), own}) {
            const int error = disk.Unlink(path);
            isAnyGone = isAnyGone || error == 0;
            if (error != 0 && error != ENOENT) failure = error;
            if (failure != 0) break;
        }
        if (failure != 0) break;
    }
    const int synced = isAnyGone ? disk.SyncFolder(folder) : 0;
    return failure != 0 ? failure : synced;
}

LockFile::LockFile(const std::string& folder, const Disk& disk)
    : _path(fmt::format("{}/{}", folder, kLockFileName)), _folder(folder), _disk(disk) {
    Renumber();
}

void LockFile::Renumber() {
    static std::atomic<unsigned long> count = 0;
    const unsigned long number = count++;
    {
        const std::lock_guard lock(Live().Mutex);
        if (!_mine.empty()) Live().Numbers.erase(_number);
        Live().Numbers.insert(number);
    }
    _number = number;
    _mine = fmt::format("{} {} {} {} {} {}\n", kLockFileTag, ThisMachine(), ThisBoot(), getpid(),
                        StartOf(getpid()).value_or(0), number);
    _own = fmt::format("{}/{}", _folder, OwnName(getpid(), number));
    _aside = _own + std::string(kAsideSuffix);
}

LockFile::~LockFile() {
    if (IsHeld()) _disk.Unlink(_path);
    if (_isAsideLeft) {
        if (const int error = _disk.Unlink(_aside); error == 0 || error == ENOENT) _disk.Unlink(_own);
    }
    const std::lock_guard lock(Live().Mutex);
    Live().Numbers.erase(_number);
}

bool LockFile::IsHeld() const {
    struct stat status {};
    return _held && lstat(_path.c_str(), &status) == 0 && status.st_dev == _device && status.st_ino == _inode;
}

int LockFile::Take() {
    if (IsHeld()) return 0;
    _held = Descriptor();
    // Written whole under a name of this game's first, and then given the lock file's name, which fails where one
    // stands: a game never finds a lock file that does not yet say whose it is. The name is made, never written over:
    // a game of another machine whose process and lock have the same numbers may hold it, linked as the lock file
    // still, and one that stands is left for a name of another number. The name that stays for one moved aside is
    // this game's already.
    int made = _isAsideLeft ? 0 : EEXIST;
    for (int round = 0; round < kLockFileRounds && made == EEXIST; ++round) {
        made = _disk.MakeFile(_own, _mine);
        if (made == EEXIST) Renumber();
    }
    if (made != 0) {
        if (made != EEXIST) _disk.Unlink(_own);
        return made;
    }
    int result = EBUSY;
    for (int round = 0; round < kLockFileRounds && result == EBUSY; ++round) {
        const int linked = _disk.Link(_own, _path);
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
        } else if (const int moved = _disk.Rename(_path, _aside); moved != 0) {
            if (moved != ENOENT) result = moved;
        } else {
            // What was moved may be the lock file of a game that took the one found over meanwhile: it goes back,
            // unless a third game has made its own since.
            const Found taken = Look(_aside);
            if (taken.Error == 0 && taken.Device == found.Device && taken.Inode == found.Inode &&
                taken.Bytes == found.Bytes) {
                Log::Warning("The lock file {} named {}, which has ended, and is taken over", _path,
                             Describe(found.Bytes));
            } else {
                _disk.Link(_aside, _path);
            }
            if (const int error = _disk.Unlink(_aside); error != 0 && error != ENOENT) _isAsideLeft = true;
        }
    }
    // The own name tells whose the name moved aside is, so that a start deletes both once this game has ended.
    if (!_isAsideLeft) _disk.Unlink(_own);
    return result;
}

}  // namespace orbika::platform
