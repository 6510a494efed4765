#include "crew_test.h"
#include "resources/api/food_consumption.h"
#include "resources/api/resource_generation_manager.h"

namespace orbika::crew {
namespace {

using resources::GeneratorPtr;

class RecordingCanteen : public Component, public IFoodModuleRoutine {
public:
    float ServingDuration = 0;
    // Keyed by table id, and a later duration for the same table replaces the earlier one.
    std::map<std::string, float> TableDurations;
    int QueueUpdates = 0;

    void Initialize(ICrewCycleManager&) override {}
    void SetFoodServingDuration(float seconds) override { ServingDuration = seconds; }
    void SetTableDuration(const std::string& tableId, float seconds) override { TableDurations[tableId] = seconds; }
    void UpdateFoodServingQueues() override { ++QueueUpdates; }
};

class EmptyPantry : public Object, public resources::IFoodConsumption {
    float ConsumptionRate() const override { return 0; }
    // Answers before it returns, and with a refusal whatever the amount, so no request made here
    // is granted.
    void RequestConsumption(float, Callback<bool> onResult) override { onResult(false); }
    float GetFoodResourceAmount() const override { return 0; }
    void RegisterMember(const std::string&, float) override {}
    void RemoveMember(const std::string&) override {}
};

// Only its events are used.
class NoGenerators : public Object, public resources::IResourceGenerationManager {
    void Initialize(resources::IStationResourceManager&, resources::IStationResourceStorage&,
                    resources::IConsumerManager&, sdk::IResourcesAnalyticsServiceProvider&) override {}
    bool TryRegisterResourceGenerator(GeneratorPtr) override { return false; }
    GeneratorPtr GetResourceGenerator(std::string_view, std::string_view, int) const override { return nullptr; }
    std::vector<GeneratorPtr> GetResourceGenerators(std::string_view, int) const override { return {}; }
    const std::vector<GeneratorPtr>& GetAllResourceGenerators() const override { return _none; }
    void GetFullResourceGenerators(std::vector<GeneratorPtr>&) const override {}
    void GetCollectableResourceGenerators(std::vector<GeneratorPtr>&) const override {}
    void RewindAllGenerators(TimeSpan) override {}
    void StopAllGenerators() override {}
    void CollectAllFullGenerators() override {}
    float ResourceGenerationPerSecond(const resources::AStationResource&) const override { return 0; }
    float GetResourceGeneratedAmount(const resources::ResourceGenerator&) const override { return 0; }

    // Stays empty. It is a member because GetAllResourceGenerators returns a reference, which a
    // local list would leave dangling.
    std::vector<GeneratorPtr> _none;
};

using MealRegistrationTest = CrewTest;

TEST_F(MealRegistrationTest, AFoodModuleFollowsItsEquipmentAndTheHarvestAndTakesInTheLiving) {
    auto& pantry = Fake<EmptyPantry, resources::IFoodConsumption>();
    auto& generators = Fake<NoGenerators, resources::IResourceGenerationManager>();
    Boot();
    Ref<RecordingCanteen> canteen;
    Announce(AddModule(EModuleType::FoodModule),
             [&](SceneObject& module) { canteen = module.AddComponent<RecordingCanteen>(); });

    EXPECT_EQ(canteen->FoodConsumption.Get(), &pantry);
    // Copied before the upgrade, since the field is overwritten. Comparing the two keeps the test
    // free of exact balance numbers.
    const float slowServing = canteen->ServingDuration;
    const station::UnitPtr secondTable = Equipment("food", "tables2");
    UpgradeTo(20, Equipment("food", "food-serving"));
    UpgradeTo(1, secondTable);
    EXPECT_LT(canteen->ServingDuration, slowServing);
    // A table that was given no duration makes at() throw, which fails the test too.
    EXPECT_GT(canteen->TableDurations.at(secondTable->Id()), 0);

    resources::FoodStationResource food(1, 0);
    resources::PowerStationResource power(1, 0);
    generators.OnResourceCollected.Invoke(food);
    generators.OnResourceCollected.Invoke(power);
    // Two collections but one update: food counts and power does not. It also shows that no
    // earlier step updated the queues.
    EXPECT_EQ(canteen->QueueUpdates, 1);

    const CrewMemberPtr diner = Employ("001");
    const CrewMemberPtr latecomer = Employ("002");
    // Set before the Eat phase begins, so this member is dead when the living are taken in.
    latecomer->Health.SetCurrentValue(0);
    RunUntil(ECrewMemberCyclePhase::Eat);
    EXPECT_EQ(AgentOf(diner)->FoodModule.Get(), canteen.Get());
    EXPECT_FALSE(AgentOf(latecomer)->FoodModule);

    Revive(latecomer);
    // No phase is run after the revival, so the member must join during the current Eat phase.
    EXPECT_EQ(AgentOf(latecomer)->FoodModule.Get(), canteen.Get());
    EXPECT_EQ(latecomer->CyclePhase, ECrewMemberCyclePhase::Eat);
}

}  // namespace
}  // namespace orbika::crew
