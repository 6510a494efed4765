#include <fcntl.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "platform/disk.h"
#include "platform/folders.h"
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
        if (std::string_view(from).ends_with(FolderLock::kLockFileName)) {
            if (auto race = std::exchange(Unlockable().BeforeMovingAside, nullptr)) race();
        }
        return RealSystemCalls().Rename(from, to);
    };
});

std::string TextOf(const std::string& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void Put(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Whatever the error of a lock that fails, it is never taken for one held: the lock file keeps the second game out,
// also once the first game's was deleted and made again, and goes with its game. One that another game took while it
// was gone is that game's, and the folder too, for the rest of the run.
TEST(FolderLock, WhereTheFileSystemCannotLockALockFileKeepsASecondGameOut) {
    for (const int error : {ENOLCK, EOPNOTSUPP, ENOSYS, EINVAL, EIO}) {
        SCOPED_TRACE(std::strerror(error));
        const TemporaryFolder folder;
        const std::string lockFile = folder.Path() + "/" + std::string(FolderLock::kLockFileName);
        Unlockable() = {.Error = error};
        const Disk disk(kUnlockable, /*isDurable=*/false);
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
        other.reset();
        EXPECT_EQ(first.Take(), EWOULDBLOCK);
        EXPECT_EQ(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator())
            << "a file of the game left";
    }
}

// What a lock file of this process says, word by word: the tag, machine, boot, process and its start.
std::vector<std::string> WordsOfALockFile() {
    const TemporaryFolder folder;
    const Disk disk(kUnlockable, false);
    const FolderLock lock(folder.Path(), disk);
    std::istringstream text(TextOf(folder.Path() + "/" + std::string(FolderLock::kLockFileName)));
    return {std::istream_iterator<std::string>(text), {}};
}

// A lock file that names a game that has surely ended is taken over; one of another machine, which may still run
// its game, is left alone, and the start says whose it is.
TEST(FolderLock, TakesOverTheLockFileOfAGameThatHasEnded) {
    Unlockable() = {};
    const test::LogCapture log;
    const std::vector<std::string> mine = WordsOfALockFile();
    ASSERT_EQ(mine.size(), 6U);
    const std::string& machine = mine[1];
    const std::string& boot = mine[2];
    const std::string& process = mine[3];
    const unsigned long long start = std::stoull(mine[4]);
    const struct {
        std::string_view Case;
        std::string Text;
        bool IsTakenOver;
    } cases[] = {
        {"another boot", fmt::format("orbika {} another-boot {} {} 0\n", machine, process, start), true},
        {"an ended process", fmt::format("orbika {} {} {} {} 0\n", machine, boot, process, start + 1), true},
        {"damage", "orb", true},
        {"nothing", "", true},
        {"another machine", fmt::format("orbika another-machine {} {} {} 0\n", boot, process, start), false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Case);
        const TemporaryFolder folder;
        const std::string lockFile = folder.Path() + "/" + std::string(FolderLock::kLockFileName);
        Put(lockFile, row.Text);
        const Disk disk(kUnlockable, false);
        if (row.IsTakenOver) {
            const FolderLock lock(folder.Path(), disk);
            EXPECT_TRUE(log.Contains("is taken over"));
            EXPECT_THAT(TextOf(lockFile), StartsWith(fmt::format("orbika {} {} {} ", machine, boot, process)));
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1)
                << "a file of the game left";
        } else {
            EXPECT_THAT(
                [&] { FolderLock lock(folder.Path(), disk); },
                ThrowsMessage<std::runtime_error>(HasSubstr("its lock file game.lock names the game of process " +
                                                            process + " of the machine another-machine")));
            EXPECT_EQ(TextOf(lockFile), row.Text);
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1)
                << "a file of the game left";
        }
    }
}

// Two games that find the lock file of an ended game at once each move it aside to take it over. The one that moves
// the other's new lock file in place of the old one puts it back, and finds the folder the other's.
TEST(FolderLock, OneOfTwoGamesThatTakeOverALockFileAtOnceHoldsIt) {
    const TemporaryFolder folder;
    const std::string lockFile = folder.Path() + "/" + std::string(FolderLock::kLockFileName);
    Put(lockFile, "orbika of a game that has ended\n");
    // Each game's own, as each changes its disk one change at a time.
    const Disk disk(kUnlockable, false);
    const Disk othersDisk(kUnlockable, false);
    std::optional<FolderLock> other;
    Unlockable() = {.BeforeMovingAside = [&] { other.emplace(folder.Path(), othersDisk); }};
    const test::LogCapture log;
    EXPECT_THAT([&] { FolderLock first(folder.Path(), disk); },
                ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->Take(), 0);
    EXPECT_EQ(log.Count("is taken over"), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    other.reset();
    EXPECT_FALSE(std::filesystem::exists(lockFile)) << "the lock file in place is not the other game's";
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

}  // namespace
}  // namespace orbika::platform
