#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "balance/api/currencies.h"
#include "persistence/api/save_service.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/preferences.h"
#include "station/api/station_config_provider.h"
#include "support/game_test.h"
#include "support/system_calls.h"

namespace orbika::cheats {
namespace {

class GameWideCheatsTest : public test::GameTest {
protected:
    GameWideCheatsTest() {
        Options.Cheats = true;
        Boot();
    }
};

TEST_F(GameWideCheatsTest, TheSlidersGiveWholeSteps) {
    EXPECT_EQ(Cheat("Game", "Target FPS:"), "59");
    const struct {
        const char* Position;
        int Rate;
        float Speed;
    } cases[] = {{"-1", 15, 1}, {"0.25", 41, 2}, {"0.5", 67, 3}, {"0.99", 118, 4}, {"2", 120, 5}};
    for (const auto& each : cases) {
        Cheat("Game", "fps_slider", {each.Position});
        Cheat("Game", "game_speed_slider", {each.Position});
        EXPECT_EQ(World::Current().TargetFrameRate, each.Rate);
        EXPECT_EQ(Time::Scale(), each.Speed);
    }
}

// Nor does the quit save the old game that the run still holds over the wiped one, whatever passes a tutorial's hold.
TEST_F(GameWideCheatsTest, AResetLeavesNothingAndQuits) {
    constexpr double kPlayersCoins = 99'265;
    Get<persistence::ISaveService>().SetSaveState(true);
    Get<persistence::ISaveService>().Save(1, "Progress");
    Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId).SetAmount(kPlayersCoins);
    Host().Preferences().SetInt("Seen", 1);
    Cheat("Game", "Reset The Progress");
    EXPECT_TRUE(Host().Files().ListFilesAtAnyDepth("Saves").empty());
    EXPECT_FALSE(Host().Preferences().HasKey("Seen"));
    EXPECT_TRUE(World::Current().IsQuitRequested());
    // The quit saves nothing of the old game, not even what passes a tutorial's hold, as its reminders and mail do.
    Quit();
    EXPECT_EQ(Host().Files().ListFilesAtAnyDepth("Saves"), std::vector<std::string>{});

    Restart();
    EXPECT_NE(Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId).Amount(), kPlayersCoins);
    EXPECT_FALSE(Get<persistence::ISaveService>().Load<int>("Progress"));
}

// The wipe of the saves and of the preferences is one group: a kill before any step of its landing leaves the old
// game whole, its preferences with it, or the wiped one with none of them.
TEST_F(GameWideCheatsTest, AKillAtAnyStepOfAResetLeavesTheOldGameWholeOrNothingOfIt) {
    constexpr double kPlayersCoins = 99'265;
    balance::ICurrency& soft = Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId);
    soft.SetAmount(kPlayersCoins);
    Host().Preferences().SetInt("Taste", 1);
    Quit();

    // The folder before each step of the reset's landings that finds it changed.
    struct Steps {
        std::mutex Lock;
        bool IsArmed = false;
        std::string Last;
        std::vector<std::unique_ptr<platform::TemporaryFolder>> Folders;
    };
    const auto steps = std::make_shared<Steps>();
    BeforeEachLandingStep = [steps, folder = Host().DataFolder()] {
        const std::lock_guard lock(steps->Lock);
        if (!steps->IsArmed) return;
        std::string state;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            state += entry.path().native() + ':' + std::to_string(entry.is_regular_file() ? entry.file_size() : 0);
        }
        if (std::exchange(steps->Last, state) == state) return;
        steps->Folders.push_back(std::make_unique<platform::TemporaryFolder>());
        test::CopyAsItStands(folder, steps->Folders.back()->Path());
    };
    Relaunch();
    Boot();
    Host().Files().WaitForWrites();
    {
        const std::lock_guard lock(steps->Lock);
        steps->IsArmed = true;
    }
    Cheat("Game", "Reset The Progress");
    Quit();
    BeforeEachLandingStep = nullptr;
    ASSERT_GT(steps->Folders.size(), 2u);

    // What the next start reads once its recovery has finished what the kill cut short.
    for (size_t step = 0; step < steps->Folders.size(); ++step) {
        const std::string& folder = steps->Folders[step]->Path();
        platform::Files(folder).Recover();
        const bool isOld = std::filesystem::exists(folder + "/Saves/soft.data");
        std::ifstream preferences(folder + "/" + std::string(platform::Preferences::kFile));
        const std::string kept{std::istreambuf_iterator<char>(preferences), {}};
        EXPECT_EQ(kept.find("\"Taste\"") != std::string::npos, isOld) << "a kill before step " << step << ": " << kept;
    }
}

struct UnreadWallet {
    const char* Name;
    // Under the data folder.
    const char* File;
    int Error;
    bool AtOpen;
};

class GameWideCheatsOfAnUnreadFileTest : public test::GameTest, public testing::WithParamInterface<UnreadWallet> {
protected:
    GameWideCheatsOfAnUnreadFileTest() { Options.Cheats = true; }
    void SetUp() override {
        test::refusedRead.Error = 0;
        LandThrough(test::RefusingARead());
    }
    void TearDown() override { test::refusedRead.Error = 0; }
    balance::ICurrency& Soft() { return Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId); }
};

// A reset that the tester asks for takes a save of the old game or the preferences that its start could not read with
// the rest, as the hard reset does, so that a later start which can read them again finds nothing of the old game.
TEST_P(GameWideCheatsOfAnUnreadFileTest, AResetTakesAFileThatCouldNotBeReadWithTheRest) {
    constexpr double kPlayersCoins = 99'265;
    Boot();
    Soft().SetAmount(kPlayersCoins);
    Host().Preferences().SetInt("Taste", 1);
    Quit();

    test::refusedRead.Path = Host().DataFolder() + "/" + GetParam().File;
    test::refusedRead.AtOpen = GetParam().AtOpen;
    test::refusedRead.Error = GetParam().Error;
    Relaunch();
    Boot();
    ASSERT_TRUE(Host().Files().IsKeptUnread(test::refusedRead.Path));
    Cheat("Game", "Reset The Progress");
    Quit();
    test::refusedRead.Error = 0;

    Restart();
    EXPECT_NE(Soft().Amount(), kPlayersCoins);
    EXPECT_FALSE(Host().Preferences().HasKey("Taste"));
}

INSTANTIATE_TEST_SUITE_P(Cases, GameWideCheatsOfAnUnreadFileTest,
                         testing::Values(UnreadWallet{"WithoutTheRightToOpenIt", "Saves/soft.data", EACCES, true},
                                         UnreadWallet{"WhoseReadFails", "Saves/soft.data", EIO, false},
                                         UnreadWallet{"PreferencesWithoutTheRightToOpenThem", "preferences.json",
                                                      EACCES, true},
                                         UnreadWallet{"PreferencesWhoseReadFails", "preferences.json", EIO, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GameWideCheatsTest, LevellingEverythingUpCostsThePlayerNothing) {
    const auto modules = Get<station::IStationConfigProvider>().ModuleRegister().ModulesList();
    ASSERT_FALSE(modules.empty());
    auto& cash = Get<balance::ICurrencyBalance>().GetCurrency<balance::SoftCurrency>();
    const double before = cash.Amount();

    Cheat("Game", "Upgrade Equipment", {"nowhere"});
    EXPECT_TRUE(Logs.Contains("Can't find module with Id: nowhere"));
    Cheat("Game", "Level Up Modules To Max");
    ASSERT_TRUE(StepUntil([&] { return modules.back()->IsMaxLevel(); }));
    Cheat("Game", "Level Up Equipments To Max");
    ASSERT_TRUE(StepUntil([] { return Time::Scale() == 1; }));

    for (const station::ModulePtr& module : modules) {
        EXPECT_TRUE(module->IsMaxLevel()) << module->Id();
        for (const station::UnitPtr& equipment : module->EquipmentModels()) EXPECT_TRUE(equipment->IsMaxLevel());
    }
    EXPECT_GE(cash.Amount(), before);
}

}  // namespace
}  // namespace orbika::cheats
