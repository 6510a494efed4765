#include <cmath>

#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"
#include "resources/consumption/consumer_register.h"
#include "resources/generation/generation_manager.h"
#include "resources/shutoff/deactivatable_module.h"
#include "resources/store/resource_store.h"
#include "support/memory_save_service.h"
#include "support/world_test.h"

namespace orbika::resources {
namespace {

class HostedRoutines : public Object, public framework::ICoroutineProvider {
public:
    RoutineHandle StartCoroutine(Routine routine) override { return StartRoutine(std::move(routine)); }
    void StopCoroutine(RoutineHandle routine) override { routine.Stop(); }
    void StopAllCoroutines() override { StopAllRoutines(); }
};

class ModelsTest : public test::WorldTest {
public:
    std::shared_ptr<PowerStationResource> Power = std::make_shared<PowerStationResource>(150, 0);
    StationResourceManager Manager;
    HostedRoutines Routines;
    framework::LoggerService Logger;
};

TEST_F(ModelsTest, DepositsTakeWhatFitsAndWithdrawalsAreAllOrNothing) {
    struct Case {
        float Start;
        float Deposit;
        float Withdraw;
        float Accepted;
        float End;
        bool Fails;
    };
    const Case cases[] = {
        {140, 30, 0, 10, 150, false},  // what does not fit is lost
        {150, 5, 0, 0, 150, false},    // a full store accepts nothing, yet succeeds
        {40, 0, 40, 0, 0, false},      // all of it
        {40, 0, 40.01f, 0, 40, true},  // a hair more fails and takes nothing
        {40, NAN, NAN, 0, 40, true},   // not a number changes nothing
        {40, -5, -5, 0, 40, true},     // nor does a negative amount
        {200, 5, 0, 0, 200, false},    // a stock kept above a smaller room takes nothing in and stays
        {200, 0, 30, 0, 170, false},   // and what is spent comes off it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Start << " " << c.Deposit << " " << c.Withdraw);
        Power->Amount = c.Start;
        Power->LastIncomeAmount.clear();
        bool failed = false;
        std::vector<float> announced;
        Power->OnAmountChanged.Add(this, [&](float change) { announced.push_back(change); });
        const Callback<> onFail{this, [&] { failed = true; }};
        if (c.Deposit != 0 || std::isnan(c.Deposit)) {
            EXPECT_FLOAT_EQ(Manager.Deposit(*Power, c.Deposit, {}, onFail), c.Accepted);
        }
        if (c.Withdraw != 0 || std::isnan(c.Withdraw)) Manager.Withdraw(*Power, c.Withdraw, {}, onFail);
        EXPECT_FLOAT_EQ(Power->Amount, c.End);
        // A deposit of nothing that is a number, or a rejected withdrawal of a sound amount, reports the failure.
        if (c.Fails && c.Withdraw > 0) {
            EXPECT_TRUE(failed);
        }
        if (!c.Fails && c.Deposit > 0) {
            EXPECT_EQ(announced, std::vector<float>{c.Deposit});
        }
        Power->OnAmountChanged.RemoveAll(this);
    }
    Power->Amount = 200;
    Manager.InstantDeposit(*Power, 5);
    EXPECT_FLOAT_EQ(Power->Amount, 200);
}

// Each value that makes no sense costs itself alone, and an entry whose id names no resource is the one at its place
// where that one has no entry of its own, as the game writes them in order; where it has, the entry is left out. A
// spoilt room cost the stock beside it, and a spoilt id its whole stock.
TEST_F(ModelsTest, ASaveWithStrangeEntriesRestoresOnlyTheSoundOnes) {
    test::MemorySaveService saves;
    StationResourceStorage storage;
    storage.TryRegisterResource(Power);
    storage.TryRegisterResource(std::make_shared<FoodStationResource>(100, 0));
    EXPECT_FALSE(storage.TryRegisterResource(std::make_shared<PowerStationResource>(10, 0)));

    saves.Saves[StationResourcesSaveService::kSaveKey] = Json::Parse(R"({"_allResources": [
        {"Id": "food", "Amount": 12, "MaxAmount": 80},
        {"Id": "steam", "Amount": 5, "MaxAmount": 5},
        {"Id": "power", "Amount": -3, "MaxAmount": 200}]})");
    StationResourcesSaveService service;
    service.SaveService = saves;
    service.ResourceStorage = storage;
    service.Load();
    service.TellSpoiltEntries(Manager);
    EXPECT_TRUE(Logs.Claim("_allResources[2].Amount: \"power\" holds -3; it keeps 0"));
    EXPECT_TRUE(Logs.Claim("_allResources[1].Id: \"steam\" names none; it is left out"));
    EXPECT_EQ(std::pair(Power->Amount, Power->MaxAmount), std::pair(0.0f, 200.0f));
    const AStationResource& food = *storage.GetStationResource<FoodStationResource>();
    EXPECT_EQ(std::pair(food.Amount, food.MaxAmount), std::pair(12.0f, 80.0f));

    saves.Saves[StationResourcesSaveService::kSaveKey] = Json::Parse(R"({"_allResources": [
        {"Id": "x", "Amount": 140, "MaxAmount": 150},
        {"Id": "food", "Amount": 60, "MaxAmount": -1}]})");
    service.Load();
    // Told once the modules stand, it keeps the room that they give.
    service.TellSpoiltEntries(Manager);
    EXPECT_TRUE(Logs.Claim("_allResources[0].Id: \"x\" names none; it is \"power\", written at its place"));
    EXPECT_TRUE(
        Logs.Claim("_allResources[1].MaxAmount: \"food\" has a room of -1; the modules that stand give it again"));
    EXPECT_EQ(std::pair(Power->Amount, Power->MaxAmount), std::pair(140.0f, 200.0f));
    EXPECT_EQ(std::pair(food.Amount, food.MaxAmount), std::pair(60.0f, 80.0f));
}

// An amount below nothing costs that amount alone: a stack that fills from below nothing starts empty and keeps the
// yield that waits and its stacks, where the whole generator started empty.
TEST_F(ModelsTest, SavedAmountsThatMakeNoSenseCostThemselvesAndGeneratorsWithoutAModuleAreLeftOut) {
    test::MemorySaveService saves;
    ResourceGenerationManager manager;
    ResourceGenerationSaveService service;
    service.Initialize(saves, manager);
    saves.Saves[ResourceGenerationSaveService::kSaveKey] = Json::Parse(R"({"_resourceGenerators": [
        {"ModuleId": "power", "ModuleIndex": 0, "ResourceId": "power", "Stacks": 2, "Amount": -2, "CollectedAmount": 40},
        {"ModuleId": "oxygen", "ModuleIndex": 3, "ResourceId": "oxygen", "Stacks": 1, "CollectedAmount": -7}]})");
    service.Load();
    EXPECT_TRUE(Logs.Claim("Resource Generators: power-0.Amount: -2 is outside 0 to"));
    EXPECT_TRUE(Logs.Claim("Resource Generators: oxygen-3.CollectedAmount: -7 is outside 0 to"));
    const GeneratorPtr power = manager.GetResourceGenerator("power", "power", 0);
    const GeneratorPtr oxygen = manager.GetResourceGenerator("oxygen", "oxygen", 3);
    ASSERT_TRUE(power && oxygen);
    EXPECT_EQ(std::tuple(power->Stacks, power->Amount, power->CollectedAmount), std::tuple(2, 0.0f, 40.0f));
    EXPECT_EQ(std::pair(oxygen->Stacks, oxygen->CollectedAmount), std::pair(1, 0.0f));

    power->Initialize(Routines, Logger, 0);
    service.SetAsideUnknownModules();
    EXPECT_TRUE(Logs.Claim("the saved generator oxygen-3 has no module"));
    EXPECT_EQ(manager.GetAllResourceGenerators(), std::vector<GeneratorPtr>{power});
}

// A generator whose module the start left out is out of play, and its record is written on as it was read, so that the
// module finds it again at a later start that stands it; one that a generator in play has taken the place of is not.
TEST_F(ModelsTest, AGeneratorSetAsideIsWrittenOnUntilItsModuleStandsAgain) {
    const auto record = [](const Json& saved, const std::string& moduleId, int index) {
        std::vector<Json> found;
        for (const Json& generator : saved["_resourceGenerators"].Items()) {
            if (generator.GetString("ModuleId") == moduleId && generator.GetInt("ModuleIndex") == index) {
                found.push_back(generator);
            }
        }
        return found;
    };
    test::MemorySaveService saves;
    saves.Saves[ResourceGenerationSaveService::kSaveKey] = Json::Parse(R"({"_resourceGenerators": [
        {"ModuleId": "power", "ModuleIndex": 0, "ResourceId": "power", "Stacks": 2, "CollectedAmount": 40},
        {"ModuleId": "power", "ModuleIndex": 1, "ResourceId": "power", "Stacks": 6, "CollectedAmount": 120},
        {"ModuleId": "oxygen", "ModuleIndex": 3, "ResourceId": "oxygen", "Stacks": 1, "CollectedAmount": 10}]})");
    {
        ResourceGenerationManager manager;
        ResourceGenerationSaveService service;
        service.Initialize(saves, manager);
        service.Load();
        manager.GetResourceGenerator("power", "power", 0)->Initialize(Routines, Logger, 0);
        service.SetAsideUnknownModules();
        EXPECT_TRUE(Logs.Claim("the saved generator power-1 has no module"));
        EXPECT_TRUE(Logs.Claim("the saved generator oxygen-3 has no module"));
        ASSERT_EQ(manager.GetAllResourceGenerators().size(), 1u);

        // A new generator in play at the place of one set aside is the one written.
        auto built = std::make_shared<ResourceGenerator>();
        built->ModuleId = "oxygen";
        built->ModuleIndex = 3;
        built->ResourceId = "oxygen";
        ASSERT_TRUE(manager.TryRegisterResourceGenerator(built));
        service.Save();
    }
    const Json& saved = saves.Saves.at(ResourceGenerationSaveService::kSaveKey);
    ASSERT_EQ(record(saved, "power", 1).size(), 1u);
    EXPECT_EQ(record(saved, "power", 1).front().GetInt("Stacks"), 6);
    ASSERT_EQ(record(saved, "oxygen", 3).size(), 1u);
    EXPECT_EQ(record(saved, "oxygen", 3).front().GetInt("Stacks"), 0);
    ASSERT_EQ(record(saved, "power", 0).size(), 1u);

    // The next start that stands the module plays it with what it saved.
    ResourceGenerationManager manager;
    ResourceGenerationSaveService service;
    service.Initialize(saves, manager);
    service.Load();
    const GeneratorPtr returned = manager.GetResourceGenerator("power", "power", 1);
    ASSERT_TRUE(returned);
    EXPECT_EQ(std::pair(returned->Stacks, returned->CollectedAmount), std::pair(6, 120.0f));
}

// Consumers at distances 12, 25 and 40 from the one generator, over 10 seconds.
TEST_F(ModelsTest, AShortageSwitchesTheFarthestOffFirstAndARecoveryStopsIt) {
    ConsumerRegister registry;
    registry.Config.ShortageDuration = 10;
    registry.CoroutineProvider = Routines;
    auto provider = std::make_shared<ResourceProvider>();
    provider->ModuleId = "power";
    registry.TryRegisterResourceProvider(provider, Power.get());

    std::vector<std::shared_ptr<ResourceConsumer>> consumers;
    for (const float distance : {12.0f, 40.0f, 25.0f}) {
        auto consumer = std::make_shared<ResourceConsumer>();
        consumer->LocationInSpace = {distance, 0, 0};
        consumer->ModuleIndex = static_cast<int>(distance);
        consumers.push_back(consumer);
        registry.TryRegisterResourceConsumer(consumer, Power.get());
    }
    std::vector<int> switchedOff;
    registry.OnSwitchOffEventHandler.Add(
        this, [&](const ResourceLackEventArgs& args) { switchedOff.push_back(args.ModuleIndex); });

    registry.OnResourceShortageHandler(*Power);
    StepFrames(2);
    EXPECT_EQ(switchedOff, std::vector<int>{40});
    StepSeconds(4.9);
    EXPECT_EQ(switchedOff, std::vector<int>{40});
    StepSeconds(0.2);
    EXPECT_EQ(switchedOff, (std::vector<int>{40, 25}));

    registry.OnResourceConsumptionHandler(*Power);
    StepSeconds(20);
    EXPECT_EQ(switchedOff, (std::vector<int>{40, 25}));
    EXPECT_FALSE(registry.IsShuttingDown(*Power));
}

TEST_F(ModelsTest, TheFirstRankedReasonDecidesTheLookAndTheSwitcherRunsAtTheEdgesOnly) {
    struct CountingSwitcher : IActivationSwitcher {
        void Activate() override { ++Activations; }
        void Deactivate() override { ++Deactivations; }
        int Activations = 0;
        int Deactivations = 0;
    };
    const auto power =
        std::make_shared<const DeactivationReason>(DeactivationReason{"Power shortage", 20, nullptr, true});
    const auto fire = std::make_shared<const DeactivationReason>(DeactivationReason{"Critical event - Fire", 0});
    DeactivatableModule module(station::EModuleType::MiningModule, 0);
    const auto switcher = std::make_shared<CountingSwitcher>();
    module.SetWorkSwitcher(switcher);
    std::vector<bool> shaded;
    module.OnDeactivation.Add(this, [&](const std::shared_ptr<Material>&, bool shadow) { shaded.push_back(shadow); });

    module.Deactivate(power);
    module.Deactivate(fire);
    EXPECT_EQ(shaded, (std::vector<bool>{true, false}));
    module.Activate(fire);
    EXPECT_EQ(shaded, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(module.IsActive());
    module.Activate(power);
    EXPECT_TRUE(module.IsActive());
    EXPECT_EQ(std::pair(switcher->Deactivations, switcher->Activations), std::pair(1, 1));
}

}  // namespace
}  // namespace orbika::resources
