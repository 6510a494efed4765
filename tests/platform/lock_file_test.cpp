#include <fcntl.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/descriptor.h"
#include "platform/disk.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/lock_file.h"
#include "support/bounded_waits.h"
#include "support/log_capture.h"
#include "support/system_calls.h"

namespace orbika::platform {
namespace {

using testing::HasSubstr;
using testing::StartsWith;
using testing::ThrowsMessage;

// A file system whose locks fail, as a share without its lock service.
struct Unlocking {
    int Error = ENOLCK;
    // Made to fail, as in a folder made read-only.
    bool AreCreatesRefused = false;
    // Runs once, as the lock file is about to be moved aside.
    std::function<void()> BeforeMovingAside;
    // Runs once, as the name that it was moved aside to is about to be deleted.
    std::function<void()> AfterMovingAside;
};

Unlocking& Unlockable() {
    static Unlocking unlocking;
    return unlocking;
}

const SystemCalls kUnlockable = test::RealCallsBut([](SystemCalls& calls) {
    calls.Lock = [](int) {
        errno = Unlockable().Error;
        return -1;
    };
    calls.Open = [](const char* path, int flags, mode_t mode) {
        if ((flags & O_CREAT) != 0 && Unlockable().AreCreatesRefused) {
            errno = EROFS;
            return -1;
        }
        return RealSystemCalls().Open(path, flags, mode);
    };
    calls.Rename = [](const char* from, const char* to) {
        if (std::string_view(from).ends_with(kLockFileName)) {
            if (auto race = std::exchange(Unlockable().BeforeMovingAside, nullptr)) race();
        }
        return RealSystemCalls().Rename(from, to);
    };
    calls.Unlink = [](const char* path) {
        if (std::string_view(path).ends_with(".gone")) {
            if (auto race = std::exchange(Unlockable().AfterMovingAside, nullptr)) race();
        }
        return RealSystemCalls().Unlink(path);
    };
});

int RefuseALink(const char*, const char*) {
    errno = EPERM;
    return -1;
}

// A file system whose files take no second name, as FAT or exFAT: on one that locks, and on one that cannot either.
const SystemCalls kLinkless = test::RealCallsBut([](SystemCalls& calls) { calls.Link = RefuseALink; });
const SystemCalls kBare = [] {
    SystemCalls calls = kUnlockable;
    calls.Link = RefuseALink;
    return calls;
}();

std::string TextOf(const std::string& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A process that runs, waiting for nothing, for a lock file to name, until its end kills it.
class WaitingProcess {
public:
    WaitingProcess() : _pid(fork()) {
        if (_pid == 0) {
            pause();
            _exit(0);
        }
    }
    ~WaitingProcess() {
        if (_pid <= 0) return;
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
    WaitingProcess(const WaitingProcess&) = delete;
    WaitingProcess& operator=(const WaitingProcess&) = delete;
    pid_t Pid() const { return _pid; }

private:
    pid_t _pid;
};

void Put(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Whatever the error of a lock that fails, it is never taken for one held: the lock file keeps the second game out,
// also once the first game's was deleted and made again, and goes with its game. One that another game took while it
// was gone is that game's, and the folder too, for the rest of the run.
TEST(FolderLock, WhereTheFileSystemCannotLockALockFileKeepsASecondGameOut) {
    for (const auto& [calls, error] : {std::pair{&kUnlockable, ENOLCK},
                                       {&kUnlockable, EOPNOTSUPP},
                                       {&kUnlockable, ENOSYS},
                                       {&kUnlockable, EINVAL},
                                       {&kUnlockable, EIO},
                                       {&kBare, ENOLCK}}) {
        SCOPED_TRACE(fmt::format("{}{}", std::strerror(error), calls == &kBare ? ", without links" : ""));
        const TemporaryFolder folder;
        const std::string lockFile = folder.Path() + "/" + std::string(kLockFileName);
        Unlockable() = {.Error = error};
        const Disk disk(*calls, /*isDurable=*/false);
        const test::LogCapture log;
        const auto second = [&] { FolderLock lock(folder.Path(), disk); };
        {
            FolderLock first(folder.Path(), disk);
            EXPECT_TRUE(log.Contains("cannot lock"));
            EXPECT_THAT(TextOf(lockFile), StartsWith(fmt::format("orbika ")));
            EXPECT_THAT(second, ThrowsMessage<std::runtime_error>(HasSubstr("already running")));

            std::filesystem::remove(lockFile);
            EXPECT_EQ(first.Take(), 0);
            EXPECT_THAT(second, ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
        }
        EXPECT_FALSE(std::filesystem::exists(lockFile));

        FolderLock first(folder.Path(), disk);
        std::filesystem::remove(lockFile);
        std::optional<FolderLock> other(std::in_place, folder.Path(), disk);
        EXPECT_EQ(first.Take(), EWOULDBLOCK);
        // Once that game has ended, what it saved stays there: this run cannot land, and the game must start again.
        other.reset();
        EXPECT_EQ(first.Take(), EOWNERDEAD);
        EXPECT_EQ(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator())
            << "a file of the game left";
    }
}

// A game's own name stands empty for a moment as it is made, which a game starting beside it takes for what a kill
// left and deletes; the name is then gone as this game links it to the lock file's, and the lock file that stands
// there, of the game that runs, keeps it out all the same.
bool isOwnNameDeletedAsItIsMade = false;

const SystemCalls kOwnNameDeleted = test::RealCallsBut([](SystemCalls& calls) {
    calls.Lock = [](int) {
        errno = ENOLCK;
        return -1;
    };
    calls.Open = [](const char* path, int flags, mode_t mode) {
        const int file = RealSystemCalls().Open(path, flags, mode);
        if (file >= 0 && (flags & O_EXCL) != 0 && std::exchange(isOwnNameDeletedAsItIsMade, false)) unlink(path);
        return file;
    };
});

TEST(FolderLock, AGameWhoseOwnNameIsDeletedAsItIsMadeIsKeptOutByTheGameThatRuns) {
    Unlockable() = {};
    const TemporaryFolder folder;
    const Disk unlocking(kUnlockable, /*isDurable=*/false);
    const FolderLock first(folder.Path(), unlocking);
    isOwnNameDeletedAsItIsMade = true;
    const Disk deleted(kOwnNameDeleted, /*isDurable=*/false);
    EXPECT_THAT([&] { FolderLock second(folder.Path(), deleted); },
                ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    EXPECT_FALSE(isOwnNameDeletedAsItIsMade);
}

// One folder, two games: one whose file system locks and one whose file system cannot, as two mounts of one share of
// which one has its lock service. Whichever starts second is kept out, by a game of either kind, and the folder holds
// nothing of either once both have gone.
TEST(FolderLock, AGameThatLocksAndOneThatCannotKeepEachOtherOutInEitherOrder) {
    Unlockable() = {};
    const Disk locking(RealSystemCalls(), /*isDurable=*/false);
    const Disk unlocking(kUnlockable, /*isDurable=*/false);
    for (const bool isLockingFirst : {true, false}) {
        SCOPED_TRACE(isLockingFirst ? "the game that locks first" : "the game that cannot lock first");
        const TemporaryFolder folder;
        const Disk& firstDisk = isLockingFirst ? locking : unlocking;
        {
            FolderLock first(folder.Path(), firstDisk);
            for (const Disk* disk : {&unlocking, &locking}) {
                EXPECT_THAT([&] { FolderLock second(folder.Path(), *disk); },
                            ThrowsMessage<std::runtime_error>(HasSubstr("already running")))
                    << (disk == &locking ? "a game that locks" : "a game that cannot lock");
            }
            EXPECT_EQ(first.Take(), 0);
        }
        EXPECT_EQ(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator())
            << "a file of the game left";
    }
}

// What a lock file of this process says, word by word: the tag, machine, boot, process and its start.
// A lock of this process, in a folder that cannot lock, for as long as it lives: a running game's.
struct LivingLock {
    const TemporaryFolder Folder;
    const Disk Unlocking{kUnlockable, false};
    const FolderLock Lock{Folder.Path(), Unlocking};

    // The words of its lock file's line.
    std::vector<std::string> Words() const {
        std::istringstream text(TextOf(Folder.Path() + "/" + std::string(kLockFileName)));
        return {std::istream_iterator<std::string>(text), {}};
    }
};

std::vector<std::string> WordsOfALockFile() { return LivingLock().Words(); }

// A lock file that names a game that has surely ended is taken over. One that this game cannot check is left alone,
// as its game may still run, and the start says whose it is and what the player can do: a game of another machine, of
// another PID namespace, in which alone its process number names it, or whose boot or namespace it could not read. A
// line of six words is an earlier build's, which told no namespace.
TEST(FolderLock, TakesOverTheLockFileOfAGameThatHasEnded) {
    Unlockable() = {};
    test::LogCapture log;
    const std::vector<std::string> mine = WordsOfALockFile();
    ASSERT_EQ(mine.size(), 9U);
    const std::string& machine = mine[1];
    const std::string& boot = mine[2];
    const std::string& process = mine[3];
    const unsigned long long start = std::stoull(mine[4]);
    const std::string& space = mine[6];
    // A lock of this process that lives, as another game's would.
    const LivingLock living;
    const std::string number = living.Words()[5];
    const std::string names = "its lock file game.lock names the game of process " + process;
    const struct {
        std::string_view Case;
        std::string Text;
        // Empty where the lock file is taken over.
        std::string Refusal;
    } cases[] = {
        {"another boot", fmt::format("orbika {} another-boot {} {} 0\n", machine, process, start), ""},
        {"an ended process", fmt::format("orbika {} {} {} {} 0\n", machine, boot, process, start + 1), ""},
        {"damage", "orb", ""},
        {"nothing", "", ""},
        {"another machine", fmt::format("orbika another-machine another-boot {} {} 0\n", process, start),
         names + " of the machine another-machine: close that game, or delete the file once it has ended"},
        // A machine without an id is named by its host name, which may change: its boot id still tells.
        {"this machine by another name", fmt::format("orbika another-name {} {} {} 0\n", boot, process, start + 1), ""},
        {"an ended process of this namespace",
         fmt::format("orbika {} {} {} {} 0 {} unlocked -\n", machine, boot, process, start + 1, space), ""},
        {"another namespace",
         fmt::format("orbika {} {} {} {} {} 1{} unlocked -\n", machine, boot, process, start, number, space),
         names + " of another PID namespace of this machine"},
        {"a game that could not read its boot",
         fmt::format("orbika {} - {} 0 {} - unlocked -\n", machine, process, number), names + ", which could not read"},
        {"a game that could not read its namespace",
         fmt::format("orbika {} {} {} {} {} - unlocked -\n", machine, boot, process, start, number),
         names + ", which could not read its PID namespace"},
        {"a game of another folder, of which this is a copy",
         fmt::format("orbika {} {} {} {} {} {} unlocked 1\n", machine, boot, process, start, number, space),
         names + " on another folder, of which this one is a copy: close that game, or delete the file"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Case);
        const TemporaryFolder folder;
        const std::string lockFile = folder.Path() + "/" + std::string(kLockFileName);
        Put(lockFile, row.Text);
        const Disk disk(kUnlockable, false);
        if (row.Refusal.empty()) {
            const FolderLock lock(folder.Path(), disk);
            EXPECT_TRUE(log.Claim("is taken over"));
            EXPECT_THAT(TextOf(lockFile), StartsWith(fmt::format("orbika {} {} {} ", machine, boot, process)));
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1)
                << "a file of the game left";
        } else {
            EXPECT_THAT([&] { FolderLock lock(folder.Path(), disk); },
                        ThrowsMessage<std::runtime_error>(HasSubstr(row.Refusal)));
            EXPECT_EQ(TextOf(lockFile), row.Text);
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1)
                << "a file of the game left";
        }
    }
}

// A game of another PID namespace that held the system's lock of the folder has let go of it once this game holds it:
// its lock file is taken over by a game that locks, and left alone by one that cannot.
TEST(FolderLock, ALockFileOfAnotherNamespaceIsTakenOverWithItsSystemLock) {
    Unlockable() = {};
    const std::vector<std::string> mine = WordsOfALockFile();
    ASSERT_EQ(mine.size(), 9U);
    const Disk locking(RealSystemCalls(), false);
    const Disk unlocking(kUnlockable, false);
    for (const bool isLocking : {true, false}) {
        SCOPED_TRACE(isLocking ? "a game that locks" : "a game that cannot");
        const TemporaryFolder folder;
        const std::string line = fmt::format("orbika {} {} 1 {} 0 1{} locked -\n", mine[1], mine[2], mine[4], mine[6]);
        Put(folder.Path() + "/" + std::string(kLockFileName), line);
        std::optional<FolderLock> lock;
        if (isLocking) {
            EXPECT_NO_THROW(lock.emplace(folder.Path(), locking));
        } else {
            EXPECT_THROW(lock.emplace(folder.Path(), unlocking), std::runtime_error);
        }
    }
}

// When the process began, as its game writes it: the 22nd field of its stat, counted from the end of its name.
std::string StartOfProcess(pid_t process) {
    const std::string stat = TextOf(fmt::format("/proc/{}/stat", process));
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    std::string field;
    for (int skipped = 0; skipped < 20; ++skipped) fields >> field;
    return field;
}

// A game that could not read when its process began writes 0 for it, and is kept out of the way only while its
// process runs, as one whose start the next game cannot read; a later process of its number is told by its start. A
// game killed a moment ago, whose process its parent has not reaped yet, runs no more, whether its start is known.
TEST(FolderLock, ALockFileWithoutItsProcessStartIsHeldWhileThatProcessRuns) {
    Unlockable() = {};
    const std::vector<std::string> mine = WordsOfALockFile();
    ASSERT_EQ(mine.size(), 9U);
    const WaitingProcess waiting;
    const pid_t running = waiting.Pid();
    ASSERT_GE(running, 0);
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    // Reaped at its end.
    const WaitingProcess dying;
    const pid_t killed = dying.Pid();
    ASSERT_GE(killed, 0);
    kill(killed, SIGKILL);
    siginfo_t death{};
    ASSERT_EQ(waitid(P_PID, killed, &death, WEXITED | WNOWAIT), 0);
    const struct {
        std::string_view Case;
        pid_t Process;
        std::string Start;
        bool IsTakenOver;
    } cases[] = {
        {"a process that runs", running, "0", false},
        {"a process that has ended", ended, "0", true},
        {"a later process of its number", running, "1", true},
        {"a process killed and not reaped", killed, StartOfProcess(killed), true},
        {"a process killed and not reaped, without its start", killed, "0", true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Case);
        const TemporaryFolder folder;
        const std::string lockFile = folder.Path() + "/" + std::string(kLockFileName);
        const std::string line = fmt::format("orbika {} {} {} {} 0\n", mine[1], mine[2], row.Process, row.Start);
        Put(lockFile, line);
        const Disk disk(kUnlockable, false);
        std::optional<FolderLock> lock;
        if (row.IsTakenOver) {
            EXPECT_NO_THROW(lock.emplace(folder.Path(), disk));
        } else {
            EXPECT_THAT([&] { lock.emplace(folder.Path(), disk); },
                        ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
            EXPECT_EQ(TextOf(lockFile), line);
        }
    }
}

// A file system whose locks fail, for a game that may not read /proc, as in a sandbox that hides it.
const SystemCalls kBlind = test::RealCallsBut([](SystemCalls& calls) {
    calls.Lock = kUnlockable.Lock;
    calls.Open = [](const char* path, int flags, mode_t mode) {
        if (std::string_view(path).starts_with("/proc/")) {
            errno = EACCES;
            return -1;
        }
        return RealSystemCalls().Open(path, flags, mode);
    };
});

// The same, for a game that may read /proc but for the boot's id.
const SystemCalls kBootless = test::RealCallsBut([](SystemCalls& calls) {
    calls.Lock = kUnlockable.Lock;
    calls.Open = [](const char* path, int flags, mode_t mode) {
        if (std::string_view(path) == "/proc/sys/kernel/random/boot_id") {
            errno = EACCES;
            return -1;
        }
        return RealSystemCalls().Open(path, flags, mode);
    };
});

// A game that cannot read /proc tells neither its boot nor its PID namespace. Where every lock fails, a game that
// can read it never takes its lock file over while it runs, nor does it take over that game's, in either order: each
// says what the player can do, naming what could not be read. Two games that cannot tell each other apart but by the
// process number say that too.
TEST(FolderLock, AGameThatCannotReadProcIsNeitherTakenOverNorTakesOver) {
    Unlockable() = {};
    const Disk seeing(kUnlockable, false);
    const Disk blind(kBlind, false);
    const Disk bootless(kBootless, false);
    const struct {
        std::string_view Case;
        const Disk& First;
        const Disk& Second;
        std::string_view Refusal;
    } cases[] = {
        {"the game that cannot read /proc first", blind, seeing,
         "which could not read its boot id in /proc/sys/kernel/random/boot_id: close that"},
        {"the game that can first", seeing, blind,
         "which this game cannot check as it cannot read this boot's id in /proc/sys/kernel/random/boot_id: close"},
        {"two that cannot", blind, blind,
         "or a later process given its number, which cannot be told apart as its game could not read when it began: "
         "close that game, or delete the file if it has ended"},
        // What could not be read is named, where the rest of /proc could be.
        {"the game that cannot read its boot id first", bootless, seeing,
         "which could not read its boot id in /proc/sys/kernel/random/boot_id: close that"},
        {"the game that can first, beside one that cannot read its boot id", seeing, bootless,
         "which this game cannot check as it cannot read this boot's id in /proc/sys/kernel/random/boot_id: close"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Case);
        const TemporaryFolder folder;
        const std::string lockFile = folder.Path() + "/" + std::string(kLockFileName);
        {
            FolderLock first(folder.Path(), row.First);
            const std::string line = TextOf(lockFile);
            EXPECT_THAT([&] { FolderLock second(folder.Path(), row.Second); },
                        ThrowsMessage<std::runtime_error>(HasSubstr(row.Refusal)));
            EXPECT_EQ(TextOf(lockFile), line);
            EXPECT_EQ(first.Take(), 0);
        }
        EXPECT_FALSE(std::filesystem::exists(lockFile));
        EXPECT_NO_THROW(FolderLock(folder.Path(), row.Second));
    }
}

// Two games that find the lock file of an ended game at once each move it aside to take it over. The one that moves
// the other's new lock file in place of the old one puts it back, and finds the folder the other's. A game that has
// moved the ended game's lock file aside, and finds a game that started beside it holding the name before it links its
// own there, has taken nothing over: the one that holds it says nothing of a take over either, as it found no lock
// file.
TEST(FolderLock, OneOfTwoGamesThatTakeOverALockFileAtOnceHoldsIt) {
    for (const bool isBeforeTheMove : {true, false}) {
        SCOPED_TRACE(isBeforeTheMove ? "the other starts as the lock file is moved aside"
                                     : "the other starts once the lock file is moved aside");
        const TemporaryFolder folder;
        const std::string lockFile = folder.Path() + "/" + std::string(kLockFileName);
        Put(lockFile, "orbika of a game that has ended\n");
        // Each game's own, as each changes its disk one change at a time.
        const Disk disk(kUnlockable, false);
        const Disk othersDisk(kUnlockable, false);
        std::optional<FolderLock> other;
        const auto startTheOther = [&] { other.emplace(folder.Path(), othersDisk); };
        Unlockable() = isBeforeTheMove ? Unlocking{.BeforeMovingAside = startTheOther}
                                       : Unlocking{.AfterMovingAside = startTheOther};
        const test::LogCapture log;
        EXPECT_THAT([&] { FolderLock first(folder.Path(), disk); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
        ASSERT_TRUE(other);
        EXPECT_EQ(other->Take(), 0);
        EXPECT_EQ(log.Count("is taken over"), isBeforeTheMove ? 1 : 0);
        if (!isBeforeTheMove) continue;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
        other.reset();
        EXPECT_FALSE(std::filesystem::exists(lockFile)) << "the lock file in place is not the other game's";
    }
}

// A game of another machine whose process and lock have this game's numbers, as two containers of one image on a
// share, holds the lock file while its own name still stands linked to it. This game never writes over that name,
// which would put its own line into the other game's lock file, so that both would hold it.
TEST(FolderLock, AGameOfAnotherMachineWithTheSameNumbersKeepsItsLockFile) {
    Unlockable() = {};
    const Disk disk(kUnlockable, false);
    unsigned long next = 0;
    {
        const TemporaryFolder probed;
        LockFile probe(probed.Path(), disk);
        ASSERT_EQ(probe.Take(), 0);
        std::istringstream text(TextOf(probed.Path() + "/" + std::string(kLockFileName)));
        const std::vector<std::string> words{std::istream_iterator<std::string>(text), {}};
        ASSERT_EQ(words.size(), 9U);
        next = std::stoul(words[5]) + 1;
    }
    const TemporaryFolder folder;
    const std::string lockFile = folder.Path() + "/" + std::string(kLockFileName);
    const std::string own = fmt::format("{}.{}-{}", lockFile, getpid(), next);
    const std::string theirs = fmt::format("orbika another-machine another-boot {} 1 {}\n", getpid(), next);
    Put(own, theirs);
    ASSERT_EQ(link(own.c_str(), lockFile.c_str()), 0);
    {
        LockFile mine(folder.Path(), disk);
        std::string holder;
        EXPECT_EQ(mine.Take(&holder), EWOULDBLOCK);
        EXPECT_THAT(holder, HasSubstr("of the machine another-machine"));
    }
    EXPECT_EQ(TextOf(lockFile), theirs);
    EXPECT_EQ(TextOf(own), theirs);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2) << "a file of the game left";
}

// A folder that can neither lock nor take a lock file, as a read-only one, is read but not taken, and tells why,
// until the lock file can be made.
TEST(FolderLock, AFolderThatCannotTakeALockFileIsTakenOnceItCan) {
    const TemporaryFolder folder;
    Unlockable() = {.AreCreatesRefused = true};
    const Disk disk(kUnlockable, false);
    const test::LogCapture log;
    FolderLock lock(folder.Path(), disk);
    EXPECT_TRUE(log.Contains("nor take a lock file (Read-only file system)"));
    EXPECT_EQ(lock.Take(), EROFS);
    Unlockable().AreCreatesRefused = false;
    EXPECT_EQ(lock.Take(), 0);
    EXPECT_THAT([&] { FolderLock second(folder.Path(), disk); },
                ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
}

// Runs the game in a child process that the folder's modes bind: root's child drops to nobody, who owns the folder.
// Its status, 0 where it ends well; the folder gets its modes back for it to go.
int StatusOfAGameAsItsOwner(const std::string& folder, mode_t mode, const std::function<int()>& game) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            if (chown(folder.c_str(), kNobody, kNobody) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
                _exit(2);
            }
        }
        if (chmod(folder.c_str(), mode) != 0) _exit(2);
        _exit(game());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    chmod(folder.c_str(), 0700);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A data folder that may be entered but not listed (mode 0300, or 0100), whose records the game reads all the same,
// cannot be opened to be locked: its lock file holds it from the start, a second game is kept out, and once it can be
// listed the game takes it with the records that it read, where it was taken for a folder that another game had
// filled and the run could never be saved.
TEST(FolderLock, AFolderThatCanBeEnteredButNotListedIsHeldByItsLockFile) {
    for (const mode_t mode : {0300, 0100}) {
        SCOPED_TRACE(mode);
        const TemporaryFolder folder;
        Put(folder.Path() + "/soft.data", "a record");
        EXPECT_EQ(StatusOfAGameAsItsOwner(folder.Path(), mode,
                                          [&] {
                                              const Disk disk(RealSystemCalls(), false);
                                              FolderLock lock(folder.Path(), disk);
                                              // One that takes no new name either waits for its lock file, as a
                                              // read-only folder does.
                                              if ((mode & S_IWUSR) != 0) {
                                                  if (access((folder.Path() + "/" + std::string(kLockFileName)).c_str(),
                                                             F_OK) != 0) {
                                                      return 3;
                                                  }
                                                  try {
                                                      FolderLock second(folder.Path(), disk);
                                                      return 4;
                                                  } catch (const std::runtime_error&) {
                                                  }
                                              }
                                              if (chmod(folder.Path().c_str(), 0700) != 0) return 2;
                                              return lock.Take() == 0 ? 0 : 5;
                                          }),
                  0);
    }
}

// A game whose folder, one that may be entered but not listed, another game took, learns that that game has ended,
// as in any folder: its run cannot be saved, where it told the folder in use by another game while it could not be
// listed.
TEST(FolderLock, AGameWhoseUnlistedFolderAnotherGameTookLearnsThatThatGameHasEnded) {
    const TemporaryFolder folder;
    EXPECT_EQ(
        StatusOfAGameAsItsOwner(folder.Path(), 0300,
                                [&] {
                                    const Disk disk(RealSystemCalls(), false);
                                    FolderLock lock(folder.Path(), disk);
                                    const std::string lockFile = folder.Path() + "/" + std::string(kLockFileName);
                                    std::istringstream text(TextOf(lockFile));
                                    const std::vector<std::string> mine{std::istream_iterator<std::string>(text), {}};
                                    if (mine.size() != 9) return 3;
                                    std::optional<WaitingProcess> other(std::in_place);
                                    std::filesystem::remove(lockFile);
                                    Put(lockFile, fmt::format("orbika {} {} {} 0 0 {} unlocked -\n", mine[1], mine[2],
                                                              other->Pid(), mine[6]));
                                    if (lock.Take() != EWOULDBLOCK) return 4;
                                    other.reset();
                                    return lock.Take() == EOWNERDEAD ? 0 : 5;
                                }),
        0);
}

// A game that cannot make its own name for the lock file, as on a full disk or in a folder made read-only since
// another game took it, finds the lock file that stands and is kept out while that game runs, whether either locks or
// not: it never starts to read that game's folder and, once that game has ended, to land what it read over what that
// game saved meanwhile. Once that game has gone, it starts on the folder as on one that cannot take a lock file.
TEST(FolderLock, AGameThatCannotMakeItsOwnNameIsKeptOutByTheGameThatRuns) {
    Unlockable() = {};
    const Disk locking(RealSystemCalls(), false);
    const Disk unlocking(kUnlockable, false);
    const Disk lockingReadOnly(test::ReadOnlyWhileSet<RealSystemCalls>(), false);
    const auto refuse = [](bool isRefused) {
        Unlockable().AreCreatesRefused = isRefused;
        test::isReadOnly = isRefused;
    };
    const struct {
        std::string_view Case;
        const Disk& First;
        const Disk& Second;
    } cases[] = {
        {"neither locks", unlocking, unlocking},
        {"the running game cannot lock, the starting one can", unlocking, lockingReadOnly},
        {"the running game locks, the starting one cannot", locking, unlocking},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Case);
        const TemporaryFolder folder;
        std::optional<FolderLock> first(std::in_place, folder.Path(), row.First);
        refuse(true);
        EXPECT_THAT([&] { FolderLock second(folder.Path(), row.Second); },
                    ThrowsMessage<std::runtime_error>(
                        HasSubstr(fmt::format("its lock file game.lock names the game of process {}", getpid()))));
        first.reset();
        const test::LogCapture log;
        EXPECT_NO_THROW(FolderLock(folder.Path(), row.Second));
        EXPECT_TRUE(log.Contains("(Read-only file system): what the game saves waits until it can"));
        refuse(false);
    }
}

// The calls of kUnlockable, for a game that may not open what `IsHidden` names, as in a sandbox that hides it.
template <bool (*IsHidden)(std::string_view path)>
const SystemCalls& UnlockableHiding() {
    static const SystemCalls calls = test::RealCallsBut([](SystemCalls& replaced) {
        replaced.Lock = kUnlockable.Lock;
        replaced.Open = [](const char* path, int flags, mode_t mode) {
            if (IsHidden(path)) {
                errno = EACCES;
                return -1;
            }
            return kUnlockable.Open(path, flags, mode);
        };
    });
    return calls;
}
bool IsOfProc(std::string_view path) { return path.starts_with("/proc/"); }
bool IsTheBootId(std::string_view path) { return path == "/proc/sys/kernel/random/boot_id"; }

// The same for a game that cannot read /proc either: a lock file that names another process keeps it out, as it does
// where the game can make its own name.
TEST(FolderLock, AGameThatCannotReadProcNorMakeItsOwnNameIsKeptOutByAnotherProcess) {
    const SystemCalls& blindReadOnly = UnlockableHiding<IsOfProc>();
    Unlockable() = {};
    const std::vector<std::string> mine = WordsOfALockFile();
    ASSERT_EQ(mine.size(), 9U);
    const WaitingProcess waiting;
    const pid_t running = waiting.Pid();
    ASSERT_GE(running, 0);
    const TemporaryFolder folder;
    const std::string lockFile = folder.Path() + "/" + std::string(kLockFileName);
    const std::string line = fmt::format("orbika {} {} {} 0 0 {} unlocked -\n", mine[1], mine[2], running, mine[6]);
    Put(lockFile, line);
    const Disk disk(blindReadOnly, false);
    Unlockable().AreCreatesRefused = true;
    EXPECT_THAT([&] { FolderLock second(folder.Path(), disk); },
                ThrowsMessage<std::runtime_error>(
                    HasSubstr(fmt::format("its lock file game.lock names the game of process {}", running))));
    EXPECT_EQ(TextOf(lockFile), line);
    std::filesystem::remove(lockFile);
    const test::LogCapture log;
    EXPECT_NO_THROW(FolderLock(folder.Path(), disk));
    EXPECT_TRUE(log.Contains("(Read-only file system): what the game saves waits until it can"));
    Unlockable() = {};
}

// A lock file that names this game's own process number, as the first process of another container does, keeps out a
// game that cannot read its boot, whether it can make its own name or not (as on a full disk), where the line's PID
// namespace or start, which this game reads, is another: only what a lock of its own process may have left is taken
// for that. Two games that could not read their boots but read their namespaces are told apart by those, as one of
// another namespace may run.
TEST(FolderLock, AGameThatCannotReadItsBootIsKeptOutByAnotherNamespacesProcessOfItsNumber) {
    const SystemCalls& bootlessReadOnly = UnlockableHiding<IsTheBootId>();
    Unlockable() = {};
    const std::vector<std::string> mine = WordsOfALockFile();
    ASSERT_EQ(mine.size(), 9U);
    const std::string otherStart = std::to_string(std::stoull(mine[4]) + 1);
    const struct {
        std::string_view Case;
        std::string Boot;
        std::string Start;
        std::string Space;
        bool IsFull;
    } cases[] = {
        {"another namespace", mine[2], mine[4], "1", true},
        {"another start", mine[2], otherStart, mine[6], true},
        {"another namespace, of a game that could not read its boot either", "-", mine[4], "1", true},
        {"another namespace, of a game that could not read its boot either, with room", "-", mine[4], "1", false},
        {"another namespace and start, of a game that could not read its boot either, with room", "-", otherStart, "1",
         false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Case);
        const TemporaryFolder folder;
        const std::string lockFile = folder.Path() + "/" + std::string(kLockFileName);
        const std::string line =
            fmt::format("orbika {} {} {} {} 0 {} unlocked -\n", mine[1], row.Boot, getpid(), row.Start, row.Space);
        Put(lockFile, line);
        const Disk disk(bootlessReadOnly, false);
        Unlockable().AreCreatesRefused = row.IsFull;
        EXPECT_THAT([&] { FolderLock second(folder.Path(), disk); },
                    ThrowsMessage<std::runtime_error>(
                        HasSubstr(fmt::format("its lock file game.lock names the game of process {}", getpid()))));
        EXPECT_EQ(TextOf(lockFile), line);
        Unlockable() = {};
    }
}

// A /proc of another PID namespace than the game's, as a game started in a namespace of its own sees where none of its
// own was mounted there, names other processes by the numbers of the game's namespace: what it says of one, as that it
// has ended or when it began, never gets a lock file of a game that runs taken over. The game sees so as its own
// number there is another.
struct ForeignProc {
    // The process whose entry stands at /proc/self, and the one at the entry of the number that the line names.
    pid_t AtSelf = 0;
    pid_t Named = 0;
    pid_t AtNamed = 0;
};

ForeignProc& Foreign() {
    static ForeignProc foreign;
    return foreign;
}

const SystemCalls kForeignProc = test::RealCallsBut([](SystemCalls& calls) {
    calls.Lock = kUnlockable.Lock;
    calls.Open = [](const char* path, int flags, mode_t mode) {
        const std::string named = fmt::format("/proc/{}/stat", Foreign().Named);
        if (std::string_view(path) == "/proc/self/stat") {
            return RealSystemCalls().Open(fmt::format("/proc/{}/stat", Foreign().AtSelf).c_str(), flags, mode);
        }
        if (path == named) {
            return RealSystemCalls().Open(fmt::format("/proc/{}/stat", Foreign().AtNamed).c_str(), flags, mode);
        }
        return RealSystemCalls().Open(path, flags, mode);
    };
});

TEST(FolderLock, AProcOfAnotherNamespaceNeverGetsTheLockFileOfAGameThatRunsTakenOver) {
    Unlockable() = {};
    const std::vector<std::string> mine = WordsOfALockFile();
    ASSERT_EQ(mine.size(), 9U);
    const WaitingProcess game;
    const WaitingProcess other;
    const WaitingProcess dying;
    ASSERT_GE(game.Pid(), 0);
    ASSERT_GE(other.Pid(), 0);
    ASSERT_GE(dying.Pid(), 0);
    kill(dying.Pid(), SIGKILL);
    siginfo_t death{};
    ASSERT_EQ(waitid(P_PID, dying.Pid(), &death, WEXITED | WNOWAIT), 0);
    const struct {
        std::string_view Case;
        // What stands at the number of the named game, which read its start there too.
        pid_t AtNamed;
        std::string Start;
    } cases[] = {
        {"a process that has ended stands at its number", dying.Pid(), StartOfProcess(dying.Pid())},
        {"a process that began at another time stands at its number", other.Pid(), "1"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Case);
        Foreign() = {.AtSelf = other.Pid(), .Named = game.Pid(), .AtNamed = row.AtNamed};
        const TemporaryFolder folder;
        const std::string lockFile = folder.Path() + "/" + std::string(kLockFileName);
        const std::string line =
            fmt::format("orbika {} {} {} {} 0 {} unlocked -\n", mine[1], mine[2], game.Pid(), row.Start, mine[6]);
        Put(lockFile, line);
        const Disk disk(kForeignProc, false);
        EXPECT_THAT([&] { FolderLock second(folder.Path(), disk); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(
                        fmt::format("its lock file game.lock names the game of process {}, or a later", game.Pid()))));
        EXPECT_EQ(TextOf(lockFile), line);
        // This game's own line says that it could not read when it began.
        std::filesystem::remove(lockFile);
        const FolderLock taken(folder.Path(), disk);
        std::istringstream words(TextOf(lockFile));
        const std::vector<std::string> own{std::istream_iterator<std::string>(words), {}};
        ASSERT_EQ(own.size(), 9U);
        EXPECT_EQ(own[4], "0");
    }
    Foreign() = {};
}

// Where the machine has no id, its name stands for it in the lock file's line: a name with a space in it, which
// nothing forbids, still writes a line that reads back, and the lock file keeps a second game out.
TEST(FolderLock, AMachineNameWithASpaceStillNamesTheGame) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may name the machine";
    static const SystemCalls idless = test::RealCallsBut([](SystemCalls& calls) {
        calls.Open = [](const char* path, int flags, mode_t mode) {
            if (std::string_view(path).ends_with("machine-id")) {
                errno = ENOENT;
                return -1;
            }
            return RealSystemCalls().Open(path, flags, mode);
        };
    });
    const TemporaryFolder folder;
    const pid_t named = fork();
    ASSERT_GE(named, 0);
    if (named == 0) {
        constexpr std::string_view kName = "my station";
        if (unshare(CLONE_NEWUTS) != 0 || sethostname(kName.data(), kName.size()) != 0) _exit(2);
        const Disk disk(idless, false);
        LockFile mine(folder.Path(), disk);
        if (mine.Take() != 0) _exit(3);
        LockFile second(folder.Path(), disk);
        _exit(second.Take() == EWOULDBLOCK ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(named, &status, 0), named);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) GTEST_SKIP() << "no UTS namespace here";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// The calls that change the data folder "orbika", each told as "unlink NAME", "sync NAME" or "mkdir NAME", and the one
// that is to fail, once, which may be its listing too, "list NAME".
struct Watching {
    std::vector<std::string> Calls;
    std::string Failing;
    std::string Opened;
};

Watching& Watched() {
    static Watching watching;
    return watching;
}

int Watch(const std::string& call, const std::function<int()>& real) {
    Watched().Calls.push_back(call);
    if (call != Watched().Failing) return real();
    Watched().Failing.clear();
    errno = EIO;
    return -1;
}

std::string NameOf(const char* path) { return std::filesystem::path(path).filename(); }

const SystemCalls kWatched = test::RealCallsBut([](SystemCalls& calls) {
    calls.Unlink = [](const char* path) {
        return Watch("unlink " + NameOf(path), [&] { return RealSystemCalls().Unlink(path); });
    };
    calls.MakeFolder = [](const char* path, mode_t mode) {
        return Watch("mkdir " + NameOf(path), [&] { return RealSystemCalls().MakeFolder(path, mode); });
    };
    calls.Open = [](const char* path, int flags, mode_t mode) {
        if ((flags & O_DIRECTORY) != 0) Watched().Opened = NameOf(path);
        return RealSystemCalls().Open(path, flags, mode);
    };
    calls.SyncFolder = [](int folder) {
        return Watch("sync " + Watched().Opened, [&] { return RealSystemCalls().SyncFolder(folder); });
    };
    // Not told among the calls, which change nothing.
    calls.List = [](const char* folder, std::vector<std::string>* names) {
        if ("list " + NameOf(folder) != Watched().Failing) return RealSystemCalls().List(folder, names);
        Watched().Failing.clear();
        errno = EIO;
        return -1;
    };
});

std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// What a game that died while it took a lock file left: its own name, with the line that it wrote there, and the one
// that it moved the lock file of a game that had ended aside to.
void PutLeftOvers(const std::string& folder, const std::string& own, const std::string& line) {
    Put(folder + "/" + own, line);
    Put(folder + "/" + own + ".gone", "orbika of a game that had ended\n");
}

// The calls of the lock file's steps, counted from the first, of which the one named fails once with EIO, on a disk
// that locks or on one that cannot.
struct Faulting {
    bool IsLocking = true;
    // Every link is refused, as where files take no second name, and counts as no call.
    bool IsLinking = true;
    int Failing = 0;
    int Calls = 0;
};

Faulting& Faulted() {
    static Faulting faulting;
    return faulting;
}

bool FailsNow() {
    if (++Faulted().Calls != Faulted().Failing) return false;
    errno = EIO;
    return true;
}

const SystemCalls kFaulting = test::RealCallsBut([](SystemCalls& calls) {
    calls.Lock = [](int file) {
        if (Faulted().IsLocking) return RealSystemCalls().Lock(file);
        errno = ENOLCK;
        return -1;
    };
    calls.Open = [](const char* path, int flags, mode_t mode) {
        return (flags & O_CREAT) != 0 && FailsNow() ? -1 : RealSystemCalls().Open(path, flags, mode);
    };
    calls.Write = [](int file, const void* bytes, size_t count) -> ssize_t {
        return FailsNow() ? -1 : RealSystemCalls().Write(file, bytes, count);
    };
    calls.DataSync = [](int file) { return FailsNow() ? -1 : RealSystemCalls().DataSync(file); };
    calls.SyncFolder = [](int folder) { return FailsNow() ? -1 : RealSystemCalls().SyncFolder(folder); };
    calls.Rename = [](const char* from, const char* to) {
        return FailsNow() ? -1 : RealSystemCalls().Rename(from, to);
    };
    calls.Unlink = [](const char* path) { return FailsNow() ? -1 : RealSystemCalls().Unlink(path); };
    calls.Link = [](const char* from, const char* to) {
        if (!Faulted().IsLinking) return RefuseALink(from, to);
        return FailsNow() ? -1 : RealSystemCalls().Link(from, to);
    };
});

// Each write, sync, link, rename and delete of taking a lock file, over one that a game left as it ended and what a
// game left that died as it took one, fails in turn, where the folder locks and where it cannot: the start says each
// failure once, a folder counted as taken keeps a game of either kind out, a take after the failure takes it, and once
// the game has gone, a later one of either kind takes the folder and leaves nothing of the lock's at its end.
TEST(FolderLock, AFailureAtAnyCallOfTheLockFileNeverLetsASecondGameIn) {
    Unlockable() = {};
    const std::string line = fmt::format("orbika {} another-boot 4000000 1 3\n", WordsOfALockFile()[1]);
    const Disk locking(RealSystemCalls(), /*isDurable=*/false);
    const Disk unlocking(kUnlockable, /*isDurable=*/false);
    const test::LogCapture log;
    // Far more calls than a take makes: a loop that gets this far never reaches its end.
    constexpr int kMostCalls = 200;
    for (const auto& [isLocking, isLinking] : {std::pair{true, true}, {false, true}, {true, false}, {false, false}}) {
        for (int failing = 1;; ++failing) {
            ASSERT_LT(failing, kMostCalls) << "the calls of a take never came to an end";
            const std::string when = fmt::format("{}{}, call {} failing", isLocking ? "locking" : "not locking",
                                                 isLinking ? "" : " without links", failing);
            const TemporaryFolder folder;
            Put(folder.Path() + "/" + std::string(kLockFileName), "orbika of a game that has ended\n");
            PutLeftOvers(folder.Path(), "game.lock.4000000-3", line);
            Faulted() = {.IsLocking = isLocking, .IsLinking = isLinking, .Failing = failing};
            const Disk disk(kFaulting, /*isDurable=*/true);
            const std::size_t before = log.Lines().size();
            {
                std::optional<FolderLock> first;
                EXPECT_NO_THROW(first.emplace(folder.Path(), disk)) << when;
                if (first) {
                    EXPECT_EQ(first->Take(), 0) << when;
                    // Before the game's end, whose deletions a later start makes where they fail.
                    if (Faulted().Calls >= failing) {
                        std::map<std::string, int> said;
                        for (std::size_t line = before; line < log.Lines().size(); ++line) {
                            const std::string& text = log.Lines()[line].Text;
                            if (text.find(std::strerror(EIO)) != std::string::npos) ++said[text];
                        }
                        EXPECT_THAT(said, testing::Not(testing::IsEmpty())) << when;
                        EXPECT_THAT(said, testing::Each(testing::Pair(testing::_, 1))) << when;
                    }
                    for (const Disk* other : {&locking, &unlocking}) {
                        EXPECT_THAT([&] { FolderLock second(folder.Path(), *other); },
                                    ThrowsMessage<std::runtime_error>(HasSubstr("already running")))
                            << when << (other == &locking ? ", a game that locks" : ", a game that cannot");
                    }
                }
            }
            // What a failed delete left at its end names a game that has ended.
            for (const Disk* later : {&locking, &unlocking}) {
                EXPECT_NO_THROW(FolderLock(folder.Path(), *later)) << when;
            }
            EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>()) << when;
            if (Faulted().Calls < failing) break;
        }
    }
    EXPECT_TRUE(log.Contains("is taken over"));
}

// One folder, two games, each in a process of its own, of a file system that locks or cannot, with links or without.
// While the first runs, a game of either kind is kept out; once it is killed, the lock file that it leaves names a
// process that has ended, and a game of either kind takes it over, and deletes it at its end.
TEST(FolderLock, TheLockFileOfAKilledGameIsTakenOverByAGameOfEitherKind) {
    Unlockable() = {};
    const Disk locking(RealSystemCalls(), /*isDurable=*/false);
    const Disk unlocking(kUnlockable, /*isDurable=*/false);
    const Disk linkless(kLinkless, /*isDurable=*/false);
    const Disk bare(kBare, /*isDurable=*/false);
    const auto kind = [&](const Disk* disk) {
        return disk == &locking     ? "a game that locks"
               : disk == &unlocking ? "a game that cannot"
               : disk == &linkless  ? "a game that locks without links"
                                    : "a game that can neither lock nor link";
    };
    for (const Disk* killed : {&locking, &unlocking, &linkless, &bare}) {
        for (const Disk* next : {&locking, &unlocking, &linkless, &bare}) {
            SCOPED_TRACE(fmt::format("{} killed, then {}", kind(killed), kind(next)));
            const TemporaryFolder folder;
            const std::string lockFile = folder.Path() + "/" + std::string(kLockFileName);
            int ready[2];
            ASSERT_EQ(pipe(ready), 0);
            const pid_t game = fork();
            ASSERT_GE(game, 0);
            if (game == 0) {
                close(ready[0]);
                try {
                    const FolderLock lock(folder.Path(), *killed);
                    if (write(ready[1], "!", 1) == 1) pause();
                } catch (...) {
                }
                _exit(1);
            }
            close(ready[1]);
            char byte = 0;
            const bool isRunning = read(ready[0], &byte, 1) == 1;
            close(ready[0]);
            EXPECT_TRUE(isRunning) << "the killed game did not start";
            EXPECT_THAT([&] { FolderLock second(folder.Path(), *next); },
                        ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
            kill(game, SIGKILL);
            waitpid(game, nullptr, 0);
            EXPECT_THAT(TextOf(lockFile), StartsWith("orbika ")) << "the killed game left no lock file";
            {
                const test::LogCapture log;
                const FolderLock taken(folder.Path(), *next);
                EXPECT_TRUE(
                    log.Contains(fmt::format("the game of process {}, which has ended, and is taken over", game)));
                EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{std::string(kLockFileName)});
            }
            EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>());
        }
    }
}

// Only the lock file and the names that a lock writes it under or moves one aside to are the lock's own.
TEST(FolderLock, OnlyTheLockFileAndTheNamesOfItsTakingAreItsOwn) {
    for (const char* name : {"game.lock", "game.lock.12-0", "game.lock.12-0.gone", "game.lock.4194304-17"}) {
        EXPECT_TRUE(IsLockFileName(name)) << name;
    }
    for (const char* name : {"game.lockers", "game.lock.", "game.lock.gone", "game.lock.12", "game.lock.12-",
                             "game.lock.x-0", "game.lock.12-0.gone.gone", "game.lock.12-0~", "Saves"}) {
        EXPECT_FALSE(IsLockFileName(name)) << name;
    }
}

// A lock deletes what a game that has ended, as its own line there tells, left of the names by which it took a lock
// file, the name moved aside before the one that tells whose it is, and then waits for the folder's names; so does
// what a kill or a cut left, an own name without a byte and a name moved aside whose own name is gone. What a game
// that may still run left stays, and so does a line that tells of no game: cut short or naming another name. A lock of
// this process is a game of its own, which ends with the lock.
TEST(FolderLock, DeletesWhatAGameThatEndedLeftOfItsLockFile) {
    Unlockable() = {};
    const std::vector<std::string> mine = WordsOfALockFile();
    ASSERT_EQ(mine.size(), 9U);
    const std::string& machine = mine[1];
    const std::string& boot = mine[2];
    const std::string& process = mine[3];
    const unsigned long long start = std::stoull(mine[4]);
    const std::string& endedLock = mine[5];
    const LivingLock living;
    const std::vector<std::string> livings = living.Words();
    ASSERT_EQ(livings.size(), 9U);
    const std::string& livingLock = livings[5];
    const TemporaryFolder parent;
    const std::string folder = parent.Path() + "/orbika";
    std::filesystem::create_directory(folder);
    const std::string anotherBoot = "game.lock.4000000-3";
    const std::string endedProcess = fmt::format("game.lock.{}-9", process);
    const std::string endedOwnLock = fmt::format("game.lock.{}-{}", process, endedLock);
    PutLeftOvers(folder, anotherBoot, fmt::format("orbika {} another-boot 4000000 {} 3\n", machine, start));
    PutLeftOvers(folder, endedProcess, fmt::format("orbika {} {} {} {} 9\n", machine, boot, process, start + 1));
    PutLeftOvers(folder, endedOwnLock,
                 fmt::format("orbika {} {} {} {} {}\n", machine, boot, process, start, endedLock));
    const std::set<std::string> kept = {
        "game.lock",           fmt::format("game.lock.{}-{}", process, livingLock),
        "game.lock.4000001-0", "game.lock.4000001-0.gone",
        "game.lock.4000002-1", "game.lock.4000003-0",
        "game.lockers",
    };
    Put(folder + "/" + fmt::format("game.lock.{}-{}", process, livingLock),
        fmt::format("orbika {} {} {} {} {}\n", machine, boot, process, start, livingLock));
    PutLeftOvers(folder, "game.lock.4000001-0",
                 fmt::format("orbika another-machine another-boot 4000001 {} 0\n", start));
    Put(folder + "/game.lock.4000002-1", fmt::format("orbika {} another-boot 4000002 {} 2\n", machine, start));
    Put(folder + "/game.lock.4000003-0", fmt::format("orbika {} another-boot 4000003 {} 0", machine, start));
    Put(folder + "/game.lock.4000004-0.gone", "orbika of a game that had ended\n");
    Put(folder + "/game.lock.4000005-0", "");
    Put(folder + "/game.lockers", "a player's");

    Watched() = {};
    const Disk disk(kWatched, /*isDurable=*/true);
    const test::LogCapture log;
    const FolderLock lock(folder, disk);
    EXPECT_EQ(NamesIn(folder), kept);
    std::vector<std::string> removals = {anotherBoot, endedProcess, endedOwnLock, "game.lock.4000004-0",
                                         "game.lock.4000005-0"};
    std::ranges::sort(removals);
    // After the lock's own lock file is made, under its own name first.
    EXPECT_THAT(Watched().Calls,
                testing::ElementsAre(StartsWith(fmt::format("unlink game.lock.{}-", process)),
                                     "unlink " + removals[0] + ".gone", "unlink " + removals[0],
                                     "unlink " + removals[1] + ".gone", "unlink " + removals[1],
                                     "unlink " + removals[2] + ".gone", "unlink " + removals[2],
                                     "unlink " + removals[3] + ".gone", "unlink " + removals[3],
                                     "unlink " + removals[4] + ".gone", "unlink " + removals[4], "sync orbika"));
}

// A call of the deletion that fails leaves what it could not delete for a later start, which deletes it, and the
// folder is taken all the same.
TEST(FolderLock, WhatAGameThatEndedLeftOfItsLockFileIsDeletedByALaterStartWhenItCannotBeNow) {
    Unlockable() = {};
    const std::string own = "game.lock.4000000-3";
    const std::string line = fmt::format("orbika {} another-boot 4000000 1 3\n", WordsOfALockFile()[1]);
    const struct {
        std::string_view Case;
        std::string Failing;
        std::set<std::string> Left;
    } cases[] = {
        {"the name moved aside", "unlink " + own + ".gone", {"game.lock", own, own + ".gone"}},
        {"its own name", "unlink " + own, {"game.lock", own}},
        {"the folder's sync", "sync orbika", {"game.lock"}},
        {"the folder's listing", "list orbika", {"game.lock", own, own + ".gone"}},
    };
    test::LogCapture log;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Case);
        const TemporaryFolder parent;
        const std::string folder = parent.Path() + "/orbika";
        std::filesystem::create_directory(folder);
        PutLeftOvers(folder, own, line);
        Watched() = {.Failing = row.Failing};
        const Disk disk(kWatched, /*isDurable=*/true);
        {
            const FolderLock lock(folder, disk);
            EXPECT_TRUE(log.Claim("what a game that has ended left of the lock file"));
            EXPECT_EQ(NamesIn(folder), row.Left);
            EXPECT_THAT([&] { FolderLock second(folder, disk); },
                        ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
        }
        const FolderLock later(folder, disk);
        EXPECT_EQ(NamesIn(folder), std::set<std::string>{"game.lock"});
    }
}

// A folder that takes new names but lets none go, as one whose files may only be added to: the lock file of a game that
// has ended cannot be moved aside, nor this game's own name deleted. The start says each once, however often the
// game tries again, and once the folder lets names go, the lock file is taken over and this game's own name goes.
bool& AreRemovalsRefused() {
    static bool refused = false;
    return refused;
}

const SystemCalls kAddingOnly = test::RealCallsBut([](SystemCalls& calls) {
    calls.Unlink = [](const char* path) {
        if (!AreRemovalsRefused()) return RealSystemCalls().Unlink(path);
        errno = EPERM;
        return -1;
    };
    calls.Rename = [](const char* from, const char* to) {
        if (!AreRemovalsRefused()) return RealSystemCalls().Rename(from, to);
        errno = EPERM;
        return -1;
    };
});

TEST(FolderLock, AFolderThatLetsNoNameGoIsSaidOnceOverTheRetries) {
    Unlockable() = {};
    const TemporaryFolder parent;
    const std::string folder = parent.Path() + "/orbika";
    std::filesystem::create_directory(folder);
    Put(folder + "/" + std::string(kLockFileName),
        fmt::format("orbika {} another-boot 4000000 1 3\n", WordsOfALockFile()[1]));
    AreRemovalsRefused() = true;
    const Disk disk(kAddingOnly, /*isDurable=*/true);
    test::LogCapture log;
    {
        FolderLock lock(folder, disk);
        for (int retry = 0; retry < 4; ++retry) EXPECT_EQ(lock.Take(), EPERM) << retry;
        std::map<std::string, int> said;
        for (const test::LogCapture::Line& line : log.Lines()) ++said[line.Text];
        EXPECT_THAT(said, testing::Each(testing::Pair(testing::_, 1)));
        EXPECT_TRUE(log.Claim("the name that the lock file game.lock was written under (Operation not permitted)"));
        AreRemovalsRefused() = false;
        EXPECT_EQ(lock.Take(), 0);
        EXPECT_TRUE(log.Claim("is taken over"));
        EXPECT_EQ(NamesIn(folder), std::set<std::string>{"game.lock"});
    }
    EXPECT_EQ(NamesIn(folder), std::set<std::string>());
}

// Calls that a folder refuses once armed, and how many it refused.
struct Refusals {
    std::string Folder;
    std::atomic<bool> IsArmed = false;
    std::atomic<int> Refused = 0;
};

// A share without locks, where a data folder made again in play cannot be filled nor removed, as one that another
// mount holds busy: while armed, every mkdir within the folder fails, and so does its rmdir (each counted as refused),
// so that a retry on the writer's timer meets the same disk.
Refusals& Unremoved() {
    static Refusals unremovable;
    return unremovable;
}

const SystemCalls kUnremovable = test::RealCallsBut([](SystemCalls& calls) {
    calls.Lock = [](int) {
        errno = ENOLCK;
        return -1;
    };
    calls.MakeFolder = [](const char* path, mode_t mode) {
        if (!Unremoved().IsArmed || !std::string_view(path).starts_with(Unremoved().Folder + "/")) {
            return RealSystemCalls().MakeFolder(path, mode);
        }
        errno = EIO;
        return -1;
    };
    calls.RemoveFolder = [](const char* path) {
        if (!Unremoved().IsArmed || path != Unremoved().Folder) return RealSystemCalls().RemoveFolder(path);
        ++Unremoved().Refused;
        errno = EBUSY;
        return -1;
    };
});

// What is held tried again, as on the writer's timer, until it lands or that many tries have failed.
void RetryUntilLanded(Files& files, int tries) {
    for (int tried = 0; tried < tries && files.WriteTrouble(); ++tried) {
        files.RetryHeld();
        test::WaitForWrites(files);
    }
}

// A game played on its data folder through the calls, with a wallet saved, whose folder or a folder above it (`away`)
// is then moved away, and whose next save, with the calls of Unremoved armed, finds it gone and fails. The lock goes
// before the files.
struct MovedInPlay {
    std::unique_ptr<Files> Saves;
    std::unique_ptr<FolderLock> Lock;
};
MovedInPlay SaveAfterAMove(const std::string& folder, const std::string& away, const SystemCalls& calls) {
    std::filesystem::create_directories(folder + "/Saves");
    Put(folder + "/Saves/Wallet.data", "old wallet");
    Unremoved().Folder = folder;
    Unremoved().Refused = 0;
    MovedInPlay game;
    game.Saves = std::make_unique<Files>(folder, Durability::Flushed, calls);
    game.Lock = std::make_unique<FolderLock>(folder, *game.Saves->LandingDisk());
    game.Saves->SetLock(*game.Lock);
    game.Saves->Recover();
    test::WaitForWrites(*game.Saves);
    std::filesystem::rename(away, ParentFolder(away) + "/moved");
    Unremoved().IsArmed = true;
    game.Saves->WriteBehind("Saves/Wallet.data", "new wallet");
    game.Saves->CommitBehind();
    test::WaitForWrites(*game.Saves);
    EXPECT_TRUE(game.Saves->WriteTrouble());
    return game;
}

// A data folder made again in play whose fill fails, and which then cannot be removed, stays this game's with its lock
// file, which keeps a game that cannot lock out of it, and is filled by a later try; the fills that fail before that
// leave it as it is, with no lock file deleted again for a removal.
TEST(FolderLock, AFolderMadeAgainThatCannotBeFilledNorRemovedKeepsItsLockFile) {
    Unlockable() = {};
    const TemporaryFolder parent;
    const std::string folder = parent.Path() + "/orbika";
    const test::LogCapture log;
    const MovedInPlay game = SaveAfterAMove(folder, folder, kUnremovable);
    Files& files = *game.Saves;
    {
        // A retry on the writer's timer waits meanwhile, as each try holds the disk's lock.
        const std::lock_guard changing(files.LandingDisk()->Changing());
        EXPECT_EQ(NamesIn(folder), std::set<std::string>{std::string(kLockFileName)});
        const Disk unlocking(kUnlockable, /*isDurable=*/false);
        EXPECT_THAT([&] { FolderLock second(folder, unlocking); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    }
    for (int retry = 0; retry < 2; ++retry) {
        files.RetryHeld();
        test::WaitForWrites(files);
    }
    EXPECT_TRUE(files.WriteTrouble());
    EXPECT_EQ(Unremoved().Refused, 1);
    Unremoved().IsArmed = false;
    RetryUntilLanded(files, 100);
    EXPECT_EQ(files.WriteTrouble(), std::nullopt);
    EXPECT_EQ(TextOf(folder + "/Saves/Wallet.data"), "new wallet");
    EXPECT_EQ(TextOf(parent.Path() + "/moved/Saves/Wallet.data"), "old wallet");
}

// A data folder made again in play, with the folder that holds it, whose fill fails, and which someone else deletes in
// the instant that the game removes it, or as the fill fails: it is gone all the same, and so is the folder above it
// that the game made for it, where that one stayed behind, empty, and was never removed after; and the folder made
// again after it takes a lock file of its own, which names it, where the one of the folder that went was taken again
// and named that folder, by which a start tells a copy.
TEST(FolderLock, AFolderMadeAgainThatGoesAsItIsRemovedTakesTheFoldersMadeForItAlong) {
    static std::atomic<bool> isGoneAtTheFill = false;
    static const SystemCalls kGoneAsRemoved = test::RealCallsBut([](SystemCalls& calls) {
        calls.MakeFolder = [](const char* path, mode_t mode) {
            // Deleted by another's hand as the fill fails.
            if (isGoneAtTheFill && Unremoved().IsArmed && std::string_view(path).starts_with(Unremoved().Folder)) {
                std::filesystem::remove_all(Unremoved().Folder);
            }
            return kUnremovable.MakeFolder(path, mode);
        };
        calls.RemoveFolder = [](const char* path) {
            if (!Unremoved().IsArmed || path != Unremoved().Folder) return RealSystemCalls().RemoveFolder(path);
            // Deleted by another's hand as this one's call came.
            RealSystemCalls().RemoveFolder(path);
            errno = ENOENT;
            return -1;
        };
    });
    Unlockable() = {};
    for (const bool isAtTheFill : {false, true}) {
        SCOPED_TRACE(isAtTheFill ? "gone as the fill fails" : "gone as the game removes it");
        isGoneAtTheFill = isAtTheFill;
        const TemporaryFolder parent;
        const std::string above = parent.Path() + "/p";
        const std::string folder = above + "/orbika";
        const test::LogCapture log;
        const MovedInPlay game = SaveAfterAMove(folder, above, kGoneAsRemoved);
        Files& files = *game.Saves;
        {
            const std::lock_guard changing(files.LandingDisk()->Changing());
            EXPECT_FALSE(std::filesystem::exists(above));
        }
        Unremoved().IsArmed = false;
        RetryUntilLanded(files, 100);
        EXPECT_EQ(files.WriteTrouble(), std::nullopt);
        EXPECT_EQ(TextOf(folder + "/Saves/Wallet.data"), "new wallet");
        struct stat status {};
        ASSERT_EQ(stat(folder.c_str(), &status), 0);
        const std::string line = TextOf(folder + "/" + std::string(kLockFileName));
        EXPECT_TRUE(line.ends_with(" " + std::to_string(status.st_ino) + "\n")) << line;
    }
    isGoneAtTheFill = false;
}

// The names by which games take a lock file hold no record of a game: a game that started while its folder could not
// be made takes a folder that holds nothing else, deleting what a game that has ended left and keeping the rest; a
// player's file of a name beside them is a record, and the folder is another game's.
TEST(FolderLock, AFolderTakenLateThatHoldsOnlyTheLocksNamesHoldsNothing) {
    Unlockable() = {};
    const std::vector<std::string> mine = WordsOfALockFile();
    const std::string own = "game.lock.4000000-3";
    // A lock of this process that lives is a running game's.
    const LivingLock living;
    const std::vector<std::string> livings = living.Words();
    ASSERT_EQ(livings.size(), 9U);
    const std::string running = fmt::format("game.lock.{}-{}", mine[3], livings[5]);
    const std::string aside = "orbika of a game that had ended\n";
    const struct {
        std::string_view Case;
        std::map<std::string, std::string> Put;
        bool IsTaken;
        std::set<std::string> Left;
    } cases[] = {
        {"what a game that has ended left",
         {{own, fmt::format("orbika {} another-boot 4000000 1 3\n", mine[1])}, {own + ".gone", aside}},
         true,
         {}},
        {"a name whose line a kill or a cut left unwritten", {{own, ""}}, true, {}},
        {"a name moved aside whose own name is gone", {{own + ".gone", aside}}, true, {}},
        {"a running game's name",
         {{running, fmt::format("orbika {} {} {} {} {}\n", mine[1], mine[2], mine[3], mine[4], livings[5])}},
         true,
         {running}},
        // The system's lock that it held is this game's now: it has let go of it.
        {"a name of a game of another namespace that held the system's lock",
         {{own, fmt::format("orbika {} {} 4000000 1 3 1{} locked -\n", mine[1], mine[2], mine[6])}},
         true,
         {}},
        {"a player's file", {{"game.lockers", "a player's"}}, false, {"game.lockers"}},
    };
    test::LogCapture log;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Case);
        const TemporaryFolder parent;
        const std::string folder = parent.Path() + "/orbika";
        Watched() = {.Failing = "mkdir orbika"};
        const Disk disk(kWatched, /*isDurable=*/true);
        FolderLock late(folder, disk);
        EXPECT_TRUE(log.Claim("cannot be made or opened yet"));
        std::filesystem::create_directory(folder);
        for (const auto& [name, bytes] : row.Put) Put(folder + "/" + name, bytes);
        // What the folder holds is another run's: this one must be started again.
        EXPECT_EQ(late.Take(), row.IsTaken ? 0 : EOWNERDEAD);
        // With the lock file of the game that took it.
        std::set<std::string> left = row.Left;
        if (row.IsTaken) left.insert(std::string(kLockFileName));
        EXPECT_EQ(NamesIn(folder), left);
    }
}

// A folder taken late that cannot be listed tells nothing of what it holds: it is not taken yet, nor taken for another
// game's, and is taken once its listing tells that it holds nothing else, with the lock file that it took meanwhile.
TEST(FolderLock, AFolderTakenLateThatCannotBeListedIsTakenOnceItCanBe) {
    Unlockable() = {};
    test::LogCapture log;
    for (const bool isLocking : {true, false}) {
        SCOPED_TRACE(isLocking ? "a game that locks" : "a game that cannot");
        const TemporaryFolder parent;
        const std::string folder = parent.Path() + "/orbika";
        Watched() = {.Failing = "mkdir orbika"};
        static SystemCalls calls;
        calls = kWatched;
        if (!isLocking) calls.Lock = kUnlockable.Lock;
        const Disk disk(calls, /*isDurable=*/true);
        FolderLock late(folder, disk);
        EXPECT_TRUE(log.Claim("cannot be made or opened yet"));
        std::filesystem::create_directory(folder);
        Watched().Failing = "list orbika";
        EXPECT_EQ(late.Take(), EIO);
        EXPECT_EQ(late.Take(), 0);
        EXPECT_EQ(NamesIn(folder), std::set<std::string>{std::string(kLockFileName)});
    }
}

// A game whose folder a game of another namespace took learns that that game has ended as a start does: once the
// system's lock that it held is free, its lock file, left by a kill, names a game that has let go, and this run is
// told to start again. One that held no system's lock may still run.
TEST(FolderLock, AFolderTakenByAGameOfAnotherNamespaceIsFreeOnceItsSystemLockIs) {
    const std::vector<std::string> mine = WordsOfALockFile();
    ASSERT_EQ(mine.size(), 9U);
    for (const bool isSystemLocked : {true, false}) {
        SCOPED_TRACE(isSystemLocked ? "a game that held the system's lock" : "a game that held none");
        const TemporaryFolder parent;
        const std::string folder = parent.Path() + "/orbika";
        Watched() = {.Failing = "mkdir orbika"};
        const Disk disk(kWatched, /*isDurable=*/true);
        const test::LogCapture log;
        FolderLock late(folder, disk);
        std::filesystem::create_directory(folder);
        Put(folder + "/" + std::string(kLockFileName),
            fmt::format("orbika {} {} 1 {} 0 1{} {} -\n", mine[1], mine[2], mine[4], mine[6],
                        isSystemLocked ? "locked" : "unlocked"));
        std::optional<Descriptor> other(std::in_place, open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (isSystemLocked) {
            ASSERT_EQ(flock(other->Get(), LOCK_EX | LOCK_NB), 0);
        }
        EXPECT_EQ(late.Take(), EWOULDBLOCK);
        // Killed: its lock file stays.
        other.reset();
        EXPECT_EQ(late.Take(), isSystemLocked ? EOWNERDEAD : EWOULDBLOCK);
    }
}

// A folder that this game may enter and write in but not read, whose name no open for a sync reaches.
namespace unopened {
Refusals& Refusing() {
    static Refusals unopened;
    return unopened;
}
const SystemCalls kUnopenable = test::RealCallsBut([](SystemCalls& calls) {
    calls.Open = [](const char* path, int flags, mode_t mode) {
        if (Refusing().IsArmed && path == Refusing().Folder) {
            ++Refusing().Refused;
            errno = EACCES;
            return -1;
        }
        return RealSystemCalls().Open(path, flags, mode);
    };
});
}  // namespace unopened

// A data folder in a folder that the game may enter and write in but not read, where no sync can reach the folder's
// name, is relied on as it stands: one put at the name of one moved away in play is filled as one that the game found
// at its start there is, and so is one that the game makes itself, in play or at a first start, where each take
// failed and the run saved nothing.
TEST(FolderLock, ADataFolderInAFolderThatCannotBeReadIsTaken) {
    const struct {
        std::string_view Case;
        bool IsFound;
        bool IsPutAtTheName;
        // Where the data folder is within the folder that cannot be read.
        std::string_view Name = "orbika";
    } cases[] = {
        {"an empty folder put at the name of one moved away", true, true},
        {"one moved away, and made again", true, false},
        {"a first start, which makes it", false, false},
        {"a first start, which makes it and the folder that holds it", false, false, "p/orbika"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Case);
        const TemporaryFolder parent;
        const std::string folder = parent.Path() + "/" + std::string(row.Name);
        if (row.IsFound) {
            std::filesystem::create_directories(folder + "/Saves");
            Put(folder + "/Saves/Wallet.data", "old wallet");
        }
        unopened::Refusing().Folder = parent.Path();
        unopened::Refusing().IsArmed = !row.IsFound;
        const test::LogCapture log;
        Files files(folder, Durability::Flushed, unopened::kUnopenable);
        FolderLock lock(folder, *files.LandingDisk());
        files.SetLock(lock);
        files.Recover();
        test::WaitForWrites(files);
        unopened::Refusing().IsArmed = true;
        if (row.IsFound) std::filesystem::rename(folder, parent.Path() + "/moved");
        if (row.IsPutAtTheName) std::filesystem::create_directory(folder);
        files.WriteBehind("Saves/Wallet.data", "new wallet");
        files.CommitBehind();
        test::WaitForWrites(files);
        RetryUntilLanded(files, 5);
        EXPECT_EQ(files.WriteTrouble(), std::nullopt);
        EXPECT_EQ(TextOf(folder + "/Saves/Wallet.data"), "new wallet");
        EXPECT_GT(unopened::Refusing().Refused, 0);
        unopened::Refusing().IsArmed = false;
    }
}

}  // namespace
}  // namespace orbika::platform
