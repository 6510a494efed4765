#include <gmock/gmock.h>

#include <atomic>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "balance/api/currencies.h"
#include "persistence/api/game_wipe.h"
#include "persistence/api/save_service.h"
#include "persistence/saves/save_trouble_notice.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/landing_note.h"
#include "platform/lock_file.h"
#include "support/game_test.h"
#include "support/power_cuts.h"
#include "support/system_calls.h"
#include "ui/api/toasts.h"

namespace orbika::app {
namespace {

namespace fs = std::filesystem;

// Every file of a folder with its bytes, but the journal's lines, which are for readers outside the game, and the
// lock's own files, which name the lock.
std::map<std::string, std::string> Records(const std::string& folder) {
    std::map<std::string, std::string> records;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder);
        if (!entry.is_regular_file() || name.starts_with("journal/") || platform::IsLockFileName(name)) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        records[name] = std::string(std::istreambuf_iterator<char>(file), {});
    }
    return records;
}

// Moved away, deleted, or moved away with an empty folder put at its name on the same disk, as a player who makes the
// folder anew by hand leaves it.
enum class Gone { Moved, Deleted, MovedAnEmptyOnePut };

class FolderGoneTest : public test::GameTest, public testing::WithParamInterface<Gone> {
protected:
    double Soft() { return Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId).Amount(); }
};

// A played game whose data folder goes in play, moved away or deleted, on its own disk, makes it again with every
// record of the game before anything else lands there: the records that this run never read or wrote, such as the
// device's id, the purchases and the modules not placed yet, are there as they were, byte for byte, with what the
// player did since, and the next start reads that folder as the game. An empty folder put at its name on the same disk
// is filled so; one that a disk taken out leaves, its mount point, is another device's, and waits for the disk
// (DiskTakenOutTest).
TEST_P(FolderGoneTest, MakesItAgainWithEveryRecordOfTheGame) {
    const std::string root = Host().DataFolder();
    const std::string moved = root + ".moved";
    Boot();
    StepSeconds(61);
    Quit();
    Restart();
    StepAndLand();
    Host().Files().WaitForWrites();
    const std::map<std::string, std::string> before = Records(root);
    ASSERT_GT(before.size(), 50u);
    const std::string id = Host().Device().UniqueId;

    if (GetParam() == Gone::Deleted) {
        fs::remove_all(root);
    } else {
        fs::rename(root, moved);
        if (GetParam() == Gone::MovedAnEmptyOnePut) fs::create_directory(root);
    }
    // A wallet's change lands alone in its frame: the folder made again holds it with everything else as it was.
    balance::ICurrency& soft = Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId);
    const double coins = soft.Amount() + 1234;
    soft.SetAmount(coins);
    StepAndLand();
    Host().Files().WaitForWrites();
    EXPECT_EQ(Host().Files().WriteTrouble(), std::nullopt);
    EXPECT_TRUE(Logs.Claim("made again with every file"));
    std::map<std::string, std::string> after = Records(root);
    EXPECT_NE(after.at("Saves/soft.data"), before.at("Saves/soft.data"));
    after["Saves/soft.data"] = before.at("Saves/soft.data");
    EXPECT_EQ(after.size(), before.size());
    for (const auto& [name, bytes] : before) {
        EXPECT_EQ(after.contains(name) ? after.at(name) : "missing", bytes) << name;
    }

    Quit();
    EXPECT_EQ(Records(root).size(), before.size());
    Restart();
    EXPECT_EQ(Host().Device().UniqueId, id);
    EXPECT_EQ(Soft(), coins);
    EXPECT_FALSE(Logs.Contains("made again"));
    std::error_code ignored;
    fs::remove_all(moved, ignored);
}

INSTANTIATE_TEST_SUITE_P(Gone, FolderGoneTest, testing::Values(Gone::Moved, Gone::Deleted, Gone::MovedAnEmptyOnePut),
                         [](const testing::TestParamInfo<Gone>& info) {
                             switch (info.param) {
                                 case Gone::Moved: return "Moved";
                                 case Gone::Deleted: return "Deleted";
                                 case Gone::MovedAnEmptyOnePut: return "MovedAnEmptyOnePut";
                             }
                             return "";
                         });

// Whether the disk's mount point is the folder that holds the data folder, the data folder itself, or the folder that
// holds the saves, which a link at their name reaches.
enum class MountPoint { HoldsTheDataFolder, IsTheDataFolder, HoldsTheLinkedSaves };

class DiskTakenOutTest : public test::GameTest, public testing::WithParamInterface<MountPoint> {
protected:
    void SetUp() override {
        KeepTheDataFolderInAFolderOfItsOwn();
        LandThrough(test::PullingADisk());
    }
    double Soft() { return Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId).Amount(); }

    platform::TemporaryFolder Aside;
    platform::TemporaryFolder Elsewhere;
};

// A played game whose data folder's disk, or the disk of the saves that a link keeps, is taken out in play, its mount
// point left standing, makes nothing at the mount point, where it made the folder again there, on the disk that holds
// the mount point, and the rest of the run went there, to be hidden by the disk once it was back: the run lost, and the
// next start on the disk began where the disk went. The player is told that progress can't be saved right now, by the
// notice and the HUD's mark, and plays on; once the disk is back every change of the run lands on it with every record
// of the game, the player hears that progress is being saved again, and the next start reads the run.
TEST_P(DiskTakenOutTest, WaitsForItAndLandsTheRunOnItOnceItIsBack) {
    const std::string root = Host().DataFolder();
    const bool isLinked = GetParam() == MountPoint::HoldsTheLinkedSaves;
    const std::string onTheDisk = isLinked ? Elsewhere.Path() + "/Saves" : root;
    const std::string mountPoint = GetParam() == MountPoint::IsTheDataFolder ? root
                                   : isLinked                                ? Elsewhere.Path()
                                                                             : FolderOfTheDataFolder();
    Boot();
    StepSeconds(61);
    Quit();
    if (isLinked) {
        fs::rename(root + "/Saves", onTheDisk);
        fs::create_directory_symlink(onTheDisk, root + "/Saves");
    }
    Restart();
    StepAndLand();
    const std::map<std::string, std::string> before = Records(onTheDisk);
    ASSERT_GT(before.size(), 40u);
    std::vector<std::string> toasts;
    Get<ui::ShowNotificationSignal>().AddListener(this, [&](const ui::ToastPtr& toast) {
        if (toast->Message.find("saved") != std::string::npos) toasts.push_back(toast->Message);
    });

    test::TakeOutTheDisk(onTheDisk, mountPoint, Aside.Path() + "/data");
    balance::ICurrency& soft = Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId);
    soft.SetAmount(soft.Amount() + 1234);
    StepAndLand();
    EXPECT_EQ(Host().Files().WriteTrouble(), std::error_code(ENODEV, std::generic_category()));
    EXPECT_TRUE(Logs.Claim("is gone with the disk that held it"));
    StepSeconds(4);
    TapSaveTroubleMark();
    StepAndLand(30);
    EXPECT_THAT(toasts,
                testing::ElementsAre("Progress can't be saved right now.", "Progress can't be saved right now."));
    EXPECT_EQ(fs::exists(onTheDisk), GetParam() == MountPoint::IsTheDataFolder);
    EXPECT_TRUE(fs::is_empty(mountPoint)) << "nothing is made at the mount point";

    test::PutBackTheDisk();
    const double coins = soft.Amount() + 1;
    soft.SetAmount(coins);
    StepAndLand();
    EXPECT_EQ(Host().Files().WriteTrouble(), std::nullopt);
    StepSeconds(4);
    EXPECT_EQ(toasts.back(), "Progress is being saved again.");
    Host().Files().WaitForWrites();
    const std::map<std::string, std::string> after = Records(onTheDisk);
    for (const auto& [name, bytes] : before) EXPECT_TRUE(after.contains(name)) << name;
    EXPECT_FALSE(Logs.Contains("made again"));
    EXPECT_FALSE(Logs.Contains("lost files"));
    Quit();
    Restart();
    EXPECT_EQ(Soft(), coins);
}

INSTANTIATE_TEST_SUITE_P(Disks, DiskTakenOutTest,
                         testing::Values(MountPoint::HoldsTheDataFolder, MountPoint::IsTheDataFolder,
                                         MountPoint::HoldsTheLinkedSaves),
                         [](const testing::TestParamInfo<MountPoint>& info) {
                             switch (info.param) {
                                 case MountPoint::HoldsTheDataFolder: return "TheMountPointHoldsTheDataFolder";
                                 case MountPoint::IsTheDataFolder: return "TheDataFolderIsTheMountPoint";
                                 case MountPoint::HoldsTheLinkedSaves: return "TheMountPointHoldsTheLinkedSaves";
                             }
                             return "";
                         });

class LinkedSaves : public test::GameTest {
protected:
    double Soft() { return Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId).Amount(); }
    // A game played a minute, its saves moved to `Saves` in a folder elsewhere and a link left at their name, then
    // started again from there and landed once.
    void PlayWithSavesMovedTo(const std::string& saves) {
        Boot();
        StepSeconds(61);
        Quit();
        fs::rename(Host().DataFolder() + "/Saves", saves);
        fs::create_directory_symlink(saves, Host().DataFolder() + "/Saves");
        Restart();
        StepAndLand();
        Host().Files().WaitForWrites();
    }
};

// The saves kept on another disk, as a player who moves them there and leaves a link at their name. The folder
// that the link reaches emptied in play, as `rm -rf` leaves it, or the data folder moved away with the link in it,
// is made whole again with every record of the game, as where the saves stand at their name: where the next landing
// put its few records alone in it, the next start read them as the whole game, its station, crew and missions new.
// The folder that the link reaches deleted in play, link and all left standing, as `rm -rf` of the folder itself leaves
// it, is made again at the name that the link gives, where every later landing failed with the link reaching nothing
// and the run was lost at the quit, the next start beginning the game anew.
enum class LinkedGone { FolderEmptied, DataFolderMoved, FolderDeleted };
class LinkedSavesGoneTest : public LinkedSaves, public testing::WithParamInterface<LinkedGone> {};

TEST_P(LinkedSavesGoneTest, AreMadeWholeAgain) {
    const std::string root = Host().DataFolder();
    const platform::TemporaryFolder elsewhere;
    const std::string saves = elsewhere.Path() + "/Saves";
    PlayWithSavesMovedTo(saves);
    const std::map<std::string, std::string> before = Records(saves);
    ASSERT_GT(before.size(), 40u);

    switch (GetParam()) {
        case LinkedGone::FolderEmptied:
            for (const fs::directory_entry& entry : fs::directory_iterator(saves)) fs::remove_all(entry);
            break;
        case LinkedGone::DataFolderMoved: fs::rename(root, root + ".moved"); break;
        case LinkedGone::FolderDeleted: fs::remove_all(saves); break;
    }
    balance::ICurrency& soft = Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId);
    soft.SetAmount(soft.Amount() + 1234);
    StepAndLand();
    Host().Files().WaitForWrites();
    const std::map<std::string, std::string> after = Records(root + "/Saves/");
    for (const auto& [name, bytes] : before) {
        if (name == "soft.data") continue;
        EXPECT_EQ(after.contains(name) ? after.at(name) : "missing", bytes) << name;
    }
    std::error_code ignored;
    fs::remove_all(root + ".moved", ignored);
}

INSTANTIATE_TEST_SUITE_P(Gone, LinkedSavesGoneTest,
                         testing::Values(LinkedGone::FolderEmptied, LinkedGone::DataFolderMoved,
                                         LinkedGone::FolderDeleted),
                         [](const testing::TestParamInfo<LinkedGone>& info) {
                             switch (info.param) {
                                 case LinkedGone::FolderEmptied: return "LinkedFolderEmptied";
                                 case LinkedGone::DataFolderMoved: return "DataFolderMoved";
                                 case LinkedGone::FolderDeleted: return "LinkedFolderDeleted";
                             }
                             return "";
                         });

// Where a link at the saves' folder's name leads: a folder of the player's elsewhere, the data folder itself, or the
// folder that holds it.
enum class Reach { Elsewhere, DataFolder, Parent };

class LinkedSavesWipeTest : public LinkedSaves, public testing::WithParamInterface<Reach> {
protected:
    void SetUp() override { KeepTheDataFolderInAFolderOfItsOwn(); }
};

// A player who keeps the saves behind a link, in a folder that holds other things too, and resets the game: the wipe
// takes the game's saves, and what the player keeps beside them stays, files named as saves and a folder of nothing
// else among them, and so do the game's own files beside the saves where the link reaches the data folder or the
// folder that holds it, where the wipe emptied the whole folder that the link reached. The next start begins the game
// anew, with the link at the data folder itself too, whose top the layer holds as its own, where the layer made the
// saves that the wipe deleted whole again and the next start found the old game whole.
TEST_P(LinkedSavesWipeTest, AWipeLeavesWhatThePlayerKeepsBesideTheSaves) {
    Boot();
    StepSeconds(61);
    Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId).SetAmount(4321);
    Quit();
    const std::string root = Host().DataFolder();
    const std::string mine = GetParam() == Reach::Elsewhere    ? FolderOfTheDataFolder() + "/Mine"
                             : GetParam() == Reach::DataFolder ? root
                                                               : FolderOfTheDataFolder();
    fs::create_directories(mine + "/photos");
    fs::create_directories(mine + "/Experiment");
    std::ofstream(mine + "/notes.txt") << "mine";
    std::ofstream(mine + "/results.data") << "the player's";
    std::ofstream(mine + "/photos/a.jpg") << "jpg";
    std::ofstream(mine + "/photos/b.data") << "the player's";
    std::ofstream(mine + "/Experiment/run1.data") << "the player's";
    for (const fs::directory_entry& entry : fs::directory_iterator(root + "/Saves")) {
        fs::rename(entry.path(), mine + "/" + entry.path().filename().string());
    }
    fs::remove(root + "/Saves");
    fs::create_directory_symlink(mine, root + "/Saves");
    Restart();
    ASSERT_EQ(Soft(), 4321);
    StepAndLand();
    const std::map<std::string, std::string> before = Records(FolderOfTheDataFolder());

    // As the console's reset: the run, which still holds the old game, saves nothing more.
    persistence::WipeTheGame(Get<persistence::ISaveService>(), {});
    Get<persistence::ISaveService>().SetSaveState(false);
    StepAndLand();
    Quit();
    const std::map<std::string, std::string> after = Records(FolderOfTheDataFolder());
    for (const auto& [name, bytes] : before) {
        // The saves, at the top of the folder that the link reaches.
        const std::string inMine = fs::path(FolderOfTheDataFolder() + "/" + name).lexically_relative(mine);
        const bool isSave =
            inMine.ends_with(".data") && inMine.find('/') == std::string::npos && inMine != "results.data";
        // The reminders are scheduled, and their record saved, at the quit, past the gate as a tutorial has it.
        if (inMine == "Notifications.data") continue;
        if (isSave) {
            EXPECT_FALSE(after.contains(name)) << name;
        } else if (!name.ends_with("preferences.json") && !name.ends_with("notifications.json")) {
            // The preferences are the game's to empty, and the schedule of notifications the quit's to write.
            EXPECT_EQ(after.contains(name) ? after.at(name) : "missing", bytes) << name;
        }
    }
    Restart();
    EXPECT_EQ(Soft(), 500);
}

std::string ReachName(const testing::TestParamInfo<Reach>& info) {
    switch (info.param) {
        case Reach::Elsewhere: return "Elsewhere";
        case Reach::DataFolder: return "DataFolder";
        case Reach::Parent: return "FolderThatHoldsTheDataFolder";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Reaches, LinkedSavesWipeTest,
                         testing::Values(Reach::Elsewhere, Reach::DataFolder, Reach::Parent), ReachName);

// A folder of the player's beside the saves that the game may no longer enter, given to another user while the game
// runs: whether it holds anything but saves cannot be told, and the wipe lands none of itself, as any wipe that cannot
// list a folder under the saves: the old game stays whole, and so does the folder. (Found so at a start, such a folder
// holds every save of the run, as any folder under the saves that cannot be listed does.)
class LinkedSavesBesideAnUnlistedFolderTest : public LinkedSaves {
protected:
    void SetUp() override {
        test::refusedListing.clear();
        KeepTheDataFolderInAFolderOfItsOwn();
        LandThrough(test::RefusingAListing());
    }
    void TearDown() override { test::refusedListing.clear(); }
};

TEST_F(LinkedSavesBesideAnUnlistedFolderTest, TheWipeLandsNoneOfItselfAndTheFolderStays) {
    const std::string mine = FolderOfTheDataFolder() + "/Mine";
    PlayWithSavesMovedTo(mine);
    Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId).SetAmount(4321);
    Quit();
    fs::create_directories(mine + "/photos");
    std::ofstream(mine + "/photos/a.jpg") << "jpg";
    Restart();
    ASSERT_EQ(Soft(), 4321);
    StepAndLand();
    Host().Files().WaitForWrites();
    const std::map<std::string, std::string> before = Records(mine);
    const std::string refused = Host().DataFolder() + "/Saves/photos";
    test::refusedListing = refused;
    try {
        persistence::WipeTheGame(Get<persistence::ISaveService>(), {});
        ADD_FAILURE() << "the wipe went on";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("Cannot list " + refused));
    }
    Get<persistence::ISaveService>().SetSaveState(false);
    StepAndLand();
    Quit();
    std::map<std::string, std::string> after = Records(mine);
    // The reminders are scheduled, and their record saved, at the quit, past the gate as a tutorial has it.
    after.erase("Notifications.data");
    std::map<std::string, std::string> kept = before;
    kept.erase("Notifications.data");
    EXPECT_EQ(after, kept);
    test::refusedListing.clear();
    Restart();
    EXPECT_EQ(Soft(), 4321);
}

// The saves kept in a folder of the player's beside other things, reached by a link, or in the data folder itself
// through a link at their name, and the console's reset, whose landing the disk refuses at one call, or a power cut
// stops at any moment. The wipe spans two folders: the saves in the player's and the preferences in the data folder,
// with the landing's note. It lands whole or not at all, whatever call fails and wherever the cut comes: the next start
// finds the old game whole, saves and preferences, or a new one with none of the old saves; and what the player keeps
// beside the saves, files named as saves among them, is never touched.
class LinkedSavesWipeFaultsTest : public LinkedSaves, public testing::WithParamInterface<Reach> {
protected:
    using PowerCuts = test::PowerCuts;
    static constexpr double kOldCoins = 4321;
    static constexpr int kOldTaste = 7;

    void SetUp() override {
        KeepTheDataFolderInAFolderOfItsOwn();
        LandThrough(PowerCuts::CallsWhenRecorded(), /*waitsForDisk=*/true);
        Boot();
        StepSeconds(61);
        Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId).SetAmount(kOldCoins);
        Host().Preferences().SetInt("Taste", kOldTaste);
        Quit();
        const std::string saves = Host().DataFolder() + "/Saves";
        fs::create_directories(Mine());
        for (const fs::directory_entry& entry : fs::directory_iterator(saves)) {
            fs::rename(entry.path(), Mine() + "/" + entry.path().filename().string());
        }
        fs::remove(saves);
        fs::create_directory_symlink(Mine(), saves);
        _players = {{"notes.txt", "mine"},
                    {"results.data", "the player's"},
                    {"photos/a.jpg", "jpg"},
                    {"photos/b.data", "the player's"},
                    {"Experiment/run1.data", "the player's"}};
        for (const auto& [name, bytes] : _players) {
            fs::create_directories(fs::path(Mine() + "/" + name).parent_path());
            std::ofstream(Mine() + "/" + name) << bytes;
        }
        Restart();
        StepAndLand();
        Quit();
        test::PutInPlace(FolderOfTheDataFolder(), _played.Path());
    }

    // The folder that the link at the saves' name reaches, relative to the folder that holds the data folder.
    std::string Reached() const { return GetParam() == Reach::DataFolder ? "data" : "Mine"; }
    std::string Mine() { return FolderOfTheDataFolder() + "/" + Reached(); }
    // What the player keeps beside the saves, byte for byte.
    std::map<std::string, std::string> PlayersFiles() {
        std::map<std::string, std::string> files = Records(Mine());
        std::erase_if(files, [this](const auto& entry) { return !_players.contains(entry.first); });
        return files;
    }
    // How many of the old game's saves a folder holds as they were.
    size_t OldSavesLeft(const std::map<std::string, std::string>& found) const {
        return std::ranges::count_if(_oldSaves, [&](const auto& save) {
            return found.contains(save.first) && found.at(save.first) == save.second;
        });
    }
    // A game started on the played folder, its saves landed.
    void StartOnThePlayed() {
        Quit();
        test::PutInPlace(_played.Path(), FolderOfTheDataFolder());
        Relaunch();
        Boot();
        StepAndLand();
    }
    // As the console's reset: the wipe, and the run, which still holds the old game, saves nothing more. The saves as
    // they were before it are the old game's.
    void Wipe() {
        _oldSaves = Records(Mine());
        std::erase_if(_oldSaves, [this](const auto& entry) {
            const bool isSave = entry.first.ends_with(".data") && entry.first.find('/') == std::string::npos;
            return !isSave || _players.contains(entry.first) || entry.first == "Notifications.data";
        });
        persistence::WipeTheGame(Get<persistence::ISaveService>(), {});
        Get<persistence::ISaveService>().SetSaveState(false);
        StepAndLand();
    }
    // The next start on the folder as it stands: before it saves anything, every old save is there as it was or none
    // is, and once it is booted the preferences and the wallet are the old game's with them, or a new game's.
    void ExpectTheOldGameWholeOrANewOne(const std::string& what) {
        Relaunch(0, /*reboots=*/true);
        const size_t left = OldSavesLeft(Records(Mine()));
        const bool isOld = left == _oldSaves.size();
        EXPECT_TRUE(isOld || left == 0) << what << ": " << left << " of " << _oldSaves.size() << " old saves left";
        EXPECT_EQ(PlayersFiles(), _players) << what;
        Boot();
        EXPECT_EQ(Soft(), isOld ? kOldCoins : 500) << what;
        EXPECT_EQ(Host().Preferences().GetInt("Taste"), isOld ? kOldTaste : 0) << what;
        Quit();
    }

    platform::TemporaryFolder _played;
    std::map<std::string, std::string> _players;
    std::map<std::string, std::string> _oldSaves;
};

TEST_P(LinkedSavesWipeFaultsTest, LandsWholeOrNotAtAllWhereverTheDiskFailsOrThePowerIsCut) {
    // The wipe landed once, recorded: the calls that it makes, and what a cut at each moment leaves.
    StartOnThePlayed();
    std::vector<std::pair<PowerCuts::Call, std::string>> calls;
    PowerCuts::States states;
    {
        test::GamePowerCuts recording(*this, FolderOfTheDataFolder());
        recording.SeeThroughLink("data/Saves", Reached());
        Wipe();
        calls = recording.CallsMade();
        states = recording.Cuts(24);
    }
    Quit();
    // Each run starts later on the machine's clock than the one before, and one that starts long enough after the
    // played game offers a welcome back, whose save point rewrites the old game's records before the wipe: a cut is
    // judged by the saves of the run that it was recorded in.
    const std::map<std::string, std::string> recordedOldSaves = _oldSaves;
    ASSERT_GT(_oldSaves.size(), 40u);
    EXPECT_EQ(PlayersFiles(), _players);
    ASSERT_TRUE(std::ranges::none_of(_oldSaves, [&](const auto& save) {
        return fs::exists(Mine() + "/" + save.first);
    })) << "the wipe left old saves";
    ASSERT_FALSE(states.Trees.empty());

    // Each call that changes the disk failing once: the first and the last of each kind, and every one but the
    // deletes of the saves between them. The run holds the wipe and tries it again at its quit, or is killed before
    // that, and the next start finds it whole or not at all.
    using Call = PowerCuts::Call;
    std::set<size_t> failing;
    for (const Call kind : {Call::Write, Call::DataSync, Call::SyncFolder, Call::Rename, Call::Unlink}) {
        std::vector<size_t> made;
        for (size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].first == kind) made.push_back(i);
        }
        ASSERT_FALSE(made.empty()) << "the wipe made no call of the kind " << static_cast<int>(kind);
        failing.insert(made.front());
        failing.insert(made.back());
        for (const size_t i : made) {
            if (kind != Call::Unlink || !calls[i].second.starts_with("data/Saves/")) failing.insert(i);
        }
    }
    for (const size_t at : failing) {
        const auto& [kind, path] = calls[at];
        const int skipped =
            static_cast<int>(std::count(calls.begin(), calls.begin() + static_cast<ptrdiff_t>(at), calls[at]));
        const std::string what =
            "the call " + std::to_string(at) + " of kind " + std::to_string(static_cast<int>(kind)) + " on " + path;
        for (const bool isKilled : {false, true}) {
            const auto kill = std::make_shared<test::KillAfterTheFailures>(FolderOfTheDataFolder());
            if (isKilled) BeforeEachLandingStep = kill->Step();
            StartOnThePlayed();
            {
                test::GamePowerCuts refusing(*this, FolderOfTheDataFolder());
                refusing.SeeThroughLink("data/Saves", Reached());
                refusing.FailOnce(kind, path, skipped);
                kill->Watch(&refusing);
                Wipe();
                Quit();
                kill->Watch(nullptr);
            }
            BeforeEachLandingStep = nullptr;
            if (isKilled) {
                ASSERT_TRUE(kill->PutBack()) << what;
            }
            ExpectTheOldGameWholeOrANewOne(what + (isKilled ? ", killed" : ", quit"));
        }
    }

    // The folder as a cut leaves it where the landing's note is not there, before it is made or after it is gone, and
    // at a few moments spread between, where the next start finishes what the note names.
    std::vector<size_t> order(states.Trees.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&](size_t i) { return states.LastMoments[i]; });
    constexpr size_t kMostNoted = 6;
    std::set<size_t> cut;
    for (size_t i = 0; i < kMostNoted; ++i) cut.insert(order[i * (order.size() - 1) / (kMostNoted - 1)]);
    for (size_t i = 0; i < states.Trees.size(); ++i) {
        if (!states.Trees[i].contains("data/" + std::string(platform::kLandingNoteName))) cut.insert(i);
    }
    _oldSaves = recordedOldSaves;
    for (const size_t i : cut) {
        const std::string what = "the state " + std::to_string(i) + " of " + std::to_string(states.Trees.size());
        test::PutInPlace(_played.Path(), FolderOfTheDataFolder());
        PowerCuts::Materialise(states.Trees[i], FolderOfTheDataFolder());
        ExpectTheOldGameWholeOrANewOne(what);
    }
}

INSTANTIATE_TEST_SUITE_P(Reaches, LinkedSavesWipeFaultsTest, testing::Values(Reach::Elsewhere, Reach::DataFolder),
                         ReachName);

// A player who keeps the saves behind a link and, while the game runs, points it at an older copy of them, or puts
// the copy back at the folder's own name, as one who restores a copy of the saves' folder: nothing more lands in the
// copy, and the player is told that this run can't be saved, where the next landing put the run's wallet in the copy
// beside its older records. So too where the copy is kept inside the data folder, which the layer never takes for
// one of its own folders, and where the link is pointed at the data folder itself, which holds files of the game's;
// a link pointed at an empty folder there is as the folder emptied, and is filled with every record.
enum class PutAtSaves { LinkToACopyElsewhere, LinkToACopyInside, LinkToTheDataFolder, LinkToAnEmptyFolder, CopyItself };
class LinkedSavesReplacedTest : public LinkedSaves, public testing::WithParamInterface<PutAtSaves> {};

TEST_P(LinkedSavesReplacedTest, AnOlderCopyPutThereReceivesNothing) {
    const std::string root = Host().DataFolder();
    const platform::TemporaryFolder elsewhere;
    const std::string saves = elsewhere.Path() + "/Saves";
    const bool isInside = GetParam() == PutAtSaves::LinkToACopyInside || GetParam() == PutAtSaves::LinkToAnEmptyFolder;
    const std::string copy = GetParam() == PutAtSaves::LinkToTheDataFolder ? root
                             : isInside                                    ? root + "/Other"
                             : GetParam() == PutAtSaves::CopyItself        ? root + "/Saves"
                                                                           : elsewhere.Path() + "/Saves.old";
    PlayWithSavesMovedTo(saves);
    const std::map<std::string, std::string> played = Records(saves);
    balance::ICurrency& soft = Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId);
    soft.SetAmount(soft.Amount() + 1234);
    StepAndLand();

    fs::remove(root + "/Saves");
    if (GetParam() == PutAtSaves::LinkToAnEmptyFolder) {
        fs::create_directory(copy);
    } else if (GetParam() != PutAtSaves::LinkToTheDataFolder) {
        fs::create_directory(copy);
        for (const auto& [name, bytes] : played) {
            fs::create_directories(fs::path(copy + "/" + name).parent_path());
            std::ofstream(copy + "/" + name, std::ios::binary) << bytes;
        }
    }
    if (GetParam() != PutAtSaves::CopyItself) fs::create_directory_symlink(copy, root + "/Saves");
    const std::map<std::string, std::string> copied = test::FilesOf(copy);
    soft.SetAmount(soft.Amount() + 1234);
    const double coins = soft.Amount();
    StepAndLand();
    Host().Files().WaitForWrites();
    if (GetParam() == PutAtSaves::LinkToAnEmptyFolder) {
        EXPECT_EQ(Host().Files().WriteTrouble(), std::nullopt);
        EXPECT_TRUE(Logs.Claim("made whole again"));
        const std::map<std::string, std::string> filled = Records(copy);
        for (const auto& [name, bytes] : Records(saves)) {
            if (name == "soft.data") continue;
            EXPECT_EQ(filled.contains(name) ? filled.at(name) : "missing", bytes) << name;
        }
        Quit();
        Restart();
        EXPECT_EQ(Soft(), coins);
        return;
    }
    EXPECT_THAT(test::ChangedSince(copied, copy), testing::IsEmpty());
    EXPECT_EQ(Host().Files().WriteTrouble(), std::error_code(ENOTRECOVERABLE, std::generic_category()));
    Logs.Claim("was replaced");
    Logs.Claim("put at its name, as an older copy put back");
    Quit();
    EXPECT_THAT(test::ChangedSince(copied, copy), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Put, LinkedSavesReplacedTest,
                         testing::Values(PutAtSaves::LinkToACopyElsewhere, PutAtSaves::LinkToACopyInside,
                                         PutAtSaves::LinkToTheDataFolder, PutAtSaves::LinkToAnEmptyFolder,
                                         PutAtSaves::CopyItself),
                         [](const testing::TestParamInfo<PutAtSaves>& info) {
                             switch (info.param) {
                                 case PutAtSaves::LinkToACopyElsewhere: return "LinkToACopyElsewhere";
                                 case PutAtSaves::LinkToACopyInside: return "LinkToACopyInsideTheDataFolder";
                                 case PutAtSaves::LinkToTheDataFolder: return "LinkToTheDataFolder";
                                 case PutAtSaves::LinkToAnEmptyFolder: return "LinkToAnEmptyFolderInside";
                                 case PutAtSaves::CopyItself: return "TheCopyItself";
                             }
                             return "";
                         });

// The data folder's own mkdir fails with this error, while it is set: as on a full disk, or in a parent folder that
// the game may not change.
struct FolderRefusal {
    std::string Folder;
    std::atomic<int> Error = 0;
};
FolderRefusal refusedFolder;

const platform::SystemCalls kRefusingTheFolder = test::RealCallsBut([](platform::SystemCalls& calls) {
    calls.MakeFolder = [](const char* path, mode_t mode) {
        if (refusedFolder.Error != 0 && refusedFolder.Folder == path) {
            errno = refusedFolder.Error;
            return -1;
        }
        return platform::RealSystemCalls().MakeFolder(path, mode);
    };
});

struct UnmadeCase {
    const char* Name;
    // What keeps the folder from being made again: a record longer than any, which the start could not hold, or
    // the error of the folder's mkdir.
    int MkdirError;
    std::error_code Trouble;
    const char* Told;
    const char* Logged;
};

class FolderNotMadeAgainTest : public test::GameTest, public testing::WithParamInterface<UnmadeCase> {
protected:
    void SetUp() override {
        refusedFolder.Error = 0;
        refusedFolder.Folder = Host().DataFolder();
        LandThrough(kRefusingTheFolder);
    }
    void TearDown() override { refusedFolder.Error = 0; }
};

// A played game whose data folder goes in play and cannot be made again whole makes none and holds its saves: the
// player is told the true cause, by the notice and by the HUD's mark, with the words that the same cause has
// elsewhere, and the log names it.
TEST_P(FolderNotMadeAgainTest, TellsThePlayerWhy) {
    const UnmadeCase& c = GetParam();
    const std::string root = Host().DataFolder();
    const std::string moved = root + ".moved";
    Boot();
    StepSeconds(61);
    Quit();
    if (c.MkdirError == 0) {
        fs::create_directories(root + "/Saves_BK_x");
        std::ofstream(root + "/Saves_BK_x/Huge.data") << std::string(platform::kMostRecordBytes + 1, 'x');
    }
    Restart();
    StepAndLand();
    ASSERT_EQ(Host().Files().WriteTrouble(), std::nullopt);
    std::vector<std::string> toasts;
    Get<ui::ShowNotificationSignal>().AddListener(this, [&](const ui::ToastPtr& toast) {
        if (toast->Message.find("saved") != std::string::npos) toasts.push_back(toast->Message);
    });

    refusedFolder.Error = c.MkdirError;
    fs::rename(root, moved);
    balance::ICurrency& soft = Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId);
    soft.SetAmount(soft.Amount() + 1234);
    StepAndLand();
    EXPECT_EQ(Host().Files().WriteTrouble(), c.Trouble);
    EXPECT_FALSE(fs::exists(root));
    EXPECT_TRUE(Logs.Contains(c.Logged));
    StepSeconds(4);
    TapSaveTroubleMark();
    EXPECT_THAT(toasts, testing::ElementsAre(c.Told, c.Told));
    std::error_code ignored;
    fs::remove_all(moved, ignored);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FolderNotMadeAgainTest,
    testing::Values(UnmadeCase{"ARecordLongerThanAny",
                               0,
                               {EFBIG, platform::UnreadableFileCategory()},
                               "Progress can't be saved: \"Saves_BK_x/Huge.data\" in the game's folder can't be read.",
                               "Huge.data could not be read (File too large)"},
                    UnmadeCase{"AFullDisk",
                               ENOSPC,
                               {ENOSPC, std::generic_category()},
                               "Progress can't be saved: the device's storage is full.",
                               "cannot be made again: No space left on device"},
                    UnmadeCase{"NoRightToMakeTheFolder",
                               EACCES,
                               {EACCES, std::generic_category()},
                               "Progress can't be saved: the game's folder is read-only.",
                               "cannot be made again: Permission denied"}),
    [](const testing::TestParamInfo<UnmadeCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace orbika::app
