#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/records/archive.h"
#include "engine/resources/resources.h"
#include "framework/config/game_wide_config.h"
#include "persistence/api/remote_config.h"
#include "persistence/api/save_service.h"
#include "sdk/api/analytics_loading_data.h"
#include "support/game_test.h"
#include "support/station_test.h"
#include "tutorial/api/tutorial_ids.h"
#include "tutorial/api/tutorial_service_provider.h"

namespace orbika::tutorial {
namespace {

class FirstRunTest : public test::GameTest {
protected:
    persistence::ISaveService& Saves() { return Get<persistence::ISaveService>(); }
    ITutorialServiceProvider& Gate() { return Get<ITutorialServiceProvider>(); }

    void LeaveProgress() {
        Saves().SetSaveState(true);
        Saves().Save(7, "Progress");
        Host().Preferences().SetInt("Taste", 1);
    }
    void ExpectProgress(bool isKept) {
        EXPECT_EQ(Saves().Load<int>("Progress").has_value(), isKept);
        EXPECT_EQ(Host().Preferences().HasKey("Taste"), isKept);
    }
};

TEST_F(FirstRunTest, EveryStartWipesTheGameUntilTheMainTutorialIsCompleted) {
    Tutorials = test::TutorialProgress::NewPlayer;
    Options.Cheats = true;
    Boot();
    EXPECT_TRUE(Gate().IsTutorialInProgress());
    EXPECT_FALSE(Saves().Load<Json>("Purchases"));
    LeaveProgress();
    const Json purchases = Json::Parse(R"({"Gems": [80, 500]})");
    Saves().Save(purchases, "Purchases");
    Saves().Save(std::vector<std::string>{kNeedsTutorialId}, kTutorialSaveName);

    Restart();
    ExpectProgress(false);
    EXPECT_FALSE(Gate().IsTutorialDone(kNeedsTutorialId));
    EXPECT_EQ(Saves().Load<Json>("Purchases")->ToText(), purchases.ToText());
    EXPECT_EQ(sdk::AnalyticsLoadingData::IsFirstLaunch(), true);

    Cheat("Tutorial System", "Skip Current Tutorial");
    LeaveProgress();
    Restart();
    ExpectProgress(true);
    EXPECT_FALSE(Gate().IsTutorialInProgress());
}

TEST_F(FirstRunTest, TheKeptSavesSurviveTheWipeByteForByte) {
    Tutorials = test::TutorialProgress::NewPlayer;
    Boot();
    Saves().SetSaveState(true);
    Saves().Save(std::string("1.0"), "HardResetVersion");
    Saves().Save(Json::Parse(R"({"Gems": [80, 500]})"), "Purchases");
    const auto file = [this](const char* key) {
        return Host().Files().Read(
            fmt::format("{}/{}{}", persistence::SavePath::SavePathString(), key, persistence::kSaveExtension));
    };
    const std::optional<std::string> version = file("HardResetVersion");
    const std::optional<std::string> purchases = file("Purchases");
    ASSERT_TRUE(version && purchases);

    Restart();
    EXPECT_EQ(file("HardResetVersion"), version);
    EXPECT_EQ(file("Purchases"), purchases);
    EXPECT_EQ(Saves().Load<std::string>("HardResetVersion"), "1.0");
}

TEST_F(FirstRunTest, ADamagedTutorialSaveDeletesNothing) {
    Boot();
    LeaveProgress();
    Host().Files().Write(test::TutorialSavePath(), "\x01 not a save");

    Restart();
    ExpectProgress(true);
    EXPECT_TRUE(Gate().IsMainTutorialsCompleted());
    EXPECT_TRUE(Logs.Contains("cannot be read"));
}

// The record is first written when the main tutorial ends, so a game without it was either never played past the
// tutorial or lost the file. The tutorial's end leaves its preference, and the game saves the day's clock only after
// it; a player who quits half-way leaves neither, though most other saves are there.
TEST_F(FirstRunTest, AMissingTutorialSaveWipesOnlyAGameThatNeverGotPastTheMainTutorial) {
    struct Case {
        const char* Shows;
        std::vector<std::string> Deleted;
        const char* Preferences;  // written in place of the file, unless null
        bool IsKept;
    };
    Boot();
    const std::string crewTime =
        fmt::format("{}/CrewTime{}", persistence::SavePath::SavePathString(), persistence::kSaveExtension);
    const Case cases[] = {
        {"the main tutorial's preference", {test::TutorialSavePath()}, nullptr, true},
        {"the day's clock", {test::TutorialSavePath(), "preferences.json"}, nullptr, true},
        {"only the first steps' marks",
         {test::TutorialSavePath(), crewTime},
         R"({"FinishTutorialBuildingAction": 1})",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shows);
        LeaveProgress();
        Quit();
        ASSERT_TRUE(Host().Files().Exists(crewTime));
        for (const std::string& path : c.Deleted) Host().Files().Delete(path);
        if (c.Preferences) Host().Files().Write("preferences.json", c.Preferences);

        Restart();
        EXPECT_EQ(Saves().Load<int>("Progress").has_value(), c.IsKept);
        EXPECT_EQ(Gate().IsMainTutorialsCompleted(), c.IsKept);
        EXPECT_EQ(Logs.Claim("is missing from a game"), c.IsKept);
        if (!c.IsKept) continue;
        // Written whole at that start: the next one reads it, with nothing to say.
        Kill();
        EXPECT_FALSE(Logs.Contains("is missing from a game"));
        EXPECT_TRUE(Gate().IsMainTutorialsCompleted());
        EXPECT_TRUE(Saves().Load<int>("Progress").has_value());
    }
    EXPECT_TRUE(Gate().IsTutorialInProgress());
}

// A station grown past the main tutorial, with a module that the tutorial never builds, whose preferences, record of
// tutorials and day's clock are all lost, is still a played game: three files lost cost their own records, never the
// first-run wipe of the whole station, where the start took the folder for a game quit half-way through the tutorial.
class AGrownStationLosingItsMarksTest : public test::StationTest {};

TEST_F(AGrownStationLosingItsMarksTest, IsNotWipedAsAFirstRun) {
    Boot();
    FinishTimer(StartBuilding(station::EModuleType::FoodModule, {1, 1}));
    StepSeconds(2);
    ASSERT_EQ(Modules().NumberOfModules(station::EModuleType::FoodModule), 1);
    const std::string crewTime =
        fmt::format("{}/CrewTime{}", persistence::SavePath::SavePathString(), persistence::kSaveExtension);
    const std::string tutorials = test::TutorialSavePath();
    Quit();
    ASSERT_TRUE(Host().Files().Exists(crewTime));
    for (const std::string& path : {tutorials, crewTime, std::string("preferences.json")}) Host().Files().Delete(path);
    Restart();
    EXPECT_EQ(Modules().NumberOfModules(station::EModuleType::FoodModule), 1);
    EXPECT_TRUE(Get<ITutorialServiceProvider>().IsMainTutorialsCompleted());
    EXPECT_FALSE(Get<ITutorialServiceProvider>().IsTutorialInProgress());
    Logs.Claim("is missing from a game");
}

// The same station, left by a player who quit half-way through the main tutorial under a published starting config that
// begins with a food module, holds no more than a station can at the tutorial's end under the config in use: it is
// wiped as a tutorial quit half-way, where measured by the game's own start alone it was kept as played, its tutorial
// counted done for a player who never finished it.
TEST_F(AGrownStationLosingItsMarksTest, IsWipedWhereThePublishedStartBeginsWithAsMany) {
    Boot();
    FinishTimer(StartBuilding(station::EModuleType::FoodModule, {1, 1}));
    StepSeconds(2);
    Json config = Json::Parse(*Resources::LoadText("GameWideInitialConfig"));
    Json building = config["BuildingSystemConfig"];
    Json modules = building["Modules"];
    modules.Add(Json::Parse(R"({"ModuleType": "FoodModule", "OriginInGrid": {"X": 1, "Y": 1}, "InitialLevel": 1,
                                "ModuleState": "Working"})"));
    building.Set("Modules", modules);
    config.Set("BuildingSystemConfig", building);
    Publish("GameWideInitialConfig", config);
    Restart();
    StepSeconds(2);
    const std::string crewTime =
        fmt::format("{}/CrewTime{}", persistence::SavePath::SavePathString(), persistence::kSaveExtension);
    const std::string tutorials = test::TutorialSavePath();
    Quit();
    for (const std::string& path : {tutorials, crewTime}) Host().Files().Delete(path);
    Host().Files().Write("preferences.json", R"({"FinishTutorialBuildingAction": 1})");
    Restart();
    EXPECT_FALSE(Get<ITutorialServiceProvider>().IsMainTutorialsCompleted());
    EXPECT_TRUE(Get<ITutorialServiceProvider>().IsTutorialInProgress());
    EXPECT_FALSE(Logs.Contains("is missing from a game"));
}

// A new game under a published starting station of more modules than the game's own, its main tutorial left half-way
// (its bay built, a lesson's mark set) by a quit or a kill: the next start wipes what the lesson set up and stands the
// published station as a fresh start does, record for record, with none of its modules twice, where a station of
// more modules than the game's own start could be taken for one played past the tutorial and kept.
class AHalfWayLessonUnderAPublishedStartTest : public test::StationTest {
protected:
    persistence::ISaveService& Saves() { return Get<persistence::ISaveService>(); }
    // Every save of the data folder once the writes under way have landed, as the game reads it, without the count of
    // its writes. Each new game draws its asteroid field anew, so that is left out.
    std::map<std::string, std::string> Records() {
        StepAndLand(2);
        std::map<std::string, std::string> records;
        for (const std::string& file : Host().Files().ListFiles(persistence::SavePath::SavePathString())) {
            const std::string name = file.substr(file.rfind('/') + 1);
            const std::string key = name.substr(0, name.size() - std::string(persistence::kSaveExtension).size());
            std::string json;
            if (key != "AsteroidsSaves" && Saves().TryReadJson(key, json, {}))
                records[key] = Json::Parse(json).Optional("Save").ToText();
        }
        return records;
    }
    int Count(station::EModuleType type) { return Modules().NumberOfModules(type); }
};

TEST_F(AHalfWayLessonUnderAPublishedStartTest, IsWipedToThatStart) {
    using station::EModuleType;
    Tutorials = test::TutorialProgress::NewPlayer;
    Boot();
    auto config = persistence::ReadBuiltInConfig<framework::GameWideConfigContainer>(framework::kGameWideConfigName);
    std::vector<station::ModuleConfig>& modules = config.BuildingSystemConfig->Modules;
    for (const auto& [type, cell] : {std::pair{EModuleType::FoodModule, station::Coordinate2D{0, -2}},
                                     std::pair{EModuleType::PowerModule, station::Coordinate2D{-1, -1}}}) {
        modules.push_back({.InitialLevel = 1,
                           .OriginInGrid = cell,
                           .ModuleType = type,
                           .ModuleState = station::EModuleState::Working});
    }
    Publish(framework::kGameWideConfigName, ToJson(config));
    Restart();
    ASSERT_TRUE(Get<ITutorialServiceProvider>().IsTutorialInProgress());
    ASSERT_EQ(std::pair(Count(EModuleType::PowerModule), Count(EModuleType::FoodModule)), std::pair(2, 1));
    StepSeconds(2);
    Restart();
    const std::map<std::string, std::string> fresh = Records();
    const double cash = Cash().Amount();

    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "quit");
        Saves().SetSaveState(true);
        FinishTimer(StartBuilding(EModuleType::MiningModule, {1, 1}));
        StepSeconds(2);
        Host().Preferences().SetInt("FinishTutorialBuildingAction", 1);
        ASSERT_EQ(Count(EModuleType::MiningModule), 1);
        ASSERT_TRUE(Saves().Load<Json>("MiningModule"));
        killed ? Kill() : Restart();
        EXPECT_TRUE(Get<ITutorialServiceProvider>().IsTutorialInProgress());
        EXPECT_FALSE(Host().Preferences().HasKey("FinishTutorialBuildingAction"));
        EXPECT_FALSE(Logs.Contains("is missing from a game"));
        for (const EModuleType type : EnumValues<EModuleType>()) {
            EXPECT_EQ(Count(type), std::ranges::count(modules, type, &station::ModuleConfig::ModuleType))
                << EnumName(type);
        }
        EXPECT_EQ(Cash().Amount(), cash);
        EXPECT_EQ(Records(), fresh);
    }
}

// A list that reads is taken as it stands, in a game played past the main tutorial too: the tutorial console's switches
// and a lesson skipped unmarked write one without it so that the next start begins the game afresh.
TEST_F(FirstRunTest, ATutorialSaveThatReadsWithoutTheMainTutorialWipesEvenAPlayedGame) {
    struct Case {
        const char* Shows;
        const char* Text;
        bool IsPlayed;
    };
    const Case cases[] = {
        {"an empty list", R"({"BuildVersionData":{"Version":"1.0.0","BuildNumber":1},"SaveVersion":0,"Save":[]})",
         true},
        {"a list of another lesson", R"(["NEEDS"])", true},
        {"another lesson before the main tutorial's end", R"(["NEEDS"])", false},
    };
    Boot();
    const std::string crewTime =
        fmt::format("{}/CrewTime{}", persistence::SavePath::SavePathString(), persistence::kSaveExtension);
    const std::string tutorials = test::TutorialSavePath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shows);
        LeaveProgress();
        Host().Preferences().SetInt(kGreetingsTutorialId, c.IsPlayed ? 1 : 0);
        Quit();
        if (!c.IsPlayed) Host().Files().Delete(crewTime);
        Host().Files().Write(tutorials, c.Text);

        Restart();
        EXPECT_FALSE(Saves().Load<int>("Progress").has_value());
        EXPECT_FALSE(Gate().IsMainTutorialsCompleted());
        EXPECT_TRUE(Gate().IsTutorialInProgress());
    }
}

// An entry of the list that is spoilt, one that is no text or names no lesson (the main tutorial's name with a stray
// byte), is damage, which the game never writes: it is left out with a warning that names the file and the entry, and
// the list counts the main tutorial as completed, as one that cannot be read does, so that a played game is kept with
// the lessons that the list names, at this start and the next, where the start read the list without the main
// tutorial and wiped the whole station without a word.
class ASpoiltTutorialEntryTest : public FirstRunTest, public testing::WithParamInterface<const char*> {};

TEST_P(ASpoiltTutorialEntryTest, WipesNoPlayedGame) {
    Boot();
    const std::string tutorials = test::TutorialSavePath();
    LeaveProgress();
    Host().Preferences().SetInt(kGreetingsTutorialId, 1);
    Quit();
    Host().Files().Write(tutorials, fmt::format(R"([{}, "MISSIONS_TUTORIAL", "{}"])", GetParam(), kNeedsTutorialId));

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        Restart();
        ExpectProgress(true);
        EXPECT_TRUE(Gate().IsMainTutorialsCompleted());
        EXPECT_TRUE(Gate().IsTutorialDone(kNeedsTutorialId));
        EXPECT_TRUE(
            Logs.Claim(fmt::format("tutorials_data.data: Save[0]: {} names no lesson; it is left out", GetParam())));
        EXPECT_TRUE(Logs.Claim("tutorials_data.data: the list is damaged; the main tutorial counts as completed"));
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, ASpoiltTutorialEntryTest, testing::Values("null", R"("FTUE_GREETINGX")", "7"));

TEST_F(FirstRunTest, ABrokenHudConfigDoesNotHoldTheBoot) {
    Launch();
    Resources::Override("Config/UiComponentsInitialConfig", "{");
    Boot();
    EXPECT_TRUE(Logs.Claim("UiComponentsInitialConfig"));
}

}  // namespace
}  // namespace orbika::tutorial
