#include <fcntl.h>
#include <gmock/gmock.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "balance/api/currencies.h"
#include "engine/canvas/layout.h"
#include "engine/input/tap_targets.h"
#include "engine/scene/scene.h"
#include "missions/model/missions_service.h"
#include "persistence/api/config_storage.h"
#include "persistence/api/save_service.h"
#include "persistence/saves/save_trouble_notice.h"
#include "platform/disk.h"
#include "platform/files.h"
#include "platform/preferences.h"
#include "support/game_test.h"
#include "support/station_test.h"
#include "support/system_calls.h"
#include "ui/api/toasts.h"

namespace orbika::app {
namespace {

test::ReadRefusal& refused = test::refusedRead;
const platform::SystemCalls& kRefusingARead = test::RefusingARead();

std::string BytesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

enum class Record { Wallet, Preferences, Tutorials };

struct UnreadableCase {
    const char* Name;
    Record Unread;
    int Error;
    bool AtOpen;
};

const char* FileOf(Record record) {
    switch (record) {
        case Record::Wallet: return "Saves/soft.data";
        case Record::Preferences: return "preferences.json";
        case Record::Tutorials: return "Saves/tutorials_data.data";
    }
    return "";
}

// A game whose every start reads through the table that refuses the reads that `refused` names; none at first, nor
// once the test has ended.
template <typename Game>
class Refusing : public Game {
protected:
    void SetUp() override {
        RefuseNothing();
        this->LandThrough(kRefusingARead);
    }
    void TearDown() override { RefuseNothing(); }

    static void RefuseNothing() { test::RefuseNoRead(); }
    // From the next start on, the file's reads fail.
    void Refuse(const std::string& file, int error, bool atOpen) {
        test::RefuseARead(this->Host().DataFolder() + "/" + file, error, atOpen);
    }
};

class RefusedReadTest : public Refusing<test::GameTest> {
protected:
    balance::ICurrency& Soft() { return Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId); }
};

class UnreadableFilesTest : public RefusedReadTest, public testing::WithParamInterface<UnreadableCase> {};

constexpr double kPlayersCoins = 99'265;
constexpr const char* kPlayersMark = "a player's mark";

// A save or the preferences that the game may not read, or whose read fails, are no damage: the game plays on from
// their defaults, tells the player that progress can't be saved and which file can't be read, and writes nothing over
// that file all run long, nor anything around it; the next start that can read it finds the game as it was before.
TEST_P(UnreadableFilesTest, AFileThatCannotBeReadIsNeverWrittenOverAndReadsAgainLater) {
    const UnreadableCase& c = GetParam();
    const bool isWallet = c.Unread == Record::Wallet;
    const bool isPreferences = c.Unread == Record::Preferences;
    Boot();
    Soft().SetAmount(kPlayersCoins);
    Host().Preferences().SetInt(kPlayersMark, 7);
    StepAndLand();
    Quit();
    const std::string path = Host().DataFolder() + "/" + FileOf(c.Unread);
    const std::string before = BytesOf(path);
    ASSERT_FALSE(before.empty());

    Refuse(FileOf(c.Unread), c.Error, c.AtOpen);
    Relaunch();
    Boot();
    // Its load says what befell it, and why: no damage.
    if (isWallet) {
        EXPECT_TRUE(Logs.Contains(
            fmt::format("Can't read save data: {}. Error Cannot read {}: {}", path, path, std::strerror(c.Error))));
    }
    EXPECT_FALSE(Logs.Contains("Can't parse save data: " + path));
    EXPECT_TRUE(Logs.Claim(fmt::format("Cannot read {}: {}", path, std::strerror(c.Error))));
    EXPECT_EQ(Soft().Amount() == kPlayersCoins, !isWallet);
    EXPECT_EQ(Host().Preferences().HasKey(kPlayersMark), !isPreferences);
    EXPECT_EQ(Host().Files().WriteTrouble(), std::error_code(c.Error, platform::UnreadableFileCategory()));

    // The player is told once the boot's screens are gone, and the HUD marks it for the rest of the run: a tap tells
    // it again.
    std::vector<std::string> toasts;
    Get<ui::ShowNotificationSignal>().AddListener(this, [&](const ui::ToastPtr& toast) {
        if (toast->Message.find("saved") != std::string::npos) toasts.push_back(toast->Message);
    });
    StepSeconds(4);
    TapSaveTroubleMark();
    const std::string told =
        fmt::format("Progress can't be saved: \"{}\" in the game's folder can't be read.", FileOf(c.Unread));
    EXPECT_THAT(toasts, testing::ElementsAre(told, told));

    // Play changes both records, through a save point and the quit.
    Soft().SetAmount(Soft().Amount() + 10);
    const double played = Soft().Amount();
    Host().Preferences().SetInt("a later mark", 1);
    StepSeconds(61);
    Quit();
    EXPECT_EQ(BytesOf(path), before);
    EXPECT_FALSE(std::filesystem::exists(path + std::string(platform::kUnfinishedSuffix)));

    refused.Error = 0;
    Restart();
    EXPECT_NE(played, kPlayersCoins);
    EXPECT_EQ(Soft().Amount(), kPlayersCoins);
    EXPECT_EQ(Host().Preferences().GetInt(kPlayersMark), 7);
    EXPECT_FALSE(Host().Preferences().HasKey("a later mark"));
    EXPECT_EQ(Host().Files().WriteTrouble(), std::nullopt);
    StepSeconds(4);
    Layout::Flush();
    EXPECT_FALSE(FindTapPoint(FindComponent<persistence::SaveTroubleMarkView>()->GetObject()));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableFilesTest,
                         testing::Values(UnreadableCase{"AWalletWithoutTheRightToOpenIt", Record::Wallet, EACCES, true},
                                         UnreadableCase{"AWalletWhoseReadFails", Record::Wallet, EIO, false},
                                         UnreadableCase{"PreferencesWithoutTheRightToOpenThem", Record::Preferences,
                                                        EACCES, true},
                                         UnreadableCase{"PreferencesWhoseReadFails", Record::Preferences, EIO, false},
                                         UnreadableCase{"ATutorialListWhoseReadFails", Record::Tutorials, EIO, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The notice names the file so that the player can give the game the right to it. A player who does so in play
// reads it no longer: the run still saves nothing, as it played from the file's defaults, and the player is told that
// this run can't be saved and the game must be started again, where the notice kept saying that the file can't be
// read, the run played on after the fix was lost at the quit without a word, and the next start offered its claims
// again.
TEST_F(RefusedReadTest, AFileThatReadsAgainInPlayTellsThePlayerToStartAgain) {
    Boot();
    Soft().SetAmount(kPlayersCoins);
    StepAndLand();
    Quit();
    Refuse(FileOf(Record::Wallet), EACCES, true);
    Relaunch();
    Boot();
    EXPECT_TRUE(Logs.Claim("Cannot read"));
    std::vector<std::string> toasts;
    Get<ui::ShowNotificationSignal>().AddListener(this, [&](const ui::ToastPtr& toast) {
        if (toast->Message.find("saved") != std::string::npos) toasts.push_back(toast->Message);
    });
    StepSeconds(4);
    ASSERT_EQ(toasts.size(), 1u);

    // The player gives the right back and plays on: a change saves in its frame.
    refused.Error = 0;
    Host().Preferences().SetInt("a later mark", 1);
    StepAndLand();
    StepSeconds(4);
    TapSaveTroubleMark();
    ASSERT_GE(toasts.size(), 2u);
    EXPECT_THAT(toasts.back(), testing::HasSubstr("Start the game again"));
}

struct HoldingCase {
    const char* Name;
    // The record that cannot be read, or a folder of them that the game may not enter.
    const char* Unread;
};

// The records that a claim and an upgrade change together: the wallet, the chapters of the missions and the module's
// level.
class SavesAroundAnUnreadRecordTest : public Refusing<test::StationTest>,
                                      public testing::WithParamInterface<HoldingCase> {
protected:
    struct Story {
        double Coins = 0;
        int Chapter = 0;
        int PowerLevel = 0;
        bool operator==(const Story&) const = default;
    };

    missions::MissionsService& Missions() { return Get<missions::MissionsService>(); }
    station::ModulePtr Power() { return Modules().FirstOfType(station::EModuleType::PowerModule); }
    Story Now() { return {Cash().Amount(), Missions().NumberChapter().value_or(0), Power()->Level()}; }

    // Two chapters claimed, which pay into the wallet, and an upgrade paid for from it and finished.
    void Play() {
        for (int claim = 0; claim < 2; ++claim) {
            Missions().CompleteAllMissions(missions::ETimePeriodMission::Chapter, true);
            Missions().ClaimGroupReward(Missions().Chapters().Group(), "");
            StepFrames();
        }
        ASSERT_TRUE(StartUpgrade(Power()));
        StepFrames();
        FinishTimer(Power());
        StepFrames(3);
    }
};

// While a record that the start could not read is kept as it stands, nothing of the run is saved around it, whichever
// record the claims and the upgrade changed: the start that can read it again finds the game as it was before that
// run, never the wallet of the run beside the old chapters or the old wallet beside the run's upgrade, and the same
// claims then pay once.
TEST_P(SavesAroundAnUnreadRecordTest, NothingIsSavedAroundARecordThatCouldNotBeRead) {
    const HoldingCase& c = GetParam();
    Boot();
    Cash().SetAmount(kPlayersCoins);
    Host().Preferences().SetInt(kPlayersMark, 7);
    StepAndLand();
    const Story before = Now();
    Quit();
    ASSERT_TRUE(std::filesystem::exists(Host().DataFolder() + "/" + c.Unread));

    Refuse(c.Unread, EACCES, true);
    Relaunch();
    Boot();
    ASSERT_TRUE(Host().Files().WriteTrouble());
    ASSERT_EQ(Host().Files().WriteTrouble()->category(), platform::UnreadableFileCategory());
    Play();
    const Story played = Now();
    EXPECT_NE(played.Chapter, before.Chapter);
    EXPECT_NE(played.PowerLevel, before.PowerLevel);
    Host().Preferences().SetInt("a later mark", 1);
    StepSeconds(61);
    StepAndLand();
    EXPECT_EQ(Host().Files().WriteTrouble()->category(), platform::UnreadableFileCategory());
    Quit();

    refused.Error = 0;
    Restart();
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(Host().Preferences().GetInt(kPlayersMark), 7);
    EXPECT_FALSE(Host().Preferences().HasKey("a later mark"));
    EXPECT_EQ(Host().Files().WriteTrouble(), std::nullopt);

    Play();
    const Story again = Now();
    EXPECT_EQ(again.Chapter, played.Chapter);
    StepAndLand();
    Restart();
    EXPECT_EQ(Now(), again);
}

INSTANTIATE_TEST_SUITE_P(Cases, SavesAroundAnUnreadRecordTest,
                         testing::Values(HoldingCase{"TheWallet", "Saves/soft.data"},
                                         HoldingCase{"TheChapters", "Saves/ChapterMissions.data"},
                                         HoldingCase{"TheChaptersPlayed", "Saves/ChaptersPlayed.data"},
                                         HoldingCase{"TheChapterNumber", "Saves/ChapterNumber.data"},
                                         HoldingCase{"TheDay", "Saves/DailyMission.data"},
                                         HoldingCase{"TheWeek", "Saves/WeeklyMission.data"},
                                         HoldingCase{"TheLeave", "Saves/OfflineTime.data"},
                                         HoldingCase{"TheCrewClock", "Saves/CrewTime.data"},
                                         HoldingCase{"TheGenerators", "Saves/Resource Generators.data"},
                                         HoldingCase{"ThePreferences", "preferences.json"},
                                         HoldingCase{"AFolderOfSavesThatCannotBeEntered", "Saves/"}),
                         [](const auto& info) { return std::string(info.param.Name); });

class EarlySavesAroundAnUnreadRecordTest : public Refusing<test::StationTest>,
                                           public testing::WithParamInterface<HoldingCase> {};

// The boot saves some records before it reads the others (the generators after the catch-up of the time away spent
// their power): while a record that the start reads later cannot be read, none of them lands either, so that the start
// which can read it counts the time away once. The folder is as it was after the boot, a kill then, and the quit.
TEST_P(EarlySavesAroundAnUnreadRecordTest, NothingTheBootSavesLandsBeforeItKnowsARecordCannotBeRead) {
    const HoldingCase& c = GetParam();
    Boot();
    Cash().SetAmount(kPlayersCoins);
    StepSeconds(30);
    StepAndLand();
    Quit();
    const std::map<std::string, std::string> before = test::FilesOf(Host().DataFolder());
    ASSERT_TRUE(before.contains(c.Unread));

    Refuse(c.Unread, EACCES, true);
    Restart(3 * 3600);
    Host().Files().WaitForWrites();
    ASSERT_TRUE(Host().Files().WriteTrouble());
    EXPECT_EQ(Host().Files().WriteTrouble()->category(), platform::UnreadableFileCategory());
    EXPECT_THAT(test::ChangedSince(before, Host().DataFolder()), testing::IsEmpty());
    Quit();
    EXPECT_THAT(test::ChangedSince(before, Host().DataFolder()), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, EarlySavesAroundAnUnreadRecordTest,
                         testing::Values(HoldingCase{"TheChapters", "Saves/ChapterMissions.data"},
                                         HoldingCase{"TheWallet", "Saves/soft.data"},
                                         HoldingCase{"TheTutorials", "Saves/tutorials_data.data"},
                                         HoldingCase{"TheChaptersPlayed", "Saves/ChaptersPlayed.data"},
                                         HoldingCase{"TheDay", "Saves/DailyMission.data"},
                                         HoldingCase{"TheWeek", "Saves/WeeklyMission.data"},
                                         HoldingCase{"TheLeave", "Saves/OfflineTime.data"},
                                         HoldingCase{"TheCrewClock", "Saves/CrewTime.data"},
                                         HoldingCase{"TheGenerators", "Saves/Resource Generators.data"},
                                         HoldingCase{"ThePreferences", "preferences.json"}),
                         [](const auto& info) { return std::string(info.param.Name); });

class LateReadOfAnUnreadRecordTest : public Refusing<test::StationTest> {};

// A record that the start's look could not read and that the boot never reads, as that of a module not yet built,
// lets what the boot saves land at the boot's end; the module built in play reads it, and from that read on nothing
// lands. The start that can read it again finds the game as the read left it, without the module.
TEST_F(LateReadOfAnUnreadRecordTest, ARecordFirstReadInPlayHoldsWhatIsSavedFromThatReadOn) {
    const char* record = "Saves/food-module-0.data";
    Boot();
    Cash().SetAmount(kPlayersCoins);
    StepAndLand();
    Quit();
    const std::map<std::string, std::string> before = test::FilesOf(Host().DataFolder());
    ASSERT_FALSE(before.contains(record));
    Host().Files().Write(record, "{}");

    // Hours away, so that the boot's catch-up saves the generators.
    Refuse(record, EACCES, true);
    Restart(3 * 3600);
    Host().Files().WaitForWrites();
    EXPECT_EQ(Host().Files().WriteTrouble(), std::nullopt);
    EXPECT_THAT(test::ChangedSince(before, Host().DataFolder()), testing::Contains("Saves/Resource Generators.data"));
    // What pays for the module lands before it is built.
    Cash().SetAmount(1e9);
    StepAndLand();
    const std::map<std::string, std::string> booted = test::FilesOf(Host().DataFolder());
    const double coins = Cash().Amount();

    station::APreviewModuleView& preview = Choose(station::EModuleType::FoodModule);
    DragTo(preview, {1, 1});
    ASSERT_TRUE(Confirm(preview));
    ASSERT_LT(Cash().Amount(), coins);
    StepSeconds(61);
    StepAndLand();
    ASSERT_TRUE(Host().Files().WriteTrouble());
    EXPECT_EQ(Host().Files().WriteTrouble()->category(), platform::UnreadableFileCategory());
    EXPECT_EQ(Host().Files().UnreadName(), record);
    Quit();
    EXPECT_THAT(test::ChangedSince(booted, Host().DataFolder()), testing::IsEmpty());

    refused.Error = 0;
    Restart();
    EXPECT_EQ(Modules().FirstOfType(station::EModuleType::FoodModule), nullptr);
    EXPECT_EQ(Cash().Amount(), coins);
    EXPECT_EQ(Host().Files().WriteTrouble(), std::nullopt);
}

struct UnenteredCase {
    const char* Name;
    // The key read whole while the folder of saves cannot be entered.
    const char* Key;
    // Whether its record had landed, by the game's own saves or the test's, at an earlier start or in this run.
    enum { Never, ByTheGame, AtAnEarlierStart, InThisRun } Landed;
};

class UnenteredSavesTest : public RefusedReadTest, public testing::WithParamInterface<UnenteredCase> {};

// A folder of saves that the game may not enter hides which files it holds: each key reads as there and unreadable,
// never as missing, whether its record had landed or not, so that no start takes the game for a first launch, even
// where only the saves tell that the tutorial was played.
TEST_P(UnenteredSavesTest, AFolderOfSavesThatCannotBeEnteredHoldsEveryKeyAsUnreadable) {
    const UnenteredCase& c = GetParam();
    Boot();
    Soft().SetAmount(kPlayersCoins);
    Host().Preferences().SetInt(kPlayersMark, 7);
    Host().Preferences().DeleteKey("FTUE_GREETINGS");
    if (c.Landed == UnenteredCase::AtAnEarlierStart || c.Landed == UnenteredCase::InThisRun) {
        Get<persistence::ISaveService>().Save(7, c.Key);
    }
    StepAndLand();
    const bool isThere = c.Landed != UnenteredCase::Never;
    ASSERT_EQ(std::filesystem::exists(Host().DataFolder() + "/Saves/" + c.Key + ".data"), isThere);
    const bool isOfThisRun = c.Landed == UnenteredCase::InThisRun;
    if (!isOfThisRun) {
        Quit();
        Relaunch();
    }

    test::RefuseARead(Host().DataFolder() + "/Saves/", EACCES, /*atOpen=*/true, /*atLook=*/true);
    if (!isOfThisRun) Boot();
    auto& saves = Get<persistence::ISaveService>();
    std::string json = "stale";
    EXPECT_TRUE(saves.TryReadJson(c.Key, json, {}));
    EXPECT_EQ(json, "");
    EXPECT_EQ(Host().Preferences().GetInt(kPlayersMark), 7);
    ASSERT_TRUE(Host().Files().WriteTrouble());
    EXPECT_EQ(Host().Files().WriteTrouble()->category(), platform::UnreadableFileCategory());
    EXPECT_TRUE(Host().Files().IsKeptUnread(Host().DataFolder() + "/Saves/soft.data"));
    Quit();

    RefuseNothing();
    Restart();
    EXPECT_EQ(Get<persistence::ISaveService>().TryReadJson(c.Key, json, {}), isThere);
    EXPECT_EQ(Soft().Amount(), kPlayersCoins);
    EXPECT_EQ(Host().Preferences().GetInt(kPlayersMark), 7);
}

INSTANTIATE_TEST_SUITE_P(Keys, UnenteredSavesTest,
                         testing::Values(UnenteredCase{"NeverWritten", "NeverSaved", UnenteredCase::Never},
                                         UnenteredCase{"TheWallet", "soft", UnenteredCase::ByTheGame},
                                         UnenteredCase{"TheTutorials", "tutorials_data", UnenteredCase::ByTheGame},
                                         UnenteredCase{"WrittenAtAnEarlierStart", "Landed",
                                                       UnenteredCase::AtAnEarlierStart},
                                         UnenteredCase{"WrittenInThisRun", "Landed", UnenteredCase::InThisRun}),
                         [](const auto& info) { return std::string(info.param.Name); });

enum class Deletion { OneSave, AllSaves, AllConfigs };

struct DeletionCase {
    const char* Name;
    Deletion Deletes;
    // The file that cannot be read, and one beside it that goes.
    const char* Kept;
    const char* Gone;
};

class KeptUnreadTest : public RefusedReadTest, public testing::WithParamInterface<DeletionCase> {};

// A deletion of the run, of one save, of every save as the first run's wipe does, or of the cached configs, leaves a
// file that the game could not read as it stands, and says so rather than that it deleted it. What else it deletes
// goes beside a cached config, and waits with the rest of the run beside a save.
TEST_P(KeptUnreadTest, AFileThatCannotBeReadOutlivesEveryDeletionOfTheRun) {
    const DeletionCase& c = GetParam();
    const auto saves = [this]() -> persistence::ISaveService& { return Get<persistence::ISaveService>(); };
    const auto configs = [this]() -> persistence::IConfigsLocalStorageService& {
        return Get<persistence::IConfigsLocalStorageService>();
    };
    Boot();
    Soft().SetAmount(kPlayersCoins);
    saves().Save(7, "Deep/kept");
    saves().Save(8, "Deep/gone");
    configs().SaveConfig("Kept", {"1.0", 1, "{}"});
    configs().SaveConfig("Gone", {"1.0", 1, "{}"});
    StepAndLand();
    Quit();
    const std::string kept = Host().DataFolder() + "/" + c.Kept;
    const std::string gone = Host().DataFolder() + "/" + c.Gone;
    const std::string before = BytesOf(kept);
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(std::filesystem::exists(gone));

    Refuse(c.Kept, EACCES, true);
    Relaunch();
    Boot();
    EXPECT_EQ(saves().Load<int>("Deep/kept").has_value(), c.Deletes != Deletion::AllSaves);
    EXPECT_EQ(configs().LoadConfig("Kept").has_value(), c.Deletes != Deletion::AllConfigs);
    ASSERT_TRUE(Host().Files().IsKeptUnread(kept));
    switch (c.Deletes) {
        case Deletion::OneSave:
            saves().DeleteSave("soft");
            saves().DeleteSave("Deep/gone");
            break;
        case Deletion::AllSaves: saves().DeleteAllSaves(); break;
        case Deletion::AllConfigs: EXPECT_NO_THROW(configs().DeleteAllConfigs());
    }
    StepAndLand();
    EXPECT_TRUE(Logs.Contains(fmt::format("file {} is kept as it stands: it could not be read", kept)));
    EXPECT_FALSE(Logs.Contains(fmt::format("file {} deleted", kept)));
    EXPECT_FALSE(
        Logs.Contains(fmt::format("{} deleted with files.", std::filesystem::path(kept).parent_path().native())));
    Quit();
    EXPECT_EQ(BytesOf(kept), before);
    EXPECT_EQ(std::filesystem::exists(gone), c.Deletes != Deletion::AllConfigs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptUnreadTest,
    testing::Values(DeletionCase{"OneSave", Deletion::OneSave, "Saves/soft.data", "Saves/Deep/gone.data"},
                    DeletionCase{"AFolderOfSaves", Deletion::AllSaves, "Saves/Deep/kept.data", "Saves/Deep/gone.data"},
                    DeletionCase{"TheCachedConfigs", Deletion::AllConfigs, "RemoteConfigs/Kept.save",
                                 "RemoteConfigs/Gone.save"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace orbika::app
