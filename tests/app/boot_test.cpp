#include "app/scenes.h"
#include "framework/app/app_context.h"
#include "framework/app/lazy_inject_engine.h"
#include "framework/services/localization.h"
#include "framework/services/sound.h"
#include "support/game_test.h"

namespace orbika::app {
namespace {

using BootTest = test::GameTest;

TEST_F(BootTest, TheGameSceneReplacesTheLauncherUnderTheSurvivingAppContext) {
    Boot();

    EXPECT_EQ(Global<Scene>().ActiveName(), kGameScene);
    EXPECT_TRUE(FindComponent<framework::AppRoot>());
    EXPECT_EQ(Logs.Count("[CONTEXT] Launch time "), 2);
    EXPECT_EQ(Logs.Count("[CONTEXT::Execute] "), Logs.Count("[CONTEXT::Release] "));
    EXPECT_TRUE(World::Current().KeepScreenAwake);

    auto& sounds = Get<framework::ISoundOperationsService>();
    EXPECT_TRUE(dynamic_cast<framework::NullSoundOperationsService*>(&sounds));
    EXPECT_EQ(framework::LazyInjectEngine::Get<framework::ISoundOperationsService>(), &sounds);
    EXPECT_TRUE(dynamic_cast<cheats::NullCheatService*>(&Get<cheats::ICheatService>()));
}

TEST_F(BootTest, StartingOnTheGameSceneGoesBackToTheLauncher) {
    Options.Sample = kGameScene;
    Boot();

    EXPECT_EQ(Logs.Count("App must start with AppLauncher scene! Switching scene..."), 1);
    EXPECT_EQ(Logs.Count("[CONTEXT] Launch time "), 2);
}

TEST_F(BootTest, TheGameSceneTakesTheCoreCheatsOutOfTheConsole) {
    Options.Cheats = true;
    Boot();
    for (const auto& [cheatClass, groups] : Get<cheats::ICheatService>().CheatGroupsRegister()) {
        EXPECT_EQ(cheatClass->Context, cheats::kGameContext) << cheatClass->Name;
    }

    Get<cheats::ICheatService>().RegisterCheats();
    Cheat("Localization", "Display Keys");
    EXPECT_EQ(Get<framework::ILocalization>().GetTranslation("Menus/loader_hint"), "Menus/loader_hint");
}

}  // namespace
}  // namespace orbika::app
