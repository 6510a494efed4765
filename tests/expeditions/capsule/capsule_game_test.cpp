/*
 * Plays the capsule event in a booted game whose config is replaced by fixed numbers, so every
 * wait and payout can be worked out. Capsules are requested by dispatching the spawn signal or
 * through cheats, opened by a tap or by themselves, and followed by stepping time. Payouts are
 * collected from the same signal that the reward window listens to, and the last tests send that
 * signal directly or preset the stored capsule number. Time checks sit just before and just after
 * the expected moment.
 */
#include <limits>

#include "balance/api/currencies.h"
#include "critical_events/api/critical_event_helper.h"
#include "engine/canvas/rect_transform.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "expeditions/capsule/api/capsule_signals.h"
#include "expeditions/capsule/capsule_config.h"
#include "expeditions/capsule/capsule_views.h"
#include "expeditions/capsule/reward_window.h"
#include "platform/preferences.h"
#include "support/game_test.h"

namespace orbika::test {
namespace {

using expeditions::CapsuleCollectArgs;
using expeditions::MoveCapsule;
using expeditions::OpenCapsule;

// Capsules that never come by themselves and pay 90 cash and 2 gems; entering takes 1 s, hovering 5 s.
constexpr const char* kTestConfig = R"({
  "SpawnTimeIntervalFrom": 10000, "SpawnTimeIntervalTo": 10000,
  "CapsuleEnteringSpeed": 1, "CapsuleExitingSpeed": 2, "CapsuleStationaryTimeStop": 5,
  "CapsuleStationaryTimeRound": 1, "CapsuleStationaryTimeStart": 1,
  "RewardScMultiplier": 90, "RewardItemDropChancesSc": 102,
  "RewardItemsTypesHc": 2, "RewardItemDropChancesHc": 102
})";

class CapsuleTest : public GameTest {
protected:
    // The config is replaced between launching and booting, so the game boots with the test's
    // numbers. The listener is added last and records payouts in the order they are sent.
    void StartGame() {
        Launch();
        Resources::Override(expeditions::kCapsuleConfigPath, kTestConfig);
        Boot();
        // The spawner listens a second after it appears.
        StepSeconds(1.5);
        Get<expeditions::CapsuleCollectSignal>().AddListener(
            this, [this](const CapsuleCollectArgs& args) { Paid.push_back(args); });
    }
    // Returns the last capsule found, which is the new one only if the search lists the newest
    // last. When the spawn is refused the result is empty only if no older capsule is alive.
    Ref<OpenCapsule> Spawn(bool autoOpen = false) {
        Get<expeditions::CapsuleSpawnSignal>().Dispatch(expeditions::CapsuleSpawnSignalOptions(autoOpen));
        const auto capsules = FindComponents<OpenCapsule>();
        return capsules.empty() ? Ref<OpenCapsule>() : capsules.back();
    }
    // The flag reads the other way round: while IsCapsuleOpen is set, a tap is not accepted yet.
    static bool IsTappable(const Ref<OpenCapsule>& capsule) {
        return !capsule->GetObject().GetComponent<MoveCapsule>()->IsCapsuleOpen;
    }
    double Amount(const char* currency) { return Get<balance::ICurrencyBalance>().GetCurrency(currency).Amount(); }
    // The default of -1 tells a number that was never stored from 0, the number of the first
    // capsule.
    int Number() { return Host().Preferences().GetInt(expeditions::PointsForCapsule::kNumberKey, -1); }

    std::vector<CapsuleCollectArgs> Paid;
};

TEST_F(CapsuleTest, ATapOnAHoveringCapsuleOpensItAndPaysHalfASecondLater) {
    StartGame();
    // Only differences from these balances are checked, so the starting amounts do not matter.
    const double soft = Amount("soft");
    const double hard = Amount("hard");
    const Ref<OpenCapsule> capsule = Spawn();
    ASSERT_TRUE(capsule);
    EXPECT_EQ(Number(), 0);

    // Taps are ignored until it has arrived.
    capsule->CapsuleOpen();
    EXPECT_FALSE(capsule->GetObject().GetComponent<MoveCapsule>()->IsDie);
    ASSERT_TRUE(StepUntil([&] { return IsTappable(capsule); }, 4));

    capsule->CapsuleOpen();
    // The second tap must not pay again: two payouts in all, one for each currency.
    capsule->CapsuleOpen();
    // 0.4 s and then 0.6 s lie on either side of the half second between tap and payout.
    StepSeconds(0.4);
    EXPECT_TRUE(Paid.empty());
    StepSeconds(0.2);
    // No soft income yet, so the soft count is 1.
    ASSERT_EQ(Paid.size(), 2u);
    EXPECT_EQ(Paid[0].Reward, ui::Reward::Hard);
    EXPECT_EQ(Paid[1].Reward, ui::Reward::Soft);
    EXPECT_EQ(Amount("soft") - soft, Paid[1].Amount);
    // A payout is a count times its multiplier, here 90 for soft.
    EXPECT_EQ(Paid[1].Amount % 90, 0);
    EXPECT_EQ(Amount("hard") - hard, Paid[0].Amount);
    // The first entry of the loot is the hard currency with its number of wins, and each win is
    // worth 2 gems.
    EXPECT_EQ(capsule->Loot().front().second * 2, Paid[0].Amount);

    StepSeconds(3.1);
    // The reference turns false once the capsule has been destroyed.
    EXPECT_FALSE(capsule);
    EXPECT_TRUE(Spawn());
    EXPECT_EQ(Number(), 1);
}

TEST_F(CapsuleTest, AnUntouchedCapsuleLeavesAndALateTapIsStillPaid) {
    StartGame();
    const Ref<OpenCapsule> leaving = Spawn();
    // 2 s delay, 1 s in, 5 s hover, 1 s turn, 1 s with engines lit, 2 s out.
    StepSeconds(12.2);
    EXPECT_FALSE(leaving);

    const Ref<OpenCapsule> late = Spawn();
    // The flight ends after 12 s, so the capsule has 0.2 s left when tapped. The payout comes half
    // a second later, when an untouched capsule would already be gone.
    StepSeconds(11.8);
    ASSERT_TRUE(late);
    late->CapsuleOpen();
    StepSeconds(0.6);
    EXPECT_EQ(Paid.size(), 2u);
    StepSeconds(3);
    EXPECT_FALSE(late);
}

TEST_F(CapsuleTest, AutoOpenOpensFourSecondsAfterItAppears) {
    StartGame();
    const Ref<OpenCapsule> capsule = Spawn(true);
    // It opens at 4 s and pays half a second later, at 4.5: nothing at 3.9, both rewards at 4.6.
    StepSeconds(3.9);
    EXPECT_TRUE(Paid.empty());
    EXPECT_FALSE(capsule->GetObject().GetComponent<MoveCapsule>()->IsDie);
    StepSeconds(0.7);
    EXPECT_EQ(Paid.size(), 2u);
}

TEST_F(CapsuleTest, NoCapsuleComesDuringAFireAndTheCountStays) {
    StartGame();
    critical_events::CriticalEventHelper::Instance()->EventInProgress = true;
    EXPECT_FALSE(Spawn());
    // A refused spawn must not use up a number, so the first capsule after the event still gets 0.
    EXPECT_EQ(Number(), -1);
    critical_events::CriticalEventHelper::Instance()->EventInProgress = false;
    EXPECT_TRUE(Spawn());
    EXPECT_EQ(Number(), 0);
}

TEST_F(CapsuleTest, EveryPathIsFlownOnceBeforeAnyComesAgain) {
    StartGame();
    std::vector<Vec3> starts;
    // The start position stands for the path. Four capsules must start at four different places,
    // and the fifth has to begin at one of them.
    for (int k = 0; k < 4; ++k) starts.push_back(Spawn()->GetObject().Position());
    for (size_t a = 0; a < starts.size(); ++a) {
        for (size_t b = a + 1; b < starts.size(); ++b) EXPECT_NE(starts[a], starts[b]);
    }
    const Vec3 fifth = Spawn()->GetObject().Position();
    EXPECT_NE(std::ranges::find(starts, fifth), starts.end());
}

TEST_F(CapsuleTest, TheCycleCheatSpawnsSelfOpeningCapsulesUntilStopped) {
    // Has to be set before the game is launched.
    Options.Cheats = true;
    StartGame();
    Cheat("SpaceCapsule", "Start Cycle Spawn Capsule");
    StepSeconds(4.1);
    // Numbers start at 0, so 2 means three capsules in 4.1 s.
    EXPECT_EQ(Number(), 2);
    Cheat("SpaceCapsule", "Stop Cycle Spawn Capsule");
    // Long enough for the last capsule to open itself after 4 s and pay: three capsules with two
    // rewards each make six payouts.
    StepSeconds(6);
    EXPECT_EQ(Number(), 2);
    EXPECT_EQ(Paid.size(), 6u);

    // A second start replaces the running loop, so one stop ends spawning.
    Cheat("SpaceCapsule", "Start Cycle Spawn Capsule");
    Cheat("SpaceCapsule", "Start Cycle Spawn Capsule");
    StepSeconds(4.1);
    Cheat("SpaceCapsule", "Stop Cycle Spawn Capsule");
    // Read right after the stop, so any capsule spawned by a loop still running would raise it
    // within the next 6 s.
    const int spawned = Number();
    StepSeconds(6);
    EXPECT_EQ(Number(), spawned);
}

TEST_F(CapsuleTest, TheRewardLinesSlideInOneAfterAnotherHoldAndGo) {
    StartGame();
    const auto line = [](const char* id) {
        return FindComponent<framework::GameRoot>()->GetObject().FindDescendant(std::string("Reward_") + id);
    };
    // Reads the moving child and not the line itself, whose active state is checked separately.
    const auto slide = [&](const char* id) {
        return RectTransform::Of(*line(id)->FindDescendant("Moved")).AnchoredPosition().x;
    };
    auto& paid = Get<expeditions::CapsuleCollectSignal>();
    // The signal is sent without a capsule, so the window is tested alone and no balance is
    // involved.
    paid.Dispatch({.Reward = ui::Reward::Soft, .Amount = 1500});
    paid.Dispatch({.Reward = ui::Reward::Hard, .Amount = 4});
    // Both lines are active at once, though the second still waits out of sight for its turn.
    EXPECT_TRUE(line("soft")->IsActiveSelf());
    EXPECT_TRUE(line("hard")->IsActiveSelf());

    // Lines start on the window's own beat, 0.15 s apart.
    ASSERT_TRUE(StepUntil([&] { return slide("soft") > expeditions::ResourceRewardView::kHiddenX; }, 0.2));
    EXPECT_EQ(slide("hard"), expeditions::ResourceRewardView::kHiddenX);
    EXPECT_EQ(line("soft")->FindDescendant("Amount")->GetComponent<Text>()->GetText(), "1.5k");
    // Just over the 0.15 s between two lines, so the second must have started to move.
    StepSeconds(0.16);
    EXPECT_GT(slide("hard"), expeditions::ResourceRewardView::kHiddenX);
    EXPECT_EQ(line("hard")->FindDescendant("Amount")->GetComponent<Text>()->GetText(), "4");

    // In for a second, three seconds held, out for a second, and hidden half a second later.
    StepSeconds(3.5);
    EXPECT_EQ(slide("soft"), 0);
    // Counted from the start of the first line, 0.16 + 3.5 + 1.92 = 5.58 s have passed. The first
    // line hides at 1 + 3 + 1 + 0.5 = 5.5 s, the second 0.15 s later at 5.65, so for a moment only
    // the second is left; another 0.1 s hides it too.
    StepSeconds(1.92);
    EXPECT_FALSE(line("soft")->IsActiveSelf());
    EXPECT_TRUE(line("hard")->IsActiveSelf());
    StepSeconds(0.1);
    EXPECT_FALSE(line("hard")->IsActiveSelf());
}

// The capsules' number at the top of an int, which the preferences may hold, stays there at the next capsule, where it
// went round to below nothing.
TEST_F(CapsuleTest, ANumberAtTheTopStaysThere) {
    StartGame();
    // Written after the game has started, so the test also needs the number to be read from the
    // preferences at each capsule and not kept from the start.
    Host().Preferences().SetInt(expeditions::PointsForCapsule::kNumberKey, std::numeric_limits<int>::max());
    EXPECT_TRUE(Spawn());
    EXPECT_EQ(Number(), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace orbika::test
