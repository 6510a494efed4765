#include <cerrno>

#include "balance/api/currencies.h"
#include "persistence/api/save_service.h"
#include "platform/files.h"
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

// Nor does the quit save the old game that the run still holds over the wiped one.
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

    Restart();
    EXPECT_NE(Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId).Amount(), kPlayersCoins);
    EXPECT_FALSE(Get<persistence::ISaveService>().Load<int>("Progress"));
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
