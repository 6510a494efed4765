#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <system_error>
#include <thread>

#include "app/content.h"
#include "balance/api/currencies.h"
#include "crew/api/crew_station.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "platform/device.h"
#include "platform/disk.h"
#include "platform/folders.h"
#include "platform/landing_note.h"
#include "platform/lock_file.h"
#include "platform/services/services.h"
#include "shop/api/shop_signals.h"
#include "shop/loot_boxes/loot_box_service.h"
#include "shop/ui/chest_tiles.h"
#include "shop/ui/purchase_popups.h"
#include "shop/ui/shop_window.h"
#include "support/game_test.h"

namespace orbika::app {
namespace {

namespace fs = std::filesystem;

using platform::RealSystemCalls;

const std::string kSaves = "Saves";

// What the disk refuses, as the writer thread reads it.
struct Refusal {
    // Every write, mkdir, rename and delete fails with it.
    std::atomic<int> Error = 0;
    // Only writes fail, as on a disk that is full: files and folders may still be made and renamed.
    std::atomic<bool> IsFull = false;
    // The next this many mkdirs fail with EIO.
    std::atomic<int> FailingMkdirs = 0;
    // A file that cannot be replaced, as one made immutable: the renames onto it fail, and nothing else does.
    std::atomic<const char*> Immutable = nullptr;
    // The data folder itself cannot be made, as on a full disk.
    std::atomic<bool> RefusesRoot = false;
    // No file takes a second name: every link fails with it, as on a FAT or exFAT stick, or a share that has none.
    std::atomic<int> LinkError = 0;
    // No folder can be synced: every sync of one fails with it, as on a file system that has no such sync.
    std::atomic<int> FolderSyncError = 0;
    std::string Root;
    // The twins of notifications.json that were opened, and whether one was opened on the main thread.
    std::atomic<int> ScheduleWrites = 0;
    std::atomic<bool> WroteScheduleOnMain = false;
    std::thread::id Main;
};

Refusal& Refused() {
    static Refusal refusal;
    return refusal;
}

int Refuse(int error) {
    errno = error;
    return -1;
}

bool IsRefused() { return Refused().Error != 0 && !Refused().IsFull; }

const platform::SystemCalls kRefusing{
    .Open =
        [](const char* path, int flags, mode_t mode) {
            if ((flags & O_CREAT) && IsRefused()) return Refuse(Refused().Error);
            if (std::string_view(path).ends_with("notifications.json.unfinished")) {
                ++Refused().ScheduleWrites;
                if (std::this_thread::get_id() == Refused().Main) Refused().WroteScheduleOnMain = true;
            }
            return RealSystemCalls().Open(path, flags, mode);
        },
    .Write = [](int file, const void* bytes, size_t count) -> ssize_t {
        if (Refused().Error != 0) return Refuse(Refused().Error);
        return RealSystemCalls().Write(file, bytes, count);
    },
    .DataSync = RealSystemCalls().DataSync,
    .SyncFolder =
        [](int folder) {
            if (Refused().FolderSyncError != 0) return Refuse(Refused().FolderSyncError);
            return RealSystemCalls().SyncFolder(folder);
        },
    .Rename =
        [](const char* from, const char* to) {
            if (IsRefused()) return Refuse(Refused().Error);
            if (const char* immutable = Refused().Immutable; immutable && std::string_view(to).ends_with(immutable)) {
                return Refuse(EPERM);
            }
            return RealSystemCalls().Rename(from, to);
        },
    .Unlink =
        [](const char* path) {
            if (IsRefused()) return Refuse(Refused().Error);
            return RealSystemCalls().Unlink(path);
        },
    .MakeFolder =
        [](const char* path, mode_t mode) {
            if (Refused().RefusesRoot && path == Refused().Root) return Refuse(ENOSPC);
            if (Refused().FailingMkdirs > 0) {
                --Refused().FailingMkdirs;
                return Refuse(EIO);
            }
            if (Refused().Error != 0) return Refuse(Refused().Error);
            return RealSystemCalls().MakeFolder(path, mode);
        },
    .RemoveFolder =
        [](const char* path) {
            if (IsRefused()) return Refuse(Refused().Error);
            return RealSystemCalls().RemoveFolder(path);
        },
    .Lock = RealSystemCalls().Lock,
    .Link =
        [](const char* from, const char* to) {
            if (Refused().LinkError != 0) return Refuse(Refused().LinkError);
            return RealSystemCalls().Link(from, to);
        },
};

// The files of a folder at any depth, by when each was last replaced: but for the twins of a try that failed, the
// journals of the outside services, which are kept as long as the disk takes them, and the lock's own files.
std::map<std::string, std::pair<ino_t, std::int64_t>> FilesOn(const std::string& folder) {
    std::map<std::string, std::pair<ino_t, std::int64_t>> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().native();
        const std::string name = entry.path().lexically_relative(folder);
        if (!entry.is_regular_file() || path.ends_with(platform::kUnfinishedSuffix) || name.starts_with("journal/") ||
            platform::IsLockFileName(name)) {
            continue;
        }
        struct stat status {};
        stat(path.c_str(), &status);
        found[name] = {status.st_ino, status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec};
    }
    return found;
}

class RefusingDiskTest : public test::GameTest {
protected:
    void SetUp() override {
        Refused().Error = 0;
        Refused().IsFull = false;
        Refused().FailingMkdirs = 0;
        Refused().ScheduleWrites = 0;
        Refused().WroteScheduleOnMain = false;
        Refused().Main = std::this_thread::get_id();
        Refused().RefusesRoot = false;
        Refused().Immutable = nullptr;
        Refused().LinkError = 0;
        Refused().FolderSyncError = 0;
        Refused().Root = Host().DataFolder();
        LandThrough(kRefusing);
    }
    void TearDown() override {
        Refused().Error = 0;
        Refused().Immutable = nullptr;
        Refused().RefusesRoot = false;
        Refused().LinkError = 0;
        Refused().FolderSyncError = 0;
    }

    bool Shows(std::string_view words) {
        for (const Ref<Text>& text : FindComponents<Text>()) {
            if (text->PlainText().find(words) != std::string::npos) return true;
        }
        return false;
    }
    // As StepUntil, each frame waiting for the writer's try of what it saved, which hand-stepped frames outrun.
    bool LandUntil(const std::function<bool()>& condition, double seconds) {
        for (; seconds > 0 && !condition(); seconds -= kFrame) StepAndLand();
        return condition();
    }
    // Plays on until the saves have landed, and finds them on the disk.
    void ExpectSavesLand() {
        // The writer tries again on a timer of its own, which the frames of a test outrun; and what the last frames
        // saved is tried first, lest the trouble that its try meets go unseen.
        Host().Files().WaitForWrites();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Host().Files().WriteTrouble() && std::chrono::steady_clock::now() < until) {
            StepFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_FALSE(Host().Files().WriteTrouble());
        Host().Files().WaitForWrites();
        const std::string& root = Host().DataFolder();
        EXPECT_TRUE(fs::is_regular_file(root + "/device_id"));
        EXPECT_TRUE(fs::is_regular_file(root + "/preferences.json"));
        EXPECT_FALSE(Host().Files().ListFiles(kSaves).empty());
        EXPECT_TRUE(fs::is_directory(root + "/" + kSaves));
    }
    void ExpectAStartToPlayOn(int error, std::string_view told);
    // A played game whose data folder is gone and cannot be made again starts, reaches the station and holds its saves
    // as on a full disk. Returns the folder.
    std::string StartWhereTheFolderCannotBeMade() {
        const std::string root = Host().DataFolder();
        Relaunch();
        Quit();
        fs::remove_all(root);
        Refused().RefusesRoot = true;
        Relaunch();
        Boot();
        const std::error_code full(ENOSPC, std::generic_category());
        EXPECT_TRUE(LandUntil([&] { return Host().Files().WriteTrouble() == full; }, 10));
        return root;
    }
    // Plays a minute and quits, so that the folder holds what a played game leaves.
    void Play() {
        Boot();
        StepSeconds(61);
        Quit();
        Host().Files().WaitForWrites();
    }
};

// The station is reached on a disk that refuses the start's writes, nothing of the data folder is replaced, the
// player reads why, and with room again everything lands: the device keeps the id that it was given.
void RefusingDiskTest::ExpectAStartToPlayOn(int error, std::string_view told) {
    const std::string root = Host().DataFolder();
    auto before = FilesOn(root);
    Refused().IsFull = error == ENOSPC;
    Refused().Error = error;
    Relaunch();
    const std::string id = Host().Device().UniqueId;

    Boot();
    EXPECT_TRUE(LandUntil([&] { return Shows(told); }, 10));
    EXPECT_EQ(Host().Files().WriteTrouble(), std::error_code(error, std::generic_category()));
    EXPECT_EQ(FilesOn(root), before);

    Refused().Error = 0;
    ExpectSavesLand();
    EXPECT_TRUE(StepUntil([&] { return Shows("Progress is being saved again"); }, 10));
    Restart();
    EXPECT_EQ(Host().Device().UniqueId, id);
}

TEST_F(RefusingDiskTest, AFirstStartOnAFullDiskPlaysOnAndLandsOnceThereIsRoom) {
    // What the fixture leaves of the tutorials, without the device id that its host made up.
    Relaunch();
    Quit();
    Host().Files().WaitForWrites();
    ASSERT_TRUE(fs::remove(Host().DataFolder() + "/device_id"));
    ExpectAStartToPlayOn(ENOSPC, "the device's storage is full");
}

TEST_F(RefusingDiskTest, AStartInAFolderMadeReadOnlyPlaysOnAndLandsOnceItIsWritable) {
    Play();
    ExpectAStartToPlayOn(EROFS, "the game's folder is read-only");
}

// The folders of a played game that are gone, and whose first mkdir fails, are made by a later try.
TEST_F(RefusingDiskTest, AStartWhoseFoldersCannotBeMadeOnceReachesTheStation) {
    Play();
    fs::remove_all(Host().DataFolder() + "/" + kSaves);
    fs::remove_all(Host().DataFolder() + "/RemoteConfigs");
    Refused().FailingMkdirs = 1;
    Relaunch();

    Boot();
    ExpectSavesLand();
    EXPECT_EQ(Refused().FailingMkdirs, 0) << "the folders were made outside the landing";
}

// A first start whose data folder cannot be made yet reaches the station, and a later try makes the folder once the
// disk lets it: what waited lands in it, and it is locked against a second game from then on.
TEST_F(RefusingDiskTest, ADataFolderThatCannotBeMadeYetIsMadeAndLockedOnceTheDiskLets) {
    const std::string root = StartWhereTheFolderCannotBeMade();
    StepSeconds(3);
    EXPECT_FALSE(fs::exists(root));

    Refused().RefusesRoot = false;
    ExpectSavesLand();
    StepSeconds(2);
    const platform::Disk disk(RealSystemCalls(), false);
    EXPECT_THAT([&] { platform::FolderLock second(root, disk); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("another game is already running")));
}

// A data folder kept on a disk that lacks a call which the game uses and can do without: files that take no second
// name, as a FAT or exFAT stick that carries the game from one machine to another or a share without them, and
// folders that cannot be synced, as a virtual machine's shared folder. The game saves there as anywhere, a played
// game's progress reaches the next start, and a second game on the folder is still kept out.
struct LackingDisk {
    const char* Name;
    std::atomic<int> Refusal::*Lacks;
    int Error;
};

TEST_F(RefusingDiskTest, AGameOnADiskThatLacksACallSavesItsProgress) {
    LandThrough(kRefusing, /*waitsForDisk=*/true);
    for (const LackingDisk& disk : {LackingDisk{"no links", &Refusal::LinkError, EPERM},
                                    LackingDisk{"no links on a share", &Refusal::LinkError, EOPNOTSUPP},
                                    LackingDisk{"no folder syncs", &Refusal::FolderSyncError, EINVAL}}) {
        SCOPED_TRACE(disk.Name);
        Play();
        Refused().*disk.Lacks = disk.Error;
        Relaunch();
        Boot();
        Get<balance::ICurrencyBalance>().GetCurrency(balance::HardCurrency::kId).SetAmount(1234);
        StepAndLand();
        ExpectSavesLand();
        const platform::Disk real(RealSystemCalls(), false);
        EXPECT_THAT([&] { platform::FolderLock second(Host().DataFolder(), real); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("another game is already running")));
        Restart();
        EXPECT_EQ(Get<balance::ICurrencyBalance>().GetCurrency(balance::HardCurrency::kId).Amount(), 1234);
        Refused().*disk.Lacks = 0;
        Quit();
    }
}

// A second game that makes and locks the folder first finds nothing of this one's there: this game keeps what it
// saves held and tells why, for the rest of its run, also once the other game has ended.
TEST_F(RefusingDiskTest, AGameWhoseFolderAnotherGameLockedFirstKeepsItsSavesHeldForTheRestOfItsRun) {
    const std::string root = StartWhereTheFolderCannotBeMade();

    // The other game's calls make the folder, which this one's still may not.
    std::optional<platform::TestHost> other(std::in_place, root);
    other->Files().WaitForWrites();
    const auto others = FilesOn(root);
    const std::error_code inUse(EWOULDBLOCK, std::generic_category());
    EXPECT_TRUE(LandUntil([&] { return Host().Files().WriteTrouble() == inUse; }, 10));
    other.reset();
    Refused().RefusesRoot = false;
    StepSeconds(2);
    // What the quit saves waits too; that game has ended, and this one must be started again.
    Quit();
    EXPECT_EQ(Host().Files().WriteTrouble(), std::error_code(EOWNERDEAD, std::generic_category()));
    EXPECT_EQ(FilesOn(root), others);
    EXPECT_FALSE(fs::exists(root + "/" + kSaves));
}

// What a chest's opening changes: the gems paid, the cash won, the chest's openings and each member's cards.
struct Opened {
    double Gems = 0;
    double Cash = 0;
    int Openings = 0;
    std::map<std::string, int> Cards;
    bool operator==(const Opened&) const = default;
};

void PrintTo(const Opened& opened, std::ostream* out) {
    *out << opened.Gems << " gems, " << opened.Cash << " cash, " << opened.Openings << " openings, "
         << opened.Cards.size() << " members:";
    for (const auto& [id, cards] : opened.Cards) *out << " " << id << "=" << cards;
}

// A gold chest bought with gems whose landing failed after its note, with the crew's cards moved into place and
// neither the chest's record nor the gems paid, and then a start in the folder made read-only: the start shows the
// chest wholly bought, where it showed the cards without the payment or the opening, and once the folder takes
// writes in play, the chest lands whole before what the run saved after it, and once: the next start finds the gems
// paid once, the chest opened once and its cards, with the cash of a later change.
TEST_F(RefusingDiskTest, AReadOnlyStartAfterAChestThatFailedAfterItsNoteShowsItWholeAndLandsItFirst) {
    Play();
    Restart();
    const auto state = [&] {
        const auto amount = [&](const char* id) { return Get<balance::ICurrencyBalance>().GetCurrency(id).Amount(); };
        Opened opened{.Gems = amount(balance::HardCurrency::kId), .Cash = amount(balance::SoftCurrency::kId)};
        for (const shop::LootBoxConfig& config : Get<shop::LootBoxService>().GetLootBoxCatalogue()) {
            if (config.TypeOfChest == shop::EChestType::Gold)
                opened.Openings = Get<shop::LootBoxService>().GetSave(config)->LimitedIndex;
        }
        for (const crew::CrewMemberPtr& member : Get<crew::CrewStation>().GetAllCrew())
            opened.Cards[member->Id] = member->CardAmount;
        return opened;
    };
    Get<balance::ICurrencyBalance>().GetCurrency(balance::HardCurrency::kId).SetAmount(1000);
    StepAndLand();
    const Opened before = state();

    // Of the chest's records, the crew's lands first, and the chest's own next cannot.
    Refused().Immutable = "/Saves/LootBoxSaveData.data";
    Get<shop::OpenShopRequestSignal>().Dispatch({});
    StepSeconds(1.5);
    FindComponent<shop::ShopWindowView>()
        ->GetObject()
        .FindDescendant("GoldChest")
        ->GetComponentInChildren<shop::LootBoxView>()
        ->OnLootBoxClickHandler();
    StepSeconds(1);
    ASSERT_TRUE(FindComponent<shop::PurchaseConfirmationPopupWindow>());
    FindComponent<shop::PurchaseConfirmationPopupWindow>()->OnSingleTry();
    StepAndLand();
    const Opened bought = state();
    ASSERT_EQ(bought.Gems, before.Gems - 90);
    ASSERT_GT(bought.Cash, before.Cash);
    ASSERT_EQ(bought.Openings, before.Openings + 1);
    ASSERT_NE(bought.Cards, before.Cards);
    const std::string note = Host().DataFolder() + "/" + std::string(platform::kLandingNoteName);
    ASSERT_TRUE(fs::exists(note));
    Quit();
    ASSERT_TRUE(fs::exists(note));

    Refused().Immutable = nullptr;
    Refused().Error = EROFS;
    Restart();
    EXPECT_EQ(state(), bought);
    EXPECT_EQ(Host().Files().WriteTrouble(), std::error_code(EROFS, std::generic_category()));
    // Saved again as read, at a save point, with a later change of one of the chest's records.
    StepSeconds(61);
    Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId).SetAmount(bought.Cash + 1);
    StepAndLand();
    EXPECT_TRUE(fs::exists(note));

    Refused().Error = 0;
    ExpectSavesLand();
    EXPECT_FALSE(fs::exists(note));
    Opened after = bought;
    after.Cash = bought.Cash + 1;
    EXPECT_EQ(state(), after);
    Restart();
    EXPECT_EQ(state(), after);
}

// A start cancels each notification that the last quit scheduled: however often that changes the schedule, it lands
// once a frame at most, and never on the main thread.
TEST_F(RefusingDiskTest, AStartWritesTheScheduleOfNotificationsOnceAFrameAtMostOffTheMainThread) {
    Play();
    ASSERT_FALSE(Host().Services().Notifications.Scheduled().empty());
    Refused().ScheduleWrites = 0;
    Relaunch();
    int landed = 0;
    while (!IsBooted()) {
        StepFrames();
        Host().Files().WaitForWrites();
        ASSERT_LE(Refused().ScheduleWrites - landed, 1);
        landed = Refused().ScheduleWrites;
    }
    StepSeconds(2);
    Host().Files().WaitForWrites();
    EXPECT_GE(Refused().ScheduleWrites, 1);
    EXPECT_FALSE(Refused().WroteScheduleOnMain);
    EXPECT_TRUE(Host().Services().Notifications.Scheduled().empty());
    EXPECT_EQ(Host().Files().Read("notifications.json"), "{\"scheduled\":[]}\n");
}

}  // namespace
}  // namespace orbika::app
