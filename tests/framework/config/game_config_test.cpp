#include <regex>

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

// Each member of each generator's config that the game cannot use, 0, below nothing, no number, past its type or of
// another type, keeps the built-in's with a warning that names the config and the member, and one that it can use is
// taken: a list of no cycle, where every cycle was the lookup's minute without a word, and a cycle's level below
// nothing, which names no level of a module. A limit of 1 is one that may be published: it bounds what may stack from
// then on, never the stacks or the stack that fills (the generators' and mining's tests).
TEST_F(GameConfigTest, EachMemberOfAGeneratorsConfigThatTheGameCannotUseKeepsTheBuiltIns) {
    const Json builtIn = ToJson(persistence::ReadBuiltInConfig<StationResourcesConfigContainer>(kResourcesConfigName));
    const auto bound = [this](std::string_view section) {
        const resources::IModuleGeneratorConfig* config =
            section == "PowerGenerationConfig"    ? &Get<resources::PowerModuleResourceGenConfig>()
            : section == "OxygenGenerationConfig" ? &Get<resources::OxygenModuleResourceGenConfig>()
            : section == "FoodGenerationConfig"   ? &Get<resources::FoodModuleResourceGenConfig>()
                                                  : static_cast<const resources::IModuleGeneratorConfig*>(
                                                      &Get<resources::MiningModuleResourceGenConfig>());
        return ToJson(*config);
    };
    const Json kNaN("NaN"), kText("abc");
    const struct {
        // Under a section, as "CycleDurationData.0.Level".
        const char* Member;
        std::vector<Json> Kept;
        std::vector<Json> Taken;
    } rows[] = {
        {"StacksLimit",
         {Json(0), Json(-5), kNaN, Json(1e308), kText, Json::Array(), Json::Object(), Json(2.5)},
         {Json(1), Json(2147483647)}},
        {"CycleDurationData", {Json::Array(), Json(5), kText, Json::Object()}, {}},
        {"CycleDurationData.0.Level", {Json(-5), kNaN, Json(1e308), kText, Json::Array(), Json(2.5)}, {Json(0)}},
        {"CycleDurationData.0.CycleDuration",
         {Json(0), Json(-5), kNaN, Json(1e308), kText, Json::Object()},
         {Json(0.5)}},
    };
    for (const char* section :
         {"PowerGenerationConfig", "OxygenGenerationConfig", "FoodGenerationConfig", "MiningGenerationConfig"}) {
        for (const auto& row : rows) {
            std::string path = row.Member;
            std::vector<std::string> steps;
            for (size_t dot; (dot = path.find('.')) != std::string::npos; path.erase(0, dot + 1))
                steps.push_back(path.substr(0, dot));
            steps.push_back(path);
            // The value at the member's place in a section, and the section with a value there.
            const std::function<Json(const Json&, size_t)> at = [&](const Json& json, size_t step) -> Json {
                const Json& next = json.IsArray() ? json[std::stoi(steps[step])] : json[steps[step]];
                return step + 1 == steps.size() ? next : at(next, step + 1);
            };
            const std::function<Json(const Json&, size_t, const Json&)> with = [&](const Json& json, size_t step,
                                                                                   const Json& value) -> Json {
                const auto inner = [&](const Json& child) {
                    return step + 1 == steps.size() ? value : with(child, step + 1, value);
                };
                if (json.IsArray()) {
                    Json array = Json::Array();
                    for (int i = 0; i < json.Size(); ++i)
                        array.Add(i == std::stoi(steps[step]) ? inner(json[i]) : json[i]);
                    return array;
                }
                Json object = json;
                object.Set(steps[step], inner(json[steps[step]]));
                return object;
            };
            const Json expected = at(builtIn[section], 0);
            const std::string place =
                std::regex_replace(fmt::format("{}.{}", section, row.Member), std::regex("\\.([0-9]+)"), "[$1]");
            for (const bool kept : {true, false}) {
                for (const Json& value : kept ? row.Kept : row.Taken) {
                    SCOPED_TRACE(fmt::format("{} {}", place, value.ToText()));
                    Json published = builtIn;
                    published.Set(section, with(builtIn[section], 0, value));
                    RemoteConfig.Set(kResourcesConfigName, published.ToText());
                    Reboot();
                    // The member keeps the built-in's, or is taken, and the rest of the section stands.
                    EXPECT_EQ(bound(section).ToText(), with(builtIn[section], 0, kept ? expected : value).ToText());
                    EXPECT_EQ(Logs.Claim(fmt::format("published config {}: {}", kResourcesConfigName, place)), kept);
                    EXPECT_FALSE(Logs.Contains(kResourcesConfigName));
                }
            }
        }
    }
}

// A new game's stock or room of a resource below nothing, or one that is no number, keeps the built-in's, with a
// warning that names the config and the member, where a stock of -5 began the game with none; one of none is taken.
TEST_F(GameConfigTest, ANewGamesStockBelowNothingKeepsTheBuiltIns) {
    const auto starting = [this] { return ToJson(Get<resources::StationResourcesDefaultConfig>().Resources.at(0)); };
    const Json builtIn = ToJson(_config);
    const Json entry = builtIn["ResourcesConfig"]["Resources"][0];
    ASSERT_GT(entry["Amount"].AsDouble(), 0);
    for (const char* member : {"Amount", "MaxAmount"}) {
        for (const auto& [value, kept] : {std::pair{Json(-5), true}, std::pair{Json("NaN"), true},
                                          std::pair{Json("abc"), true}, std::pair{Json(0), false}}) {
            SCOPED_TRACE(fmt::format("{} {}", member, value.ToText()));
            Json damaged = entry;
            damaged.Set(member, value);
            Json resources = builtIn["ResourcesConfig"];
            Json list = Json::Array();
            for (int i = 0; i < resources["Resources"].Size(); ++i)
                list.Add(i == 0 ? damaged : resources["Resources"][i]);
            resources.Set("Resources", list);
            Json published = builtIn;
            published.Set("ResourcesConfig", resources);
            RemoteConfig.Set(kGameWideConfigName, published.ToText());
            Reboot();
            EXPECT_EQ(starting()[member].AsDouble(), kept ? entry[member].AsDouble() : 0);
            EXPECT_EQ(Logs.Claim(fmt::format(
                          "published config {}: ResourcesConfig.Resources[0].{}: ", kGameWideConfigName, member)),
                      kept);
            EXPECT_FALSE(Logs.Contains("published config"));
        }
    }
}

}  // namespace
}  // namespace orbika::framework
