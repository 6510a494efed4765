#include <fmt/core.h>
#include <gmock/gmock.h>

#include "balance/api/income_generator_view.h"
#include "balance/api/income_node.h"
#include "crew/api/crew_factory.h"
#include "crew/api/crew_service.h"
#include "crew/api/crew_station.h"
#include "engine/animation/animator.h"
#include "engine/canvas/rect_transform.h"
#include "engine/records/json.h"
#include "engine/resources/resources.h"
#include "framework/config/game_wide_config.h"
#include "mining/api/mining_manager.h"
#include "mining/api/mining_signals.h"
#include "mining/api/shuttle_saves.h"
#include "mining/asteroids/asteroid_parts.h"
#include "mining/asteroids/asteroid_view.h"
#include "mining/asteroids/asteroid_widgets.h"
#include "mining/asteroids/asteroids_manager.h"
#include "mining/config/mining_config_provider.h"
#include "mining/config/shuttles_progress_provider.h"
#include "mining/content/demo_mining.h"
#include "mining/fleet/space_shuttles_manager.h"
#include "mining/hud/mining_hud_views.h"
#include "mining/manager/mining_manager.h"
#include "mining/mining_commands.h"
#include "mining/shuttles/shuttle_boost.h"
#include "mining/shuttles/space_shuttle_view.h"
#include "persistence/api/config_keys.h"
#include "persistence/api/remote_config.h"
#include "persistence/api/save_service.h"
#include "sdk/api/balance_helper.h"
#include "support/memory_save_service.h"
#include "support/station_test.h"

namespace orbika::mining {
namespace {

using station::EModuleType;

class FleetGameTest : public test::StationTest {
protected:
    MiningManager& Mining() { return dynamic_cast<MiningManager&>(Get<IMiningManager>()); }
    SpaceShuttlesManager& Fleet() { return dynamic_cast<SpaceShuttlesManager&>(*Mining().ShuttlesManagerByIndex(0)); }
    SpaceShuttleView& Shuttle(int slot = 0) {
        return dynamic_cast<SpaceShuttleView&>(*Fleet().ShuttlesList().at(slot));
    }
    AsteroidsManager& Field() { return dynamic_cast<AsteroidsManager&>(*Mining().AsteroidsManager()); }

    void BuildMining() {
        const station::ModulePtr module = StartBuilding(EModuleType::MiningModule, {1, 1});
        ASSERT_TRUE(module);
        EXPECT_TRUE(Mining().ShuttlesManagerByIndex(0));
        EXPECT_EQ(Mining().TotalShuttlesCount(), 0);
        FinishTimer(module);
        StepFrames(3);
    }
    // The bay, with a member seated in it: a bay stacks only with its crew.
    void BuildCrewedMining() {
        BuildMining();
        const crew::CrewMemberPtr pilot = Get<crew::ICrewFactory>().CreateModelById("003");
        ASSERT_TRUE(Get<crew::CrewService>().TryHire(pilot));
        Get<crew::CrewService>().Assign(pilot, Get<crew::CrewStation>().FindModule("mining", 0));
        StepAndLand(2);
    }
    std::shared_ptr<balance::AIncomeNode> Node() { return Mining().IncomeNodeOf(Fleet()); }
    // The bay's income node as the game last wrote it.
    Json WrittenNode() {
        std::string json;
        EXPECT_TRUE(Get<persistence::ISaveService>().TryReadJson("IncomeGenerator-mining-module-0", json, {}));
        return Json::Parse(json)["Save"];
    }
    static framework::StationResourcesConfigContainer BuiltInResources() {
        return persistence::ReadBuiltInConfig<framework::StationResourcesConfigContainer>(
            framework::kResourcesConfigName);
    }
    // The game's own resources config with every mining cycle of the given length.
    static framework::StationResourcesConfigContainer WithMiningCycle(float seconds) {
        auto config = BuiltInResources();
        for (auto& row : config.MiningGenerationConfig->CycleDurationData) row.CycleDuration = seconds;
        return config;
    }
    // As the tap on an asteroid does.
    void Tap(IAsteroid& asteroid) { Get<OnAsteroidTapSignal>().Dispatch(Ref<IAsteroid>(&asteroid)); }
    // Two quick taps on the first shuttle.
    void DoubleTap() {
        auto& clickable = *Shuttle().GetObject().GetComponent<ClickableObject>();
        for (int i = 0; i < 2; ++i) {
            clickable.OnPointerDown({});
            StepFrames(2);
            clickable.OnPointerUp({});
            StepFrames(2);
        }
    }
};

// A late game's mining income past a float's range is paid and written off as it is, where the wallet refused both.
TEST_F(FleetGameTest, ALateGamesIncomeReachesTheWalletWhole) {
    struct Processor : CurrencyIncomeProcessor {
        using CurrencyIncomeProcessor::AccumulateResource;
        using CurrencyIncomeProcessor::CurrencyIncomeProcessor;
        using CurrencyIncomeProcessor::WriteOffResource;
    };
    Boot();
    Cash().SetAmount(1e40);
    Processor processor(Cash(), Get<sdk::ICurrencyBalanceHelper>());
    processor.AccumulateResource(1e40, "MiningModule", "mining_1", 1);
    EXPECT_DOUBLE_EQ(Cash().Amount(), 2e40);
    processor.WriteOffResource(1.5e40, "mining_1", 1);
    EXPECT_DOUBLE_EQ(Cash().Amount(), 5e39);
}

TEST_F(FleetGameTest, AShuttleIdlesUntilSentThenMinesUnloadsAndGoesBack) {
    Boot();
    BuildMining();
    ASSERT_EQ(Fleet().ActiveShuttlesCount(), 1);
    EXPECT_EQ(Mining().TotalShuttlesCount(), 1);
    EXPECT_TRUE(StepUntil([&] { return Shuttle().IsIdle() && !Shuttle().IsMoving(); }, 10));

    IAsteroid& asteroid = *Field().ActiveAsteroids().at(0);
    Tap(asteroid);
    EXPECT_FALSE(Shuttle().IsIdle());
    EXPECT_TRUE(Shuttle().IsAssigned());
    EXPECT_EQ(asteroid.UsedMiningPoints(), 1);
    EXPECT_GT(Mining().IncomeNodeOf(Fleet())->Value(), 0);

    ASSERT_TRUE(StepUntil([&] { return Shuttle().IsLoading(); }, 30));
    ASSERT_TRUE(StepUntil([&] { return Shuttle().IsUnloading(); }, 30));
    const float before = asteroid.CurrentOreCapacity();
    EXPECT_LT(before, asteroid.MaxOreCapacity());
    ASSERT_TRUE(StepUntil([&] { return Shuttle().IsLoading(); }, 30));
    // It keeps its point over the round trip, and the node has earned its first stacks.
    EXPECT_EQ(asteroid.UsedMiningPoints(), 1);
    EXPECT_GE(Mining().IncomeNodeOf(Fleet())->Stacks(), 1);
}

TEST_F(FleetGameTest, APilotlessShuttleIdlesWhenItsAsteroidIsMinedOutAndForgetsTheOrder) {
    Boot();
    BuildMining();
    IAsteroid& asteroid = *Field().ActiveAsteroids().at(0);
    Tap(asteroid);
    ASSERT_TRUE(StepUntil([&] { return Shuttle().IsLoading(); }, 30));
    asteroid.Deplete(asteroid.CurrentOreCapacity() - 1);
    ASSERT_TRUE(StepUntil([&] { return Shuttle().IsUnloading(); }, 30));
    EXPECT_FALSE(Shuttle().IsAssigned());
    EXPECT_FALSE(Shuttle().SaveData->IsAssigned);
    EXPECT_TRUE(StepUntil([&] { return Shuttle().IsIdle(); }, 30));
    EXPECT_EQ(Field().ActiveAsteroids().size(), Field().SaveArray().size());
}

// A pilot whose productivity falls below the whole brings back nothing: the load is never below nothing, where the
// shuttle's load went below nothing, each trip refilled its asteroid, and the module's income rose.
TEST_F(FleetGameTest, AShuttleWhosePilotFallsBelowTheWholeBringsBackNothing) {
    Boot();
    BuildMining();
    IAsteroid& asteroid = *Field().ActiveAsteroids().at(0);
    Shuttle().PilotEffect = -3;
    EXPECT_EQ(Shuttle().Load(), 0);
    const float ore = asteroid.CurrentOreCapacity();
    Tap(asteroid);
    ASSERT_TRUE(StepUntil([&] { return Shuttle().IsLoading(); }, 30));
    EXPECT_EQ(Fleet().SumShuttleCapacity(false), 0);
    ASSERT_TRUE(StepUntil([&] { return Shuttle().IsUnloading(); }, 30));
    EXPECT_EQ(asteroid.CurrentOreCapacity(), ore);
    EXPECT_GE(Mining().IncomeNodeOf(Fleet())->IncomePerTick, 0);
    Shuttle().PilotEffect = 0.5f;
    EXPECT_EQ(Shuttle().Load(), Shuttle().OreCapacity * 1.5f);
}

TEST_F(FleetGameTest, ShuttlesOfASwitchedOffModuleWaitLoadedAndUnloadWhenItReturns) {
    Boot();
    BuildMining();
    Tap(*Field().ActiveAsteroids().at(0));
    Mining().DeactivateShuttles(0);
    ASSERT_TRUE(StepUntil([&] { return Shuttle().IsOnHold(); }, 40));
    EXPECT_EQ(Fleet().QueuedShuttles().size(), 1u);
    StepSeconds(5);
    EXPECT_TRUE(Shuttle().IsOnHold());
    EXPECT_TRUE(Mining().AllShuttlesUnloaded(0));

    Mining().ActivateShuttles(0);
    EXPECT_FALSE(Shuttle().IsOnHold());
    EXPECT_TRUE(StepUntil([&] { return Shuttle().IsUnloading(); }, 30));
}

TEST_F(FleetGameTest, LevelsAndAsteroidsSurviveARestart) {
    Boot();
    BuildMining();
    Shuttle().UpdateLevel(3);
    const std::vector<int> points = Field().SaveArray();
    Restart();

    EXPECT_EQ(Field().SaveArray(), points);
    for (const Ref<IAsteroid>& asteroid : Field().ActiveAsteroids()) {
        EXPECT_EQ(asteroid->CurrentOreCapacity(), asteroid->MaxOreCapacity());
    }
    ASSERT_EQ(Fleet().ActiveShuttlesCount(), 1);
    EXPECT_EQ(Shuttle().CurrentLevel(), 3);
}

TEST_F(FleetGameTest, AShuttleBoughtOrUpgradedOutlivesAKill) {
    Boot();
    BuildMining();
    // As the shuttles tab does once it has taken the price; a purchase is the step from level 0.
    Shuttle(0).UpdateLevel(2);
    Kill();

    ASSERT_EQ(Fleet().ActiveShuttlesCount(), 1);
    EXPECT_EQ(Shuttle(0).CurrentLevel(), 2);
}

// A level past the top of the config in use, that a published config of more levels could have sold, stays as saved
// and flies with the top row; one past every top, past an int too, is held to the config's top, one that is no number
// starts again at the slot's least, and a record under another slot's index is the slot's: each is written back so at
// once, with one warning that names what comes back. The first slot's shuttle, which the game gives at level 1, is
// never held below it, where a level below 1 took it away for good.
TEST_F(FleetGameTest, ASavedLevelPastTheTopIsHeldToItAndFliesWithTheTopRow) {
    Boot();
    BuildMining();
    // Past every whole type too, which the warning shows at the end of the widest.
    struct Case {
        const char* Level;
        int Index;
        int Kept;
        // The warning of the level, after its place, where the start changes it.
        const char* Warning;
    };
    for (const Case& c : {Case{"11", -1, 11, nullptr}, Case{"99", 5, 99, nullptr},
                          Case{"2147483648", 0, 10, "2147483648 is outside 1 to 1073741823; it is held to 10"},
                          Case{"1e308", 0, 10, "9223372036854775807 is outside 1 to 1073741823; it is held to 10"},
                          Case{"-1", 0, 1, "-1 is outside 1 to 1073741823; it is held to 1"},
                          Case{"0", 0, 1, "0 is outside 1 to 1073741823; it is held to 1"},
                          Case{R"("NaN")", 0, 1, "NaN is not a level; it comes back at level 1"},
                          Case{R"("Infinity")", 3, 1, "Infinity is not a level; it comes back at level 1"}}) {
        Relaunch();
        Host().Files().Write(
            "Saves/mining-module-0-shuttle-0.data",
            fmt::format(
                R"({{"Id": "mining-module-0-shuttle-0", "Idx": {}, "ModuleId": "mining-module-0", "Level": {}}})",
                c.Index, c.Level));
        Boot();
        EXPECT_EQ(Shuttle().CurrentLevel(), c.Kept) << c.Level;
        EXPECT_EQ(Shuttle().SaveData->Idx, 0);
        EXPECT_EQ(Fleet().ActiveShuttlesCount(), 1) << c.Level;
        EXPECT_EQ(Logs.Claim(fmt::format("mining-module-0-shuttle-0: Level: {}", c.Warning ? c.Warning : "")),
                  c.Warning != nullptr)
            << c.Level;
        EXPECT_EQ(Logs.Claim(fmt::format("mining-module-0-shuttle-0: Idx: {} is not the shuttle's slot", c.Index)),
                  c.Index != 0);
        // No other warning of the level, as of one kept that does not come back.
        EXPECT_TRUE(std::ranges::none_of(Logs.Lines(), [](const test::LogCapture::Line& line) {
            return line.Type == LogType::Warning && line.Text.find("shuttle-0") != std::string::npos &&
                   line.Text.find("Level") != std::string::npos;
        })) << c.Level;
        if (c.Kept >= 10) {
            const SpaceShuttlePerLevelConfig& top = Get<IConfigProvider>().ShuttleConfig().ShuttleConfigs.back();
            EXPECT_EQ(Shuttle().OreCapacity, static_cast<float>(top.OreCapacity));
            EXPECT_EQ(Shuttle().MiningDuration, top.MiningDuration);
        }
        // Written back at once: a kill after the start finds it held, where the next start warned again.
        Kill();
        EXPECT_EQ(Shuttle().CurrentLevel(), c.Kept);
        EXPECT_FALSE(Logs.Contains("mining-module-0-shuttle-0: "));
    }
}

// A later slot's shuttle is bought by the player: where its level tells nothing, one that its record says was sent to
// an asteroid, which only a bought shuttle can be, comes back at the least level that the game sells, where it came
// back unbought and was paid for again; one that nothing tells was bought stays unbought. Either is written back at
// once.
TEST_F(FleetGameTest, ASentShuttleWhoseLevelTellsNothingComesBackBought) {
    Options.Cheats = true;
    Boot();
    BuildMining();
    Cheat("Game", "Level Up Modules To Max");
    ASSERT_TRUE(StepUntil([&] {
        return Mining().ShuttlesManagerByIndex(0) && Fleet().ShuttlesList().size() > 1 && Shuttle(1).SaveData;
    }));
    const struct {
        const char* Level;
        bool IsAssigned;
        int Kept;
        const char* Warning;
    } cases[] = {{R"("NaN")", true, 1, "NaN is not a level; it comes back at level 1"},
                 {R"("x")", true, 1, "x is not a level; it comes back at level 1"},
                 {"null", true, 1, "null is not a level; it comes back at level 1"},
                 {"-1", true, 1, "-1 is outside 1 to 1073741823; it is held to 1"},
                 {R"("NaN")", false, 0, "NaN is not a level; it comes back at level 0"}};
    for (const auto& c : cases) {
        Relaunch();
        Host().Files().Write(
            "Saves/mining-module-0-shuttle-1.data",
            fmt::format(
                R"({{"BuildVersionData": {{"Version": "1.0.0", "BuildNumber": 1}}, "SaveVersion": 0, "Save": {{"Id": "mining-module-0-shuttle-1", "Idx": 1, )"
                R"("ModuleId": "mining-module-0", "Level": {}, "IsAssigned": {}}}}})",
                c.Level, c.IsAssigned));
        Boot();
        EXPECT_EQ(Shuttle(1).SaveData->Level, c.Kept) << c.Level << c.IsAssigned;
        EXPECT_EQ(Shuttle(1).IsActive(), c.Kept > 0) << c.Level << c.IsAssigned;
        EXPECT_TRUE(Logs.Claim(fmt::format("mining-module-0-shuttle-1: Level: {}", c.Warning)))
            << c.Level << c.IsAssigned;
        Kill();
        EXPECT_EQ(Shuttle(1).SaveData->Level, c.Kept);
        EXPECT_FALSE(Logs.Contains("mining-module-0-shuttle-1: ")) << c.Level << c.IsAssigned;
    }
}

// A later slot's shuttle is bought by the player, and its record says so beside its level: where the level tells
// nothing, a bought shuttle comes back bought at level 1 whether or not the player sent it anywhere, where an idle one
// came back unbought and was paid for again, and an unbought slot stays unbought. A mark that tells nothing costs
// itself alone, the level or else the standing order telling, and a record written before the mark is read as it was.
// Each is written back at once with the mark that the game writes, and a kill finds it so.
TEST_F(FleetGameTest, ABoughtShuttleWhoseLevelTellsNothingComesBackBoughtByItsMark) {
    Options.Cheats = true;
    Boot();
    BuildMining();
    Cheat("Game", "Level Up Modules To Max");
    constexpr int kUnbought = 2;
    ASSERT_TRUE(StepUntil([&] { return Fleet().ShuttlesList().size() > kUnbought && Shuttle(kUnbought).SaveData; }));
    // As the shuttles tab does once it has taken the price; it is sent nowhere.
    Shuttle(1).UpdateLevel(3);
    const auto key = [](int slot) { return fmt::format("mining-module-0-shuttle-{}", slot); };
    const auto path = [&](int slot) { return "Saves/" + key(slot) + ".data"; };
    // The whole text of the slot's file, as the game wrote it.
    const auto text = [&](int slot) {
        std::string json;
        return Get<persistence::ISaveService>().TryReadJson(key(slot), json, {}) ? json : std::string("{}");
    };
    const auto saved = [&](int slot) { return Json::Parse(text(slot))["Save"]; };
    // A purchase writes the mark in its own frame, and every record holds it.
    Kill();
    ASSERT_EQ(saved(1)["IsBought"], Json(true));
    Restart();
    std::vector<std::string> written;
    for (int slot = 0; slot <= kUnbought; ++slot) {
        ASSERT_EQ(saved(slot)["IsBought"], Json(slot < kUnbought)) << slot;
        ASSERT_FALSE(saved(slot)["IsAssigned"].AsBool()) << slot;
        written.push_back(text(slot));
    }

    constexpr const char* kAsWritten = nullptr;
    constexpr const char* kLeftOut = "";
    const std::string mark = "Save.IsBought: expected true or false, found ";
    const std::string unbought = "shuttle-1: Level: NaN is not a level; it comes back at level 0";
    const struct {
        int Slot;
        // The JSON of the level and of the mark in the record that the game wrote.
        const char* Level;
        const char* IsBought;
        // Whether the record says that the player sent it to an asteroid.
        bool Sent;
        int Kept;
        std::vector<std::string> Warnings;
    } cases[] = {
        {1, R"("NaN")", kAsWritten, false, 1, {"shuttle-1: Level: NaN is not a level; it comes back at level 1"}},
        {1, "null", kAsWritten, false, 1, {"shuttle-1: Level: null is not a level; it comes back at level 1"}},
        {1, "-1", kAsWritten, false, 1, {"shuttle-1: Level: -1 is outside 1 to 1073741823; it is held to 1"}},
        {1, kLeftOut, kAsWritten, false, 1, {"shuttle-1: Level: missing is not a level; it comes back at level 1"}},
        {kUnbought, R"("NaN")", kAsWritten, false, 0, {"shuttle-2" + unbought.substr(9)}},
        {1, R"("NaN")", kLeftOut, false, 0, {unbought}},
        {1, kAsWritten, R"("x")", false, 3, {"shuttle-1.data: " + mark + "a string"}},
        {kUnbought, kAsWritten, R"("x")", false, 0, {"shuttle-2.data: " + mark + "a string"}},
        {1, R"("NaN")", "null", false, 0, {"shuttle-1.data: " + mark + "null", unbought}},
        // Either tells that the player paid for it.
        {1, R"("NaN")", "false", true, 1, {"shuttle-1: Level: NaN is not a level; it comes back at level 1"}},
    };
    for (const auto& c : cases) {
        const std::string row =
            fmt::format("{} {} {} {}", c.Slot, c.Level ? c.Level : "-", c.IsBought ? c.IsBought : "-", c.Sent);
        Relaunch();
        for (int slot = 0; slot <= kUnbought; ++slot) Host().Files().Write(path(slot), written[slot]);
        Json record = Json::Parse(written[c.Slot]);
        Json save = record["Save"];
        for (const auto& [member, value] : {std::pair{"Level", c.Level}, std::pair{"IsBought", c.IsBought}}) {
            if (value && *value) save.Set(member, Json::Parse(value));
            if (value && !*value) save.Remove(member);
        }
        if (c.Sent) save.Set("IsAssigned", true);
        record.Set("Save", save);
        Host().Files().Write(path(c.Slot), record.ToText());
        Boot();
        for (int start = 0; start < 2; ++start) {
            EXPECT_EQ(Shuttle(c.Slot).SaveData->Level, c.Kept) << row << start;
            EXPECT_EQ(Shuttle(c.Slot).IsActive(), c.Kept > 0) << row << start;
            EXPECT_EQ(Fleet().ActiveShuttlesCount(), c.Slot < kUnbought && c.Kept == 0 ? 1 : 2) << row << start;
            for (const std::string& warning : c.Warnings) {
                EXPECT_EQ(Logs.Claim("mining-module-0-" + warning), start == 0) << row << warning;
            }
            EXPECT_FALSE(Logs.Contains(fmt::format("shuttle-{}: ", c.Slot))) << row << start;
            EXPECT_FALSE(Logs.Contains(fmt::format("shuttle-{}.data: ", c.Slot))) << row << start;
            StepAndLand();
            EXPECT_EQ(saved(c.Slot)["IsBought"], Json(c.Kept > 0)) << row << start;
            Kill();
        }
    }
}

// A level bought under a published config of more levels is the player's: the built-in config flies it with its top
// row, shows it at the top and writes it back as it was, and the larger config published again flies it at its own.
TEST_F(FleetGameTest, ALevelBoughtUnderAPublishedConfigOfMoreLevelsStaysWhenTheBuiltInReturns) {
    Boot();
    BuildMining();
    const auto builtIn = persistence::ReadBuiltInConfig<SpaceShuttleConfig>(MiningConfigProvider::kShuttleConfigPath);
    SpaceShuttleConfig larger = builtIn;
    for (int level = 11; level <= 12; ++level) {
        SpaceShuttlePerLevelConfig row = larger.ShuttleConfigs.back();
        row.Level = static_cast<uint8_t>(level);
        row.OreCapacity *= 2;
        larger.ShuttleConfigs.push_back(row);
    }
    Publish(MiningConfigProvider::kShuttleConfigKey, ToJson(larger));
    Restart();
    Shuttle().UpdateLevel(12);
    StepSeconds(1);

    Publish(MiningConfigProvider::kShuttleConfigKey, ToJson(builtIn));
    for (int start = 0; start < 2; ++start) {
        Restart();
        EXPECT_EQ(Shuttle().CurrentLevel(), 12);
        EXPECT_EQ(Shuttle().MaxLevel(), 10);
        EXPECT_EQ(Shuttle().OreCapacity, static_cast<float>(builtIn.ShuttleConfigs.back().OreCapacity));
        EXPECT_EQ(Get<persistence::ISaveService>().Load<SpaceShuttleSaveData>("mining-module-0-shuttle-0")->Level, 12);
        EXPECT_FALSE(Logs.Contains("mining-module-0-shuttle-0: "));
    }

    Publish(MiningConfigProvider::kShuttleConfigKey, ToJson(larger));
    Restart();
    EXPECT_EQ(Shuttle().CurrentLevel(), 12);
    EXPECT_EQ(Shuttle().OreCapacity, static_cast<float>(larger.ShuttleConfigs.back().OreCapacity));
}

// A published shuttle level past the game's own that gives no ore capacity has none to keep: it is left out, with a
// warning that names the config, the level and the member, so that no 11th level is sold, where one was sold that
// carried no ore and mined nothing. Given a capacity, it is sold and flies with it.
TEST_F(FleetGameTest, APublishedLevelPastTheGamesOwnWithoutACapacityIsNotSold) {
    Boot();
    BuildMining();
    const auto builtIn = persistence::ReadBuiltInConfig<SpaceShuttleConfig>(MiningConfigProvider::kShuttleConfigPath);
    const int top = static_cast<int>(builtIn.ShuttleConfigs.size());
    for (const bool given : {false, true}) {
        SCOPED_TRACE(given ? "with a capacity" : "without one");
        Json row = ToJson(builtIn.ShuttleConfigs.back());
        row.Set("Level", top + 1);
        if (given) {
            row.Set("OreCapacity", 900);
        } else {
            row.Remove("OreCapacity");
        }
        Json larger = ToJson(builtIn);
        Json rows = larger["ShuttleConfigs"];
        rows.Add(row);
        larger.Set("ShuttleConfigs", rows);
        Publish(MiningConfigProvider::kShuttleConfigKey, larger);
        Restart();
        Shuttle().UpdateLevel(top);
        StepSeconds(1);
        EXPECT_EQ(Shuttle().MaxLevel(), given ? top + 1 : top);
        EXPECT_EQ(Shuttle().NextOreCapacity(), given ? 900.f : Shuttle().OreCapacity);
        EXPECT_EQ(Logs.Claim(fmt::format("published config SpaceShuttleConfig: ShuttleConfigs[{}].OreCapacity: none is "
                                         "given, and 0 is outside 1 to 2147483647: the record is left out",
                                         top)),
                  !given);
        if (!given) continue;
        Shuttle().UpdateLevel(top + 1);
        StepSeconds(1);
        EXPECT_EQ(Shuttle().OreCapacity, 900.f);
    }
}

// A shuttle bought in a slot that a published config opened at a lower level is the player's: under the built-in
// config it flies at once, in its slot and at its level, though the module's level has no room for another, and the
// upgrade that opens its slot writes no unbought shuttle over it, where it waited for that upgrade.
TEST_F(FleetGameTest, AShuttleBoughtInASlotThatAPublishedConfigOpenedFliesUnderTheBuiltIn) {
    Boot();
    BuildMining();
    Publish("MiningModuleConfig", MiningModuleOpening(3));
    Restart();
    // As the shuttles tab buys one.
    Shuttle(1).UpdateLevel(1);
    Fleet().AddShuttle("mining-module-0", true);
    Shuttle(1).UpdateLevel(2);
    StepSeconds(1);
    ASSERT_EQ(Fleet().ActiveShuttlesCount(), 2);

    Publish("MiningModuleConfig", BuiltInMiningModule());
    for (int start = 0; start < 2; ++start) {
        Restart();
        const station::ModulePtr module = Modules().FirstOfType(EModuleType::MiningModule);
        ASSERT_TRUE(module);
        ASSERT_EQ(Fleet().ActiveShuttlesCount(), 2) << start;
        EXPECT_TRUE(Shuttle(1).IsActive()) << start;
        EXPECT_EQ(Shuttle(1).CurrentLevel(), 2) << start;
        EXPECT_EQ(module->MaxShuttleCount(), 1) << start;
        EXPECT_EQ(module->ShuttleSlots(), 2) << start;
    }
    const station::ModulePtr module = Modules().FirstOfType(EModuleType::MiningModule);
    while (module->MaxShuttleCount() < 2) {
        ASSERT_TRUE(StartUpgrade(module));
        FinishTimer(module);
        StepFrames(3);
    }
    for (int start = 0; start < 2; ++start) {
        ASSERT_EQ(Fleet().ActiveShuttlesCount(), 2) << start;
        EXPECT_EQ(Shuttle(1).CurrentLevel(), 2);
        EXPECT_EQ(Get<persistence::ISaveService>().Load<SpaceShuttleSaveData>("mining-module-0-shuttle-1")->Level, 2);
        Restart();
    }
}

// A published config that opens fewer shuttle slots than the player bought bounds what may be bought next, never what
// stands: the shuttles bought fly, each in its slot at its level, at every start under it and after a kill, and with
// the built-in config back, where those past its slots stood idle while it was published. A slot that it does not
// open is offered by no upgrade under it, and one that the module's level opens under the built-in again is offered
// once more, unbought.
TEST_F(FleetGameTest, APublishedShuttleLimitBelowTheShuttlesBoughtIdlesNone) {
    Boot();
    BuildMining();
    // The module of this start.
    const auto module = [&] { return Modules().FirstOfType(EModuleType::MiningModule); };
    const auto raise = [&] {
        ASSERT_TRUE(StartUpgrade(module()));
        FinishTimer(module());
        StepFrames(3);
    };
    while (module()->MaxShuttleCount() < 2) raise();
    Shuttle(1).UpdateLevel(1);
    Fleet().AddShuttle("mining-module-0", true);
    StepSeconds(1);
    const float capacity = Fleet().SumShuttleCapacity(true);

    Publish("MiningModuleConfig", MiningModuleOpening(1));
    const auto expectBoth = [&](const std::string& when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(Fleet().ActiveShuttlesCount(), 2);
        EXPECT_TRUE(Shuttle(0).IsActive() && Shuttle(1).IsActive());
        EXPECT_EQ(Fleet().SumShuttleCapacity(true), capacity);
        EXPECT_GE(module()->ShuttleSlots(), 2);
        EXPECT_EQ(Get<persistence::ISaveService>().Load<SpaceShuttleSaveData>("mining-module-0-shuttle-1")->Level, 1);
    };
    Restart();
    expectBoth("published");
    EXPECT_EQ(module()->MaxShuttleCount(), 1);
    Kill();
    expectBoth("published, after a kill");
    // The rank that opens the third slot under the built-in opens none under it.
    while (!module()->IsMaxLevel()) raise();
    expectBoth("published, at the top rank");
    EXPECT_FALSE(Shuttle(2).SaveData);
    Restart();
    expectBoth("published, at the top rank, after a restart");
    EXPECT_FALSE(Shuttle(2).IsActive());

    Publish("MiningModuleConfig", BuiltInMiningModule());
    Restart();
    expectBoth("built-in");
    EXPECT_EQ(module()->ShuttleSlots(), 3);
    ASSERT_TRUE(Shuttle(2).SaveData);
    EXPECT_EQ(Shuttle(2).SaveData->Level, 0);
    EXPECT_FALSE(Shuttle(2).IsActive());
}

// A published asteroid whose ore is none or below nothing keeps the built-in's amount, with a warning that names the
// config, and its shuttles mine it, where an asteroid field of such asteroids was never mined; the built-in published
// again changes nothing.
TEST_F(FleetGameTest, APublishedOreOfNothingKeepsTheBuiltInAmountAndTheAsteroidsAreMined) {
    const struct {
        const char* Key;
        const char* Id;
        int Published;
    } kinds[] = {{"AsteroidSmall", kSmallAsteroidId, 0},
                 {"AsteroidMedium", kMediumAsteroidId, 0},
                 {"AsteroidBig", kBigAsteroidId, -5}};
    Boot();
    BuildMining();
    for (const auto& kind : kinds) {
        AsteroidConfig empty = Get<IConfigProvider>().GetAsteroidConfig(kind.Id);
        ASSERT_FALSE(empty.Ores.empty());
        empty.Ores.front().Amount = kind.Published;
        Publish(kind.Key, ToJson(empty));
    }
    const auto mines = [&] {
        for (const Ref<IAsteroid>& asteroid : Field().ActiveAsteroids()) EXPECT_GT(asteroid->MaxOreCapacity(), 0);
        IAsteroid& asteroid = *Field().ActiveAsteroids().at(0);
        Tap(asteroid);
        ASSERT_TRUE(StepUntil([&] { return Shuttle().IsUnloading(); }, 60));
        EXPECT_LT(asteroid.CurrentOreCapacity(), asteroid.MaxOreCapacity());
    };
    Restart();
    for (const auto& kind : kinds) {
        const auto builtIn = persistence::ReadBuiltInConfig<AsteroidConfig>(std::string("Config/") + kind.Key);
        EXPECT_EQ(Get<IConfigProvider>().GetAsteroidConfig(kind.Id).Ores.front().Amount, builtIn.Ores.front().Amount);
        EXPECT_TRUE(Logs.Claim(fmt::format("published config {}: Ores[0].Amount: {} ", kind.Key, kind.Published)));
    }
    mines();
    const std::vector<int> points = Field().SaveArray();
    for (const auto& kind : kinds) {
        Publish(kind.Key, Json::Parse(*Resources::LoadText(std::string("Config/") + kind.Key)));
    }
    Restart();
    EXPECT_EQ(Field().SaveArray(), points);
    EXPECT_FALSE(Logs.Contains("Amount"));
    mines();
}

// A module's income node saved with more stacks than its limit ever allowed is held to the higher of the game's own
// limit and a published one, and keeps the deposit that a collection pays; a published limit that is lower takes none
// of the stacks that a save holds within the game's own.
TEST_F(FleetGameTest, SavedStacksOfTheIncomeNodeAreHeldToTheGameOwnLimitAndALoweredOneTakesNone) {
    Boot();
    BuildMining();
    auto lowered = BuiltInResources();
    ASSERT_EQ(lowered.MiningGenerationConfig->StacksLimit, 30);
    lowered.MiningGenerationConfig->StacksLimit = 3;
    Publish(framework::kResourcesConfigName, ToJson(lowered));
    for (const auto& [saved, kept] : {std::pair{2147483647, 30}, std::pair{9, 9}}) {
        Relaunch();
        Host().Files().Write(
            "Saves/IncomeGenerator-mining-module-0.data",
            fmt::format(R"({{"NodeId": "mining-module-0", "Deposit": 5000, "Stacks": {}, "TimeToDeposit": 4}})",
                        saved));
        Boot();
        const auto node = Mining().IncomeNodeOf(Fleet());
        ASSERT_TRUE(node);
        EXPECT_EQ(node->Stacks(), kept);
        EXPECT_DOUBLE_EQ(node->Deposit(), 5000);
        EXPECT_EQ(Logs.Claim(fmt::format(
                      "IncomeGenerator-mining-module-0: Stacks: {} is outside 0 to 30; it is held to 30", saved)),
                  saved != kept);
        Restart();
        EXPECT_EQ(Mining().IncomeNodeOf(Fleet())->Stacks(), kept);
        EXPECT_FALSE(Logs.Contains("IncomeGenerator-mining-module-0: Stacks"));
    }
}

// Stacks that a bay gathered under a published higher limit are what the game wrote, its record naming that limit:
// under the game's own limit again they are held to it without a word, at that start and every later one, and the
// deposit that they gathered waits whole and is paid once. A count past the limit that its record names is still
// damage, where every such count was warned of as "outside 0 to 30".
TEST_F(FleetGameTest, StacksGatheredUnderAPublishedHigherLimitAreNoDamageOnceItGoes) {
    Boot();
    BuildCrewedMining();
    auto raised = WithMiningCycle(1);
    raised.MiningGenerationConfig->StacksLimit = 40;
    Publish(framework::kResourcesConfigName, ToJson(raised));
    Restart();
    Tap(*Field().ActiveAsteroids().at(0));
    ASSERT_TRUE(StepUntil([&] { return Node()->Stacks() == 40; }, 120));
    Restart();
    ASSERT_EQ(Node()->Stacks(), 40);
    EXPECT_EQ(WrittenNode()["StacksLimit"].AsInt(), 40);
    const double deposit = Node()->Deposit();
    ASSERT_GT(deposit, 0);

    Publish(framework::kResourcesConfigName, ToJson(BuiltInResources()));
    for (const bool killed : {false, true, false}) {
        SCOPED_TRACE(killed ? "killed" : "quit");
        killed ? Kill() : Restart();
        EXPECT_EQ(Node()->Stacks(), 30);
        EXPECT_DOUBLE_EQ(Node()->Deposit(), deposit);
        EXPECT_FALSE(Logs.Contains("IncomeGenerator-mining-module-0: Stacks")) << "a count that the game wrote is told";
    }
    const double cash = Cash().Amount();
    Node()->OnWithdraw();
    EXPECT_DOUBLE_EQ(Cash().Amount(), cash + deposit);
    StepSeconds(1);
    Restart();
    EXPECT_LE(Node()->Stacks(), 1);
    EXPECT_LT(Node()->Deposit(), deposit);

    for (const auto& [saved, limit, isDamage] : {std::tuple{35, 40, false}, std::tuple{41, 40, true}}) {
        Relaunch();
        Host().Files().Write("Saves/IncomeGenerator-mining-module-0.data",
                             fmt::format(R"({{"NodeId": "mining-module-0", "Deposit": 5000, "Stacks": {}, )"
                                         R"("TimeToDeposit": 4, "StacksLimit": {}}})",
                                         saved, limit));
        Boot();
        EXPECT_EQ(Node()->Stacks(), 30);
        EXPECT_DOUBLE_EQ(Node()->Deposit(), 5000);
        EXPECT_EQ(Logs.Claim(fmt::format(
                      "IncomeGenerator-mining-module-0: Stacks: {} is outside 0 to 30; it is held to 30", saved)),
                  isDamage);
    }
}

// A published limit below the stacks that a bay holds leaves it full, and the stack that was counting waits there
// through every start, kill and time away, written as it stood: once the limit goes it runs on, so that the bay has
// every stack that its time gave. The start set its countdown to none and wrote that, and the built-in limit again
// counted a whole cycle anew: 27 stacks where 28 were due.
TEST_F(FleetGameTest, AStackCountingUnderALoweredLimitWaitsAndRunsOnOnceItGoes) {
    Boot();
    BuildCrewedMining();
    Tap(*Field().ActiveAsteroids().at(0));
    ASSERT_TRUE(StepUntil([&] { return Node()->IncomePerTick > 0; }, 60));
    Node()->OnWithdraw();
    ASSERT_TRUE(StepUntil([&] { return Node()->Stacks() == 27 && Node()->TimeToDeposit <= 3; }, 300));
    const double deposit = Node()->Deposit();

    auto lowered = BuiltInResources();
    lowered.MiningGenerationConfig->StacksLimit = 1;
    Publish(framework::kResourcesConfigName, ToJson(lowered));
    for (const char* end : {"quit", "killed", "away"}) {
        SCOPED_TRACE(end);
        if (end == std::string("away")) {
            StayAway(600);
            StepAndLand(2);
            Get<persistence::ISaveService>().SaveAll(false);
            StepAndLand(2);
        } else {
            end == std::string("killed") ? Kill(600) : Restart(600);
        }
        EXPECT_EQ(Node()->Stacks(), 27);
        EXPECT_TRUE(Node()->IsFull);
        EXPECT_DOUBLE_EQ(Node()->Deposit(), deposit);
        EXPECT_NEAR(WrittenNode()["TimeToDeposit"].AsFloat(), 3, 0.5);
    }

    Publish(framework::kResourcesConfigName, ToJson(BuiltInResources()));
    Restart();
    const float left = Node()->TimeToDeposit;
    EXPECT_NEAR(left, 3, 1.5);
    // A tick a second counts it down.
    StepSeconds(left - 1.2);
    EXPECT_EQ(Node()->Stacks(), 27) << "a stack paid before its time";
    StepSeconds(1.5);
    EXPECT_EQ(Node()->Stacks(), 28);

    // A collection under the lowered limit counts on from the countdown that waits, where it counted a whole cycle.
    ASSERT_TRUE(StepUntil([&] { return Node()->TimeToDeposit <= 4; }, 20));
    const float counting = Node()->TimeToDeposit;
    Publish(framework::kResourcesConfigName, ToJson(lowered));
    Restart();
    ASSERT_TRUE(Node()->IsFull);
    Node()->OnWithdraw();
    EXPECT_NEAR(Node()->TimeToDeposit, counting, 1.5);
    // Full at its limit, a node counts nothing away: the stack after the next collection takes its whole cycle, where
    // the countdown rewound there paid it at the first tick.
    ASSERT_TRUE(StepUntil([&] { return Node()->IsFull; }, 20));
    StayAway(600);
    Restart();
    Node()->OnWithdraw();
    EXPECT_GT(Node()->TimeToDeposit, 8);
}

// The stack that a bay full under a lowered limit holds is carried by its share to the cycle of a level bought
// meanwhile, as a counting one is, written so and run on from there once there is room, where it ran on from the
// seconds that it held of the shorter cycle and paid a stack of the longer one's worth early.
TEST_F(FleetGameTest, AHeldStackIsCarriedToTheCycleOfALevelBoughtWhileTheBayIsFull) {
    Boot();
    BuildCrewedMining();
    Tap(*Field().ActiveAsteroids().at(0));
    ASSERT_TRUE(StepUntil([&] { return Node()->IncomePerTick > 0; }, 60));
    ASSERT_TRUE(StepUntil([&] { return Node()->Stacks() >= 1 && Node()->TimeToDeposit <= 4; }, 60));
    const float held = Node()->TimeToDeposit;
    ASSERT_GT(held, 2);

    auto lowered = BuiltInResources();
    lowered.MiningGenerationConfig->StacksLimit = 1;
    ASSERT_EQ(lowered.MiningGenerationConfig->CycleDurationData.at(1).Level, 2);
    lowered.MiningGenerationConfig->CycleDurationData.at(1).CycleDuration = 20;
    Publish(framework::kResourcesConfigName, ToJson(lowered));
    Restart();
    ASSERT_TRUE(Node()->IsFull);
    const station::ModulePtr module = Modules().FirstOfType(EModuleType::MiningModule);
    ASSERT_TRUE(StartUpgrade(module));
    FinishTimer(module);
    StepFrames(3);
    ASSERT_EQ(Node()->WithdrawDelay(), 20);
    Restart();
    ASSERT_TRUE(Node()->IsFull);
    EXPECT_NEAR(WrittenNode()["TimeToDeposit"].AsFloat(), held * 2, 1);
    Node()->OnWithdraw();
    EXPECT_NEAR(Node()->TimeToDeposit, held * 2, 1);
}

// A stack is worth its cycle's income. One that was counting down under the game's own cycle of ten seconds when a
// longer cycle is published pays no more than the wait that it took: paid at the published cycle's worth after the
// few seconds left, it gave ten minutes of the bay's income at once. A record of an earlier build names no cycle, and
// its countdown is taken as the game's own; one past it, which such a build wrote under a longer published cycle, is
// due in a whole cycle, without a word, and one past the cycle that a record names is damage.
TEST_F(FleetGameTest, AStackBegunUnderAShorterCycleIsNotPaidAtAPublishedLongerOne) {
    Boot();
    BuildMining();
    ASSERT_EQ(Mining().IncomeNodeOf(Fleet())->WithdrawDelay(), 10);
    const auto builtIn = BuiltInResources();
    const auto longer = WithMiningCycle(600);
    const struct {
        bool Longer;
        const char* Record;
        float Left;
        const char* Warning;
    } cases[] = {
        {true, R"({"NodeId": "mining-module-0", "Deposit": 0, "Stacks": 0, "TimeToDeposit": 4})", 240, nullptr},
        {false, R"({"NodeId": "mining-module-0", "Deposit": 0, "Stacks": 0, "TimeToDeposit": 588})", 10, nullptr},
        {false, R"({"NodeId": "mining-module-0", "Deposit": 0, "Stacks": 0, "TimeToDeposit": 50, "CycleDuration": 10})",
         10, "IncomeGenerator-mining-module-0: TimeToDeposit: 50 is outside 0 to 10; it is held to 10"},
        // Past its end, as time away leaves it and an earlier build wrote it: due at the next tick, where it was held
        // to none with a warning and waited a whole cycle again.
        {false,
         R"({"NodeId": "mining-module-0", "Deposit": 0, "Stacks": 0, "TimeToDeposit": -221624.28, )"
         R"("CycleDuration": 10})",
         1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Record);
        Publish(framework::kResourcesConfigName, ToJson(c.Longer ? longer : builtIn));
        Relaunch();
        Host().Files().Write("Saves/IncomeGenerator-mining-module-0.data", c.Record);
        Boot();
        const auto node = Mining().IncomeNodeOf(Fleet());
        ASSERT_TRUE(node);
        EXPECT_NEAR(node->TimeToDeposit, c.Left, 1);
        EXPECT_EQ(c.Warning ? Logs.Claim(c.Warning) : !Logs.Contains("TimeToDeposit"), true);
        if (!c.Longer) continue;
        Tap(*Field().ActiveAsteroids().at(0));
        ASSERT_GT(node->IncomePerTick, 0);
        StepSeconds(10);
        EXPECT_LE(node->Deposit(), node->IncomePerTick * 10);
    }
}

// A countdown that the game wrote under one cycle is carried to the cycle of the next start by its share of progress,
// as a change of the cycle in play carries it, there and back again, without a word: taken as it stood, a few seconds
// left of the game's own cycle paid a stack of a longer one's worth, and what was left of a longer one was warned of
// as damage under the game's own again.
TEST_F(FleetGameTest, ASavedCountdownIsCarriedToTheCycleOfTheNextStartByItsShare) {
    Boot();
    BuildMining();
    const auto builtIn = BuiltInResources();
    const auto longer = WithMiningCycle(600);
    const auto node = [&] { return Mining().IncomeNodeOf(Fleet()); };
    Tap(*Field().ActiveAsteroids().at(0));
    ASSERT_GT(node()->IncomePerTick, 0);
    StepSeconds(3.5);
    const double deposit = node()->Deposit();
    float left = node()->TimeToDeposit;
    ASSERT_GT(left, 1);
    ASSERT_LT(left, 10);
    for (const auto& [config, cycle] : {std::pair{longer, 600.f}, std::pair{builtIn, 10.f}, std::pair{builtIn, 10.f}}) {
        Publish(framework::kResourcesConfigName, ToJson(config));
        const float before = node()->WithdrawDelay();
        Restart();
        SCOPED_TRACE(cycle);
        // The boot's ticks count on from the carried countdown, each a second of it.
        EXPECT_NEAR(node()->TimeToDeposit, left * cycle / before, 2);
        EXPECT_FALSE(Logs.Contains("TimeToDeposit"));
        EXPECT_DOUBLE_EQ(node()->Deposit(), deposit);
        left = node()->TimeToDeposit;
    }
}

TEST_F(FleetGameTest, WithNoFreeWaitingPlaceAShuttleKeepsItsOwnOrWaitsWhereItIs) {
    Boot();
    BuildMining();
    ASSERT_TRUE(StepUntil([&] { return Shuttle().IsIdle() && !Shuttle().IsMoving(); }, 10));
    const Ref<IInteractionLocation> own = Shuttle().HeldLocation();
    ASSERT_TRUE(own);
    Shuttle().IdleAt({});
    EXPECT_EQ(Shuttle().HeldLocation(), own);
    EXPECT_TRUE(StepUntil([&] { return !Shuttle().IsMoving(); }, 10));
    EXPECT_LT(glm::distance(Shuttle().Position(), own->Position()), 0.01f);

    // Once it has unloaded it holds no place: sent idle on its way back out with none free, it stops where it is
    // and mines nothing.
    Tap(*Field().ActiveAsteroids().at(0));
    ASSERT_TRUE(StepUntil([&] { return Shuttle().IsUnloading(); }, 60));
    ASSERT_TRUE(StepUntil([&] { return !Shuttle().IsUnloading() && Shuttle().IsMoving(); }, 30));
    StepSeconds(0.3);
    ASSERT_FALSE(Shuttle().HeldLocation());
    Shuttle().IdleAt({});
    const Vec3 stop = Shuttle().Position();
    EXPECT_FALSE(Shuttle().IsMoving());
    StepSeconds(30);
    EXPECT_TRUE(Shuttle().IsIdle());
    EXPECT_FALSE(Shuttle().IsLoading());
    EXPECT_LT(glm::distance(Shuttle().Position(), stop), 0.01f);
}

TEST_F(FleetGameTest, TheIdleWarningSlidesInAfterAMinuteAndOutWhenTheShuttleIsSent) {
    Boot();
    BuildMining();
    const Ref<ShuttleIdleWarningView> warning = FindComponent<ShuttleIdleWarningView>();
    ASSERT_TRUE(warning);
    EXPECT_EQ(Mining().GetIdleShuttlesCount(), 1);
    StepSeconds(55);
    EXPECT_FALSE(warning->IsShown());
    StepSeconds(10);
    EXPECT_TRUE(warning->IsShown());
    // It comes out of the screen's left edge: its plate's rounded end stays off screen.
    const Ref<SceneObject> plate = warning->GetObject().FindDescendant("Plate");
    ASSERT_TRUE(plate);
    EXPECT_LT(RectTransform::Of(*plate).ScreenRect().Min.x, -1.0f);

    Tap(*Field().ActiveAsteroids().at(0));
    EXPECT_EQ(Mining().GetIdleShuttlesCount(), 0);
    StepSeconds(1.5);
    EXPECT_FALSE(warning->IsShown());
}

// Time in the background counts towards the minute on the absolute clock: a change of zone meanwhile is no time away.
TEST_F(FleetGameTest, TheIdleWarningCountsTimeAwayButNoChangeOfZone) {
    Boot();
    BuildMining();
    const Ref<ShuttleIdleWarningView> warning = FindComponent<ShuttleIdleWarningView>();
    ASSERT_TRUE(warning);
    StepSeconds(10);
    StayAway(20, [this] { Host().Clock().SetLocalOffsetTicks(14 * TimeSpan::kTicksPerHour); });
    StepSeconds(5);
    EXPECT_FALSE(warning->IsShown());
    StepSeconds(30);
    EXPECT_TRUE(warning->IsShown());
}

TEST_F(FleetGameTest, ADoubleTapBoostsAWorkingShuttleOnceInAWhile) {
    Boot();
    BuildMining();
    auto& accelerator = *Shuttle().GetObject().GetComponent<ShuttleAccelerator>();
    auto& glower = *Shuttle().GetObject().GetComponent<ShuttleGlower>();

    // An idle shuttle does not boost.
    ASSERT_TRUE(StepUntil([&] { return Shuttle().IsIdle() && !Shuttle().IsMoving(); }, 10));
    DoubleTap();
    EXPECT_FALSE(accelerator.IsAccelerated());

    Tap(*Field().ActiveAsteroids().at(0));
    DoubleTap();
    EXPECT_TRUE(accelerator.IsAccelerated());
    EXPECT_NEAR(Mining().BoostNodeOf(Fleet())->Value(), 1.05, 1e-6);
    StepSeconds(0.8);
    EXPECT_FALSE(accelerator.IsAccelerated());
    EXPECT_DOUBLE_EQ(Mining().BoostNodeOf(Fleet())->Value(), 1.0);

    // Again within the cooldown: a red pulse instead.
    DoubleTap();
    EXPECT_FALSE(accelerator.IsAccelerated());
    EXPECT_TRUE(glower.IsGlowing());
}

TEST_F(FleetGameTest, TheHoldFillsAsTheShuttleMinesEmptiesOnThePadAndABoostPlaysBothFaster) {
    Boot();
    BuildMining();
    Animator& cargo = *Shuttle().GetObject().FindDescendant("cargo")->GetComponent<Animator>();
    // How far the cargo's clip gets in a fifth of a second.
    const auto pace = [&] {
        const float before = cargo.CurrentState().Progress;
        StepSeconds(0.2);
        return cargo.CurrentState().Progress - before;
    };
    EXPECT_EQ(cargo.CurrentState().Name, "Empty");

    // A mining run, then an unloading late enough for the boost to have recharged.
    Tap(*Field().ActiveAsteroids().at(0));
    for (const bool isMining : {true, false}) {
        const std::string_view process = isMining ? "Load" : "Unload";
        if (!isMining) {
            StepSeconds(16);
            ASSERT_TRUE(StepUntil([&] { return !Shuttle().IsUnloading(); }, 10));
        }
        ASSERT_TRUE(StepUntil(
            [&] { return (isMining ? Shuttle().IsLoading() : Shuttle().IsUnloading()) && Shuttle().IsProcessing(); },
            30));
        StepFrames(2);
        EXPECT_EQ(cargo.GetBool("Cargo Enabled"), isMining);
        EXPECT_EQ(cargo.CurrentState().Name, process);
        EXPECT_FLOAT_EQ(cargo.GetFloat("Speed Multiplier"), 1);
        const float plain = pace();
        // A boost plays the cargo half as fast again as it speeds up the process.
        DoubleTap();
        EXPECT_FLOAT_EQ(cargo.GetFloat("Speed Multiplier"), 3);
        EXPECT_NEAR(pace(), 3 * plain, 0.1f * plain) << process;
    }

    // Sent to another asteroid while it mines, the shuttle loses the load at once.
    ASSERT_TRUE(StepUntil([&] { return Shuttle().IsLoading(); }, 30));
    StepSeconds(1);
    ASSERT_EQ(cargo.CurrentState().Name, "Load");
    ASSERT_GE(Field().ActiveAsteroids().size(), 2u);
    Tap(*Field().ActiveAsteroids().at(1));
    StepFrames(2);
    EXPECT_FALSE(cargo.GetBool("Cargo Enabled"));
    EXPECT_EQ(cargo.CurrentState().Name, "Empty");
}

TEST_F(FleetGameTest, TheDemoBenchRegistersOneFleetForEachPlacedModule) {
    Boot();
    SceneObject& bench = Instantiate(Resources::LoadTemplate(InitilizeDemoMiningPrefab::kPath));
    auto& demo = *bench.GetComponent<DemoAddMiningTestModule>();
    const auto fleets = Mining().AllShuttleManagers().size();
    for (int press = 0; press < 4; ++press) demo.PlaceNext();
    EXPECT_EQ(demo.PlacedCount(), 3);
    EXPECT_EQ(Mining().AllShuttleManagers().size(), fleets + 3);
}

TEST_F(FleetGameTest, TwoModulesUnderConstructionEachGetTheirOwnCollectView) {
    Boot();
    // A second mining module needs the command module's second level.
    const station::ModulePtr command = Modules().FirstOfType(EModuleType::CommandModule);
    ASSERT_TRUE(StartUpgrade(command));
    FinishTimer(command);
    StepFrames(3);
    const station::ModulePtr first = StartBuilding(EModuleType::MiningModule, {1, 1});
    station::ModulePtr second;
    for (const Place cell : {Place{-1, 1}, Place{0, 2}, Place{-1, -2}, Place{1, -2}, Place{2, -1}}) {
        if ((second = StartBuilding(EModuleType::MiningModule, cell))) break;
    }
    ASSERT_TRUE(first && second);
    const auto knobOf = [this](const station::ModulePtr& module) {
        return ViewOf(module).GetObject().GetComponentInChildren<balance::IIncomeGeneratorView>(
            Search::IncludeInactive);
    };

    FinishTimer(second);
    StepFrames(3);
    EXPECT_FALSE(knobOf(first));
    ASSERT_TRUE(knobOf(second));
    FinishTimer(first);
    StepFrames(3);
    ASSERT_TRUE(knobOf(first));
    const auto nodeOf = [this](const station::ModulePtr& module) {
        return Mining().IncomeNodeOf(*Mining().GetModuleManager(*module));
    };
    EXPECT_EQ(nodeOf(first)->ModuleId, first->Id());
    EXPECT_EQ(nodeOf(second)->ModuleId, second->Id());
    EXPECT_GT(nodeOf(first)->WithdrawDelay(), 0);
}

TEST_F(FleetGameTest, TheConsoleKeepsEveryCapacityBarUpAndTakesThemDownAgain) {
    Options.Cheats = true;
    Boot();
    const auto shownBars = [this] {
        int shown = 0;
        for (const Ref<IAsteroid>& asteroid : Field().ActiveAsteroids()) {
            const auto bar =
                dynamic_cast<Component&>(*asteroid).GetObject().GetComponentInChildren<AsteroidCapacityView>();
            shown += bar ? 1 : 0;
        }
        return shown;
    };
    EXPECT_EQ(shownBars(), 0);
    Cheat("Asteroids", "Enable Asteroid Capacity Views");
    EXPECT_EQ(shownBars(), std::ssize(Field().ActiveAsteroids()));
    // A tap then leaves its bar up.
    auto& asteroid = dynamic_cast<AsteroidView&>(*Field().ActiveAsteroids().at(0));
    asteroid.GetObject().GetComponent<ClickListener>()->OnClick.Invoke();
    EXPECT_FALSE(asteroid.IsFading);
    Cheat("Asteroids", "Enable Asteroid Capacity Views");
    EXPECT_EQ(shownBars(), 0);
}

TEST(ShuttlesProgressTest, ARecordKeepsTheKeyItWasLoadedByWhateverItsFileSays) {
    test::MemorySaveService saves;
    SpaceShuttleSaveData forged(0, "elsewhere", 2);
    forged.Id = "../../elsewhere";
    saves.Save(forged, "mining-module-0-shuttle-0");

    ShuttlesProgressProvider progress;
    progress.LoadShuttle(saves, "mining-module-0-shuttle-0");
    progress.LoadShuttle(saves, "mining-module-0-shuttle-1");
    ASSERT_TRUE(progress.HaveShuttleSaves("mining-module-0-shuttle-0"));
    EXPECT_FALSE(progress.HaveShuttleSaves("mining-module-0-shuttle-1"));
    EXPECT_TRUE(progress.HasDataToRestore());
    EXPECT_EQ(progress.GetShuttleProgress("mining-module-0-shuttle-0")->Id, "mining-module-0-shuttle-0");
    EXPECT_EQ(progress.GetShuttleProgress("mining-module-0-shuttle-0")->Level, 2);
}

}  // namespace
}  // namespace orbika::mining
