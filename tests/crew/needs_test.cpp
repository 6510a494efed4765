/*
 * Runs a booted station through parts of its day and checks how the crew's needs move and what
 * follows from them: anxiety, morale reports, productivity and gasping for air. The fixture puts a
 * fake oxygen store in place and runs on to the Work phase before a test begins. Tests then set
 * round numbers, let phases or seconds pass, and compare the needs with sums worked out from those
 * numbers. Losses and recoveries come as phases pass, so a test's set-up has to precede its
 * RunUntil.
 */
#include "crew/api/crew_consumption_manager.h"
#include "crew/api/crew_needs.h"
#include "crew/api/productivity.h"
#include "crew_test.h"
#include "framework/providers/coroutine_provider.h"
#include "resources/api/consumers.h"

namespace orbika::crew {
namespace {

using balance::EAbilityType;

// A dance floor with room for one.
class OneSpot : public Component, public IModuleInteractionManager, public IInteractionLocation {
public:
    std::string ConfigId() const override { return "equipment-dancefloor"; }
    bool IsVacant() const override { return _isVacant; }
    // Passing true fires OnVacant even when the spot was vacant already, which lets a test
    // announce one departure twice.
    void SetVacant(bool isVacant) override {
        _isVacant = isVacant;
        if (isVacant) OnVacant.Invoke(this);
    }

    int LocationsCount() const override { return 1; }
    int ActiveVacantCount() const override { return _isVacant ? 1 : 0; }
    Ref<IInteractionLocation> GetRandomVacantLocation() override { return this; }
    bool HasInteractionLocation(Ref<IInteractionLocation> spot) const override { return spot.Get() == this; }

private:
    bool _isVacant = true;
};

// An oxygen tank of 100, of which the station breathes 10 a minute.
class FakeOxygen : public Object, public resources::IStationResourceStorage, public resources::IConsumerRegister {
public:
    // The amount moves before listeners are told, so one that reads the tank sees the new level;
    // what they are passed is the change, not the level.
    void Change(float amount) {
        _tank->Amount += amount;
        _tank->OnAmountChanged.Invoke(amount);
    }

    resources::AStationResource* GetStationResource(std::string_view) const override { return _tank.get(); }
    float GetResourceConsumptionRate(const resources::AStationResource&) const override { return 10; }

    // Registration is refused and recorded nowhere, so the station's rate stays 10 whoever
    // consumes.
    bool TryRegisterResource(std::shared_ptr<resources::AStationResource>) override { return false; }
    bool TryRegisterResourceConsumer(resources::ConsumerPtr, resources::AStationResource*) override { return false; }
    void UnregisterResourceConsumer(const resources::ConsumerPtr&, resources::AStationResource*) override {}
    void OnStationResourceManagerChanged(const resources::StationResourceManagerChangedEventArgs&) override {}
    std::vector<resources::ConsumerPtr> GetAllConsumers(const resources::AStationResource&) const override {
        return {};
    }

private:
    std::shared_ptr<resources::AStationResource> _tank = std::make_shared<resources::OxygenStationResource>(100, 100);
};

class CrewNeedsTest : public CrewTest {
public:
    using enum ECrewMemberCyclePhase;

    // Stopping at Work means that a test's first RunUntil(AfterHours) spans the shift that wears
    // the needs down.
    CrewNeedsTest() {
        Boot();
        RunUntil(Work);
    }

    // One whose every need but health is at 50, falls by 10 and recovers by 5.
    CrewMemberPtr EmployPlain(const std::string& id, const std::string& moduleId = "power", bool asPilot = false) {
        const CrewMemberPtr member = Employ(id, moduleId, asPilot);
        for (Parameter* need : member->Needs()) {
            need->SetCurrentValue(need == &member->Health ? 100 : 50);
            need->SetPenalty(10);
            need->SetRecovery(5);
        }
        return member;
    }
    // Returns what the unit gives at level 10, so that expectations are computed from its own
    // value. The check for more than 0 keeps a bonus test from passing with no bonus at all.
    float Raise(const std::string& moduleId, std::string_view name, EAbilityType ability) {
        const station::UnitPtr unit = Equipment(moduleId, name);
        UpgradeTo(10, unit);
        EXPECT_GT(unit->GetAbilityValueByType(ability), 0);
        return static_cast<float>(unit->GetAbilityValueByType(ability));
    }
    // The member must have been employed first, since the consumer is added under its agent. Keep
    // the returned pointer to remove that consumer later.
    CrewConsumptionManager::ConsumerPtr Breathe(const CrewMemberPtr& member) {
        const auto consumer = std::make_shared<resources::CrewResourceConsumer>();
        consumer->RequestInterval = 1;
        consumer->ConsumptionRate = 5;
        consumer->Initialize(Get<framework::ICoroutineProvider>(), Tutorials, Offline);
        consumer->StartConsumption();
        Get<CrewConsumptionManager>().AddOxygenConsumerMember(AgentOf(member), member, consumer);
        return consumer;
    }

    // A member initializer runs before the constructor's body, so the fake is in place by the time
    // Boot is called.
    FakeOxygen& Oxygen = Fake<FakeOxygen, resources::IStationResourceStorage, resources::IConsumerRegister>();
};

TEST_F(CrewNeedsTest, WorkWearsNeedsDownAndTheEveningAndTheNightRestoreThem) {
    const CrewMemberPtr member = EmployPlain("001");
    const float atWork = Raise("power", "decoration", EAbilityType::ComfortProvider);
    const float atHome = Raise("dormitory", "decoration", EAbilityType::ComfortProvider);
    const float bunk = Raise("dormitory", "bunkbed1", EAbilityType::Sleep);

    RunUntil(AfterHours);
    // The shift takes the penalty of 10 once: 50 - 10 = 40.
    for (const Parameter* need : {&member->Sleep, &member->Hygiene, &member->Food, &member->Fun}) {
        EXPECT_EQ(need->CurrentValue(), 40);
    }
    // Comfort also gets one recovery at work, raised by the decoration: 50 - 10 + 5 * (1 +
    // atWork).
    EXPECT_FLOAT_EQ(member->Comfort.CurrentValue(), 45 + 5 * atWork);

    RunUntil(Eat);
    // By Eat, Fun has had one plain recovery, 40 + 5, Sleep one raised by the bunk, 5 * (1 +
    // bunk), and Comfort two raised by the dormitory's decoration, 10 + 10 * atHome.
    EXPECT_EQ(member->Fun.CurrentValue(), 45);
    EXPECT_FLOAT_EQ(member->Sleep.CurrentValue(), 45 + 5 * bunk);
    EXPECT_FLOAT_EQ(member->Comfort.CurrentValue(), 55 + 5 * atWork + 10 * atHome);
    EXPECT_EQ(member->Health.CurrentValue(), 100);

    member->FoodRecoverAmount = 30;
    Get<ICrewParameterRecover>().RecoverFood(*member);
    // The second call adds nothing: 40 + 30 = 70, where two meals would reach 100.
    Get<ICrewParameterRecover>().RecoverFood(*member);
    EXPECT_EQ(member->Food.CurrentValue(), 70);
}

TEST_F(CrewNeedsTest, HigherLevelsTireFasterAndAFireSparesThoseWhoFightIt) {
    const CrewMemberPtr veteran = EmployPlain("001");
    const CrewMemberPtr fighter = EmployPlain("002");
    // The level is raised after the penalty was set to 10, and the shift must then cost more than
    // 10.
    veteran->IncreaseLevel();
    fighter->SetCriticalEventState(CriticalEventState::Firefight);

    RunUntil(AfterHours);

    EXPECT_LT(veteran->Sleep.CurrentValue(), 40);
    EXPECT_GT(veteran->Sleep.MaxValue(), 100);
    EXPECT_EQ(fighter->Sleep.CurrentValue(), 50);
}

TEST_F(CrewNeedsTest, ASocialSpotGivesItsGuestMoreFunInPlaceOfTheEveningAtHome) {
    CrewList members = {EmployPlain("001"), EmployPlain("002")};
    Ref<OneSpot> spot;
    Announce(AddModule(EModuleType::SocialModule), [&](SceneObject& module) { spot = module.AddComponent<OneSpot>(); });
    const float floor = Raise("social", "dancefloor", EAbilityType::FunProvider);

    RunUntil(AfterHours);
    // Either member may get the single spot, so the pair is swapped to put the guest first.
    if (!AgentOf(members[0])->SocialModuleLocation) std::swap(members[0], members[1]);
    EXPECT_FALSE(AgentOf(members[1])->SocialModuleLocation);
    spot->SetVacant(true);
    // The repeated announcement must not pay the guest again: it gets 5 * (1 + floor) once on top
    // of 40, and not the other member's plain 5 as well.
    spot->SetVacant(true);
    RunUntil(Sleep);

    EXPECT_FLOAT_EQ(members[0]->Fun.CurrentValue(), 45 + 5 * floor);
    EXPECT_EQ(members[1]->Fun.CurrentValue(), 45);
}

TEST_F(CrewNeedsTest, AnxietyFollowsTheNeedsOfTheLivingAssignedCrew) {
    const IAnxietyManager& anxiety = Get<IAnxietyManager>();
    // 003 is hired but has no post, so its needs must stay out of the ratios.
    const CrewList members = {Employ("001"), Employ("002"), Hire("003")};
    for (const CrewMemberPtr& member : {members[0], members[1]}) {
        for (Parameter* need : member->Needs()) need->SetCurrentValue(100);
    }

    members[0]->Sleep.SetCurrentValue(50);
    // Sleep is (50 + 100) / 200 = 0.75, and the anxiety is a fifth of the missing 0.25.
    EXPECT_FLOAT_EQ(anxiety.TotalSleepRatio, 0.75f);
    EXPECT_FLOAT_EQ(anxiety.TotalAnxietyRatio, 0.05f);

    // The dead leave the average: sleep is then 0.5, and a fifth of the missing half is 0.1.
    members[1]->Health.SetCurrentValue(0);
    EXPECT_FLOAT_EQ(anxiety.TotalAnxietyRatio, 0.1f);
    members[0]->Health.SetCurrentValue(0);
    EXPECT_EQ(anxiety.TotalAnxietyRatio + anxiety.TotalSleepRatio, 0);
}

TEST_F(CrewNeedsTest, LowMoraleIsReported) {
    const CrewMemberPtr member = EmployPlain("001");
    for (Parameter* need : {&member->Sleep, &member->Food, &member->Hygiene, &member->Fun}) need->SetCurrentValue(0);

    // The whole list is compared, so four needs at 0 must give one event, not four.
    EXPECT_EQ(Analytics.Events, Ids{"low_morale 001 power_1"});
}

TEST_F(CrewNeedsTest, ProductivityCountsTheJobOfThePlaceAndMoraleDuringWorkOnly) {
    using enum ECrewMemberOccupation;
    const CrewMemberPtr worker = EmployPlain("001");
    const CrewMemberPtr pilot = EmployPlain("002", "mining", true);
    worker->ProductionBonuses = {{Scientist, 20}, {Engineer, 40}};
    for (Parameter* need : worker->Needs()) need->SetCurrentValue(80);
    pilot->ProductionBonuses = {{Astronaut, 30}};
    pilot->ShuttleIndex = 2;
    const IProductivityService& productivity = Get<IProductivityService>();
    const std::string powerId = Module("power")->ModuleId();
    const std::string miningId = Module("mining")->ModuleId();

    // Needs at 80 multiply a bonus by 1.15. The power module counts Scientist although Engineer is
    // passed, 20 * 1.15 = 23; the mining call uses the job passed, 40 * 1.15 = 46. The pilot's
    // needs of 50 leave its 30 unchanged.
    EXPECT_FLOAT_EQ(productivity.GetModuleTotalProductivityBonus("power", 0, Engineer), 23);
    EXPECT_FLOAT_EQ(productivity.GetMiningModuleProductivityBonus(powerId, Engineer), 46);
    EXPECT_FLOAT_EQ(productivity.GetShuttleProductivityBonus(miningId, 2, Astronaut), 30);
    EXPECT_EQ(productivity.GetShuttleProductivityBonus(miningId, 1, Astronaut), 0);
    EXPECT_EQ(productivity.GetModuleProductivityBonus(miningId, true), 0) << "pilots are not regular crew";

    RunUntil(AfterHours);
    // With true the bonus counts during work only; with false the phase does not matter.
    EXPECT_EQ(productivity.GetModuleProductivityBonus(powerId, true), 0);
    EXPECT_GT(productivity.GetModuleProductivityBonus(powerId, false), 20);

    worker->Health.SetCurrentValue(0);
    EXPECT_EQ(productivity.GetModuleProductivityBonus(powerId, false), 0);
    EXPECT_GT(productivity.GetCrewMemberTotalProductivity(*worker, Scientist, true), 20);
}

TEST_F(CrewNeedsTest, ScarceOxygenTakesOneMoreMemberEachIntervalUntilItIsRefilled) {
    const CrewList members = {EmployPlain("001"), EmployPlain("002")};
    const auto first = Breathe(members[0]);
    Breathe(members[1]);
    const auto gasping = [&] { return AgentOf(members[0])->IsGasping + AgentOf(members[1])->IsGasping; };

    // This leaves 11, just over what the station breathes in a minute, and nobody gasps yet.
    Oxygen.Change(-89);
    EXPECT_EQ(gasping(), 0);
    // Two drops in the same moment, to 10 and then 9, take one member, not two.
    Oxygen.Change(-1);
    Oxygen.Change(-1);
    EXPECT_EQ(gasping(), 1);
    // Once the interval has passed, the next member is taken, and the rise from 8 to 10 releases
    // neither.
    StepSeconds(1.1);
    Oxygen.Change(-1);
    Oxygen.Change(2);
    EXPECT_EQ(gasping(), 2);
    StepSeconds(4.1);

    // Back at 11 both recover, each having lost 10 Health once.
    Oxygen.Change(1);
    StepSeconds(5);
    EXPECT_EQ(gasping(), 0);
    for (const CrewMemberPtr& member : members) EXPECT_EQ(member->Health.CurrentValue(), 90);

    Get<CrewConsumptionManager>().RemoveOxygenConsumerMember(first);
    EXPECT_EQ(Get<CrewConsumptionManager>().GetCrewConsumptionRate(*members[0]), 0);
    EXPECT_EQ(Get<CrewConsumptionManager>().GetCrewConsumptionRate(*members[1]), 5);
}

TEST_F(CrewNeedsTest, ABreathOfAirBetweenTwoTicksDoesNotDoubleTheLoss) {
    const CrewMemberPtr member = EmployPlain("001");
    AgentOf(member)->SetNegativeState(ENegativeStateType::OxygenDeprivation);
    // The state is on for 5 seconds, off for 1 and on for 6.5; over those 12.5 seconds Health may
    // fall by 30 and no more.
    StepSeconds(5);
    AgentOf(member)->DeactivateAllNegativeStates();
    StepSeconds(1);
    AgentOf(member)->SetNegativeState(ENegativeStateType::OxygenDeprivation);
    StepSeconds(6.5);

    EXPECT_EQ(member->Health.CurrentValue(), 70);
}

}  // namespace
}  // namespace orbika::crew
