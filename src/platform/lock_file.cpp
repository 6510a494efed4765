#include "platform/lock_file.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/descriptor.h"
#include "platform/disk.h"
#include "platform/log.h"

namespace orbika::platform {
namespace {

// What a lock file holds is one short line; a longer one is damage.
constexpr std::size_t kMostLockFileBytes = 512;
constexpr std::string_view kLockFileTag = "orbika";
// A word of the line that its game could not read.
constexpr std::string_view kUnknown = "-";
constexpr std::string_view kSystemLocked = "locked";
// A lock file that changes hands this often while one game looks is left for a later Take.
constexpr int kLockFileRounds = 4;
// After a lock's own name, of the one that it moves a lock file aside to.
constexpr std::string_view kAsideSuffix = ".gone";
// What tells a game apart, where the system tells it, for the refusals to name what could not be read.
constexpr std::string_view kBootFile = "/proc/sys/kernel/random/boot_id";
constexpr std::string_view kSpaceFile = "/proc/self/ns/pid";

// What tells when a process began.
std::string StartFileOf(long process) { return fmt::format("/proc/{}/stat", process); }

bool IsKnown(std::string_view word) { return !word.empty() && word != kUnknown; }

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

std::string FirstWordOf(const Disk& disk, const std::string& path, int* error = nullptr) {
    std::string bytes;
    if (const int read = disk.Read(path, bytes, kMostLockFileBytes)) {
        if (error) *error = read;
        return "";
    }
    std::istringstream words(bytes);
    std::string word;
    words >> word;
    return word;
}

// When a process began, in clock ticks since the boot: with its number, it names one process of a boot, where the
// number alone is given again to a later one. A process that has ended and waits for its parent to reap it, as for a
// moment after a kill, is there still, but runs no more.
struct Began {
    // The process's number, as the /proc that was read numbers it.
    long Process = 0;
    unsigned long long Start = 0;
    bool IsEnded = false;
};

std::optional<Began> BeganOf(const Disk& disk, const std::string& file, int* error = nullptr) {
    std::string bytes;
    if (const int read = disk.Read(file, bytes, kMostLockFileBytes * 8)) {
        if (error) *error = read;
        return std::nullopt;
    }
    // The name in brackets may hold spaces: the fields after it are counted from its end.
    const std::size_t end = bytes.rfind(')');
    if (end == std::string::npos) return std::nullopt;
    long process = 0;
    if (!(std::istringstream(bytes.substr(0, end)) >> process)) return std::nullopt;
    std::istringstream fields(bytes.substr(end + 1));
    std::string state;
    fields >> state;
    std::string skipped;
    // The 18 fields after the state come before the start.
    for (int field = 0; field < 18; ++field) fields >> skipped;
    Began began{.Process = process, .IsEnded = state == "Z" || state == "X"};
    if (!(fields >> began.Start)) return std::nullopt;
    return began;
}

}  // namespace

// What tells this game apart from every other, as it can read it through the disk's calls: the machine's lasting id,
// or its name where it has none, the boot, the PID namespace, in which alone its process number names it, and when
// its process began. A word that it cannot read, as where /proc is refused, is unknown.
struct ThisGame {
    std::string Machine;
    std::string Boot;
    std::string Space;
    long Process = getpid();
    unsigned long long Start = 0;
    // The /proc that this game sees numbers the processes as its PID namespace does. One of another namespace, as a
    // game started in a namespace of its own sees where no /proc of its own was mounted there, names other processes
    // by the numbers of this game's, or none: what it tells of a process is never read.
    bool IsProcOwn = false;
    // What could not be read, as the log tells it: the file, its error, and what the line does without it. A machine
    // without an id file has none to read.
    struct Unread {
        std::string File;
        int Error = 0;
        std::string Word;
    };
    std::vector<Unread> Unreadable;

    explicit ThisGame(const Disk& disk) {
        for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
            int error = 0;
            if (Machine = FirstWordOf(disk, path, &error); !Machine.empty()) break;
            if (error != 0 && error != ENOENT) Unreadable.push_back({path, error, "machine"});
        }
        char name[256] = {};
        if (Machine.empty() && gethostname(name, sizeof name - 1) == 0 && name[0] != '\0') Machine = name;
        // One word of the line, as a name that holds a space, which nothing forbids, would leave it no line.
        std::ranges::replace_if(
            Machine, [](unsigned char letter) { return std::isspace(letter) != 0; }, '_');
        if (Machine.empty()) Machine = kUnknown;
        int error = 0;
        Boot = FirstWordOf(disk, std::string(kBootFile), &error);
        if (Boot.empty()) Boot = kUnknown;
        if (error != 0) Unreadable.push_back({std::string(kBootFile), std::exchange(error, 0), "boot id"});
        struct stat space {};
        error = disk.Status(std::string(kSpaceFile), space);
        Space = error == 0 ? std::to_string(space.st_ino) : std::string(kUnknown);
        if (error != 0) Unreadable.push_back({std::string(kSpaceFile), std::exchange(error, 0), "PID namespace"});
        const std::optional<Began> own = BeganOf(disk, "/proc/self/stat", &error);
        if (error != 0) Unreadable.push_back({"/proc/self/stat", error, "start"});
        IsProcOwn = own && own->Process == Process;
        if (IsProcOwn) Start = own->Start;
    }

    bool IsWhole() const { return IsKnown(Boot) && IsKnown(Space) && Start != 0; }

    // When the process of this number in this game's namespace began, and whether it has ended, where this game can
    // read it.
    std::optional<Began> Find(const Disk& disk, long process) const {
        return IsProcOwn ? BeganOf(disk, StartFileOf(process)) : std::nullopt;
    }
};

namespace {

// The one reading of a lock file's line: "orbika MACHINE BOOT PROCESS START NUMBER SPACE LOCKED FOLDER". A game of
// an earlier build wrote the first six words alone, and reads no more of a line than those: it keeps out of a folder
// whose game runs in its own namespace, as before.
struct Line {
    std::string Machine;
    std::string Boot;
    long Process = 0;
    // 0 where its game could not read when its process began.
    unsigned long long Start = 0;
    unsigned long Number = 0;
    // Nothing in a line of an earlier build, which told no namespace and is read as one of the reader's own.
    std::optional<std::string> Space;
    // Its game held the system's lock of the folder.
    bool IsSystemLocked = false;
    // The folder that its game took, by its inode.
    std::string Folder{kUnknown};
    // The line ends, as one written whole does.
    bool IsWhole = false;

    static std::optional<Line> Read(std::string_view bytes) {
        std::istringstream words{std::string(bytes)};
        std::string tag;
        Line line;
        if (!(words >> tag >> line.Machine >> line.Boot >> line.Process >> line.Start >> line.Number) ||
            tag != kLockFileTag) {
            return std::nullopt;
        }
        std::string space;
        std::string locked;
        if (words >> space >> locked >> line.Folder) {
            line.Space = space;
            line.IsSystemLocked = locked == kSystemLocked;
        }
        line.IsWhole = bytes.ends_with('\n');
        return line;
    }

    std::string Text() const {
        return fmt::format("{} {} {} {} {} {} {} {} {}\n", kLockFileTag, Machine, Boot, Process, Start, Number,
                           Space.value_or(std::string(kUnknown)), IsSystemLocked ? kSystemLocked : "unlocked", Folder);
    }
};

// The numbers of this process's locks that live, and the next one to give, as none is given twice: a lock file that
// names this process and a number that does not live is one that a lock of it left as it ended, as when it could not
// delete it. Several live at once where one process runs several games, as the tests do.
struct LiveLocks {
    std::mutex Mutex;
    unsigned long Next = 0;
    std::set<unsigned long> Numbers;
};

LiveLocks& Live() {
    static auto* live = new LiveLocks;
    return *live;
}

void Leave(unsigned long number) {
    const std::lock_guard lock(Live().Mutex);
    Live().Numbers.erase(number);
}

// A number for a lock, in the place of the one that it had, if any.
unsigned long NewNumber(std::optional<unsigned long> leaving) {
    if (leaving) Leave(*leaving);
    const std::lock_guard lock(Live().Mutex);
    Live().Numbers.insert(Live().Next);
    return Live().Next++;
}

bool IsLive(unsigned long number) {
    const std::lock_guard lock(Live().Mutex);
    return Live().Numbers.contains(number);
}

// What a game finds of the game that a line names: surely gone, or one that may run, said with what the player can
// do about it.
struct Verdict {
    bool IsGone = false;
    std::string Holder;
};

Verdict Gone() { return {.IsGone = true}; }

Verdict MayRun(const Line& line, std::string_view whose, std::string_view then) {
    return {.Holder = fmt::format("the game of process {}{}: {}", line.Process, whose, then)};
}

constexpr std::string_view kOnceEnded = "close that game, or delete the file once it has ended";

// Whether the game that the line names, found by this game in the folder `folder` (by its inode), has surely ended.
// A game that this game cannot check may still run, and is left alone.
Verdict Judge(const Line& line, const ThisGame& self, const Disk& disk, bool isSystemLocked,
              const std::string& folder) {
    // A boot id is drawn afresh at each boot: two games of one boot are of one machine, though its name changed.
    const bool isThisBoot = IsKnown(line.Boot) && line.Boot == self.Boot;
    const bool isThisMachine = line.Machine == self.Machine || isThisBoot;
    if (!isThisMachine) {
        return MayRun(line, fmt::format(" of the machine {}", line.Machine),
                      fmt::format("{} (or if that is this machine's earlier name)", kOnceEnded));
    }
    if (IsKnown(line.Boot) && IsKnown(self.Boot) && !isThisBoot) return Gone();
    // Of this boot, or of one that a game could not read. A process number names a process only in its namespace,
    // and a boot that a game could not read is not another boot.
    std::string unchecked;
    if (IsKnown(line.Boot) != IsKnown(self.Boot)) {
        unchecked =
            IsKnown(self.Boot)
                ? fmt::format(", which could not read its boot id in {}", kBootFile)
                : fmt::format(", which this game cannot check as it cannot read this boot's id in {}", kBootFile);
    } else if (line.Space) {
        const bool isEachSpaceKnown = IsKnown(*line.Space) && IsKnown(self.Space);
        if (IsKnown(self.Boot) && !isEachSpaceKnown) {
            unchecked = IsKnown(self.Space)
                            ? fmt::format(", which could not read its PID namespace in {}", kSpaceFile)
                            : fmt::format(", whose PID namespace this game cannot read in {}", kSpaceFile);
        } else if (isEachSpaceKnown && *line.Space != self.Space) {
            // Where neither game could read its boot, another namespace may be one of an earlier boot, or of this
            // one, whose process of that number is none of this game's.
            unchecked = IsKnown(self.Boot)
                            ? std::string(" of another PID namespace of this machine, as a sandbox or a container")
                            : fmt::format(
                                  " of another PID namespace, or of an earlier boot, which neither game could "
                                  "read in {}",
                                  kBootFile);
        }
    }
    if (!unchecked.empty()) {
        // This game holds the system's lock that the other game held: that game has let go of it.
        if (line.IsSystemLocked && isSystemLocked) return Gone();
        return MayRun(line, unchecked, kOnceEnded);
    }
    if (line.Process <= 0) return Gone();
    const std::optional<Began> found = self.Find(disk, line.Process);
    // Whatever process has the number now, one that has ended is not the named game's that runs.
    if (found && found->IsEnded) return Gone();
    const std::optional<unsigned long long> began =
        line.Start != 0 && found ? std::optional(found->Start) : std::nullopt;
    if (began) {
        if (*began != line.Start) return Gone();
    } else if (kill(static_cast<pid_t>(line.Process), 0) != 0 && errno == ESRCH) {
        // Its game could not read when its process began, or this game cannot read it now: only a process of that
        // number that no longer runs has surely ended.
        return Gone();
    }
    if (line.Process == self.Process && !IsLive(line.Number)) return Gone();
    if (IsKnown(line.Folder) && IsKnown(folder) && line.Folder != folder) {
        return MayRun(line, " on another folder, of which this one is a copy",
                      "close that game, or delete the file in this folder");
    }
    if (!began) {
        // One of the two games could not read when the process began.
        const std::string unread =
            line.Start == 0 ? std::string("its game could not read when it began")
                            : fmt::format("this game cannot read when it began in {}", StartFileOf(line.Process));
        return MayRun(line,
                      fmt::format(", or a later process given its number, which cannot be told apart as {}", unread),
                      "close that game, or delete the file if it has ended");
    }
    return MayRun(line, "", "close that game first");
}

// The folder by its inode, as a line names it.
std::string FolderId(const std::string& folder) {
    struct stat status {};
    return stat(folder.c_str(), &status) == 0 ? std::to_string(status.st_ino) : std::string(kUnknown);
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

// What a game that finds the bytes at the lock file's name makes of them: damage names no game.
Verdict JudgeBytes(const std::string& bytes, const Disk& disk, bool isSystemLocked, const std::string& folder) {
    const std::optional<Line> line = Line::Read(bytes);
    return line ? Judge(*line, ThisGame(disk), disk, isSystemLocked, folder) : Gone();
}

std::string LockFileIn(const std::string& folder) { return fmt::format("{}/{}", folder, kLockFileName); }

// The name that the lock whose line this is writes it under, in the folder.
std::string OwnPath(const std::string& folder, const std::string& line) {
    const Line mine = *Line::Read(line);
    return fmt::format("{}/{}", folder, OwnName(mine.Process, mine.Number));
}

}  // namespace

bool IsLockFileName(std::string_view name) { return name == kLockFileName || OwnNameIn(name); }

int LockFile::RemoveLeftOver() const {
    const std::string& folder = _folder;
    const Disk& disk = _disk;
    const bool isSystemLocked = IsSystemLocked();
    // The names found, each own name with whether it stands and whether one moved aside to stands.
    std::map<std::string, std::pair<bool, bool>> owns;
    std::vector<std::string> names;
    if (const int listing = disk.List(folder, names)) {
        Log::Warning(
            "Cannot list the data folder {} for what a game that has ended left of the lock file {} ({}): "
            "it stays for a later start",
            folder, kLockFileName, std::strerror(listing));
        return listing;
    }
    for (const std::string& name : names) {
        if (const std::optional<std::string_view> own = OwnNameIn(name)) {
            auto& [isOwn, isAside] = owns[std::string(*own)];
            (*own == name ? isOwn : isAside) = true;
        }
    }
    const ThisGame& self = *_self;
    const std::string id = FolderId(folder);
    std::vector<std::string> left;
    for (const auto& [own, names] : owns) {
        const auto [isOwn, isAside] = names;
        std::string bytes;
        const int read = isOwn ? disk.Read(folder + "/" + own, bytes, kMostLockFileBytes) : ENOENT;
        if (read != 0 && read != ENOENT) {
            Log::Warning(
                "Cannot read {}/{}, a name that a game took the lock file {} by ({}): it stays for a later "
                "start",
                folder, own, kLockFileName, std::strerror(read));
        }
        // A lock keeps its own name while it holds a name moved aside, and writes its line whole as it makes it: a
        // name moved aside without its own, or an own name without a byte, is what a kill or a cut left.
        bool isLeft = (read == ENOENT && isAside) || (read == 0 && bytes.empty());
        if (const std::optional<Line> line = read == 0 ? Line::Read(bytes) : std::nullopt; line && line->IsWhole) {
            isLeft = own == OwnName(line->Process, line->Number) && Judge(*line, self, disk, isSystemLocked, id).IsGone;
        }
        if (isLeft) left.push_back(folder + "/" + own);
    }
    int failure = 0;
    std::string failed;
    bool isAnyGone = false;
    for (const std::string& own : left) {
        // The name moved aside first, so that what tells whose it is goes last.
        for (const std::string& path : {own + std::string(kAsideSuffix), own}) {
            const int error = disk.Unlink(path);
            isAnyGone = isAnyGone || error == 0;
            if (error != 0 && error != ENOENT) {
                failure = error;
                failed = path;
            }
            if (failure != 0) break;
        }
        if (failure != 0) break;
    }
    if (failure != 0) {
        Log::Warning(
            "Cannot delete {}, what a game that has ended left of the lock file {} ({}): it stays for a "
            "later start",
            failed, kLockFileName, std::strerror(failure));
    }
    if (const int synced = isAnyGone ? disk.SyncFolder(folder) : 0) {
        // Left for the next landing to sync before its note, as any change of the folder's names.
        disk.Folders().LeaveUnsynced(folder);
        if (failure == 0) failure = synced;
        Log::Warning(
            "Cannot sync the data folder {} once what a game that has ended left of the lock file {} went "
            "({}): the next save syncs it first",
            folder, kLockFileName, std::strerror(synced));
    }
    return failure;
}

LockFile::LockFile(const std::string& folder, const Disk& disk, bool isSystemLocked)
    : _disk(disk), _folder(folder), _self(std::make_unique<const ThisGame>(disk)) {
    for (const ThisGame::Unread& unread : _self->Unreadable) {
        if (unread.Word == "machine") {
            Log::Warning("Cannot read {} ({}): the lock file {} of the data folder {} names this machine as {}",
                         unread.File, std::strerror(unread.Error), kLockFileName, _folder, _self->Machine);
        } else {
            Log::Warning(
                "Cannot read {} ({}): the lock file {} of the data folder {} names this game without its "
                "{}, so that a game started on the folder after it cannot always tell whether it has ended",
                unread.File, std::strerror(unread.Error), kLockFileName, _folder, unread.Word);
        }
    }
    Renumber(isSystemLocked);
}

void LockFile::Renumber(bool isSystemLocked) {
    const std::optional<Line> old = Line::Read(_mine);
    const ThisGame& self = *_self;
    _mine = Line{.Machine = self.Machine,
                 .Boot = self.Boot,
                 .Process = self.Process,
                 .Start = self.Start,
                 .Number = NewNumber(old ? std::optional(old->Number) : std::nullopt),
                 .Space = self.Space,
                 .IsSystemLocked = isSystemLocked,
                 .Folder = FolderId(_folder)}
                .Text();
}

LockFile::~LockFile() {
    if (IsHeld()) _disk.Unlink(LockFileIn(_folder));
    const std::string own = OwnPath(_folder, _mine);
    if (_isAsideLeft) {
        if (const int error = _disk.Unlink(own + std::string(kAsideSuffix)); error == 0 || error == ENOENT) {
            _disk.Unlink(own);
        }
    } else if (_isOwnLeft) {
        _disk.Unlink(own);
    }
    Leave(Line::Read(_mine)->Number);
}

bool LockFile::IsSystemLocked() const { return Line::Read(_mine)->IsSystemLocked; }

bool LockFile::IsHeld() const { return IsAtName(_held, LockFileIn(_folder), /*isFollowed=*/false) == 0; }

bool IsLockFileOfAGameThatMayRun(const std::string& folder, const Disk& disk, bool isSystemLocked) {
    const Found found = Look(LockFileIn(folder));
    if (found.Error != 0) return found.Error != ENOENT;
    return !JudgeBytes(found.Bytes, disk, isSystemLocked, FolderId(folder)).IsGone;
}

int LockFile::LinkOrMake(const std::string& own, const std::string& path) const {
    const int linked = _disk.Link(own, path);
    if (!IsLinkRefused(linked)) return linked;
    // A file system whose files take no second name (FAT, exFAT, a share without them): the lock file is made
    // exclusively at its name and written there, and one that could not be written whole is taken back, so that no
    // lock file that names no game is left. A game that finds it for the moment before its line is written takes it
    // for one that has ended, and the look after the make tells this one that it holds none.
    const int made = _disk.MakeFile(path, _mine);
    if (made != 0 && made != EEXIST) {
        if (const Found found = Look(path); found.Error == 0 && std::string_view(_mine).starts_with(found.Bytes)) {
            _disk.Unlink(path);
        }
    }
    return made;
}

int LockFile::Take(std::string* holder) {
    if (IsHeld()) return 0;
    _held = Descriptor();
    const std::string path = LockFileIn(_folder);
    const bool isSystemLocked = IsSystemLocked();
    // Written whole under a name of this game's first, and then given the lock file's name, which fails where one
    // stands: a game never finds a lock file that does not yet say whose it is. The name is made, never written over:
    // a game of another machine whose process and lock have the same numbers may hold it, linked as the lock file
    // still, and one that stands is left for a name of another number. The name that stays for one moved aside is
    // this game's already, as is one that this game could not delete.
    int made = _isAsideLeft || _isOwnLeft ? 0 : EEXIST;
    for (int round = 0; round < kLockFileRounds && made == EEXIST; ++round) {
        made = _disk.MakeFile(OwnPath(_folder, _mine), _mine);
        if (made == EEXIST) Renumber(isSystemLocked);
    }
    const std::string own = OwnPath(_folder, _mine);
    const std::string aside = own + std::string(kAsideSuffix);
    if (made != 0) {
        if (made != EEXIST) _disk.Unlink(own);
        // Whatever kept the own name from being made, as a full disk, a lock file that names a game that may run
        // keeps this one out: it is no folder that cannot take a lock file, which this game would read and later land
        // what it read in. A game that cannot read all that tells it apart, as while its disk fails, cannot tell a
        // lock file that names its own process, which a lock of its own may have left, from another game's: that one
        // alone does not keep it out, and it is told why it cannot make its own. A word that both games read and that
        // differs tells another process of that number, as the first process of each of two containers.
        const ThisGame self(_disk);
        const Found found = Look(path);
        const std::optional<Line> line =
            found.Error == 0 && found.Bytes != _mine ? Line::Read(found.Bytes) : std::nullopt;
        const auto isMaybeOwn = [&self](const Line& named) {
            const bool isOtherSpace =
                named.Space && IsKnown(*named.Space) && IsKnown(self.Space) && *named.Space != self.Space;
            const bool isOtherStart = named.Start != 0 && self.Start != 0 && named.Start != self.Start;
            return named.Process == self.Process && !isOtherSpace && !isOtherStart;
        };
        const Verdict verdict = line && (self.IsWhole() || !isMaybeOwn(*line))
                                    ? Judge(*line, self, _disk, isSystemLocked, FolderId(_folder))
                                    : Gone();
        if (verdict.IsGone) return made;
        if (holder) *holder = verdict.Holder;
        return EWOULDBLOCK;
    }
    int result = EBUSY;
    // Said once this game holds the lock file: a game that starts beside it may link its own in first.
    std::string takenOver;
    for (int round = 0; round < kLockFileRounds && result == EBUSY; ++round) {
        const int linked = LinkOrMake(own, path);
        // A share may report a link that it made as failed: the file tells.
        Found found = Look(path);
        const Verdict verdict = found.Error == 0 && found.Bytes != _mine
                                    ? JudgeBytes(found.Bytes, _disk, isSystemLocked, FolderId(_folder))
                                    : Verdict{};
        if (found.Error == 0 && found.Bytes == _mine) {
            _held = std::move(found.File);
            result = 0;
        } else if (found.Error == 0 && !verdict.IsGone) {
            // Whatever kept the link from being made, as an own name that a game starting beside this one took for
            // what a kill left and deleted, the game that this one names holds the folder.
            if (holder) *holder = verdict.Holder;
            result = EWOULDBLOCK;
        } else if (linked != EEXIST && linked != 0) {
            result = linked;
        } else if (found.Error != 0) {
            // Gone between the two calls: tried again.
            if (found.Error != ENOENT) result = found.Error;
        } else if (const int moved = _disk.Rename(path, aside); moved != 0) {
            if (moved != ENOENT) result = moved;
        } else {
            // What was moved may be the lock file of a game that took the one found over meanwhile: it goes back,
            // unless a third game has made its own since.
            const Found taken = Look(aside);
            if (taken.Error == 0 && taken.Device == found.Device && taken.Inode == found.Inode &&
                taken.Bytes == found.Bytes) {
                const std::optional<Line> line = Line::Read(found.Bytes);
                takenOver =
                    fmt::format("The lock file {} named {}, which has ended, and is taken over", path,
                                line ? fmt::format("the game of process {}", line->Process) : std::string("a game"));
            } else if (IsLinkRefused(_disk.Link(aside, path)) && Look(path).Error == ENOENT) {
                _disk.Rename(aside, path);
            }
            // Said once: the own name, which tells whose it is, stays with it, and both go together.
            if (const int error = _disk.Unlink(aside);
                error != 0 && error != ENOENT && !std::exchange(_isAsideLeft, true)) {
                Log::Warning(
                    "Cannot delete {}, the name that this game moved the lock file {} aside to as it took it over "
                    "({}): it goes as the game ends, or at a later start",
                    aside, kLockFileName, std::strerror(error));
            }
        }
    }
    if (result == 0 && !takenOver.empty()) Log::Warning("{}", takenOver);
    // The own name tells whose the name moved aside is, so that a start deletes both once this game has ended.
    if (!_isAsideLeft) {
        const int error = _disk.Unlink(own);
        // Said once: each retry of a folder that refuses it meets it again.
        const bool wasLeft = std::exchange(_isOwnLeft, error != 0 && error != ENOENT);
        if (_isOwnLeft && !wasLeft) {
            Log::Warning(
                "Cannot delete {}, the name that the lock file {} was written under ({}): it goes as the "
                "game ends, or at a later start",
                own, kLockFileName, std::strerror(error));
        }
    }
    // A note that the next landing writes in the folder rests on no name that a cut could undo.
    _disk.Folders().LeaveUnsynced(_folder);
    return result;
}

}  // namespace orbika::platform
