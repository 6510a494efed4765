#include <fcntl.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <time.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "platform/clock.h"
#include "platform/disk.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/landing_note.h"
#include "platform/lock_file.h"
#include "platform/scheduler.h"
#include "platform/test_host.h"
#include "support/bounded_waits.h"
#include "support/log_capture.h"
#include "support/system_calls.h"

namespace orbika::platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;
using testing::ThrowsMessage;

// The folders of one row of a table of two games, apart from every other row's under the scratch folder: the first
// game's, the second's, and a folder elsewhere that links may name.
struct RowFolders {
    std::filesystem::path A, B, Elsewhere;
};
RowFolders FoldersOfRow(const TemporaryFolder& scratch, int row) {
    const std::filesystem::path root = std::filesystem::path(scratch.Path()) / std::to_string(row);
    return {root / "a", root / "b", root / "elsewhere"};
}

TEST(Host, KeepsASecondGameOutOfItsFolderUntilItEnds) {
    const TemporaryFolder folder;
    {
        const TestHost first(folder.Path());
        EXPECT_THAT([&] { TestHost second(folder.Path()); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    }
    EXPECT_NO_THROW(TestHost{folder.Path()});
    EXPECT_THAT([] { TestHost host("/dev/null/orbika"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("cannot write")));
}

// Two data folders whose links reach one folder of the game's would land each game's records over the other's: the
// second game stops at its start, whichever starts first, and plays once the first has ended. A game alone whose saves
// a link keeps in its own data folder, or in a folder that holds it, plays.
TEST(Host, KeepsASecondGameOutOfTheFoldersThatAnotherDataFolderReachesByALink) {
    namespace fs = std::filesystem;
    const TemporaryFolder scratch;
    const auto link = [](const fs::path& at, const fs::path& to) {
        fs::create_directories(at.parent_path());
        fs::create_directory_symlink(to, at);
    };
    struct Row {
        const char* Name;
        // Lays out the two data folders, given a folder elsewhere.
        std::function<void(const fs::path&, const fs::path&, const fs::path&)> Lay;
    };
    const std::vector<Row> rows = {
        {"both saves linked to one folder elsewhere",
         [&](const fs::path& a, const fs::path& b, const fs::path& elsewhere) {
             fs::create_directories(elsewhere);
             link(a / "Saves", elsewhere);
             link(b / "Saves", elsewhere);
         }},
        {"saves linked to the other's saves",
         [&](const fs::path& a, const fs::path& b, const fs::path&) {
             // A played game's, which its start keeps.
             fs::create_directories(a / "Saves");
             std::ofstream(a / "Saves" / "notes.txt") << "mine";
             link(b / "Saves", a / "Saves");
         }},
        {"saves linked to the other's data folder",
         [&](const fs::path& a, const fs::path& b, const fs::path&) {
             fs::create_directories(a);
             link(b / "Saves", a);
         }},
        {"the outside services' folders linked to one folder",
         [&](const fs::path& a, const fs::path& b, const fs::path& elsewhere) {
             fs::create_directories(elsewhere);
             link(a / ".MorvixSDK", elsewhere);
             link(b / ".MorvixSDK", elsewhere);
         }},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const auto [a, b, elsewhere] = FoldersOfRow(scratch, n++);
        row.Lay(a, b, elsewhere);
        for (const auto& [first, second] : {std::pair{a, b}, std::pair{b, a}}) {
            SCOPED_TRACE(first.filename().string() + " first");
            {
                const TestHost playing(first.string());
                EXPECT_THAT([&] { TestHost again(second.string()); },
                            ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
            }
            EXPECT_NO_THROW(TestHost{second.string()});
        }
    }
    for (const std::string_view to : {"", "..", "Deeper"}) {
        SCOPED_TRACE(to);
        const fs::path data = fs::path(scratch.Path()) / "alone" / to / "data";
        link(data / "Saves", (data / to).lexically_normal());
        EXPECT_NO_THROW(TestHost{data.string()});
    }
}

// A folder of the game's that the layer makes after the start is locked as it is made, as those found at the start are:
// a new game's first saves, the saves made again in a data folder made again, the saves made again where a link at
// their name names them, and the folder that a fill of saves that lost files fills beside them and puts at their name.
// A second game whose link reaches it stops at its start while the first runs, where it played in the first game's
// saves and one's gems were lost at the other's quit, and plays once the first has ended.
TEST(Host, KeepsASecondGameOutOfTheSavesThatANewGameMadeAfterItsStart) {
    namespace fs = std::filesystem;
    struct Row {
        const char* Name;
        // Lays out the first game's data folder before its start, given a folder elsewhere.
        std::function<void(const fs::path&, const fs::path&)> Lay;
        // What happens to it in play, before its next save.
        std::function<void(const fs::path&, const fs::path&)> Then;
        // Where the second game's link at its saves' name leads.
        std::function<fs::path(const fs::path&, const fs::path&)> Reach;
    };
    const auto nothing = [](const fs::path&, const fs::path&) {};
    const auto saves = [](const fs::path& a, const fs::path&) { return a / "Saves"; };
    const std::vector<Row> rows = {
        {"a new game's first saves", nothing, nothing, saves},
        {"the saves made again in the data folder made again", nothing,
         [](const fs::path& a, const fs::path&) { fs::rename(a, a.string() + ".moved"); }, saves},
        {"the saves made again where their link names them",
         [](const fs::path& a, const fs::path& elsewhere) {
             fs::create_directories(elsewhere / "Saves");
             fs::create_directories(a);
             fs::create_directory_symlink(elsewhere / "Saves", a / "Saves");
         },
         [](const fs::path&, const fs::path& elsewhere) { fs::remove_all(elsewhere / "Saves"); },
         [](const fs::path&, const fs::path& elsewhere) { return elsewhere / "Saves"; }},
        {"the saves filled again beside their own and put at their name", nothing,
         [](const fs::path& a, const fs::path&) { fs::remove(a / "Saves" / "first.data"); }, saves},
    };
    const TemporaryFolder scratch;
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const auto [a, b, elsewhere] = FoldersOfRow(scratch, n++);
        row.Lay(a, elsewhere);
        {
            const test::LogCapture log;
            TestHost first(a.string());
            first.Files().WriteBehind("Saves/first.data", "first");
            test::WaitForWrites(first.Files());
            row.Then(a, elsewhere);
            first.Files().WriteBehind("Saves/first.data", "later");
            test::WaitForWrites(first.Files());
            ASSERT_EQ(first.Files().WriteTrouble(), std::nullopt);
            ASSERT_TRUE(fs::is_regular_file(row.Reach(a, elsewhere) / "first.data"));
            fs::create_directories(b);
            fs::create_directory_symlink(row.Reach(a, elsewhere), b / "Saves");
            EXPECT_THAT([&] { TestHost second(b.string()); },
                        ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
        }
        EXPECT_NO_THROW(TestHost{b.string()});
    }
}

// How many descriptors the process holds open.
std::ptrdiff_t OpenDescriptors() { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); }

// A new game's saves made and locked by a try that fails after it, as where the disk refuses the save's write, are
// removed by its undo and let go with it: every try of a disk that refuses what lands makes and locks them afresh,
// and holds no descriptor of one removed, where one for each try piled up for as long as the disk refused. Once the
// disk takes the save, the saves made then are locked as the others were.
TEST(Host, LetsGoOfTheSavesThatATryMadeAndItsUndoRemoved) {
    namespace fs = std::filesystem;
    const TemporaryFolder scratch;
    const fs::path a = fs::path(scratch.Path()) / "a";
    const fs::path b = fs::path(scratch.Path()) / "b";
    test::refusedWrite.PathEnd = "first.data" + std::string(kUnfinishedSuffix);
    {
        const test::LogCapture log;
        TestHost first(a.string(), 1, ManualClock::kDefaultUtcTicks, /*waitsForDisk=*/false, &test::RefusingAWrite());
        test::refusedWrite.On = true;
        first.Files().WriteBehind("Saves/first.data", "first");
        test::WaitForWrites(first.Files());
        ASSERT_EQ(first.Files().WriteTrouble(), std::error_code(EIO, std::generic_category()));
        const auto before = OpenDescriptors();
        for (int tries = 0; tries < 30; ++tries) {
            first.Files().WriteBehind("Saves/first.data", "first");
            test::WaitForWrites(first.Files());
        }
        EXPECT_FALSE(fs::exists(a / "Saves"));
        EXPECT_LT(OpenDescriptors() - before, 5);
        test::refusedWrite.On = false;
        first.Files().WriteBehind("Saves/first.data", "first");
        test::WaitForWrites(first.Files());
        ASSERT_EQ(first.Files().WriteTrouble(), std::nullopt);
        fs::create_directories(b);
        fs::create_directory_symlink(a / "Saves", b / "Saves");
        EXPECT_THAT([&] { TestHost second(b.string()); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    }
    test::refusedWrite.PathEnd.clear();
}

// The folders that the lock opened to sync, in order, and how many of its syncs are still to fail.
struct LockSyncs {
    std::string Opened;
    std::vector<std::string> Synced;
    int Failing = 0;
};

LockSyncs& Syncs() {
    static LockSyncs syncs;
    return syncs;
}

const SystemCalls kWatchedSyncs = test::RealCallsBut([](SystemCalls& calls) {
    calls.Open = [](const char* path, int flags, mode_t mode) {
        if (flags & O_DIRECTORY) Syncs().Opened = path;
        return RealSystemCalls().Open(path, flags, mode);
    };
    calls.SyncFolder = [](int folder) {
        if (Syncs().Failing > 0) {
            --Syncs().Failing;
            errno = EIO;
            return -1;
        }
        Syncs().Synced.push_back(Syncs().Opened);
        return RealSystemCalls().SyncFolder(folder);
    };
});

// A power cut after the first start must not lose the new data folder's name, so the lock takes it only once the
// folders that gained one are synced, and a folder whose sync failed is removed and made afresh by the next try.
TEST(FolderLock, TakesANewDataFolderOnceItIsSyncedIntoTheFoldersThatHoldIt) {
    const TemporaryFolder parent;
    const std::string folder = parent.Path() + "/games/orbika";
    Syncs() = {.Failing = 1};
    const Disk watched(kWatchedSyncs, /*isDurable=*/true);
    const Disk plain(RealSystemCalls(), false);
    FolderLock lock(folder, watched);
    EXPECT_FALSE(std::filesystem::exists(parent.Path() + "/games")) << "kept after its sync failed";
    EXPECT_NO_THROW(FolderLock(folder, plain)) << "taken before its name was synced";

    EXPECT_EQ(lock.Take(), 0);
    EXPECT_THAT(Syncs().Synced, ElementsAre(parent.Path(), parent.Path() + "/games"));
    EXPECT_THAT([&] { FolderLock second(folder, plain); },
                ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
}

// The deepest folder of a data folder's name cannot be made yet, as on a disk without room for one more: how many
// folders were made and removed.
struct DeepFolder {
    std::string Deepest;
    int Made = 0;
    int Removed = 0;
};

DeepFolder& Deep() {
    static DeepFolder deep;
    return deep;
}

const SystemCalls kDeepFolder = test::RealCallsBut([](SystemCalls& calls) {
    calls.MakeFolder = [](const char* path, mode_t mode) {
        ++Deep().Made;
        if (path == Deep().Deepest) {
            errno = ENOSPC;
            return -1;
        }
        return RealSystemCalls().MakeFolder(path, mode);
    };
    calls.RemoveFolder = [](const char* path) {
        ++Deep().Removed;
        return RealSystemCalls().RemoveFolder(path);
    };
});

// The processor time that this thread has taken, in seconds: what the lock's retries cost the game's frames.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The lock's retries run on the game's thread too: one of a folder that cannot be made yet costs one mkdir and a few
// looks, however deep its name, where it removed and made again every folder above it, or looked at each missing
// folder with the whole name walked each time.
TEST(FolderLock, ARetryOfAFolderThatCannotBeMadeYetCostsOneMkdir) {
    constexpr int kDepth = 1900;
    for (const int failing : {kDepth, kDepth / 2}) {
        SCOPED_TRACE(fmt::format("the folder {} deep fails", failing));
        const TemporaryFolder parent;
        std::string folder = parent.Path();
        for (int depth = 1; depth <= kDepth; ++depth) {
            folder += "/a";
            if (depth == failing) Deep() = {.Deepest = folder};
        }
        const Disk disk(kDeepFolder, /*isDurable=*/false);
        const test::LogCapture log;
        FolderLock lock(folder, disk);
        EXPECT_EQ(Deep().Made, failing);
        Deep().Made = 0;
        const double before = ThreadSeconds();
        for (int retry = 0; retry < 20; ++retry) EXPECT_EQ(lock.Take(), ENOSPC);
        EXPECT_LT(ThreadSeconds() - before, 0.25) << "for 20 retries";
        EXPECT_EQ(Deep().Made, 20);
        EXPECT_EQ(Deep().Removed, 0);
        Deep().Deepest.clear();
        EXPECT_EQ(lock.Take(), 0);
        EXPECT_TRUE(std::filesystem::is_directory(folder));
    }
}

// The data folder and the folders above it are made under the disk's one lock, as every change of a landing is: a
// retry of the game's thread while a landing holds it makes and looks at nothing and tells what the last take told,
// at once, and a take that may wait, as the lock's first, waits for the landing to end.
TEST(FolderLock, IsMadeUnderTheDisksOneLockAndARetryDuringALandingWaitsForNone) {
    const TemporaryFolder parent;
    const std::string folder = parent.Path() + "/games/orbika";
    Deep() = {.Deepest = folder};
    const Disk disk(kDeepFolder, /*isDurable=*/false);
    const test::LogCapture log;
    FolderLock lock(folder, disk);
    Deep() = {};

    std::unique_lock landing(disk.Changing());
    auto retry = std::async(std::launch::async, [&] { return lock.TryTake(); });
    auto take = std::async(std::launch::async, [&] { return lock.Take(); });
    const bool isRetryAnswered = retry.wait_for(test::kMostWriterWait) == std::future_status::ready;
    const bool isTakeWaiting = take.wait_for(std::chrono::milliseconds(100)) == std::future_status::timeout;
    const int made = Deep().Made;
    landing.unlock();
    EXPECT_TRUE(isRetryAnswered) << "the retry waited behind the landing";
    EXPECT_EQ(retry.get(), ENOSPC);
    EXPECT_TRUE(isTakeWaiting) << "taken while a landing held the disk";
    EXPECT_EQ(made, 0) << "folders made while a landing held the disk";
    EXPECT_EQ(take.get(), 0);
    EXPECT_EQ(lock.TryTake(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// The first game's data folder cannot be made at its start; what its calls changed under the folder.
struct FirstGame {
    std::string Root;
    std::atomic<int> Changes = 0;
};

FirstGame& First() {
    static FirstGame game;
    return game;
}

bool IsInFirstGamesFolder(const char* path) {
    const std::string_view at(path);
    return at.starts_with(First().Root) && (at.size() == First().Root.size() || at[First().Root.size()] == '/');
}

int Changed(const char* path, int result) {
    if (IsInFirstGamesFolder(path)) ++First().Changes;
    return result;
}

const SystemCalls kFirstGame = test::RealCallsBut([](SystemCalls& calls) {
    calls.Open = [](const char* path, int flags, mode_t mode) {
        return (flags & O_CREAT) ? Changed(path, RealSystemCalls().Open(path, flags, mode))
                                 : RealSystemCalls().Open(path, flags, mode);
    };
    calls.Rename = [](const char* from, const char* to) { return Changed(to, RealSystemCalls().Rename(from, to)); };
    calls.Unlink = [](const char* path) { return Changed(path, RealSystemCalls().Unlink(path)); };
    calls.RemoveFolder = [](const char* path) { return Changed(path, RealSystemCalls().RemoveFolder(path)); };
    calls.MakeFolder = [](const char* path, mode_t mode) {
        if (path == First().Root) {
            errno = ENOSPC;
            return -1;
        }
        return Changed(path, RealSystemCalls().MakeFolder(path, mode));
    };
});

// A game whose data folder cannot be made plays with its saves held. When a second game makes the folder first, the
// first one lands nothing there, and says why, for the rest of its run: while the second game holds the folder, and
// after it has ended too, or has ended before the first game's next try, as what it holds would mix with the records
// that the second game left.
TEST(Host, AGameWhoseFolderAnotherGameMadeFirstLandsNothingThereForTheRestOfItsRun) {
    for (const bool isOtherRunning : {true, false}) {
        SCOPED_TRACE(isOtherRunning ? "the other game runs" : "the other game has ended");
        const TemporaryFolder parent;
        First().Root = parent.Path() + "/orbika";
        First().Changes = 0;
        const test::LogCapture log;
        TestHost first(First().Root, 1, ManualClock::kDefaultUtcTicks, /*waitsForDisk=*/true, &kFirstGame);
        const auto save = [&](std::string_view name) {
            first.Files().WriteBehind("Saves/" + std::string(name) + ".data", name);
            test::WaitForWrites(first.Files());
            first.Advance(1);
            first.Poll();
        };
        save("before");
        EXPECT_EQ(first.Files().WriteTrouble(), std::error_code(ENOSPC, std::generic_category()));

        std::optional<TestHost> other(std::in_place, First().Root);
        test::WaitForWrites(other->Files());
        if (!isOtherRunning) other.reset();
        // Once the other game has ended, this run cannot be saved there still: the game must be started again.
        const std::error_code inUse(EWOULDBLOCK, std::generic_category());
        const std::error_code ended(EOWNERDEAD, std::generic_category());
        for (const std::string_view name : {"while", "after"}) {
            save(name);
            const bool isInUse = name == "while" && isOtherRunning;
            EXPECT_EQ(first.Files().WriteTrouble(), isInUse ? inUse : ended) << name;
            EXPECT_EQ(first.Files().Read("Saves/before.data"), "before") << "what waits is still read";
            EXPECT_THAT([&] { first.Files().Write("Saves/direct.data", "x"); },
                        ThrowsMessage<FileError>(HasSubstr(isInUse ? "Another game holds the data folder"
                                                                   : "the game must be started again")));
            EXPECT_THAT([&] { first.Files().Append("journal/lines", "x"); },
                        ThrowsMessage<FileError>(
                            HasSubstr(isInUse ? "another game holds its folder" : "the game must be started again")));
            other.reset();
        }
        EXPECT_EQ(First().Changes, 0);
        EXPECT_FALSE(std::filesystem::exists(First().Root + "/Saves"));
    }
}

// Every file under a folder with its bytes, but the lock's own.
std::map<std::string, std::string> FilesUnder(const std::string& folder) {
    std::map<std::string, std::string> files;
    if (!std::filesystem::exists(folder)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || IsLockFileName(entry.path().lexically_relative(folder).native())) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        files[entry.path().lexically_relative(folder)] = std::string(std::istreambuf_iterator<char>(file), {});
    }
    return files;
}

// The lock holds the folder, not its name: a data folder moved away or deleted while its game runs leaves the name
// to a folder that this game never locked. The game writes nothing there while another game holds it, or once another
// game has left anything in it. A folder that is simply gone is made and locked again, and keeps a later game out.
TEST(Host, AGameWhoseFolderIsMovedOrDeletedWritesNothingIntoAnotherAtItsName) {
    enum class Then { AnotherGameRuns, AnotherGameEnded, NothingIsThere };
    for (const bool isDeleted : {false, true}) {
        for (const Then then : {Then::AnotherGameRuns, Then::AnotherGameEnded, Then::NothingIsThere}) {
            SCOPED_TRACE(fmt::format("{}, then {}", isDeleted ? "deleted" : "moved",
                                     then == Then::AnotherGameRuns    ? "another game runs at its name"
                                     : then == Then::AnotherGameEnded ? "another game played at its name"
                                                                      : "nothing is at its name"));
            const TemporaryFolder parent;
            const std::string folder = parent.Path() + "/orbika";
            const test::LogCapture log;
            TestHost first(folder, 1, ManualClock::kDefaultUtcTicks, /*waitsForDisk=*/true);
            first.Files().WriteBehind("Saves/first.data", "first");
            test::WaitForWrites(first.Files());
            std::map<std::string, std::string> firsts = FilesUnder(folder);
            if (isDeleted) {
                std::filesystem::remove_all(folder);
            } else {
                std::filesystem::rename(folder, parent.Path() + "/moved");
            }
            std::optional<TestHost> other;
            if (then != Then::NothingIsThere) {
                other.emplace(folder);
                other->Files().WriteBehind("Saves/other.data", "other");
                test::WaitForWrites(other->Files());
            }
            if (then == Then::AnotherGameEnded) other.reset();
            const std::map<std::string, std::string> others = FilesUnder(parent.Path() + "/orbika");

            first.Files().WriteBehind("Saves/first.data", "later");
            test::WaitForWrites(first.Files());
            if (then == Then::NothingIsThere) {
                EXPECT_EQ(first.Files().WriteTrouble(), std::nullopt);
                EXPECT_NO_THROW(first.Files().Write("Saves/direct.data", "x"));
                firsts["Saves/first.data"] = "later";
                firsts["Saves/direct.data"] = "x";
                EXPECT_EQ(FilesUnder(folder), firsts);
                EXPECT_THAT([&] { TestHost second(folder); },
                            ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
                continue;
            }
            // While that game runs the folder is in use; once it has ended, the folder at the name is another in the
            // place of this game's, and this run must be started again.
            EXPECT_EQ(first.Files().WriteTrouble(),
                      std::error_code(then == Then::AnotherGameRuns ? EWOULDBLOCK : ENOTRECOVERABLE,
                                      std::generic_category()));
            EXPECT_THROW(first.Files().Write("Saves/direct.data", "x"), FileError);
            EXPECT_EQ(FilesUnder(folder), others);
        }
    }
}

// A data folder that is gone in play is made again with every file that the game holds, in one landing before
// anything else lands there: those that the start found and every change since, whether the folder was moved away,
// deleted, or moved away with an empty folder put at its name on its disk (the mount point that a disk taken out leaves
// is another device's, and is waited for instead). Where the game cannot hold every file, as one longer than any
// record that it reads, it makes no folder and says that it cannot save.
TEST(Host, AFolderGoneInPlayIsMadeAgainWithEveryFileThatTheGameHolds) {
    enum class Gone { Moved, Deleted, EmptyOnePut };
    struct Case {
        std::string What;
        Gone How;
        bool IsWhole = true;
    };
    const std::vector<Case> cases = {
        {"moved away", Gone::Moved},
        {"deleted", Gone::Deleted},
        {"moved away, an empty folder put at its name", Gone::EmptyOnePut},
        {"deleted, with a file that the start could not read", Gone::Deleted, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.What);
        const TemporaryFolder parent;
        const std::string folder = parent.Path() + "/orbika";
        if (!test.IsWhole) {
            std::filesystem::create_directories(folder + "/Saves_BK_x");
            std::ofstream(folder + "/Saves_BK_x/Huge.data") << std::string(kMostRecordBytes + 1, 'x');
        }
        std::map<std::string, std::string> expected;
        {
            // What an earlier run left: records that this one never reads or writes are the game's too.
            TestHost earlier(folder);
            earlier.Files().Write("Saves/Purchases.data", "bought");
            earlier.Files().Write("Saves/Deep/Untouched.data", "as it was");
            earlier.Files().Append("journal/app_analytics.jsonl", "an earlier line\n");
            expected = FilesUnder(folder);
        }
        const test::LogCapture log;
        TestHost game(folder, 2, ManualClock::kDefaultUtcTicks, /*waitsForDisk=*/true);
        Files& files = game.Files();
        files.WriteBehind("Saves/Wallet.data", "12 coins");
        files.WriteBehind("Saves/Gone.data", "soon gone");
        files.CommitBehind();
        files.DeleteBehind("Saves/Gone.data");
        files.Write("Saves_BK_1/Wallet.data", "a snapshot");
        files.Rename("Saves_BK_1", "Saves_BK_2");
        files.Append("journal/app_analytics.jsonl", "a line of this run\n");
        test::WaitForWrites(files);
        expected = FilesUnder(folder);
        expected.erase("journal/app_analytics.jsonl");

        const std::string moved = parent.Path() + "/moved";
        if (test.How == Gone::Deleted) {
            std::filesystem::remove_all(folder);
        } else {
            std::filesystem::rename(folder, moved);
        }
        if (test.How == Gone::EmptyOnePut) std::filesystem::create_directory(folder);
        // A line of the journal makes no folder: the records land first.
        EXPECT_THROW(files.Append("journal/app_analytics.jsonl", "a line\n"), FileError);
        EXPECT_EQ(std::filesystem::exists(folder), test.How == Gone::EmptyOnePut);
        files.WriteBehind("Saves/Wallet.data", "15 coins");
        test::WaitForWrites(files);
        if (!test.IsWhole) {
            EXPECT_FALSE(std::filesystem::exists(folder));
            EXPECT_EQ(files.WriteTrouble(), std::error_code(EFBIG, UnreadableFileCategory()));
            EXPECT_TRUE(log.Contains("Huge.data could not be read (File too large)"));
            EXPECT_THROW(files.Write("Saves/direct.data", "x"), FileError);
            continue;
        }
        expected["Saves/Wallet.data"] = "15 coins";
        EXPECT_EQ(files.WriteTrouble(), std::nullopt);
        EXPECT_EQ(FilesUnder(folder), expected);
        EXPECT_TRUE(log.Contains("made again with every file"));
        if (test.How != Gone::Deleted) {
            EXPECT_EQ(FilesUnder(moved).at("Saves/Wallet.data"), "12 coins") << "the folder moved away is left alone";
        }
        // The folder made again is this game's, and the journal goes on in it.
        files.Append("journal/app_analytics.jsonl", "a later line\n");
        EXPECT_EQ(FilesUnder(folder).at("journal/app_analytics.jsonl"), "a later line\n");
        EXPECT_THAT([&] { TestHost second(folder); }, ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    }
}

// A second game on a data folder of its own at `other`, whose link at its saves' name reaches `saves`, on the disk that
// can be taken out, stops at its start.
void ExpectASecondGameOverALinkToStop(const std::filesystem::path& other, const std::filesystem::path& saves) {
    std::filesystem::create_directories(other);
    std::filesystem::create_directory_symlink(saves, other / "Saves");
    EXPECT_THAT(
        [&] {
            TestHost second(other.string(), 1, ManualClock::kDefaultUtcTicks, /*waitsForDisk=*/true,
                            &test::PullingADisk());
        },
        ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
}

// A disk taken out while the game runs, its mount point left standing: the data folder on it, or the saves that a
// link keeps there, is not made again on the disk that holds the mount point, where the game made it there and the
// run went on in it, to be hidden when the disk came back over it, with the run lost. What the game saves waits, the
// writer telling that the disk is gone, and nothing lands at the mount point; once the disk is back, under its old
// device number or another, the folder is this game's again and what waited lands in it, beside every file that it
// held. Its saves are locked again on the disk put back, so that a second game whose link reaches them stops at its
// start, where the lock held the disk that went and that game played in them beside the first.
TEST(Host, AFolderGoneWithItsDiskIsWaitedForAndWhatWaitedLandsInItOnceItIsBack) {
    namespace fs = std::filesystem;
    struct Row {
        const char* Name;
        // The folder on the disk, its mount point, and where the saves are, given the data folder and a folder
        // elsewhere.
        std::function<std::tuple<fs::path, fs::path, fs::path>(const fs::path&, const fs::path&)> Lay;
        int RenumberedLooks = 0;
        // Put back under another device number, for every look at what is on it.
        bool IsRenumbered = false;
        // Put back so without the folder, deleted or emptied meanwhile: it is made again there.
        bool IsWithoutIt = false;
    };
    const auto dataOnTheDisk = [](const fs::path& data, const fs::path&) {
        return std::tuple{data, data.parent_path(), data / "Saves"};
    };
    const auto savesOnTheDisk = [](const fs::path& data, const fs::path& elsewhere) {
        fs::create_directories(elsewhere / "disk" / "Saves");
        fs::create_directories(data);
        fs::create_directory_symlink(elsewhere / "disk" / "Saves", data / "Saves");
        return std::tuple{elsewhere / "disk" / "Saves", elsewhere / "disk", elsewhere / "disk" / "Saves"};
    };
    const auto savesTheMountPoint = [](const fs::path& data, const fs::path& elsewhere) {
        fs::create_directories(elsewhere / "disk");
        fs::create_directories(data);
        fs::create_directory_symlink(elsewhere / "disk", data / "Saves");
        return std::tuple{elsewhere / "disk", elsewhere / "disk", elsewhere / "disk"};
    };
    const auto dataTheMountPoint = [](const fs::path& data, const fs::path&) {
        return std::tuple{data, data, data / "Saves"};
    };
    const std::vector<Row> rows = {
        {"the data folder, the mount point holding it", dataOnTheDisk},
        {"the data folder, the mount point holding it, put back renumbered", dataOnTheDisk, 1},
        {"the data folder, the mount point holding it, put back renumbered without it", dataOnTheDisk, 0, true, true},
        {"the data folder, itself the mount point", dataTheMountPoint},
        {"the data folder, itself the mount point, put back renumbered emptied", dataTheMountPoint, 2, true, true},
        {"the saves through a link, the mount point holding them", savesOnTheDisk},
        {"the saves through a link, the mount point holding them, put back renumbered", savesOnTheDisk, 0, true},
        {"the saves through a link, themselves the mount point", savesTheMountPoint},
        {"the saves through a link, themselves the mount point, put back renumbered", savesTheMountPoint, 0, true},
        {"the saves through a link, the mount point holding them, put back renumbered without them", savesOnTheDisk, 0,
         true, true},
        {"the saves through a link, themselves the mount point, put back renumbered emptied", savesTheMountPoint, 1,
         true, true},
    };
    const TemporaryFolder scratch;
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const fs::path root = fs::path(scratch.Path()) / std::to_string(n++);
        const fs::path data = root / "mnt" / "orbika";
        const fs::path elsewhere = root / "elsewhere";
        fs::create_directories(root / "mnt");
        const auto [onTheDisk, mountPoint, saves] = row.Lay(data, elsewhere);
        const test::LogCapture log;
        TestHost game(data.string(), 1, ManualClock::kDefaultUtcTicks, /*waitsForDisk=*/true, &test::PullingADisk());
        Files& files = game.Files();
        files.WriteBehind("Saves/Wallet.data", "12 coins");
        files.WriteBehind("Saves/Purchases.data", "bought");
        files.WriteBehind("preferences.json", "{}");
        test::WaitForWrites(files);
        ASSERT_EQ(files.WriteTrouble(), std::nullopt);

        test::TakeOutTheDisk(onTheDisk.string(), mountPoint.string(), (root / "aside").string());
        files.WriteBehind("Saves/Wallet.data", "15 coins");
        test::WaitForWrites(files);
        EXPECT_EQ(files.WriteTrouble(), std::error_code(ENODEV, std::generic_category()));
        EXPECT_TRUE(log.Contains("is gone with the disk that held it"));
        EXPECT_THROW(files.Write("Saves/Direct.data", "x"), FileError);
        EXPECT_EQ(files.Read("Saves/Wallet.data"), "15 coins") << "what waits is still read";
        // Nothing at the mount point, however often the writer tries.
        game.Advance(60);
        game.Poll();
        files.RetryHeld();
        test::WaitForWrites(files);
        EXPECT_EQ(FilesUnder(mountPoint.string()), (std::map<std::string, std::string>{}));
        EXPECT_FALSE(fs::exists(saves) && !fs::is_empty(saves));

        if (row.IsWithoutIt) {
            test::PutBackTheDiskWithoutItsFolder(row.RenumberedLooks);
        } else {
            test::PutBackTheDisk(row.RenumberedLooks, row.IsRenumbered);
        }
        files.WriteBehind("Saves/Purchases.data", "bought twice");
        test::WaitForWrites(files);
        EXPECT_EQ(files.WriteTrouble(), std::nullopt);
        const std::map<std::string, std::string> landed = FilesUnder(saves.string());
        EXPECT_EQ(landed, (std::map<std::string, std::string>{{"Purchases.data", "bought twice"},
                                                              {"Wallet.data", "15 coins"}}));
        EXPECT_EQ(FilesUnder(data.string())["preferences.json"], "{}");
        EXPECT_EQ(test::pulledDisk.RenumberedLooks, 0);
        EXPECT_THAT([&] { TestHost second(data.string()); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
        ExpectASecondGameOverALinkToStop(root / "other", saves);
    }
}

// A data folder under `root` on the disk that can be taken out, or whose saves a link keeps there: the data folder,
// the folder on the disk, which its mount point holds, and the saves.
std::tuple<std::filesystem::path, std::filesystem::path, std::filesystem::path> LaidOnADisk(
    const std::filesystem::path& root, bool isDataOnIt) {
    namespace fs = std::filesystem;
    const fs::path data = root / "mnt" / "orbika";
    const fs::path disk = isDataOnIt ? data : root / "disk" / "Saves";
    fs::create_directories(data);
    if (!isDataOnIt) {
        fs::create_directories(disk);
        fs::create_directory_symlink(disk, data / "Saves");
    }
    return {data, disk, isDataOnIt ? data / "Saves" : disk};
}

// A disk taken out and put back under another device number between two landings, as while a lesson saves nothing, is
// told within a second, with the data folder on it or the saves that a link keeps there. Put back with them, they are
// locked again: a second game whose link reaches them stops at its start, where it took them while the first waited
// for its next landing and the first's saves were then held for the rest of its run. Put back without them, deleted
// from it meanwhile, they are made again whole there at the next landing, where the saves were waited for to the end
// of the run as the first look after the return took the disk for the mount point.
TEST(Host, LocksAgainOrMakesAgainWithinASecondWhatADiskPutBackHeldWithoutALanding) {
    namespace fs = std::filesystem;
    const TemporaryFolder scratch;
    for (const bool isDataOnIt : {true, false}) {
        for (const bool isWithoutIt : {false, true}) {
            SCOPED_TRACE(fmt::format(
                "{}, put back {}", isDataOnIt ? "the data folder on the disk" : "the saves on the disk through a link",
                isWithoutIt ? "without them" : "with them"));
            const fs::path root = fs::path(scratch.Path()) / fmt::format("{}-{}", isDataOnIt, isWithoutIt);
            const auto [data, disk, saves] = LaidOnADisk(root, isDataOnIt);
            const test::LogCapture log;
            TestHost game(data.string(), 1, ManualClock::kDefaultUtcTicks, /*waitsForDisk=*/true,
                          &test::PullingADisk());
            game.Files().WriteBehind("Saves/Wallet.data", "12 coins");
            test::WaitForWrites(game.Files());
            ASSERT_EQ(game.Files().WriteTrouble(), std::nullopt);
            test::TakeOutTheDisk(disk.string(), disk.parent_path().string(), (root / "aside").string());
            if (isWithoutIt) {
                game.Advance(1);
                game.Poll();
                test::PutBackTheDiskWithoutItsFolder(0);
            } else {
                test::PutBackTheDisk(isDataOnIt ? 1 : 0, true);
                game.Advance(1);
                game.Poll();
                ExpectASecondGameOverALinkToStop(root / "other", saves);
            }
            game.Files().WriteBehind("Saves/Wallet.data", "15 coins");
            test::WaitForWrites(game.Files());
            EXPECT_EQ(game.Files().WriteTrouble(), std::nullopt);
            EXPECT_EQ(FilesUnder(saves.string()), (std::map<std::string, std::string>{{"Wallet.data", "15 coins"}}));
            EXPECT_FALSE(log.Contains("is gone with the disk that held it"));
        }
    }
}

// A second game whose link reaches the saves on a disk put back under another number, started in the second before
// the first locks them again, holds them; the first's saves are held for the rest of its run, also once the disk is
// taken out and put back under yet another number, where the first took them back then and wrote its records beside
// the other's.
TEST(Host, ASecondGameThatTookTheSavesOnADiskPutBackKeepsThemOverTheDiskPutBackAgain) {
    namespace fs = std::filesystem;
    const TemporaryFolder scratch;
    const fs::path root(scratch.Path());
    const auto [data, disk, saves] = LaidOnADisk(root, false);
    const test::LogCapture log;
    TestHost game(data.string(), 1, ManualClock::kDefaultUtcTicks, /*waitsForDisk=*/true, &test::PullingADisk());
    game.Files().WriteBehind("Saves/Wallet.data", "12 coins");
    test::WaitForWrites(game.Files());
    ASSERT_EQ(game.Files().WriteTrouble(), std::nullopt);
    test::TakeOutTheDisk(disk.string(), disk.parent_path().string(), (root / "aside").string());
    test::PutBackTheDisk(0, true);
    fs::create_directories(root / "other");
    fs::create_directory_symlink(saves, root / "other" / "Saves");
    TestHost second((root / "other").string(), 1, ManualClock::kDefaultUtcTicks, /*waitsForDisk=*/true,
                    &test::PullingADisk());
    second.Files().WriteBehind("Saves/Second.data", "second");
    test::WaitForWrites(second.Files());
    ASSERT_EQ(second.Files().WriteTrouble(), std::nullopt);
    const std::map<std::string, std::string> seconds = {{"Second.data", "second"}, {"Wallet.data", "12 coins"}};
    for (const int putBack : {1, 2}) {
        SCOPED_TRACE(fmt::format("put back {} time(s)", putBack));
        if (putBack == 2) {
            test::TakeOutTheDisk(disk.string(), disk.parent_path().string(), (root / "aside").string());
            test::PutBackTheDisk(0, true);
        }
        game.Advance(1);
        game.Poll();
        game.Files().WriteBehind("Saves/Wallet.data", "15 coins");
        test::WaitForWrites(game.Files());
        EXPECT_TRUE(game.Files().WriteTrouble()) << "the first game lands nothing in the saves that the second holds";
        EXPECT_EQ(FilesUnder(saves.string()), seconds);
    }
}

// A disk taken out and put back under another number, over and over, as a loose cable does, costs no descriptor: the
// one of each folder locked again that was of the disk that went is let go, where one kept for each time piled up
// unseen and kept the number of each disk that went from being given to another.
TEST(Host, HoldsNoDescriptorOfADiskThatWentOverEveryTimeItIsPutBack) {
    namespace fs = std::filesystem;
    const TemporaryFolder scratch;
    for (const bool isDataOnIt : {true, false}) {
        SCOPED_TRACE(isDataOnIt ? "the data folder on the disk" : "the saves on the disk through a link");
        const fs::path root = fs::path(scratch.Path()) / (isDataOnIt ? "data" : "saves");
        const auto [data, disk, saves] = LaidOnADisk(root, isDataOnIt);
        TestHost game(data.string(), 1, ManualClock::kDefaultUtcTicks, /*waitsForDisk=*/true, &test::PullingADisk());
        game.Files().WriteBehind("Saves/Wallet.data", "0 coins");
        test::WaitForWrites(game.Files());
        ASSERT_EQ(game.Files().WriteTrouble(), std::nullopt);
        std::optional<std::ptrdiff_t> held;
        for (int times = 1; times <= 6; ++times) {
            test::TakeOutTheDisk(disk.string(), disk.parent_path().string(), (root / "aside").string());
            test::PutBackTheDisk(isDataOnIt ? 1 : 0, true);
            game.Advance(1);
            game.Poll();
            game.Files().WriteBehind("Saves/Wallet.data", fmt::format("{} coins", times));
            test::WaitForWrites(game.Files());
            ASSERT_EQ(game.Files().WriteTrouble(), std::nullopt);
            if (!held) held = OpenDescriptors();
            EXPECT_EQ(OpenDescriptors(), *held) << "put back " << times << " times";
        }
        EXPECT_EQ(FilesUnder(saves.string()), (std::map<std::string, std::string>{{"Wallet.data", "6 coins"}}));
        ExpectASecondGameOverALinkToStop(root / "other", saves);
    }
}

// What a second game does at one moment of the first's making of a new folder of saves: right before its mkdir, right
// after it, or right after its lock.
struct RaceAtAFolder {
    std::string Path;
    std::function<void()> AtMaking;
    std::function<void()> AtMade;
    std::function<void()> AtLocked;
};

RaceAtAFolder& Race() {
    static RaceAtAFolder race;
    return race;
}

const SystemCalls kRacing = test::RealCallsBut([](SystemCalls& calls) {
    calls.MakeFolder = [](const char* path, mode_t mode) {
        if (Race().Path == path && Race().AtMaking) std::exchange(Race().AtMaking, {})();
        const int result = RealSystemCalls().MakeFolder(path, mode);
        if (result == 0 && Race().Path == path && Race().AtMade) std::exchange(Race().AtMade, {})();
        return result;
    };
    calls.Lock = [](int file) {
        const int result = RealSystemCalls().Lock(file);
        struct stat locked {};
        struct stat raced {};
        if (result == 0 && Race().AtLocked && fstat(file, &locked) == 0 && stat(Race().Path.c_str(), &raced) == 0 &&
            locked.st_ino == raced.st_ino) {
            std::exchange(Race().AtLocked, {})();
        }
        return result;
    };
});

// Two games that come to one new folder of saves at once, one making it and locking it while the other, whose link
// reaches it, starts or lands a save in it: exactly one of them holds it, by whichever took its lock first, and lands
// its records there, while the other holds what it saves, as on a folder that another game holds, for the rest of its
// run, where the one that made it removed it from under the other, or the other landed its records beside the
// first's without a lock, or the first wrote its records into the folder that the other made and took as it looked for
// it. Each second game's steps are driven from the first's mkdir or lock, on its writer thread, which waits meanwhile.
TEST(Host, ExactlyOneOfTwoGamesHoldsANewFolderOfSavesThatBothComeToAtOnce) {
    namespace fs = std::filesystem;
    enum class When { Making, Made, Locked };
    struct Row {
        const char* Name;
        // The saves are the first game's own, new, where the second starts; or, where it lands, they are kept
        // elsewhere by both games' links, and made again by the first's fill once they are deleted.
        bool IsSecondStarting;
        When At;
        // Whose records the folder holds in the end.
        bool IsFirstHolding;
        // The second saves a record as it comes; or, only started, it holds the folder empty.
        bool IsSecondSaving = true;
    };
    const Row rows[] = {
        {"the second makes the folder and starts between the first's look and its mkdir", true, When::Making, false},
        {"the second starts between the first's mkdir and its lock", true, When::Made, false},
        {"the second starts between the first's mkdir and its lock, and saves nothing", true, When::Made, false, false},
        {"the second lands between the first's mkdir and its lock", false, When::Made, false},
        {"the second lands after the first's lock", false, When::Locked, true},
    };
    const TemporaryFolder scratch;
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const auto [a, b, elsewhere] = FoldersOfRow(scratch, n++);
        const fs::path saves = row.IsSecondStarting ? a / "Saves" : elsewhere / "Saves";
        fs::create_directories(a);
        fs::create_directories(b);
        fs::create_directory_symlink(saves, b / "Saves");
        if (!row.IsSecondStarting) {
            fs::create_directories(saves);
            fs::create_directory_symlink(saves, a / "Saves");
        }
        const test::LogCapture log;
        std::optional<TestHost> second;
        {
            TestHost first(a.string(), 1, ManualClock::kDefaultUtcTicks, /*waitsForDisk=*/false, &kRacing);
            if (!row.IsSecondStarting) {
                first.Files().WriteBehind("Saves/first.data", "first");
                test::WaitForWrites(first.Files());
                ASSERT_EQ(first.Files().WriteTrouble(), std::nullopt);
                fs::remove_all(saves);
                second.emplace(b.string());
            }
            const auto secondComes = [&] {
                if (row.At == When::Making) fs::create_directory(saves);
                if (!second) second.emplace(b.string());
                if (!row.IsSecondSaving) return;
                second->Files().WriteBehind("Saves/second.data", "second");
                test::WaitForWrites(second->Files());
            };
            Race().Path = saves.string();
            (row.At == When::Making ? Race().AtMaking
             : row.At == When::Made ? Race().AtMade
                                    : Race().AtLocked) = secondComes;
            first.Files().WriteBehind("Saves/first.data", "later");
            test::WaitForWrites(first.Files());
            ASSERT_FALSE(Race().AtMaking || Race().AtMade || Race().AtLocked) << "the second game came";
            const Files& holding = row.IsFirstHolding ? first.Files() : second->Files();
            const Files& held = row.IsFirstHolding ? second->Files() : first.Files();
            EXPECT_EQ(holding.WriteTrouble(), std::nullopt);
            EXPECT_EQ(held.WriteTrouble(), std::error_code(EWOULDBLOCK, std::generic_category()));
            const auto holdersFiles = row.IsFirstHolding ? std::map<std::string, std::string>{{"first.data", "later"}}
                                      : row.IsSecondSaving
                                          ? std::map<std::string, std::string>{{"second.data", "second"}}
                                          : std::map<std::string, std::string>{};
            EXPECT_TRUE(fs::is_directory(saves)) << "the folder is left to the game that holds it";
            EXPECT_EQ(FilesUnder(saves.string()), holdersFiles);
            // The one held keeps out of it while the other plays, and once it has ended, as the folder holds what
            // that game saved.
            TestHost& other = row.IsFirstHolding ? *second : first;
            other.Files().WriteBehind("Saves/again.data", "again");
            test::WaitForWrites(other.Files());
            EXPECT_EQ(other.Files().WriteTrouble(), std::error_code(EWOULDBLOCK, std::generic_category()));
            if (!row.IsFirstHolding) {
                second.reset();
                first.Files().WriteBehind("Saves/again.data", "again");
                test::WaitForWrites(first.Files());
                EXPECT_EQ(first.Files().WriteTrouble(), std::error_code(EOWNERDEAD, std::generic_category()));
            }
            EXPECT_EQ(FilesUnder(saves.string()), holdersFiles);
        }
        second.reset();
        Race() = {};
    }
}

TEST(Host, SettlesARelativeDataFolderOnceAgainstTheWorkingFolder) {
    const TemporaryFolder folder;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    {
        TestHost host("data2/");
        EXPECT_EQ(host.DataFolder(), folder.Path() + "/data2");
        host.Files().Write(host.DataFolder() + "/Saves/a.data", "x");
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() + "/data2/Saves/a.data"));
        EXPECT_EQ(host.Files().Read("Saves/a.data"), "x");
    }
    std::filesystem::current_path(before);
}

// A machine moved to another zone while the game runs, as a traveller's is, tells the new zone at the next reading, as
// a start after the move reads it; the zone of the process's first reading held for the whole run.
TEST(SystemClock, ReadsTheZoneThatTheMachineMovesToWhileTheGameRuns) {
    struct KeptZone {
        std::optional<std::string> Was =
            std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
        ~KeptZone() {
            Was ? setenv("TZ", Was->c_str(), 1) : unsetenv("TZ");
            tzset();
        }
    } const kept;
    setenv("TZ", "UTC0", 1);
    const SystemClock clock;
    EXPECT_EQ(clock.LocalOffsetTicks(), 0);
    constexpr std::int64_t kHour = 3600 * kTicksPerSecond;
    for (const auto& [zone, hoursAhead] : {std::pair{"EST5", -5}, {"JST-9", 9}, {"UTC0", 0}}) {
        setenv("TZ", zone, 1);
        EXPECT_EQ(clock.LocalOffsetTicks(), hoursAhead * kHour) << zone;
    }
}

TEST(Scheduler, RunsTasksWhenDueInTheOrderPosted) {
    TestHost host;
    std::vector<int> ran;
    host.Scheduler().Post([&] { ran.push_back(4); }, 1);
    host.Scheduler().Post([&] {
        ran.push_back(1);
        host.Scheduler().Post([&] { ran.push_back(3); });
    });
    host.Scheduler().Post([&] { ran.push_back(2); });

    host.Poll();
    EXPECT_THAT(ran, ElementsAre(1, 2));
    host.Advance(1);
    host.Poll();
    EXPECT_THAT(ran, ElementsAre(1, 2, 3, 4));
}

}  // namespace
}  // namespace orbika::platform
