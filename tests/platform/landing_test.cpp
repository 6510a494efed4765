#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <fmt/ranges.h>

#include "platform/files.h"
#include "platform/flusher.h"
#include "platform/folders.h"
#include "platform/landing.h"
#include "platform/lock_file.h"
#include "platform/preferences.h"
#include "platform/test_host.h"
#include "support/bounded_waits.h"
#include "support/deletion.h"
#include "support/log_capture.h"
#include "support/power_cuts.h"
#include "support/system_calls.h"

namespace orbika::platform {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kIsSanitized = true;
#else
constexpr bool kIsSanitized = false;
#endif

// A frame's group as the game makes one: files rewritten, one new in a new folder, one deleted, and a folder
// emptied and removed.
const std::vector<std::string> kRewritten = {"Saves/Wallet.data", "Saves/Missions.data", "Saves/Units/Drill.data"};
const std::string kNew = "Saves/Deep/er/New.data";
const std::string kDeleted = "Saves/Gone.data";
const std::string kEmptied = "Saves/Boosters";
const std::vector<std::string> kEmptiedFiles = {"Saves/Boosters/a.data", "Saves/Boosters/b/c.data"};

// Every file with its bytes, and the folder that the group removes (ending in a slash). A folder that a twin made
// may stay empty, which changes no file.
using Contents = std::map<std::string, std::string>;

Contents Read(const std::string& folder) {
    Contents contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().lexically_relative(folder);
        // The lock's own, which name the lock.
        if (IsLockFileName(path)) continue;
        if (entry.is_directory()) {
            if (path.starts_with(kEmptied)) contents[path + "/"] = "";
            continue;
        }
        // A FIFO, which the layer never makes, would hold the read for good.
        if (!entry.is_regular_file()) {
            contents[path] = "(not a file)";
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        contents[path] = std::string(std::istreambuf_iterator<char>(file), {});
    }
    return contents;
}

Contents ArrangeOld(const std::string& folder) {
    fs::remove_all(folder);
    Files files(folder, Durability::Cached);
    for (const std::string& path : kRewritten) files.Write(path, "old " + path);
    for (const std::string& path : kEmptiedFiles) files.Write(path, "old " + path);
    files.Write(kDeleted, "old");
    return Read(folder);
}

Contents NewOf(Contents contents, std::string_view age = "new") {
    for (const std::string& path : kRewritten) contents[path] = std::string(age) + " " + path;
    contents[kNew] = std::string(age) + " " + kNew;
    contents.erase(kDeleted);
    std::erase_if(contents, [](const auto& entry) { return entry.first.starts_with(kEmptied); });
    return contents;
}

void AddTheGroup(Flusher& flusher, const std::string& folder, std::string_view age = "new") {
    for (const std::string& path : kRewritten) flusher.Write(folder + "/" + path, std::string(age) + " " + path);
    flusher.Write(folder + "/" + kNew, std::string(age) + " " + kNew);
    flusher.Delete(folder + "/" + kDeleted);
    for (const std::string& path : kEmptiedFiles) flusher.Delete(folder + "/" + path);
    flusher.RemoveFolder(folder + "/" + kEmptied);
}

// What the next start finds: the group that it finished, with no twin and no note left.
Contents Restart(const std::string& folder) {
    Files(folder).Recover();
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        EXPECT_FALSE(entry.path().native().ends_with(kUnfinishedSuffix)) << entry.path();
    }
    return Read(folder);
}

// The folder that the layer noted at a name of its own, as the saves on a disk that a link reaches, against what
// stands there later: the same disk taken out and put back in play is given another device number, and is the same
// folder all the same, where it was taken for an older copy put back and the rest of the run was lost at the quit.
TEST(Landing, AFolderOnADiskPutBackIsTheSameWhereACopyIsNot) {
    const FolderIdentity noted{.Device = 1792, .Inode = 12, .BornSeconds = 1798930481, .BornNanoseconds = 5};
    struct Row {
        const char* Name;
        FolderIdentity Seen;
        bool IsSame;
    };
    const Row rows[] = {
        {"itself", noted, true},
        {"its disk put back", {.Device = 1793, .Inode = 12, .BornSeconds = 1798930481, .BornNanoseconds = 5}, true},
        {"a copy on its disk", {.Device = 1792, .Inode = 13, .BornSeconds = 1798939999, .BornNanoseconds = 7}, false},
        {"a copy elsewhere", {.Device = 2049, .Inode = 12, .BornSeconds = 1798939999, .BornNanoseconds = 5}, false},
        {"made at its name again",
         {.Device = 1792, .Inode = 12, .BornSeconds = 1798930481, .BornNanoseconds = 6},
         false},
        {"of a file system without births", {.Device = 1793, .Inode = 12}, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.Seen.IsSameFolder(noted), row.IsSame) << row.Name;
    }
    const FolderIdentity unborn{.Device = 1792, .Inode = 12};
    EXPECT_TRUE(unborn.IsSameFolder(unborn));
    EXPECT_FALSE((FolderIdentity{.Device = 1793, .Inode = 12}).IsSameFolder(unborn));
}

// Whatever moment the game dies at, the next start finds the group's files all old or all new, and no twin.
TEST(Landing, AGroupIsWholeAfterADeathAtAnyStep) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const Contents oldFiles = ArrangeOld(folder);
    const Contents newFiles = NewOf(oldFiles);

    int oldOutcomes = 0;
    int newOutcomes = 0;
    bool lived = false;
    for (int death = 0; !lived && death < 60; ++death) {
        ArrangeOld(folder);
        const pid_t child = fork();
        if (child == 0) {
            Flusher flusher(folder, true);
            int step = 0;
            flusher.BeforeEachStep = [&] {
                if (step++ == death) _exit(3);
            };
            AddTheGroup(flusher, folder);
            flusher.Close();
            test::WaitFor(flusher, folder);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << death;
        lived = WEXITSTATUS(status) == 0;

        const Contents found = Restart(folder);
        EXPECT_TRUE(found == oldFiles || found == newFiles) << "a death before step " << death;
        (found == oldFiles ? oldOutcomes : newOutcomes) += 1;
    }
    EXPECT_TRUE(lived);
    // Deaths before the note and after it: the steps of each kind were all reached.
    EXPECT_GE(oldOutcomes, 8);
    EXPECT_GE(newOutcomes, 8);
}

// The landing's `failingCall`th system call fails, and with `failsOnward` every one after it too, as a disk does that
// goes bad or full for a moment or for good.
std::atomic<int> failingCall = INT_MAX;
std::atomic<bool> failsOnward = true;
std::atomic<int> calls = 0;
// Every write takes nothing, as on a full network or user-space file system.
std::atomic<bool> writesNothing = false;
// The next link from a folder filled beside fails, once, whatever the count: a fill held with its note.
std::atomic<bool> isAPlacementRefused = false;
// The file or folder of the call that failed first since the count began.
std::string failedPath;
bool Fails(std::string_view path = {}) {
    const int call = ++calls;
    if (call < failingCall || (call > failingCall && !failsOnward)) return false;
    if (call == failingCall) failedPath = path;
    errno = EIO;
    return true;
}

// Each test begins on a disk that fails no call and takes every write, whatever the test before it left, so that
// no test's failures depend on which tests share its run.
struct DiskWorksAtEachTest : testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& /*test*/) override {
        failingCall = INT_MAX;
        failsOnward = true;
        writesNothing = false;
        isAPlacementRefused = false;
    }
};

const bool kDiskWorksAtEachTest = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new DiskWorksAtEachTest);
    return true;
}();

// While it lives, each failing call fails once and the calls after it work; then no call fails, as between tests.
struct FailingOnce {
    FailingOnce() { failsOnward = false; }
    ~FailingOnce() {
        failingCall = INT_MAX;
        failsOnward = true;
    }
    FailingOnce(const FailingOnce&) = delete;
    FailingOnce& operator=(const FailingOnce&) = delete;
};

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// What a power cut could still undo after the calls so far: the folders whose names changed since their last sync, and
// the files written since theirs. Each step that the landing rests on must find what it needs out of reach of a cut.
struct Unsynced {
    std::string Root;
    std::map<int, std::string> Opened;
    std::set<std::string> Folders;
    std::set<std::string> Bytes;
    // Files whose data sync failed: no later sync of them counts until they are written afresh.
    std::set<std::string> Spoilt;
    std::vector<std::string> Faults;
    // Nothing was unsynced when the note was made or emptied: one emptied to be deleted is written nothing.
    bool IsNoteMadeSound = true;

    std::string Note() const { return Root + "/" + std::string(kLandingNoteName); }
    // A folder renamed or exchanged takes what is unsynced under it to its new name.
    void Move(const std::string& from, const std::string& to, bool isExchange) {
        const auto moved = [&](std::set<std::string>& paths) {
            std::set<std::string> renamed;
            for (const std::string& path : paths) {
                if (path == from || path.starts_with(from + "/")) {
                    renamed.insert(to + path.substr(from.size()));
                } else if (isExchange && (path == to || path.starts_with(to + "/"))) {
                    renamed.insert(from + path.substr(to.size()));
                } else {
                    renamed.insert(path);
                }
            }
            paths = std::move(renamed);
        };
        moved(Folders);
        moved(Bytes);
        moved(Spoilt);
    }
    void Require(bool sound, std::string_view step, const std::string& path) {
        if (!sound) Faults.push_back(fmt::format("{} {} with {} and {} unsynced", step, path, Folders, Bytes));
    }
};
Unsynced unsynced;

const SystemCalls kFailing = test::RealCallsBut([](SystemCalls& calls) {
    calls.Open = [](const char* path, int flags, mode_t mode) {
        if (Fails(path)) return -1;
        const bool isNew = (flags & O_CREAT) != 0 && access(path, F_OK) != 0;
        if (path == unsynced.Note() && (flags & O_CREAT) != 0) {
            unsynced.IsNoteMadeSound = unsynced.Folders.empty() && unsynced.Bytes.empty();
        }
        const int file = RealSystemCalls().Open(path, flags, mode);
        if (file >= 0) unsynced.Opened[file] = path;
        if (file >= 0 && (flags & O_TRUNC) != 0) unsynced.Spoilt.erase(path);
        if (file >= 0 && isNew) unsynced.Folders.insert(FolderOf(path));
        return file;
    };
    calls.Write = [](int file, const void* bytes, size_t count) {
        if (Fails(unsynced.Opened[file])) return ssize_t(-1);
        if (writesNothing) return ssize_t(0);
        // A note names twins whose bytes and names the disk held when it was made.
        if (unsynced.Opened[file] == unsynced.Note()) {
            unsynced.Require(unsynced.IsNoteMadeSound, "the note's write", unsynced.Note());
        }
        unsynced.Bytes.insert(unsynced.Opened[file]);
        return RealSystemCalls().Write(file, bytes, count);
    };
    calls.DataSync = [](int file) {
        if (Fails(unsynced.Opened[file]) || RealSystemCalls().DataSync(file) != 0) {
            unsynced.Spoilt.insert(unsynced.Opened[file]);
            return -1;
        }
        if (!unsynced.Spoilt.contains(unsynced.Opened[file])) unsynced.Bytes.erase(unsynced.Opened[file]);
        return 0;
    };
    calls.SyncFolder = [](int folder) {
        if (Fails(unsynced.Opened[folder]) || RealSystemCalls().SyncFolder(folder) != 0) return -1;
        unsynced.Folders.erase(unsynced.Opened[folder]);
        return 0;
    };
    calls.Rename = [](const char* from, const char* to) {
        if (Fails(from)) return -1;
        // A twin takes its file's place with its bytes on the disk, and after the note that names it.
        const bool isNoteKept =
            access(unsynced.Note().c_str(), F_OK) != 0 ||
            (!unsynced.Bytes.contains(unsynced.Note()) && !unsynced.Folders.contains(unsynced.Root));
        // A note written afresh takes the place of one whose sync failed in one step, with its bytes on the disk.
        const bool isNoteRenewed = to == unsynced.Note();
        unsynced.Require(!unsynced.Bytes.contains(from) && (isNoteKept || isNoteRenewed), "the rename of", from);
        if (RealSystemCalls().Rename(from, to) != 0) return -1;
        unsynced.Move(from, to, false);
        unsynced.Folders.insert({FolderOf(from), FolderOf(to)});
        // The name now stands for the bytes that were synced under the other.
        unsynced.Bytes.erase(to);
        unsynced.Spoilt.erase(to);
        return 0;
    };
    calls.Exchange = [](const char* from, const char* to) {
        if (Fails(from)) return -1;
        // A folder filled beside takes its place after the note that names it, with its names on the disk.
        const bool isNoteKept =
            access(unsynced.Note().c_str(), F_OK) != 0 ||
            (!unsynced.Bytes.contains(unsynced.Note()) && !unsynced.Folders.contains(unsynced.Root));
        const bool isFilled = std::ranges::none_of(unsynced.Folders, [&](const std::string& folder) {
            return (folder + "/").starts_with(std::string(from) + "/");
        });
        unsynced.Require(isNoteKept && isFilled, "the exchange of", from);
        if (RealSystemCalls().Exchange(from, to) != 0) return -1;
        unsynced.Move(from, to, true);
        unsynced.Folders.insert({FolderOf(from), FolderOf(to)});
        return 0;
    };
    calls.Link = [](const char* from, const char* to) {
        if (std::string_view(from).find("/Saves.unfinished/") != std::string_view::npos &&
            isAPlacementRefused.exchange(false)) {
            errno = EIO;
            return -1;
        }
        if (Fails(from)) return -1;
        // A second name of a file that the layer wrote stands for the bytes that the disk holds. The lock's own are
        // the lock's.
        if (FolderOf(from) != unsynced.Root || !IsLockFileName(std::string(from).substr(unsynced.Root.size() + 1))) {
            unsynced.Require(!unsynced.Bytes.contains(from), "the link of", from);
        }
        if (RealSystemCalls().Link(from, to) != 0) return -1;
        unsynced.Folders.insert(FolderOf(to));
        return 0;
    };
    calls.Unlink = [](const char* path) {
        if (Fails(path)) return -1;
        // The note goes once all that it names is done for good.
        if (path == unsynced.Note()) {
            const auto isRoot = [](const std::string& folder) { return folder == unsynced.Root; };
            unsynced.Require(std::ranges::all_of(unsynced.Folders, isRoot), "the removal of", path);
        }
        // A folder filled beside that a note names stops telling that it holds every file once the files that it put
        // in the folder at the name stand there for good.
        const std::string beside = FolderOf(path);
        const auto isNamed = [&] {
            std::ifstream note(unsynced.Note(), std::ios::binary);
            const std::string bytes(std::istreambuf_iterator<char>(note), {});
            return bytes.find(" " + beside.substr(unsynced.Root.size() + 1) + "\n") != std::string::npos;
        };
        if (std::string_view(path).ends_with("/" + std::string(kLandingNoteName)) && beside != unsynced.Root &&
            beside.ends_with(kUnfinishedSuffix) && beside.starts_with(unsynced.Root + "/") && isNamed()) {
            const std::string placed = beside.substr(0, beside.size() - kUnfinishedSuffix.size());
            unsynced.Require(std::ranges::none_of(
                                 unsynced.Folders,
                                 [&](const std::string& folder) { return (folder + "/").starts_with(placed + "/"); }),
                             "the removal of", path);
        }
        if (RealSystemCalls().Unlink(path) != 0) return -1;
        unsynced.Folders.insert(FolderOf(path));
        unsynced.Bytes.erase(path);
        unsynced.Spoilt.erase(path);
        return 0;
    };
    calls.MakeFolder = [](const char* path, mode_t mode) {
        if (Fails(path) || RealSystemCalls().MakeFolder(path, mode) != 0) return -1;
        unsynced.Folders.insert(FolderOf(path));
        return 0;
    };
    calls.RemoveFolder = [](const char* path) {
        if (Fails(path) || RealSystemCalls().RemoveFolder(path) != 0) return -1;
        const std::string removed = path;
        std::erase_if(unsynced.Folders, [&](const std::string& f) { return (f + "/").starts_with(removed + "/"); });
        unsynced.Folders.insert(FolderOf(removed));
        return 0;
    };
});

// A failure at any system call of the landing (a twin's write or sync, a folder's sync, the note's write or sync, a
// rename, a delete, a folder's removal, the note's removal), for a moment or for good, holds the group: a later group
// does not land without it, a start then finds the group's files all old or all new, and once the disk works again the
// held group lands with the later ones merged into it. No step rests on what a power cut could still undo.
TEST(Landing, AFailureAtAnyCallHoldsTheGroupUntilItCanLand) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string copy = temporary.Path() + "/copy";
    const Contents oldFiles = ArrangeOld(folder);
    const Contents newFiles = NewOf(oldFiles);

    int callsOfALanding = 0;
    {
        Flusher flusher(folder, true, kFailing);
        AddTheGroup(flusher, folder);
        calls = 0;
        unsynced = {.Root = folder};
        flusher.Close();
        ASSERT_TRUE(test::WaitFor(flusher, folder));
        callsOfALanding = calls;
    }
    ASSERT_EQ(Read(folder), newFiles);
    ASSERT_GT(callsOfALanding, 30);
    ASSERT_THAT(unsynced.Faults, testing::IsEmpty());

    for (const bool onward : {true, false}) {
        failsOnward = onward;
        for (int failing = 1; failing <= callsOfALanding; ++failing) {
            const std::string when = fmt::format("a failure at call {}{}", failing, onward ? " and on" : "");
            ArrangeOld(folder);
            Flusher flusher(folder, true, kFailing);
            calls = 0;
            unsynced = {.Root = folder};
            failingCall = failing;
            AddTheGroup(flusher, folder);
            flusher.Close();
            EXPECT_FALSE(test::WaitFor(flusher, folder)) << when;
            EXPECT_EQ(flusher.Trouble(), std::error_code(EIO, std::generic_category())) << when;
            const std::vector<std::string> failures = flusher.TakeFailures();
            EXPECT_THAT(failures, testing::Contains(testing::HasSubstr(std::strerror(EIO)))) << when;

            // A later, smaller group, such as a collect that rewrites the wallet alone, waits behind the held one
            // while the disk fails, and lands with it once it works.
            const std::uint64_t later = flusher.Write(folder + "/" + kRewritten[0], "later");
            flusher.Close();
            EXPECT_EQ(test::WaitFor(flusher, folder), !onward) << when;
            EXPECT_EQ(flusher.HasLanded(later), !onward) << when;
            EXPECT_EQ(flusher.HasFailed(later), onward) << when;
            fs::remove_all(copy);
            fs::copy(folder, copy, fs::copy_options::recursive);
            const Contents restarted = Restart(copy);
            Contents withLater = newFiles;
            withLater[kRewritten[0]] = "later";
            EXPECT_TRUE(onward ? restarted == oldFiles || restarted == newFiles : restarted == withLater) << when;

            // The disk works again: the next group's close lands them all, the newest bytes winning.
            failingCall = INT_MAX;
            const std::uint64_t last = flusher.Write(folder + "/" + kRewritten[1], "last");
            flusher.Close();
            EXPECT_TRUE(test::WaitFor(flusher, folder)) << when;
            EXPECT_TRUE(flusher.HasLanded(last)) << when;
            EXPECT_EQ(flusher.Trouble(), std::nullopt) << when;
            EXPECT_THAT(unsynced.Faults, testing::IsEmpty()) << when;
            EXPECT_TRUE(unsynced.Folders.empty() && unsynced.Bytes.empty()) << when;
            Contents expected = newFiles;
            expected[kRewritten[0]] = "later";
            expected[kRewritten[1]] = "last";
            EXPECT_EQ(Restart(folder), expected) << when;
        }
    }
}

// A folder made read-only stops the renames, and a full disk the twins, while the test says so.
std::atomic<bool> renamesFail = false;
std::atomic<bool> twinsFail = false;
const SystemCalls kRefusing = test::RealCallsBut([](SystemCalls& calls) {
    calls.Open = [](const char* path, int flags, mode_t mode) {
        if (twinsFail && std::string_view(path).ends_with(".data" + std::string(kUnfinishedSuffix))) {
            errno = ENOSPC;
            return -1;
        }
        return RealSystemCalls().Open(path, flags, mode);
    };
    calls.Rename = [](const char* from, const char* to) {
        if (!renamesFail) return RealSystemCalls().Rename(from, to);
        errno = EROFS;
        return -1;
    };
});

// A group held before its note, as by a full disk for its twins, is done only when its own landing is: a retry that
// finishes the note of a change made at once, a folder's delete that failed after its note, lands that change alone,
// and the group stays held, told and read as it is, until its twins can be written.
std::atomic<const char*> failsOnce = nullptr;
int FailedOnce(const char* path) {
    const char* failing = failsOnce;
    if (failing == nullptr || !std::string_view(path).ends_with(failing) ||
        !failsOnce.compare_exchange_strong(failing, nullptr)) {
        return 0;
    }
    errno = EIO;
    return -1;
}
const SystemCalls kFullForTwins = test::RealCallsBut([](SystemCalls& calls) {
    calls.Open = kRefusing.Open;
    calls.Unlink = [](const char* path) { return FailedOnce(path) != 0 ? -1 : RealSystemCalls().Unlink(path); };
    calls.RemoveFolder = [](const char* path) {
        return FailedOnce(path) != 0 ? -1 : RealSystemCalls().RemoveFolder(path);
    };
});
TEST(Landing, AHeldGroupIsNotTakenForLandedByTheNoteOfAnotherChange) {
    const auto error = [](int code) { return std::error_code(code, std::generic_category()); };
    for (const char* const failing : {"/Boosters/b/c.data", "/Boosters/b"}) {
        SCOPED_TRACE(failing);
        const test::LogCapture log;
        const TemporaryFolder temporary;
        const std::string folder = temporary.Path();
        fs::create_directories(folder + "/Boosters/b");
        std::ofstream(folder + "/Boosters/a.data") << "a";
        std::ofstream(folder + "/Boosters/b/c.data") << "c";
        Files files(folder, Durability::Cached, kFullForTwins);
        twinsFail = true;
        files.WriteBehind("Saves/Wallet.data", "paid");
        const std::uint64_t claim = files.WriteBehind("Saves/Missions.data", "claimed");
        files.CommitBehind();
        test::WaitForWrites(files);
        ASSERT_TRUE(files.HasFailed(claim));

        failsOnce = failing;
        EXPECT_THROW(files.DeleteFolder("Boosters"), FileError);
        EXPECT_TRUE(fs::exists(folder + "/" + std::string(kLandingNoteName)));
        files.RetryHeld();
        test::WaitForWrites(files);
        EXPECT_FALSE(fs::exists(folder + "/Boosters"));
        EXPECT_FALSE(fs::exists(folder + "/" + std::string(kLandingNoteName)));
        EXPECT_FALSE(files.HasLanded(claim));
        EXPECT_TRUE(files.HasFailed(claim));
        EXPECT_EQ(files.WriteTrouble(), error(ENOSPC));
        EXPECT_EQ(files.Read("Saves/Missions.data"), "claimed");

        twinsFail = false;
        files.RetryHeld();
        test::WaitForWrites(files);
        EXPECT_TRUE(files.HasLanded(claim));
        EXPECT_EQ(files.WriteTrouble(), std::nullopt);
        EXPECT_EQ(Read(folder), (Contents{{"Saves/Missions.data", "claimed"}, {"Saves/Wallet.data", "paid"}}));
    }
}

// The player is told that saving has stopped until every group held behind the failure has landed: a held group that
// lands from its note while the one after it fails again, as on a disk that can rename but has no room, does not
// clear the trouble for a moment.
TEST(Landing, TheTroubleLastsUntilEveryHeldGroupHasLanded) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path();
    Flusher flusher(folder, false, kRefusing);
    std::atomic<bool> toldAtEveryStep = true;
    flusher.BeforeEachStep = [&] {
        if (!flusher.Trouble()) toldAtEveryStep = false;
    };
    const auto error = [](int code) { return std::error_code(code, std::generic_category()); };

    renamesFail = true;
    flusher.Write(folder + "/a.data", "claimed");
    const std::uint64_t claim = flusher.Write(folder + "/b.data", "paid");
    flusher.Close();
    EXPECT_FALSE(test::WaitFor(flusher, folder));
    const std::uint64_t collect = flusher.Write(folder + "/c.data", "collected");
    flusher.Close();
    EXPECT_FALSE(test::WaitFor(flusher, folder));
    EXPECT_TRUE(flusher.HasFailed(collect));
    EXPECT_EQ(flusher.Trouble(), error(EROFS));

    // In this order, so that a retry on the timer in between meets the same disk.
    toldAtEveryStep = true;
    twinsFail = true;
    renamesFail = false;
    const std::uint64_t next = flusher.Write(folder + "/d.data", "next");
    flusher.Close();
    EXPECT_FALSE(test::WaitFor(flusher, folder));
    EXPECT_TRUE(flusher.HasLanded(claim));
    EXPECT_TRUE(flusher.HasFailed(next));
    EXPECT_EQ(flusher.Trouble(), error(ENOSPC));
    EXPECT_TRUE(toldAtEveryStep);

    twinsFail = false;
    flusher.Write(folder + "/e.data", "room again");
    flusher.Close();
    EXPECT_TRUE(test::WaitFor(flusher, folder));
    EXPECT_TRUE(flusher.HasLanded(next));
    EXPECT_EQ(flusher.Trouble(), std::nullopt);
    EXPECT_TRUE(fs::exists(folder + "/d.data"));
}

TEST(Landing, OnlyAWholeNoteNamingTwinsOfItsFilesIsFollowed) {
    const LandingNote landing = {
        .Renames = {{"Saves/a.data.unfinished", "Saves/a.data"},
                    {"Saves/deep er/b\nc.unfinished", "Saves/deep er/b\nc"}},
        .Deletes = {"Saves/gone.data"},
        .Folders = {"Saves/Boosters"},
        .Sums = {{"Saves/a.data.unfinished", SumOf("a")}, {"Saves/deep er/b\nc.unfinished", 0}},
    };
    const std::string note = WriteLandingNote(landing);
    EXPECT_EQ(ReadLandingNote(note), landing);
    for (size_t cut = 0; cut < note.size(); ++cut) EXPECT_EQ(ReadLandingNote(note.substr(0, cut)), std::nullopt);
    // A note that a game of an earlier version left, before deletes joined the groups.
    const LandingNote earlier = {.Renames = {{"Saves/a.data.unfinished", "Saves/a.data"}}};
    EXPECT_EQ(ReadLandingNote("landing 1\n23 Saves/a.data.unfinished\n12 Saves/a.data\nend 53a2b1596626d402\n"),
              earlier);

    const LandingNote unsound[] = {
        {.Renames = {{"../a.unfinished", "../a"}}},
        {.Renames = {{"Saves/a.unfinished", "Saves/b"}}},
        {.Renames = {{"Saves/a", "Saves/a"}}},
        {.Renames = {{"/etc/a.unfinished", "/etc/a"}}},
        {.Renames = {{"Saves//a.unfinished", "Saves//a"}}},
        {.Renames = {{"Saves/a.unfinishedx", "Saves/a"}}},
        {.Renames = {{"Saves/a.unfinished.unfinished", "Saves/a"}}},
        {.Deletes = {"../a"}},
        {.Deletes = {"landing.unfinished"}},
        {.Deletes = {"Saves/a.data.unfinished"}},
        {.Folders = {"landing.unfinished.unfinished"}},
        {.Folders = {"/"}},
        {.Folders = {"Saves/.."}},
        // A sum of a twin that the note does not rename.
        {.Renames = {{"Saves/a.unfinished", "Saves/a"}}, .Sums = {{"Saves/b.unfinished", 1}}},
    };
    for (const LandingNote& unsoundNote : unsound) {
        EXPECT_EQ(ReadLandingNote(WriteLandingNote(unsoundNote)), std::nullopt) << WriteLandingNote(unsoundNote);
    }
    std::string flipped = note;
    flipped[12] ^= 1;
    EXPECT_EQ(ReadLandingNote(flipped), std::nullopt);
}

// The issue of a full disk: a frame's group that cannot be written under a limit of the file size, as a claim whose
// mission record is too large, is held, and the next frame's smaller group, as a collect that rewrites the wallet,
// does not land without it. A kill then leaves both frames out; with room again, the timer lands them both.
TEST(Landing, AGroupOverTheFileSizeLimitHoldsTheLaterOnesUntilThereIsRoom) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const Contents oldFiles = ArrangeOld(folder);
    const std::string claimed(2000, 'c');
    // Kept in memory: under the limit, a log that goes to a file could not take the lines.
    const test::LogCapture log;
    const auto playTwoFrames = [&](Files& files) {
        files.WriteBehind(kRewritten[0], "150 paid");
        files.WriteBehind(kRewritten[1], claimed);
        files.CommitBehind();
        const std::uint64_t collect = files.WriteBehind(kRewritten[0], "160 collected");
        files.CommitBehind();
        test::WaitForWrites(files);
        return collect;
    };
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    rlimit limited = unlimited;
    limited.rlim_cur = 1024;

    const pid_t child = fork();
    if (child == 0) {
        setrlimit(RLIMIT_FSIZE, &limited);
        Files files(folder, Durability::Cached);
        playTwoFrames(files);
        const bool isTold = files.WriteTrouble() == std::error_code(EFBIG, std::generic_category());
        const bool isSeen = files.Read(kRewritten[0]) == "160 collected" && files.Read(kRewritten[1]) == claimed;
        _exit(isTold && isSeen ? 0 : 5);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Restart(folder), oldFiles);

    setrlimit(RLIMIT_FSIZE, &limited);
    Files files(folder, Durability::Cached);
    const std::uint64_t collect = playTwoFrames(files);
    EXPECT_EQ(Read(folder), oldFiles);
    EXPECT_EQ(files.WriteTrouble(), std::error_code(EFBIG, std::generic_category()));
    EXPECT_TRUE(log.Contains("Cannot write " + folder + "/" + kRewritten[1] + ": File too large"));
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_TRUE(test::WaitUntilLanded(files, collect));
    EXPECT_EQ(files.WriteTrouble(), std::nullopt);
    Contents expected = oldFiles;
    expected[kRewritten[0]] = "160 collected";
    expected[kRewritten[1]] = claimed;
    EXPECT_EQ(Read(folder), expected);
}

// A read of what the open group holds closes nothing: a kill before the frame ends leaves all of it out.
TEST(Landing, AReadBetweenTwoSavesOfAFrameSplitsNothing) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const Contents oldFiles = ArrangeOld(folder);
    const pid_t child = fork();
    if (child == 0) {
        Files files(folder, Durability::Cached);
        files.WriteBehind(kRewritten[0], "new");
        const bool isSeen = files.Read(kRewritten[0]) == "new" && files.Exists(kRewritten[0]);
        files.WriteBehind(kRewritten[1], "new");
        // Killed before the frame's end closes its group.
        _exit(isSeen ? 0 : 5);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Restart(folder), oldFiles);
}

// A kill as the frame's group was renamed: the twins and the note stand, and no file has changed yet.
Contents ArrangeInterrupted(const std::string& folder) {
    const Contents newFiles = NewOf(ArrangeOld(folder));
    LandingNote note;
    std::vector<std::string> renamed = kRewritten;
    renamed.push_back(kNew);
    for (const std::string& path : renamed) {
        const std::string twin = path + std::string(kUnfinishedSuffix);
        fs::create_directories(fs::path(folder + "/" + twin).parent_path());
        std::ofstream(folder + "/" + twin) << newFiles.at(path);
        note.Renames.emplace_back(twin, path);
    }
    note.Deletes = kEmptiedFiles;
    note.Deletes.push_back(kDeleted);
    note.Folders = {kEmptied};
    std::ofstream(folder + "/" + std::string(kLandingNoteName)) << WriteLandingNote(note);
    return newFiles;
}

// One call of a start's landing fails, as in a folder made read-only: the rename of the second file (after the
// first was renamed), the delete of a file (after every rename), or the removal of the note (after all the rest).
enum class Broken { Nothing, Rename, Delete, NoteRemoval };
std::atomic<Broken> broken = Broken::Nothing;
int RefusedUnless(bool isRefused) {
    if (isRefused) errno = EROFS;
    return isRefused ? -1 : 0;
}
const SystemCalls kBroken = test::RealCallsBut([](SystemCalls& calls) {
    calls.Rename = [](const char* from, const char* to) {
        if (RefusedUnless(broken == Broken::Rename && std::string_view(to).ends_with(kRewritten[1]))) return -1;
        return RealSystemCalls().Rename(from, to);
    };
    calls.Unlink = [](const char* path) {
        const std::string_view file(path);
        if (RefusedUnless((broken == Broken::Delete && file.ends_with(kDeleted)) ||
                          (broken == Broken::NoteRemoval && file.ends_with(kLandingNoteName)))) {
            return -1;
        }
        return RealSystemCalls().Unlink(path);
    };
});

// A group that a start cannot finish is held as one of this run that cannot land: every read sees it wholly landed,
// a later save waits behind it, a kill leaves its note for the next start, and once the fault is gone the timer
// lands it and then the later save.
TEST(Landing, AGroupThatTheStartCannotFinishIsHeldWhole) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string copy = temporary.Path() + "/copy";
    const std::string note = folder + "/" + std::string(kLandingNoteName);
    const std::string other = "Saves/Other.data";
    const std::pair<Broken, std::string> faults[] = {
        {Broken::Rename, "Cannot move into place " + folder + "/" + kRewritten[1]},
        {Broken::Delete, "Cannot delete " + folder + "/" + kDeleted},
        {Broken::NoteRemoval, "Cannot delete the landing note " + note},
    };
    for (const auto& [fault, failure] : faults) {
        SCOPED_TRACE(failure);
        const test::LogCapture log;
        const Contents newFiles = ArrangeInterrupted(folder);
        Contents expected = newFiles;
        expected[other] = "other";
        {
            broken = fault;
            Files files(folder, Durability::Flushed, kBroken);
            files.Recover();
            EXPECT_EQ(files.WriteTrouble(), std::error_code(EROFS, std::generic_category()));
            EXPECT_TRUE(log.Contains(failure + ": " + std::strerror(EROFS)));
            EXPECT_TRUE(fs::exists(note));

            std::vector<std::string> names;
            for (const auto& [path, bytes] : newFiles) {
                EXPECT_EQ(files.Read(path), bytes) << path;
                EXPECT_TRUE(files.Exists(path)) << path;
                names.push_back(path);
            }
            EXPECT_FALSE(files.Exists(kDeleted));
            EXPECT_FALSE(files.FolderExists(kEmptied));
            EXPECT_EQ(files.ListFilesAtAnyDepth(""), names);

            const std::uint64_t later = files.WriteBehind(other, "other");
            files.CommitBehind();
            test::WaitForWrites(files);
            EXPECT_TRUE(files.HasFailed(later));
            EXPECT_FALSE(fs::exists(folder + "/" + other));
            EXPECT_EQ(files.Read(other), "other");
            // What a kill leaves now: the fault changed nothing since the start.
            fs::remove_all(copy);
            fs::copy(folder, copy, fs::copy_options::recursive);
            EXPECT_EQ(Restart(copy), newFiles);

            broken = Broken::Nothing;
            EXPECT_TRUE(test::WaitUntilLanded(files, later));
            EXPECT_EQ(files.WriteTrouble(), std::nullopt);
            EXPECT_FALSE(fs::exists(note));
            EXPECT_EQ(Read(folder), expected);
        }
        EXPECT_EQ(Restart(folder), expected);
    }
}

// A start with its lock, as the game makes it, in a folder made read-only after a try that failed after its note,
// with one of its files moved into place already: neither the lock file nor the note can be written, and the reads
// see the note's group wholly landed all the same, where they saw its first file new beside the rest old. Once the
// folder takes writes again in play, the note's group lands first, and then what the run saved meanwhile, over it:
// a record saved again as it was read keeps the note's bytes, and a later save of one its later bytes.
TEST(Landing, AReadOnlyStartWithANoteLeftReadsItsGroupWholeAndLandsItFirst) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string note = folder + "/" + std::string(kLandingNoteName);
    const std::string other = "Saves/Other.data";
    const test::LogCapture log;
    const Contents newFiles = ArrangeInterrupted(folder);
    const std::string moved = folder + "/" + kRewritten[0];
    fs::rename(moved + std::string(kUnfinishedSuffix), moved);
    Contents expected = newFiles;
    expected[kRewritten[1]] = "later";
    expected[other] = "other";
    {
        test::isReadOnly = true;
        Files files(folder, Durability::Flushed, test::ReadOnlyWhileSet<RealSystemCalls>());
        FolderLock lock(folder, *files.LandingDisk());
        files.SetLock(lock);
        files.Recover();
        EXPECT_EQ(files.WriteTrouble(), std::error_code(EROFS, std::generic_category()));
        std::vector<std::string> names;
        for (const auto& [path, bytes] : newFiles) {
            EXPECT_EQ(files.Read(path), bytes) << path;
            names.push_back(path);
        }
        EXPECT_FALSE(files.Exists(kDeleted));
        EXPECT_FALSE(files.FolderExists(kEmptied));
        EXPECT_EQ(files.ListFilesAtAnyDepth(""), names);

        // A record saved again as the run read it, as at a save point, and the run's own changes.
        files.WriteBehind(kRewritten[2], files.Read(kRewritten[2]).value_or("none"));
        const std::uint64_t later = files.WriteBehind(kRewritten[1], "later");
        files.WriteBehind(other, "other");
        files.CommitBehind();
        test::WaitForWrites(files);
        EXPECT_TRUE(files.HasFailed(later));
        EXPECT_EQ(files.Read(kRewritten[1]), "later");
        EXPECT_TRUE(fs::exists(note));

        test::isReadOnly = false;
        ASSERT_EQ(lock.Take(), 0);
        files.RetryHeld();
        EXPECT_TRUE(test::WaitUntilLanded(files, later));
        EXPECT_EQ(files.WriteTrouble(), std::nullopt);
        EXPECT_FALSE(fs::exists(note));
        EXPECT_EQ(Read(folder), expected);
    }
    EXPECT_EQ(Restart(folder), expected);
}

// A start that may not read the note that a try left (another user's, or of mode 000) finds the group's files as they
// stand, part of them moved and the rest not, and so reads neither the group nor what was before it: nothing of the
// run lands, also once the note can be read in play, the notice names the note, and the next start that reads it
// lands the group whole, where the run's saves of what it read landed over the group's once it could be read, as a
// chest's cards kept with its gems back. As root, the game is another user for the run, whom a mode of 000 stops.
TEST(Landing, AStartThatMayNotReadTheNoteLeftLandsNothingOfTheRun) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string note = folder + "/" + std::string(kLandingNoteName);
    const test::LogCapture log;
    const Contents newFiles = ArrangeInterrupted(folder);
    const std::string moved = folder + "/" + kRewritten[0];
    fs::rename(moved + std::string(kUnfinishedSuffix), moved);
    const bool isRoot = geteuid() == 0;
    constexpr uid_t kAnother = 65534;
    const auto become = [&](uid_t user) {
        if (isRoot) {
            ASSERT_EQ(seteuid(user), 0);
        }
    };
    if (isRoot) {
        for (const auto& entry : fs::recursive_directory_iterator(temporary.Path())) {
            ASSERT_EQ(lchown(entry.path().c_str(), kAnother, kAnother), 0);
        }
        ASSERT_EQ(chown(temporary.Path().c_str(), kAnother, kAnother), 0);
        ASSERT_EQ(chown(note.c_str(), 0, 0), 0);
    }
    fs::permissions(note, fs::perms::none);
    become(kAnother);
    {
        Files files(folder, Durability::Flushed);
        FolderLock lock(folder, *files.LandingDisk());
        files.SetLock(lock);
        files.Recover();
        // A record saved again as the run read it: the old bytes of a file that the group rewrites.
        const std::uint64_t saved = files.WriteBehind(kRewritten[1], files.Read(kRewritten[1]).value_or("none"));
        files.CommitBehind();
        test::WaitForWrites(files);
        EXPECT_TRUE(files.HasFailed(saved));
        const auto expectTold = [&] {
            EXPECT_EQ(files.WriteTrouble().value_or(std::error_code()).category(), UnreadableFileCategory());
            EXPECT_EQ(files.UnreadName(), std::string(kLandingNoteName));
        };
        expectTold();
        become(0);
        fs::permissions(
            note, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
        become(kAnother);
        files.RetryHeld();
        files.WriteBehind(kRewritten[2], "later");
        files.CommitBehind();
        test::WaitForWrites(files);
        expectTold();
    }
    become(0);
    EXPECT_EQ(Restart(folder), newFiles);
}

// A folder deleted at once that holds a player's file of a name that no twin has, a bare suffix or a twin's twin,
// and whose delete fails part-way, after its note, is deleted wholly by the next start and by the next change of the
// run alike: its note is followed, never dropped as one cut short, which left the folder with a part of its files.
TEST(Landing, AFolderWhoseDeleteFailedAfterItsNoteGoesWhollyWithThePlayersFiles) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string copy = temporary.Path() + "/copy";
    const test::LogCapture log;
    ArrangeOld(folder);
    for (const char* name : {"Saves/.unfinished", "Saves/b.unfinished.unfinished"}) {
        std::ofstream(folder + "/" + name) << "a player's file";
    }
    Files files(folder, Durability::Flushed, kBroken);
    broken = Broken::Delete;
    EXPECT_THROW(files.DeleteFolder("Saves"), FileError);
    broken = Broken::Nothing;
    ASSERT_TRUE(fs::exists(folder + "/" + std::string(kLandingNoteName)));
    fs::copy(folder, copy, fs::copy_options::recursive);
    EXPECT_EQ(Restart(copy), Contents());

    files.Write("After.data", "after");
    EXPECT_EQ(Read(folder), (Contents{{"After.data", "after"}}));
}

// A kill at any step of the held group's later landing, the first of them while it is still held, leaves what the
// next start finishes: the group wholly, and the later save wholly or not at all.
TEST(Landing, AKillWhileTheStartsGroupLandsLeavesItForTheNextStart) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string other = "Saves/Other.data";
    int withoutOther = 0;
    int withOther = 0;
    bool lived = false;
    for (int death = 0; !lived && death < 60; ++death) {
        const Contents newFiles = ArrangeInterrupted(folder);
        const pid_t child = fork();
        if (child == 0) {
            broken = Broken::Rename;
            Flusher flusher(folder, true, kBroken);
            std::atomic<bool> isArmed = false;
            int step = 0;
            flusher.BeforeEachStep = [&] {
                if (isArmed && step++ == death) _exit(3);
            };
            if (!flusher.Recover().IsHeld || !flusher.Trouble()) _exit(4);
            isArmed = true;
            broken = Broken::Nothing;
            flusher.Write(folder + "/" + other, "other");
            flusher.Close();
            test::WaitFor(flusher, folder);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 4) << death;
        lived = WEXITSTATUS(status) == 0;

        Contents found = Restart(folder);
        if (found == newFiles) {
            ++withoutOther;
            continue;
        }
        EXPECT_EQ(found[other], "other") << "a death before step " << death;
        found.erase(other);
        EXPECT_EQ(found, newFiles) << "a death before step " << death;
        ++withOther;
    }
    EXPECT_TRUE(lived);
    EXPECT_GE(withoutOther, 8);
    EXPECT_GE(withOther, 1);
}

// A flag that the player sets after a frame whose group is held, by a twin that cannot be written or by a rename that
// fails once its note is written, does not land before that frame: a kill leaves both out, the preferences read as
// the newest values meanwhile, and with room again both land.
TEST(Landing, APreferenceSetAfterAHeldGroupDoesNotOvertakeIt) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string copy = temporary.Path() + "/copy";
    for (std::atomic<bool>* failing : {&twinsFail, &renamesFail}) {
        const Contents oldFiles = ArrangeOld(folder);
        const test::LogCapture log;
        Files files(folder, Durability::Cached, kRefusing);
        Preferences preferences(files);
        const char* const error = failing == &twinsFail ? "on a full disk" : "in a read-only folder";
        *failing = true;
        files.WriteBehind(kRewritten[0], "150 paid");
        files.WriteBehind(kRewritten[1], "claimed");
        files.CommitBehind();
        test::WaitForWrites(files);
        ASSERT_TRUE(files.WriteTrouble()) << error;

        // Set in the next frame, which then ends.
        preferences.SetInt("Claimed", 1);
        files.CommitBehind();
        test::WaitForWrites(files);
        EXPECT_EQ(files.Read("preferences.json"), "{\"Claimed\":1}\n");
        fs::remove_all(copy);
        fs::copy(folder, copy, fs::copy_options::recursive);
        // A group whose note was written is finished by the next start.
        Contents held = oldFiles;
        held[kRewritten[0]] = "150 paid";
        held[kRewritten[1]] = "claimed";
        const Contents killed = Restart(copy);
        EXPECT_TRUE(killed == oldFiles || killed == held) << "killed " << error;

        *failing = false;
        files.WriteBehind(kRewritten[0], "160 collected");
        files.CommitBehind();
        test::WaitForWrites(files);
        Contents expected = held;
        expected[kRewritten[0]] = "160 collected";
        expected["preferences.json"] = "{\"Claimed\":1}\n";
        EXPECT_EQ(Read(folder), expected) << "with room again, " << error;
    }
}

// The landing's calls wait while the test holds this.
std::shared_future<void> stuckUntil;
const SystemCalls kStuck = test::RealCallsBut([](SystemCalls& calls) {
    calls.Open = [](const char* path, int flags, mode_t mode) {
        stuckUntil.wait();
        return RealSystemCalls().Open(path, flags, mode);
    };
});

// Reads answer from the newest state of the groups that have not landed, while the landing under way is stuck, so
// none waits for the disk; once the groups have landed, the disk holds what the reads told.
TEST(Landing, ReadsSeeTheGroupsThatHaveNotLandedWithoutWaiting) {
    const TemporaryFolder temporary;
    std::promise<void> unstuck;
    stuckUntil = unstuck.get_future().share();
    Files files(temporary.Path(), Durability::Flushed, kStuck);
    fs::create_directories(temporary.Path() + "/Saves/Boosters");
    std::ofstream(temporary.Path() + "/Saves/kept.data") << "kept";
    std::ofstream(temporary.Path() + "/Saves/Boosters/a.data") << "a";
    files.WriteBehind("Saves/first.data", "first");
    files.DeleteFolderBehind("Saves/Boosters");
    files.CommitBehind();
    files.WriteBehind("Saves/first.data", "second");
    files.WriteBehind("Saves/Boosters/new.data", "back");
    files.DeleteBehind("Saves/kept.data");

    std::chrono::steady_clock::duration longest{};
    const auto timed = [&](const auto& read) {
        const auto start = std::chrono::steady_clock::now();
        auto result = read();
        longest = std::max(longest, std::chrono::steady_clock::now() - start);
        return result;
    };
    EXPECT_EQ(timed([&] { return files.Read("Saves/first.data"); }), "second");
    EXPECT_FALSE(timed([&] { return files.Exists("Saves/kept.data"); }));
    EXPECT_EQ(timed([&] { return files.Size("Saves/first.data"); }), 6);
    EXPECT_THAT(timed([&] { return files.ListFiles("Saves"); }), ElementsAre("first.data"));
    EXPECT_THAT(timed([&] { return files.ListFilesAtAnyDepth("Saves"); }),
                ElementsAre("Boosters/new.data", "first.data"));
    EXPECT_THAT(timed([&] { return files.ListFolders("Saves"); }), ElementsAre("Boosters"));
    EXPECT_TRUE(timed([&] { return files.FolderExists("Saves/Boosters"); }));
    EXPECT_TRUE(timed([&] { return files.Delete("Saves/Boosters/new.data"); }));
    EXPECT_FALSE(timed([&] { return files.FolderExists("Saves/Boosters"); }));
    EXPECT_THAT(timed([&] { return files.ListFolders("Saves"); }), ElementsAre());
    EXPECT_LT(longest, std::chrono::milliseconds(50));

    unstuck.set_value();
    test::WaitForWrites(files);
    EXPECT_THAT(files.ListFilesAtAnyDepth(""), ElementsAre("Saves/first.data"));
    EXPECT_EQ(files.Read("Saves/first.data"), "second");
    EXPECT_FALSE(fs::exists(temporary.Path() + "/Saves/Boosters"));
}

// A direct write, as of the consent record into a folder of its own, has landed for good when it returns: the disk
// holds the file's bytes, its name and the new folder's. A failure of any of its calls is reported, and leaves the old
// bytes or the new, and no twin.
TEST(Landing, ADirectWriteLandsForGoodBeforeItReturns) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string record = ".MorvixSDK/user_consent.save";
    Files files(folder, Durability::Flushed, kFailing);
    failingCall = INT_MAX;
    unsynced = {.Root = folder};
    files.Write(record, "first");
    EXPECT_TRUE(unsynced.Folders.empty() && unsynced.Bytes.empty())
        << fmt::format("{} {}", unsynced.Folders, unsynced.Bytes);
    calls = 0;
    files.Write(record, "again");
    EXPECT_TRUE(unsynced.Folders.empty() && unsynced.Bytes.empty())
        << fmt::format("{} {}", unsynced.Folders, unsynced.Bytes);
    const int callsOfAWrite = calls;
    ASSERT_GE(callsOfAWrite, 5);

    failsOnward = false;
    for (int failing = 1; failing <= callsOfAWrite; ++failing) {
        const std::string when = fmt::format("a failure at call {}", failing);
        failingCall = INT_MAX;
        files.Write(record, "old");
        calls = 0;
        failingCall = failing;
        EXPECT_THROW(files.Write(record, "new"), FileError) << when;
        EXPECT_THAT(files.Read(record), testing::AnyOf("old", "new")) << when;
        EXPECT_THAT(files.ListFiles(".MorvixSDK"), ElementsAre("user_consent.save")) << when;
        EXPECT_FALSE(fs::exists(folder + "/" + record + std::string(kUnfinishedSuffix))) << when;
    }
    EXPECT_THAT(unsynced.Faults, testing::IsEmpty());
    failingCall = INT_MAX;
}

// A direct change, and a start's recovery of an interrupted group, whose system call fails at any step, for a moment or
// for good, leave a folder that the next start finds as it was or wholly changed, with no twin; once the disk works,
// the next change made at once finishes what a note of it left, the change made again lands, and no step of either
// rests on what a power cut could still undo.
TEST(Landing, ADirectChangeOrAStartFailingAtAnyCallLeavesTheFolderWhole) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string copy = temporary.Path() + "/copy";
    struct Case {
        std::string What;
        std::function<void(Files&)> Change;
        std::function<Contents(Contents)> Changed;
        // The group that a crash interrupted, for the start to finish.
        bool IsStart = false;
        // A twin that a try which died left in the folder that the change removes, which no start has deleted yet.
        bool HasStrayTwin = false;
    };
    const std::vector<Case> cases = {
        {"a write", [](Files& files) { files.Write(kRewritten[0], "direct"); },
         [](Contents contents) {
             contents[kRewritten[0]] = "direct";
             return contents;
         }},
        {"a write in new folders", [](Files& files) { files.Write(kNew, "direct"); },
         [](Contents contents) {
             contents[kNew] = "direct";
             return contents;
         }},
        {"a delete", [](Files& files) { files.Delete(kDeleted); },
         [](Contents contents) {
             contents.erase(kDeleted);
             return contents;
         }},
        {"a folder's delete", [](Files& files) { files.DeleteFolder(kEmptied); },
         [](Contents contents) {
             std::erase_if(contents, [](const auto& entry) { return entry.first.starts_with(kEmptied); });
             return contents;
         }},
        {"a folder's delete with a twin left in it", [](Files& files) { files.DeleteFolder(kEmptied); },
         [](Contents contents) {
             std::erase_if(contents, [](const auto& entry) { return entry.first.starts_with(kEmptied); });
             return contents;
         },
         false, true},
        {"a rename into new folders", [](Files& files) { files.Rename(kRewritten[0], kNew); },
         [](Contents contents) {
             contents[kNew] = contents.at(kRewritten[0]);
             contents.erase(kRewritten[0]);
             return contents;
         }},
        {"a start that finishes a note", [](Files& files) { files.Recover(); },
         [](Contents contents) { return contents; }, true},
    };
    for (const Case& test : cases) {
        const test::LogCapture log;
        const std::string stray = folder + "/" + kEmptiedFiles[1] + std::string(kUnfinishedSuffix);
        const auto arrange = [&] {
            if (test.IsStart) return ArrangeInterrupted(folder);
            Contents old = ArrangeOld(folder);
            if (test.HasStrayTwin) std::ofstream(stray) << "half";
            return old;
        };
        const Contents before = test.IsStart ? Contents{} : arrange();
        const Contents after = test.IsStart ? arrange() : test.Changed(before);
        int callsOfTheChange = 0;
        {
            failingCall = INT_MAX;
            arrange();
            Files files(folder, Durability::Flushed, kFailing);
            calls = 0;
            unsynced = {.Root = folder};
            test.Change(files);
            callsOfTheChange = calls;
        }
        ASSERT_EQ(Read(folder), after) << test.What;
        ASSERT_GE(callsOfTheChange, 3) << test.What;
        for (const bool onward : {true, false}) {
            failsOnward = onward;
            for (int failing = 1; failing <= callsOfTheChange; ++failing) {
                const std::string when =
                    fmt::format("{}, a failure at call {}{}", test.What, failing, onward ? " and on" : "");
                failingCall = INT_MAX;
                arrange();
                Files files(folder, Durability::Flushed, kFailing);
                calls = 0;
                unsynced = {.Root = folder};
                // A kill, not a power cut, left the note: its bytes may be in no more than the cache.
                if (test.IsStart) unsynced.Bytes.insert(unsynced.Note());
                failingCall = failing;
                if (test.IsStart) {
                    test.Change(files);
                } else {
                    EXPECT_THROW(test.Change(files), FileError) << when;
                }
                fs::remove_all(copy);
                fs::copy(folder, copy, fs::copy_options::recursive);
                const Contents restarted = Restart(copy);
                EXPECT_TRUE(restarted == after || (!test.IsStart && restarted == before)) << when;

                // The disk works again: a later change finishes what the failed one left first.
                failingCall = INT_MAX;
                files.Write("After.data", "after");
                Contents now = Read(folder);
                now.erase("After.data");
                if (now != after) test.Change(files);
                // What the failed start held lands at its retry.
                files.RetryHeld();
                for (int waited = 0; waited < 100 && files.WriteTrouble(); ++waited) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
                test::WaitForWrites(files);
                EXPECT_EQ(files.WriteTrouble(), std::nullopt) << when;
                Contents withAfter = after;
                withAfter["After.data"] = "after";
                EXPECT_EQ(Read(folder), withAfter) << when;
                EXPECT_THAT(unsynced.Faults, testing::IsEmpty()) << when;
                unsynced.Faults.clear();
            }
        }
        failingCall = INT_MAX;
        failsOnward = true;
    }
}

// A small group of each kind of change, a rewrite, a file in new folders and a delete, put behind and waited for.
void LandASmallGroup(Files& files) {
    files.WriteBehind(kRewritten[0], "after");
    files.WriteBehind(kNew, "new");
    files.DeleteBehind(kDeleted);
    test::WaitForWrites(files);
}
Contents WithASmallGroup(Contents contents) {
    contents[kRewritten[0]] = "after";
    contents[kNew] = "new";
    contents.erase(kDeleted);
    return contents;
}

// The files of a folder, without its folders.
Contents FilesOf(Contents contents) {
    std::erase_if(contents, [](const auto& entry) { return entry.first.ends_with('/'); });
    return contents;
}

// The files of a folder, without its folders and the lock's own files.
Contents FilesButTheLock(Contents contents) {
    contents = FilesOf(std::move(contents));
    std::erase_if(contents, [](const auto& entry) { return IsLockFileName(entry.first); });
    return contents;
}

// The files of a folder but the twins and the note that a held try left, or nothing when there is none at the name:
// a folder that holds none is no game.
Contents ReadIfThere(const std::string& folder) {
    if (!fs::exists(folder)) return {};
    Contents contents = Read(folder);
    std::erase_if(contents, [](const auto& entry) { return entry.first.ends_with(kUnfinishedSuffix); });
    if (std::ranges::all_of(contents, [](const auto& entry) { return entry.first.ends_with('/'); })) return {};
    return contents;
}

// The calls of a file system that cannot lock, which refuse every change while test::isReadOnly is set.
const SystemCalls& WithoutLocks() {
    static const SystemCalls calls = test::RealCallsBut([](SystemCalls& replaced) { replaced.Lock = nullptr; });
    return calls;
}

// A start that never read its folder whole, as a read-only one, which it never held by its lock file, or one whose
// saves' folder could not be listed, and whose folder is then moved away in play, lands nothing at the name once the
// disk takes writes, and the log says why in true words: the game never held the folder, or it could not list it,
// where it said that the folder could not be read. Where the file system cannot lock, the folder at the name is not
// taken for the one that the game read, where the run's next group landed alone in a fresh folder.
TEST(Landing, AFolderMovedAwayThatTheStartNeverReadWholeLandsNothingAndSaysWhy) {
    const auto Said = [](const test::LogCapture& log) {
        std::string said;
        for (const test::LogCapture::Line& line : log.Lines()) said += line.Text + "\n";
        return said;
    };
    const struct {
        std::string_view Case;
        const SystemCalls& Calls;
        bool IsReadOnly;
        std::string_view Told;
    } cases[] = {
        {"a read-only start that locks", test::ReadOnlyWhileSet<RealSystemCalls>(), true, "never held it"},
        {"a read-only start that cannot lock", test::ReadOnlyWhileSet<WithoutLocks>(), true, "never held it"},
        {"a start whose saves cannot be listed", test::RefusingAListing(), false, "could not be listed"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Case);
        const TemporaryFolder temporary;
        const std::string folder = temporary.Path() + "/data";
        const Contents old = ArrangeOld(folder);
        const test::LogCapture log;
        test::isReadOnly = row.IsReadOnly;
        test::refusedListing = folder + "/Saves";
        {
            Files files(folder, Durability::Flushed, row.Calls);
            FolderLock lock(folder, *files.LandingDisk());
            files.SetLock(lock);
            files.Recover();
            EXPECT_EQ(files.Read(kRewritten[0]), "old " + kRewritten[0]);
            fs::rename(folder, temporary.Path() + "/moved");
            test::isReadOnly = false;
            files.WriteBehind(kRewritten[0], "new");
            files.CommitBehind();
            test::WaitForWrites(files);
            for (int tries = 0; tries < 3; ++tries) {
                files.RetryHeld();
                test::WaitForWrites(files);
            }
            EXPECT_TRUE(files.WriteTrouble());
            EXPECT_EQ(ReadIfThere(folder), Contents{});
            EXPECT_TRUE(log.Contains(row.Told)) << Said(log);
            EXPECT_FALSE(log.Contains("as it could not be read")) << Said(log);
        }
        test::refusedListing.clear();
        EXPECT_EQ(Read(temporary.Path() + "/moved"), old);
    }
}

// A layer played on these calls, under the folder's lock and recovered. The disk outlives the lock, which deletes its
// lock file at its end, and the lock the files.
struct Played {
    std::shared_ptr<const Disk> LandingDisk;
    std::unique_ptr<FolderLock> Lock;
    std::unique_ptr<Files> Layer;
};
Played PlayOn(const SystemCalls& calls, const std::string& folder) {
    auto files = std::make_unique<Files>(folder, Durability::Flushed, calls);
    auto lock = std::make_unique<FolderLock>(folder, *files->LandingDisk());
    files->SetLock(*lock);
    files->Recover();
    return Played{files->LandingDisk(), std::move(lock), std::move(files)};
}

// Counts the calls from here, against what a power cut could undo in `folder`, the `failing`th of them failing.
void CountCallsFailingAt(const std::string& folder, int failing) {
    calls = 0;
    failedPath.clear();
    unsynced = {.Root = folder};
    failingCall = failing;
}

// The first rewritten file written behind on the played layer, its landing's calls counted from there and the
// `failing`th of them failing; the layer once that landing is over.
Played WriteBehindFailingAt(Played played, const std::string& folder, int failing) {
    CountCallsFailingAt(folder, failing);
    played.Layer->WriteBehind(kRewritten[0], "after");
    test::WaitForWrites(*played.Layer);
    return played;
}

// Runs `check` for a failure at each of the first `count` calls, once and from then on, each under its own capture of
// the log; then the disk works again.
void ForEachFailingCall(std::string_view how, int count,
                        const std::function<void(const std::string& when, int)>& check) {
    for (const bool onward : {true, false}) {
        failsOnward = onward;
        for (int failing = 1; failing <= count; ++failing) {
            const test::LogCapture log;
            check(fmt::format("{}, a failure at call {}{}", how, failing, onward ? " and on" : ""), failing);
            unsynced.Faults.clear();
        }
    }
    failingCall = INT_MAX;
    failsOnward = true;
}

// The disk works again: the next group, writing `bytes` at `path`, lands the whole folder with every change, as `read`
// finds it.
void ExpectTheNextGroupLandsWhole(Files& files, const std::string& path, std::string_view bytes, Contents expected,
                                  const std::function<Contents()>& read, const std::string& when) {
    failingCall = INT_MAX;
    files.WriteBehind(path, std::string(bytes));
    test::WaitForWrites(files);
    EXPECT_EQ(files.WriteTrouble(), std::nullopt) << when;
    expected[path] = bytes;
    EXPECT_EQ(read(), expected) << when;
    EXPECT_THAT(unsynced.Faults, testing::IsEmpty()) << when;
}

// What a start on a copy of the folder, where one stands, finds once it has made of it what it makes.
Contents RestartedCopy(const std::string& folder, const std::string& copy) {
    fs::remove_all(copy);
    if (fs::exists(folder)) fs::copy(folder, copy, fs::copy_options::recursive);
    if (fs::exists(copy)) Restart(copy);
    return ReadIfThere(copy);
}

// What a case does to the data folder in play before the game's group "after" lands in it.
struct ChangedInPlay {
    // Told in each failure.
    std::string How;
    // The calls that the game plays on.
    const SystemCalls& Calls;
    // Changes the folder under the game in play on its old files.
    std::function<void(Played&)> Change;
    // What a start may find of the old files where the group did not land.
    std::function<bool(const Contents& found, const Contents& old)> IsOld;
    // The least count of calls in the landing without faults, so that the sweep sweeps something.
    int LeastCalls = 1;
    // What the landing without faults tells.
    std::function<void(const test::LogCapture&)> ExpectTold = [](const test::LogCapture&) {};
};

// The game plays on the old files at `folder`, the folder is changed, and the game writes the group "after": a failure
// at any system call of its landing, for a moment or for good, leaves what the next start finds (on a copy at `copy`)
// with the group or, while the trouble is told, old; a later group, as the next frame's, waits behind the held one;
// and once the disk works, a last group lands the whole folder with every change.
void ExpectALandingFailingAtAnyCallIsWholeOrOld(const std::string& folder, const std::string& copy,
                                                const ChangedInPlay& changed) {
    const std::string& how = changed.How;
    Contents old;
    Contents withAfter;
    // Plays up to the change, and tells the calls of the landing after it.
    const auto play = [&](int failing) {
        failingCall = INT_MAX;
        old = ArrangeOld(folder);
        Played played = PlayOn(changed.Calls, folder);
        changed.Change(played);
        withAfter = old;
        withAfter[kRewritten[0]] = "after";
        return WriteBehindFailingAt(std::move(played), folder, failing);
    };
    int callsOfTheLanding = 0;
    {
        SCOPED_TRACE(how);
        const test::LogCapture log;
        auto [disk, lock, files] = play(INT_MAX);
        callsOfTheLanding = calls;
        ASSERT_EQ(files->WriteTrouble(), std::nullopt) << how;
        ASSERT_EQ(Read(folder), withAfter) << how;
        changed.ExpectTold(log);
        ASSERT_THAT(unsynced.Faults, testing::IsEmpty()) << how;
        files.reset();
    }
    ASSERT_GT(callsOfTheLanding, changed.LeastCalls) << how;
    ForEachFailingCall(how, callsOfTheLanding, [&](const std::string& when, int failing) {
        auto [disk, lock, files] = play(failing);
        // What the next start would find: a folder made again in part is finished or undone by it.
        const auto restart = [&] { return RestartedCopy(folder, copy); };
        const auto isOld = [&](const Contents& found) { return changed.IsOld(found, old); };
        const Contents first = restart();
        EXPECT_TRUE(first == withAfter || (files->WriteTrouble() && isOld(first)))
            << when << fmt::format(": {}", first);
        files->WriteBehind(kRewritten[1], "later");
        test::WaitForWrites(*files);
        Contents withLater = withAfter;
        withLater[kRewritten[1]] = "later";
        const Contents restarted = restart();
        EXPECT_TRUE(isOld(restarted) || restarted == withAfter || restarted == withLater)
            << when << fmt::format(": {}", restarted);
        EXPECT_EQ(files->WriteTrouble().has_value(), failsOnward.load()) << when;
        ExpectTheNextGroupLandsWhole(
            *files, kRewritten[2], "last", withLater, [&] { return ReadIfThere(folder); }, when);
        files.reset();
    });
}

// A data folder that is gone in play, moved away, deleted, or moved away with an empty folder put at its name on its
// disk, is made again with every file before the group that found it gone lands. A failure at any system call of that,
// for a moment or for good, leaves at the name no folder or an empty one, or the whole folder, which the next start
// finds so too; while it is not whole, the group is held and the trouble told; and once the disk works, a later group
// lands the whole folder with every change. No step rests on what a power cut could still undo.
TEST(Landing, AFolderMadeAgainInPlayFailingAtAnyCallIsWholeOrNone) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string moved = temporary.Path() + "/moved";
    enum class Gone { Moved, Deleted, EmptyOnePut };
    for (const Gone gone : {Gone::Moved, Gone::Deleted, Gone::EmptyOnePut}) {
        ExpectALandingFailingAtAnyCallIsWholeOrOld(
            folder, temporary.Path() + "/copy",
            {.How = gone == Gone::Moved     ? "moved"
                    : gone == Gone::Deleted ? "deleted"
                                            : "an empty folder put at its name",
             .Calls = kFailing,
             .Change =
                 [&](Played&) {
                     fs::remove_all(moved);
                     if (gone == Gone::Deleted) {
                         fs::remove_all(folder);
                     } else {
                         fs::rename(folder, moved);
                     }
                     if (gone == Gone::EmptyOnePut) fs::create_directory(folder);
                 },
             // Made again in part, the folder is undone by the next start.
             .IsOld = [](const Contents& found, const Contents& old) { return found.empty() || found == old; },
             .LeastCalls = 20});
    }
}

// The calls that fail and count, on a disk that can be taken out (test::PullingADisk).
const SystemCalls kFailingOnADiskTakenOut = [] {
    SystemCalls calls = kFailing;
    calls.Look = test::PullingADisk().Look;
    calls.Identify = test::PullingADisk().Identify;
    return calls;
}();

// What the game saved while the disk that holds its data folder was out, its mount point standing, lands once the disk
// is back: a failure at any system call of that landing, for a moment or for good, leaves the folder with the old
// files or with the group, which the next start finds so too, and nothing at the mount point in between; while it has
// not landed, the group is held and the trouble told; once the disk works, a later group lands with every change. The
// disk put back under another number without the folder, deleted from it meanwhile, is as a folder deleted on its own
// disk: the folder is made again on it whole, or none is there. No step rests on what a power cut could still undo.
TEST(Landing, WhatWaitedForADiskTakenOutFailingAtAnyCallOnceItIsBackIsWholeOrOld) {
    const TemporaryFolder temporary;
    const std::string mount = temporary.Path() + "/mnt";
    const std::string folder = mount + "/data";
    const std::string aside = temporary.Path() + "/aside";
    fs::create_directories(mount);
    for (const bool isWithoutIt : {false, true}) {
        ExpectALandingFailingAtAnyCallIsWholeOrOld(
            folder, temporary.Path() + "/copy",
            {.How = isWithoutIt ? "the disk back without the folder" : "the disk back",
             .Calls = kFailingOnADiskTakenOut,
             // The disk goes with a group held while it is out, and comes back.
             .Change =
                 [&](Played& played) {
                     fs::remove_all(aside);
                     test::TakeOutTheDisk(folder, mount, aside);
                     played.Layer->WriteBehind(kRewritten[0], "after");
                     test::WaitForWrites(*played.Layer);
                     EXPECT_EQ(played.Layer->WriteTrouble(), std::error_code(ENODEV, std::generic_category()));
                     EXPECT_TRUE(fs::is_empty(mount));
                     if (isWithoutIt) {
                         test::PutBackTheDiskWithoutItsFolder(0);
                     } else {
                         test::PutBackTheDisk();
                     }
                 },
             // Made again, the folder holds the old files before the group lands: or none is there, where the fill
             // did not land.
             .IsOld = [isWithoutIt](const Contents& found,
                                    const Contents& old) { return found == old || (isWithoutIt && found.empty()); },
             .LeastCalls = 4,
             .ExpectTold =
                 [isWithoutIt](const test::LogCapture& log) {
                     EXPECT_TRUE(log.Contains("is gone with the disk that held it"));
                     EXPECT_EQ(log.Contains("made again with every file"), isWithoutIt);
                 }});
    }
}

// A data folder made again whose fill fails at any call, once or from then on, is removed with what the lock made for
// it, and where the player puts an empty folder at its name before the next try, which then makes nothing, that try
// still lands nothing on the removal before a sync of the folder that held it: no step rests on what a cut could undo.
TEST(Landing, AFolderPutAtTheNameOfOneMadeAgainThatCouldNotBeFilledTakesTheNextGroupOnceItsRemovalIsSynced) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string moved = temporary.Path() + "/moved";
    Contents withAfter;
    const auto play = [&](int failing) {
        failingCall = INT_MAX;
        fs::remove_all(moved);
        withAfter = ArrangeOld(folder);
        withAfter[kRewritten[0]] = "after";
        Played played = PlayOn(kFailing, folder);
        fs::rename(folder, moved);
        return WriteBehindFailingAt(std::move(played), folder, failing);
    };
    int callsOfTheFill = 0;
    {
        auto [disk, lock, files] = play(INT_MAX);
        callsOfTheFill = calls;
        ASSERT_EQ(files->WriteTrouble(), std::nullopt);
        files.reset();
    }
    int removed = 0;
    ForEachFailingCall("made again", callsOfTheFill, [&](const std::string& when, int failing) {
        auto [disk, lock, files] = play(failing);
        failingCall = INT_MAX;
        if (!fs::exists(folder)) {
            ++removed;
            fs::create_directory(folder);
        }
        ExpectTheNextGroupLandsWhole(
            *files, kRewritten[1], "later", withAfter, [&] { return ReadIfThere(folder); }, when);
        files.reset();
    });
    // A failure of the fill's own calls, once or from then on, leaves no folder at the name.
    EXPECT_GT(removed, callsOfTheFill / 2);
}

// A folder emptied by rm part-way, its folders left, before a group lands or as it writes its twins, or before it and
// then walked by a second rm as the fill lands, or kept elsewhere behind a link at its name and emptied there, or
// deleted there and made again where the link names it: a failure at any system call of the group's landing within
// the fill, of the undo of the try that found the loss, or of the fill, once or from then on, never tells that the
// group landed while the folder lacks a file, and the next start finds the folder as rm left it, once rm is through,
// or empty, or whole with the group; once the disk works, a later group lands the whole folder, through the link
// where one stands.
void FailEachCallOfAGroupInAFolderEmptiedInPlay(const std::vector<std::string>& hows) {
    // The calls of kFailing where the file system cannot exchange two names.
    static const SystemCalls kFailingNoExchange = [] {
        SystemCalls refusing = kFailing;
        refusing.Exchange = nullptr;
        return refusing;
    }();
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string copy = temporary.Path() + "/copy";
    const std::string elsewhere = temporary.Path() + "/elsewhere";
    for (const std::string& how : hows) {
        const bool isAsItWrites = how == "emptied as it writes its twins";
        // The saves kept on another disk with a link at their folder's name: the folder that the link reaches is
        // emptied, and filled in place through the link, which stays; or deleted, and made again where the link
        // names it first.
        const bool isLinked = how.ends_with("behind a link");
        const bool isLinkedDeleted = how == "deleted before it, behind a link";
        // The fill's files refused as they go in, once, and a folder deleted at once then: each call of that change,
        // which puts them in and lands within a fill of its own, and of the retry after it, fails in turn.
        const bool isHeld =
            how == "emptied where names cannot be exchanged, its fill held, and a folder deleted at once";
        const bool isExchanged = how != "emptied and walked again where names cannot be exchanged" && !isHeld;
        // The folder that the fill put its files in one by one: the folder beside keeps them, with its note, until a
        // later landing.
        const auto read = [&] {
            Contents found = FilesOf(Read(folder));
            if (isLinked) {
                EXPECT_TRUE(fs::is_symlink(folder + "/Saves")) << how;
                for (auto& [path, bytes] : FilesOf(fs::exists(elsewhere) ? Read(elsewhere) : Contents{})) {
                    found.emplace("Saves/" + path, std::move(bytes));
                }
            }
            if (!isExchanged) {
                std::erase_if(found, [](const auto& entry) {
                    return entry.first.starts_with("Saves.unfinished/") || entry.first == kLandingNoteName;
                });
            }
            return found;
        };
        // The calls before the second rm begins, in a run where nothing fails.
        int callsBeforeTheWalk = 0;
        std::shared_ptr<std::shared_ptr<test::Deletion>> walks;
        Contents old;
        Contents withGroup;
        // The group held, which lands whole before the change at once, and whether that change failed.
        Contents heldGroup;
        bool isRefusedAtOnce = false;
        const auto play = [&](int failing) {
            failingCall = INT_MAX;
            old = FilesOf(ArrangeOld(folder));
            if (isLinked) {
                fs::remove_all(elsewhere);
                fs::rename(folder + "/Saves", elsewhere);
                fs::create_directory_symlink(elsewhere, folder + "/Saves");
            }
            Played played = PlayOn(isExchanged ? kFailing : kFailingNoExchange, folder);
            Files* const files = played.Layer.get();
            const auto empty = [&] {
                for (const auto& [path, bytes] : old) fs::remove(folder + "/" + path);
            };
            auto isEmptied = std::make_shared<std::atomic<bool>>(false);
            walks.reset();
            if (isAsItWrites) {
                files->SetBeforeEachLandingStep([empty, isEmptied] {
                    if (!isEmptied->exchange(true)) empty();
                });
            } else if (isLinkedDeleted) {
                fs::remove_all(elsewhere);
            } else {
                empty();
            }
            if (how.starts_with("emptied and walked again")) {
                // From the fill's note on, as its renames would begin.
                auto walk = std::make_shared<std::shared_ptr<test::Deletion>>();
                files->SetBeforeEachLandingStep([&, walk, note = folder + "/" + std::string(kLandingNoteName)] {
                    if (!*walk && access(note.c_str(), F_OK) == 0) {
                        *walk = std::make_shared<test::Deletion>(ParentFolder(note) + "/Saves");
                        if (failingCall == INT_MAX) callsBeforeTheWalk = calls;
                    }
                    if (*walk) (*walk)->Step();
                });
                walks = walk;
            }
            withGroup = WithASmallGroup(old);
            if (isHeld) {
                heldGroup = withGroup;
                std::erase_if(withGroup, [](const auto& entry) { return entry.first.starts_with(kEmptied + "/"); });
                isAPlacementRefused = true;
                LandASmallGroup(*files);
                EXPECT_FALSE(isAPlacementRefused) << how;
                CountCallsFailingAt(folder, failing);
                isRefusedAtOnce = false;
                try {
                    files->DeleteFolder(kEmptied);
                } catch (const FileError&) {
                    isRefusedAtOnce = true;
                }
                return played;
            }
            CountCallsFailingAt(folder, failing);
            LandASmallGroup(*files);
            return played;
        };
        // What the next start finds once rm is through.
        const auto restart = [&] {
            fs::remove_all(copy);
            // A link that reaches nothing is as no folder.
            fs::copy(folder, copy,
                     fs::copy_options::recursive |
                         (fs::exists(folder + "/Saves") ? fs::copy_options::none : fs::copy_options::skip_symlinks));
            if (walks && *walks) {
                test::PowerCuts::Materialise((*walks)->LeftOf(test::PowerCuts::Read(copy), folder), copy);
            }
            return FilesOf(Restart(copy));
        };
        int callsOfTheLanding = 0;
        {
            const test::LogCapture log;
            auto [disk, lock, files] = play(INT_MAX);
            callsOfTheLanding = calls;
            // The group held, which the change at once put in, is done with at its retry.
            if (isHeld) {
                files->RetryHeld();
                test::WaitForWrites(*files);
            }
            ASSERT_EQ(files->WriteTrouble(), std::nullopt) << how;
            ASSERT_EQ(read(), withGroup) << how;
            ASSERT_THAT(unsynced.Faults, testing::IsEmpty()) << how;
        }
        ASSERT_GT(callsOfTheLanding, 20) << how;
        ForEachFailingCall(how, callsOfTheLanding, [&](const std::string& when, int failing) {
            // A failure before the second rm begins is one of the first case's.
            if (failing <= callsBeforeTheWalk) return;
            auto [disk, lock, files] = play(failing);
            if (!files->WriteTrouble() && !isRefusedAtOnce) {
                EXPECT_EQ(read(), withGroup) << when;
            }
            // As the failure left it: the writer's retry of what it holds waits for the copy.
            const Contents found = [&, &disk = disk] {
                const std::lock_guard landing(disk->Changing());
                return restart();
            }();
            // rm took every file, and left its folders; the group held lands whole, with the change at once or not.
            const bool isWhole =
                isHeld ? found == heldGroup || found == withGroup : found.empty() || found == withGroup;
            EXPECT_TRUE(isWhole) << when << fmt::format(": {}", found);
            if (walks && *walks) (*walks)->Finish();
            // The player deletes the folder again, once the disk works.
            failingCall = INT_MAX;
            if (isRefusedAtOnce) {
                EXPECT_NO_THROW(files->DeleteFolder(kEmptied)) << when;
            }
            ExpectTheNextGroupLandsWhole(*files, kRewritten[1], "later", withGroup, read, when);
            if (isExchanged) return;
            // And the landing after it ends the fill.
            withGroup[kRewritten[1]] = "later";
            ExpectTheNextGroupLandsWhole(
                *files, kRewritten[2], "last", withGroup, [&] { return FilesOf(Read(folder)); }, when);
        });
    }
}

TEST(Landing, AGroupInAFolderEmptiedInPlayFailingAtAnyCallIsWholeOrAsRmLeftIt) {
    FailEachCallOfAGroupInAFolderEmptiedInPlay({"emptied before it", "emptied as it writes its twins",
                                                "emptied and walked again", "emptied before it, behind a link",
                                                "deleted before it, behind a link"});
}

// So too where the file system cannot exchange the names, and the fill puts each file in the folder by a link, while
// the second rm walks it; and where a fill held, its file refused as it went in, is put in by a change made at once,
// which lands within a fill of its own: a change at once that tells of a failure may have landed, by its note.
TEST(Landing, AGroupInAFolderEmptiedInPlayFailingAtAnyCallWhereNamesCannotBeExchangedIsWholeOrAsRmLeftIt) {
    FailEachCallOfAGroupInAFolderEmptiedInPlay(
        {"emptied and walked again where names cannot be exchanged",
         "emptied where names cannot be exchanged, its fill held, and a folder deleted at once"});
}

// A frame that a game which died left half landed, its note whole, is finished by the next start, or by a retry when
// the start cannot: a data folder that goes after that is made again with that frame's files as they landed, and not
// as they stood before it, which would put an old wallet beside the mission that paid into it.
TEST(Landing, AFolderMadeAgainHoldsTheFrameThatARecoveryFinished) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string other = "Saves/Other.data";
    for (const Broken atStart : {Broken::Nothing, Broken::Rename}) {
        SCOPED_TRACE(atStart == Broken::Nothing ? "finished by the start" : "finished by a retry");
        const test::LogCapture log;
        fs::remove_all(temporary.Path() + "/moved");
        Contents expected = ArrangeInterrupted(folder);
        broken = atStart;
        Files files(folder, Durability::Flushed, kBroken);
        FolderLock lock(folder, *files.LandingDisk());
        files.SetLock(lock);
        files.Recover();
        broken = Broken::Nothing;
        files.RetryHeld();
        files.WaitForWrites();
        ASSERT_EQ(files.WriteTrouble(), std::nullopt);
        ASSERT_EQ(Read(folder), expected);

        fs::rename(folder, temporary.Path() + "/moved");
        files.WriteBehind(other, "other");
        files.WaitForWrites();
        EXPECT_EQ(files.WriteTrouble(), std::nullopt);
        EXPECT_TRUE(log.Contains("made again with every file"));
        expected[other] = "other";
        EXPECT_EQ(Read(folder), expected);
    }
}

// Where the file system cannot lock, a folder made again holds the lock file that the lock makes there, and nothing of
// the lock's names that the folder that went held, as one that a game which died while it took a lock file left.
TEST(Landing, AFolderMadeAgainHoldsNoneOfTheLocksNamesOfTheOneThatWent) {
    static const SystemCalls kCannotLock = test::RealCallsBut([](SystemCalls& calls) { calls.Lock = nullptr; });
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string leftOver = "game.lock.4000000-3";
    const test::LogCapture log;
    Contents expected = ArrangeOld(folder);
    // A line cut short, which names no game, stays.
    std::ofstream(folder + "/" + leftOver) << "orbika";
    Files files(folder, Durability::Flushed, kCannotLock);
    FolderLock lock(folder, *files.LandingDisk());
    files.SetLock(lock);
    files.Recover();
    ASSERT_TRUE(fs::exists(folder + "/" + std::string(kLockFileName)));
    ASSERT_TRUE(fs::exists(folder + "/" + leftOver));

    fs::rename(folder, temporary.Path() + "/moved");
    files.WriteBehind("Saves/Other.data", "other");
    files.WaitForWrites();
    EXPECT_EQ(files.WriteTrouble(), std::nullopt);
    expected["Saves/Other.data"] = "other";
    EXPECT_TRUE(fs::exists(folder + "/" + std::string(kLockFileName)));
    EXPECT_FALSE(fs::exists(folder + "/" + leftOver));
    EXPECT_EQ(Read(folder), expected);
}

// A player's file at a name that no landing writes, as a bare suffix or a twin's twin, stays with the folder that
// went: landed again, its twin would be one that no start knows, and would stay for good after a kill.
TEST(Landing, AFolderMadeAgainHoldsNoneOfThePlayersFilesAtNamesThatNoLandingWrites) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const test::LogCapture log;
    Contents expected = ArrangeOld(folder);
    for (const char* name : {"Saves/.unfinished", "Saves/b.unfinished.unfinished", "landing.unfinished.unfinished"}) {
        std::ofstream(folder + "/" + name) << "the player's";
    }
    Files files(folder, Durability::Flushed);
    FolderLock lock(folder, *files.LandingDisk());
    files.SetLock(lock);
    files.Recover();

    fs::rename(folder, temporary.Path() + "/moved");
    files.WriteBehind("Saves/Other.data", "other");
    files.WaitForWrites();
    EXPECT_EQ(files.WriteTrouble(), std::nullopt);
    expected["Saves/Other.data"] = "other";
    Contents found = Read(folder);
    found.erase(std::string(kLockFileName));
    EXPECT_EQ(found, expected);
    EXPECT_EQ(Read(temporary.Path() + "/moved").at("Saves/.unfinished"), "the player's");
}

// A data folder that goes again while it is made again, moved away before any step of that landing, is made again
// whole at its name by the next try, with every change since; what went with the folder part-way is left there.
TEST(Landing, AFolderThatGoesAgainWhileItIsMadeAgainIsMadeAgainWhole) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string again = temporary.Path() + "/again";
    int at = 0;
    for (bool hasGoneAgain = true; hasGoneAgain; ++at) {
        const test::LogCapture log;
        fs::remove_all(temporary.Path() + "/moved");
        fs::remove_all(again);
        Contents expected = ArrangeOld(folder);
        // The steps left before the folder goes again, while it is armed.
        std::atomic<int> stepsLeft = -1;
        std::atomic<bool> isGoneAgain = false;
        Files files(folder, Durability::Flushed);
        files.SetBeforeEachLandingStep([&] {
            if (stepsLeft >= 0 && stepsLeft-- == 0) {
                fs::rename(folder, again);
                isGoneAgain = true;
            }
        });
        FolderLock lock(folder, *files.LandingDisk());
        files.SetLock(lock);
        files.Recover();
        fs::rename(folder, temporary.Path() + "/moved");
        stepsLeft = at;
        files.WriteBehind(kRewritten[0], "after");
        files.WaitForWrites();
        stepsLeft = -1;
        hasGoneAgain = isGoneAgain;
        files.WriteBehind(kRewritten[1], "later");
        files.WaitForWrites();
        EXPECT_EQ(files.WriteTrouble(), std::nullopt) << "gone again before step " << at;
        expected[kRewritten[0]] = "after";
        expected[kRewritten[1]] = "later";
        EXPECT_EQ(Read(folder), expected) << "gone again before step " << at;
    }
    // The landing that made the folder again and then its group's.
    EXPECT_GT(at, 20);
}

// A file system may answer the removal of a folder that holds files with EEXIST rather than ENOTEMPTY: a folder that a
// group deletes, and that a file put there by hand as it lands keeps, stays as one that holds files, and the group
// lands.
TEST(Landing, AFolderThatHoldsFilesIsKeptWhicheverWayItsRemovalIsRefused) {
    static const SystemCalls kExists = test::RealCallsBut([](SystemCalls& calls) {
        calls.RemoveFolder = [](const char* path) {
            const int result = RealSystemCalls().RemoveFolder(path);
            if (result != 0 && errno == ENOTEMPTY) errno = EEXIST;
            return result;
        };
    });
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const test::LogCapture log;
    Contents expected = ArrangeOld(folder);
    Files files(folder, Durability::Flushed, kExists);
    FolderLock lock(folder, *files.LandingDisk());
    files.SetLock(lock);
    files.Recover();
    std::atomic<bool> isPut = false;
    files.SetBeforeEachLandingStep([&] {
        if (!isPut.exchange(true)) std::ofstream(folder + "/Saves/Units/late.data") << "a player's";
    });
    ASSERT_TRUE(files.DeleteFolderBehind("Saves/Units"));
    test::WaitForWrites(files);
    EXPECT_EQ(files.WriteTrouble(), std::nullopt);
    expected.erase("Saves/Units/Drill.data");
    expected["Saves/Units/late.data"] = "a player's";
    EXPECT_EQ(Read(folder), expected);
}

// rm -rf deletes the files first and the folders last, by the names that it listed: a landing in between writes into
// the folder, whose removal then fails, and the folder stays with the landing's files alone. Emptied so before any
// step of a landing, of the saves' folder or of the whole data folder, the folder is whole after it, with the group.
TEST(Landing, AFolderEmptiedWhileALandingWritesIntoItIsMadeWholeAgain) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string copy = temporary.Path() + "/copy";
    for (const std::string& emptied : {folder + "/Saves", folder}) {
        int at = 0;
        for (bool hasEmptied = true; hasEmptied; ++at) {
            const std::string when = fmt::format("{} emptied before step {}", emptied, at);
            const test::LogCapture log;
            const Contents old = ArrangeOld(folder);
            // The steps left before rm deletes the files, and then before it removes the folders.
            std::atomic<int> stepsLeft = -1;
            std::atomic<bool> isEmptied = false;
            std::atomic<bool> isRemoved = false;
            const auto removeFolders = [&] {
                std::vector<std::string> folders;
                std::vector<std::string> others;
                Disk::ListTree(emptied, folders, others);
                // Those that the landing wrote into stay.
                for (const std::string& path : folders) rmdir(path.c_str());
                isRemoved = true;
            };
            Files files(folder, Durability::Flushed);
            files.SetBeforeEachLandingStep([&] {
                if (isEmptied && !isRemoved) removeFolders();
                if (stepsLeft < 0 || stepsLeft-- != 0) return;
                std::vector<std::string> folders;
                std::vector<std::string> others;
                Disk::ListTree(emptied, folders, others);
                for (const std::string& path : others) unlink(path.c_str());
                isEmptied = true;
            });
            FolderLock lock(folder, *files.LandingDisk());
            files.SetLock(lock);
            files.Recover();
            stepsLeft = at;
            LandASmallGroup(files);
            stepsLeft = -1;
            hasEmptied = isEmptied;
            if (isEmptied && !isRemoved) removeFolders();
            // A try whose folders went as it wrote into them failed, and is tried again as on the writer's timer.
            files.RetryHeld();
            test::WaitForWrites(files);
            EXPECT_EQ(files.WriteTrouble(), std::nullopt) << when;
            Contents expected = WithASmallGroup(old);
            fs::remove_all(copy);
            fs::copy(folder, copy, fs::copy_options::recursive);
            EXPECT_EQ(Restart(copy), expected) << when;
            // As a folder that went is made again, where rm removed it.
            EXPECT_EQ(log.Contains("with every file that the game holds"), isEmptied.load()) << when;
        }
        // A group with a note, and the fill after it.
        EXPECT_GT(at, 10) << emptied;
    }
}

// Saves emptied between two landings take nothing of the next one alone: a kill at any step of it leaves the folder
// as rm left it, or whole with the group, never the group's files beside the records that rm took.
TEST(Landing, AFolderEmptiedBetweenLandingsTakesTheNextLandingOnlyWhole) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string copy = temporary.Path() + "/copy";
    int at = 0;
    for (bool isCut = true; isCut; ++at) {
        const std::string when = fmt::format("killed before step {}", at);
        const test::LogCapture log;
        const Contents old = FilesOf(ArrangeOld(folder));
        Files files(folder, Durability::Flushed);
        std::atomic<int> stepsLeft = -1;
        std::atomic<bool> hasCut = false;
        files.SetBeforeEachLandingStep([&] {
            if (stepsLeft < 0 || stepsLeft-- != 0) return;
            fs::remove_all(copy);
            fs::copy(folder, copy, fs::copy_options::recursive);
            hasCut = true;
        });
        FolderLock lock(folder, *files.LandingDisk());
        files.SetLock(lock);
        files.Recover();
        fs::remove_all(folder + "/Saves");
        stepsLeft = at;
        LandASmallGroup(files);
        stepsLeft = -1;
        isCut = hasCut;
        if (!isCut) break;
        Contents whole = WithASmallGroup(old);
        const Contents found = FilesOf(Restart(copy));
        EXPECT_TRUE(found.empty() || found == whole) << when << ": " << fmt::format("{}", found);
    }
    EXPECT_GT(at, 3);
}

// rm -rf of a folder at one call of a landing, and a kill before each call: rm deletes the files that it lists at once,
// and the folders at the next call, those that hold nothing by then. A kill leaves the folder as it stands, which is
// kept once, with the first call before which it stood so. A second rm -rf of the saves' folder may begin at a later
// call, and walks it one delete at each call from then on; it goes on after a kill, and the folder that it is kept as
// is what the walk leaves once it is through.
struct Emptying {
    std::mutex Mutex;
    std::string Folder;
    std::string Emptied;
    int DeletingCall = -1;
    int Calls = 0;
    // The file that the call which rm came before opens or writes, if any.
    std::string DeletedAt;
    bool IsDeleted = false;
    bool AreFoldersRemoved = false;
    std::map<int, std::string> Opened;
    std::map<test::PowerCuts::Tree, std::string> Kills;
    int SecondCall = -1;
    std::unique_ptr<test::Deletion> Second;

    void Arm(const std::string& folder, const std::string& emptied, int deletingCall, int secondCall = -1) {
        const std::lock_guard lock(Mutex);
        Folder = folder;
        Emptied = emptied;
        DeletingCall = deletingCall;
        SecondCall = secondCall;
        Second.reset();
        Calls = 0;
        DeletedAt.clear();
        IsDeleted = false;
        AreFoldersRemoved = false;
    }
    // The lock's own files tell nothing of the game.
    test::PowerCuts::Tree Kill() const {
        test::PowerCuts::Tree tree = fs::exists(Folder) ? test::PowerCuts::Read(Folder) : test::PowerCuts::Tree{};
        if (Second) tree = Second->LeftOf(std::move(tree), Folder);
        std::erase_if(tree, [](const auto& entry) { return IsLockFileName(entry.first); });
        return tree;
    }
    void RemoveFolders() {
        std::vector<std::string> folders;
        std::vector<std::string> others;
        Disk::ListTree(Emptied, folders, others);
        for (const std::string& path : folders) rmdir(path.c_str());
        AreFoldersRemoved = true;
    }
    void BeforeACall(const std::string& file = {}) {
        const std::lock_guard lock(Mutex);
        if (Folder.empty()) return;
        const int call = Calls++;
        const std::string when =
            SecondCall >= 0
                ? fmt::format("killed before call {} of a run where Saves was emptied before and again from call {}",
                              call, SecondCall)
                : fmt::format("killed before call {} of a run where {} was emptied at call {}", call, Emptied,
                              DeletingCall);
        // Before the call ahead of the second rm, the folder stands as in the run whose second rm began a call
        // earlier, whose kills have it.
        if (SecondCall < 0 || call + 1 >= SecondCall) Kills.emplace(Kill(), when);
        if (call == SecondCall) Second = std::make_unique<test::Deletion>(Folder + "/Saves");
        if (Second) Second->Step();
        if (IsDeleted && !AreFoldersRemoved) RemoveFolders();
        if (call != DeletingCall) return;
        std::vector<std::string> folders;
        std::vector<std::string> others;
        Disk::ListTree(Emptied, folders, others);
        for (const std::string& path : others) unlink(path.c_str());
        IsDeleted = true;
        DeletedAt = file;
        Kills.emplace(Kill(), when + ", after rm");
    }
};
Emptying emptying;

template <auto Call>
auto BeforeIt(auto... arguments) {
    emptying.BeforeACall();
    return (RealSystemCalls().*Call)(arguments...);
}

const SystemCalls kEmptying = test::RealCallsBut([](SystemCalls& calls) {
    calls.Open = [](const char* path, int flags, mode_t mode) {
        emptying.BeforeACall(path);
        const int file = RealSystemCalls().Open(path, flags, mode);
        const std::lock_guard lock(emptying.Mutex);
        emptying.Opened[file] = path;
        return file;
    };
    calls.Write = [](int file, const void* bytes, size_t count) {
        std::string path;
        {
            const std::lock_guard lock(emptying.Mutex);
            path = emptying.Opened[file];
        }
        emptying.BeforeACall(path);
        return RealSystemCalls().Write(file, bytes, count);
    };
    calls.DataSync = BeforeIt<&SystemCalls::DataSync, int>;
    calls.SyncFolder = BeforeIt<&SystemCalls::SyncFolder, int>;
    calls.Rename = BeforeIt<&SystemCalls::Rename, const char*, const char*>;
    calls.Unlink = BeforeIt<&SystemCalls::Unlink, const char*>;
    calls.MakeFolder = BeforeIt<&SystemCalls::MakeFolder, const char*, mode_t>;
    calls.RemoveFolder = BeforeIt<&SystemCalls::RemoveFolder, const char*>;
    calls.Exchange = BeforeIt<&SystemCalls::Exchange, const char*, const char*>;
    calls.Link = BeforeIt<&SystemCalls::Link, const char*, const char*>;
});
const SystemCalls& EmptyingCalls() { return kEmptying; }
void BeforeAnEmptyingCall() { emptying.BeforeACall(); }

// The saves' folder or the data folder emptied by rm at any call of a landing, and the game killed before any call
// from then on: the next start finds the folder as it was, as rm left it, or whole with the group, never the group's
// files beside what rm took. A landing looks for what went last just before it writes its note; rm as the note is
// made, after that look, which no look by name can tell, leaves the note to land the group alone in what rm left,
// and only the fill after it makes the folder whole. So too where the saves were emptied before the landing, which
// lands within the fill, and a second rm walks them from any call of the fill on: what the fill puts in place is
// never among what that rm deletes.
TEST(Landing, AKillAtAnyCallOfALandingThatAFolderIsEmptiedInLeavesItAsItWasOrWhole) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const test::StatesFolder states;
    const std::string killed = states.Path() + "/killed";
    const std::string note = folder + "/" + std::string(kLandingNoteName);
    const Contents old = FilesOf(ArrangeOld(folder));
    Contents whole = WithASmallGroup(old);
    std::map<test::PowerCuts::Tree, std::string> kills;
    // With the emptying's lock held, once the landing is done: the folder is whole, and the kills met on the way are
    // kept for the starts.
    const auto takeTheKills = [&](const std::string& when, std::set<test::PowerCuts::Tree>* into = nullptr) {
        const test::PowerCuts::Tree end = emptying.Kill();
        emptying.Folder.clear();
        EXPECT_EQ(FilesOf(end), whole) << when;
        if (into) {
            for (const auto& [state, at] : emptying.Kills) into->insert(state);
        }
        kills.merge(emptying.Kills);
        emptying.Kills.clear();
    };
    int afterTheLook = 0;
    for (const std::string& emptied : {folder + "/Saves", folder}) {
        int at = 0;
        for (bool isDeleted = true; isDeleted; ++at) {
            const std::string when = fmt::format("{} emptied at call {}", emptied, at);
            const test::LogCapture log;
            ArrangeOld(folder);
            auto [disk, lock, layer] = PlayOn(kEmptying, folder);
            Files& files = *layer;
            emptying.Arm(folder, emptied, at);
            LandASmallGroup(files);
            {
                const std::lock_guard armed(emptying.Mutex);
                if (emptying.IsDeleted && !emptying.AreFoldersRemoved) emptying.RemoveFolders();
            }
            // A try whose folders went as it wrote into them failed, and is tried again as on the writer's timer.
            files.RetryHeld();
            test::WaitForWrites(files);
            EXPECT_EQ(files.WriteTrouble(), std::nullopt) << when;
            const std::lock_guard armed(emptying.Mutex);
            isDeleted = emptying.IsDeleted;
            if (emptying.DeletedAt == note) {
                ++afterTheLook;
                emptying.Kills.clear();
            }
            takeTheKills(when);
        }
        // The landing, with a note, and the fill after it.
        EXPECT_GT(at, 20) << emptied;
    }
    // The note's open and its write, for each folder.
    EXPECT_EQ(afterTheLook, 4);
    int second = 1;
    // The states of the fill that the second rm walks.
    std::set<test::PowerCuts::Tree> walked;
    for (bool isWalked = true; isWalked; ++second) {
        const std::string when = fmt::format("Saves emptied before the landing and again from call {}", second);
        const test::LogCapture log;
        ArrangeOld(folder);
        auto [disk, lock, layer] = PlayOn(kEmptying, folder);
        Files& files = *layer;
        // rm took every file, and was still in the folders as the landing came.
        for (const auto& [path, bytes] : old) fs::remove(folder + "/" + path);
        emptying.Arm(folder, folder + "/Saves", -1, second);
        LandASmallGroup(files);
        {
            const std::lock_guard armed(emptying.Mutex);
            isWalked = emptying.Second != nullptr;
            if (emptying.Second) emptying.Second->Finish();
        }
        // The next landing finds what the second rm took, if anything.
        files.WriteBehind(kRewritten[0], "after");
        test::WaitForWrites(files);
        EXPECT_EQ(files.WriteTrouble(), std::nullopt) << when;
        const std::lock_guard armed(emptying.Mutex);
        emptying.Second.reset();
        takeTheKills(when, &walked);
    }
    // The fill of every file.
    EXPECT_GT(second, 20);
    const test::LogCapture log;
    for (const auto& [state, when] : kills) {
        test::PowerCuts::Materialise(state, killed);
        Files(killed, Durability::Cached).Recover();
        const test::PowerCuts::Tree started = test::PowerCuts::Read(killed);
        const Contents found = FilesOf(started);
        EXPECT_TRUE(found == old || found.empty() || found == whole) << when << ": " << fmt::format("{}", found);
        // A folder filled beside and marked whole, which its note names, is the only whole copy: the start puts it
        // in place, whatever the deletion left at the name.
        const auto note = state.find(std::string(kLandingNoteName));
        if (walked.contains(state) && state.contains("Saves.unfinished/" + std::string(kLandingNoteName)) &&
            note != state.end() && ReadLandingNote(note->second)) {
            EXPECT_EQ(found, whole) << when;
        }
        EXPECT_FALSE(std::ranges::any_of(started, [](const auto& entry) {
            return entry.first.ends_with(kUnfinishedSuffix);
        })) << when;
    }
}

// Where the names cannot be exchanged, the saves emptied before a landing and a second rm walking them from any call
// of the fill or of the landing after it, one delete at each call and on after a kill: a kill before any call leaves
// the folder as rm left it or whole, whether the fill puts its files in place by links or by copies, and a start on
// that file system or on one that can exchange the names makes the same of it. So too where a file of the fill is
// refused as it goes in, which holds the fill with its note, and a folder deleted at once then puts its files in, in
// the landing that lands the deletion within a fill of its own, with the second rm walking from each call of that
// landing on.
std::atomic<bool> isPlacingRefused = false;

int RenameRefusingAPlacement(const char* from, const char* to) {
    const std::string_view twin(from);
    if (twin.find("/Saves/") != twin.npos && twin.ends_with(kUnfinishedSuffix) && isPlacingRefused.exchange(false)) {
        emptying.BeforeACall();
        errno = EIO;
        return -1;
    }
    return kEmptying.Rename(from, to);
}

TEST(Landing, AKillAtAnyCallOfAFillWhereNamesCannotBeExchangedLeavesItAsRmLeftItOrWhole) {
    // A kill loses nothing that the system holds, synced or not: the syncs are calls that rm walks at, and no more.
    const auto watched = [](SystemCalls calls) {
        calls.Rename = RenameRefusingAPlacement;
        calls.DataSync = [](int) {
            emptying.BeforeACall();
            return 0;
        };
        calls.SyncFolder = [](int) {
            emptying.BeforeACall();
            return 0;
        };
        return calls;
    };
    static const SystemCalls kNoExchange = [&] {
        SystemCalls calls = kEmptying;
        calls.Exchange = nullptr;
        return watched(calls);
    }();
    static const SystemCalls kNoLink = watched(test::WithoutLinksForAFill<EmptyingCalls, BeforeAnEmptyingCall>());
    static const SystemCalls kStartNoExchange =
        test::RealCallsBut([](SystemCalls& calls) { calls.Exchange = nullptr; });
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const test::StatesFolder states;
    const std::string killed = states.Path() + "/killed";
    const Contents old = FilesButTheLock(ArrangeOld(folder));
    for (const SystemCalls* refusing : {&kNoExchange, &kNoLink}) {
        for (const bool isHeld : {false, true}) {
            // The fill held puts its files in as the fill above does, by links or by copies alike: once is enough.
            if (isHeld && refusing == &kNoLink) continue;
            const std::string how = fmt::format("{}{}", refusing == &kNoLink ? "without links" : "with links",
                                                isHeld ? ", the fill held and a folder deleted at once" : "");
            Contents changed = WithASmallGroup(old);
            if (isHeld) {
                std::erase_if(changed, [](const auto& entry) { return entry.first.starts_with(kEmptied + "/"); });
            }
            Contents whole = changed;
            whole[kRewritten[1]] = "later";
            std::map<test::PowerCuts::Tree, std::string> kills;
            int callsOfTheFill = 0;
            // With the second rm from call `second` on, or with none: tells whether it began.
            const auto play = [&](int second) {
                const std::string when =
                    fmt::format("{}, Saves emptied before the landing and again from call {}", how, second);
                const test::LogCapture log;
                ArrangeOld(folder);
                auto [disk, lock, layer] = PlayOn(*refusing, folder);
                Files& files = *layer;
                for (const auto& [path, bytes] : old) fs::remove(folder + "/" + path);
                emptying.Arm(folder, folder + "/Saves", -1, second);
                isPlacingRefused = isHeld;
                LandASmallGroup(files);
                // A fill that rm's removal of the folder let take its name at once puts nothing in.
                isPlacingRefused = false;
                if (isHeld) {
                    {
                        const std::lock_guard armed(emptying.Mutex);
                        callsOfTheFill = emptying.Calls;
                    }
                    EXPECT_NO_THROW(files.DeleteFolder(kEmptied)) << when;
                }
                bool isWalked = false;
                {
                    const std::lock_guard armed(emptying.Mutex);
                    isWalked = emptying.Second != nullptr;
                }
                // The next landing ends the fill, and finds what the second rm took, if anything, which may walk on.
                files.WriteBehind(kRewritten[1], "later");
                test::WaitForWrites(files);
                EXPECT_EQ(files.WriteTrouble(), std::nullopt) << when;
                test::PowerCuts::Tree end;
                {
                    const std::lock_guard armed(emptying.Mutex);
                    if (emptying.Second) emptying.Second->Finish();
                    end = emptying.Kill();
                    emptying.Folder.clear();
                    emptying.Second.reset();
                }
                // Once rm is through, the landing after it puts back what it took.
                if (FilesButTheLock(end) != whole) {
                    files.WriteBehind(kRewritten[1], "later");
                    test::WaitForWrites(files);
                }
                const test::PowerCuts::Tree after = test::PowerCuts::Read(folder);
                EXPECT_EQ(FilesButTheLock(after), whole) << when;
                kills.merge(emptying.Kills);
                emptying.Kills.clear();
                return isWalked;
            };
            // The calls of the fill held are those of the fill above: the second rm begins at each call of the
            // deletion at once.
            if (isHeld) play(-1);
            int second = isHeld ? callsOfTheFill : 1;
            while (play(second)) ++second;
            EXPECT_GT(second, callsOfTheFill + 40) << how;
            const test::LogCapture log;
            for (const SystemCalls* calls : {&kStartNoExchange, &RealSystemCalls()}) {
                for (const auto& [state, when] : kills) {
                    test::PowerCuts::Materialise(state, killed);
                    Files(killed, Durability::Cached, *calls).Recover();
                    const test::PowerCuts::Tree started = test::PowerCuts::Read(killed);
                    const Contents found = FilesButTheLock(started);
                    EXPECT_TRUE(found.empty() || found == WithASmallGroup(old) || found == changed || found == whole)
                        << when << ": " << fmt::format("{}", found);
                    EXPECT_FALSE(std::ranges::any_of(started, [](const auto& entry) {
                        return entry.first.ends_with(kUnfinishedSuffix);
                    })) << when;
                }
            }
        }
    }
}

// A rename made at once in a folder emptied since the last landing, wholly or in part, lands in that folder filled
// first: a kill before any call leaves it as rm left it, whole as before the rename or whole with it, never the
// renamed file beside what rm took.
TEST(Landing, ARenameInAFolderEmptiedBetweenLandingsLandsOnlyInTheWholeFolder) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const test::StatesFolder states;
    const std::string killed = states.Path() + "/killed";
    const std::string renamed = "Saves/Renamed.data";
    for (const bool isWhollyEmptied : {true, false}) {
        const std::string how = isWhollyEmptied ? "Saves deleted" : "rm part-way";
        const test::LogCapture log;
        const Contents old = FilesButTheLock(ArrangeOld(folder));
        Files files(folder, Durability::Flushed, kEmptying);
        FolderLock lock(folder, *files.LandingDisk());
        files.SetLock(lock);
        files.Recover();
        // rm has deleted all of Saves, or all but the file to be renamed.
        for (const auto& [path, bytes] : old) {
            if (isWhollyEmptied || path != kRewritten[0]) fs::remove(folder + "/" + path);
        }
        if (isWhollyEmptied) fs::remove_all(folder + "/Saves");
        const Contents left = FilesButTheLock(test::PowerCuts::Read(folder));
        emptying.Arm(folder, folder + "/Saves", -1);
        EXPECT_NO_THROW(files.Rename(kRewritten[0], renamed)) << how;
        std::map<test::PowerCuts::Tree, std::string> kills;
        {
            const std::lock_guard armed(emptying.Mutex);
            emptying.Folder.clear();
            kills = std::exchange(emptying.Kills, {});
        }
        Contents moved = old;
        moved[renamed] = moved[kRewritten[0]];
        moved.erase(kRewritten[0]);
        EXPECT_EQ(FilesButTheLock(test::PowerCuts::Read(folder)), moved) << how;
        EXPECT_GT(kills.size(), 3U) << how;
        for (const auto& [state, when] : kills) {
            test::PowerCuts::Materialise(state, killed);
            Files(killed, Durability::Cached).Recover();
            const Contents found = FilesButTheLock(test::PowerCuts::Read(killed));
            EXPECT_TRUE(found == left || found == old || found == moved)
                << how << ", " << when << ": " << fmt::format("{}", found);
        }
    }
}

// Folders that lost files together, filled beside where names cannot be exchanged, are each left for the next landing
// and ended by it: the groups after them land, and none of them is undone by the fill putting its files in again.
TEST(Landing, FoldersEmptiedTogetherWhereNamesCannotBeExchangedEndTheirFillAtTheNextLanding) {
    static const SystemCalls kNoExchange = test::RealCallsBut([](SystemCalls& calls) { calls.Exchange = nullptr; });
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string wallet = "Saves/Wallet.data";
    const std::string prices = "RemoteConfigs/Prices.json";
    const std::string gone = "Saves/Gone.data";
    {
        Files arranged(folder);
        arranged.Write(wallet, "old");
        arranged.Write(prices, "old");
        arranged.Write(gone, "old");
    }
    Files files(folder, Durability::Flushed, kNoExchange);
    FolderLock lock(folder, *files.LandingDisk());
    files.SetLock(lock);
    files.Recover();
    fs::remove(folder + "/" + wallet);
    fs::remove(folder + "/" + prices);
    files.WriteBehind(wallet, "filled");
    test::WaitForWrites(files);
    EXPECT_EQ(files.WriteTrouble(), std::nullopt);
    files.WriteBehind(wallet, "later");
    files.WriteBehind(prices, "later");
    files.DeleteBehind(gone);
    test::WaitForWrites(files);
    EXPECT_EQ(files.WriteTrouble(), std::nullopt);
    // Another group after them, alone in its group, finds them as they landed.
    files.WriteBehind("Saves/Other.data", "other");
    test::WaitForWrites(files);
    EXPECT_EQ(files.WriteTrouble(), std::nullopt);
    const Contents whole = {{wallet, "later"}, {prices, "later"}, {"Saves/Other.data", "other"}};
    Contents found = Read(folder);
    std::erase_if(found, [](const auto& entry) { return IsLockFileName(entry.first); });
    EXPECT_EQ(found, whole);
    Files(folder, Durability::Cached, kNoExchange).Recover();
    found = Read(folder);
    std::erase_if(found, [](const auto& entry) { return IsLockFileName(entry.first); });
    EXPECT_EQ(found, whole);
}

// A start after a quit that left such a fill to end puts its files in again over second names of the same bytes, which
// leaves no twin at a file's name: a later group's twin written there would write into the file that stands.
TEST(Landing, AStartThatEndsAFillWhereNamesCannotBeExchangedLeavesNoTwinSharingAFilesBytes) {
    static const SystemCalls kNoExchange = test::RealCallsBut([](SystemCalls& calls) { calls.Exchange = nullptr; });
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const test::StatesFolder states;
    const std::string killed = states.Path() + "/killed";
    const Contents old = {{"Saves/Wallet.data", "old"}, {"Saves/Missions.data", "old"}};
    {
        Files arranged(folder);
        for (const auto& [path, bytes] : old) arranged.Write(path, bytes);
    }
    {
        Files files(folder, Durability::Flushed, kNoExchange);
        FolderLock lock(folder, *files.LandingDisk());
        files.SetLock(lock);
        files.Recover();
        fs::remove(folder + "/Saves/Wallet.data");
        files.WriteBehind("Saves/Other.data", "other");
        test::WaitForWrites(files);
        EXPECT_EQ(files.WriteTrouble(), std::nullopt);
        ASSERT_TRUE(fs::exists(folder + "/Saves.unfinished"));
    }
    Contents before = old;
    before["Saves/Other.data"] = "other";
    Files files(folder, Durability::Flushed, kNoExchange);
    FolderLock lock(folder, *files.LandingDisk());
    files.SetLock(lock);
    files.Recover();
    Contents found = Read(folder);
    std::erase_if(found, [](const auto& entry) { return IsLockFileName(entry.first); });
    EXPECT_EQ(found, before);
    std::set<test::PowerCuts::Tree> kills;
    files.SetBeforeEachLandingStep([&] { kills.insert(test::PowerCuts::Read(folder)); });
    files.WriteBehind("Saves/Wallet.data", "new");
    files.WriteBehind("Saves/Missions.data", "new");
    test::WaitForWrites(files);
    files.SetBeforeEachLandingStep({});
    EXPECT_EQ(files.WriteTrouble(), std::nullopt);
    Contents after = before;
    after["Saves/Wallet.data"] = "new";
    after["Saves/Missions.data"] = "new";
    for (const test::PowerCuts::Tree& state : kills) {
        test::PowerCuts::Materialise(state, killed);
        Files(killed, Durability::Cached, kNoExchange).Recover();
        found = Read(killed);
        std::erase_if(found, [](const auto& entry) { return IsLockFileName(entry.first); });
        EXPECT_TRUE(found == before || found == after) << fmt::format("{}", found);
    }
}

// A change made at once while a fill beside whose files failed to go in is held puts that fill's files in, which then
// wait for a later try: the change lands within a fill beside of its own, which waits in its turn, whether it needs a
// note (a folder deleted) or not (one file written), and whether the deletion goes on as the files go in, taking one
// or more. It is never refused, nor taken for landed unwritten, and a kill before any step, or once it has returned,
// leaves the folder whole as before it or with it, never what a deletion still walking it took beside the change.
std::atomic<bool> isLinkRefused = false;
// The files that the deletion, still going on, takes as soon as they are put in, one at each rename into the folder,
// the next once the one before is taken.
std::mutex takenMutex;
std::vector<std::string> taken;

TEST(Landing, AChangeAtOnceAfterAFillHeldWhereNamesCannotBeExchangedLands) {
    // Watched at each call, as the kills of rm's test are.
    static const SystemCalls kFailingLink = [] {
        SystemCalls calls = kEmptying;
        calls.Exchange = nullptr;
        calls.Link = [](const char* from, const char* to) {
            if (std::string_view(from).find("/Saves.unfinished/") != std::string_view::npos &&
                isLinkRefused.exchange(false)) {
                emptying.BeforeACall();
                errno = EIO;
                return -1;
            }
            return kEmptying.Link(from, to);
        };
        calls.Rename = [](const char* from, const char* to) {
            const int renamed = kEmptying.Rename(from, to);
            const std::lock_guard lock(takenMutex);
            if (renamed == 0 && !taken.empty() && std::string_view(to).ends_with("/" + taken.front())) {
                unlink(to);
                taken.erase(taken.begin());
            }
            return renamed;
        };
        return calls;
    }();
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const test::StatesFolder states;
    const std::string killed = states.Path() + "/killed";
    const Contents old = {{"Saves/Wallet.data", "old"},
                          {"Saves/Missions.data", "old"},
                          {"Saves/Other.data", "old"},
                          {"Saves/Sub/A.data", "old"},
                          {"Saves/Sub/B.data", "old"}};
    struct Case {
        std::string How;
        std::function<void(Files&)> Change;
        Contents With;
        std::vector<std::string> Taken;
    };
    Contents held = old;
    held["Saves/Missions.data"] = "first";
    const auto with = [&](const std::string& path, const char* bytes) {
        Contents changed = held;
        changed[path] = bytes;
        return changed;
    };
    Contents withoutSub = held;
    std::erase_if(withoutSub, [](const auto& entry) { return entry.first.starts_with("Saves/Sub/"); });
    const std::vector<Case> cases = {
        {"a folder deleted at once", [](Files& files) { files.DeleteFolder("Saves/Sub"); }, withoutSub, {}},
        {"a file written at once",
         [](Files& files) { files.Write("Saves/Other.data", "at once"); },
         with("Saves/Other.data", "at once"),
         {}},
        {"a file written at once as the deletion takes one",
         [](Files& files) { files.Write("Saves/Wallet.data", "second"); },
         with("Saves/Wallet.data", "second"),
         {"Saves/Other.data"}},
        {"a file written at once as the deletion takes two",
         [](Files& files) { files.Write("Saves/Wallet.data", "second"); },
         with("Saves/Wallet.data", "second"),
         {"Saves/Other.data", "Saves/Missions.data"}},
    };
    const auto read = [](const std::string& from) {
        Contents found = Read(from);
        std::erase_if(found, [](const auto& entry) { return IsLockFileName(entry.first); });
        return found;
    };
    for (const Case& row : cases) {
        fs::remove_all(folder);
        {
            Files arranged(folder);
            for (const auto& [path, bytes] : old) arranged.Write(path, bytes);
        }
        const test::LogCapture log;
        Files files(folder, Durability::Flushed, kFailingLink);
        FolderLock lock(folder, *files.LandingDisk());
        files.SetLock(lock);
        files.Recover();
        fs::remove(folder + "/Saves/Wallet.data");
        isLinkRefused = true;
        files.WriteBehind("Saves/Missions.data", "first");
        test::WaitForWrites(files);
        ASSERT_NE(files.WriteTrouble(), std::nullopt) << row.How;
        {
            const std::lock_guard taking(takenMutex);
            taken = row.Taken;
        }
        emptying.Arm(folder, folder + "/Saves", -1);
        EXPECT_NO_THROW(row.Change(files)) << row.How;
        std::map<test::PowerCuts::Tree, std::string> kills;
        {
            const std::lock_guard armed(emptying.Mutex);
            emptying.Folder.clear();
            kills = std::exchange(emptying.Kills, {});
        }
        {
            const std::lock_guard taking(takenMutex);
            EXPECT_THAT(taken, testing::IsEmpty()) << row.How;
        }
        EXPECT_GT(kills.size(), 10U) << row.How;
        // Killed once it has returned.
        const test::PowerCuts::Tree returned = test::PowerCuts::Read(folder);
        for (const auto& [state, when] : kills) {
            test::PowerCuts::Materialise(state, killed);
            Files(killed, Durability::Cached, kFailingLink).Recover();
            const Contents found = FilesOf(read(killed));
            EXPECT_TRUE(found == held || found == row.With) << row.How << ", " << when << fmt::format(": {}", found);
        }
        test::PowerCuts::Materialise(returned, killed);
        Files(killed, Durability::Cached, kFailingLink).Recover();
        EXPECT_EQ(FilesOf(read(killed)), row.With) << row.How << ", killed once it returned";
        // The next landing ends the fill, and a start after it finds the folder so.
        files.WriteBehind("Saves/Missions.data", "third");
        test::WaitForWrites(files);
        EXPECT_EQ(files.WriteTrouble(), std::nullopt) << row.How;
        Contents whole = row.With;
        whole["Saves/Missions.data"] = "third";
        EXPECT_FALSE(fs::exists(folder + "/Saves.unfinished")) << row.How;
        Files(folder, Durability::Cached, kFailingLink).Recover();
        EXPECT_EQ(FilesOf(read(folder)), whole) << row.How;
    }
}

// A file system that cannot exchange two names, or one that cannot link them either, fills a folder that lost files
// beside it and puts each file in the folder at the name through a link or a copy: the folder beside keeps every file
// until a later landing, so that a kill before any step of either, and a start on that file system or on one that can
// exchange the names, leaves the folder as rm left it or whole, also where rm took each file that stood in the folder
// by then, and no folder beside. So is one whose name stands for a link.
TEST(Landing, AFolderEmptiedWhereNamesCannotBeExchangedIsFilledInPlace) {
    static const SystemCalls kNoExchange = test::RealCallsBut([](SystemCalls& calls) { calls.Exchange = nullptr; });
    // As a FAT file system, which has no links for the fill, where the lock file still takes its own.
    static const SystemCalls& kNoLink = test::WithoutLinksForAFill<RealSystemCalls>();
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const test::StatesFolder states;
    const std::string killed = states.Path() + "/killed";
    const std::string mark = "Saves.unfinished/" + std::string(kLandingNoteName);
    for (const SystemCalls* refusing : {&kNoExchange, &kNoLink}) {
        const std::string how = refusing == &kNoLink ? "without links" : "with links";
        const test::LogCapture log;
        const Contents old = FilesButTheLock(ArrangeOld(folder));
        Files files(folder, Durability::Flushed, *refusing);
        FolderLock lock(folder, *files.LandingDisk());
        files.SetLock(lock);
        files.Recover();
        for (const auto& [path, bytes] : old) fs::remove(folder + "/" + path);
        std::set<test::PowerCuts::Tree> kills;
        files.SetBeforeEachLandingStep([&] { kills.insert(test::PowerCuts::Read(folder)); });
        files.WriteBehind(kRewritten[0], "after");
        files.WriteBehind(kNew, "new");
        files.DeleteBehind(kDeleted);
        test::WaitForWrites(files);
        EXPECT_EQ(files.WriteTrouble(), std::nullopt) << how;
        Contents whole = old;
        whole[kRewritten[0]] = "after";
        whole[kNew] = "new";
        whole.erase(kDeleted);
        test::PowerCuts::Tree end = test::PowerCuts::Read(folder);
        // Every file stands in the folder, and the folder beside still holds them, marked, for the next landing.
        Contents filled = FilesButTheLock(end);
        std::erase_if(filled, [](const auto& entry) { return !entry.first.starts_with("Saves/"); });
        EXPECT_EQ(filled, whole) << how;
        EXPECT_TRUE(end.contains(mark)) << how;
        struct stat placed {};
        struct stat beside {};
        ASSERT_EQ(stat((folder + "/" + kRewritten[0]).c_str(), &placed), 0);
        ASSERT_EQ(stat((folder + "/Saves.unfinished/Wallet.data").c_str(), &beside), 0);
        EXPECT_EQ(placed.st_ino == beside.st_ino, refusing == &kNoExchange) << how;
        files.WriteBehind(kRewritten[1], "later");
        test::WaitForWrites(files);
        EXPECT_EQ(files.WriteTrouble(), std::nullopt) << how;
        Contents later = whole;
        later[kRewritten[1]] = "later";
        end = test::PowerCuts::Read(folder);
        EXPECT_EQ(FilesButTheLock(end), later) << how;
        EXPECT_FALSE(end.contains("Saves.unfinished/")) << how;
        EXPECT_GT(kills.size(), 10U) << how;
        files.SetBeforeEachLandingStep({});
        // The start is on the same file system, or on one that can exchange them, as a folder moved to another disk.
        for (const SystemCalls* calls : {refusing, &RealSystemCalls()}) {
            for (const test::PowerCuts::Tree& state : kills) {
                // As killed, and with every file of the folder at the name deleted since by an rm that walked it.
                std::vector<test::PowerCuts::Tree> states = {state};
                if (state.contains(mark)) {
                    test::PowerCuts::Tree walked = state;
                    std::erase_if(walked, [](const auto& entry) {
                        return entry.first.starts_with("Saves/") && !entry.first.ends_with('/');
                    });
                    states.push_back(std::move(walked));
                }
                for (const test::PowerCuts::Tree& left : states) {
                    test::PowerCuts::Materialise(left, killed);
                    Files(killed, Durability::Cached, *calls).Recover();
                    const test::PowerCuts::Tree started = test::PowerCuts::Read(killed);
                    const Contents found = FilesButTheLock(started);
                    EXPECT_TRUE(found.empty() || found == whole || found == later)
                        << how << (&left == &states.front() ? "" : ", rm took the folder's files")
                        << fmt::format(": {}", found);
                    EXPECT_FALSE(started.contains("Saves.unfinished/")) << how << fmt::format(": {}", found);
                }
            }
        }
    }

    // A fill that an earlier version moved in one file at a time, killed part-way with a mark in the folder at the
    // name, is finished whole by either start, the files moved and those still beside.
    const Contents old = FilesButTheLock(ArrangeOld(folder));
    test::PowerCuts::Tree moving = {{"Saves/", ""}, {"Saves.unfinished/", ""}};
    for (const auto& [path, bytes] : old) {
        const bool isMoved = path == kRewritten[0] || path == kRewritten[1];
        moving[isMoved ? path : "Saves.unfinished" + path.substr(std::string("Saves").size())] = bytes;
    }
    for (const auto& [path, bytes] : test::PowerCuts::Tree(moving)) {
        for (std::size_t slash = path.find('/'); slash != path.npos; slash = path.find('/', slash + 1)) {
            moving[path.substr(0, slash + 1)] = "";
        }
    }
    moving["Saves/" + std::string(kLandingNoteName)] = "";
    moving[mark] = "";
    moving[std::string(kLandingNoteName)] = WriteLandingNote({.Renames = {{"Saves.unfinished", "Saves"}}});
    for (const SystemCalls* calls : {&kNoExchange, &RealSystemCalls()}) {
        test::PowerCuts::Materialise(moving, killed);
        Files(killed, Durability::Cached, *calls).Recover();
        const test::PowerCuts::Tree started = test::PowerCuts::Read(killed);
        EXPECT_EQ(FilesButTheLock(started), old);
        EXPECT_FALSE(started.contains("Saves.unfinished/"));
    }

    // A link put at the folder's name in play, as to saves moved elsewhere, is no folder to exchange either.
    const std::string elsewhere = temporary.Path() + "/elsewhere";
    fs::remove_all(folder);
    fs::remove_all(elsewhere);
    ArrangeOld(folder);
    {
        Files linked(folder, Durability::Flushed);
        FolderLock linkedLock(folder, *linked.LandingDisk());
        linked.SetLock(linkedLock);
        linked.Recover();
        fs::rename(folder + "/Saves", elsewhere);
        fs::create_directory_symlink(elsewhere, folder + "/Saves");
        fs::remove(elsewhere + "/Missions.data");
        linked.WriteBehind(kRewritten[0], "after");
        test::WaitForWrites(linked);
        EXPECT_EQ(linked.WriteTrouble(), std::nullopt);
    }
    EXPECT_TRUE(fs::is_symlink(folder + "/Saves"));
    EXPECT_FALSE(fs::exists(folder + "/Saves.unfinished"));
    EXPECT_EQ(test::PowerCuts::Read(elsewhere)["Missions.data"], "old Saves/Missions.data");
}

// One of the game's own folders kept elsewhere behind a link at its name, as the snapshots' work on another disk,
// deleted at once: the link goes, and what the layer held through it goes out of the folder with it, staying where
// the link reached, so that no later landing fills the folder again with it or finds it lost, in that run or the
// next. A failure at any call of the deletion fails it and leaves the link, or, where the link went but the disk may
// not hold that yet, the folder filled again at its name with what the layer held through it, as a file whose
// deletion failed so comes back; the deletion asked again then lands, and what the link reached is never touched.
TEST(Landing, AnOwnFolderDeletedAtItsLinkTakesWhatItReachedOutOfTheFolderForGood) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string elsewhere = temporary.Path() + "/elsewhere";
    const std::string link = folder + "/SnapshotWork";
    const Contents reached = {{"0123/Level.data", "5"}, {"mine.txt", "the player's own"}};
    const auto isGone = [&] { return !fs::exists(fs::symlink_status(link)); };
    int callsOfTheDeletion = 0;
    for (int failing = 0; failing == 0 || failing <= callsOfTheDeletion; ++failing) {
        const std::string when = failing == 0 ? "nothing failing" : fmt::format("a failure at call {}", failing);
        fs::remove_all(elsewhere);
        const Contents whole = ArrangeOld(folder);
        for (const auto& [path, bytes] : reached) {
            fs::create_directories(FolderOf(elsewhere + "/" + path));
            std::ofstream(elsewhere + "/" + path) << bytes;
        }
        fs::create_directory_symlink(elsewhere, link);
        {
            const test::LogCapture log;
            Files files(folder, Durability::Flushed, kFailing);
            FolderLock lock(folder, *files.LandingDisk());
            files.SetLock(lock);
            files.Recover();
            ASSERT_EQ(files.Read("SnapshotWork/0123/Level.data"), "5") << when;
            calls = 0;
            unsynced = {.Root = folder};
            failingCall = failing == 0 ? INT_MAX : failing;
            bool isDeleted = true;
            try {
                files.DeleteFolder("SnapshotWork");
            } catch (const FileError&) {
                isDeleted = false;
            }
            if (failing == 0) callsOfTheDeletion = calls;
            failingCall = INT_MAX;
            EXPECT_EQ(isDeleted, failing == 0) << when;
            LandASmallGroup(files);
            EXPECT_EQ(files.WriteTrouble(), std::nullopt) << when;
            if (!isDeleted) {
                EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)) || FilesOf(Read(link)) == reached) << when;
                EXPECT_TRUE(files.DeleteFolder("SnapshotWork")) << when;
                files.Write("After.data", "after");
            } else {
                EXPECT_FALSE(log.Contains("lost files that the game did not delete")) << when;
            }
            EXPECT_TRUE(isGone()) << when;
            EXPECT_FALSE(files.FolderExists("SnapshotWork")) << when;
            EXPECT_FALSE(files.Exists("SnapshotWork/0123/Level.data")) << when;
        }
        Contents landed = FilesOf(WithASmallGroup(whole));
        if (failing != 0) landed["After.data"] = "after";
        EXPECT_EQ(FilesButTheLock(Read(folder)), landed) << when;
        EXPECT_EQ(FilesOf(Read(elsewhere)), reached) << when;
        {
            const test::LogCapture log;
            Files files(folder, Durability::Flushed);
            FolderLock lock(folder, *files.LandingDisk());
            files.SetLock(lock);
            files.Recover();
            files.Write("After.data", "again");
            EXPECT_FALSE(files.FolderExists("SnapshotWork")) << when;
            EXPECT_FALSE(log.Contains("lost files that the game did not delete")) << when;
        }
        EXPECT_TRUE(isGone()) << when;
        EXPECT_EQ(FilesOf(Read(elsewhere)), reached) << when;
    }
    EXPECT_GE(callsOfTheDeletion, 2);
}

// Two landings, the first with the fault armed, which it meets: the folder is then whole, with the second's bytes.
void LandTwiceOnceArmed(Files& files, const std::string& folder, std::atomic<bool>& isArmed, Contents whole) {
    isArmed = true;
    files.WriteBehind(kRewritten[0], "after");
    test::WaitForWrites(files);
    EXPECT_FALSE(isArmed);
    files.WriteBehind(kRewritten[0], "again");
    test::WaitForWrites(files);
    whole[kRewritten[0]] = "again";
    EXPECT_EQ(Read(folder), whole);
}

// A fill beside whose finish failed after the exchange finishes with the next landing, and a file deleted from the
// folder meanwhile is still the layer's: that landing brings it back.
TEST(Landing, AFileDeletedBeforeAFillBesideIsFinishedComesBack) {
    static std::string gone;
    static std::atomic<bool> isArmed = false;
    static const SystemCalls kClearingFails = test::RealCallsBut([](SystemCalls& calls) {
        calls.RemoveFolder = [](const char* path) {
            if (std::string_view(path).find("/Saves.unfinished/") != std::string_view::npos &&
                isArmed.exchange(false)) {
                // The player deletes a file of the folder filled as the game clears what went.
                fs::remove(gone);
                errno = EIO;
                return -1;
            }
            return RealSystemCalls().RemoveFolder(path);
        };
    });
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    gone = folder + "/" + kRewritten[1];
    const test::LogCapture log;
    Contents whole = ArrangeOld(folder);
    Files files(folder, Durability::Flushed, kClearingFails);
    FolderLock lock(folder, *files.LandingDisk());
    files.SetLock(lock);
    files.Recover();
    for (const auto& [path, bytes] : whole) {
        if (!path.ends_with('/')) fs::remove(folder + "/" + path);
    }
    LandTwiceOnceArmed(files, folder, isArmed, whole);
    EXPECT_EQ(files.Read(kRewritten[1]), "old " + kRewritten[1]);
}

// A file that a fill puts in place by its own twin, at the top of the data folder or in a folder of the game's that
// lost nothing, goes with that twin just before its rename, as a deletion still walking the folder takes them, and its
// folder with them: the next try finishes the fill's note, finds the file gone, and brings it back with the rest of
// the folder, where the layer forgot it and it was lost for good.
TEST(Landing, AFileThatGoesWithItsTwinAsAFillPutsItInPlaceComesBack) {
    static std::string target;
    static std::string removed;
    static std::atomic<bool> isArmed = false;
    static const SystemCalls kTakenFirst = test::RealCallsBut([](SystemCalls& calls) {
        calls.Rename = [](const char* from, const char* to) {
            if (to == target && isArmed.exchange(false)) {
                fs::remove(from);
                fs::remove(to);
                if (!removed.empty()) fs::remove_all(removed);
            }
            return RealSystemCalls().Rename(from, to);
        };
    });
    for (const auto& [file, isFolderTaken] :
         {std::pair<std::string, bool>{"preferences.json", false}, {".MorvixSDK/user_consent.save", true}}) {
        SCOPED_TRACE(file);
        const TemporaryFolder temporary;
        const std::string folder = temporary.Path() + "/data";
        const test::LogCapture log;
        ArrangeOld(folder);
        Files(folder, Durability::Cached).Write(file, "old " + file);
        Contents whole = Read(folder);
        Files files(folder, Durability::Flushed, kTakenFirst);
        FolderLock lock(folder, *files.LandingDisk());
        files.SetLock(lock);
        files.Recover();
        target = folder + "/" + file;
        removed = isFolderTaken ? ParentFolder(target) : "";
        fs::remove(folder + "/" + kRewritten[1]);
        LandTwiceOnceArmed(files, folder, isArmed, whole);
        EXPECT_EQ(files.Read(file), "old " + file);
        EXPECT_EQ(files.WriteTrouble(), std::nullopt);
    }
}

// While the folder is gone, or has lost a file, each read answers from what the layer holds, as the next landing
// makes the folder again: a file that this run never read nor wrote too, and none that the layer deleted.
TEST(Landing, ReadsWhileTheFolderIsGoneAnswerFromWhatTheLayerHolds) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    for (const bool isWhollyGone : {true, false}) {
        SCOPED_TRACE(isWhollyGone ? "the folder gone" : "its files deleted");
        const test::LogCapture log;
        ArrangeOld(folder);
        Files files(folder, Durability::Flushed);
        FolderLock lock(folder, *files.LandingDisk());
        files.SetLock(lock);
        files.Recover();
        files.Write(kDeleted, "landed");
        if (isWhollyGone) {
            fs::remove_all(temporary.Path() + "/moved");
            fs::rename(folder, temporary.Path() + "/moved");
        } else {
            for (const std::string& path : kEmptiedFiles) fs::remove(folder + "/" + path);
            fs::remove(folder + "/" + kRewritten[1]);
            fs::remove(folder + "/" + kDeleted);
        }
        EXPECT_TRUE(files.Exists(kEmptiedFiles[1]));
        EXPECT_EQ(files.Read(kRewritten[1]), "old " + kRewritten[1]);
        EXPECT_EQ(files.Read(kDeleted), "landed");
        EXPECT_EQ(files.Size(kEmptiedFiles[0]), ("old " + kEmptiedFiles[0]).size());
        EXPECT_TRUE(files.FolderExists(kEmptied));
        EXPECT_THAT(files.ListFiles("Saves"), ElementsAre("Gone.data", "Missions.data", "Wallet.data"));
        EXPECT_THAT(files.ListFilesAtAnyDepth(kEmptied), ElementsAre("a.data", "b/c.data"));
        EXPECT_THAT(files.ListFolders("Saves"), ElementsAre("Boosters", "Units"));
        // A delete of what only the layer holds lands, and takes it for good.
        EXPECT_TRUE(files.DeleteBehind(kRewritten[1]));
        // Each made at once, one of them first while only the layer holds it: the landing of the first fills the
        // folder again.
        const auto deleteFolder = [&] { EXPECT_TRUE(files.DeleteFolder(kEmptied)); };
        const auto deleteFile = [&] { EXPECT_TRUE(files.Delete(kDeleted)); };
        if (isWhollyGone) {
            deleteFile();
            deleteFolder();
        } else {
            deleteFolder();
            deleteFile();
        }
        test::WaitForWrites(files);
        EXPECT_EQ(files.WriteTrouble(), std::nullopt);
        for (Files* reader : {&files, static_cast<Files*>(nullptr)}) {
            const Files fresh(folder);
            const Files& read = reader ? *reader : fresh;
            EXPECT_FALSE(read.Exists(kRewritten[1]));
            EXPECT_FALSE(read.Exists(kDeleted));
            EXPECT_FALSE(read.FolderExists(kEmptied));
            EXPECT_EQ(read.Read(kRewritten[0]), "old " + kRewritten[0]);
            EXPECT_THAT(read.ListFilesAtAnyDepth("Saves"), ElementsAre("Units/Drill.data", "Wallet.data"));
        }
    }
}

// An old copy of the folder put back at its name during a landing, before any step of it, receives none of it: where
// the try cannot tell which folder its files reach, it lands them nowhere, and the next one finds the folder that it
// held gone, with another at the name that it leaves alone.
TEST(Landing, AnOldFolderPutBackAtTheNameDuringALandingReceivesNoneOfIt) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string old = temporary.Path() + "/old";
    const std::string copy = temporary.Path() + "/copy";
    int at = 0;
    for (bool isPutBack = true; isPutBack; ++at) {
        const std::string when = fmt::format("put back before step {}", at);
        const test::LogCapture log;
        fs::remove_all(old);
        fs::remove_all(temporary.Path() + "/moved");
        const Contents before = ArrangeOld(folder);
        fs::copy(folder, old, fs::copy_options::recursive);
        std::atomic<int> stepsLeft = -1;
        std::atomic<bool> hasPutBack = false;
        Files files(folder, Durability::Flushed);
        files.SetBeforeEachLandingStep([&] {
            if (stepsLeft < 0 || stepsLeft-- != 0) return;
            fs::rename(folder, temporary.Path() + "/moved");
            fs::rename(old, folder);
            hasPutBack = true;
        });
        FolderLock lock(folder, *files.LandingDisk());
        files.SetLock(lock);
        files.Recover();
        stepsLeft = at;
        for (const std::string& path : kRewritten) files.WriteBehind(path, "new " + path);
        files.WriteBehind(kNew, "new " + kNew);
        files.DeleteBehind(kDeleted);
        files.DeleteFolderBehind(kEmptied);
        test::WaitForWrites(files);
        stepsLeft = -1;
        isPutBack = hasPutBack;
        if (!isPutBack) continue;
        fs::remove_all(copy);
        fs::copy(folder, copy, fs::copy_options::recursive);
        EXPECT_EQ(Restart(copy), before) << when;
        // The next try leaves it alone, holds what the game saves, and tells in plain words what stands there.
        files.WriteBehind(kRewritten[1], "later");
        test::WaitForWrites(files);
        EXPECT_EQ(files.WriteTrouble(), std::error_code(ENOTRECOVERABLE, std::generic_category())) << when;
        EXPECT_TRUE(log.Contains("another folder with files in it was put at its name, as an older copy put back"))
            << when;
        EXPECT_FALSE(log.Contains(std::strerror(ENOTRECOVERABLE))) << when;
        EXPECT_FALSE(log.Contains(std::strerror(EOWNERDEAD))) << when;
        fs::remove_all(copy);
        fs::copy(folder, copy, fs::copy_options::recursive);
        EXPECT_EQ(Restart(copy), before) << when;
    }
    EXPECT_GT(at, 20);
}

// An old copy of the saves' folder put back at its name while the game runs, as a player restores a backup, holds
// every name that the layer holds, so no look finds a file gone. The landing after it, or the one under way, lands
// nothing in it, neither its one record beside the copy's older others nor a fill that would put the copy away: the
// next start finds the copy as it was put back, never the later wallet beside the copy's unclaimed mission, and
// the run's saves are held, told as a folder replaced.
TEST(Landing, AnOldSavesFolderPutBackAtItsNameReceivesNothing) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string old = temporary.Path() + "/old";
    const std::string copy = temporary.Path() + "/copy";
    // The game's folder moved away and the copy moved to its name, or the game's folder deleted and the copy made
    // again at its name, which a file system such as ext4 gives the inode of the folder just removed.
    for (const bool isDeleted : {false, true}) {
        // Put back before the landing (-1), or before each of its steps.
        int at = -1;
        for (bool isPutBack = true; isPutBack; ++at) {
            const std::string when =
                fmt::format("{}, {}", isDeleted ? "deleted and copied" : "moved",
                            at < 0 ? std::string("between landings") : fmt::format("before step {}", at));
            const test::LogCapture log;
            for (const std::string& path : {old, copy, temporary.Path() + "/moved"}) fs::remove_all(path);
            ArrangeOld(folder);
            std::atomic<int> stepsLeft = -1;
            std::atomic<bool> hasPutBack = false;
            const auto putBack = [&] {
                if (isDeleted) {
                    fs::remove_all(folder + "/Saves");
                    fs::copy(old, folder + "/Saves", fs::copy_options::recursive);
                } else {
                    fs::rename(folder + "/Saves", temporary.Path() + "/moved");
                    fs::rename(old, folder + "/Saves");
                }
                hasPutBack = true;
            };
            // The lock and its disk outlive the layer, as the game's do: the held saves get one more try as it ends.
            std::shared_ptr<const Disk> disk;
            std::optional<FolderLock> lock;
            Files files(folder, Durability::Flushed);
            files.SetBeforeEachLandingStep([&] {
                if (stepsLeft < 0 || stepsLeft-- != 0) return;
                putBack();
            });
            disk = files.LandingDisk();
            lock.emplace(folder, *disk);
            files.SetLock(*lock);
            files.Recover();
            files.WriteBehind("Saves/Wallet.data", "100");
            files.WriteBehind("Saves/Missions.data", "unclaimed");
            test::WaitForWrites(files);
            fs::copy(folder + "/Saves", old, fs::copy_options::recursive);
            const Contents asPutBack = Read(old);
            // A claim pays and marks its mission, in one group.
            files.WriteBehind("Saves/Wallet.data", "250");
            files.WriteBehind("Saves/Missions.data", "claimed");
            test::WaitForWrites(files);
            if (at < 0) putBack();
            stepsLeft = at;
            // A later earning saves the wallet alone.
            files.WriteBehind("Saves/Wallet.data", "260");
            files.WriteBehind("Saves/Income.data", "260");
            test::WaitForWrites(files);
            stepsLeft = -1;
            isPutBack = hasPutBack;
            if (!isPutBack) continue;
            const auto expectAsPutBack = [&] {
                fs::remove_all(copy);
                fs::copy(folder, copy, fs::copy_options::recursive);
                Restart(copy);
                const Contents found = Read(copy + "/Saves");
                EXPECT_EQ(found, asPutBack) << when << ": wallet " << found.at("Wallet.data") << " beside the mission "
                                            << found.at("Missions.data");
            };
            expectAsPutBack();
            // The next try leaves it alone too, and tells in plain words what stands there.
            files.WriteBehind("Saves/Wallet.data", "270");
            test::WaitForWrites(files);
            expectAsPutBack();
            EXPECT_EQ(files.WriteTrouble(), std::error_code(ENOTRECOVERABLE, std::generic_category())) << when;
            EXPECT_TRUE(log.Contains("another folder with files in it was put at its name, as an older copy put back"))
                << when;
        }
        EXPECT_GT(at, 5);
    }
}

// A twin that cannot be deleted, as in a snapshot's folder made read-only, is left for a later start: it holds no
// save of this run, at the start or at a retry.
// While it is set, the twin of Saves/a.data cannot be written.
std::atomic<bool> isTwinRefused = false;
const SystemCalls kTwinsStay = test::RealCallsBut([](SystemCalls& calls) {
    calls.Unlink = [](const char* path) {
        if (RefusedUnless(std::string_view(path).ends_with("/Saves_BK/a.data.unfinished"))) return -1;
        return RealSystemCalls().Unlink(path);
    };
    calls.Open = [](const char* path, int flags, mode_t mode) {
        if (RefusedUnless(isTwinRefused && std::string_view(path).ends_with("/Saves/a.data.unfinished"))) return -1;
        return RealSystemCalls().Open(path, flags, mode);
    };
});
TEST(Landing, ATwinThatCannotBeDeletedHoldsNothing) {
    const test::LogCapture log;
    const TemporaryFolder temporary;
    const std::string stuck = temporary.Path() + "/Saves_BK/a.data.unfinished";
    fs::create_directories(temporary.Path() + "/Saves_BK");
    std::ofstream(stuck) << "half";
    std::ofstream(temporary.Path() + "/Saves_BK/b.data.unfinished") << "half";
    Files files(temporary.Path(), Durability::Flushed, kTwinsStay);
    files.Recover();
    EXPECT_EQ(files.WriteTrouble(), std::nullopt);
    EXPECT_FALSE(fs::exists(temporary.Path() + "/Saves_BK/b.data.unfinished"));
    // A group held by a twin that cannot be written is tried again, and lands once it can.
    isTwinRefused = true;
    files.WriteBehind("Saves/a.data", "a");
    files.WriteBehind("Saves/b.data", "b");
    files.CommitBehind();
    test::WaitForWrites(files);
    EXPECT_TRUE(files.WriteTrouble());
    isTwinRefused = false;
    const std::uint64_t later = files.WriteBehind("Saves/c.data", "c");
    files.CommitBehind();
    test::WaitForWrites(files);
    EXPECT_TRUE(files.HasLanded(later));
    EXPECT_EQ(files.WriteTrouble(), std::nullopt);
    EXPECT_TRUE(fs::exists(stuck));
    // A folder that it keeps standing is not deleted, and its delete says so.
    EXPECT_THROW(files.DeleteFolder("Saves_BK"), FileError);
    EXPECT_TRUE(fs::exists(stuck));
}

// A start that cannot list the data folder leaves what it would delete there, as a twin that a try which died left,
// for a later start, which deletes it.
TEST(Landing, AStartThatCannotListTheFolderLeavesItsTwinsForALaterStart) {
    const TemporaryFolder temporary;
    const std::string twin = temporary.Path() + "/Saves_BK/b.data.unfinished";
    fs::create_directories(temporary.Path() + "/Saves_BK");
    std::ofstream(twin) << "half";
    test::refusedListing = temporary.Path();
    {
        Files files(temporary.Path(), Durability::Flushed, test::RefusingAListing());
        files.Recover();
        EXPECT_TRUE(fs::exists(twin));
    }
    test::refusedListing.clear();
    Files files(temporary.Path(), Durability::Flushed, test::RefusingAListing());
    files.Recover();
    EXPECT_FALSE(fs::exists(twin));
}

// A start that cannot list the data folder, or one of the game's folders in it, knows no part of what it holds: the
// run lands nothing until a try can list it all, and a folder moved away later is made again with every file, where
// it was made with the run's landings alone and read at the next start as the whole game.
TEST(Landing, AStartThatCannotListTheFolderLandsNothingUntilItCanAndMakesItAgainWhole) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    for (const std::string& refused : {folder, folder + "/Saves", folder + "/Saves/Units"}) {
        SCOPED_TRACE(refused);
        const test::LogCapture log;
        fs::remove_all(temporary.Path() + "/moved");
        Contents expected = ArrangeOld(folder);
        test::refusedListing = refused;
        Files files(folder, Durability::Flushed, test::RefusingAListing());
        FolderLock lock(folder, *files.LandingDisk());
        files.SetLock(lock);
        files.Recover();
        files.WriteBehind(kRewritten[0], "after");
        test::WaitForWrites(files);
        ASSERT_NE(files.WriteTrouble(), std::nullopt);
        EXPECT_TRUE(log.Contains("Cannot list " + refused));
        EXPECT_EQ(Read(folder), expected);

        test::refusedListing.clear();
        files.RetryHeld();
        test::WaitForWrites(files);
        ASSERT_EQ(files.WriteTrouble(), std::nullopt);
        expected[kRewritten[0]] = "after";
        EXPECT_EQ(Read(folder), expected);

        fs::rename(folder, temporary.Path() + "/moved");
        files.WriteBehind(kRewritten[1], "later");
        test::WaitForWrites(files);
        EXPECT_EQ(files.WriteTrouble(), std::nullopt);
        expected[kRewritten[1]] = "later";
        EXPECT_EQ(Read(folder), expected);
    }
}

// A symlink or a FIFO at the name of a twin, of the note or of the journal, which the layer never makes: a start
// neither waits on it nor reads without end, a save or a line never goes through it to a file outside the data folder,
// and the group lands at its next try, with the name taken back.
TEST(Landing, ASymlinkOrAFifoAtATwinsOrTheNotesNameLeadsNowhere) {
    struct Case {
        std::string What;
        std::string Name;
        // Where the symlink leads; a FIFO without.
        std::optional<std::string> To;
    };
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string outside = temporary.Path() + "/the player's";
    std::vector<Case> cases = {
        {"a symlink at a twin's name", "Saves/Wallet.data.unfinished", outside},
        {"a FIFO at a twin's name", "Saves/Wallet.data.unfinished", std::nullopt},
        {"a symlink at the note's name", std::string(kLandingNoteName), outside},
        {"a FIFO at the note's name", std::string(kLandingNoteName), std::nullopt},
        {"a symlink at the journal's name", "journal/lines.jsonl", outside},
        {"a FIFO at the journal's name", "journal/lines.jsonl", std::nullopt},
    };
    // Under the sanitizers a limit on the memory stops the program itself.
    if (!kIsSanitized) {
        cases.push_back(
            {"a symlink at the note's name to what never ends", std::string(kLandingNoteName), "/dev/zero"});
    }
    for (const Case& test : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder + "/Saves");
        fs::create_directories(folder + "/journal");
        std::ofstream(folder + "/Saves/Wallet.data") << "old wallet";
        std::ofstream(outside, std::ios::trunc) << "the player's own";
        const std::string at = folder + "/" + test.Name;
        if (test.To) {
            fs::create_symlink(*test.To, at);
        } else {
            ASSERT_EQ(mkfifo(at.c_str(), 0600), 0) << test.What;
        }
        const pid_t child = fork();
        if (child == 0) {
            // What a read without end asks for fails, rather than the machine's memory.
            rlimit memory{.rlim_cur = rlim_t{4} << 30, .rlim_max = rlim_t{4} << 30};
            if (!kIsSanitized) setrlimit(RLIMIT_DATA, &memory);
            const test::LogCapture log;
            Files files(folder);
            files.Recover();
            files.WriteBehind("Saves/Wallet.data", "new wallet");
            files.WriteBehind("Saves/Missions.data", "new missions");
            files.CommitBehind();
            test::WaitForWrites(files);
            files.RetryHeld();
            test::WaitForWrites(files);
            try {
                files.Append("journal/lines.jsonl", "a line\n");
            } catch (const FileError&) {
                // Dropped, as the journal's lines are on a disk that refuses them.
            }
            _exit(files.WriteTrouble() ? 2 : 0);
        }
        int status = 0;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (waitpid(child, &status, WNOHANG) == 0) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << test.What << ": the start or the save waits for good";
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << test.What << ": status " << status;
        std::ifstream read(outside);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(read), {}), "the player's own") << test.What;
        fs::remove_all(folder + "/journal");
        EXPECT_EQ(Read(folder),
                  (Contents{{"Saves/Missions.data", "new missions"}, {"Saves/Wallet.data", "new wallet"}}))
            << test.What;
    }
}

// A change made at once takes its turn between two of the writer's tries: a folder deleted with its note while
// frames' groups land with theirs, for a hundred rounds, leaves every group landed and no note or twin.
TEST(Landing, ChangesMadeAtOnceTakeTurnsWithTheWriter) {
    const TemporaryFolder temporary;
    Files files(temporary.Path(), Durability::Cached);
    constexpr int kRounds = 100;
    for (int round = 0; round < kRounds; ++round) {
        files.WriteBehind("Saves/a.data", std::to_string(round));
        files.WriteBehind("Saves/b.data", std::to_string(round));
        files.CommitBehind();
        files.Write("Snapshot/a.data", "a");
        files.Write("Snapshot/Deep/b.data", "b");
        EXPECT_TRUE(files.DeleteFolder("Snapshot")) << round;
    }
    test::WaitForWrites(files);
    EXPECT_EQ(files.WriteTrouble(), std::nullopt);
    EXPECT_EQ(Read(temporary.Path()), (Contents{{"Saves/a.data", "99"}, {"Saves/b.data", "99"}}));
    EXPECT_FALSE(fs::exists(temporary.Path() + "/Snapshot"));
}

// A file system that takes nothing fails a direct write as a full disk does, where the write had tried again for good.
TEST(Landing, ADirectWriteThatTheDiskTakesNothingOfFails) {
    const TemporaryFolder temporary;
    Files files(temporary.Path(), Durability::Flushed, kFailing);
    failingCall = INT_MAX;
    files.Write("device_id", "old");
    writesNothing = true;
    try {
        files.Write("device_id", "new");
        ADD_FAILURE() << "the write returned";
    } catch (const FileError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr(std::strerror(ENOSPC)));
    }
    EXPECT_THROW(files.Append("log.txt", "line"), FileError);
    writesNothing = false;
    EXPECT_EQ(files.Read("device_id"), "old");
    EXPECT_THAT(files.ListFiles(""), ElementsAre("device_id", "log.txt"));
}

// A start that removes a folder holding no file and cannot sync it made again takes it away again, and one that cannot
// make it again leaves it gone: either way the next group's note relies on no removal that a cut could undo, as after a
// landing's undo.
TEST(Landing, AStartWhoseFoldersCouldNotBeDecidedLeavesNoRemovalUnsyncedForTheNextNote) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    std::map<std::string, int> failures;
    const FailingOnce once;
    for (int failing = 1; failing < 40; ++failing) {
        ArrangeOld(folder);
        fs::create_directories(folder + "/cloud_storage/Empty");
        // In a folder that keeps its files, and that the next group changes nothing in.
        fs::create_directories(folder + "/Saves/Units/Empty");
        const test::LogCapture log;
        CountCallsFailingAt(folder, failing);
        {
            const Played played = PlayOn(kFailing, folder);
            std::string undecided;
            for (const std::string_view told : {"Cannot sync the folder", "Cannot make the folder"}) {
                if (std::ranges::any_of(log.Lines(), [&](const auto& line) { return line.Text.starts_with(told); })) {
                    undecided = told;
                }
            }
            LandASmallGroup(*played.Layer);
            if (!undecided.empty()) {
                ++failures[undecided];
                EXPECT_EQ(played.Layer->WriteTrouble(), std::nullopt) << failing;
                EXPECT_THAT(unsynced.Faults, testing::IsEmpty()) << failing << ": " << undecided;
            }
        }
    }
    EXPECT_THAT(failures, testing::SizeIs(2));
}

// A start that meets a failure at any call, of its lock file, of what it clears of an earlier run or of the folders
// that it decides, once, says so in a line that names the file and what the game does, and the next group's note rests
// on no name that a cut could undo: the lock file's names in the data folder among them, which the start did not sync
// where it made no folder there again.
TEST(Landing, AFailureAtAnyCallOfAStartIsToldAndLeavesTheNextNoteNothingThatACutCouldUndo) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    // What a run that died left: a folder of its that holds no file and a twin; and with the lock's own, the own name
    // of a lock file that it was killed before it wrote, whose removal syncs the data folder.
    for (const bool isLockNameLeft : {false, true}) {
        const auto arrange = [&] {
            const Contents old = ArrangeOld(folder);
            fs::create_directories(folder + "/cloud_storage/Empty");
            std::ofstream(folder + "/" + kRewritten[1] + std::string(kUnfinishedSuffix)) << "half";
            if (isLockNameLeft) std::ofstream(folder + "/" + std::string(kLockFileName) + ".1-0");
            return old;
        };
        arrange();
        CountCallsFailingAt(folder, INT_MAX);
        {
            const test::LogCapture log;
            const Played played = PlayOn(kFailing, folder);
        }
        const int startCalls = calls;
        ASSERT_GT(startCalls, 20);
        const FailingOnce once;
        int told = 0;
        for (int failing = 1; failing <= startCalls; ++failing) {
            const std::string when = fmt::format("call {}{}", failing, isLockNameLeft ? ", with the lock's own" : "");
            const Contents old = arrange();
            const test::LogCapture log;
            CountCallsFailingAt(folder, failing);
            {
                const Played played = PlayOn(kFailing, folder);
                // A start that met a failure makes fewer calls, or more: the last of them may fail in the landing.
                const std::string failed = failedPath;
                // The lock's own names are told by the lock file's, with its folder.
                const bool isLocks = IsLockFileName(fs::path(failed).filename().string());
                const auto isTold = [&](const test::LogCapture::Line& line) {
                    const auto names = [&](std::string_view part) { return line.Text.find(part) != std::string::npos; };
                    return line.Type != LogType::Log &&
                           (isLocks ? names(folder) && names(kLockFileName) : names(failed));
                };
                EXPECT_TRUE(failed.empty() || std::ranges::any_of(log.Lines(), isTold)) << when << " on " << failed;
                told += failed.empty() ? 0 : 1;
                LandASmallGroup(*played.Layer);
                EXPECT_TRUE(failed.empty() || !played.Layer->WriteTrouble()) << when;
                EXPECT_THAT(unsynced.Faults, testing::IsEmpty()) << when << " on " << failed;
            }
            EXPECT_EQ(FilesButTheLock(Restart(folder)), FilesButTheLock(WithASmallGroup(old))) << when;
        }
        EXPECT_GE(told, 20);
    }
}

// What a landing's undo could not remove, or left to sync, waits for the next landing in the folder that it was made
// in. Once that folder is moved away and another put at its name, which holds the same empty folder and what this game
// never put there, the lock's tries of the folder at the name remove nothing of it: they let go of what waits with the
// folder that went, whichever call of the landing failed for good.
TEST(Landing, WhatAnUndoneLandingLeftIsNeverTakenFromAFolderPutAtItsName) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string emptied = folder + "/" + ParentFolder(kNew);
    int leftOver = 0;
    for (int failing = 1; failing <= 12; ++failing) {
        const std::string when = fmt::format("call {} and on", failing);
        ArrangeOld(folder);
        fs::remove_all(temporary.Path() + "/moved");
        const test::LogCapture log;
        Played played = PlayOn(kFailing, folder);
        CountCallsFailingAt(folder, failing);
        played.Layer->WriteBehind(kNew, "new");
        test::WaitForWrites(*played.Layer);
        // Made before the failure, and left to a later try, which is about to find the folder gone.
        leftOver += fs::is_directory(emptied) ? 1 : 0;
        fs::rename(folder, temporary.Path() + "/moved");
        fs::create_directories(emptied);
        std::ofstream(folder + "/Saves/Other.data") << "another game's";
        failingCall = INT_MAX;
        played.Layer->WriteBehind(kRewritten[0], "after");
        test::WaitForWrites(*played.Layer);
        EXPECT_TRUE(played.Layer->WriteTrouble()) << when;
        EXPECT_TRUE(fs::is_directory(emptied)) << when;
        EXPECT_EQ(FilesOf(Read(folder)), (Contents{{"Saves/Other.data", "another game's"}})) << when;
        played.Layer.reset();
    }
    EXPECT_GT(leftOver, 2);
}

// A twin that a run which died left and that cannot be deleted, and a folder of it that holds no file and cannot be
// removed, found by a start in a folder that refuses every change and then takes them in play: the first recovery that
// meets each says so once, whichever try that is, a recovery within a change made at once among them, and the ones
// after it, at each retry of a later refusal, say nothing more; the next start says each once again.
TEST(Landing, ATwinThatCannotBeDeletedIsToldOnceAlsoWhereTheStartWasRefused) {
    static const SystemCalls kKept = [] {
        SystemCalls calls = test::ReadOnlyWhileSet<RealSystemCalls>();
        calls.Unlink = [](const char* path) {
            if (!std::string_view(path).ends_with("/Saves/Stray.data" + std::string(kUnfinishedSuffix))) {
                return test::ReadOnlyWhileSet<RealSystemCalls>().Unlink(path);
            }
            errno = EPERM;
            return -1;
        };
        calls.RemoveFolder = [](const char* path) {
            if (!std::string_view(path).ends_with("/Saves/Kept")) {
                return test::ReadOnlyWhileSet<RealSystemCalls>().RemoveFolder(path);
            }
            errno = EPERM;
            return -1;
        };
        return calls;
    }();
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const std::string twin = folder + "/Saves/Stray.data" + std::string(kUnfinishedSuffix);
    const std::vector<std::string> told = {
        fmt::format("Cannot delete {}, the temporary twin", twin),
        fmt::format("Cannot remove the folder {}/Saves/Kept, which holds no file", folder),
    };
    struct Row {
        std::string_view Name;
        // The folder refuses every change at the start, and again before these groups of the run.
        bool IsRefusedAtFirst;
        std::set<int> RefusedBefore;
        // A note left, and a change made at once once the folder takes changes, before the writer's retry.
        bool IsChangedAtOnce = false;
    };
    for (const auto& [name, isRefusedAtFirst, refusedBefore, isChangedAtOnce] : {
             Row{"taking changes", false, {}},
             Row{"refused at first", true, {}},
             Row{"refused at first and again in play", true, {1}},
             Row{"taking changes, then refused in play", false, {1, 2}},
             Row{"refused at first with a note left, then changed at once", true, {}, true},
         }) {
        SCOPED_TRACE(name);
        fs::remove_all(folder);
        if (isChangedAtOnce) {
            ArrangeInterrupted(folder);
        } else {
            ArrangeOld(folder);
        }
        std::ofstream(twin) << "half";
        fs::create_directories(folder + "/Saves/Kept");
        {
            const test::LogCapture log;
            test::isReadOnly = isRefusedAtFirst;
            const Played played = PlayOn(kKept, folder);
            Files& files = *played.Layer;
            FolderLock& lock = *played.Lock;
            if (isChangedAtOnce) {
                test::isReadOnly = false;
                ASSERT_EQ(lock.Take(), 0);
                files.Write("Saves/AtOnce.data", "at once");
            }
            for (int group = 0; group < 3; ++group) {
                if (refusedBefore.contains(group)) test::isReadOnly = true;
                const std::uint64_t saved = files.WriteBehind("Saves/Other.data", fmt::format("other {}", group));
                files.CommitBehind();
                test::WaitForWrites(files);
                if (test::isReadOnly.exchange(false)) {
                    EXPECT_TRUE(files.HasFailed(saved)) << group;
                    ASSERT_EQ(lock.Take(), 0);
                    files.RetryHeld();
                }
                EXPECT_TRUE(test::WaitUntilLanded(files, saved)) << group;
                test::WaitForWrites(files);
            }
            for (const std::string& line : told) EXPECT_EQ(log.Count(line), 1) << line;
        }
        const test::LogCapture log;
        Files(folder, Durability::Flushed, kKept).Recover();
        for (const std::string& line : told) EXPECT_EQ(log.Count(line), 1) << "after a restart: " << line;
        EXPECT_TRUE(fs::exists(twin));
    }
}

// A start in a folder that refused every change, with no note left, decides the folders that a run which died left
// before anything lands: a change made at once once the folder takes changes, before the writer's retry, goes into a
// folder made afresh, whose name the disk holds, where it went into the one that the dead run made and never synced.
TEST(Landing, AChangeAtOnceAfterARefusedStartLandsOnlyOnceTheFoldersAreDecided) {
    static std::mutex watched;
    static std::vector<std::string> seen;
    static const SystemCalls kWatched = [] {
        SystemCalls calls = test::ReadOnlyWhileSet<RealSystemCalls>();
        calls.RemoveFolder = [](const char* path) {
            const int removed = test::ReadOnlyWhileSet<RealSystemCalls>().RemoveFolder(path);
            if (removed == 0) {
                const std::lock_guard lock(watched);
                seen.push_back(fmt::format("removed {}", path));
            }
            return removed;
        };
        calls.Open = [](const char* path, int flags, mode_t mode) {
            const int file = test::ReadOnlyWhileSet<RealSystemCalls>().Open(path, flags, mode);
            if (file >= 0 && (flags & O_CREAT) != 0) {
                const std::lock_guard lock(watched);
                seen.push_back(fmt::format("made {}", path));
            }
            return file;
        };
        return calls;
    }();
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    // The folders on the way to a twin of the dead run's last try, made before it died.
    const std::string undecided = folder + "/" + ParentFolder(kNew);
    ArrangeOld(folder);
    fs::create_directories(undecided);
    const test::LogCapture log;
    test::isReadOnly = true;
    const Played played = PlayOn(kWatched, folder);
    ASSERT_TRUE(played.Layer->WriteTrouble());
    test::isReadOnly = false;
    ASSERT_EQ(played.Lock->Take(), 0);
    {
        const std::lock_guard watch(watched);
        seen.clear();
    }
    played.Layer->Write(kNew, "new");
    EXPECT_EQ(played.Layer->Read(kNew), "new");
    const std::lock_guard watch(watched);
    const auto at = [&](const std::string& line) { return std::ranges::find(seen, line) - seen.begin(); };
    const auto firstMade = std::ranges::find_if(
        seen, [&](const std::string& line) { return line.starts_with("made " + undecided + "/"); });
    ASSERT_NE(firstMade, seen.end()) << fmt::format("{}", seen);
    EXPECT_LT(at("removed " + undecided), firstMade - seen.begin()) << fmt::format("{}", seen);
}

}  // namespace
}  // namespace orbika::platform
