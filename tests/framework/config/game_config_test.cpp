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

// A published number past its field's range, or one that is not finite, costs that field alone, which keeps the
// built-in's value: the rest of the published config stands.
TEST_F(GameConfigTest, APublishedNumberOutOfRangeKeepsTheBuiltInValueOfThatFieldAlone) {
    const int builtIn = _config.CurrencyConfig->SoftCurrencyAmount;
    _config.CurrencyConfig->HardCurrencyAmount = 77;
    const std::string text = ToJsonText(_config);
    const std::string soft = fmt::format(R"("SoftCurrencyAmount":{})", builtIn);
    ASSERT_NE(text.find(soft), std::string::npos);
    for (const char* number : {"1e308", "-1e18", R"("NaN")"}) {
        std::string published = text;
        published.replace(published.find(soft), soft.size(), fmt::format(R"("SoftCurrencyAmount":{})", number));
        RemoteConfig.Set(kGameWideConfigName, published);
        Reboot();
        EXPECT_EQ(StartingSoft(), builtIn) << number;
        EXPECT_EQ(Get<balance::CurrencyInitialConfig>().HardCurrencyAmount, 77) << number;
        // Told once, of the value that is kept.
        EXPECT_EQ(Logs.Count("SoftCurrencyAmount: "), 1) << number;
        EXPECT_TRUE(Logs.Claim(fmt::format("; {} is kept", builtIn))) << number;
        EXPECT_FALSE(Logs.Claim("; 0 is kept")) << number;
    }
}

}  // namespace
}  // namespace orbika::framework
