#include "framework/config/game_config_installer.h"
#include "framework/config/game_wide_config.h"
#include "support/context_test.h"

namespace orbika::framework {
namespace {

class GameConfigTest : public test::ContextTest {
protected:
    GameConfigTest() { Install<GameConfigInstaller>(); }

    int StartingSoft() { return Get<balance::CurrencyInitialConfig>().SoftCurrencyAmount; }

    GameWideConfigContainer _config = persistence::ReadBuiltInConfig<GameWideConfigContainer>(kGameWideConfigName);
};

TEST_F(GameConfigTest, TheBuiltInConfigsFillTheBoundRecords) {
    Boot();
    EXPECT_EQ(Get<station::BuildingSystemInitialConfig>().Modules.at(0).ModuleType,
              station::EModuleType::CommandModule);
    EXPECT_EQ(Get<resources::StationResourcesDefaultConfig>().Resources.size(), 3);
    EXPECT_GT(Get<crew::CrewSystemInitialConfig>().HealthReductionTick, 0);
    EXPECT_FALSE(Get<resources::MiningModuleResourceGenConfig>().CycleDurationData.empty());
}

TEST_F(GameConfigTest, ARemoteConfigWinsOnlyWhenItIsWhole) {
    const int builtIn = std::exchange(_config.CurrencyConfig->SoftCurrencyAmount, 1234);
    RemoteConfig.Set(kGameWideConfigName, _config);
    Boot();
    EXPECT_EQ(StartingSoft(), 1234);

    _config.CrewSystemConfig.reset();
    RemoteConfig.Set(kGameWideConfigName, _config);
    RemoteConfig.Set(kResourcesConfigName, std::string("{broken"));
    Reboot();
    EXPECT_EQ(StartingSoft(), builtIn);
    EXPECT_GT(Get<resources::PowerModuleResourceGenConfig>().StacksLimit, 0);
}

}  // namespace
}  // namespace orbika::framework
