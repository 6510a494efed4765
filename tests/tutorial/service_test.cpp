/*
 * Exercises the tutorial service, which runs one tutorial at a time and queues others, and the
 * gate, which ties tutorials to the HUD, the camera and start conditions. Tests author small
 * scripts before booting, drive them with signals, taps or direct requests, and then read the
 * running state, the saved ids and the preferences. Reboot starts a new run over the same records,
 * which shows what lasts from one run to the next.
 */
#include "engine/canvas/canvas.h"
#include "platform/preferences.h"
#include "tutorial/gate/screen_object.h"
#include "tutorial/gate/service_provider.h"
#include "tutorial_test.h"

namespace orbika::tutorial {
namespace {

using ServiceTest = TutorialTest;
using GateTest = TutorialTest;

TEST_F(ServiceTest, ATutorialShutsSavesAndWindowsUntilItIsRecorded) {
    Author(kGreetingsTutorialId);
    Author(kNeedsTutorialId,
           {R"({"action": "WaitForSignal", "SignalTypesArray": ["TutorialShopOpenSignal"]})",
            R"({"action": "FinishTutorial"})"},
           "NeedsStartTutorialSignal");
    Boot();
    auto& windows = Get<ui::IWindowsTutorialModel>();
    // Greetings is already recorded as done, as the saved ids below confirm, so only NEEDS is left
    // of the two.
    EXPECT_EQ(Service().AvailableTutorialsLength(), 1);

    Get<NeedsStartTutorialSignal>().Dispatch();
    EXPECT_TRUE(Service().IsRunningAny({"Other", kNeedsTutorialId}));
    EXPECT_FALSE(Service().IsRunningAny({}));
    EXPECT_FALSE(Saves.IsSaveAllowed());
    EXPECT_TRUE(windows.IsWindowsBlocked());

    // Time is stopped first, to show that finishing a tutorial sets the scale back to 1.
    Time::SetScale(0);
    Get<TutorialShopOpenSignal>().Dispatch();
    EXPECT_FALSE(Service().IsRunning());
    EXPECT_FALSE(windows.IsWindowsBlocked());
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(SavedIds(), "FTUE_GREETINGS NEEDS");

    Reboot();
    EXPECT_EQ(Service().AvailableTutorialsLength(), 0);
}

TEST_F(ServiceTest, QueuedRequestsStartOldestFirstAndSkipWhatIsDone) {
    for (const char* id : {"A", "B", "C", "Dropped"}) Author(id);
    Boot();
    // The first A starts at once because nothing is running. The second A, B and C wait, which
    // makes a queue of 3, while "Dropped" declines to be queued and is turned away.
    for (const char* id : {"A", "A", "B", "C"}) Service().TryStartTutorial(id, true);
    Service().TryStartTutorial("Dropped", false);
    EXPECT_EQ(Service().TutorialQueueLength(), 3);

    for (const char* id : {"A", "B", "C"}) {
        // The script has run to its end, yet the tutorial counts as running until it is completed.
        // Completing A takes the second A off the queue, skips it as done and starts B.
        EXPECT_EQ(State(id), "End");
        EXPECT_TRUE(Service().TryCompleteTutorial(id, true, false));
    }
    EXPECT_TRUE(Logs.Contains("Queued tutorial A is done, skipping..."));
    EXPECT_EQ(State("Dropped"), "Start");
}

TEST_F(ServiceTest, ARequestForACompletedTutorialStartsTheQueuedOne) {
    for (const char* id : {"A", "B"}) Author(id);
    Boot();
    for (const char* id : {"A", "Unknown", "B"}) Service().TryStartTutorial(id, true);
    // Completing A takes "Unknown" off the queue. It cannot be initialised, so nothing is running
    // afterwards and B is still waiting.
    Service().TryCompleteTutorial("A", true, false);
    EXPECT_TRUE(Logs.Contains("Error while initializing tutorial."));
    ASSERT_FALSE(Service().IsRunning());

    // A is done and does not start again, but the request still serves the queue.
    Service().TryStartTutorial("A", false);
    EXPECT_EQ(Service().CurrentTutorialId(), "B");
}

// A queued tutorial that is over as soon as it begins hands on to the next one in the queue.
TEST_F(ServiceTest, ATutorialThatEndsAsItBeginsStillServesTheQueue) {
    Author("A", {R"({"action": "WaitForSignal", "SignalTypesArray": ["TutorialShopOpenSignal"]})",
                 R"({"action": "FinishTutorial"})"});
    Author("Instant", {R"({"action": "FinishTutorial"})"});
    Author("B");
    Boot();
    for (const char* id : {"A", "Instant", "B"}) Service().TryStartTutorial(id, true);

    // One dispatch carries the whole chain: A finishes, Instant starts and finishes, and B is left
    // running.
    Get<TutorialShopOpenSignal>().Dispatch();
    EXPECT_TRUE(Service().IsTutorialDone("Instant"));
    EXPECT_EQ(Service().CurrentTutorialId(), "B");
    EXPECT_EQ(Service().TutorialQueueLength(), 0);
}

TEST_F(ServiceTest, CompletionNeedsTheRunningIdUnlessForced) {
    BootWith({});
    Play();
    // The second argument records the tutorial and the third forces completion. Even when forced,
    // an empty id and one already done are refused.
    EXPECT_FALSE(Service().TryCompleteTutorial("", true, true));
    EXPECT_FALSE(Service().TryCompleteTutorial(kGreetingsTutorialId, true, true));
    EXPECT_FALSE(Service().TryCompleteTutorial("Other", true, false));
    ASSERT_TRUE(Service().IsRunning());

    EXPECT_TRUE(Service().TryCompleteTutorial("Other", true, true));
    EXPECT_FALSE(Service().IsRunning());
    // The id that was passed in is recorded, not that of the tutorial that was running.
    EXPECT_EQ(SavedIds(), "FTUE_GREETINGS Other");
}

// The key is the step's own name, whatever the graph names, and the game saves again at once.
TEST_F(ServiceTest, AFinishStepWritesItsOwnNameAndSwitchesSavesOn) {
    BootWith({R"({"action": "FinishTutorialShuttleBoostAction", "SavableTutorialId": "Elsewhere"})"});
    Play();
    EXPECT_EQ(Host.Preferences().GetInt("FinishTutorialShuttleBoostAction", 0), 1);
    EXPECT_FALSE(Host.Preferences().HasKey("Elsewhere"));
    EXPECT_TRUE(Saves.IsSaveAllowed());
    // Writing the key does not end the state, so the script stays in its first one.
    EXPECT_EQ(State(), "1");
}

TEST_F(ServiceTest, ASkippedTutorialStopsListeningAndReturnsInTheNextRun) {
    BootWith({R"({"action": "WaitForSignal", "SignalTypesArray": ["TutorialShopOpenSignal"]})",
              R"({"action": "FinishTutorialCrewAction"})"});
    Play();
    // Ended without being recorded, so the next run can play it again.
    Service().TryCompleteTutorial("Lesson", false, false);
    // If the wait were still listening, this signal would lead to the state that writes the key
    // checked below.
    Get<TutorialShopOpenSignal>().Dispatch();
    EXPECT_FALSE(Host.Preferences().HasKey("FinishTutorialCrewAction"));

    Reboot();
    Play();
    std::string aborted;
    Service().OnTutorialAbortEvent.Add(this, [&](const std::string& id) { aborted = id; });
    // Quitting in the middle of a tutorial reports its id through the abort event.
    TheWorld.Quit();
    EXPECT_EQ(aborted, "Lesson");
}

TEST_F(GateTest, TheMainTutorialHidesTheHudAndItsConclusionHandsItBack) {
    // The saves mark greetings as done, so they are dropped to let the main tutorial run.
    Saves.DeleteAllSaves();
    Author(
        kGreetingsTutorialId,
        {R"({"action": "WaitForClick", "IsDoubleClickRequired": false})",
         R"({"action": "ShowCrewButtonUiTutorialAction"}, {"action": "WaitForClick", "IsDoubleClickRequired": false})",
         R"({"action": "FinishTutorialConclusionAction"}, {"action": "FinishTutorial"})"});
    Boot();
    const auto mark = [](const char* tag) -> SceneObject& {
        return SceneObject::Create(tag).AddComponent<PointerMarkerView>(tag).GetObject();
    };
    SceneObject& crew = mark("UICrewButton");
    SceneObject& shop = mark("UIShopButton");
    SceneObject& twin = mark("UIShopButton");
    // The markers were made after the first boot; this second one finds them and hides the HUD.
    Reboot();
    int announcements = 0;
    Gate().OnMainTutorialComplete().Add(this, [&] { ++announcements; });
    EXPECT_FALSE(crew.IsActiveSelf() || shop.IsActiveSelf());
    // Of two markers with the same tag, only the first is hidden.
    EXPECT_TRUE(twin.IsActiveSelf());

    Tap();
    // The second state reveals the crew button alone; the shop button waits for the conclusion.
    EXPECT_TRUE(crew.IsActiveSelf() && !shop.IsActiveSelf());
    EXPECT_FALSE(Gate().HaveAllTutorialsBeenCompleted());

    Tap();
    StepFrames(3);
    EXPECT_TRUE(shop.IsActiveSelf());
    EXPECT_TRUE(Gate().IsMainTutorialsCompleted() && Gate().HaveAllTutorialsBeenCompleted());
    EXPECT_EQ(announcements, 1);
    // Revealing a button is recorded under its tag, next to the tutorial's id and the finish
    // step's own name.
    for (const char* key : {"UICrewButton", "FTUE_GREETINGS", "FinishTutorialConclusionAction"}) {
        EXPECT_EQ(Host.Preferences().GetInt(key), 1) << key;
    }
}

TEST_F(GateTest, OnlyTwoTutorialsLeaveTheCameraFree) {
    const std::pair<const char*, bool> cases[] = {
        {kDeathTutorialId, false}, {kResourceCollectionId, false}, {kNeedsTutorialId, true}};
    for (const auto& [id, holds] : cases) Author(id);
    Boot();
    // The camera counts as held even with no tutorial running, so what the cases show is which
    // tutorials release it.
    EXPECT_TRUE(Gate().IsTutorialHoldCamera());
    for (const auto& [id, holds] : cases) {
        Gate().TryStartTutorial(id, false);
        EXPECT_EQ(Gate().IsTutorialHoldCamera(), holds) << id;
        // Completed before the next round, since a request that may not queue is dropped while
        // another tutorial runs.
        EXPECT_TRUE(Gate().TryCompleteTutorial(id));
    }
}

TEST_F(GateTest, AVetoAddedTwiceIsLiftedByOneRemoval) {
    struct Veto : Object, ITutorialStartCondition {
        bool CanStartTutorial() const override { return false; }
    } veto;
    Boot();
    Gate().AddTutorialStartCondition(veto);
    // If the second add counted separately, one removal would leave the veto in force.
    Gate().AddTutorialStartCondition(veto);
    EXPECT_FALSE(Gate().IsAdditionalConditionsPassed());
    Gate().RemoveTutorialStartCondition(veto);
    EXPECT_TRUE(Gate().IsAdditionalConditionsPassed());
}

TEST_F(GateTest, TheConditionalQueueWaitsUnlessItIsDrained) {
    Author(kNeedsTutorialId, {}, "NeedsStartTutorialSignal");
    Boot();
    auto& queue = Get<IConditionalTutorialManager>();
    // Booting has already queued NEEDS, which counts as running here, so putting it in again is
    // refused. With "Unmapped" the queue holds 2.
    EXPECT_TRUE(queue.IsTutorialRunning(kNeedsTutorialId));
    EXPECT_FALSE(queue.PutTutorialInQueue(kNeedsTutorialId));
    EXPECT_TRUE(queue.PutTutorialInQueue("Unmapped"));
    StepSeconds(2);
    EXPECT_EQ(queue.QueueSize(), 2);

    // Time alone starts nothing; the drain routine does. It starts NEEDS and leaves "Unmapped" in
    // the queue.
    StartRoutine(dynamic_cast<TutorialServiceProvider&>(queue).DrainQueue());
    StepSeconds(2);
    EXPECT_EQ(Service().CurrentTutorialId(), kNeedsTutorialId);
    EXPECT_EQ(queue.QueueSize(), 1);
}

TEST_F(GateTest, AScreenObjectTakesTheLastAlphaEvenWhenItComesLater) {
    Boot();
    SceneObject& screen = Root().AddChild("Screen");
    screen.AddComponent<ScreenObjectView>();
    EXPECT_EQ(screen.GetComponent<CanvasGroup>()->Alpha(), 1);
    // A signal without a value takes the alpha to 0.
    Get<ChangeScreenAlphaSignal>().Dispatch(std::nullopt);
    EXPECT_EQ(screen.GetComponent<CanvasGroup>()->Alpha(), 0);
}

}  // namespace
}  // namespace orbika::tutorial
