#include "meta/hard_reset/hard_reset.h"

#include <fcntl.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>

#include "balance/api/currencies.h"
#include "engine/resources/resources.h"
#include "meta/settings/app_version.h"
#include "persistence/api/config_storage.h"
#include "persistence/api/save_data.h"
#include "persistence/api/save_service.h"
#include "platform/disk.h"
#include "platform/flusher.h"
#include "platform/preferences.h"
#include "platform/repeated_members.h"
#include "support/game_test.h"
#include "support/station_test.h"
#include "support/system_calls.h"
#include "tutorial/api/tutorial_ids.h"
#include "ui/api/collect_effects.h"
#include "ui/api/window_services.h"

namespace orbika::meta {
namespace {

TEST(HardResetGateTest, ResetsOnceTheApplicationReachesANewerResetVersion) {
    const auto v = [](const char* text) { return Version::Parse(text); };
    struct Case {
        const char* reset;
        const char* application;
        std::optional<Version> applied;
        bool due;
    };
    for (const Case& c : {Case{"1.5", "1.4", std::nullopt, false}, Case{"1.5", "1.5", v("1.4"), true},
                          Case{"1.5", "1.6.2", std::nullopt, true}, Case{"1.5", "1.5", v("1.5"), false},
                          Case{"0.0", "1.0.0", std::nullopt, false}}) {
        EXPECT_EQ(IsResetDue(v(c.reset), v(c.application), c.applied), c.due) << c.reset << " " << c.application;
    }
    EXPECT_FALSE(IsResetDue(std::nullopt, v("1.0"), std::nullopt));
}

class HardResetTest : public test::StationTest {
protected:
    persistence::ISaveService& Saves() { return Get<persistence::ISaveService>(); }
    static void OverrideResetVersion(const std::string& version, int baseReward = 100) {
        Resources::Override("DefaultConfig/HardResetConfig",
                            fmt::format(R"({{"Version": "{}", "BaseReward": {}, "RewardPerCmndLevel": 20, )"
                                        R"("RewardPerModule": 5}})",
                                        version, baseReward));
    }
    void RelaunchWithResetVersion(const std::string& version, int baseReward = 100) {
        Quit();
        Launch();
        OverrideResetVersion(version, baseReward);
    }
    // After a kill or a quit.
    void StartAgainUnderResetVersion(const std::string& version, bool killed, int baseReward = 100) {
        if (!killed) return RelaunchWithResetVersion(version, baseReward);
        KillAndRelaunch();
        OverrideResetVersion(version, baseReward);
    }
    bool IsPopupOpen() { return Get<ui::IWindowsModel>().IsWindowOpened(TypeId::Of<HardResetRewardPopup>()); }
    // With the record of applied resets that every game's first start leaves, as nothing.
    void BootAPlayedGame() {
        Boot();
        Saves().Save(Json(), HardResetSave::kKey);
    }
    double Gems() { return Get<balance::ICurrencyBalance>().GetCurrency(balance::HardCurrency::kId).Amount(); }
    // The gems that a reset offers, and those that the wallet held before they are taken.
    struct Offer {
        double Reward = 0;
        double Before = 0;
    };
    // Plays a station of five modules, started again under a reset of that version and price whose popup it waits
    // for.
    Offer ResetAStationOfFiveModules(const std::string& version = "1.0", int baseReward = 100) {
        BootAPlayedGame();
        FinishTimer(StartBuilding(station::EModuleType::FoodModule, {1, 1}));
        StepSeconds(1);
        RelaunchWithResetVersion(version, baseReward);
        EXPECT_TRUE(StepUntil([&] { return FindComponent<HardResetRewardPopup>() && IsPopupOpen(); }));
        return {Get<IHardResetService>().GetUpgradeReward(), Gems()};
    }
};

// A played station whose preferences were lost, deleted or damaged past reading, is no first launch: its saves tell
// it, and a reset that is due wipes it and pays for it, where the start took it for a first launch and counted the
// reset as applied, so that the station stood under the version that the reset was for and no gems came, for good.
TEST_F(HardResetTest, APlayedStationWhosePreferencesAreLostIsStillWipedAndPaidFor) {
    BootAPlayedGame();
    StepSeconds(1);
    Quit();
    Host().Files().Delete(platform::Preferences::kFile);
    Relaunch();
    OverrideResetVersion("1.0");
    EXPECT_TRUE(StepUntil([&] { return FindComponent<HardResetRewardPopup>() && IsPopupOpen(); }, 20));
    EXPECT_TRUE(Get<IHardResetService>().WasReset());
}

// The preferences stand but for the mark that the analytics keep of a first launch, as a player's editor leaves them:
// the station is still no first launch, and a reset that is due wipes it and pays for it, where the start took it for
// one and counted the reset as applied, with no wipe and no gems, for good.
TEST_F(HardResetTest, APlayedStationWhosePreferencesLoseTheirFirstLaunchMarkIsStillWipedAndPaidFor) {
    BootAPlayedGame();
    StepSeconds(1);
    Host().Preferences().DeleteKey("Idfv_fid_track_FirstAppLaunch");
    Quit();
    Relaunch();
    OverrideResetVersion("1.0");
    EXPECT_TRUE(StepUntil([&] { return FindComponent<HardResetRewardPopup>() && IsPopupOpen(); }, 20));
    EXPECT_TRUE(Get<IHardResetService>().WasReset());
}

TEST_F(HardResetTest, APlayedStationIsWipedOnceAndPaidForByItsSize) {
    BootAPlayedGame();
    Saves().SetSaveState(true);
    Saves().Save(Json::Parse(R"({"Gems": [80]})"), "Purchases");
    Host().Preferences().SetInt("Taste", 1);
    const std::string purchasesPath =
        persistence::SavePath::SavePathString() + "/Purchases" + persistence::kSaveExtension;
    const std::optional<std::string> purchases = Host().Files().Read(purchasesPath);
    ASSERT_TRUE(purchases);

    RelaunchWithResetVersion("1.0");
    ASSERT_TRUE(StepUntil([&] { return FindComponent<HardResetRewardPopup>() && IsPopupOpen(); }));
    EXPECT_FALSE(Host().Preferences().HasKey("Taste"));
    EXPECT_TRUE(Saves().Load<Json>("Purchases"));
    // Kept as it was written, not read and written again.
    EXPECT_EQ(Host().Files().Read(purchasesPath), purchases);
    // The starting station: four modules, the command module at level 1.
    const double reward = Get<IHardResetService>().GetUpgradeReward();
    EXPECT_EQ(reward, 100 + 4 * 5);

    const double gems = Get<balance::ICurrencyBalance>().GetCurrency(balance::HardCurrency::kId).Amount();
    FindComponent<HardResetRewardPopup>()->CloseButton->OnClick.Invoke();
    EXPECT_EQ(Get<balance::ICurrencyBalance>().GetCurrency(balance::HardCurrency::kId).Amount(), gems + reward);
    ASSERT_TRUE(StepUntil(app::IsBooted, 10));
    EXPECT_EQ(Saves().Load<std::string>("HardResetVersion"), "1.0");

    // Once the new game's main tutorial is done, the reset is behind it.
    const std::string tutorialsPath =
        persistence::SavePath::SavePathString() + "/tutorials_data" + persistence::kSaveExtension;
    Quit();
    Host().Files().Write(tutorialsPath, R"(["FTUE_GREETINGS"])");
    Launch();
    OverrideResetVersion("1.0");
    Boot();
    EXPECT_FALSE(IsPopupOpen());
}

// A reward past what an int holds, as a published price per module at its most gives, is paid whole and its coins fly
// as the most that an int holds, where they were counted through a cast past its range.
TEST_F(HardResetTest, ARewardPastAnIntIsPaidWholeAndItsCoinsFlyAsTheMostThatAnIntHolds) {
    BootAPlayedGame();
    Quit();
    Launch();
    Resources::Override("DefaultConfig/HardResetConfig",
                        R"({"Version": "1.0", "BaseReward": 100, "RewardPerCmndLevel": 20, )"
                        R"("RewardPerModule": 2147483647})");
    ASSERT_TRUE(StepUntil([&] { return FindComponent<HardResetRewardPopup>() && IsPopupOpen(); }));
    const double reward = Get<IHardResetService>().GetUpgradeReward();
    EXPECT_EQ(reward, 100 + 4 * 2147483647.0);
    std::vector<int> flown;
    Get<ui::CurrencyCollectSignal>().AddListener(
        this, [&flown](const ui::CurrencyCollectedArgs& args) { flown.push_back(args.Amount); });
    const double gems = Gems();
    FindComponent<HardResetRewardPopup>()->CloseButton->OnClick.Invoke();
    EXPECT_EQ(Gems(), gems + reward);
    EXPECT_EQ(flown, std::vector{std::numeric_limits<int>::max()});
}

// A module whose placement tells no place on the grid is counted as the start stands it, again on free cells, and the
// wipe takes it with the rest: the new game's station has its four modules alone, at that start and the next.
TEST_F(HardResetTest, AModuleWhosePlacementTellsNoPlaceIsCountedAndWipedWithTheStation) {
    BootAPlayedGame();
    FinishTimer(StartBuilding(station::EModuleType::FoodModule, {1, 1}));
    StepSeconds(1);
    std::string json;
    ASSERT_TRUE(Saves().TryReadJson("FoodModule", json, {}));
    const std::string folder = persistence::SavePath::SavePathString() + "/";
    Quit();
    Json file = Json::Parse(json);
    Json placement = file["Save"].Items().front();
    placement.Set("OccupiedCellsIDXs", Json::Parse(R"([{"X": 50, "Y": 0}, {"X": 50, "Y": 1}])"));
    placement.Set("OriginInGrid", Json::Parse(R"({"X": 50, "Y": 0})"));
    Json placements = Json::Array();
    placements.Add(placement);
    file.Set("Save", placements);
    Host().Files().Write(folder + "FoodModule" + persistence::kSaveExtension, file.ToText());
    Launch();
    OverrideResetVersion("1.0");
    ASSERT_TRUE(StepUntil([&] { return FindComponent<HardResetRewardPopup>() && IsPopupOpen(); }));
    EXPECT_EQ(Get<IHardResetService>().GetUpgradeReward(), 100 + 5 * 5);
    FindComponent<HardResetRewardPopup>()->CloseButton->OnClick.Invoke();
    ASSERT_TRUE(StepUntil(app::IsBooted, 10));
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "the next start" : "the reset's start");
        if (again) Restart();
        EXPECT_EQ(Modules().Size(), 4);
        EXPECT_FALSE(Modules().FirstOfType(station::EModuleType::FoodModule));
        EXPECT_FALSE(Host().Files().Exists(folder + "food-module-0" + persistence::kSaveExtension));
        EXPECT_FALSE(Logs.Contains("stands again"));
    }
}

struct CommandLevelCase {
    const char* Name;
    const char* Level;
    double Reward;
    // The top level of a published command module config, if one is published.
    int PublishedTop = 0;
    // The placements of these kinds are lost to damage, so that the next start would stand each module that the
    // station began with where it began.
    std::vector<std::string> Lost = {};
    // The command placements written by hand, as a player may, with these indexes: one that no command module has, or
    // a second at the index of the first. The start leaves each such placement out.
    std::vector<int> CommandIdx = {};
    // The shape of a published power module config, if one is published.
    const char* PowerShape = nullptr;
    // The oxygen placement written onto the power module's origin, as a player may, so that a starting power module
    // standing where it began would stand over it.
    bool OxygenOnThePowerOrigin = false;
    // The power placement written onto the command module's origin, so that the command module standing where it
    // began finds it there.
    bool PowerOnTheCommandOrigin = false;
    // A published game-wide config adds a second power module to the starting station.
    bool AddedStartingModule = false;
};

// The command module is counted at the level that the player reached, whatever its file says: held to the higher of
// the built-in top (5) and a published one, so that a lowered top takes nothing, and the reward whole, as a crafted
// level past every top pays nothing more. A starting module whose placement is lost, the command module or another, is
// counted as the station that stands it where it began, by its own save, where the command module was counted at level
// 1 and each as no module. A placement that the start leaves out by its index is no module, where the command module
// was counted twice, and at level 1 where the placement left out came first. A starting module whose published shape
// reaches over another module is counted, as the start stands it in the game's own shape, and one whose origin another
// module holds is not, as the start leaves it out, where it was counted. The command module is, whatever stands on its
// origin: that placement is the spoilt one, and the power module that it was is counted where it began, as the start
// stands them both, where the command module was not counted. A starting module that a published config adds is a new
// game's alone, also where every placement is lost: the station that the saves hold is counted without it.
class HardResetOfACommandLevelTest : public HardResetTest, public testing::WithParamInterface<CommandLevelCase> {};

TEST_P(HardResetOfACommandLevelTest, IsCountedAtTheLevelThatWasReached) {
    BootAPlayedGame();
    StepAndLand();
    std::string command;
    ASSERT_TRUE(Saves().TryReadJson("command-module-0", command, {}));
    const std::string_view saved = R"("_level":1)";
    ASSERT_NE(command.find(saved), std::string::npos) << command;
    command.replace(command.find(saved), saved.size(), std::string(R"("_level":)") + GetParam().Level);
    Json config = Json::Parse(*Resources::LoadText("Config/Modules/CommandModuleConfig"));
    config.Set("MaxLevel", Json(GetParam().PublishedTop));
    std::string placements;
    ASSERT_TRUE(Saves().TryReadJson("CommandModule", placements, {}));
    std::string oxygen;
    ASSERT_TRUE(Saves().TryReadJson("OxygenModule", oxygen, {}));
    std::string power;
    ASSERT_TRUE(Saves().TryReadJson("PowerModule", power, {}));
    std::map<std::string, Json> published;
    if (GetParam().PublishedTop > 0) published["CommandModuleConfig"] = config;
    if (GetParam().PowerShape) {
        Json power = Json::Parse(*Resources::LoadText("Config/Modules/PowerModuleConfig"));
        power.Set("Shape", Json::Parse(GetParam().PowerShape));
        published["PowerModuleConfig"] = power;
    }
    if (GetParam().AddedStartingModule) {
        Json game = Json::Parse(*Resources::LoadText("GameWideInitialConfig"));
        Json building = game["BuildingSystemConfig"];
        Json modules = building["Modules"];
        modules.Add(Json::Parse(
            R"({"ModuleType": "PowerModule", "OriginInGrid": {"X": -2, "Y": 0}, "InitialLevel": 1, "ModuleState": "Working"})"));
        building.Set("Modules", modules);
        game.Set("BuildingSystemConfig", building);
        published["GameWideInitialConfig"] = game;
    }
    Quit();
    const auto writePlacements = [&](const std::string& kind, const Json& envelope) {
        Host().Files().Write(Host().DataFolder() + "/Saves/" + kind + persistence::kSaveExtension, envelope.ToText());
    };
    // Writes the kind's file with its first placement alone, moved onto the given cells.
    const auto writeFirstPlacementOn = [&](const std::string& kind, const std::string& saved, const char* cells) {
        Json envelope = Json::Parse(saved);
        Json placement = envelope["Save"].Items().front();
        placement.Set("OccupiedCellsIDXs", Json::Parse(cells));
        Json written = Json::Array();
        written.Add(placement);
        envelope.Set("Save", written);
        writePlacements(kind, envelope);
    };
    if (GetParam().OxygenOnThePowerOrigin) writeFirstPlacementOn("OxygenModule", oxygen, R"([{"X": -1, "Y": 0}])");
    if (GetParam().PowerOnTheCommandOrigin) writeFirstPlacementOn("PowerModule", power, R"([{"X": 0, "Y": 0}])");
    Host().Files().Write(Host().DataFolder() + "/Saves/command-module-0" + persistence::kSaveExtension, command);
    if (!GetParam().CommandIdx.empty()) {
        Json envelope = Json::Parse(placements);
        Json written = Json::Array();
        for (const int index : GetParam().CommandIdx) {
            Json placement = envelope["Save"].Items().front();
            placement.Set("Idx", Json(index));
            written.Add(placement);
        }
        envelope.Set("Save", written);
        writePlacements("CommandModule", envelope);
    }
    for (const std::string& kind : GetParam().Lost) {
        Host().Files().Write(Host().DataFolder() + "/Saves/" + kind + persistence::kSaveExtension, "{spoilt");
    }
    Json served = Json::Object();
    for (const auto& [name, text] : published) {
        // Downloaded at an earlier start, and still the release that the remote values point at.
        Host().Files().Write("RemoteConfigs/" + name + ".save",
                             ToJsonText(persistence::ConfigData{"1.2.3", 4, text.ToText()}));
        served.Set(name, ToJsonText(persistence::ConfigData{"1.2.3", 4, "gs://orbika/x.json"}));
    }
    if (!published.empty()) Host().Files().Write("remote_config.json", served.ToText());
    Launch();
    OverrideResetVersion("1.0");
    ASSERT_TRUE(StepUntil([&] { return FindComponent<HardResetRewardPopup>() && IsPopupOpen(); }));
    EXPECT_EQ(Get<IHardResetService>().GetUpgradeReward(), GetParam().Reward);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HardResetOfACommandLevelTest,
    testing::Values(
        CommandLevelCase{"InRange", "3", 100 + 2 * 20 + 4 * 5},
        CommandLevelCase{"PastTheTop", "6", 100 + 4 * 20 + 4 * 5},
        CommandLevelCase{"PastAnInt", "2147483648", 100 + 4 * 20 + 4 * 5},
        CommandLevelCase{"PastADouble", "9007199254740993", 100 + 4 * 20 + 4 * 5},
        CommandLevelCase{"FarPast", "1e18", 100 + 4 * 20 + 4 * 5}, CommandLevelCase{"Nothing", "0", 100 + 4 * 5},
        CommandLevelCase{"Negative", "-1", 100 + 4 * 5}, CommandLevelCase{"NotANumber", R"("NaN")", 100 + 4 * 5},
        CommandLevelCase{"UnderALowerPublishedTop", "5", 100 + 4 * 20 + 4 * 5, 3},
        CommandLevelCase{"UnderAHigherPublishedTop", "7", 100 + 6 * 20 + 4 * 5, 8},
        CommandLevelCase{"ReachedUnderAHigherTopThatIsGone", "7", 100 + 4 * 20 + 4 * 5},
        CommandLevelCase{"PastEveryTop", "999", 100 + 7 * 20 + 4 * 5, 8},
        CommandLevelCase{"PastAnIntUnderALowerPublishedTop", "2147483648", 100 + 4 * 20 + 4 * 5, 3},
        CommandLevelCase{"WhosePlacementIsLost", "3", 100 + 2 * 20 + 4 * 5, 0, {"CommandModule"}},
        CommandLevelCase{
            "WhosePlacementIsLostUnderALowerPublishedTop", "5", 100 + 4 * 20 + 4 * 5, 3, {"CommandModule"}},
        CommandLevelCase{"BesideALostPowerPlacement", "3", 100 + 2 * 20 + 4 * 5, 0, {"PowerModule"}},
        CommandLevelCase{"BesideALostOxygenPlacement", "3", 100 + 2 * 20 + 4 * 5, 0, {"OxygenModule"}},
        CommandLevelCase{"BesideALostDormitoryPlacement", "3", 100 + 2 * 20 + 4 * 5, 0, {"DormitoryModule"}},
        CommandLevelCase{"WithEveryPlacementLost",
                         "3",
                         100 + 2 * 20 + 4 * 5,
                         0,
                         {"CommandModule", "PowerModule", "OxygenModule", "DormitoryModule"}},
        CommandLevelCase{"WithEveryPlacementLostUnderAnAddedStartingModule",
                         "3",
                         100 + 2 * 20 + 4 * 5,
                         0,
                         {"CommandModule", "PowerModule", "OxygenModule", "DormitoryModule"},
                         {},
                         nullptr,
                         false,
                         false,
                         true},
        CommandLevelCase{"WhosePlacementHasAnIndexThatNoCommandModuleHas", "3", 100 + 2 * 20 + 4 * 5, 0, {}, {1}},
        CommandLevelCase{"WithASecondPlacementAtItsIndex", "3", 100 + 2 * 20 + 4 * 5, 0, {}, {0, 0}},
        CommandLevelCase{"BesideALostPowerPlacementWhosePublishedShapeReachesOverIt",
                         "3",
                         100 + 2 * 20 + 4 * 5,
                         0,
                         {"PowerModule"},
                         {},
                         "[[0, 0], [1, 0]]"},
        CommandLevelCase{"BesideALostPowerPlacementWhoseOriginIsTaken",
                         "3",
                         100 + 2 * 20 + 3 * 5,
                         0,
                         {"PowerModule"},
                         {},
                         nullptr,
                         true},
        CommandLevelCase{"WhosePlacementIsLostWithThePowerPlacementOnItsOrigin",
                         "3",
                         100 + 2 * 20 + 4 * 5,
                         0,
                         {"CommandModule"},
                         {},
                         nullptr,
                         false,
                         true}),
    [](const auto& info) { return std::string(info.param.Name); });

// A wipe that cannot list a folder of the saves, as one that the game may not enter, lands none of itself: the old
// game's saves stay whole, or go whole, never in part.
class HardResetRefusingAListingTest : public HardResetTest {
protected:
    void SetUp() override {
        test::refusedListing.clear();
        LandThrough(test::RefusingAListing());
    }
    void TearDown() override { test::refusedListing.clear(); }
};

TEST_F(HardResetRefusingAListingTest, AWipeThatCannotListAFolderOfTheSavesWipesNoneOfThem) {
    BootAPlayedGame();
    // A record in a folder of its own, as the boosters keep theirs.
    Saves().Save(Json(), "Boosters/a");
    StepSeconds(2);
    const std::string saves = persistence::SavePath::SavePathString();
    Quit();
    std::map<std::string, std::string> old;
    std::string refused;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(saves)) {
        if (entry.is_directory() && refused.empty()) refused = entry.path();
        if (entry.is_regular_file()) old[entry.path()] = *Host().Files().Read(entry.path().native());
    }
    ASSERT_FALSE(refused.empty());
    test::refusedListing = refused;
    RelaunchWithResetVersion("1.0");
    StepUntil([this] { return (FindComponent<HardResetRewardPopup>() && IsPopupOpen()) || app::IsBooted(); });
    StepAndLand(120);
    Quit();
    test::refusedListing.clear();
    std::size_t gone = 0;
    for (const auto& [path, bytes] : old) gone += std::filesystem::exists(path) ? 0 : 1;
    EXPECT_TRUE(gone == 0 || gone == old.size()) << gone << " of " << old.size() << " saves gone";
    EXPECT_TRUE(Logs.Claim("Cannot list " + refused));
}

// Every game keeps the record from its first start on, so one that is missing or damaged in a played game was lost: the
// reset that it would read as never applied may have been, and the station is not wiped a second time for it.
TEST_F(HardResetTest, ALostRecordOfAppliedResetsWipesNothing) {
    BootAPlayedGame();
    const std::string path =
        persistence::SavePath::SavePathString() + "/" + HardResetSave::kKey + persistence::kSaveExtension;
    for (const char* damage : {static_cast<const char*>(nullptr), "\x01 not a save", R"({"Save": 7, "Save": "0.5"})"}) {
        SCOPED_TRACE(damage ? damage : "deleted");
        Host().Preferences().SetInt("Taste", 1);
        Quit();
        if (damage) {
            Host().Files().Write(path, damage);
        } else {
            Host().Files().Delete(path);
        }
        Launch();
        OverrideResetVersion("1.0");
        Boot();
        EXPECT_FALSE(IsPopupOpen());
        EXPECT_TRUE(Host().Preferences().HasKey("Taste"));
        EXPECT_EQ(Saves().Load<std::string>(HardResetSave::kKey), "1.0");
        EXPECT_TRUE(Logs.Claim("its reset counts as applied"));
        // A member written twice is told once, by its file.
        const int repeats = Logs.Count(platform::kRepeatedMember);
        EXPECT_EQ(repeats, Logs.Claim(fmt::format("{}: Save: {}", path, platform::kRepeatedMember)));
        Saves().Save(Json(), HardResetSave::kKey);
    }
}

// A record that holds the version of a reset applied before is no lost one: the next published reset wipes again.
TEST_F(HardResetTest, AResetNewerThanTheOneAppliedWipesTheStationAgain) {
    Boot();
    Saves().Save(std::string("0.5"), HardResetSave::kKey);
    Host().Preferences().SetInt("Taste", 1);
    RelaunchWithResetVersion("1.0");
    ASSERT_TRUE(StepUntil([&] { return FindComponent<HardResetRewardPopup>() && IsPopupOpen(); }));
    EXPECT_FALSE(Host().Preferences().HasKey("Taste"));
    EXPECT_FALSE(Logs.Claim("its reset counts as applied"));
}

// Until the new game's main tutorial is done, every start wipes it again. A kill with the popup open offers the same
// gems again, for the station that was wiped; once they are taken, a kill or a quit during the tutorial loses none of
// them and no start pays them twice, nor shows the popup again.
TEST_F(HardResetTest, TheCompensationIsPaidOnceWhateverMomentTheNewGameDiesAt) {
    const auto [reward, start] = ResetAStationOfFiveModules();
    ASSERT_EQ(reward, 100 + 5 * 5);
    // Long enough for the boot's other saves to land.
    StepSeconds(2);

    KillAndRelaunch();
    OverrideResetVersion("1.0");
    ASSERT_TRUE(StepUntil([&] { return FindComponent<HardResetRewardPopup>() && IsPopupOpen(); }));
    EXPECT_EQ(Get<IHardResetService>().GetUpgradeReward(), reward);
    EXPECT_EQ(Gems(), start);
    FindComponent<HardResetRewardPopup>()->CloseButton->OnClick.Invoke();
    ASSERT_TRUE(StepUntil(app::IsBooted, 10));
    ASSERT_EQ(Gems(), start + reward);
    EXPECT_EQ(Saves().Load<std::string>("HardResetVersion"), "1.0");

    for (const bool killed : {true, false}) {
        StepSeconds(2);
        StartAgainUnderResetVersion("1.0", killed);
        Boot();
        EXPECT_FALSE(IsPopupOpen()) << killed;
        EXPECT_EQ(Gems(), start + reward) << killed;
    }

    // The main tutorial is done: the next start keeps the game, and owes nothing more.
    Saves().SetSaveState(true);
    Saves().Save(std::vector<std::string>{"FTUE_GREETINGS"}, "tutorials_data");
    KillAndRelaunch();
    OverrideResetVersion("1.0");
    Boot();
    EXPECT_FALSE(IsPopupOpen());
    EXPECT_EQ(Gems(), start + reward);

    // Nor when the record of the tutorials is lost from the game that has played past it.
    Host().Preferences().SetInt(tutorial::kGreetingsTutorialId, 1);
    const std::string tutorialsPath =
        persistence::SavePath::SavePathString() + "/tutorials_data" + persistence::kSaveExtension;
    Quit();
    Host().Files().Delete(tutorialsPath);
    Launch();
    OverrideResetVersion("1.0");
    Boot();
    EXPECT_FALSE(IsPopupOpen());
    EXPECT_EQ(Gems(), start + reward);
    EXPECT_TRUE(Logs.Claim("is missing from a game"));
}

// A reset whose popup closed unclaimed, by a quit or a kill, owes its gems for the station that it wiped even where the
// config that named it is gone by the next start (an operator took the release back): they are paid once, where the
// wiped station was paid nothing, for good.
TEST_F(HardResetTest, TheCompensationIsOwedOnceTheConfigThatNamedTheResetIsGone) {
    const auto [reward, start] = ResetAStationOfFiveModules();
    ASSERT_EQ(reward, 100 + 5 * 5);
    StepSeconds(2);
    for (const bool killed : {true, false}) {
        StartAgainUnderResetVersion("0.0", killed);
        const auto popup = [&] { return FindComponent<HardResetRewardPopup>() && IsPopupOpen(); };
        ASSERT_TRUE(StepUntil([&] { return popup() || app::IsBooted(); }, 20));
        if (popup()) FindComponent<HardResetRewardPopup>()->CloseButton->OnClick.Invoke();
        ASSERT_TRUE(StepUntil(app::IsBooted, 10));
        StepSeconds(2);
        EXPECT_EQ(Gems(), start + reward) << (killed ? "after a kill" : "after a quit");
    }
}

// The gems that a reset owes are those that it offered for the station that it wiped: a config published since that
// prices resets otherwise, the game's own again once an operator took the release back or the same reset paying more,
// neither lowers nor raises them, offered again after a kill with the popup open or paid back once into the wallet
// that the next start's wipe empties, where they were priced anew by the config in use.
struct RepricedReset {
    const char* Name;
    const char* Version;  // of the config in use after the wipe
    int BaseReward;       // its price, where the reset's own was 300
};

class HardResetRepricedSinceTest : public HardResetTest, public testing::WithParamInterface<RepricedReset> {};

TEST_P(HardResetRepricedSinceTest, OwesTheGemsThatItOffered) {
    const RepricedReset& row = GetParam();
    const auto [reward, start] = ResetAStationOfFiveModules("1.0", 300);
    ASSERT_EQ(reward, 300 + 5 * 5);
    const auto popup = [&] { return FindComponent<HardResetRewardPopup>() && IsPopupOpen(); };
    StepSeconds(2);
    StartAgainUnderResetVersion(row.Version, true, row.BaseReward);
    ASSERT_TRUE(StepUntil(popup, 20));
    EXPECT_EQ(Get<IHardResetService>().GetUpgradeReward(), reward);
    FindComponent<HardResetRewardPopup>()->CloseButton->OnClick.Invoke();
    ASSERT_TRUE(StepUntil(app::IsBooted, 10));
    EXPECT_EQ(Gems(), start + reward);
    for (const bool killed : {true, false}) {
        StepSeconds(2);
        StartAgainUnderResetVersion(row.Version, killed, row.BaseReward);
        Boot();
        EXPECT_FALSE(IsPopupOpen()) << killed;
        EXPECT_EQ(Gems(), start + reward) << killed;
    }
}

INSTANTIATE_TEST_SUITE_P(Prices, HardResetRepricedSinceTest,
                         testing::Values(RepricedReset{"TakenBack", "0.0", 100}, RepricedReset{"PaysMore", "1.0", 900},
                                         RepricedReset{"PaysLess", "1.0", 0}),
                         [](const testing::TestParamInfo<RepricedReset>& info) { return info.param.Name; });

// A newer reset that the config names over one still owed, the new game in its tutorial, takes over only once the
// application has reached it, and counts the station that the owed reset wiped, where it counted the new game's bare
// station (120 for the 125 owed), and where it was not yet reached the owed gems were dropped: offered, or paid back
// into the wallet that the next wipe empties, once, over a kill and a quit.
struct NewerReset {
    const char* Name;
    bool Taken;           // the owed reset's popup was taken before the newer reset was published
    const char* Version;  // of the newer reset
    bool Reached;         // the application has reached it
};

class HardResetOverAnOwedOneTest : public HardResetTest, public testing::WithParamInterface<NewerReset> {};

TEST_P(HardResetOverAnOwedOneTest, CountsTheStationThatTheOwedResetWiped) {
    const NewerReset& row = GetParam();
    const auto [owed, start] = ResetAStationOfFiveModules("0.5");
    ASSERT_EQ(owed, 100 + 5 * 5);
    const auto popup = [&] { return FindComponent<HardResetRewardPopup>() && IsPopupOpen(); };
    if (row.Taken) {
        FindComponent<HardResetRewardPopup>()->CloseButton->OnClick.Invoke();
        ASSERT_TRUE(StepUntil(app::IsBooted, 10));
        ASSERT_EQ(Gems(), start + owed);
    }
    StepSeconds(2);
    StartAgainUnderResetVersion(row.Version, !row.Taken);
    ASSERT_TRUE(StepUntil([&] { return popup() || app::IsBooted(); }, 20));
    EXPECT_EQ(popup(), row.Reached || !row.Taken);
    if (popup()) {
        EXPECT_EQ(Get<IHardResetService>().GetUpgradeReward(), owed);
        FindComponent<HardResetRewardPopup>()->CloseButton->OnClick.Invoke();
        ASSERT_TRUE(StepUntil(app::IsBooted, 10));
    }
    EXPECT_EQ(Gems(), start + owed);
    EXPECT_EQ(Saves().Load<std::string>("HardResetVersion"), row.Reached ? row.Version : "0.5");
    for (const bool killed : {true, false}) {
        StepSeconds(2);
        StartAgainUnderResetVersion(row.Version, killed);
        Boot();
        EXPECT_FALSE(IsPopupOpen()) << killed;
        EXPECT_EQ(Gems(), start + owed) << killed;
    }
}

INSTANTIATE_TEST_SUITE_P(Newer, HardResetOverAnOwedOneTest,
                         testing::Values(NewerReset{"OverAnOffer", false, "1.0", true},
                                         NewerReset{"OverTakenGems", true, "1.0", true},
                                         NewerReset{"NotReachedOverAnOffer", false, "2.0", false},
                                         NewerReset{"NotReachedOverTakenGems", true, "2.0", false}),
                         [](const testing::TestParamInfo<NewerReset>& info) { return info.param.Name; });

// What a reset owes, as its record holds it until the new game's main tutorial is done, below what the game writes (a
// count of modules below nothing, a command level below 1) is held to the least that the game writes, with a warning
// that names the file and the field, and pays no less than the base again at the next start's wipe, and no more at
// the starts after it, where the gems paid back came out below nothing and took the wallet's at once.
struct OwedCount {
    const char* Field;
    double Reward;
};

class HardResetOfAnOwedCountTest : public HardResetTest, public testing::WithParamInterface<OwedCount> {};

TEST_P(HardResetOfAnOwedCountTest, BelowWhatTheGameWritesTakesNoGems) {
    BootAPlayedGame();
    RelaunchWithResetVersion("1.0");
    ASSERT_TRUE(StepUntil([&] { return FindComponent<HardResetRewardPopup>() && IsPopupOpen(); }));
    ASSERT_EQ(Get<IHardResetService>().GetUpgradeReward(), 100 + 4 * 5);
    const auto gems = [this] {
        return Get<balance::ICurrencyBalance>().GetCurrency(balance::HardCurrency::kId).Amount();
    };
    const double start = gems();
    FindComponent<HardResetRewardPopup>()->CloseButton->OnClick.Invoke();
    ASSERT_TRUE(StepUntil(app::IsBooted, 10));
    ASSERT_EQ(gems(), start + 100 + 4 * 5);
    StepSeconds(2);
    const std::string path =
        persistence::SavePath::SavePathString() + "/" + HardResetOwed::kKey + persistence::kSaveExtension;
    Quit();
    Json owed = Json::Parse(R"({"Version": "1.0", "CommandModuleLevel": 1, "ModulesAmount": 4})");
    owed.Set(GetParam().Field, -1000);
    Json file = Json::Parse(R"({"BuildVersionData": {"Version": "1.0.0", "BuildNumber": 1}, "SaveVersion": 0})");
    file.Set("Save", owed);
    Host().Files().Write(path, file.ToText());
    Launch();
    OverrideResetVersion("1.0");
    Boot();
    EXPECT_FALSE(IsPopupOpen());
    EXPECT_EQ(Get<IHardResetService>().GetUpgradeReward(), GetParam().Reward);
    EXPECT_EQ(gems(), start + GetParam().Reward);
    EXPECT_TRUE(Logs.Claim(std::string("HardResetOwed.data: Save.") + GetParam().Field + ": -1000"));
    for (const bool killed : {true, false}) {
        StepSeconds(2);
        StartAgainUnderResetVersion("1.0", killed);
        Boot();
        EXPECT_EQ(gems(), start + GetParam().Reward) << killed;
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, HardResetOfAnOwedCountTest,
                         testing::Values(OwedCount{"ModulesAmount", 100}, OwedCount{"CommandModuleLevel", 100 + 4 * 5}),
                         [](const testing::TestParamInfo<OwedCount>& info) { return info.param.Field; });

// A record of what a reset owes whose version is spoilt, with the popup not yet taken and the new game in its
// tutorial, still owes its gems: the reset it names is the one that wiped this game, and the start offers its gems for
// the station as counted, never takes the new game for a first launch and the reset as applied with nothing paid.
struct SpoiltOwedVersion {
    const char* Name;
    const char* Version;  // as the file holds it
};

class HardResetOfASpoiltOwedVersionTest : public HardResetTest, public testing::WithParamInterface<SpoiltOwedVersion> {
protected:
    // Kills the game and starts it again under the same reset, its record of what is owed holding the row's version
    // and these counts.
    void KillWithTheOwedVersionSpoilt(int commandLevel, int modules) {
        const std::string path =
            persistence::SavePath::SavePathString() + "/" + HardResetOwed::kKey + persistence::kSaveExtension;
        KillAndRelaunch();
        OverrideResetVersion("1.0");
        Host().Files().Write(path, fmt::format(R"({{"BuildVersionData":{{"Version":"1.0.0","BuildNumber":1}},)"
                                               R"("SaveVersion":0,"Save":{{"Version":{},"CommandModuleLevel":{},)"
                                               R"("ModulesAmount":{}}}}})",
                                               GetParam().Version, commandLevel, modules));
    }
};

TEST_P(HardResetOfASpoiltOwedVersionTest, StillOffersTheGemsOfTheStationThatWasWiped) {
    BootAPlayedGame();
    RelaunchWithResetVersion("1.0");
    ASSERT_TRUE(StepUntil([&] { return FindComponent<HardResetRewardPopup>() && IsPopupOpen(); }));
    // Long enough for the boot's other saves to land.
    StepSeconds(2);
    // Killed with the popup open; the record then holds a grown station's count, command level 10 and 20 modules.
    KillWithTheOwedVersionSpoilt(10, 20);
    const double owed = 100 + 20 * 9 + 5 * 20;
    const auto gems = [this] { return Gems(); };
    ASSERT_TRUE(StepUntil([&] { return FindComponent<HardResetRewardPopup>() && IsPopupOpen(); }));
    EXPECT_EQ(Get<IHardResetService>().GetUpgradeReward(), owed);
    const double start = gems();
    FindComponent<HardResetRewardPopup>()->CloseButton->OnClick.Invoke();
    ASSERT_TRUE(StepUntil(app::IsBooted, 10));
    EXPECT_EQ(gems(), start + owed);
    Logs.Claim("HardResetOwed");
}

// Taken, and the new game started again in its tutorial, which wipes the gems with it: the record's gems are paid back,
// where the start read the spoilt version as another reset's and paid nothing into the wiped wallet.
TEST_P(HardResetOfASpoiltOwedVersionTest, StillPaysBackTheGemsTakenAtTheNextWipe) {
    BootAPlayedGame();
    RelaunchWithResetVersion("1.0");
    ASSERT_TRUE(StepUntil([&] { return FindComponent<HardResetRewardPopup>() && IsPopupOpen(); }));
    const double reward = Get<IHardResetService>().GetUpgradeReward();
    const auto gems = [this] { return Gems(); };
    const double start = gems();
    FindComponent<HardResetRewardPopup>()->CloseButton->OnClick.Invoke();
    ASSERT_TRUE(StepUntil(app::IsBooted, 10));
    ASSERT_EQ(gems(), start + reward);
    StepSeconds(2);
    KillWithTheOwedVersionSpoilt(1, 4);
    Boot();
    EXPECT_FALSE(IsPopupOpen());
    EXPECT_EQ(gems(), start + reward);
    Logs.Claim("HardResetOwed");
}

INSTANTIATE_TEST_SUITE_P(Versions, HardResetOfASpoiltOwedVersionTest,
                         testing::Values(SpoiltOwedVersion{"AsWritten", R"("1.0")"}, SpoiltOwedVersion{"Null", "null"},
                                         SpoiltOwedVersion{"NoVersion", R"("x")"}, SpoiltOwedVersion{"Empty", R"("")"},
                                         SpoiltOwedVersion{"ARecord", R"({"Major":1})"}),
                         [](const testing::TestParamInfo<SpoiltOwedVersion>& info) { return info.param.Name; });

namespace fs = std::filesystem;

// What the wipe has done to the saves, as the landing's thread sees it before each of its steps.
struct WipeState {
    size_t Saves = 0;
    bool IsOwed = false;

    bool operator==(const WipeState&) const = default;
};

WipeState LookAtSaves(const std::string& dataFolder) {
    WipeState state;
    std::error_code error;
    for (fs::directory_iterator entry(dataFolder + "/Saves", error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().extension() != ".data") continue;
        ++state.Saves;
        state.IsOwed |= entry->path().stem() == HardResetOwed::kKey;
    }
    return state;
}

// The landing steps of one start, and a kill before one of them: the folder as it stood then.
struct Landings {
    std::mutex Lock;
    std::vector<WipeState> Seen;
    std::optional<size_t> KillBefore;
    bool IsKilled = false;
    // The steps taken by the time the popup opened and what the start saved until then had landed: a kill after them
    // may find its gems taken at the quit.
    size_t StepsBeforePopup = 0;
    platform::TemporaryFolder Killed;
};

// The start that applies a reset wipes the saves and records what it owes. A kill before any step of landing that,
// between the wipe's deletes too, leaves a folder from which the next start offers the same gems as a start without a
// kill: the old station is there whole and is reset again, or the wiped one with the record of what it is owed.
TEST_F(HardResetTest, AKillAtAnyStepOfTheWipeOffersTheSameGemsNextTime) {
    BootAPlayedGame();
    FinishTimer(StartBuilding(station::EModuleType::FoodModule, {1, 1}));
    StepSeconds(2);
    Quit();
    const platform::TemporaryFolder played;
    test::CopyAsItStands(Host().DataFolder(), played.Path());
    const auto popupOpen = [&] { return FindComponent<HardResetRewardPopup>() && IsPopupOpen(); };

    // Starts from the played station, until the kill or the popup, and tells the gems that it offers.
    const auto startOnPlayed = [&](const std::shared_ptr<Landings>& landings) {
        test::CopyAsItStands(played.Path(), Host().DataFolder());
        BeforeEachLandingStep = [landings, folder = Host().DataFolder()] {
            const std::lock_guard lock(landings->Lock);
            if (landings->KillBefore == landings->Seen.size()) {
                test::CopyAsItStands(folder, landings->Killed.Path());
                landings->IsKilled = true;
            }
            landings->Seen.push_back(LookAtSaves(folder));
        };
        Relaunch();
        OverrideResetVersion("1.0");
        const auto isKilled = [&] {
            const std::lock_guard lock(landings->Lock);
            return landings->IsKilled;
        };
        StepUntil([&] { return isKilled() || popupOpen(); });
        // What the frames until the popup saved lands before its steps are counted, as it would have in the time
        // those frames take on a device.
        Host().Files().WaitForWrites();
        {
            const std::lock_guard lock(landings->Lock);
            if (!landings->IsKilled) {
                landings->StepsBeforePopup = landings->Seen.size();
                landings->KillBefore.reset();
            }
        }
        BeforeEachLandingStep = nullptr;
        const double offered = popupOpen() ? Get<IHardResetService>().GetUpgradeReward() : -1;
        Quit();
        return offered;
    };

    const auto unkilled = std::make_shared<Landings>();
    const double owed = startOnPlayed(unkilled);
    ASSERT_EQ(owed, 100 + 5 * 5);

    // The steps before which the disk had just changed, and the few before the first of them, where the wipe begins,
    // until the popup opened.
    std::vector<size_t> kills;
    for (size_t step = 1; step < unkilled->StepsBeforePopup; ++step) {
        if (unkilled->Seen[step] != unkilled->Seen[step - 1]) kills.push_back(step);
    }
    ASSERT_FALSE(kills.empty());
    ASSERT_TRUE(unkilled->Seen[unkilled->StepsBeforePopup - 1].IsOwed);
    constexpr size_t kMostKills = 6;
    std::vector<size_t> chosen;
    for (size_t i = 0; i < kMostKills; ++i) chosen.push_back(kills[i * (kills.size() - 1) / (kMostKills - 1)]);
    for (size_t step = kills.front() - std::min<size_t>(kills.front(), 3); step < kills.front(); ++step) {
        chosen.push_back(step);
    }
    std::ranges::sort(chosen);
    chosen.erase(std::ranges::unique(chosen).begin(), chosen.end());

    for (const size_t step : chosen) {
        const auto killed = std::make_shared<Landings>();
        killed->KillBefore = step;
        startOnPlayed(killed);
        if (!killed->IsKilled) continue;
        test::CopyAsItStands(killed->Killed.Path(), Host().DataFolder());
        Relaunch();
        OverrideResetVersion("1.0");
        ASSERT_TRUE(StepUntil(popupOpen)) << "a kill before step " << step;
        EXPECT_EQ(Get<IHardResetService>().GetUpgradeReward(), owed) << "a kill before step " << step;
        Quit();
    }
}

// While set, the disk has no room for the twin of the owed record, so that the group that holds it cannot land.
std::atomic<bool> gIsOwedRefused = false;

const platform::SystemCalls& RefusingTheOwedRecord() {
    static const platform::SystemCalls calls = [] {
        platform::SystemCalls refusing = platform::RealSystemCalls();
        refusing.Open = [](const char* path, int flags, mode_t mode) {
            static const std::string twin = std::string("/") + HardResetOwed::kKey + persistence::kSaveExtension +
                                            std::string(platform::kUnfinishedSuffix);
            if (gIsOwedRefused && (flags & O_CREAT) && std::string_view(path).ends_with(twin)) {
                errno = ENOSPC;
                return -1;
            }
            return platform::RealSystemCalls().Open(path, flags, mode);
        };
        return refusing;
    }();
    return calls;
}

class HardResetOnAFullDiskTest : public HardResetTest {
protected:
    void SetUp() override { LandThrough(RefusingTheOwedRecord()); }
    void TearDown() override { gIsOwedRefused = false; }
};

// The start that applies a reset on a disk that refuses its group, as a full one: the wipe of the preferences, with
// the mark of a first launch, waits with the wipe of the saves and the record of what it owes. A kill then leaves the
// old game whole, its preferences too, and the next start, with room again, resets it and offers the same gems.
TEST_F(HardResetOnAFullDiskTest, AWipeThatCannotLandLeavesThePreferencesAsTheyWere) {
    BootAPlayedGame();
    Host().Preferences().SetInt("Taste", 1);
    FinishTimer(StartBuilding(station::EModuleType::FoodModule, {1, 1}));
    StepSeconds(2);
    Quit();
    gIsOwedRefused = true;
    const auto popupOpen = [&] { return FindComponent<HardResetRewardPopup>() && IsPopupOpen(); };
    RelaunchWithResetVersion("1.0");
    ASSERT_TRUE(StepUntil(popupOpen));
    ASSERT_EQ(Get<IHardResetService>().GetUpgradeReward(), 100 + 5 * 5);
    // Two seconds of frames go by, each of which would land the preferences if the disk took them.
    StepAndLand(120);
    ASSERT_TRUE(Host().Files().WriteTrouble());

    KillAndRelaunch();
    OverrideResetVersion("1.0");
    EXPECT_EQ(Host().Preferences().GetInt("Taste"), 1);
    gIsOwedRefused = false;
    ASSERT_TRUE(StepUntil(popupOpen));
    EXPECT_EQ(Get<IHardResetService>().GetUpgradeReward(), 100 + 5 * 5);
}

struct UnreadCase {
    const char* Name;
    const char* Key;
    int Error;
    bool AtOpen;
    // What the old game holds there, in place of the record as the game wrote it.
    const char* From;
    const char* To;
};

// Lands through system calls that refuse to read the file that test::refusedRead names, once told to.
class HardResetRefusingAReadTest : public HardResetTest {
protected:
    void SetUp() override {
        test::refusedRead.Error = 0;
        LandThrough(test::RefusingARead());
    }
    void TearDown() override { test::refusedRead.Error = 0; }

    // Refuses every read of the file from now on, at its open or as its read fails.
    static void RefuseReading(const std::string& path, bool atOpen, int error) {
        test::refusedRead.Path = path;
        test::refusedRead.AtOpen = atOpen;
        test::refusedRead.Error = error;
    }
    bool IsResetPopupOpen() { return FindComponent<HardResetRewardPopup>() && IsPopupOpen(); }
    // The start that a reset is due at, launched, waits for a file that it cannot read: it boots without the popup,
    // and says why.
    void ExpectTheResetToWait() {
        OverrideResetVersion("1.0");
        ASSERT_TRUE(StepUntil([this] { return IsResetPopupOpen() || app::IsBooted(); }));
        EXPECT_FALSE(IsResetPopupOpen());
        EXPECT_TRUE(Logs.Claim("waits for a start that can read"));
    }
};

class HardResetOfAnUnreadFileTest : public HardResetRefusingAReadTest, public testing::WithParamInterface<UnreadCase> {
protected:
    // A played game whose record of the case holds what the new game's never does; tells where it is.
    std::string PlayTheOldGame() {
        const UnreadCase& c = GetParam();
        BootAPlayedGame();
        std::string old;
        EXPECT_TRUE(Saves().TryReadJson(c.Key, old, {}));
        EXPECT_NE(old.find(c.From), std::string::npos) << old;
        old.replace(old.find(c.From), std::string_view(c.From).size(), c.To);
        Quit();
        const std::string path = Host().DataFolder() + "/Saves/" + c.Key + persistence::kSaveExtension;
        Host().Files().Write(path, old);
        return path;
    }
    // The start that applies the reset, which may not read that record, until its popup.
    void StartTheReset(const std::string& path) {
        RefuseReading(path, GetParam().AtOpen, GetParam().Error);
        Relaunch();
        OverrideResetVersion("1.0");
        ASSERT_TRUE(StepUntil([&] { return FindComponent<HardResetRewardPopup>() && IsPopupOpen(); }));
        Host().Files().WaitForWrites();
        EXPECT_TRUE(Logs.Claim(fmt::format("Cannot read {}: {}", path, std::strerror(GetParam().Error))));
    }
};

// A record of the old game that the reset's start could not read, as a save owned by another user, goes with the rest
// of that game: the reset's own landing deletes or replaces it, the notice of saves held no longer stands for it, and a
// later start that can read the file again finds nothing of the old game in the new one.
TEST_P(HardResetOfAnUnreadFileTest, NothingOfTheOldGameComesBackOnceTheFileReadsAgain) {
    const UnreadCase& c = GetParam();
    const std::string path = PlayTheOldGame();
    StartTheReset(path);
    EXPECT_FALSE(Host().Files().IsKeptUnread(path));
    EXPECT_EQ(Host().Files().WriteTrouble(), std::nullopt);
    FindComponent<HardResetRewardPopup>()->CloseButton->OnClick.Invoke();
    ASSERT_TRUE(StepUntil(app::IsBooted, 10));

    // The new game's main tutorial is done, so that no later start wipes it, and it saves everything at its quit.
    Saves().SetSaveState(true);
    Saves().Save(std::vector<std::string>{tutorial::kGreetingsTutorialId}, "tutorials_data");
    StepAndLand();
    Quit();
    test::refusedRead.Error = 0;
    Relaunch();
    OverrideResetVersion("1.0");
    Boot();
    EXPECT_FALSE(IsPopupOpen());
    std::string now;
    Saves().TryReadJson(c.Key, now, {});
    EXPECT_EQ(now.find(c.To), std::string::npos) << now;
    EXPECT_EQ(Host().Files().WriteTrouble(), std::nullopt);
}

// A kill at any step of the reset's landing leaves that record with the old game or takes it with the old game: once
// the next start has recovered the folder, the record is there as the old game left it exactly where the reset's
// record of what it owes is not.
TEST_P(HardResetOfAnUnreadFileTest, AKillAtAnyStepLeavesTheRecordWithTheOldGameOrGoneWithIt) {
    const std::string path = PlayTheOldGame();
    const std::string old = Host().Files().Read(path).value_or("");
    ASSERT_FALSE(old.empty());
    struct Kills {
        std::mutex Lock;
        std::vector<std::unique_ptr<platform::TemporaryFolder>> Folders;
    };
    const auto kills = std::make_shared<Kills>();
    BeforeEachLandingStep = [kills, folder = Host().DataFolder()] {
        auto killed = std::make_unique<platform::TemporaryFolder>();
        test::CopyAsItStands(folder, killed->Path());
        const std::lock_guard lock(kills->Lock);
        kills->Folders.push_back(std::move(killed));
    };
    StartTheReset(path);
    BeforeEachLandingStep = nullptr;
    Quit();

    const std::lock_guard lock(kills->Lock);
    size_t owing = 0;
    for (size_t step = 0; step < kills->Folders.size(); ++step) {
        const std::string folder = kills->Folders[step]->Path();
        platform::Files files(folder, platform::Durability::Cached);
        files.Recover();
        const bool isOwed = files.Exists("Saves/" + std::string(HardResetOwed::kKey) + persistence::kSaveExtension);
        const std::string record = "Saves/" + std::string(GetParam().Key) + persistence::kSaveExtension;
        EXPECT_NE(isOwed, files.Read(record) == old) << "a kill before step " << step;
        owing += isOwed;
    }
    // Both sides were reached.
    EXPECT_GT(owing, 0U);
    EXPECT_LT(owing, kills->Folders.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, HardResetOfAnUnreadFileTest,
                         testing::Values(UnreadCase{"ATutorialListWithoutTheRightToOpenIt", "tutorials_data", EACCES,
                                                    true, "[", R"(["FTUE_OLD_GAME",)"},
                                         UnreadCase{"ATutorialListWhoseReadFails", "tutorials_data", EIO, false, "[",
                                                    R"(["FTUE_OLD_GAME",)"}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct EarlyReleaseCase {
    const char* Name;
    // Under the data folder: the file that the start's look at launch cannot read.
    const char* File;
    // Its reads are refused at that look alone, as a read that failed once, and not after it.
    bool OnlyAtTheLook;
    // The wipe lands while the popup is open: the start has met the file by then.
    bool LandsWithThePopupOpen;
};

class HardResetAfterAnUnreadLookTest : public HardResetRefusingAReadTest,
                                       public testing::WithParamInterface<EarlyReleaseCase> {};

// A file that the start's look found unreadable holds what the start saves only until the start has met it: read it,
// kept it as no record (before the look too, as the device's id), or deleted it with the wipe. From then on the reset's
// wipe and its record of what it owes land with the popup open, as where every file reads, so that a kill then finds
// the new game. A file that nothing meets holds them until the boot's end, which the popup's claim brings.
TEST_P(HardResetAfterAnUnreadLookTest, TheWipeLandsWithThePopupOpenOnceTheStartHasMetTheFile) {
    const EarlyReleaseCase& c = GetParam();
    BootAPlayedGame();
    Saves().Save(7, "Stray");
    Host().Files().Write("Extras/stray.data", "7");
    StepAndLand();
    Quit();
    const std::string path = Host().DataFolder() + "/" + c.File;
    ASSERT_TRUE(fs::exists(path));
    const std::string owed = Host().DataFolder() + "/Saves/" + HardResetOwed::kKey + persistence::kSaveExtension;

    RefuseReading(path, true, EACCES);
    Relaunch();
    if (c.OnlyAtTheLook) test::refusedRead.Error = 0;
    OverrideResetVersion("1.0");
    ASSERT_TRUE(StepUntil([&] { return IsResetPopupOpen(); }));
    StepSeconds(1);
    Host().Files().WaitForWrites();
    EXPECT_EQ(fs::exists(owed), c.LandsWithThePopupOpen);

    FindComponent<HardResetRewardPopup>()->CloseButton->OnClick.Invoke();
    ASSERT_TRUE(StepUntil(app::IsBooted, 10));
    StepAndLand();
    EXPECT_FALSE(fs::exists(Host().DataFolder() + "/Saves/Stray" + persistence::kSaveExtension));
    Logs.Claim("Cannot read");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HardResetAfterAnUnreadLookTest,
    testing::Values(EarlyReleaseCase{"AFileThatTheStartThenReads", ".MorvixSDK/ads_infos.save", true, true},
                    EarlyReleaseCase{"AFileThatStaysUnreadable", ".MorvixSDK/ads_infos.save", false, true},
                    EarlyReleaseCase{"TheDeviceIdThatStaysUnreadable", "device_id", false, true},
                    EarlyReleaseCase{"AStrayRecordThatTheWipeDeletes", "Saves/Stray.data", false, true},
                    EarlyReleaseCase{"AFileThatNothingMeets", "Extras/stray.data", false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

struct WaitingCase {
    const char* Name;
    // Under the data folder.
    const char* File;
    int Error;
    bool AtOpen;
};

class HardResetWaitingForAFileTest : public HardResetRefusingAReadTest,
                                     public testing::WithParamInterface<WaitingCase> {};

std::string BytesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A reset that is due at a start which could not read a file that the reset goes by, as the preferences that tell a
// played game from a first launch, the station that it pays for or its command module's level, waits: that start wipes
// nothing, counts the reset as applied nowhere and writes nothing over the file, and neither does the next one that
// cannot read it, killed or quit. The first start that can read it resets the game, and pays for the station as it
// was; no later start resets it again.
TEST_P(HardResetWaitingForAFileTest, AResetWaitsForAStartThatCanReadWhatItGoesByAndIsDoneOnce) {
    const WaitingCase& c = GetParam();
    BootAPlayedGame();
    Host().Preferences().SetInt("Taste", 1);
    StepAndLand();
    std::string command;
    ASSERT_TRUE(Saves().TryReadJson("command-module-0", command, {}));
    ASSERT_NE(command.find(R"("_level":1)"), std::string::npos) << command;
    command.replace(command.find(R"("_level":1)"), std::string_view(R"("_level":1)").size(), R"("_level":3)");
    Quit();
    Host().Files().Write(Host().DataFolder() + "/Saves/command-module-0" + persistence::kSaveExtension, command);
    const std::string path = Host().DataFolder() + "/" + c.File;
    const std::string before = BytesOf(path);
    ASSERT_FALSE(before.empty());
    // The starting station, its command module at level 3.
    constexpr double kOwed = 100 + 20 * 2 + 4 * 5;
    const auto gems = [this] {
        return Get<balance::ICurrencyBalance>().GetCurrency(balance::HardCurrency::kId).Amount();
    };

    RefuseReading(path, c.AtOpen, c.Error);
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed" : "quit");
        Relaunch();
        ExpectTheResetToWait();
        if (HasFatalFailure()) return;
        EXPECT_TRUE(Host().Files().WriteTrouble());
        StepAndLand(60);
        if (killed) {
            KillAndRelaunch();
        } else {
            Quit();
        }
        EXPECT_EQ(BytesOf(path), before);
    }

    test::refusedRead.Error = 0;
    Relaunch();
    OverrideResetVersion("1.0");
    ASSERT_TRUE(StepUntil([&] { return FindComponent<HardResetRewardPopup>() && IsPopupOpen(); }));
    EXPECT_EQ(Get<IHardResetService>().GetUpgradeReward(), kOwed);
    EXPECT_FALSE(Host().Preferences().HasKey("Taste"));
    const double start = gems();
    FindComponent<HardResetRewardPopup>()->CloseButton->OnClick.Invoke();
    ASSERT_TRUE(StepUntil(app::IsBooted, 10));
    EXPECT_EQ(gems(), start + kOwed);
    EXPECT_EQ(Saves().Load<std::string>(HardResetSave::kKey), "1.0");
    for (const bool killed : {true, false}) {
        StepSeconds(2);
        if (killed) {
            KillAndRelaunch();
        } else {
            Quit();
            Launch();
        }
        OverrideResetVersion("1.0");
        Boot();
        EXPECT_FALSE(IsPopupOpen()) << killed;
        EXPECT_EQ(gems(), start + kOwed) << killed;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HardResetWaitingForAFileTest,
    testing::Values(WaitingCase{"PreferencesWithoutTheRightToOpenThem", "preferences.json", EACCES, true},
                    WaitingCase{"PreferencesWhoseReadFails", "preferences.json", EIO, false},
                    WaitingCase{"ACommandModuleWithoutTheRightToOpenIt", "Saves/command-module-0.data", EACCES, true},
                    WaitingCase{"TheStationWhoseReadFails", "Saves/CommandModule.data", EIO, false},
                    WaitingCase{"TheRecordOfResetsAppliedWithoutTheRightToOpenIt", "Saves/HardResetVersion.data",
                                EACCES, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// The record of what a reset owes, which the start after a kill with the popup open could not read, is waited for as
// the files that the reset goes by are: that start neither takes the reset for applied nor pays it, and the first
// start that can read the record offers the same gems in the popup, once.
class HardResetWaitingForTheOwedRecordTest : public HardResetRefusingAReadTest,
                                             public testing::WithParamInterface<WaitingCase> {};

TEST_P(HardResetWaitingForTheOwedRecordTest, ARecordOfWhatIsOwedThatCannotBeReadIsWaitedFor) {
    const WaitingCase& c = GetParam();
    BootAPlayedGame();
    RelaunchWithResetVersion("1.0");
    ASSERT_TRUE(StepUntil([&] { return FindComponent<HardResetRewardPopup>() && IsPopupOpen(); }));
    const double reward = Get<IHardResetService>().GetUpgradeReward();
    StepSeconds(2);
    Host().Files().WaitForWrites();

    const std::string path = Host().DataFolder() + "/" + c.File;
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    RefuseReading(path, c.AtOpen, c.Error);
    KillAndRelaunch();
    ExpectTheResetToWait();
    if (HasFatalFailure()) return;
    StepAndLand(60);
    EXPECT_NE(Saves().Load<std::string>(HardResetSave::kKey), "1.0");

    test::refusedRead.Error = 0;
    KillAndRelaunch();
    OverrideResetVersion("1.0");
    ASSERT_TRUE(StepUntil([this] { return IsResetPopupOpen(); }));
    EXPECT_EQ(Get<IHardResetService>().GetUpgradeReward(), reward);
    FindComponent<HardResetRewardPopup>()->CloseButton->OnClick.Invoke();
    ASSERT_TRUE(StepUntil(app::IsBooted, 10));
    const double paid = Get<balance::ICurrencyBalance>().GetCurrency(balance::HardCurrency::kId).Amount();
    StepSeconds(2);
    KillAndRelaunch();
    OverrideResetVersion("1.0");
    Boot();
    EXPECT_FALSE(IsPopupOpen());
    EXPECT_EQ(Get<balance::ICurrencyBalance>().GetCurrency(balance::HardCurrency::kId).Amount(), paid);
}

INSTANTIATE_TEST_SUITE_P(Cases, HardResetWaitingForTheOwedRecordTest,
                         testing::Values(WaitingCase{"WithoutTheRightToOpenIt", "Saves/HardResetOwed.data", EACCES,
                                                     true},
                                         WaitingCase{"WhoseReadFails", "Saves/HardResetOwed.data", EIO, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace orbika::meta

namespace orbika::meta {
namespace {

TEST(AppVersionCheckTest, OnlyAHigherRequiredVersionBlocks) {
    const auto v = [](const char* text) { return Version::Parse(text); };
    EXPECT_FALSE(NeedToUpdate(v("1.4.2"), v("1.4.2")));
    EXPECT_TRUE(NeedToUpdate(v("1.4.2"), v("1.4.3")));
    EXPECT_TRUE(NeedToUpdate(v("1.4.2"), v("1.5")));
    EXPECT_TRUE(NeedToUpdate(v("1.4"), v("1.4.0")));
    EXPECT_FALSE(NeedToUpdate(v("1.4.2"), std::nullopt));
    EXPECT_FALSE(NeedToUpdate(v("1.4.2"), RequiredVersion(ApplicationInfoConfig{})));
}

}  // namespace
}  // namespace orbika::meta

namespace orbika::meta {
namespace {

class AppVersionTest : public test::GameTest {};

TEST_F(AppVersionTest, AnOlderApplicationStopsOnTheBlockingPopupWhichOnlyQuits) {
    Launch();
    std::string config = *Resources::LoadText("GameWideInitialConfig");
    const std::string current = R"("ApplicationInfoConfig": {"Version": "1.0.0"})";
    ASSERT_NE(config.find(current), std::string::npos);
    config.replace(config.find(current), current.size(), R"("ApplicationInfoConfig": {"Version": "1.0.1"})");
    Resources::Override("GameWideInitialConfig", config);

    const auto blocker = [] {
        const Ref<AppVersionPopupView> view = FindComponent<AppVersionPopupView>(Search::IncludeInactive);
        return view ? view->GetObject().FindDescendant("Blocker") : Ref<SceneObject>();
    };
    ASSERT_TRUE(StepUntil([&] { return blocker() && blocker()->IsActiveInHierarchy(); }, 30));
    StepSeconds(5);
    EXPECT_FALSE(app::IsBooted());

    blocker()->FindDescendant("UpdateNow")->GetComponent<Button>()->OnClick.Invoke();
    EXPECT_TRUE(Logs.Contains("market://details?id=game.orbika.station"));
    EXPECT_FALSE(World::Current().IsQuitRequested());
    blocker()->FindDescendant("Close")->GetComponent<Button>()->OnClick.Invoke();
    EXPECT_TRUE(World::Current().IsQuitRequested());
}

}  // namespace
}  // namespace orbika::meta
