#include "balance/api/currencies.h"
#include "persistence/api/save_service.h"
#include "platform/files.h"
#include "platform/preferences.h"
#include "station/api/station_config_provider.h"
#include "support/game_test.h"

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

TEST_F(GameWideCheatsTest, AResetLeavesNothingAndQuits) {
    Get<persistence::ISaveService>().SetSaveState(true);
    Get<persistence::ISaveService>().Save(1, "Progress");
    Host().Preferences().SetInt("Seen", 1);
    Cheat("Game", "Reset The Progress");
    EXPECT_TRUE(Host().Files().ListFilesAtAnyDepth("Saves").empty());
    EXPECT_FALSE(Host().Preferences().HasKey("Seen"));
    EXPECT_TRUE(World::Current().IsQuitRequested());
}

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
