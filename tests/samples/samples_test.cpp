/*
 * Runs sample game code inside a test context or world and checks station resources and income,
 * the on-screen log, mine arithmetic, price and time formatting, and skin animations. The resource
 * tests share a fixture whose constructor fakes the starting money, installs the bindings and
 * boots, so a test body begins with a running context. Income nodes take part once they are handed
 * to the income service; the test then steps simulated seconds and reads back amounts and node
 * states. The animation tests need only scene objects and stepped time.
 */
#include <gtest/gtest.h>

#include "balance/api/currencies.h"
#include "balance/api/income_node.h"
#include "balance/api/installers.h"
#include "engine/animation/animator.h"
#include "framework/context_state/context_start_installer.h"
#include "samples/balance/balance_sample.h"
#include "samples/balance/skin_animations.h"
#include "samples/balance/upgrade_window.h"
#include "samples/income/coin_samples.h"
#include "samples/income/power_generator.h"
#include "samples/income/station_resources.h"
#include "support/context_test.h"

namespace orbika::samples {
namespace {

using balance::ENodeState;

// The generator sample's context: the wallet, income, and the four station resources with their processors.
class StationResourcesTest : public test::ContextTest {
public:
    StationResourcesTest() {
        // The configuration is faked before the installers run and the context boots. The 500 is
        // the balance that the soft currency test expects to find untouched.
        Fake<balance::CurrencyInitialConfig>() = {.SoftCurrencyAmount = 500};
        Install<balance::CurrencyBalanceInstaller, balance::UpgradeSystemInstaller, balance::CurrenciesInstaller,
                balance::IncomeServiceInstaller, SampleResourceBalanceInstaller, FoodResourceInstaller,
                OreResourceInstaller, OxygenResourceInstaller, PowerResourceInstaller, SoftCurrencyInstaller,
                framework::DefaultContextStartInstaller>();
        Boot();
    }

    SampleResourceBalance& Wallet() { return Get<SampleResourceBalance>(); }
    balance::IIncomeService& Income() { return Get<balance::IIncomeService>(); }
    balance::SoftCurrency& Soft() { return Get<balance::ICurrencyBalance>().GetCurrency<balance::SoftCurrency>(); }
    framework::ILoggerService& Logger() { return Get<framework::ILoggerService>(); }

    // Builds a node for the currency or resource T and hands it to the income service. With an
    // intention of -1 the node is a write-off: value 10 asks for 10 units at each charge. The node
    // is returned so that a test can follow its state.
    template <class T>
    std::shared_ptr<balance::IIncomeNode> AddNode(double value, double intention) {
        auto node = std::make_shared<balance::IncomeNode<T>>(value, intention, "", "", 0, false, Logger());
        Income().AddIncomeNode(node);
        return node;
    }
};

TEST_F(StationResourcesTest, StartsAtTheDefaultsAndKeepsEveryChangeAcrossAStart) {
    EXPECT_EQ(Wallet().GetResource<FoodResource>()->Amount(), 100);
    EXPECT_EQ(Wallet().GetResource<OreResource>()->Amount(), 100);
    EXPECT_EQ(Wallet().GetResource<OxygenResource>()->Amount(), 100);
    EXPECT_EQ(Wallet().GetResource<PowerResource>()->Amount(), 0);
    // A base class finds nothing.
    EXPECT_EQ(Wallet().GetResource<AResource>(), nullptr);

    Wallet().GetResource<FoodResource>()->SetAmount(10100);
    // Unannounced, so unsaved.
    Wallet().GetResource<OreResource>()->ForceSetAmount(5);
    // The restart separates the two changes: food comes back as 10100, while ore is at its default
    // of 100 again instead of the 5 that was set silently.
    Reboot();
    EXPECT_EQ(Wallet().GetResource<FoodResource>()->Amount(), 10100);
    EXPECT_EQ(Wallet().GetResource<OreResource>()->Amount(), 100);
}

TEST_F(StationResourcesTest, RefusesASecondResourceOfAClassAndTheSameObjectTwice) {
    const auto food = Wallet().GetResource<FoodResource>();
    EXPECT_FALSE(Wallet().Register(food));
    // The refusal goes by class and not only by object: this is a new object with its own amount,
    // yet the food resource already registered keeps its place.
    EXPECT_FALSE(Wallet().Register(std::make_shared<FoodResource>(7.0)));
    EXPECT_FALSE(Wallet().Register(nullptr));
    EXPECT_EQ(Wallet().GetResource<FoodResource>(), food);
    // The three refused calls, null among them, leave just the four resources that the installers
    // brought.
    EXPECT_EQ(Wallet().Resources().size(), 4u);
}

TEST_F(StationResourcesTest, AWriteOffIsTakenOnlyWhenTheStoreCoversIt) {
    const auto food = Wallet().GetResource<FoodResource>();
    food->SetAmount(25);
    // Charged once a minute.
    const auto eating = AddNode<FoodResource>(10, -1);
    // 61 seconds cross one minute mark, so one charge falls due: 25 - 10 = 15.
    StepSeconds(61);
    EXPECT_EQ(food->Amount(), 15);
    EXPECT_EQ(eating->CurrentState(), ENodeState::Inactive);

    const auto starving = AddNode<FoodResource>(100, -1);
    // A second minute mark. The node for 10 is paid again, 15 - 10 = 5, while the one for 100
    // takes nothing at all instead of draining what is left. Note the states of write-offs: the
    // paid node reads Inactive and the unpaid one Active.
    StepSeconds(61);
    EXPECT_EQ(food->Amount(), 5);
    EXPECT_EQ(eating->CurrentState(), ENodeState::Inactive);
    EXPECT_EQ(starving->CurrentState(), ENodeState::Active);
}

TEST_F(StationResourcesTest, TheSoftCurrencyIsNeverWrittenOff) {
    AddNode<balance::SoftCurrency>(300, -1);
    // 130 seconds cross two minute marks, and 500 would cover a first charge of 300, so the
    // unchanged balance is not a matter of too little money.
    StepSeconds(130);
    EXPECT_EQ(Soft().Amount(), 500);
}

TEST_F(StationResourcesTest, AConverterProducesOnlyWhileItsOreIsPaid) {
    const auto ore = Wallet().GetResource<OreResource>();
    const auto power = Wallet().GetResource<PowerResource>();
    // Two units of ore last two minutes at one unit a minute: 2, 1, 0. The third minute is the
    // first that cannot be paid.
    ore->SetAmount(2);
    Ore2PowerConverter converter(Logger());
    const auto& nodes = converter.OperationNodes();
    // The nodes do nothing for the wallet until the income service has them. The first one is the
    // power output, whose state the test follows.
    for (const auto& node : nodes) Income().AddIncomeNode(node);
    EXPECT_EQ(nodes[0]->CurrentState(), ENodeState::Inactive);

    StepSeconds(61);
    EXPECT_EQ(ore->Amount(), 1);
    EXPECT_EQ(nodes[0]->CurrentState(), ENodeState::Active);
    StepSeconds(60);
    EXPECT_EQ(ore->Amount(), 0);
    EXPECT_EQ(nodes[0]->CurrentState(), ENodeState::Active);
    // Short of ore: the output stops, and power stays what it was.
    StepSeconds(60);
    EXPECT_EQ(nodes[0]->CurrentState(), ENodeState::Inactive);
    // The exact output is left open. It must be above zero, and two more minutes without ore must
    // add nothing to it.
    const double made = power->Amount();
    EXPECT_GT(made, 0);
    StepSeconds(120);
    EXPECT_EQ(power->Amount(), made);
}

// The aliases of this empty fixture let other groups of tests share the class while gtest reports
// them under suite names of their own.
class SkinAnimationsTest : public test::WorldTest {};
using OnScreenLogTest = SkinAnimationsTest;

TEST_F(OnScreenLogTest, KeepsTheLastLinesNumberedAndLeavesPlainLinesOut) {
    // The log has room for three lines. Four warnings arrive, so "one" drops out, and the plain
    // line neither shows nor takes up a place.
    UIOnScreenDebugLog& log = SceneObject::Create("Log").AddComponent<UIOnScreenDebugLog>(nullptr, 3);
    log.Receive(LogType::Log, "plain");
    for (const char* line : {"one", "two", "three", "four"}) log.Receive(LogType::Warning, line);
    EXPECT_EQ(log.LogString(), " 1 | two\n 2 | three\n 3 | four\n");
}

TEST(CoinSamplesTest, EveryTenMinesAddATenth) {
    // Only full tens count: 1 + 0.1 * (count / 10) in whole division, so 19 mines still give 1.1
    // and the 20th lifts it to 1.2.
    for (const auto& [count, multiplier] : {std::pair{0, 1.0}, {9, 1.0}, {10, 1.1}, {19, 1.1}, {20, 1.2}}) {
        EXPECT_DOUBLE_EQ(MineMultiplier(count), multiplier) << count;
    }
}

TEST(CoinSamplesTest, MinesStandOnASlantedGridOfTenARow) {
    EXPECT_EQ(MineCellPosition(0, 10, 5), Vec3(0, 0, 0));
    EXPECT_EQ(MineCellPosition(3, 10, 5), Vec3(0, 0, -15));
    // Index 12 is row 1, column 2: x = -5 * 1 and z = -5 * 2 + 5 * 1 = -5. Each row is shifted by
    // one cell, which makes the slant. Index 79, row 7 and column 9, gives z = -45 + 35 = -10.
    EXPECT_EQ(MineCellPosition(12, 10, 5), Vec3(-5, 0, -5));
    EXPECT_EQ(MineCellPosition(79, 10, 5), Vec3(-35, 0, -10));
}

TEST(UpgradeWindowTest, FormatsPricesAndUnlockTimes) {
    EXPECT_EQ(FormatCost(nullptr), "FREE");
    // 3725.8 is 3600 + 120 + 5.8, one hour, two minutes and five seconds; the fraction is cut off,
    // not rounded up to 6.
    EXPECT_EQ(FormatUnlockTime(3725.8), "01:02:05");
    // Days are left out.
    EXPECT_EQ(FormatUnlockTime(90000), "01:00:00");
    EXPECT_EQ(FormatUnlockTime(0), "00:00:00");
}

TEST_F(SkinAnimationsTest, AnInactiveAnimationCallsBackAtOnceAndLeavesTheObject) {
    SceneObject& object = SceneObject::Create("Arm");
    auto& arm = object.AddComponent<RoboticArmSkinAnimation>(true, 0.25f, false);
    object.SetLocalScale(0.6f);
    int calls = 0;
    arm.PlayActivate({&arm, [&calls] { ++calls; }});
    arm.PlayUpgrade({&arm, [&calls] { ++calls; }});
    // No time is stepped between the calls and this check, so both callbacks must have run inside
    // the calls themselves.
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(object.LocalScale().x, 0.6f);
}

TEST_F(SkinAnimationsTest, ACarriageSlidesBackToItsRestingPlaceAndLeavesAtOnce) {
    SceneObject& object = SceneObject::Create("Carriage");
    auto& carriage = object.AddComponent<TrainCarriageAnimation>();
    // The place is set after the component was added, so the animation has to take its resting
    // place when it plays and not when it is created.
    object.SetLocalPosition({0, 0, 4});
    bool done = false;
    carriage.PlayActivate({&carriage, [&done] { done = true; }});
    // The slide starts 12 short of the resting place, 4 - 12 = -8, and the object is put there
    // before any time passes.
    EXPECT_FLOAT_EQ(object.LocalPosition().z, -8);
    StepSeconds(0.3);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(object.LocalPosition().z, 4);

    // Again, from the same place.
    carriage.PlayActivate({});
    StepSeconds(0.3);
    // A second run must end at 4 again, so the starting offset may not be taken for a new resting
    // place. The empty callback is accepted as well.
    EXPECT_FLOAT_EQ(object.LocalPosition().z, 4);

    bool left = false;
    carriage.PlayDeactivate({&carriage, [&left] { left = true; }});
    EXPECT_TRUE(left);
}

using TrainTest = SkinAnimationsTest;

TEST_F(TrainTest, ArrivingSlidesOpenTheDoorsThatAreLeft) {
    SceneObject& train = SceneObject::Create("Train");
    std::vector<Ref<Animator>> doors;
    for (const char* name : {"Front", "Back"}) {
        doors.push_back(train.AddChild(name).AddComponent<Animator>("Animators/TrainDoor"));
    }
    auto& view = train.AddComponent<TrainView>(doors);

    // Shut until the train arrives.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(doors[1]->GetObject().LocalPosition().z, 0);

    doors[0]->GetObject().Destroy();
    // A step of no time follows the destruction before the view is told to open. It still holds a
    // reference to the lost door and must move the remaining one.
    StepSeconds(0);
    view.Open();
    StepSeconds(1);
    // Only a least distance is asked for, so the exact travel of the door animation may change
    // without touching this test.
    EXPECT_LT(doors[1]->GetObject().LocalPosition().z, -0.5f);
    // And shut again a while later.
    StepSeconds(4);
    EXPECT_FLOAT_EQ(doors[1]->GetObject().LocalPosition().z, 0);
}

}  // namespace
}  // namespace orbika::samples
