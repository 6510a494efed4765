#include <fcntl.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

#include "platform/device.h"
#include "platform/disk.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/flusher.h"
#include "platform/preferences.h"
#include "platform/repeated_members.h"
#include "platform/services/services.h"
#include "platform/settings.h"
#include "platform/test_host.h"
#include "platform/zip_archive.h"
#include "support/bounded_waits.h"
#include "support/log_capture.h"
#include "support/system_calls.h"

namespace orbika::platform {
namespace {

using namespace std::string_literals;
using testing::_;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (; !hex.empty(); hex.remove_prefix(2)) {
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(0, 2)), nullptr, 16));
    }
    return bytes;
}

// A group of the file and of a save beside it lands on the data folder as it stands, and both read back after a
// restart.
void ExpectAGroupLandsAndReadsBack(const std::string& root, const std::string& file) {
    Files files(root);
    files.Recover();
    files.WriteBehind(file, "new");
    files.WriteBehind("Saves/hard.data", "new");
    files.CommitBehind();
    test::WaitForWrites(files);
    EXPECT_EQ(files.WriteTrouble(), std::nullopt);
    Files next(root);
    next.Recover();
    EXPECT_EQ(next.Read(file), "new");
    EXPECT_EQ(next.Read("Saves/hard.data"), "new");
}

class Storage : public testing::Test {
protected:
    TemporaryFolder _folder;
    Files _files{_folder.Path()};
    test::LogCapture _log;
};

TEST_F(Storage, WritesBehindAreSeenInOrderAndTheirFailuresAreReported) {
    for (int i = 1; i <= 50; ++i) {
        _files.WriteBehind("Saves/a.data", std::to_string(i));
        _files.WriteBehind("Saves/b.data", "b");
    }
    EXPECT_TRUE(_files.Delete("Saves/b.data"));
    EXPECT_EQ(_files.Read("Saves/a.data"), "50");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(_files.FullPath("Saves")), {}), 1);

    // The file that fails is named with its own error, and the other one of its group as held back with it.
    _files.WriteBehind("Saves/a.data/c.data", "under a file");
    _files.WriteBehind("Saves/d.data", "beside it");
    test::WaitForWrites(_files);
    EXPECT_TRUE(_log.Contains("Cannot write " + _files.Root() + "/Saves/a.data/c.data: Not a directory"));
    EXPECT_TRUE(
        _log.Contains("Held back, to land with the rest of its frame once it can: " + _files.Root() + "/Saves/d.data"));
    EXPECT_EQ(_files.WriteTrouble(), std::error_code(ENOTDIR, std::generic_category()));
    EXPECT_EQ(_files.Read("Saves/d.data"), "beside it");
    EXPECT_FALSE(std::filesystem::exists(_files.Root() + "/Saves/d.data"));
    EXPECT_THROW(_files.Write("Saves/d.data", "past it"), FileError);
    EXPECT_THROW(_files.WriteBehind("Saves/e.data.unfinished", "a twin"), FileError);
}

TEST_F(Storage, WritesListsAndReplaces) {
    _files.Write("/Saves/b.data", "old");
    _files.Write(_folder.Path() + "/Saves/b.data", "n\0w"s);
    _files.Write("Saves/Units/a.data", "unit");
    _files.Append("Saves/c.data.unfinished", "left by a crash");

    EXPECT_EQ(_files.Read("Saves/b.data"), "n\0w"s);
    EXPECT_EQ(_files.Read("Saves/none"), std::nullopt);
    EXPECT_THAT(_files.ListFiles("Saves"), ElementsAre("b.data"));
    EXPECT_THAT(_files.ListFolders("Saves/"), ElementsAre("Units"));
    EXPECT_THAT(_files.ListFilesAtAnyDepth("Saves"), ElementsAre("Units/a.data", "b.data"));
    EXPECT_THROW(_files.Copy("Saves/Units/a.data", "Saves/b.data"), FileError);
    EXPECT_THROW(_files.CreateFolder("Saves/b.data"), FileError);

    _files.Copy("Saves/b.data", "Restored/z.data");
    _files.ReplaceFolder("Restored", "Saves");
    EXPECT_THAT(_files.ListFilesAtAnyDepth(""), ElementsAre("Saves/z.data"));
}

// Only a name that the layer makes for a twin is one: the listings skip it and a group never writes it, while a bare
// suffix or a twin's twin, which a start keeps as a player's file, is listed, written and deleted as any file. The
// note's twin, which a start writes the note afresh to, is one at the top of the folder alone. A folder is never a
// twin, as a tester's snapshot named as one.
TEST_F(Storage, OnlyATwinOfAFileIsSkippedOrRefusedAsOne) {
    _files.Write("Saves/a.data", "a");
    _files.Write("Saves_BK_1_x.unfinished/Wallet.data", "a snapshot's wallet");
    EXPECT_THAT(_files.ListFolders(""), ElementsAre("Saves", "Saves_BK_1_x.unfinished"));
    for (const char* name :
         {"Saves/.unfinished", "Saves/b.unfinished.unfinished", "Saves/landing.unfinished.unfinished"})
        _files.Append(name, "the player's");
    _files.Append("Saves/c.data.unfinished", "left by a crash");
    _files.Append("landing.unfinished.unfinished", "left by a crash");
    EXPECT_THAT(_files.ListFiles("Saves"),
                ElementsAre(".unfinished", "a.data", "b.unfinished.unfinished", "landing.unfinished.unfinished"));
    EXPECT_THAT(_files.ListFiles(""), ElementsAre());

    // No change lands a file at a twin's name, which the next start deletes, nor new bytes or a new name at a name
    // whose twin no start knows; a player's file at such a name is deleted or moved away as any.
    struct Change {
        std::string_view What;
        std::function<void(Files&, const std::string&)> Make;
        bool IsWritten = true;
    };
    const std::vector<Change> changes = {
        {"a write behind", [](Files& files, const std::string& name) { files.WriteBehind(name, "x"); }},
        {"a write", [](Files& files, const std::string& name) { files.Write(name, "x"); }},
        {"a copy to it", [](Files& files, const std::string& name) { files.Copy("Saves/a.data", name); }},
        {"a rename to it", [](Files& files, const std::string& name) { files.Rename("Saves/a.data", name); }},
        {"a delete behind", [](Files& files, const std::string& name) { files.DeleteBehind(name); }, false},
        {"a delete", [](Files& files, const std::string& name) { files.Delete(name); }, false},
        {"a rename from it", [](Files& files, const std::string& name) { files.Rename(name, "Saves/e.data"); }, false},
    };
    const std::vector<std::pair<std::string, bool>> names = {{"Saves/c.data.unfinished", true},
                                                             {"landing.unfinished", true},
                                                             {"landing.unfinished.unfinished", true},
                                                             {"Saves/.unfinished", false},
                                                             {"Saves/b.unfinished.unfinished", false}};
    for (const auto& [name, isTwin] : names) {
        for (const Change& change : changes) {
            if (!isTwin && !change.IsWritten) continue;
            EXPECT_THROW(change.Make(_files, name), FileError) << change.What << ": " << name;
        }
    }
    EXPECT_EQ(_files.Read("Saves/a.data"), "a");
    EXPECT_FALSE(_files.Exists("Saves/e.data"));
    EXPECT_THAT(_files.ListFiles("Saves"),
                ElementsAre(".unfinished", "a.data", "b.unfinished.unfinished", "landing.unfinished.unfinished"));
    _files.Rename("Saves/.unfinished", "Saves/e.data");
    EXPECT_TRUE(_files.Delete("Saves/e.data"));
    EXPECT_TRUE(_files.DeleteBehind("Saves/b.unfinished.unfinished"));
    _files.CommitBehind();
    test::WaitForWrites(_files);
    EXPECT_THAT(_files.ListFiles("Saves"), ElementsAre("a.data", "landing.unfinished.unfinished"));
    EXPECT_TRUE(std::filesystem::exists(_folder.Path() + "/Saves/c.data.unfinished"));
    _files.WriteBehind("Saves/d.unfinishedness", "d");
    _files.CommitBehind();
    test::WaitForWrites(_files);
    EXPECT_EQ(_files.WriteTrouble(), std::nullopt);
    EXPECT_EQ(_files.Read("Saves/d.unfinishedness"), "d");

    std::filesystem::remove(_folder.Path() + "/Saves/c.data.unfinished");
    EXPECT_TRUE(_files.DeleteFolder("Saves"));
    EXPECT_FALSE(std::filesystem::exists(_folder.Path() + "/Saves"));
}

// A folder that stands where the layer writes a file, as a player's copy or a repair tool can leave one (at a file's
// twin's name, at the note's, at the name of a file at the top of the data folder), or a file at the name of a folder
// of the game's, costs no save: every group that wrote there failed ("Is a directory", "Not a directory") and held
// every save of the run, and of each run after it, for good, where a folder at the name of a file in Saves is put
// aside as the folder is filled again.
TEST_F(Storage, AFolderAtATwinsNameHoldsNoSaveBack) {
    struct Case {
        const char* Folder;
        const char* File;
        const char* Inside;    // what the folder holds, if anything
        bool IsAFile = false;  // a file of the player's, in place of the folder
    };
    const Case cases[] = {
        {"Saves/soft.data.unfinished", "Saves/soft.data", nullptr},
        {"Saves/soft.data.unfinished", "Saves/soft.data", "kept.txt"},
        {"preferences.json.unfinished", "preferences.json", nullptr},
        // At the note's name, where the start took it for a note that it may not read, and so for good.
        {"landing.unfinished", "Saves/soft.data", nullptr},
        // At the name of a file at the top of the data folder, whose fill in place cannot put it aside: the
        // preferences never landed, and every landing filled the whole folder again.
        {"preferences.json", "preferences.json", nullptr},
        // A file at the name of a folder of the game's: every group that wrote into it failed ("Not a directory").
        {".MorvixSDK", ".MorvixSDK/ads_infos.save", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} holding {}", c.Folder, c.Inside ? c.Inside : "nothing"));
        TemporaryFolder folder;
        {
            Files files(folder.Path());
            files.Write(c.File, "old");
            files.Write("Saves/hard.data", "old");
        }
        if (std::string_view(c.Folder) == c.File) std::filesystem::remove(folder.Path() + "/" + c.File);
        if (c.IsAFile) {
            std::filesystem::remove_all(folder.Path() + "/" + c.Folder);
            std::ofstream(folder.Path() + "/" + c.Folder) << "the player's";
        } else {
            std::filesystem::create_directories(folder.Path() + "/" + c.Folder);
        }
        if (c.Inside) std::ofstream(folder.Path() + "/" + c.Folder + "/" + c.Inside) << "the player's";

        ExpectAGroupLandsAndReadsBack(folder.Path(), c.File);
        // What stood there is the player's, and stays aside with all that it holds.
        const std::string aside = folder.Path() + "/" + c.Folder + ".set-aside";
        EXPECT_TRUE(std::filesystem::exists(aside));
        if (c.Inside) {
            EXPECT_TRUE(std::filesystem::exists(aside + "/" + c.Inside));
        }
        EXPECT_TRUE(_log.Claim("is moved aside to"));
    }
}

// What is no folder at the name of a folder that the game's keys name deeper in one of its own (a file at the boosters'
// folder in Saves, also where Saves is a link to another disk) is moved aside as one at the top is, and a name already
// taken aside, by a player's file or by an earlier move, is never written over: the next free name takes what is moved.
TEST_F(Storage, AStrayDeeperInOrAtANameTakenAsideHoldsNoSaveBack) {
    struct Case {
        const char* Stray;
        const char* File;
        bool IsAFile;
        const char* Taken;  // a name aside that something already holds
        const char* Aside;  // where the stray is to be found after
        bool IsSavesLinked = false;
    };
    const Case cases[] = {
        {"Saves/BoostersSaveState", "Saves/BoostersSaveState/speed.data", true, nullptr,
         "Saves/BoostersSaveState.set-aside"},
        {"Saves/BoostersSaveState", "Saves/BoostersSaveState/speed.data", true, "Saves/BoostersSaveState.set-aside",
         "Saves/BoostersSaveState.set-aside-2", true},
        {"Saves/soft.data.unfinished", "Saves/soft.data", false, "Saves/soft.data.unfinished.set-aside",
         "Saves/soft.data.unfinished.set-aside-2"},
        {".MorvixSDK", ".MorvixSDK/ads_infos.save", true, ".MorvixSDK.set-aside", ".MorvixSDK.set-aside-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{}{}", c.Stray, c.IsSavesLinked ? " through a link at Saves" : ""));
        TemporaryFolder folder;
        TemporaryFolder elsewhere;
        const auto at = [&](const std::string& name) { return folder.Path() + "/" + name; };
        if (c.IsSavesLinked) std::filesystem::create_directory_symlink(elsewhere.Path(), at("Saves"));
        {
            Files files(folder.Path());
            files.Write("Saves/hard.data", "old");
        }
        std::filesystem::create_directories(std::filesystem::path(at(c.Stray)).parent_path());
        if (c.IsAFile) {
            std::ofstream(at(c.Stray)) << "the player's";
        } else {
            std::filesystem::create_directories(at(c.Stray));
            std::ofstream(at(c.Stray) + "/kept.txt") << "the player's";
        }
        if (c.Taken) std::ofstream(at(c.Taken)) << "kept earlier";

        ExpectAGroupLandsAndReadsBack(folder.Path(), c.File);
        std::string kept;
        std::ifstream(c.IsAFile ? at(c.Aside) : at(c.Aside) + "/kept.txt") >> kept;
        EXPECT_EQ(kept, "the");
        if (c.Taken) {
            std::string earlier;
            std::getline(std::ifstream(at(c.Taken)), earlier);
            EXPECT_EQ(earlier, "kept earlier");
        }
        if (c.IsSavesLinked) {
            EXPECT_TRUE(std::filesystem::is_symlink(at("Saves")));
            EXPECT_TRUE(std::filesystem::exists(elsewhere.Path() + "/BoostersSaveState/speed.data"));
        }
        EXPECT_TRUE(_log.Claim("is moved aside to"));
    }
}

// What stands on the way to a file at a name that the game's layout gives no folder is left as it stands, and the
// write fails beside it: a file of the game's own (a save, in the saves or in the boosters' folder) where a folder is
// asked under it, or one of the player's, in a folder of the game's or of their own.
TEST_F(Storage, AFileAtANameOfNoFolderOfTheGamesStaysWhereAWriteAsksAFolder) {
    struct Case {
        const char* File;  // what stands, as the game or the player wrote it
        const char* Under;
    };
    const Case cases[] = {
        {"Saves/a.data", "Saves/a.data/c.data"},
        {"Saves/BoostersSaveState/speed.data", "Saves/BoostersSaveState/speed.data/c.data"},
        {"Saves/Deep/BoostersSaveState", "Saves/Deep/BoostersSaveState/speed.data"},
        {"MyStuff/BoostersSaveState", "MyStuff/BoostersSaveState/speed.data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Under);
        TemporaryFolder folder;
        {
            Files files(folder.Path());
            files.Write(c.File, "its own");
            files.Write("Saves/hard.data", "old");
        }
        Files files(folder.Path());
        files.Recover();
        files.WriteBehind(c.Under, "new");
        files.WriteBehind("Saves/hard.data", "new");
        files.CommitBehind();
        test::WaitForWrites(files);
        EXPECT_EQ(files.WriteTrouble(), std::error_code(ENOTDIR, std::generic_category()));
        EXPECT_FALSE(_log.Contains("is moved aside to"));
        _log.Claim("Cannot write");
        _log.Claim("Held back");
        Files next(folder.Path());
        next.Recover();
        EXPECT_EQ(next.Read(c.File), "its own");
        EXPECT_EQ(next.Read("Saves/hard.data"), "old");
        EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/" + c.File + ".set-aside"));
    }
}

// A move aside that fails, at its rename or at the sync of the folder that it changed, holds the group as any failed
// try does, and a later try moves it and lands the group whole: of a folder at a twin's name, and of a file at the
// boosters' folder's name in the saves.
TEST_F(Storage, AMoveAsideThatFailsHoldsTheGroupUntilATryLandsIt) {
    enum Failing { None, AtTheRename, AtTheSync };
    static std::atomic<int> failing = None;
    static std::atomic<bool> isRenamed = false;
    const SystemCalls calls = test::RealCallsBut([](SystemCalls& table) {
        table.Rename = [](const char* from, const char* to) {
            if (std::string_view(to).ends_with(".set-aside")) {
                if (int expected = AtTheRename; failing.compare_exchange_strong(expected, None)) {
                    errno = EIO;
                    return -1;
                }
                isRenamed = true;
            }
            return RealSystemCalls().Rename(from, to);
        };
        table.SyncFolder = [](int folder) {
            if (int expected = AtTheSync;
                isRenamed.exchange(false) && failing.compare_exchange_strong(expected, None)) {
                errno = EIO;
                return -1;
            }
            return RealSystemCalls().SyncFolder(folder);
        };
    });
    struct Stray {
        const char* Name;
        const char* File;
        bool IsAFile;
    };
    const Stray strays[] = {{"Saves/soft.data.unfinished", "Saves/soft.data", false},
                            {"Saves/BoostersSaveState", "Saves/BoostersSaveState/speed.data", true}};
    for (const Stray& stray : strays) {
        for (const Failing at : {AtTheRename, AtTheSync}) {
            SCOPED_TRACE(fmt::format("{} {}", stray.Name, at == AtTheRename ? "at the rename" : "at the sync"));
            TemporaryFolder folder;
            const std::string name = folder.Path() + "/" + stray.Name;
            {
                Files files(folder.Path());
                files.Write("Saves/soft.data", "old");
                files.Write("Saves/hard.data", "old");
            }
            if (stray.IsAFile) {
                std::ofstream(name) << "the player's";
            } else {
                std::filesystem::create_directories(name);
            }
            Files files(folder.Path(), Durability::Flushed, calls);
            files.Recover();
            failing = at;
            isRenamed = false;
            files.WriteBehind(stray.File, "new");
            files.WriteBehind("Saves/hard.data", "new");
            files.CommitBehind();
            test::WaitForWrites(files);
            EXPECT_NE(files.WriteTrouble(), std::nullopt);
            EXPECT_EQ(files.Read(stray.File), "new") << "reads see the group held";
            EXPECT_EQ(Files(folder.Path()).Read("Saves/hard.data"), "old") << "nothing of it landed";
            files.RetryHeld();
            test::WaitForWrites(files);
            EXPECT_EQ(files.WriteTrouble(), std::nullopt);
            Files next(folder.Path());
            next.Recover();
            EXPECT_EQ(next.Read(stray.File), "new");
            EXPECT_EQ(next.Read("Saves/hard.data"), "new");
            if (stray.IsAFile) {
                std::string kept;
                std::getline(std::ifstream(name + ".set-aside"), kept);
                EXPECT_EQ(kept, "the player's");
            } else {
                EXPECT_TRUE(std::filesystem::is_directory(name + ".set-aside"));
            }
            EXPECT_FALSE(std::filesystem::exists(name + ".set-aside-2")) << "moved once";
            _log.Claim("Cannot");
            _log.Claim("Held back");
            _log.Claim("is moved aside to");
        }
    }
}

// A folder of the game's kept elsewhere behind a link at its name, as the snapshots' work on another disk: its deletion
// takes the link away and leaves what it reaches, which may be any folder of the player's, and later saves land.
TEST_F(Storage, AFolderDeletedAtALinkTakesOnlyTheLink) {
    TemporaryFolder elsewhere;
    std::filesystem::create_directories(elsewhere.Path() + "/sub");
    std::ofstream(elsewhere.Path() + "/mine.txt") << "the player's own";
    std::ofstream(elsewhere.Path() + "/sub/deep.txt") << "deep";
    std::filesystem::create_directory_symlink(elsewhere.Path(), _folder.Path() + "/SnapshotWork");

    EXPECT_TRUE(_files.DeleteFolder("SnapshotWork"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(_folder.Path() + "/SnapshotWork")));
    EXPECT_FALSE(_files.FolderExists("SnapshotWork"));
    EXPECT_TRUE(std::filesystem::exists(elsewhere.Path() + "/mine.txt"));
    EXPECT_TRUE(std::filesystem::exists(elsewhere.Path() + "/sub/deep.txt"));

    _files.WriteBehind("Saves/a.data", "later");
    _files.CommitBehind();
    test::WaitForWrites(_files);
    EXPECT_EQ(_files.WriteTrouble(), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(_folder.Path() + "/Saves/a.data"));
    EXPECT_FALSE(std::filesystem::exists(_folder.Path() + "/" + std::string(kLandingNoteName)));
}

TEST_F(Storage, AReadStopsAtItsBound) {
    const std::string bytes(40'000, 'x');
    _files.Write("long", bytes);
    EXPECT_EQ(_files.Read("long", bytes.size()), bytes);
    for (const std::size_t bound : {bytes.size() - 1, std::size_t{16 * 1024}, std::size_t{0}}) {
        EXPECT_THROW(_files.Read("long", bound), FileError) << bound;
    }
    EXPECT_EQ(_files.Read("none", 0), std::nullopt);

    // Whether or not its group has landed yet.
    _files.WriteBehind("behind", bytes);
    EXPECT_THROW(_files.Read("behind", bytes.size() - 1), FileError);
    EXPECT_EQ(_files.Read("behind", bytes.size()), bytes);
}

TEST_F(Storage, AFailedWriteKeepsTheOldFile) {
    _files.Write("a", "old");
    const SystemCalls failing = test::RealCallsBut([](SystemCalls& calls) {
        calls.Write = [](int, const void*, size_t) -> ssize_t {
            errno = EIO;
            return -1;
        };
    });
    Files files(_folder.Path(), Durability::Flushed, failing);
    EXPECT_THROW(files.Write("a", "new"), FileError);
    EXPECT_EQ(files.Read("a"), "old");
    EXPECT_EQ(_files.Read("a"), "old");
}

TEST_F(Storage, NoPathLeavesTheFolder) {
    for (const std::string& path : {"../x"s, "a/../../x"s, _folder.Path() + "/../x", "a\0b"s, "a\\b"s, ""s}) {
        EXPECT_THROW(_files.Write(path, "x"), FileError) << path;
    }
    EXPECT_THROW(_files.DeleteFolder("/./"), FileError);
    EXPECT_EQ(_files.Read("/etc/passwd"), std::nullopt);
}

// What the layer removes, holds back or lets go of within a folder reaches only the names within it.
// And the name that it takes where the folder is renamed "/d/Old", or none.
TEST(Disk, APathIsAtOrUnderAFolderByWholeNames) {
    struct Case {
        std::string_view Path;
        std::string_view Folder;
        bool IsWithin;
        std::optional<std::string_view> Renamed = std::nullopt;
    };
    for (const auto& [path, folder, isWithin, renamed] : {
             Case{"/d/Saves", "/d/Saves", true, "/d/Old"},
             Case{"/d/Saves/Units/Drill.data", "/d/Saves", true, "/d/Old/Units/Drill.data"},
             Case{"/d/Saves2/a.data", "/d/Saves", false},
             Case{"/d/Saves.unfinished", "/d/Saves", false},
             Case{"/d", "/d/Saves", false},
             Case{"/d/Saves/a.data", "/d/Saves/", true, "/d/Old/a.data"},
             Case{"/d/Saves/", "/d/Saves", true, "/d/Old/"},
             Case{"/d/Saves", "/d/Saves/", true, "/d/Old"},
             Case{"/d/Saves2", "/d/Saves/", false},
             Case{"/d", "/", true, "/d/Old/d"},
             Case{"/", "/", true, "/d/Old/"},
             Case{"d", "/", false},
         }) {
        EXPECT_EQ(IsAtOrUnder(path, folder), isWithin) << path << " within " << folder;
        EXPECT_EQ(RenamedUnder(path, folder, "/d/Old"), renamed) << path << " within " << folder;
        EXPECT_EQ(RenamedUnder(path, folder, "/d/Old/"), renamed) << path << " within " << folder << " to a slash";
    }
}

// A data folder at the top, as --data-dir /orbika names it, made on a disk that only pretends to make it: the folders
// whose names the calls synced.
std::string topFolder;
std::vector<std::string> topSynced;

const SystemCalls kMakingAtTheTop = test::RealCallsBut([](SystemCalls& calls) {
    calls.MakeFolder = [](const char* path, mode_t mode) {
        return path == topFolder ? 0 : RealSystemCalls().MakeFolder(path, mode);
    };
    calls.Open = [](const char* path, int flags, mode_t mode) {
        if ((flags & O_DIRECTORY) != 0) topSynced.emplace_back(path);
        return RealSystemCalls().Open(path, flags, mode);
    };
    calls.SyncFolder = [](int) { return 0; };
});

// A folder at the top is held by the root, "/", into which a new one is synced, where the sync of a folder named ""
// failed and the data folder was undone at every try.
TEST(Disk, AFolderAtTheTopIsSyncedIntoTheRoot) {
    for (const auto& [path, parent] :
         {std::pair{"/d/Saves/a.data"s, "/d/Saves"s}, {"/orbika"s, "/"s}, {"//Saves"s, "/"s}}) {
        EXPECT_EQ(ParentFolder(path), parent) << path;
    }
    topFolder = fmt::format("/orbika-never-made-{}", getpid());
    ASSERT_FALSE(std::filesystem::exists(topFolder));
    topSynced.clear();
    const Disk disk(kMakingAtTheTop, /*isDurable=*/true);
    NewFolders& folders = disk.Folders();
    EXPECT_EQ(folders.Make(topFolder), 0);
    std::string failed;
    EXPECT_EQ(folders.Sync(failed), 0) << failed;
    EXPECT_THAT(topSynced, ElementsAre("/"));
    EXPECT_THAT(folders.Forget(), ElementsAre(topFolder));
}

// A file held open is emptied by its descriptor once a rename has given its name to another, which keeps its own
// bytes; a name that cannot be opened to write, as a symlink or none, holds nothing open, and a table without the call
// empties nothing.
TEST(Disk, AFileHeldOpenIsEmptiedAfterARenameTookItsName) {
    const TemporaryFolder folder;
    const std::string note = folder.Path() + "/note";
    const std::string fresh = folder.Path() + "/fresh";
    std::ofstream(note) << "old note";
    std::ofstream(fresh) << "new note";
    // Another name of the old file, to see it once the rename has taken the note's.
    std::filesystem::create_hard_link(note, folder.Path() + "/seen");
    const Disk disk(RealSystemCalls(), /*isDurable=*/true);
    const Descriptor held = disk.OpenToEmpty(note);
    ASSERT_TRUE(held);
    ASSERT_EQ(disk.Rename(fresh, note), 0);
    EXPECT_EQ(disk.EmptyOpened(held), 0);
    std::string bytes;
    EXPECT_EQ(Disk::ReadFile(note, bytes), 0);
    EXPECT_EQ(bytes, "new note");
    EXPECT_EQ(Disk::ReadFile(folder.Path() + "/seen", bytes), 0);
    EXPECT_EQ(bytes, "");

    std::ofstream(folder.Path() + "/target") << "a player's file";
    std::filesystem::create_symlink(folder.Path() + "/target", folder.Path() + "/link");
    EXPECT_FALSE(disk.OpenToEmpty(folder.Path() + "/link"));
    EXPECT_FALSE(disk.OpenToEmpty(folder.Path() + "/none"));
    EXPECT_EQ(Disk::ReadFile(folder.Path() + "/target", bytes), 0);
    EXPECT_EQ(bytes, "a player's file");

    const SystemCalls without = test::RealCallsBut([](SystemCalls& calls) { calls.Truncate = nullptr; });
    const Disk cannot(without, /*isDurable=*/true);
    const Descriptor kept = cannot.OpenToEmpty(note);
    ASSERT_TRUE(kept);
    EXPECT_EQ(cannot.EmptyOpened(kept), ENOSYS);
    EXPECT_EQ(Disk::ReadFile(note, bytes), 0);
    EXPECT_EQ(bytes, "new note");
}

TEST_F(Storage, PreferencesAndTheDeviceIdSurviveARestart) {
    std::string id;
    {
        TestHost host(_folder.Path());
        id = host.Device().UniqueId;
        EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
        EXPECT_NE(host.NewGuid(), id);
        EXPECT_TRUE(host.Device().IsNewInstallation);
        // A change lands with the group that it joined, as the frame's at its end.
        host.Preferences().SetInt("count", -3);
        EXPECT_FALSE(_files.Exists("preferences.json"));
        host.Files().CommitBehind();
        test::WaitForWrites(host.Files());
        EXPECT_TRUE(_files.Exists("preferences.json"));
        host.Preferences().SetFloat("zoom", 2);
        host.Preferences().SetString("name", "Ada");
        host.Preferences().SetInt("gone", 1);
        host.Preferences().DeleteKey("gone");
    }
    TestHost host(_folder.Path(), /*seed=*/2);
    EXPECT_EQ(host.Device().UniqueId, id);
    EXPECT_FALSE(host.Device().IsNewInstallation);
    EXPECT_EQ(host.Preferences().GetInt("count"), -3);
    EXPECT_EQ(host.Preferences().GetFloat("zoom"), 2);
    EXPECT_EQ(host.Preferences().GetInt("zoom", 7), 7);
    EXPECT_EQ(host.Preferences().GetString("name"), "Ada");
    EXPECT_FALSE(host.Preferences().HasKey("gone"));
}

// Digits past a double's range cost their value alone, read as null as the preferences' own infinite floats are
// written: the other preferences and settings stay, where the whole file was ignored.
TEST_F(Storage, ANumberPastADoublesRangeCostsItsValueAlone) {
    _files.Write("preferences.json", R"({"count": 3, "huge": 1e999, "tiny": -2e400, "name": "Ada"})");
    _files.Write("settings.json", R"({"NtpPort": 1e999, "NtpHost": "time.example.org"})");
    {
        TestHost host(_folder.Path());
        EXPECT_EQ(host.Preferences().GetInt("count"), 3);
        EXPECT_EQ(host.Preferences().GetString("name"), "Ada");
        EXPECT_FALSE(host.Preferences().HasKey("huge"));
        EXPECT_EQ(host.Preferences().GetFloat("tiny", 5), 5);
        EXPECT_EQ(LoadSettings(_files).NtpHost, "time.example.org");
        EXPECT_TRUE(_log.Claim("\"NtpPort\" is not a setting, or its value is of the wrong kind"));

        host.Preferences().SetFloat("zoom", std::numeric_limits<float>::infinity());
        test::WaitForWrites(host.Files());
    }
    EXPECT_THAT(_files.Read("preferences.json").value(), testing::HasSubstr(R"("zoom":null)"));
    TestHost host(_folder.Path());
    EXPECT_EQ(host.Preferences().GetFloat("zoom", 1), 1);
    EXPECT_FALSE(_log.Contains("is ignored"));
}

// An id's file that damage emptied, or filled past any record so that it is not read, is given a new id, and still
// tells that the game has run in the folder.
TEST_F(Storage, AnEmptiedOrOversizedDeviceIdIsMadeAgainInAFolderThatStillCountsAsPlayed) {
    {
        TestHost host(_folder.Path());
        host.Files().CommitBehind();
    }
    for (const std::string& damaged : {std::string(), std::string(platform::kMostRecordBytes + 1, 'x')}) {
        SCOPED_TRACE(damaged.size());
        _files.Write("device_id", damaged);
        TestHost host(_folder.Path(), /*seed=*/2);
        EXPECT_FALSE(host.Device().IsNewInstallation);
        EXPECT_THAT(host.Device().UniqueId, testing::SizeIs(36));
        host.Files().CommitBehind();
        test::WaitForWrites(host.Files());
        EXPECT_EQ(_files.Read("device_id"), host.Device().UniqueId);
    }
}

// A kill while a frame that changed a flag and the wallet was landing: the next start finishes the frame before it
// reads the preferences, which would otherwise be the older ones and be written so over the newer.
TEST_F(Storage, TheStartFinishesAnInterruptedFrameBeforeItReadsThePreferences) {
    _files.Write("preferences.json", R"({"count": 1})");
    // What a kill left, at names that only the layer itself writes.
    const auto left = [&](const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(_folder.Path() + "/" + name).parent_path());
        std::ofstream(_folder.Path() + "/" + name) << bytes;
    };
    left("preferences.json.unfinished", R"({"count": 2})");
    left("Saves/wallet.data.unfinished", "paid");
    left(std::string(kLandingNoteName),
         WriteLandingNote({.Renames = {{"Saves/wallet.data.unfinished", "Saves/wallet.data"},
                                       {"preferences.json.unfinished", "preferences.json"}}}));
    TestHost host(_folder.Path());
    EXPECT_EQ(host.Preferences().GetInt("count"), 2);
    EXPECT_EQ(_files.Read("Saves/wallet.data"), "paid");
    EXPECT_FALSE(_files.Exists(std::string(kLandingNoteName)));
}

TEST_F(Storage, DamagedFilesCostOnlyTheirOwnValues) {
    _files.Write("preferences.json", R"({"count": 3, )");
    _files.Write("notifications.json", R"({"scheduled": [{"id": "x"}]})");
    _files.Write("settings.json", R"({"ProbeUrl": "http://127.0.0.1/", "NtpHost": 5})");

    TestHost host(_folder.Path());
    EXPECT_FALSE(host.Preferences().HasKey("count"));
    EXPECT_EQ(host.Settings().ProbeUrl, "http://127.0.0.1/");
    EXPECT_THAT(host.Settings().PingAddress, IsEmpty());
    for (const char* named : {"preferences.json", "notifications.json", "NtpHost"}) EXPECT_TRUE(_log.Contains(named));
}

// A number past what the game keeps it in costs that value alone, where a cast of it gave what the machine made of it.
TEST_F(Storage, NumbersPastTheirTypesCostOnlyTheirOwnValues) {
    _files.Write("preferences.json",
                 R"({"big": 1e300, "wide": 4294967296, "huge": 18446744073709551615, "low": -2147483649,)"
                 R"( "fraction": 2.5, "count": 7})");
    constexpr const char* kLetter = R"("channel": "c", "title": "t", "text": "x", "data": "")";
    _files.Write("notifications.json", fmt::format(R"({{"scheduled": [{{"id": 1e300, "fire": 9e18, {0}}},)"
                                                   R"( {{"id": 3, "fire": 1e300, {0}}},)"
                                                   R"( {{"id": 4, "fire": 9000000000000000000, {0}}}]}})",
                                                   kLetter));

    TestHost host(_folder.Path());
    for (const char* key : {"big", "wide", "huge", "low"}) EXPECT_FALSE(host.Preferences().HasKey(key)) << key;
    EXPECT_EQ(host.Preferences().GetFloat("fraction"), 2.5f);
    EXPECT_EQ(host.Preferences().GetInt("count"), 7);
    EXPECT_THAT(host.Services().Notifications.Scheduled(), ElementsAre(Pair(4, _)));
    EXPECT_TRUE(_log.Contains("big is ignored"));
    EXPECT_TRUE(_log.Contains("a notification is ignored"));
}

// A member written twice in one object of the platform's own files, a stray copy pasted by hand, is left out with a
// warning that names the file and the member, and the first is read, as in the records, where the last counted without
// a word (a clock's host pasted after the one set was the one asked). A file of many tells of its first few.
TEST_F(Storage, AMemberWrittenTwiceInThePlatformsFilesIsLeftOutAndTheFirstIsRead) {
    struct Case {
        const char* File;
        std::string Text;
        std::vector<const char*> Told;
        std::function<void(TestHost&)> Read;
    };
    constexpr const char* kLetter = R"("channel": "c", "text": "x", "data": "", "fire": 9000000000000000000)";
    const Case cases[] = {
        {"preferences.json",
         R"({"count": 3, "name": "Ada", "count": 1e999, "zoom": 2.5, "name": {"first": [1]}, "Name": "Bo"})",
         {"count", "name"},
         [](TestHost& host) {
             EXPECT_EQ(host.Preferences().GetInt("count"), 3);
             EXPECT_EQ(host.Preferences().GetString("name"), "Ada");
             EXPECT_EQ(host.Preferences().GetString("Name"), "Bo");
             EXPECT_EQ(host.Preferences().GetFloat("zoom"), 2.5f);
         }},
        {"settings.json",
         R"({"NtpHost": "time.example.org", "NtpPort": 123, "NtpHost": "other.example.org", "NtpPort": 0})",
         {"NtpHost", "NtpPort"},
         [&](TestHost& host) {
             EXPECT_EQ(std::tuple(host.Settings().NtpHost, host.Settings().NtpPort),
                       std::tuple("time.example.org", 123));
             EXPECT_FALSE(_log.Contains("names no port"));
         }},
        {"notifications.json",
         fmt::format(
             R"({{"scheduled": [{{"id": 4, "title": "t", {0}, "title": "u"}}, {{"id": 5, "id": 4, "title": "v",)"
             R"( {0}}}], "scheduled": []}})",
             kLetter),
         {"scheduled[0].title", "scheduled[1].id", "scheduled"},
         [](TestHost& host) {
             const auto& scheduled = host.Services().Notifications.Scheduled();
             EXPECT_THAT(scheduled, ElementsAre(Pair(4, _), Pair(5, _)));
             EXPECT_EQ(scheduled.at(4).Content.Title, "t");
         }},
        {"remote_config.json",
         R"({"Limit": 4, "Crew": {"path": "a.json", "path": "b.json"}, "Limit": 5})",
         {"Crew.path", "Limit"},
         [](TestHost& host) {
             RemoteConfig& config = host.Services().RemoteConfig;
             host.Network().SetOnline(true);
             config.Fetch([](FetchOutcome, const std::string&) {});
             for (int frame = 0; frame < 20; ++frame) {
                 host.Advance(0.125);
                 host.Poll();
             }
             config.Activate();
             EXPECT_EQ(config.GetInteger("Limit"), 4);
             EXPECT_EQ(config.GetString("Crew"), R"({"path":"a.json"})");
         }},
        {"preferences.json",
         R"({"a": 1, "a": 2, "a": 3, "a": 4, "a": 5, "a": 6, "b": 7, "b": 8})",
         {"a"},
         [&](TestHost& host) {
             EXPECT_EQ(std::tuple(host.Preferences().GetInt("a"), host.Preferences().GetInt("b")), std::tuple(1, 7));
             EXPECT_EQ(_log.Count("preferences.json: a: "), 4);
             EXPECT_EQ(_log.Count("left out (and no more of this file's are told)"), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        _files.Write(c.File, c.Text);
        {
            TestHost host(_folder.Path());
            c.Read(host);
        }
        for (const char* place : c.Told) {
            EXPECT_TRUE(_log.Claim(fmt::format("{}: {}: {}", c.File, place, kRepeatedMember))) << place;
        }
        EXPECT_FALSE(_log.Contains(kRepeatedMember)) << _log.Lines().front().Text;
        _files.Delete(c.File);
    }
}

// A host or address that can never work is set aside with a warning that names it, and the game plays as without it:
// a probe that cannot be sent with no ping beside it kept the game offline for good.
TEST_F(Storage, SettingsThatCanNeverWorkAreSetAside) {
    struct Case {
        const char* Stored;
        const char* SetAside;  // what the warning names, or nothing
        std::function<void(Settings&)> Kept;
    };
    const auto nothing = [](Settings&) {};
    // The longest name that the naming rules allow under localhost, with its closing dot, and one past it.
    static const std::string kLongestName =
        fmt::format("{0}.{0}.{0}.{1}.localhost", std::string(63, 'a'), std::string(51, 'b'));
    static const std::string kLongNames = fmt::format(R"({{"PingAddress": "{0}.", "NtpHost": "b{0}"}})", kLongestName);
    const Case cases[] = {
        {R"({"ProbeUrl": "not a url at all"})", "ProbeUrl", nothing},
        {R"({"ProbeUrl": "http://127.0.0.1:70000/"})", "ProbeUrl", nothing},
        {R"({"ProbeUrl": "http://127.0.0.1:0/"})", "ProbeUrl", nothing},
        {R"({"ProbeUrl": "ftp://127.0.0.1/"})", "ProbeUrl", nothing},
        {R"({"ProbeUrl": "127.0.0.1"})", "ProbeUrl", nothing},
        {R"({"ProbeUrl": ""})", "ProbeUrl", nothing},
        {R"({"ProbeUrl": "https://127.0.0.1:8443/up", "PingAddress": "no such host!"})", "PingAddress",
         [](Settings& s) { s.ProbeUrl = "https://127.0.0.1:8443/up", s.PingAddress.clear(); }},
        {R"({"PingAddress": "-bad.example"})", "PingAddress", nothing},
        {R"({"PingAddress": "ping.example.org"})", nullptr, [](Settings& s) { s.PingAddress = "ping.example.org"; }},
        {R"({"NtpHost": "time example"})", "NtpHost", nothing},
        // The ping's and the clock's hosts are names as a web address's host is: with the closing dot, an underscore or
        // a hyphen at a label's end, as the resolver takes them. An IPv6 address gives a lookup no IPv4 one.
        {R"({"PingAddress": "ping.example.", "NtpHost": "ntp_1.pool-.example."})", nullptr,
         [](Settings& s) { s.PingAddress = "ping.example.", s.NtpHost = "ntp_1.pool-.example."; }},
        {R"({"NtpHost": "Time.Example", "PingAddress": "xn--bcher-kva.example"})", nullptr,
         [](Settings& s) { s.NtpHost = "Time.Example", s.PingAddress = "xn--bcher-kva.example"; }},
        {R"({"NtpHost": "2001:db8::1"})", "NtpHost", nothing},
        {R"({"PingAddress": "[2001:db8::1]"})", "PingAddress", nothing},
        // The loopback in its spellings that are no host name.
        {R"({"PingAddress": "localhost.", "NtpHost": "::1"})", nullptr,
         [](Settings& s) { s.PingAddress = "localhost.", s.NtpHost = "::1"; }},
        {R"({"PingAddress": "[::1]", "NtpHost": "Clock.LocalHost."})", nullptr,
         [](Settings& s) { s.PingAddress = "[::1]", s.NtpHost = "Clock.LocalHost."; }},
        // Names that the naming rules do not allow, under localhost or not, are no host of any setting.
        {R"({"PingAddress": "foo..localhost"})", "PingAddress", nothing},
        {R"({"NtpHost": ".localhost"})", "NtpHost", nothing},
        {R"({"ProbeUrl": "http://localhost..:8080/up"})", "ProbeUrl", nothing},
        {R"({"ConsentUrl": "https://.localhost"})", "ConsentUrl", nothing},
        {R"({"BackendUrl": "http://api..example"})", "BackendUrl", nothing},
        {R"({"ConsentUrl": "http://localhost\u3002:8000"})", "ConsentUrl", nothing},
        {kLongNames.c_str(), "NtpHost", [](Settings& s) { s.PingAddress = kLongestName + "."; }},
        {R"({"NtpHost": "10.0.0.1", "NtpPort": 0})", "NtpPort", [](Settings& s) { s.NtpHost = "10.0.0.1"; }},
        {R"({"NtpPort": 65536})", "NtpPort", nothing},
        {R"({"NtpPort": -1})", "NtpPort", nothing},
        {R"({"NtpPort": 1230})", nullptr, [](Settings& s) { s.NtpPort = 1230; }},
        {R"({"ConsentUrl": "https://"})", "ConsentUrl", nothing},
        {R"({"ConsentUrl": "http://127.0.0.1:8000"})", nullptr,
         [](Settings& s) { s.ConsentUrl = "http://127.0.0.1:8000"; }},
        // A web address's host may carry what the naming rules allow: a closing dot, upper case, an underscore, an
        // encoded label, and an IPv6 address its zone.
        {R"({"ConsentUrl": "https://Consent_1.xn--bcher-kva.Example.:8443", "BackendUrl": "http://[fe80::1%25eth0]:8080"})",
         nullptr,
         [](Settings& s) {
             s.ConsentUrl = "https://Consent_1.xn--bcher-kva.Example.:8443",
             s.BackendUrl = "http://[fe80::1%25eth0]:8080";
         }},
        {R"({"BackendUrl": "backend"})", "BackendUrl", nothing},
        {R"({"BackendUrl": "http://[::1]:99999"})", "BackendUrl", nothing},
    };
    const auto fields = [](const Settings& s) {
        return std::tie(s.PingAddress, s.ProbeUrl, s.NtpHost, s.NtpPort, s.ConsentUrl, s.BackendUrl);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        _files.Write("settings.json", c.Stored);
        Settings kept;
        c.Kept(kept);
        EXPECT_EQ(fields(LoadSettings(_files)), fields(kept));
        if (c.SetAside) {
            EXPECT_TRUE(_log.Claim(fmt::format("\"{}\"", c.SetAside)));
        } else {
            EXPECT_FALSE(_log.Contains("settings.json"));
        }
    }
}

using test::refusedRead;
const SystemCalls& kRefusingARead = test::RefusingARead();

// A folder of saves with a wallet, whose reads through kRefusingARead fail from now on, and a file beside it.
void RefuseAWallet(Files& files, int error, bool atOpen) {
    std::filesystem::remove_all(files.Root() + "/Saves");
    files.Write("Saves/Units/wallet.data", "99265");
    files.Write("Saves/Units/other.data", "other");
    files.Write("Saves/crew.data", "crew");
    refusedRead.Path = files.Root() + "/Saves/Units/wallet.data";
    refusedRead.AtOpen = atOpen;
    refusedRead.Error = error;
}

// Lets go of the refused wallet, so that the group that it held lands, and of what the log told of it.
void LetGoOfTheWallet(Files& files, std::uint64_t held, test::LogCapture& log) {
    files.LetGoUnread("Saves/Units/wallet.data");
    files.RetryHeld();
    EXPECT_TRUE(test::WaitUntilLanded(files, held));
    for (const char* told :
         {"what the game saves is held until a start can read it", "What this run saves is held while",
          "is no longer kept: it goes as asked", "Cannot read"}) {
        log.Claim(told);
    }
    refusedRead.Error = 0;
}

// A file that cannot be read for a cause other than its bytes, no right to it or an I/O error, holds the player's
// record, which the game then plays on without: nothing writes over it or deletes it for the rest of the run, a
// folder deleted with a group keeps it, the trouble is told, and the next start reads it. Damage, as a file past its
// bound, may still be written over.
TEST_F(Storage, AFileThatCannotBeReadIsKeptAsItStandsForTheRun) {
    struct Case {
        const char* Name;
        int Error;
        bool AtOpen;
    };
    for (const Case& c : {Case{"no right to open it", EACCES, true}, Case{"an I/O error at its read", EIO, false}}) {
        SCOPED_TRACE(c.Name);
        RefuseAWallet(_files, c.Error, c.AtOpen);
        {
            Files files(_folder.Path(), Durability::Cached, kRefusingARead);
            EXPECT_EQ(files.Read("Saves/crew.data"), "crew");
            EXPECT_EQ(files.WriteTrouble(), std::nullopt);
            EXPECT_THROW(files.Read("Saves/Units/wallet.data"), FileError);
            EXPECT_TRUE(files.IsKeptUnread("Saves/Units/wallet.data"));
            EXPECT_EQ(files.WriteTrouble(), std::error_code(c.Error, UnreadableFileCategory()));

            EXPECT_EQ(files.WriteBehind("Saves/Units/wallet.data", "30980"), 0);
            files.WriteBehind("Saves/crew.data", "new crew");
            files.CommitBehind();
            EXPECT_TRUE(files.DeleteBehind("Saves/Units/wallet.data"));
            EXPECT_TRUE(files.DeleteFolderBehind("Saves/Units"));
            files.CommitBehind();
            EXPECT_THROW(files.Write("Saves/Units/wallet.data", "30980"), FileError);
            EXPECT_THROW(files.Delete("Saves/Units/wallet.data"), FileError);
            test::WaitForWrites(files);
            // The rest landed, and nothing failed.
            EXPECT_EQ(files.WriteTrouble(), std::error_code(c.Error, UnreadableFileCategory()));
            EXPECT_TRUE(_log.Claim(fmt::format("Cannot read {}: {}", refusedRead.Path, std::strerror(c.Error))));
        }
        EXPECT_THAT(_files.ListFilesAtAnyDepth("Saves"), ElementsAre("Units/wallet.data", "crew.data"));
        EXPECT_EQ(_files.Read("Saves/crew.data"), "new crew");

        // The next start, once the file can be read.
        refusedRead.Error = 0;
        Files files(_folder.Path(), Durability::Cached, kRefusingARead);
        EXPECT_EQ(files.Read("Saves/Units/wallet.data"), "99265");
        EXPECT_EQ(files.WriteTrouble(), std::nullopt);
    }

    // The device's id too: the start goes on with one of its own, which it does not write.
    std::string id;
    {
        TestHost host(_folder.Path(), 1, ManualClock::kDefaultUtcTicks, false, &kRefusingARead);
        id = host.Device().UniqueId;
    }
    refusedRead.Path = _files.Root() + "/device_id";
    refusedRead.AtOpen = true;
    refusedRead.Error = EACCES;
    {
        TestHost host(_folder.Path(), 2, ManualClock::kDefaultUtcTicks, false, &kRefusingARead);
        EXPECT_NE(host.Device().UniqueId, id);
        EXPECT_FALSE(host.Device().IsNewInstallation);
        test::WaitForWrites(host.Files());
        EXPECT_TRUE(_log.Claim("Cannot read " + refusedRead.Path));
    }
    refusedRead.Error = 0;
    EXPECT_EQ(TestHost(_folder.Path(), 3).Device().UniqueId, id);

    _files.Write("long", "longer than its bound");
    EXPECT_THROW(_files.Read("long", 4), FileError);
    EXPECT_FALSE(_files.IsKeptUnread("long"));
    _files.WriteBehind("long", "short");
    test::WaitForWrites(_files);
    EXPECT_EQ(_files.Read("long"), "short");
    EXPECT_EQ(_files.WriteTrouble(), std::nullopt);
}

// A file that could not be read goes where its caller asked for it to go as a whole: with its folder deleted or
// replaced at once, or once let go, as a hard reset lets go of the old game, with a group's delete or write. It is
// kept no longer: the trouble ends, and a later record at its name lands, and is what the next start reads.
TEST_F(Storage, AFileThatCannotBeReadGoesWithWhatItsCallerRemoves) {
    struct Case {
        const char* Name;
        std::function<void(Files&)> Remove;
    };
    const Case cases[] = {
        {"its folder deleted at once", [](Files& files) { EXPECT_TRUE(files.DeleteFolder("Saves/Units")); }},
        {"its folder replaced",
         [](Files& files) {
             files.Write("Restored/other.data", "restored");
             files.ReplaceFolder("Restored", "Saves/Units");
         }},
        {"its folder let go and deleted with a group",
         [](Files& files) {
             files.LetGoUnread("Saves/Units");
             EXPECT_TRUE(files.DeleteFolderBehind("Saves/Units"));
         }},
        {"the file let go and deleted with a group",
         [](Files& files) {
             files.LetGoUnread("Saves/Units/wallet.data");
             EXPECT_TRUE(files.DeleteBehind("Saves/Units/wallet.data"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RefuseAWallet(_files, EACCES, true);
        {
            Files files(_folder.Path(), Durability::Cached, kRefusingARead);
            EXPECT_THROW(files.Read("Saves/Units/wallet.data"), FileError);
            ASSERT_TRUE(files.IsKeptUnread("Saves/Units/wallet.data"));
            c.Remove(files);
            files.CommitBehind();
            EXPECT_FALSE(files.IsKeptUnread("Saves/Units/wallet.data"));
            EXPECT_EQ(files.WriteTrouble(), std::nullopt);
            EXPECT_NE(files.WriteBehind("Saves/Units/wallet.data", "30980"), 0U);
            files.CommitBehind();
            test::WaitForWrites(files);
            EXPECT_EQ(files.WriteTrouble(), std::nullopt);
            EXPECT_TRUE(_log.Claim(fmt::format("Cannot read {}: {}", refusedRead.Path, std::strerror(EACCES))));
            _log.Claim("is no longer kept: it goes as asked");
        }
        refusedRead.Error = 0;
        Files files(_folder.Path(), Durability::Cached, kRefusingARead);
        EXPECT_EQ(files.Read("Saves/Units/wallet.data"), "30980");
        EXPECT_EQ(files.Read("Saves/crew.data"), "crew");
    }
}

// A listing that the disk refuses tells so, rather than a part of what the folder holds: a read of the folder's files,
// at any depth above it too, fails naming that folder, and a folder deleted with what it holds, as a wipe deletes one,
// is refused before anything of it goes. Once the listing works, every file is there.
TEST_F(Storage, AListingThatTheDiskRefusesIsToldAndDeletesNothing) {
    _files.Write("Saves/Units/wallet.data", "30980");
    _files.Write("Saves/Units/Drill/level.data", "4");
    _files.Write("Saves/crew.data", "crew");
    Files files(_folder.Path(), Durability::Cached, test::RefusingAListing());
    test::refusedListing = files.FullPath("Saves/Units/Drill");
    const auto refused = [](const std::string& folder) {
        return testing::ThrowsMessage<FileError>(
            testing::HasSubstr(fmt::format("Cannot list {}: {}", folder, std::strerror(EACCES))));
    };
    EXPECT_THAT([&] { files.ListFiles("Saves/Units/Drill"); }, refused(files.FullPath("Saves/Units/Drill")));
    EXPECT_THAT([&] { files.ListFilesAtAnyDepth("Saves"); }, refused(files.FullPath("Saves/Units/Drill")));
    EXPECT_THAT([&] { files.DeleteFolder("Saves/Units"); }, refused(files.FullPath("Saves/Units")));
    files.CommitBehind();
    test::WaitForWrites(files);
    test::refusedListing.clear();
    EXPECT_EQ(files.ListFilesAtAnyDepth("Saves"),
              (std::vector<std::string>{"Units/Drill/level.data", "Units/wallet.data", "crew.data"}));
    EXPECT_EQ(files.ListFolders("Saves"), std::vector<std::string>{"Units"});
}

// A record that could not be read holds every group of the run, as a folder that refuses them would, while reads see
// what waits; once it is let go, what waited lands whole. A file read as no record holds nothing back.
TEST_F(Storage, ARecordThatCannotBeReadHoldsEveryGroupUntilItIsLetGo) {
    for (const Reading reading : {Reading::Record, Reading::File}) {
        const bool isRecord = reading == Reading::Record;
        SCOPED_TRACE(isRecord ? "a record" : "no record");
        RefuseAWallet(_files, EIO, false);
        Files files(_folder.Path(), Durability::Cached, kRefusingARead);
        EXPECT_THROW(files.Read("Saves/Units/wallet.data", SIZE_MAX, reading), FileError);
        const std::uint64_t group = files.WriteBehind("Saves/crew.data", "moved");
        files.CommitBehind();
        test::WaitForWrites(files);
        EXPECT_EQ(files.HasFailed(group), isRecord);
        EXPECT_EQ(files.Read("Saves/crew.data"), "moved");
        std::string onDisk;
        ASSERT_EQ(Disk::ReadFile(files.Root() + "/Saves/crew.data", onDisk), 0);
        EXPECT_EQ(onDisk, isRecord ? "crew" : "moved");
        ASSERT_TRUE(files.WriteTrouble());
        EXPECT_EQ(files.WriteTrouble()->category(), UnreadableFileCategory());
        EXPECT_EQ(files.UnreadName(), "Saves/Units/wallet.data");

        files.LetGoUnread("Saves/Units/wallet.data");
        files.RetryHeld();
        test::WaitForWrites(files);
        EXPECT_TRUE(files.HasLanded(group));
        ASSERT_EQ(Disk::ReadFile(files.Root() + "/Saves/crew.data", onDisk), 0);
        EXPECT_EQ(onDisk, "moved");
        EXPECT_EQ(files.WriteTrouble(), std::nullopt);
        EXPECT_TRUE(_log.Claim(fmt::format("Cannot read {}: {}", refusedRead.Path, std::strerror(EIO))));
        EXPECT_EQ(_log.Claim("what the game saves is held until a start can read it"), isRecord);
        _log.Claim("What this run saves is held while");
        _log.Claim("is no longer kept: it goes as asked");
        refusedRead.Error = 0;
    }
}

// The start's look at its folder holds what it saves for a file of the folder that it cannot read, as the start reads
// it: through a link at the file's name or at one of the game's own folders, as saves kept on another disk. It follows
// no link to a folder elsewhere in the folder, which may be the folder's own parent, nor an own folder's link that
// reaches the folder itself, whose files it would look at twice, nor blocks on a pipe at a record's name.
TEST_F(Storage, TheStartsLookHoldsTheSavesForAFileOfTheFolderThatItCannotRead) {
    TemporaryFolder elsewhere;
    _files.Write("Saves/crew.data", "crew");
    Files(elsewhere.Path()).Write("Units/wallet.data", "99265");
    ASSERT_EQ(mkfifo((_files.Root() + "/Saves/pipe.data").c_str(), 0600), 0);
    struct Case {
        const char* Name;
        std::string Link;
        std::string To;
        std::string Refused;
        bool Waits;
    };
    for (const Case& c : {
             Case{"a file of the folder", "", "", "/Saves/crew.data", true},
             Case{"a linked folder's file", "/Saves/Linked", elsewhere.Path() + "/Units", "/Saves/Linked/", false},
             Case{"a linked file", "/Saves/wallet.data", elsewhere.Path() + "/Units/wallet.data", "/Saves/wallet.data",
                  true},
             Case{"a file of a linked own folder", "/cloud_storage", elsewhere.Path() + "/Units",
                  "/cloud_storage/wallet.data", true},
             Case{"a link to a missing file", "/Saves/gone.data", elsewhere.Path() + "/gone.data", "/Saves/gone.data",
                  false},
             Case{"a link to the folder itself", "/Saves/Again", _files.Root(), "/Saves/Again/", false},
             Case{"an own folder linked to the folder itself", "/cloud_storage", _files.Root(),
                  "/cloud_storage/Saves/crew.data", false},
         }) {
        SCOPED_TRACE(c.Name);
        if (!c.Link.empty()) std::filesystem::create_symlink(c.To, _files.Root() + c.Link);
        refusedRead.Path = _files.Root() + c.Refused;
        refusedRead.AtOpen = true;
        refusedRead.Error = EACCES;
        {
            Files files(_folder.Path(), Durability::Cached, kRefusingARead);
            files.HoldUntilRecordsRead();
            const std::uint64_t group = files.WriteBehind("Saves/moved.data", "moved");
            files.CommitBehind();
            test::WaitForWrites(files);
            EXPECT_EQ(files.HasLanded(group), !c.Waits);
            EXPECT_FALSE(files.HasFailed(group));
            EXPECT_EQ(files.WriteTrouble(), std::nullopt);
            files.RecordsRead();
            EXPECT_TRUE(test::WaitUntilLanded(files, group));
        }
        std::filesystem::remove(_files.Root() + "/Saves/moved.data");
        if (!c.Link.empty()) std::filesystem::remove(_files.Root() + c.Link);
        refusedRead.Error = 0;
    }
}

// What the start saves waits for a file that its look could not read only until the start meets that file: reads it,
// keeps it unread as no record, writes it, deletes it or removes the folder that the look could not list. From then on
// a group lands as it closes.
TEST_F(Storage, WhatTheStartSavesLandsOnceItHasMetEachFileThatItsLookCouldNotRead) {
    struct Case {
        const char* Name;
        const SystemCalls& Calls;
        // The wallet's read, or else the listing of its folder, is refused at the look; the read is refused after it
        // too.
        bool IsReadRefused;
        bool IsRefusedAfter;
        std::function<void(Files&)> Meet;
    };
    for (const Case& c : {
             Case{"read once it can", kRefusingARead, true, false,
                  [](Files& files) { EXPECT_EQ(files.Read("Saves/Units/wallet.data"), "99265"); }},
             Case{"kept unread as no record", kRefusingARead, true, true,
                  [](Files& files) {
                      EXPECT_THROW(files.Read("Saves/Units/wallet.data", SIZE_MAX, Reading::File), FileError);
                  }},
             Case{"written", kRefusingARead, true, true,
                  [](Files& files) { files.WriteBehind("Saves/Units/wallet.data", "0"); }},
             Case{"deleted", kRefusingARead, true, true,
                  [](Files& files) { EXPECT_TRUE(files.DeleteBehind("Saves/Units/wallet.data")); }},
             Case{"its folder removed", test::RefusingAListing(), false, false,
                  [](Files& files) { EXPECT_TRUE(files.DeleteFolderBehind("Saves/Units")); }},
         }) {
        SCOPED_TRACE(c.Name);
        Files files(_folder.Path(), Durability::Cached, c.Calls);
        RefuseAWallet(files, c.IsReadRefused ? EACCES : 0, true);
        if (!c.IsReadRefused) test::refusedListing = files.Root() + "/Saves/Units";
        files.HoldUntilRecordsRead();
        test::refusedListing.clear();
        if (!c.IsRefusedAfter) refusedRead.Error = 0;
        c.Meet(files);
        const std::uint64_t group = files.WriteBehind("Saves/crew.data", "moved");
        files.CommitBehind();
        test::WaitForWrites(files);
        EXPECT_TRUE(files.HasLanded(group));
        files.RecordsRead();
        refusedRead.Error = 0;
        _log.Claim("Cannot read");
    }
}

// A look that asks whether a file can be read, as the start's after a record that may not be the game's yet, keeps
// nothing where it cannot: nothing is told, what the start saves still waits for the file as the start's look found it,
// and lands at the boot's end; a read of it as a record then holds the groups from that read on.
TEST_F(Storage, ALookAtAFileThatCannotBeReadKeepsNothing) {
    Files files(_folder.Path(), Durability::Cached, kRefusingARead);
    RefuseAWallet(files, EACCES, true);
    files.HoldUntilRecordsRead();
    EXPECT_THROW(files.Read("Saves/Units/wallet.data", SIZE_MAX, Reading::Look), FileError);
    EXPECT_FALSE(files.IsKeptUnread("Saves/Units/wallet.data"));
    const std::uint64_t booted = files.WriteBehind("Saves/crew.data", "booted");
    files.CommitBehind();
    test::WaitForWrites(files);
    EXPECT_FALSE(files.HasLanded(booted));
    files.RecordsRead();
    EXPECT_TRUE(test::WaitUntilLanded(files, booted));
    EXPECT_EQ(files.WriteTrouble(), std::nullopt);
    files.ReportFailedWrites();
    EXPECT_FALSE(_log.Contains("Cannot read"));

    EXPECT_THROW(files.Read("Saves/Units/wallet.data", SIZE_MAX, Reading::Record), FileError);
    const std::uint64_t played = files.WriteBehind("Saves/crew.data", "played");
    files.CommitBehind();
    test::WaitForWrites(files);
    EXPECT_TRUE(files.HasFailed(played));
    EXPECT_EQ(files.UnreadName(), "Saves/Units/wallet.data");
    LetGoOfTheWallet(files, played, _log);
}

// The process's time on a processor so far.
std::chrono::microseconds ProcessorTime() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto of = [](const timeval& time) {
        return std::chrono::seconds(time.tv_sec) + std::chrono::microseconds(time.tv_usec);
    };
    return of(usage.ru_utime) + of(usage.ru_stime);
}

// A group held behind a failed try waits for the start's reads asleep, past the time that its retry was due, and is
// tried at once when they end.
TEST_F(Storage, AHeldGroupWaitsForTheStartsReadsAsleep) {
    RefuseAWallet(_files, EACCES, true);
    refusedRead.Path = _files.Root() + "/Saves/Units/";
    Files files(_folder.Path(), Durability::Cached, kRefusingARead);
    EXPECT_THROW(files.Read("Saves/Units/wallet.data", SIZE_MAX, Reading::Record), FileError);
    const std::uint64_t group = files.WriteBehind("Saves/crew.data", "moved");
    files.CommitBehind();
    test::WaitForWrites(files);
    ASSERT_TRUE(files.HasFailed(group));
    files.HoldUntilRecordsRead();
    // The retry was due a quarter of a second after the try.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const std::chrono::microseconds before = ProcessorTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_LT(ProcessorTime() - before, std::chrono::milliseconds(100));

    files.RecordsRead();
    LetGoOfTheWallet(files, group, _log);
}

TEST(Encoding, Base64) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xff\xfe\0"s, "//4A"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(EncodeBase64(bytes), text);
        EXPECT_EQ(DecodeBase64(text + "\r\n"), bytes);
    }
    for (const char* flawed : {"Zg=", "Z===", "Zg==Zg==", "{\"a}"}) EXPECT_EQ(DecodeBase64(flawed), std::nullopt);
}

TEST(Encoding, PercentEncodingKeepsATextInOneSegment) {
    EXPECT_EQ(PercentEncode("a-._~ /?&é"), "a-._~%20%2F%3F%26%C3%A9");
}

TEST(Encoding, AesMatchesThePublishedVectorAndRejectsDamage) {
    const Aes256Cbc cipher(FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"),
                           FromHex("000102030405060708090a0b0c0d0e0f"));
    const std::string plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    const std::string encrypted = cipher.Encrypt(plain);

    EXPECT_EQ(encrypted.substr(0, 16), FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
    EXPECT_EQ(cipher.Decrypt(encrypted), plain);
    EXPECT_THROW(cipher.Decrypt(encrypted.substr(0, 16)), CipherError);
    EXPECT_THROW(cipher.Decrypt(encrypted.substr(1)), CipherError);
    EXPECT_THROW(Aes256Cbc("short", "short"), CipherError);
}

TEST(Zip, RoundTripsAndRejectsDamage) {
    const std::vector<ZipEntry> entries = {{"/Crew.data", std::string(5000, 'x')}, {"units/empty", ""}};
    std::string archive = PackZip(entries);
    EXPECT_LT(archive.size(), 500);
    EXPECT_EQ(UnpackZip(archive), entries);
    EXPECT_THAT(UnpackZip(PackZip({})), IsEmpty());

    EXPECT_THROW(UnpackZip(""), ZipError);
    EXPECT_THROW(UnpackZip("<html>"), ZipError);
    archive[45] ^= 0x55;  // inside the first entry's data
    EXPECT_THROW(UnpackZip(archive), ZipError);
}

}  // namespace
}  // namespace orbika::platform
