/*
 * Runs income nodes against a stub ore store, through the income service, the save service and the
 * knob that shows a node to the player. Nodes hang on the service, whose processor ticks them: a
 * tick shortens the countdown, an ended countdown adds a stack, and a withdrawal moves the stacks
 * into Stock. Tests move time either with StepSeconds, which includes the wait before the first
 * tick, or with Tick, which drives the processor directly. The later fixtures put a view and a
 * fake tutorial gate on top of the same node.
 */
#include "balance/api/income_generator_view.h"
#include "balance/api/income_service.h"
#include "balance_test_base.h"
#include "engine/canvas/image.h"
#include "engine/scene/template.h"
#include "engine/text/text.h"
#include "support/fake_tutorial_gate.h"
#include "tutorial/api/tutorial_signals.h"

namespace orbika::balance {
namespace {

// Empty tags that serve only as resource types. Ore gets a processor in the fixture; Ice gets
// none, so that a node of it can be refused.
struct Ore {};
struct Ice {};

class OreProcessor : public AResourceProcessor {
public:
    OreProcessor() : AResourceProcessor(ResourceIdOf<Ore>()) {}
    double Stock = 0;

private:
    double GetResourceAmount() const override { return Stock; }
    void AccumulateResource(double amount, const std::string&, const std::string&, int) override { Stock += amount; }
    // Subtracts without looking at what is left, so Stock would go below zero if the caller did
    // not compare the amount first. The write-off test leans on that.
    void WriteOffResource(double amount, const std::string&, int) override { Stock -= amount; }
};

class IncomeTest : public BalanceTest {
public:
    // Ores is already built here, as member initializers run before the constructor's body.
    IncomeTest() { Income().AddResourceProcessor(Ores); }

    IIncomeService& Income() { return Get<IIncomeService>(); }
    // Nodes made here share the id "mine-0", so one of them can be restored from the record of
    // another. An intention of -1 makes a consumer, which takes from the stock.
    std::shared_ptr<AIncomeNode> MakeNode(double value, double intention = 1, bool isMultiplier = false) {
        return std::make_shared<IncomeNode<Ore>>(value, intention, "Mine", "mine-0", 1, isMultiplier, Logger());
    }
    // Active, collected by hand, and stacking to 4 with a crew.
    std::shared_ptr<AIncomeNode> AddMine(double value, float delay) {
        const auto node = MakeNode(value);
        node->IsManualCollectable = true;
        node->StacksLimitWithCrew = 4;
        node->SetWithdrawDelay(delay);
        node->ChangeState(ENodeState::Active);
        Income().AddIncomeNode(node);
        return node;
    }
    // Bypasses the clock, so the two seconds before the first tick do not count: ten calls are ten
    // ticks.
    void Tick(int ticks) {
        for (; ticks > 0; --ticks) Ores->OnTick();
    }

    std::shared_ptr<OreProcessor> Ores = std::make_shared<OreProcessor>();
};

TEST_F(IncomeTest, TheFirstTickComesAfterTwoSeconds) {
    const auto mine = AddMine(30, 10);
    StepSeconds(1.9);
    EXPECT_EQ(mine->TimeToDeposit, 10);
    StepSeconds(0.2);
    EXPECT_EQ(mine->TimeToDeposit, 9);
    // 6.1 s have passed by now, with ticks at 2, 3, 4, 5 and 6 s: 10 - 5 = 5.
    StepSeconds(4);
    EXPECT_EQ(mine->TimeToDeposit, 5);
    // A new delay keeps the share of the countdown that is left, not the seconds: 5 of 10 becomes
    // 10 of 20.
    mine->SetWithdrawDelay(20);
    EXPECT_EQ(mine->TimeToDeposit, 10);
}

TEST_F(IncomeTest, StacksStopAtOneWithoutCrewAndAtTheLimitWithIt) {
    const auto mine = AddMine(30, 3);
    Tick(10);
    EXPECT_EQ(mine->Stacks(), 1);

    mine->OnCrewSizeChanged(true);
    // Six ticks at a delay of 3 add two stacks to the one held. When the crew go, the stacks above
    // one are kept, but no more are added.
    Tick(6);
    mine->OnCrewSizeChanged(false);
    Tick(6);
    EXPECT_EQ(mine->Stacks(), 3);

    mine->OnCrewSizeChanged(true);
    Tick(20);
    EXPECT_EQ(Ores->Stock, 0);
    // Four stacks of 30 make the 120, and the countdown starts again from its full delay of 3.
    mine->OnWithdraw();
    EXPECT_EQ(Ores->Stock, 120);
    EXPECT_EQ(mine->TimeToDeposit, 3);
}

TEST_F(IncomeTest, AnAutomaticNodeIsPaidOnceOnTheTickAfterItFills) {
    const auto mine = AddMine(30, 3);
    mine->IsManualCollectable = false;
    int reports = 0;
    Income().OnWithdrawHandler.Add(this, [&] { ++reports; });
    Tick(3);
    EXPECT_EQ(Ores->Stock, 0);
    // The fourth tick pays the stack that the third one filled. The fifth shows that it is not
    // paid twice.
    Tick(2);
    EXPECT_EQ(Ores->Stock, 30);
    EXPECT_EQ(reports, 1);
}

TEST_F(IncomeTest, MultipliersChangeTheShownRateButNotThePayout) {
    const auto mine = AddMine(60, 0);
    // The bonus multiplies the value, 30 * 1.5 = 45, which with the 60 of the first mine makes
    // 105.
    AddMine(0, 60)->SetNewValueAndBonus(30, 1.5f);
    EXPECT_EQ(Income().GetResourceIncome("Ore"), 105);

    const auto boost = MakeNode(2, 1, true);
    Income().AddIncomeNode(boost);
    boost->ChangeState(ENodeState::Active);
    // The multiplier node doubles the sum for the resource, 105 * 2, while the mine's own
    // IncomePerTick below stays at 1.
    EXPECT_EQ(Income().GetResourceIncome("Ore"), 210);
    EXPECT_EQ(mine->IncomePerTick, 1);

    mine->StartTemporaryMultiplication(2, 10);
    mine->StopTemporaryMultiplication();
    EXPECT_EQ(Income().GetResourceIncome("Ore"), 330);
    mine->ChangeState(ENodeState::Inactive);
    // An inactive mine drops out of the sum, which leaves the second one: 45 * 2 = 90.
    EXPECT_EQ(Income().GetResourceIncome("Ore"), 90);
    EXPECT_EQ(Income().GetResourceIncomePerTick("Ore"), 90);

    mine->SetNewOfflineValue(120, true);
    EXPECT_EQ(Income().GetOfflineResourceIncome("Ore", 1, 0, 0.5f), 0);
    EXPECT_EQ(Income().GetOfflineResourceIncome("Ore", 1, 0.25f, 0.5f), 30);
}

TEST_F(IncomeTest, AWriteOffIsAllOrNothingAndThenWaits) {
    const auto consumer = MakeNode(10, -1);
    consumer->SetWithdrawDelay(5);
    Income().AddIncomeNode(consumer);
    // One short of the 10 that the consumer asks, so the ticks at 2 and 3 s find too little, and
    // the node stays active to try again.
    Ores->Stock = 9;
    StepSeconds(3.5);
    EXPECT_EQ(consumer->CurrentState(), ENodeState::Active);

    Ores->Stock = 25;
    // Covers the ticks from 4 to 8 s, yet takes 10 only once, because the delay of 5 runs between
    // write-offs. The two seconds after it reach the next one.
    StepSeconds(5);
    EXPECT_EQ(Ores->Stock, 15);
    StepSeconds(2);
    EXPECT_EQ(Ores->Stock, 5);
}

TEST_F(IncomeTest, EachResourceHasOneProcessorAndABadTickIsReplaced) {
    EXPECT_FALSE(Income().AddResourceProcessor(std::make_shared<OreProcessor>()));
    EXPECT_FALSE(Income().AddIncomeNode(std::make_shared<IncomeNode<Ice>>(1, 1, "", "", 0, false, Logger())));
    // The list is text formatted into the line, whose breaks are written out.
    EXPECT_TRUE(Logs.Contains(R"((ResourceId 'Ice'). Available resource processors:\x0a-Ore)"));

    Resources::Override("Config/IncomeServiceConfig", R"({"TickTimer": 30, "WithdrawPeriod": 30})");
    // The override has to be in place before this, as the service takes its config when it starts.
    Relaunch();
    EXPECT_EQ(Income().WithdrawalPeriod(), 60);
}

TEST_F(IncomeTest, ASavedCountdownIsAppliedByTheFirstCrewReport) {
    const auto mine = AddMine(30, 10);
    mine->OnCrewSizeChanged(true);
    // Two full countdowns of 10 give two stacks, 60 in all, and the three ticks left over bring
    // the third countdown to 7.
    Tick(23);
    auto& saves = Get<IIncomeSaveService>();
    saves.Save(*mine);
    EXPECT_TRUE(Saves.Has("IncomeGenerator-mine-0"));

    const auto restored = MakeNode(30);
    restored->StacksLimitWithCrew = 4;
    restored->SetWithdrawDelay(10);
    // The limit and the delay are set before the record goes in, and the crew report comes last,
    // since it is what puts the saved countdown to work.
    restored->InsertDataFromSave(saves.Load("mine-0"));
    Income().AddIncomeNode(restored);
    restored->OnCrewSizeChanged(true);
    EXPECT_EQ(restored->Deposit(), 60);
    EXPECT_EQ(restored->TimeToDeposit, 7);

    // An id that holds a path is not written, so the store still has the one record of "mine-0".
    saves.Save(IncomeNode<Ore>(1, 1, "", "/../soft", 0, false, Logger()));
    EXPECT_EQ(Saves.Saves.size(), 1u);
}

// A saved count of stacks or a deposit below nothing costs that number alone, with a warning: the rest of the record
// stays, where the whole record was set aside, the deposit lost with a count below nothing and the stacks and the
// countdown without a word with a deposit below nothing.
TEST_F(IncomeTest, ASavedNumberBelowNothingCostsThatNumberAlone) {
    const struct {
        const char* Record;
        SaveIncomeNodeData Kept;
        const char* Warning;
    } cases[] = {
        {R"({"NodeId": "mine-0", "Deposit": 60, "Stacks": -1, "TimeToDeposit": 7})",
         {"mine-0", 60, 0, 7},
         "Stacks: -1 is outside 0 to 2147483647; it is held to 0"},
        {R"({"NodeId": "mine-0", "Deposit": -1, "Stacks": 4, "TimeToDeposit": 7})",
         {"mine-0", 0, 4, 7},
         "Deposit: -1 is outside 0 to 1.7976931348623157E+308; it is held to 0"},
    };
    for (const auto& c : cases) {
        Saves.Saves["IncomeGenerator-mine-0"] = Json::Parse(c.Record);
        const std::optional<SaveIncomeNodeData> saved = Get<IIncomeSaveService>().Load("mine-0");
        // Stops the test here if the record was refused, since the lines below read through the
        // optional.
        ASSERT_TRUE(saved) << c.Record;
        EXPECT_EQ(std::tuple(saved->Deposit, saved->Stacks, saved->TimeToDeposit),
                  std::tuple(c.Kept.Deposit, c.Kept.Stacks, c.Kept.TimeToDeposit))
            << c.Record;
        EXPECT_TRUE(Logs.Claim(c.Warning)) << c.Warning;
    }
}

// Time away rewinds a running countdown past its end, and the next tick deposits. A save between writes it as due,
// with a second left, within the range that the next start reads without a word, and the stack comes at the next
// tick as it would have; nothing saved would read as no countdown, which waits the whole delay again.
TEST_F(IncomeTest, ACountdownRewoundPastItsEndIsSavedAsDue) {
    const auto mine = AddMine(30, 10);
    mine->OnCrewSizeChanged(true);
    mine->TimeToDeposit -= 221624.28f;
    auto& saves = Get<IIncomeSaveService>();
    saves.Save(*mine);
    EXPECT_EQ(saves.Load("mine-0")->TimeToDeposit, 1);

    const auto restored = MakeNode(30);
    restored->StacksLimitWithCrew = 4;
    restored->SetWithdrawDelay(10);
    restored->InsertDataFromSave(saves.Load("mine-0"));
    Income().AddIncomeNode(restored);
    restored->ChangeState(ENodeState::Active);
    restored->OnCrewSizeChanged(true);
    EXPECT_EQ(restored->TimeToDeposit, 1);
    EXPECT_EQ(restored->Stacks(), 0);
    // The one second left runs out on this tick, which gives the stack that was due.
    Tick(1);
    EXPECT_EQ(restored->Stacks(), 1);
    EXPECT_FALSE(Logs.Contains("TimeToDeposit"));
}

class KnobTest : public IncomeTest {
public:
    KnobTest() {
        Injections().BindSignals<tutorial::SoftCurrencyCollectSignal>();
        const Template knob{"Knob", [](SceneObject& root) { BuildIncomeGenerator(root, "UI/Icons/ui_icn_sc"); }};
        Knob = Instantiate<IncomeGeneratorView>(knob, &Root());
        // The gate and the signal binding are set up before Initialize, so the knob has both from
        // the moment it takes the node.
        Knob->TutorialServiceProvider = Gate;
        Knob->Initialize(Mine);
    }

    SceneObject& Part(std::string_view name) { return *Knob->GetObject().FindDescendant(name); }
    // Looks at the parents too, so a part counts as hidden when something above it is switched
    // off.
    bool Shows(std::string_view name) { return Part(name).IsActiveInHierarchy(); }
    Image& Ring() { return *Part("Ring").GetComponent<Image>(); }

    test::FakeTutorialGate Gate;
    std::shared_ptr<AIncomeNode> Mine = AddMine(250, 10);
    Ref<IncomeGeneratorView> Knob;
};

TEST_F(KnobTest, FillsSmoothlyAndPaysWhatItShows) {
    StepSeconds(7.5);
    // Six ticks, at 2 to 7 s, fill 0.6 of the ring. The half second since the last one adds 0.05,
    // so the ring moves between ticks as well.
    EXPECT_NEAR(Ring().FillAmount(), 0.65f, 0.02f);
    EXPECT_FALSE(Shows("Amount"));
    Knob->CollectResources();
    EXPECT_EQ(Ores->Stock, 0);

    StepSeconds(5);
    EXPECT_EQ(Part("Amount").GetComponent<Text>()->GetText(), "250");
    Knob->CollectResources();
    EXPECT_EQ(Ores->Stock, 250);
    EXPECT_FALSE(Shows("Amount"));
}

TEST_F(KnobTest, FlipsSomeTimeAfterCrewComeButChangesAtOnceWhenTheyGo) {
    const Color single = Ring().GetColor();
    Mine->OnCrewSizeChanged(true);
    StepSeconds(0.7);
    EXPECT_EQ(Ring().GetColor(), single);
    // The flip falls somewhere between 0.7 and 1.4 s after the crew come.
    StepSeconds(0.7);
    EXPECT_NE(Ring().GetColor(), single);
    Mine->OnCrewSizeChanged(false);
    EXPECT_EQ(Ring().GetColor(), single);

    // Crew that leave before the flip cancel it: 2.3 s after they came, well past the delay, the
    // ring still has its single color.
    Mine->OnCrewSizeChanged(true);
    StepSeconds(0.3);
    Mine->OnCrewSizeChanged(false);
    StepSeconds(2);
    EXPECT_EQ(Ring().GetColor(), single);
}

TEST_F(KnobTest, ShowsWhileActiveOrHoldingStacksUnlessPaused) {
    // One whole countdown, so the node holds a stack, which alone keeps the counter on show once
    // the node is inactive.
    Tick(10);
    Mine->ChangeState(ENodeState::Inactive);
    EXPECT_TRUE(Shows("Counter"));
    Mine->PauseGeneration();
    EXPECT_FALSE(Shows("Counter"));
    Mine->ResumeGeneration();
    EXPECT_TRUE(Shows("Counter"));
    Knob->CollectResources();
    EXPECT_FALSE(Shows("Counter"));
}

TEST_F(KnobTest, TheTutorialBorrowsTheNodeAndGivesItBack) {
    Gate.InProgress = true;
    Gate.MainCompleted = false;
    int reports = 0;
    Get<tutorial::SoftCurrencyCollectSignal>().AddListener(this, [&] { ++reports; });

    Knob->TutorialSetNodeWorkTime(2);
    Knob->TutorialGenerateStack(40);
    Knob->CollectResources();
    // The gate does not allow collection yet, so the tap pays nothing and the stack of 40 waits
    // for the next one.
    EXPECT_EQ(Ores->Stock, 0);
    Gate.CollectionAllowed = true;
    Knob->CollectResources();
    EXPECT_EQ(Ores->Stock, 40);

    Knob->TutorialReturnToNormalValues();
    Tick(10);
    Knob->CollectResources();
    EXPECT_EQ(Ores->Stock, 290);
    // Of the three taps two paid, 40 and 250, but the signal came only once.
    EXPECT_EQ(reports, 1);
}

// A crew seated while the tutorial borrows the node, as the main tutorial seats the bay's engineer, is still there when
// it gives the node back: the knob stacks to its limit with them, where it went back to the single stack that it held
// before they came, for the rest of the run. So a crew gone meanwhile leaves it at a single stack.
struct CrewWhileBorrowed {
    // Name becomes the suffix of the test's name. Before and Meanwhile say whether a crew is there
    // before and during the loan, and Stacks is what the node then fills to.
    const char* Name;
    bool Before, Meanwhile;
    int Stacks;
};

class KnobCrewTest : public KnobTest, public testing::WithParamInterface<CrewWhileBorrowed> {};

TEST_P(KnobCrewTest, SeatedOrGoneWhileTheTutorialBorrowsTheNodeIsWhatItStacksWithOnceItIsGivenBack) {
    if (GetParam().Before) Mine->OnCrewSizeChanged(true);
    Gate.InProgress = true;
    Gate.MainCompleted = false;
    Gate.CollectionAllowed = true;
    Knob->TutorialSetNodeWorkTime(2);
    Knob->TutorialGenerateStack(40);
    Knob->CollectResources();
    // Has to fall between the borrowing and the return, or the case would not test a change during
    // the loan.
    Mine->OnCrewSizeChanged(GetParam().Meanwhile);

    Knob->TutorialReturnToNormalValues();
    // Time for six stacks at a delay of 10, so the limit decides the count and not the time: 4
    // with a crew, 1 without.
    Tick(60);
    EXPECT_EQ(Mine->StackingAvailable, GetParam().Meanwhile);
    EXPECT_EQ(Mine->Stacks(), GetParam().Stacks);
    Knob->CollectResources();
    EXPECT_EQ(Ores->Stock, 40 + GetParam().Stacks * 250);
}

INSTANTIATE_TEST_SUITE_P(Crews, KnobCrewTest,
                         testing::Values(CrewWhileBorrowed{"Seated", false, true, 4},
                                         CrewWhileBorrowed{"Gone", true, false, 1}),
                         [](const testing::TestParamInfo<CrewWhileBorrowed>& info) { return info.param.Name; });

}  // namespace
}  // namespace orbika::balance
