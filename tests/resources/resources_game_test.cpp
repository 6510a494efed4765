#include <array>
#include <cmath>
#include <functional>

#include "balance/api/unit_model.h"
#include "balance/api/upgrade_cost.h"
#include "crew/agents/interaction_location.h"
#include "crew/api/crew_consumption_manager.h"
#include "crew/api/crew_station.h"
#include "engine/drawing/effects/particle_system.h"
#include "engine/models/models.h"
#include "engine/navigation/nav_surface.h"
#include "engine/records/json.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text.h"
#include "framework/config/game_wide_config.h"
#include "mining/api/mining_manager.h"
#include "mining/api/mining_signals.h"
#include "mining/api/shuttle.h"
#include "mining/asteroids/asteroids_manager.h"
#include "missions/model/missions_service.h"
#include "missions/strategies/economy_missions.h"
#include "persistence/api/remote_config.h"
#include "persistence/api/save_service.h"
#include "platform/services/services.h"
#include "resources/api/crew_color_changer.h"
#include "resources/api/deactivation.h"
#include "resources/api/module_consumption.h"
#include "resources/api/resource_generation_manager.h"
#include "resources/api/resource_saves.h"
#include "resources/api/station_resources.h"
#include "resources/consumption/crew_consumption.h"
#include "resources/shutoff/module_tint.h"
#include "resources/shutoff/tint_properties.h"
#include "resources/ui/gauges.h"
#include "sdk/consent/consent_data.h"
#include "sdk/files/sdk_files.h"
#include "station/api/module_register.h"
#include "support/station_test.h"

namespace orbika::resources {
namespace {

using balance::EAbilityType;
using station::EModuleType;

// The day's mission of power put into storage.
constexpr int kStorePower = 2;

class ResourcesGameTest : public test::StationTest {
public:
    AStationResource& Power() { return *Get<IStationResourceStorage>().GetStationResource<PowerStationResource>(); }
    AStationResource& Oxygen() { return *Get<IStationResourceStorage>().GetStationResource<OxygenStationResource>(); }
    GeneratorPtr Generator(const char* id) { return Get<IResourceGenerationManager>().GetResourceGenerator(id, id, 0); }
    void Fill(AStationResource& resource) {
        Get<IStationResourceManager>().InstantDeposit(resource, resource.MaxAmount - resource.Amount);
    }
    static station::UnitPtr Unit(const station::ModulePtr& module, std::string_view text) {
        for (const station::UnitPtr& unit : module->EquipmentModels()) {
            if (unit->Id().find(text) != std::string::npos) return unit;
        }
        return nullptr;
    }
    static double Value(const balance::UnitModel& unit, EAbilityType type, int level) {
        for (const auto& ability : unit.Abilities()) {
            if (ability.Type == type) return unit.GetAbilityValueByLevel(ability, level);
        }
        return 0;
    }
    bool IsActive(EModuleType type) { return Get<ModuleDeactivationManager>().GetModule(type, 0)->IsActive(); }
    // Quits, and spoils the index and the id of the food module at 0 in its placement's file, so that nothing tells
    // where it stood, which leaves it out at the next start.
    void QuitWithTheFirstFoodModuleLeftOut() {
        std::string placements;
        ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("FoodModule", placements, {}));
        Quit();
        Host().Files().Write("Saves/FoodModule.data", WithThePlacementLeftOut(placements, 0));
    }
    // The stores' file as the game writes it now.
    Json WrittenStores() {
        Get<IStationResourcesSaveService>().Save();
        StepAndLand();
        std::string text;
        EXPECT_TRUE(Get<persistence::ISaveService>().TryReadJson("Station Resources", text, {}));
        return Json::Parse(text);
    }
    // Quits, and writes the stores' file with `entries` in place of those written.
    void WriteStores(Json file, Json entries) {
        Quit();
        Json save = file["Save"];
        save.Set("_allResources", std::move(entries));
        file.Set("Save", save);
        Host().Files().Write("Saves/Station Resources.data", file.ToText());
    }
    // The entries of the stores' file `written`, with the value of `field` in the entry of `store` set to `value`.
    static Json EntriesWith(const Json& written, std::string_view store, const char* field, const Json& value) {
        Json entries = Json::Array();
        for (Json entry : written["Save"]["_allResources"].Items()) {
            if (field && entry["Id"].AsText() == store) entry.Set(field, value);
            entries.Add(entry);
        }
        return entries;
    }
    // The stores in the order in which they are registered, which is their place in the file.
    static constexpr std::array<const char*, 3> kStores = {"power", "oxygen", "food"};
    AStationResource& Store(int place) { return *Get<IStationResourceStorage>().GetStationResource(kStores[place]); }
    // Holds each store to a stock of its own, a share of its room, and tells the stocks by place.
    std::array<float, 3> GiveEachStoreAStockOfItsOwn() {
        std::array<float, 3> stocks{};
        for (int place = 0; place < 3; ++place) {
            Get<IStationResourceManager>().HoldTo(Store(place), Store(place).MaxAmount * (0.3f + 0.2f * place));
            stocks[place] = Store(place).Amount;
        }
        return stocks;
    }
    // A station with a food module, each store with a stock of its own, and the stores' file as it is written then.
    struct Stocked {
        std::array<float, 3> Stocks;
        Json Written;
    };
    Stocked BootWithAStockInEachStore() {
        Boot();
        FinishTimer(StartBuilding(EModuleType::FoodModule, {1, 1}));
        StepSeconds(1);
        const std::array<float, 3> stocks = GiveEachStoreAStockOfItsOwn();
        return {stocks, WrittenStores()};
    }
    // Each store that `isKept` names has its own stock, and each other one has none of the stocks.
    void ExpectStocksKept(const std::array<float, 3>& stocks, const std::function<bool(int place)>& isKept) {
        for (int place = 0; place < 3; ++place) {
            if (isKept(place)) {
                EXPECT_NEAR(Store(place).Amount, stocks[place], 0.5f) << kStores[place];
                continue;
            }
            for (int other = 0; other < 3; ++other) {
                EXPECT_GT(std::abs(Store(place).Amount - stocks[other]), 0.5f)
                    << kStores[place] << " has " << kStores[other];
            }
        }
    }
    // Power and oxygen start with the same room: the battery a level up gives power a larger one.
    void GiveEachStoreARoomOfItsOwn() {
        const station::ModulePtr power = Modules().FirstOfType(EModuleType::PowerModule);
        Cash().SetAmount(1e12);
        ASSERT_TRUE(power->UpgradeEquipment(Unit(power, "battery"),
                                            Get<balance::IUpgradeCurrencyBalance>().GetUpgradeCurrencies()));
        StepSeconds(1);
    }
    static int CountNamed(const SceneObject& root, std::string_view name) {
        int count = root.Name() == name ? 1 : 0;
        for (const SceneObject* child : root.Children()) count += CountNamed(*child, name);
        return count;
    }
};

TEST_F(ResourcesGameTest, TheStartingStationStoresWhatItsEquipmentHoldsAndProducesInStacks) {
    Boot();
    const station::ModulePtr power = Modules().FirstOfType(EModuleType::PowerModule);
    const station::UnitPtr battery = Unit(power, "battery");
    ASSERT_TRUE(battery);
    EXPECT_FLOAT_EQ(Power().MaxAmount, battery->GetAbilityValueByType(EAbilityType::PowerAccumulation));

    // The power module is crewed and stacks; the oxygen module is not, and stops at one.
    const GeneratorPtr powerGenerator = Generator("power");
    const GeneratorPtr oxygenGenerator = Generator("oxygen");
    ASSERT_TRUE(powerGenerator && oxygenGenerator);
    StepSeconds(oxygenGenerator->CycleDuration() * 2 + 1);
    EXPECT_GE(powerGenerator->Stacks, 2);
    EXPECT_EQ(oxygenGenerator->Stacks, 1);
    EXPECT_FALSE(oxygenGenerator->InOperation());

    Get<IStationResourceManager>().Withdraw(Power(), Power().Amount);
    const float yield = powerGenerator->CollectedAmount;
    powerGenerator->CollectResources();
    EXPECT_NEAR(Power().Amount, std::min(yield, Power().MaxAmount), 0.01);
    EXPECT_EQ(powerGenerator->Stacks, 0);
}

TEST_F(ResourcesGameTest, ARestartKeepsStocksRoomAndWaitingStacks) {
    Boot();
    StepSeconds(Generator("oxygen")->CycleDuration() + 1);
    Get<IStationResourceManager>().Withdraw(Power(), 42);
    const auto before = std::tuple(Power().Amount, Power().MaxAmount, Generator("oxygen")->Stacks,
                                   Generator("oxygen")->CollectedAmount);
    Restart();
    const auto after = std::tuple(Power().Amount, Power().MaxAmount, Generator("oxygen")->Stacks,
                                  Generator("oxygen")->CollectedAmount);
    // The seconds of loading count as time away.
    EXPECT_NEAR(std::get<0>(after), std::get<0>(before), 2);
    EXPECT_EQ(std::get<1>(after), std::get<1>(before));
    EXPECT_EQ(std::get<2>(after), std::get<2>(before));
    EXPECT_FLOAT_EQ(std::get<3>(after), std::get<3>(before));
}

// A room that the storages add up to past a float, as two batteries of a published 2e38 make it, or the cheat that
// raises the room, is held to the most that the record holds, as is the stock in it, so that what the game writes
// reads back: it was written as null, and the next start read the room, and the one that the stock was gathered in,
// as nothing.
TEST_F(ResourcesGameTest, ARoomPastAFloatIsWrittenSoThatItReadsBack) {
    Options.Cheats = true;
    Boot();
    station::ModulePtr second;
    for (const Place cell : {Place{1, 1}, Place{-1, 1}, Place{0, 2}, Place{-1, -1}, Place{1, -1}, Place{0, -1}}) {
        if ((second = StartBuilding(EModuleType::PowerModule, cell))) break;
    }
    ASSERT_TRUE(second);
    FinishTimer(second);
    StepFrames(3);
    constexpr const char* kKey = "EquipmentBatteryConfig";
    const std::string builtIn = *Resources::LoadText("Config/Equipment/PowerModule/json/EquipmentBatteryConfig");
    const std::string value = R"("AbilityInitialValue": 300, "AbilityStep": 60,)";
    std::string large = builtIn;
    ASSERT_NE(large.find(value), std::string::npos);
    large.replace(large.find(value), value.size(), R"("AbilityInitialValue": 2e38, "AbilityStep": 1e30,)");
    Publish(kKey, Json::Parse(large));
    Restart();
    ASSERT_GT(Power().MaxAmount, 3e38);
    Restart();
    EXPECT_GT(Power().MaxAmount, 3e38);
    EXPECT_FALSE(Logs.Claim("is not a finite number"));

    Publish(kKey, Json::Parse(builtIn));
    Restart();
    Cheat("Resources", "Power:");
    Cheat("Resources", "Increase Max Capacity", {"3e38"});
    Cheat("Resources", "Increase Max Capacity", {"3e38"});
    Cheat("Resources", "Add Resource", {"3e38"});
    StepFrames(3);
    Restart();
    EXPECT_GT(Power().Amount, 3e38);
    EXPECT_FALSE(Logs.Claim("is not a finite number"));
}

// A saved generator whose module cannot be read, or names the module that an entry before it names, is the generator of
// the module of its resource that has no entry of its own, with a warning that names the file, and keeps its stacks
// and the yield that waits, where it was set aside as one whose module is not on the station (power-0 and oxygen--1
// stand or can be none), the oxygen module started empty and the entry was written on beside the sound one. So is one
// whose index names a module of its resource that never stood, whose unit has no save (oxygen-9), where it waited for
// that module for good and the oxygen module began a generator anew.
TEST_F(ResourcesGameTest, AGeneratorWhoseModuleIsSpoiltKeepsItsStacks) {
    for (const char* oxygen : {R"("ModuleId": "power", "ModuleIndex": 0)", R"("ModuleId": "oxygen", "ModuleIndex": -1)",
                               R"("ModuleId": "x", "ModuleIndex": 0)", R"("ModuleId": "oxygen", "ModuleIndex": 9)"}) {
        SCOPED_TRACE(oxygen);
        Boot();
        Relaunch();
        Host().Files().Write("Saves/Resource Generators.data", fmt::format(R"({{"_resourceGenerators": [
            {{"ModuleId": "power", "ModuleIndex": 0, "ResourceId": "power", "Stacks": 4, "CollectedAmount": 40}},
            {{{}, "ResourceId": "oxygen", "Stacks": 3, "CollectedAmount": 30}}]}})",
                                                                           oxygen));
        Boot();
        EXPECT_EQ(Generator("power")->Stacks, 4);
        EXPECT_EQ(Generator("oxygen")->Stacks, 3);
        EXPECT_FLOAT_EQ(Generator("oxygen")->CollectedAmount, 30);
        EXPECT_FALSE(Logs.Claim("has no module on the station"));
        EXPECT_TRUE(Logs.Claim("Resource Generators.data: "));
        Restart();
        EXPECT_EQ(Generator("oxygen")->Stacks, 3);
        EXPECT_FALSE(Logs.Claim("has no module on the station"));
        EXPECT_FALSE(Logs.Claim("Resource Generators.data: "));
        Quit();
        Host().Files().Delete("Saves/Resource Generators.data");
    }
}

// A saved generator of a module that the station does not stand is kept as it was for its module, told once with the
// file named, where each start said that it was left out, naming no file, and wrote it on all the same.
TEST_F(ResourcesGameTest, AGeneratorWaitingForItsModuleIsToldOnce) {
    Boot();
    Relaunch();
    Host().Files().Write("Saves/Resource Generators.data", R"({"_resourceGenerators": [
        {"ModuleId": "power", "ModuleIndex": 0, "ResourceId": "power", "Stacks": 4, "CollectedAmount": 40},
        {"ModuleId": "power", "ModuleIndex": 5, "ResourceId": "power", "Stacks": 2, "CollectedAmount": 20,
         "StacksLimit": 30}]})");
    Boot();
    EXPECT_TRUE(
        Logs.Claim("Saves/Resource Generators.data: the saved generator power-5 has no module on the station; "
                   "it is kept as it was, and waits for its module"));
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed" : "quit");
        killed ? Kill(60) : Restart(60);
        EXPECT_FALSE(Logs.Contains("Resource Generators.data: "));
        EXPECT_FALSE(Logs.Contains("saved generator"));
        // Each minute away fills the stack in progress, which the next step counts.
        EXPECT_EQ(Generator("power")->Stacks, killed ? 5 : 6);
        EXPECT_FALSE(Get<IResourceGenerationManager>().GetResourceGenerator("power", "power", 5));
    }
    std::string json;
    ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("Resource Generators", json, {}));
    const Json saved = Json::Parse(json);
    const Json* waiting = nullptr;
    for (const Json& entry : saved["Save"]["_resourceGenerators"].Items())
        if (entry["ModuleIndex"].AsInt() == 5) waiting = &entry;
    ASSERT_TRUE(waiting) << saved.ToText();
    EXPECT_EQ(std::tuple((*waiting)["Stacks"].AsInt(), (*waiting)["CollectedAmount"].AsFloat(),
                         (*waiting)["StacksLimit"].AsInt()),
              std::tuple(2, 20.0f, 30));
}

// Two saved generators that name one module, where a stray byte took the index of the first, are the two modules of
// their resource in the order in which the file holds them: each keeps its own stacks, where the second module took
// the first's stacks, the first started empty and the second's own entry was lost without a word.
TEST_F(ResourcesGameTest, TwoGeneratorsNamingOneModuleKeepEachTheirStacks) {
    Boot();
    const station::ModulePtr second = StartBuilding(EModuleType::OxygenModule, {1, 1});
    ASSERT_TRUE(second);
    FinishTimer(second);
    StepSeconds(1);
    Relaunch();
    Host().Files().Write("Saves/Resource Generators.data", R"({"_resourceGenerators": [
        {"ModuleId": "power", "ModuleIndex": 0, "ResourceId": "power", "Stacks": 4, "CollectedAmount": 40},
        {"ModuleId": "oxygen", "ModuleIndex": 1, "ResourceId": "oxygen", "Stacks": 3, "CollectedAmount": 30},
        {"ModuleId": "oxygen", "ModuleIndex": 1, "ResourceId": "oxygen", "Stacks": 2, "CollectedAmount": 20}]})");
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        start == 0 ? Boot() : Restart();
        const GeneratorPtr first = Get<IResourceGenerationManager>().GetResourceGenerator("oxygen", "oxygen", 0);
        const GeneratorPtr other = Get<IResourceGenerationManager>().GetResourceGenerator("oxygen", "oxygen", 1);
        ASSERT_TRUE(first && other);
        EXPECT_EQ(std::pair(first->Stacks, first->CollectedAmount), std::pair(3, 30.0f));
        EXPECT_EQ(std::pair(other->Stacks, other->CollectedAmount), std::pair(2, 20.0f));
        EXPECT_EQ(Logs.Count("Resource Generators.data: the saved generator \"oxygen\"-1 of oxygen names a module that "
                             "another saved generator names too; it is oxygen-"),
                  start == 0 ? 2 : 0);
        Logs.Claim("Resource Generators.data: the saved generator");
        EXPECT_FALSE(Logs.Contains("Resource Generators.data:"));
    }
}

// A saved generator whose index names a module of its resource that never stood, as a stray byte leaves it, is the
// generator of the module that stands with no entry of its own, also under a published config that allows fewer such
// modules, where it waited for good and that module began a generator anew; two that name one such module are the
// modules without an entry in the file's order. Where every module has its own, it waits for the module that it
// names, told once. Each start after the first is silent, and a collect pays what waits once.
TEST_F(ResourcesGameTest, AGeneratorOfAModuleThatNeverStoodIsTheModuleWithoutAnEntry) {
    Boot();
    const station::ModulePtr second = StartBuilding(EModuleType::OxygenModule, {1, 1});
    ASSERT_TRUE(second);
    FinishTimer(second);
    StepSeconds(1);
    const Json builtIn = Json::Parse(*Resources::LoadText("Config/DefaultStationConfig"));
    Json fewer = builtIn;
    Json rows = Json::Array();
    for (Json row : fewer["StationConfigs"].Items()) {
        Json limits = row["ModuleConfig"];
        limits.Set("OxygenModule", 1);
        row.Set("ModuleConfig", limits);
        rows.Add(row);
    }
    fewer.Set("StationConfigs", rows);

    struct Case {
        const char* saved;  // the oxygen entries, as index:stacks, each with ten for each stack waiting
        bool fewerAllowed;
        const char* told;  // the first start's warning, with how many times
        int times;
    };
    constexpr const char* kTaken = "\"oxygen\"-9 of oxygen names a module that never stood; it is oxygen-1";
    const Case cases[] = {
        {"0:3 9:2", false, kTaken, 1},
        {"0:3 9:2", true, kTaken, 1},
        {"9:3 9:2", false, "names a module that another saved generator names too; it is oxygen-", 2},
        {"0:3 1:2 9:5", false, "oxygen-9 has no module on the station; it is kept as it was, and waits", 1},
        {"0:3 1:2", true, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{}{}", c.saved, c.fewerAllowed ? " under a published config of fewer" : ""));
        Publish("DefaultStationConfig", c.fewerAllowed ? fewer : builtIn);
        Relaunch();
        std::string entries = R"({"ModuleId": "power", "ModuleIndex": 0, "ResourceId": "power", "Stacks": 4})";
        std::istringstream saved(c.saved);
        for (std::string entry; saved >> entry;) {
            const auto colon = entry.find(':');
            const int stacks = std::stoi(entry.substr(colon + 1));
            entries += fmt::format(R"(, {{"ModuleId": "oxygen", "ModuleIndex": {}, "ResourceId": "oxygen", )"
                                   R"("Stacks": {}, "CollectedAmount": {}}})",
                                   entry.substr(0, colon), stacks, stacks * 10);
        }
        Host().Files().Write("Saves/Resource Generators.data", R"({"_resourceGenerators": [)" + entries + "]}");
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            start == 0 ? Boot() : Restart();
            const auto& generators = Get<IResourceGenerationManager>();
            const GeneratorPtr first = generators.GetResourceGenerator("oxygen", "oxygen", 0);
            const GeneratorPtr other = generators.GetResourceGenerator("oxygen", "oxygen", 1);
            ASSERT_TRUE(first && other);
            EXPECT_EQ(std::pair(first->Stacks, other->Stacks), start == 0 ? std::pair(3, 2) : std::pair(0, 0));
            EXPECT_EQ(Generator("power")->Stacks, 4);
            EXPECT_EQ(*c.told ? Logs.Count(c.told) : 0, start == 0 ? c.times : 0);
            if (start == 0 && *c.told) Logs.Claim(c.told);
            EXPECT_FALSE(Logs.Contains("Resource Generators.data:"));
            EXPECT_FALSE(Logs.Contains("saved generator"));
            if (start > 0) continue;
            Oxygen().Amount = 0;
            first->CollectResources();
            other->CollectResources();
            EXPECT_FLOAT_EQ(Oxygen().Amount, 50);
            StepAndLand();
        }
    }
}

// A saved count of stacks past the most that the module ever held is held to it, once, and a published config that
// lowers the limit takes none of the stacks that a save holds within the game's own.
TEST_F(ResourcesGameTest, SavedStacksAreHeldToTheGameOwnLimitAndALoweredOneTakesNone) {
    Boot();
    auto lowered =
        persistence::ReadBuiltInConfig<framework::StationResourcesConfigContainer>(framework::kResourcesConfigName);
    ASSERT_EQ(lowered.PowerGenerationConfig->StacksLimit, 10);
    ASSERT_EQ(lowered.OxygenGenerationConfig->StacksLimit, 10);
    lowered.PowerGenerationConfig->StacksLimit = 3;
    lowered.OxygenGenerationConfig->StacksLimit = 3;
    Publish(framework::kResourcesConfigName, ToJson(lowered));
    Relaunch();
    Host().Files().Write("Saves/Resource Generators.data", R"({"_resourceGenerators": [
        {"ModuleId": "power", "ModuleIndex": 0, "ResourceId": "power", "Stacks": 2147483647, "CollectedAmount": 40},
        {"ModuleId": "oxygen", "ModuleIndex": 0, "ResourceId": "oxygen", "Stacks": 9, "CollectedAmount": 30}]})");
    Boot();
    ASSERT_EQ(Generator("power")->StacksLimitWithCrew, 3);
    EXPECT_EQ(Generator("power")->Stacks, 10);
    EXPECT_EQ(Generator("oxygen")->Stacks, 9);
    EXPECT_EQ(Logs.Count(".Stacks: "), 1);
    EXPECT_TRUE(Logs.Claim("Resource Generators: power-0.Stacks: 2147483647 is outside 0 to 10; it is held to 10"));

    Restart();
    EXPECT_EQ(Generator("power")->Stacks, 10);
    EXPECT_EQ(Generator("oxygen")->Stacks, 9);
    EXPECT_FLOAT_EQ(Generator("oxygen")->CollectedAmount, 30);
    EXPECT_FALSE(Logs.Contains(".Stacks: "));
}

// Stacks gathered under a published higher limit are what the game wrote, their record naming that limit: under the
// game's own limit again they are held to it without a word, at that start and every later one, and their yield
// waits whole. A count past the limit that its record names is still damage, where every such count was warned of as
// "outside 0 to 10".
TEST_F(ResourcesGameTest, StacksGatheredUnderAPublishedHigherLimitAreNoDamageOnceItGoes) {
    Boot();
    const auto builtIn =
        persistence::ReadBuiltInConfig<framework::StationResourcesConfigContainer>(framework::kResourcesConfigName);
    auto raised = builtIn;
    raised.PowerGenerationConfig->StacksLimit = 30;
    Publish(framework::kResourcesConfigName, ToJson(raised));
    Restart();
    ASSERT_TRUE(StepUntil([&] { return Generator("power")->Stacks > 12; }, 600));
    const float earned = Generator("power")->CollectedAmount;
    Publish(framework::kResourcesConfigName, ToJson(builtIn));
    for (const bool killed : {false, true, false}) {
        SCOPED_TRACE(killed ? "killed" : "quit");
        killed ? Kill() : Restart();
        EXPECT_EQ(Generator("power")->Stacks, 10);
        EXPECT_FLOAT_EQ(Generator("power")->CollectedAmount, earned);
        EXPECT_FALSE(Logs.Contains("Stacks: ")) << "a count that the game wrote is told as damage";
    }

    // Stacks full under the published limit, as a player long away finds them, are what the game wrote too.
    for (const auto& [saved, isDamage] : {std::pair{25, false}, std::pair{30, false}, std::pair{31, true}}) {
        Relaunch();
        Host().Files().Write("Saves/Resource Generators.data", fmt::format(R"({{"_resourceGenerators": [
            {{"ModuleId": "power", "ModuleIndex": 0, "ResourceId": "power", "Stacks": {}, "CollectedAmount": 40,
              "StacksLimit": 30}},
            {{"ModuleId": "oxygen", "ModuleIndex": 0, "ResourceId": "oxygen", "Stacks": 2, "CollectedAmount": 30}}]}})",
                                                                           saved));
        Boot();
        EXPECT_EQ(Generator("power")->Stacks, 10);
        EXPECT_FLOAT_EQ(Generator("power")->CollectedAmount, 40);
        EXPECT_EQ(Logs.Claim(fmt::format("Resource Generators: power-0.Stacks: {} is outside 0 to 10; it is held to 10",
                                         saved)),
                  isDamage);
    }
}

// A generator's stack that fills, beside stacks that wait, runs on over a start, a kill and time away, which fills it
// up to the whole stack, and waits where a published limit below the stacks leaves the generator full: a collection
// or the limit's end runs it on from there. The start put a whole stack on show, as the limit of a module without
// crew takes before the crew is told, and the crew's arrival emptied it: each start lost the stack that filled, and
// time away added nothing.
TEST_F(ResourcesGameTest, TheStackThatFillsOutlastsAStartTimeAwayAndALoweredLimit) {
    Boot();
    const auto power = [&] { return Generator("power"); };
    ASSERT_TRUE(power()->StackingAvailable());
    ASSERT_FLOAT_EQ(power()->GetGeneratedResources(), 20);
    ASSERT_FLOAT_EQ(power()->GenerationRate(), 1);
    ASSERT_TRUE(StepUntil([&] { return power()->Stacks == 3 && power()->Amount >= 12; }, 120));
    // What it made, whole stacks and the one that fills.
    const auto made = [&] { return power()->Stacks * 20 + power()->Amount; };
    float before = made();
    for (const auto& [end, away] : {std::pair{"quit", 0}, std::pair{"killed", 0}, std::pair{"quit", 5}}) {
        SCOPED_TRACE(fmt::format("{} {}", end, away));
        end == std::string("killed") ? Kill(away) : Restart(away);
        EXPECT_GE(made(), before + away);
        EXPECT_LT(made(), before + away + 15) << "more than the time gave";
        before = made();
    }
    // Time away fills no more than the stack that fills.
    Restart(600);
    EXPECT_EQ(power()->Stacks, 5);
    EXPECT_LT(power()->Amount, 5);

    ASSERT_TRUE(StepUntil([&] { return power()->Amount >= 12; }, 60));
    auto lowered =
        persistence::ReadBuiltInConfig<framework::StationResourcesConfigContainer>(framework::kResourcesConfigName);
    lowered.PowerGenerationConfig->StacksLimit = 1;
    Publish(framework::kResourcesConfigName, ToJson(lowered));
    const float filled = power()->Amount;
    for (const bool killed : {false, true, false}) {
        SCOPED_TRACE(killed ? "killed" : "quit");
        killed ? Kill(600) : Restart(600);
        EXPECT_EQ(power()->Stacks, 5);
        EXPECT_TRUE(power()->IsFull());
    }
    const auto builtIn =
        persistence::ReadBuiltInConfig<framework::StationResourcesConfigContainer>(framework::kResourcesConfigName);
    Publish(framework::kResourcesConfigName, ToJson(builtIn));
    Restart();
    EXPECT_GE(made(), 5 * 20 + filled);
    EXPECT_LT(made(), 5 * 20 + filled + 15);

    // A collection under the lowered limit runs it on too.
    ASSERT_TRUE(StepUntil([&] { return power()->Amount >= 12; }, 60));
    Publish(framework::kResourcesConfigName, ToJson(lowered));
    const float held = power()->Amount;
    Restart();
    ASSERT_TRUE(power()->IsFull());
    power()->CollectResources();
    EXPECT_EQ(power()->Stacks, 0);
    EXPECT_GE(power()->Amount, held);
    EXPECT_LT(power()->Amount, 20);

    // Time away while the limit leaves it full adds nothing to the stack that it holds, before its crew is told as in
    // play after: a collection runs on from where that stood, where it ran on by the time away too.
    Publish(framework::kResourcesConfigName, ToJson(builtIn));
    Restart();
    ASSERT_TRUE(StepUntil([&] { return power()->Stacks >= 1 && power()->Amount >= 12; }, 60));
    Publish(framework::kResourcesConfigName, ToJson(lowered));
    const float stood = power()->Amount;
    Restart(600);
    ASSERT_TRUE(power()->IsFull());
    StayAway(600);
    StepAndLand();
    ASSERT_TRUE(power()->IsFull());
    power()->CollectResources();
    EXPECT_GE(power()->Amount, stood);
    EXPECT_LT(power()->Amount, stood + 5);
}

// A generator whose module has no crew shows its finished stack, and the stack that filled when it was saved with
// crew waits behind it: its record tells that stack, not the one on show, so that every later start holds it again
// and a collection runs it on, where the record said that it showed a stack and the next start lost the one that
// filled.
TEST_F(ResourcesGameTest, TheStackThatFillsBehindAStackOnShowOutlastsEveryStart) {
    Boot();
    ASSERT_FALSE(Generator("oxygen")->StackingAvailable());
    Relaunch();
    Host().Files().Write("Saves/Resource Generators.data",
                         R"({"_resourceGenerators": [{"ModuleId": "oxygen", "ModuleIndex": 0, "ResourceId": "oxygen", )"
                         R"("Stacks": 2, "CollectedAmount": 20, "Amount": 6, "ShowsAStack": false}]})");
    Boot();
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        ASSERT_FALSE(Generator("oxygen")->StackingAvailable());
        EXPECT_EQ(Generator("oxygen")->Stacks, 2);
        Restart();
    }
    Generator("oxygen")->CollectResources();
    EXPECT_GE(Generator("oxygen")->Amount, 6);
    EXPECT_LT(Generator("oxygen")->Amount, 10);
}

// A full generator that stacks, as a crewed one does, holds the stack that fills as it stood: time in the background,
// a sleep, a restart, a kill and a level of its storage add nothing to it, and a collection then gives the stacks that
// wait and starts the next from there. One without crew shows its finished stack throughout. Each return from the
// background put a whole stack on show in the one that stacks, which the record wrote as the stack that fills, so
// that the collection after the next start completed a stack at once. One not full gains its time away once.
TEST_F(ResourcesGameTest, AFullGeneratorGainsNothingAwayAndOneNotFullGainsItsTimeOnce) {
    Boot();
    const auto power = [&] { return Generator("power"); };
    ASSERT_TRUE(power()->StackingAvailable());
    ASSERT_FALSE(Generator("oxygen")->StackingAvailable());
    ASSERT_TRUE(StepUntil([&] { return power()->IsFull(); }, 260));
    ASSERT_EQ(power()->Stacks, 10);
    ASSERT_FLOAT_EQ(power()->Amount, 0);
    const float waiting = power()->CollectedAmount;
    const auto expectHeld = [&] {
        EXPECT_EQ(power()->Stacks, 10);
        EXPECT_FLOAT_EQ(power()->Amount, 0);
        EXPECT_FLOAT_EQ(power()->CollectedAmount, waiting);
        EXPECT_TRUE(Generator("oxygen")->IsFull());
        EXPECT_FLOAT_EQ(Generator("oxygen")->ShownShare(), 1);
    };
    const station::ModulePtr module = Modules().FirstOfType(EModuleType::PowerModule);
    const std::vector<std::pair<const char*, std::function<void()>>> ends = {
        {"background", [&] { StayAway(120); }},
        {"background again", [&] { StayAway(600); }},
        {"asleep",
         [&] {
             Host().Advance(600);
             StepFrames();
         }},
        {"battery",
         [&] {
             Cash().SetAmount(1e12);
             ASSERT_TRUE(module->UpgradeEquipment(Unit(module, "battery"),
                                                  Get<balance::IUpgradeCurrencyBalance>().GetUpgradeCurrencies()));
         }},
        {"restart", [&] { Restart(600); }},
        {"background after a start", [&] { StayAway(600); }},
        {"killed", [&] { Kill(600); }},
    };
    for (const auto& [end, happen] : ends) {
        SCOPED_TRACE(end);
        happen();
        StepSeconds(1);
        expectHeld();
    }

    Get<IStationResourceManager>().Withdraw(Power(), Power().Amount);
    power()->CollectResources();
    EXPECT_NEAR(Power().Amount, std::min(waiting, Power().MaxAmount), 0.01);
    StepSeconds(2);
    EXPECT_EQ(power()->Stacks, 0) << "a stack completed with the collection";
    EXPECT_LT(power()->Amount, 5);

    // Not full, it gains the time away once, as in play.
    ASSERT_TRUE(StepUntil([&] { return power()->Amount >= 4; }, 30));
    const auto made = [&] { return power()->Stacks * 20 + power()->Amount; };
    const float before = made();
    StayAway(10);
    StepFrames();
    EXPECT_GE(made(), before + 10);
    EXPECT_LT(made(), before + 12);
    const float back = made();
    // The seconds of loading count as time away.
    Restart();
    EXPECT_GE(made(), back);
    EXPECT_LT(made(), back + 15) << "more than the time gave";
}

// A generator without crew shows the stack that it made, at the size that it was made at, until a collection takes it
// off: a boost begun or ended since, or a published cycle that makes stacks larger or smaller, neither rescales it nor
// leaves a part of it to fill the next stack. Its yield waits as it was earned, over each start and the built-in
// config again. A stack on show was told by its size, so that one made before a boost of more, or during one of less,
// left that much behind it after the collection: part of a stack paid twice.
TEST_F(ResourcesGameTest, AStackOnShowIsTheOneMadeWhateverTheSizeOfAStackSince) {
    Boot();
    const auto oxygen = [&] { return Generator("oxygen"); };
    ASSERT_FALSE(oxygen()->StackingAvailable());
    const auto collect = [&] {
        Get<IStationResourceManager>().Withdraw(Oxygen(), Oxygen().Amount);
        const float earned = oxygen()->CollectedAmount;
        oxygen()->CollectResources();
        EXPECT_NEAR(Oxygen().Amount, earned, 0.01);
        // The next stack begins at once.
        EXPECT_LT(oxygen()->Amount, 0.5f) << "a part of the stack on show fills the next";
        StepSeconds(1);
        EXPECT_EQ(oxygen()->Stacks, 0);
    };
    for (const float ratio : {2.0f, 0.5f}) {
        SCOPED_TRACE(ratio);
        if (ratio < 1) oxygen()->StartMultiplication(ratio, 600);
        ASSERT_TRUE(StepUntil([&] { return oxygen()->IsFull(); }, 120));
        ratio > 1 ? oxygen()->StartMultiplication(ratio, 600) : oxygen()->StopMultiplication();
        EXPECT_FLOAT_EQ(oxygen()->ShownShare(), 1);
        collect();
        if (ratio > 1) oxygen()->StopMultiplication();
    }

    ASSERT_TRUE(StepUntil([&] { return oxygen()->IsFull(); }, 120));
    const float made = oxygen()->Amount;
    const float earned = oxygen()->CollectedAmount;
    const auto builtIn =
        persistence::ReadBuiltInConfig<framework::StationResourcesConfigContainer>(framework::kResourcesConfigName);
    const auto withCycle = [&](float seconds) {
        auto config = builtIn;
        for (auto& row : config.OxygenGenerationConfig->CycleDurationData) row.CycleDuration = seconds;
        return config;
    };
    for (const auto& [name, config] :
         {std::pair{"raised", withCycle(3e9f)}, std::pair{"lowered", withCycle(2)}, std::pair{"built-in", builtIn}}) {
        SCOPED_TRACE(name);
        Publish(framework::kResourcesConfigName, ToJson(config));
        Restart(600);
        EXPECT_EQ(oxygen()->Stacks, 1);
        EXPECT_FLOAT_EQ(oxygen()->Amount, made);
        EXPECT_FLOAT_EQ(oxygen()->ShownShare(), 1);
        EXPECT_FLOAT_EQ(oxygen()->CollectedAmount, earned);
    }
    collect();

    // Under the raised cycle a collection pays what was earned, and the next stack fills from nothing at its pace.
    ASSERT_TRUE(StepUntil([&] { return oxygen()->IsFull(); }, 120));
    Publish(framework::kResourcesConfigName, ToJson(withCycle(3e9f)));
    Restart();
    collect();
    StepSeconds(10);
    EXPECT_LT(oxygen()->ShownShare(), 1e-6f);
}

// A record tells a stack on show, as a generator without crew shows its finished one, from the stack that fills, which
// the start keeps: an earlier build's record by the stack's size. A stack on show that a published rate makes less
// than a whole one is no stack that fills, which would pay the part of a stack twice.
TEST_F(ResourcesGameTest, ARecordTellsAStackOnShowFromTheStackThatFills) {
    Boot();
    const std::string builtIn = *Resources::LoadText("Config/Equipment/PowerModule/json/EquipmentPwrGeneratorConfig");
    const std::string rate = R"("AbilityInitialValue": 1,)";
    std::string doubled = builtIn;
    ASSERT_NE(doubled.find(rate), std::string::npos);
    doubled.replace(doubled.find(rate), rate.size(), R"("AbilityInitialValue": 2,)");
    const struct {
        const char* Fields;
        bool Doubled;
        bool Fills;
    } rows[] = {
        {R"("Amount": 20, "ShowsAStack": true)", true, false},
        {R"("Amount": 12, "ShowsAStack": false)", false, true},
        {R"("Amount": 12)", false, true},
        {R"("Amount": 20)", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Fields);
        Publish("EquipmentPwrGeneratorConfig", Json::Parse(row.Doubled ? doubled : builtIn));
        Relaunch();
        Host().Files().Write("Saves/Resource Generators.data",
                             fmt::format(R"({{"_resourceGenerators": [{{"ModuleId": "power", "ModuleIndex": 0, )"
                                         R"("ResourceId": "power", "Stacks": 1, "CollectedAmount": 20, {}}}]}})",
                                         row.Fields));
        Boot();
        const ResourceGenerator& power = *Generator("power");
        ASSERT_TRUE(power.StackingAvailable());
        // What it made since the stack that it was saved with, which the boot's seconds add to.
        const float made = static_cast<float>(power.Stacks - 1) * power.GetGeneratedResources() + power.Amount;
        if (row.Fills) {
            EXPECT_GE(made, 12);
        } else {
            EXPECT_LT(made, 10);
        }
    }
}

// A published rate that a float holds, but whose stack over a cycle it does not, makes each stack endless (one past a
// float keeps the built-in's). Its stacks still fill, and the yield that waits
// comes to the most that its record holds, so that what the game writes reads back: it was written as null, and the
// next start read it as nothing, with the yield earned before the release.
TEST_F(ResourcesGameTest, AnEndlessPublishedRateFillsStacksWhoseYieldReadsBack) {
    Boot();
    ASSERT_TRUE(StepUntil([&] { return Generator("power")->Stacks >= 2; }, 120));
    const float earned = Generator("power")->CollectedAmount;
    constexpr const char* kKey = "EquipmentPwrGeneratorConfig";
    const std::string builtIn = *Resources::LoadText("Config/Equipment/PowerModule/json/EquipmentPwrGeneratorConfig");
    const std::string rate = R"("AbilityInitialValue": 1,)";
    std::string endless = builtIn;
    ASSERT_NE(endless.find(rate), std::string::npos);
    endless.replace(endless.find(rate), rate.size(), R"("AbilityInitialValue": 3e38,)");
    Publish(kKey, Json::Parse(endless));
    Restart();
    ASSERT_TRUE(StepUntil([&] { return Generator("power")->CollectedAmount != earned; }, 60));
    EXPECT_EQ(Generator("power")->CollectedAmount, ResourceGenerator::kMostYield);

    for (const std::string& config : {endless, builtIn}) {
        const int stacks = Generator("power")->Stacks;
        Publish(kKey, Json::Parse(config));
        Restart();
        EXPECT_GE(Generator("power")->Stacks, stacks);
        EXPECT_EQ(Generator("power")->CollectedAmount, ResourceGenerator::kMostYield);
        EXPECT_FALSE(Logs.Contains("CollectedAmount"));
    }
}

// A published config that gives a storage less room bounds what the station may gather, never what it holds: the
// stock is kept as saved, takes nothing in while above the room, is taken by time away no lower than under the game's
// own room, and is still there when the built-in config returns. The start cut it to the published room for good, and
// so one damaged above both rooms, and then a day away took it to 70 % of the published room.
TEST_F(ResourcesGameTest, APublishedSmallerRoomKeepsTheSavedStock) {
    Boot();
    FinishTimer(StartBuilding(EModuleType::FoodModule, {1, 1}));
    StepSeconds(1);
    const struct {
        EModuleType Module;
        const char* Unit;
        const char* Key;
        const char* Member;
        Json Value;
    } rows[] = {
        {EModuleType::PowerModule, "battery", "PowerModule/json/EquipmentBatteryConfig", "AbilityStep", Json(10)},
        {EModuleType::FoodModule, "fridge", "FoodModule/json/EquipmentFridge", "AbilityStep", Json(1)},
        {EModuleType::OxygenModule, "tank", "OxygenModule/json/EquipmentOxgnTank1Config", "AbilityStep", Json(1)},
    };
    for (const auto& row : rows) {
        const station::ModulePtr module = Modules().FirstOfType(row.Module);
        ASSERT_TRUE(module) << row.Key;
        const station::UnitPtr unit = Unit(module, row.Unit);
        ASSERT_TRUE(unit) << row.Key;
        for (int step = 0; step < 9; ++step) {
            Cash().SetAmount(1e12);
            ASSERT_TRUE(module->UpgradeEquipment(unit, Get<balance::IUpgradeCurrencyBalance>().GetUpgradeCurrencies()));
        }
    }
    const auto stock = [this](EModuleType type) -> AStationResource& {
        auto& storage = Get<IStationResourceStorage>();
        if (type == EModuleType::PowerModule) return *storage.GetStationResource<PowerStationResource>();
        if (type == EModuleType::FoodModule) return *storage.GetStationResource<FoodStationResource>();
        return *storage.GetStationResource<OxygenStationResource>();
    };
    for (const auto& row : rows) Fill(stock(row.Module));
    Restart();

    for (const auto& row : rows) {
        SCOPED_TRACE(row.Key);
        const std::string key = std::string(row.Key).substr(std::string(row.Key).rfind('/') + 1);
        const Json builtIn = Json::Parse(*Resources::LoadText(std::string("Config/Equipment/") + row.Key));
        Json published = builtIn;
        Json ability = builtIn["Abilities"][0];
        ability.Set(row.Member, row.Value);
        Json abilities = Json::Array();
        abilities.Add(ability);
        published.Set("Abilities", abilities);
        const float held = stock(row.Module).Amount;
        const float room = stock(row.Module).MaxAmount;
        Publish(key, published);
        Restart();
        StepSeconds(20);
        EXPECT_LT(stock(row.Module).MaxAmount, room * 0.6f);
        EXPECT_LE(stock(row.Module).Amount, held);
        EXPECT_GT(stock(row.Module).Amount, held * 0.9f);
        EXPECT_FALSE(Logs.Claim("where its room is"));
        // One above both rooms, as a damaged save holds, comes down to the larger, as it would under the built-in.
        stock(row.Module).Amount = 1e9f;
        Restart();
        EXPECT_LE(stock(row.Module).Amount, room);
        EXPECT_GT(stock(row.Module).Amount, room * 0.9f);
        EXPECT_TRUE(Logs.Claim("where its room is"));
        Restart(24 * 3600.0);
        EXPECT_GE(stock(row.Module).Amount, room * 0.68f);

        Publish(key, builtIn);
        Restart();
        EXPECT_EQ(stock(row.Module).MaxAmount, room);
        EXPECT_GE(stock(row.Module).Amount, room * 0.68f);
    }
}

// A stock gathered under a published config of more room is the player's once the game's own config is back: it is
// kept as saved, through quits and a kill, and the HUD says what is held over the room, where the start cut it to the
// built-in room with a warning of damage and the HUD said the room twice. What is spent since is not given back: a
// stock that a damaged save raises comes down to what the station held at its last save above the room.
TEST_F(ResourcesGameTest, AStockGatheredUnderAPublishedLargerRoomStaysWhenTheRoomComesBack) {
    Boot();
    FinishTimer(StartBuilding(EModuleType::FoodModule, {1, 1}));
    StepSeconds(1);
    const struct {
        const char* Key;
        const char* Id;
        const char* Gauge;
    } rows[] = {
        {"PowerModule/json/EquipmentBatteryConfig", "power", "powerGauge"},
        {"FoodModule/json/EquipmentFridge", "food", "foodGauge"},
        {"OxygenModule/json/EquipmentOxgnTank1Config", "oxygen", "oxygenGauge"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Key);
        const auto stock = [&]() -> AStationResource& {
            return *Get<IStationResourceStorage>().GetStationResource(row.Id);
        };
        const auto shown = [&] {
            for (const Ref<Text>& text : FindComponents<Text>()) {
                const std::string path = text->GetObject().Path();
                if (path.find(row.Gauge) != std::string::npos && path.ends_with("/Label")) return text->GetText();
            }
            return std::string("no gauge");
        };
        const std::string key = std::string(row.Key).substr(std::string(row.Key).rfind('/') + 1);
        const Json builtIn = Json::Parse(*Resources::LoadText(std::string("Config/Equipment/") + row.Key));
        Json ability = builtIn["Abilities"][0];
        ability.Set("AbilityInitialValue", Json(ability["AbilityInitialValue"].AsDouble() * 10));
        Json abilities = Json::Array();
        abilities.Add(ability);
        Json raised = builtIn;
        raised.Set("Abilities", abilities);
        const float room = stock().MaxAmount;

        Publish(key, raised);
        Restart();
        ASSERT_GT(stock().MaxAmount, room * 3);
        Fill(stock());
        StepAndLand();
        const float held = stock().Amount;
        Publish(key, builtIn);
        Restart();
        EXPECT_FLOAT_EQ(stock().MaxAmount, room);
        EXPECT_GT(stock().Amount, held * 0.99f);
        EXPECT_FALSE(Logs.Claim("where its room is"));
        StepSeconds(3);
        EXPECT_EQ(shown(), fmt::format("{}/{}", std::lround(stock().Amount), std::lround(room)));
        Kill();
        Restart();
        EXPECT_GT(stock().Amount, held * 0.98f);
        EXPECT_FALSE(Logs.Claim("where its room is"));

        Get<IStationResourceManager>().Withdraw(stock(), stock().Amount - room * 2);
        Restart();
        stock().Amount = held;
        Restart();
        EXPECT_TRUE(Logs.Claim("where its room is"));
        EXPECT_LE(stock().Amount, room * 2);
        EXPECT_GT(stock().Amount, room * 1.9f);
    }
}

// A stock kept above a published smaller room stays at a start that sets up no module of its kind, whose room is then
// the saved one: the start cut it to the published room for good.
TEST_F(ResourcesGameTest, AStockAboveAPublishedSmallerRoomStaysWhereNoModuleOfItsKindIsSetUp) {
    Boot();
    // A food module past the nine cells around the command module, and a module on each of those that is free: a grid
    // of those nine, smaller than the one that the station was built on, has no room for it.
    Raise(Modules().FirstOfType(EModuleType::CommandModule), 2);
    FinishTimer(StartBuilding(EModuleType::FoodModule, {0, 2}));
    CrowdTheNineCells();
    StepSeconds(1);
    const station::ModulePtr module = Modules().FirstOfType(EModuleType::FoodModule);
    const station::UnitPtr fridge = Unit(module, "fridge");
    ASSERT_TRUE(fridge);
    for (int step = 0; step < 9; ++step) {
        Cash().SetAmount(1e12);
        ASSERT_TRUE(module->UpgradeEquipment(fridge, Get<balance::IUpgradeCurrencyBalance>().GetUpgradeCurrencies()));
    }
    const auto food = [this]() -> AStationResource& {
        return *Get<IStationResourceStorage>().GetStationResource<FoodStationResource>();
    };
    Fill(food());
    Publish("EquipmentFridge",
            EveryRowWith("Config/Equipment/FoodModule/json/EquipmentFridge", "Abilities", "AbilityStep", Json(1)));
    Restart();
    const float held = food().Amount;
    ASSERT_LT(food().MaxAmount, held * 0.5f);

    StartWithNoRoomFor({{EModuleType::FoodModule, 0}});
    if (HasFatalFailure()) return;
    Logs.Claim("the saved generator food-0 has no module");
    ASSERT_EQ(Modules().NumberOfModules(EModuleType::FoodModule), 0);
    EXPECT_GT(food().Amount, held * 0.98f);
    EXPECT_FALSE(Logs.Claim("where its room is"));
    StartWithNoRoomFor({{EModuleType::FoodModule, 0}});
    Logs.Claim("the saved generator food-0 has no module");
    EXPECT_GT(food().Amount, held * 0.97f);
}

// A gathered room above the stock and the room written beside it, as a spoilt save holds, keeps nothing more and
// leaves time away its share, where it lifted the floor of time away above the stock and the absence was free.
TEST_F(ResourcesGameTest, ASpoiltGatheredRoomLeavesTimeAwayItsShare) {
    Boot();
    Fill(Power());
    Fill(Oxygen());
    Get<IStationResourcesSaveService>().Save();
    StepAndLand();
    std::string text;
    const bool found = Get<persistence::ISaveService>().TryReadJson("Station Resources", text, {});
    Quit();
    ASSERT_TRUE(found);
    Json file = Json::Parse(text);
    Json save = file["Save"];
    Json entries = Json::Array();
    for (Json entry : save["_allResources"].Items()) {
        entry.Set("GatheredRoom", Json(1e30));
        entries.Add(entry);
    }
    save.Set("_allResources", entries);
    file.Set("Save", save);
    Host().Files().Write("Saves/Station Resources.data", file.ToText());
    Restart(24 * 3600.0);
    EXPECT_NEAR(Power().Amount, Power().MaxAmount * 0.7f, 1);
    EXPECT_NEAR(Oxygen().Amount, Oxygen().MaxAmount * 0.7f, 1);
}

// An entry of the stores' file that is left out takes no place from those after it: one whose id is spoilt is the
// resource written at its own place in the file, where the place counted among the entries kept gave food's stock to
// power, or oxygen's to power, and left the owner without it. What the first start writes holds at the next two.
TEST_F(ResourcesGameTest, AStoreLeftOutOfItsFileTakesNoPlaceFromTheRest) {
    // Each store is written at the place that it was registered at, with a stock of its own.
    const auto [stocks, written] = BootWithAStockInEachStore();
    for (int place = 0; place < 3; ++place) {
        ASSERT_EQ(written["Save"]["_allResources"][place]["Id"].AsText(), kStores[place]);
    }

    // What each place of the file holds: 'k' as written, 'x' with a spoilt id, and in place of the entry, 'n' null,
    // 's' text and 'a' a list, which are left out.
    const char* const rows[] = {"nxk", "kax", "snx", "xnx", "nnx"};
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        Json entries = Json::Array();
        for (int place = 0; place < 3; ++place) {
            Json entry = written["Save"]["_allResources"][place];
            if (row[place] == 'x') entry.Set("Id", Json("x"));
            if (row[place] == 'n') entry = Json();
            if (row[place] == 's') entry = Json("power");
            if (row[place] == 'a') entry = Json::Array();
            entries.Add(entry);
        }
        WriteStores(written, entries);
        for (int start = 0; start < 3; ++start) {
            SCOPED_TRACE(start);
            Restart();
            ExpectStocksKept(stocks, [&](int place) { return row[place] == 'k' || row[place] == 'x'; });
        }
    }
}

// An entry of the stores' file whose id is spoilt is told by what else it carries where its place tells nothing or
// says otherwise: by the room written beside it, which is the room of one store alone, or by the one store that lacks
// an entry of its own, where food's stock was lost behind an entry left out and oxygen's went to power, whose entry was
// gone. The warning shows the id as written. What the first start writes holds at the next two, which tell nothing.
TEST_F(ResourcesGameTest, AStoreWhoseIdIsSpoiltIsToldByItsRoomOrByTheOneLackingAnEntry) {
    Boot();
    FinishTimer(StartBuilding(EModuleType::FoodModule, {1, 1}));
    GiveEachStoreARoomOfItsOwn();
    const std::array<float, 3> stocks = GiveEachStoreAStockOfItsOwn();
    const Json written = WrittenStores();

    // Each row is the file's entries in turn: 'p', 'o' or 'f' a store's own entry as written, the capital its entry
    // with the id spoilt to the row's value (and its room to the row's, where it has one), and 'j' text in place of an
    // entry, which is left out.
    const struct {
        const char* Entries;
        Json Id;
        float Room;
        const char* Told;
    } rows[] = {
        {"jpoF", Json(7), NAN, "7 names none; it is \"food\", the one whose room it holds"},
        {"jpoF", Json("x"), 999, "\"x\" names none; it is \"food\", the one resource with no entry of its own"},
        {"Of", Json(5), NAN, "5 names none; it is \"oxygen\", the one whose room it holds"},
        {"F", Json("x"), NAN, "\"x\" names none; it is \"food\", the one whose room it holds"},
        {"pF", Json(), NAN, "null names none; it is \"food\", the one whose room it holds"},
    };
    for (const auto& row : rows) {
        const std::string entries = row.Entries;
        SCOPED_TRACE(entries + " " + row.Id.ToText());
        Json list = Json::Array();
        for (const char letter : entries) {
            if (letter == 'j') {
                list.Add(Json("junk"));
                continue;
            }
            const auto kind = static_cast<int>(std::string_view("pof").find(static_cast<char>(std::tolower(letter))));
            Json entry = written["Save"]["_allResources"][kind];
            if (std::isupper(letter)) entry.Set("Id", row.Id);
            if (std::isupper(letter) && !std::isnan(row.Room)) entry.Set("MaxAmount", Json(row.Room));
            list.Add(entry);
        }
        WriteStores(written, list);
        for (int start = 0; start < 3; ++start) {
            SCOPED_TRACE(start);
            Restart();
            EXPECT_EQ(Logs.Claim(row.Told), start == 0);
            EXPECT_FALSE(Logs.Claim("names none"));
            ExpectStocksKept(stocks, [&](int kind) {
                return std::ranges::any_of(entries,
                                           [&](char letter) { return std::tolower(letter) == kStores[kind][0]; });
            });
        }
    }
}

// A store told by its room at the start pays the time away as the others do.
TEST_F(ResourcesGameTest, AStoreToldByItsRoomPaysTheTimeAway) {
    Boot();
    GiveEachStoreARoomOfItsOwn();
    Fill(Oxygen());
    Json oxygen = WrittenStores()["Save"]["_allResources"][1];
    oxygen.Set("Id", Json(5));
    Json list = Json::Array();
    list.Add(oxygen);
    WriteStores(WrittenStores(), list);
    Restart(24 * 3600.0);
    EXPECT_TRUE(Logs.Claim("5 names none; it is \"oxygen\", the one whose room it holds"));
    EXPECT_NEAR(Oxygen().Amount, Oxygen().MaxAmount * 0.7f, 1);
}

// Stock that the stores put back at the end of the boot, as they do for an entry whose id is spoilt, was gathered
// before: the day's mission of power put into storage keeps its progress at that start, at a quit or a kill right
// after it and at the start after, where it counted the whole stock as collected at each. Power made in play counts,
// once.
TEST_F(ResourcesGameTest, StockPutBackAtTheStartIsNoStockCollected) {
    Boot();
    const auto progress = [&] {
        for (const auto& mission : Get<missions::MissionsService>().Daily().MissionsList()) {
            if (dynamic_cast<const missions::ACollectResourceMission*>(mission.get()) && mission->Id() == kStorePower) {
                return mission->CurrentProgress();
            }
        }
        ADD_FAILURE() << "the day holds no mission of power put into storage";
        return -1.0;
    };
    ASSERT_GT(progress() + 20, 0);
    Get<IStationResourceManager>().Withdraw(Power(), Power().MaxAmount / 2);
    Get<IStationResourceManager>().Deposit(Power(), 10);
    StepAndLand(2);
    const double made = progress();
    const float stock = Power().Amount;
    ASSERT_GT(stock, 20);

    const Json written = WrittenStores();
    Json entries = Json::Array();
    for (Json entry : written["Save"]["_allResources"].Items()) {
        if (entry["Id"].AsText() == "power") entry.Set("Id", Json(5));
        entries.Add(entry);
    }
    enum class Then { PlaysOn, Quits, IsKilled };
    for (const Then then : {Then::PlaysOn, Then::Quits, Then::IsKilled}) {
        SCOPED_TRACE(static_cast<int>(then));
        WriteStores(written, entries);
        Restart();
        EXPECT_TRUE(Logs.Claim("5 names none"));
        EXPECT_NEAR(Power().Amount, stock, 1);
        EXPECT_EQ(progress(), made);
        if (then == Then::Quits) Restart();
        if (then == Then::IsKilled) Kill();
        if (then == Then::PlaysOn) StepSeconds(3);
        Logs.Claim("5 names none");
        EXPECT_EQ(progress(), made);
        Restart();
        EXPECT_EQ(progress(), made);
    }

    Get<IStationResourceManager>().Withdraw(Power(), 10);
    Get<IStationResourceManager>().Deposit(Power(), 10);
    StepAndLand(2);
    EXPECT_EQ(progress(), made + 10);
    Restart();
    EXPECT_EQ(progress(), made + 10);
}

// The stores' gauges show the saved stock from the first frame that the game is seen, also stock that the stores put
// back at the end of the boot, where the bar read nothing for two seconds and then slid up to it as if it were income,
// and a saved stock above its room, as a stray byte leaves it, which the bar showed (2147483647) and then slid down.
TEST_F(ResourcesGameTest, TheGaugesShowTheSavedStockFromTheFirstFrame) {
    Boot();
    Get<IStationResourceManager>().Withdraw(Power(), Power().MaxAmount / 3);
    const Json written = WrittenStores();
    const struct {
        const char* Field;
        Json Value;
        const char* Told;
    } rows[] = {
        {nullptr, Json(), nullptr},
        {"Id", Json(5), "5 names none"},
        {"Amount", Json(1e6), "where its room is"},
        {"Amount", Json(1e308), "where its room is"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Told ? row.Told : "sound");
        WriteStores(written, EntriesWith(written, "power", row.Field, row.Value));
        Relaunch();
        ASSERT_TRUE(StepUntil(app::IsBooted));
        if (row.Told) Logs.Claim(row.Told);
        const Ref<PowerProgressbarView> bar = FindComponent<PowerProgressbarView>();
        ASSERT_TRUE(bar);
        ASSERT_GT(Power().Amount, 20);
        for (int frame = 0; frame < 180; ++frame) {
            ASSERT_NEAR(bar->ShownAmount(), Power().Amount, Power().MaxAmount * 0.05f) << frame;
            StepFrames();
        }
    }
}

// An entry that names a store that another entry names too is told as the store that lacks an entry of its own, or
// left out where every store has one, with a warning that names the file and the place: no stock is lost or taken
// from another, where power's entry named "oxygen" lost power's stock, and a second entry of power took the place of
// the first, both without a word.
TEST_F(ResourcesGameTest, AStoreNamedTwiceCostsNoStock) {
    const auto [stocks, written] = BootWithAStockInEachStore();
    const struct {
        const char* Name;
        int Place;
        const char* Id;
    } rows[] = {{"power's entry names oxygen", 0, "oxygen"}, {"a second entry of power after the rest", 3, "power"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Json entries = Json::Array();
        for (Json entry : written["Save"]["_allResources"].Items()) entries.Add(entry);
        if (row.Place < 3) {
            Json renamed = written["Save"]["_allResources"][row.Place];
            renamed.Set("Id", Json(row.Id));
            Json list = Json::Array();
            for (int place = 0; place < 3; ++place) list.Add(place == row.Place ? renamed : entries[place]);
            entries = list;
        } else {
            Json extra = written["Save"]["_allResources"][0];
            extra.Set("Amount", Json(5));
            entries.Add(extra);
        }
        WriteStores(written, entries);
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            Restart();
            if (start == 0) {
                EXPECT_TRUE(
                    Logs.Claim("Saves/Station Resources.data: Save._allResources[" + std::to_string(row.Place) + "]"));
            }
            ExpectStocksKept(stocks, [](int) { return true; });
        }
    }
}

// The game writes an entry for every store, so a store that its file lacks starts as a new game's does, with the
// starting stock of the game-wide config, held to its room, and a warning that names the file and the store: the
// others keep their stocks, and the next starts say nothing and change nothing, where it stood at nothing without a
// word.
TEST_F(ResourcesGameTest, AStoreMissingFromItsFileStartsAsANewGamesDoes) {
    const auto [stocks, written] = BootWithAStockInEachStore();
    std::array<float, 3> starting{};
    for (const ResourceSaveData& entry : Get<StationResourcesDefaultConfig>().Resources) {
        for (int place = 0; place < 3; ++place) {
            if (entry.Id == kStores[place]) starting[place] = entry.Amount;
        }
    }
    // The stores whose entries the file keeps, by place; 'j' is text in place of the list.
    for (const char* row : {"-kk", "k--", "---", "j"}) {
        SCOPED_TRACE(row);
        const bool junk = *row == 'j';
        Json entries = junk ? Json("junk") : Json::Array();
        for (int place = 0; !junk && place < 3; ++place) {
            if (row[place] == 'k') entries.Add(written["Save"]["_allResources"][place]);
        }
        WriteStores(written, entries);
        // What each store held at the end of the start before; the starting stock at the first.
        std::array<float, 3> held{};
        for (int place = 0; place < 3; ++place) held[place] = !junk && row[place] == 'k' ? stocks[place] : -1;
        for (int start = 0; start < 3; ++start) {
            SCOPED_TRACE(start);
            Restart();
            for (int place = 0; place < 3; ++place) {
                const float expected =
                    held[place] >= 0 ? held[place] : std::min(starting[place], Store(place).MaxAmount);
                // What the modules and the crew used over the boot.
                EXPECT_NEAR(Store(place).Amount, expected, Store(place).MaxAmount * 0.02f) << kStores[place];
                EXPECT_EQ(Logs.Claim(fmt::format("Saves/Station Resources.data: Save._allResources: \"{}\" has no "
                                                 "entry; it starts as a new game's store",
                                                 kStores[place])),
                          start == 0 && held[place] < 0)
                    << kStores[place];
                held[place] = Store(place).Amount;
            }
            Logs.Claim("Save._allResources: expected an array");
            EXPECT_FALSE(Logs.Contains("Saves/Station Resources.data:"));
        }
    }
}

// The stores' warnings of a spoilt value name the file and the field, as every record's warning does.
TEST_F(ResourcesGameTest, TheStoresWarningsNameTheFileAndTheField) {
    Boot();
    const Json written = WrittenStores();
    const struct {
        const char* Field;
        Json Value;
        const char* Told;
    } rows[] = {
        {"Amount", Json(-5), "Amount: \"oxygen\" holds -5; it keeps 0"},
        {"Amount", Json(1e6), "Amount: \"oxygen\" holds 1000000 where its room is "},
        {"MaxAmount", Json(-1), "MaxAmount: \"oxygen\" has a room of -1; the modules that stand give it again"},
        {"Id", Json(5), "Id: 5 names none; it is \"oxygen\", written at its place"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Told);
        WriteStores(written, EntriesWith(written, "oxygen", row.Field, row.Value));
        Restart();
        EXPECT_TRUE(Logs.Claim(std::string("Saves/Station Resources.data: Save._allResources[1].") + row.Told));
    }
}

// A collect empties the knob and fills the store, and a reward adds to the store: each is written in its frame, so a
// kill a moment later neither loses what it gave nor gives it again.
TEST_F(ResourcesGameTest, ACollectAndARewardOutliveAKill) {
    Boot();
    const GeneratorPtr oxygen = Generator("oxygen");
    ASSERT_TRUE(oxygen);
    ASSERT_TRUE(StepUntil([&] { return oxygen->IsCollectable(); }, oxygen->CycleDuration() + 5));
    // Room for the stack, and for a reward of power.
    Get<IStationResourceManager>().Withdraw(Oxygen(), Oxygen().Amount);
    Get<IStationResourceManager>().Withdraw(Power(), Power().Amount);
    // A save point.
    Get<persistence::ISaveService>().SaveAll(false);
    StepFrames();
    const float collected = oxygen->CollectedAmount;
    ASSERT_GT(collected, 1);
    // In one frame, as a tap makes them.
    World::Current().On(Phase::Update).Add(this, [&] {
        World::Current().On(Phase::Update).RemoveAll(this);
        oxygen->CollectResources();
        Get<IStationResourceManager>().InstantDeposit(Power(), 25);
    });
    StepFrames();
    const float oxygenBefore = Oxygen().Amount;
    const float powerBefore = Power().Amount;
    ASSERT_NEAR(oxygenBefore, collected, 1);
    Kill();

    // The seconds of loading count as time away.
    EXPECT_NEAR(Oxygen().Amount, oxygenBefore, 2);
    EXPECT_NEAR(Power().Amount, powerBefore, 2);
    EXPECT_EQ(Generator("oxygen")->Stacks, 0);
}

// The seconds that a stack waited to be collected are told as the game ran them, whatever the clock did meanwhile.
TEST_F(ResourcesGameTest, ACollectTellsHowLongItsStackWaitedWhateverTheClockDid) {
    Boot();
    // Where no law applies, everything may be sent.
    sdk::ConsentFileManager::SaveConsent({.ApplicableLaw = "NONE"});
    Restart();
    const GeneratorPtr oxygen = Generator("oxygen");
    ASSERT_TRUE(StepUntil([&] { return oxygen->IsCollectable(); }, oxygen->CycleDuration() + 5));
    Get<IStationResourceManager>().Withdraw(Oxygen(), Oxygen().Amount);
    StepSeconds(10);
    Host().Clock().MoveWallClock(-3600);
    oxygen->CollectResources();
    StepSeconds(1);

    const auto& events = Host().Services().AppAnalytics.Events();
    const auto sent =
        std::find_if(events.rbegin(), events.rend(), [](const auto& e) { return e.Name == "oxygen_collected"; });
    ASSERT_NE(sent, events.rend());
    const platform::EventValue* waited = sent->Find("collect_time");
    // Sent as text, as the network's parameters are.
    const std::string* seconds = waited ? std::get_if<std::string>(waited) : nullptr;
    ASSERT_TRUE(seconds);
    EXPECT_NEAR(std::stod(*seconds), 10, 1);
}

TEST_F(ResourcesGameTest, AMonthAwayTakesAtMostThirtyPercentAndFillsOneStack) {
    Options.Cheats = true;
    Boot();
    Fill(Power());
    Fill(Oxygen());
    const int stacks = Generator("power")->Stacks;
    Restart(30 * 24 * 3600.0);
    EXPECT_NEAR(Power().Amount, Power().MaxAmount * 0.7f, 1);
    EXPECT_NEAR(Oxygen().Amount, Oxygen().MaxAmount * 0.7f, 1);
    EXPECT_LE(Generator("power")->Stacks, stacks + 1);

    // Whoever joins later pays for no absence: a new module, a new member and a move.
    Fill(Power());
    Fill(Oxygen());
    FinishTimer(StartBuilding(EModuleType::FoodModule, {1, 1}));
    StepSeconds(1);
    EXPECT_GT(Power().Amount, Power().MaxAmount * 0.95f);
    Cheat("Crew", "Hire Crew By Id", {"1"});
    Cheat("Crew", "Assign Crews To All Modules");
    StepSeconds(1);
    EXPECT_GT(Oxygen().Amount, Oxygen().MaxAmount * 0.95f);

    // A day in the background is charged the same way, once.
    Fill(Power());
    StayAway(24 * 3600.0);
    StepFrames(2);
    EXPECT_NEAR(Power().Amount, Power().MaxAmount * 0.7f, 1);
}

TEST_F(ResourcesGameTest, EachMemberBreathesThroughOneConsumerWhateverHappensToIt) {
    Options.Cheats = true;
    Boot();
    const auto& consumption = Get<CrewOxygenConsumption>();
    const auto oxygenConsumers = [this] { return Get<IConsumerRegister>().GetAllConsumers(Oxygen()).size(); };
    const size_t start = oxygenConsumers();
    Cheat("Crew", "Hire Crew By Id", {"3"});
    Cheat("Crew", "Assign Crews To All Modules");
    EXPECT_EQ(oxygenConsumers(), start + 1);
    Cheat("Crew", "Kill All Crew");
    // The dead pay nothing for an absence.
    Fill(Oxygen());
    StayAway(24 * 3600.0);
    StepFrames(2);
    EXPECT_EQ(Oxygen().Amount, Oxygen().MaxAmount);

    Cheat("Crew", "Revive All Crew");
    Cheat("Crew", "Revive All Crew");
    EXPECT_EQ(oxygenConsumers(), start + 1);
    EXPECT_TRUE(consumption.ConsumerOf("003"));
}

// A published config that gives the oxygen no room at all keeps the saved stock, and the crew breathe it: a stock is
// short by its amount, never by its share of the room, where every member suffocated in turn beside a full stock and
// five of them had lost all their health in ten minutes, for good.
TEST_F(ResourcesGameTest, APublishedTankOfNoRoomLeavesTheCrewBreathingTheStock) {
    Options.Cheats = true;
    Boot();
    Cheat("Crew", "Hire Crew By Id", {"1"});
    Cheat("Crew", "Assign Crews To All Modules");
    Fill(Oxygen());
    const float stock = Oxygen().Amount;
    Json tank = Json::Parse(*Resources::LoadText("Config/Equipment/OxygenModule/json/EquipmentOxgnTank1Config"));
    Json ability = tank["Abilities"][0];
    ability.Set("AbilityInitialValue", Json(0));
    Json abilities = Json::Array();
    abilities.Add(ability);
    tank.Set("Abilities", abilities);
    Publish("EquipmentOxgnTank1Config", tank);
    Restart();
    ASSERT_EQ(Oxygen().MaxAmount, 0);
    ASSERT_GT(Oxygen().Amount, stock * 0.9f);

    StepSeconds(60);
    EXPECT_TRUE(Get<crew::CrewConsumptionManager>().OxygenDeprivedConsumers().empty());
    EXPECT_LT(Oxygen().Amount, stock);
}

TEST_F(ResourcesGameTest, WithoutOxygenOneMoreMemberSuffocatesEachIntervalUntilARefill) {
    Options.Cheats = true;
    Boot();
    Cheat("Crew", "Hire Crew By Id", {"1"});
    Cheat("Crew", "Hire Crew By Id", {"3"});
    Cheat("Crew", "Assign Crews To All Modules");
    const auto& deprived = Get<crew::CrewConsumptionManager>().OxygenDeprivedConsumers();
    Get<IStationResourceManager>().Withdraw(Oxygen(), Oxygen().Amount);
    ASSERT_TRUE(StepUntil([&] { return deprived.size() == 1; }, 20));
    StepSeconds(5);
    EXPECT_EQ(deprived.size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return deprived.size() == 2; }, 35));

    Fill(Oxygen());
    EXPECT_TRUE(deprived.empty());
}

TEST_F(ResourcesGameTest, EquipmentRaisesTheRoomByWhatItGainedAlsoAfterARestartMidUpgrade) {
    Boot();
    const auto upgradeBattery = [this] {
        const station::ModulePtr power = Modules().FirstOfType(EModuleType::PowerModule);
        const station::UnitPtr battery = Unit(power, "battery");
        const float before = Power().MaxAmount;
        const int level = battery->Level();
        Cash().SetAmount(1e12);
        ASSERT_TRUE(power->UpgradeEquipment(battery, Get<balance::IUpgradeCurrencyBalance>().GetUpgradeCurrencies()));
        EXPECT_NEAR(Power().MaxAmount - before,
                    Value(*battery, EAbilityType::PowerAccumulation, level + 1) -
                        Value(*battery, EAbilityType::PowerAccumulation, level),
                    0.01);
    };
    upgradeBattery();
    const float room = Power().MaxAmount;
    ASSERT_TRUE(StartUpgrade(Modules().FirstOfType(EModuleType::PowerModule)));
    Fill(Power());
    Restart();
    EXPECT_EQ(Power().MaxAmount, room);
    EXPECT_GT(Power().Amount, room * 0.99f);
    EXPECT_FALSE(Logs.Claim("where its room is"));
    upgradeBattery();
}

TEST_F(ResourcesGameTest, AnEmptyStoreSwitchesOffAllButPowerAndAnyGainRestoresThem) {
    Options.Cheats = true;
    Boot();
    Cheat("Crew", "Hire Crew By Id", {"3"});
    Cheat("Crew", "Assign Crews To All Modules");
    const auto inOxygen = [this]() -> Ref<CrewColorChanger> {
        for (const auto& changer : FindComponents<CrewColorChanger>()) {
            const Ref<NavSurface> owner = changer->CurrentOwner();
            if (owner && owner->GetObject().Name() == "oxygen-module-0") return changer;
        }
        return {};
    };
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(inOxygen()); }));

    Get<IStationResourceManager>().Withdraw(Power(), Power().Amount);
    StepSeconds(40);
    EXPECT_TRUE(inOxygen()->IsTinted());
    for (const EModuleType type :
         {EModuleType::CommandModule, EModuleType::OxygenModule, EModuleType::DormitoryModule}) {
        EXPECT_FALSE(IsActive(type)) << EnumName(type);
    }
    EXPECT_TRUE(IsActive(EModuleType::PowerModule));
    EXPECT_FALSE(Generator("oxygen")->IsActive());

    Get<IStationResourceManager>().InstantDeposit(Power(), 0.1f);
    for (const EModuleType type :
         {EModuleType::CommandModule, EModuleType::OxygenModule, EModuleType::DormitoryModule}) {
        EXPECT_TRUE(IsActive(type)) << EnumName(type);
    }
    EXPECT_TRUE(Generator("oxygen")->IsActive());
    EXPECT_FALSE(inOxygen()->IsTinted());
}

// The construction ended while the game was closed: the module is announced once unfinished, with no timer, and then
// built. It is set up once, as built.
TEST_F(ResourcesGameTest, AModuleFinishedWhileClosedIsSetUpOnceAtItsLevel) {
    Boot();
    Fill(Power());
    StartBuilding(EModuleType::FoodModule, {1, 1});
    Restart(24 * 3600.0);
    const station::ModulePtr food = Modules().FirstOfType(EModuleType::FoodModule);
    ASSERT_TRUE(food && food->CurrentLevel() >= 1);

    EXPECT_EQ(Get<IResourceGenerationManager>().GetResourceGenerators("food", 0).size(), 1u);
    const GeneratorPtr generator = Generator("food");
    ASSERT_TRUE(generator);
    EXPECT_FLOAT_EQ(generator->CycleDuration(),
                    Get<FoodModuleResourceGenConfig>().CycleDurationAt(food->CurrentLevel()));
    const auto storage = Unit(food, "fridge");
    ASSERT_TRUE(storage);
    EXPECT_FLOAT_EQ(Get<IStationResourceStorage>().GetStationResource<FoodStationResource>()->MaxAmount,
                    storage->GetAbilityValueByType(EAbilityType::FoodAccumulation));
    EXPECT_EQ(CountNamed(ViewOf(food).GetObject(), "ShutOff View"), 1);
    // Its power consumer paid for the absence once.
    EXPECT_NEAR(Power().Amount, Power().MaxAmount * 0.7f, 1);
}

// The room is rebuilt at each start from the modules that stand, whichever of them is set up first: a power module at
// index 0 that stands where it began after the others clears none of their room, and a food module that a start has no
// room for gives its room back once it stands again, as much at each start. A food module built while the one at
// index 0 was left out, whose room cleared the saved one, needs a free cell of the grid that has none: no start reaches
// that any more, as every module that its saves hold stands where a cell is free.
TEST_F(ResourcesGameTest, TheRoomIsRebuiltFromTheModulesThatStandWhateverTheirIndex) {
    Boot();
    Raise(Modules().FirstOfType(EModuleType::CommandModule), 2);
    // A power module, a food module past the nine cells around the command module, and a module on each of those that
    // is free: a grid of those nine, smaller than the one that the station was built on, has no room for the food one.
    for (const auto& [type, cell] :
         {std::pair{EModuleType::PowerModule, Place{1, 1}}, std::pair{EModuleType::FoodModule, Place{0, 2}}}) {
        const station::ModulePtr module = StartBuilding(type, cell);
        ASSERT_TRUE(module) << EnumName(type);
        FinishTimer(module);
        StepFrames(3);
    }
    CrowdTheNineCells();
    const auto food = [&]() -> AStationResource& {
        return *Get<IStationResourceStorage>().GetStationResource<FoodStationResource>();
    };
    const float powerRoom = Power().MaxAmount;
    const float foodRoom = food().MaxAmount;
    ASSERT_GT(powerRoom, Unit(Modules().FirstOfType(EModuleType::PowerModule), "battery")
                             ->GetAbilityValueByType(EAbilityType::PowerAccumulation));
    Fill(Power());
    StepAndLand();
    const std::optional<station::GridSize> small = GridWithNoRoomFor({{EModuleType::FoodModule, 0}});
    ASSERT_TRUE(small);

    std::string placements;
    ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("PowerModule", placements, {}));
    Quit();
    // Its cell and its origin, which leave nothing to tell where it stood.
    for (int spoilt = 0; spoilt < 2; ++spoilt) {
        const std::string_view from = "\"X\":-1";
        const size_t place = placements.find(from, placements.find("\"Idx\":0"));
        ASSERT_NE(place, std::string::npos) << placements;
        placements.replace(place, from.size(), "\"X\":1e18");
    }
    Host().Files().Write("Saves/PowerModule.data", placements);
    StartOnAGridOf(*small, {{EModuleType::FoodModule, 0}});
    EXPECT_TRUE(Logs.Claim("OccupiedCellsIDXs[0].X: 1E+18 is outside"));
    EXPECT_TRUE(Logs.Claim("OriginInGrid.X: 1E+18 is outside"));
    EXPECT_TRUE(Logs.Claim("its starting module of Idx 0 stands where it began"));
    EXPECT_TRUE(Logs.Claim("the saved generator food-0 has no module"));
    ASSERT_EQ(Modules().NumberOfModules(EModuleType::PowerModule), 2);
    ASSERT_EQ(Modules().NumberOfModules(EModuleType::FoodModule), 0);
    EXPECT_FLOAT_EQ(Power().MaxAmount, powerRoom);
    EXPECT_NEAR(Power().Amount, powerRoom, 10);

    for (int run = 0; run < 3; ++run) {
        Restart();
        ASSERT_EQ(Modules().NumberOfModules(EModuleType::FoodModule), 1);
        EXPECT_FLOAT_EQ(food().MaxAmount, foodRoom) << "run " << run;
        EXPECT_FLOAT_EQ(Power().MaxAmount, powerRoom) << "run " << run;
    }
}

// A food module whose placement is left out and whose unit and equipment have no save frees its index, and its
// generator waits there set aside. A module built at that index starts its generator from nothing when its
// construction ends while the game is closed, after a quit or a kill, and the left-out one's stacks never come back.
class ALeftOutGeneratorTest : public ResourcesGameTest, public testing::WithParamInterface<const char*> {};

TEST_P(ALeftOutGeneratorTest, StaysFromAModuleBuiltAtItsIndex) {
    Boot();
    Fill(Power());
    station::ModulePtr food = StartBuilding(EModuleType::FoodModule, {1, 1});
    ASSERT_TRUE(food);
    FinishTimer(food);
    StepFrames(3);
    ASSERT_TRUE(Generator("food"));
    Generator("food")->Stacks = 5;
    Generator("food")->CollectedAmount = 500;
    Get<IResourceGenerationSaveService>().Save();
    ASSERT_NO_FATAL_FAILURE(QuitWithTheFirstFoodModuleLeftOut());
    // The unit's save and its equipment's go, so that nothing saved under the index holds a built module any more.
    for (const std::string& name : Host().Files().ListFiles("Saves")) {
        if (name.starts_with("food-module-") && name.ends_with("-0.data")) Host().Files().Delete("Saves/" + name);
    }

    Restart();
    EXPECT_TRUE(Logs.Claim("Idx: -1 is outside"));
    EXPECT_TRUE(Logs.Claim("the saved generator food-0 has no module"));
    ASSERT_EQ(Modules().NumberOfModules(EModuleType::FoodModule), 0);
    food = StartBuilding(EModuleType::FoodModule, {1, 1});
    ASSERT_TRUE(food);
    ASSERT_EQ(food->Id(), "food-module-0");
    StepAndLand();
    if (GetParam() == std::string_view("AfterAQuit")) {
        Restart(food->TimeLeft() + 60);
    } else {
        Kill(food->TimeLeft() + 60);
    }
    food = Modules().FirstOfType(EModuleType::FoodModule);
    ASSERT_TRUE(food && food->CurrentLevel() == 1);
    for (int run = 0; run < 2; ++run) {
        if (run > 0) Restart();
        const GeneratorPtr generator = Generator("food");
        ASSERT_TRUE(generator);
        EXPECT_LE(generator->Stacks, 1);
        EXPECT_LT(generator->CollectedAmount, 100);
    }
}
INSTANTIATE_TEST_SUITE_P(ConstructionsEndingWhileClosed, ALeftOutGeneratorTest,
                         testing::Values("AfterAQuit", "AfterAKill"),
                         [](const auto& info) { return std::string(info.param); });

// Power comes back without the modules replaying their one-off effects, and the crew's props in them keep their own
// colours.
TEST_F(ResourcesGameTest, AModuleBackOnRunsItsEquipmentAndNothingElse) {
    Options.Cheats = true;
    Boot();
    Get<IStationResourceManager>().Withdraw(Power(), Power().Amount);
    ASSERT_TRUE(StepUntil([&] { return !IsActive(EModuleType::DormitoryModule); }, 40));
    StepSeconds(5);
    Get<IStationResourceManager>().InstantDeposit(Power(), 0.1f);
    ASSERT_TRUE(IsActive(EModuleType::DormitoryModule));

    int bursts = 0;
    for (const auto& particles : FindComponents<ParticleSystem>()) {
        if (!particles->Settings.Loops && particles->GetObject().Name() == "UpgradeStars") {
            ++bursts;
            EXPECT_FALSE(particles->IsEmitting()) << particles->GetObject().Name();
        }
    }
    EXPECT_GT(bursts, 0);

    int props = 0;
    for (const auto& location : FindComponents<crew::InteractionLocation>()) {
        for (const crew::AnimationItem& item : location->AnimationItems()) {
            for (const Ref<Renderer>& renderer : item.ItemInstanceRenderers) {
                if (!renderer || !renderer->GetPropertyBlock().HasProperty(kTintProperty)) continue;
                ++props;
                EXPECT_EQ(renderer->GetPropertyBlock().GetColor(kTintProperty), Color::White());
            }
        }
    }
    EXPECT_GT(props, 0);
}

// A mining module without power stops its shuttles at once, but its belt runs until the shuttles on their way home
// have unloaded.
TEST_F(ResourcesGameTest, AMiningModuleKeepsItsBeltRunningUntilItsShuttlesHaveUnloaded) {
    Boot();
    const station::ModulePtr module = StartBuilding(EModuleType::MiningModule, {1, 1});
    ASSERT_TRUE(module);
    FinishTimer(module);
    StepFrames(3);
    auto& mining = Get<mining::IMiningManager>();
    auto& field = dynamic_cast<mining::AsteroidsManager&>(*mining.AsteroidsManager());
    Get<mining::OnAsteroidTapSignal>().Dispatch(Ref<mining::IAsteroid>(field.ActiveAsteroids().at(0)));
    const Ref<mining::ISpaceShuttle> shuttle = mining.AllShuttlesList().at(0);
    ASSERT_TRUE(StepUntil([&] { return shuttle->IsMovingUnloading(); }, 60));

    const auto movers = ViewOf(module).GetObject().GetComponentsInChildren<IdleMover>(Search::IncludeInactive);
    ASSERT_FALSE(movers.empty());
    const auto beltRuns = [&] {
        return std::ranges::all_of(movers, [](const Ref<IdleMover>& mover) { return mover->IsEnabled(); });
    };

    auto& deactivation = Get<ModuleDeactivationManager>();
    deactivation.GetModule(EModuleType::MiningModule, 0)->Deactivate(deactivation.Power);
    EXPECT_FALSE(mining.AllShuttlesUnloaded(0));
    EXPECT_TRUE(beltRuns());
    ASSERT_TRUE(StepUntil([&] { return mining.AllShuttlesUnloaded(0); }, 60));
    EXPECT_TRUE(std::ranges::none_of(movers, [](const Ref<IdleMover>& mover) { return mover->IsEnabled(); }));

    deactivation.GetModule(EModuleType::MiningModule, 0)->Activate(deactivation.Power);
    EXPECT_TRUE(beltRuns());
}

}  // namespace
}  // namespace orbika::resources
