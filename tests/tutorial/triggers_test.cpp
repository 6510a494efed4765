/*
 * Drives the tutorial system through the world that TutorialTest builds and checks three things:
 * which trigger signals a change of a station resource raises, how an ordered window that never
 * opens sends a lesson to its last state, and how marking a tutorial done or not done affects the
 * running lesson and the saved list. The trigger tests invoke the change event of a fake station
 * manager and collect what they hear as one string. The others write their own graphs and read
 * back the service, the saves and the active state. Saves and graphs are put in place before the
 * boot or reboot that is to use them.
 */
#include "tutorial/gate/triggers.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "resources/api/station_resources.h"
#include "tutorial_test.h"
#include "ui/windows/window_manager.h"

namespace orbika::tutorial {
namespace {

// Only announces changes; the triggers never ask it to change anything.
class AnnouncingResources : public resources::IStationResourceManager {
public:
    float Deposit(resources::AStationResource&, float, Callback<>, Callback<>) override { return 0; }
    void InstantDeposit(resources::AStationResource&, float, Callback<>, Callback<>) override {}
    void Withdraw(resources::AStationResource&, float, Callback<>, Callback<>) override {}
    void HoldTo(resources::AStationResource&, float) override {}
    void IncreaseMaxAmountBy(resources::AStationResource*, float, Callback<>) override {}
    void DecreaseMaxAmountBy(resources::AStationResource*, float, Callback<>, Callback<>) override {}
};

class Refusal : public Object, public ITutorialStartCondition {
public:
    bool CanStartTutorial() const override { return false; }
};

class TriggersTest : public TutorialTest {
protected:
    AnnouncingResources& Station = Fake<AnnouncingResources, resources::IStationResourceManager>();
    resources::PowerStationResource Power{100, 100};
    resources::OxygenStationResource Oxygen{100, 100};

    // Counts the trigger signals heard after each change.
    std::string Heard(resources::AStationResource* resource, float amount, float capacity = 100) {
        // Only signals raised while Invoke runs are caught, since the listeners go right after it.
        // The words stand in the order in which the signals were raised, not in the order of these
        // subscriptions.
        std::string heard;
        Get<TutorialPowerSupplySignal>().AddOnce(this, [&] { heard += "supply "; });
        Get<TutorialPowerConsumptionSignal>().AddOnce(this, [&] { heard += "consumption "; });
        Get<TutorialOxygenSupplySignal>().AddOnce(this, [&] { heard += "oxygen "; });
        Station.OnStationResourceManagerChangedEvent.Invoke({resource, amount, capacity});
        // AddOnce leaves its listener behind when the signal did not fire. Without these removals
        // it would answer in a later call and write to a local string that no longer exists.
        Get<TutorialPowerSupplySignal>().RemoveListeners(this);
        Get<TutorialPowerConsumptionSignal>().RemoveListeners(this);
        Get<TutorialOxygenSupplySignal>().RemoveListeners(this);
        return heard;
    }
};

TEST_F(TriggersTest, AStoreBelowAQuarterOfItsRoomStartsItsLesson) {
    Boot();
    StepFrames(2);
    // The limit is strict: 24 of 100 is below a quarter and 25 of 100 is not. A store without room
    // raises nothing, whatever its amount, and neither does a change that names no resource.
    const struct {
        resources::AStationResource* Resource;
        float Amount;
        float Capacity;
        const char* Heard;
    } cases[] = {
        {&Power, 24, 100, "supply consumption "},
        {&Power, 25, 100, ""},
        {&Power, 5, 0, ""},
        {&Power, 0, 0, ""},
        {&Oxygen, 10, 100, "oxygen "},
        {&Oxygen, 90, 100, ""},
        {nullptr, 0, 100, ""},
    };
    for (const auto& change : cases) {
        EXPECT_EQ(Heard(change.Resource, change.Amount, change.Capacity), change.Heard)
            << change.Amount << " of " << change.Capacity;
    }
}

TEST_F(TriggersTest, OnlyThePowerWarningSpeaksDuringTheMainTutorial) {
    // The empty list replaces the fixture's, in which the greetings tutorial is done. The waiting
    // step in the graph below keeps that tutorial from finishing by itself while the changes are
    // raised.
    Saves.Save(std::vector<std::string>{}, kTutorialSaveName);
    Author(kGreetingsTutorialId, {R"({"action": "WaitForClick"})"});
    Boot();
    StepFrames(2);
    EXPECT_EQ(Heard(&Power, 24), "consumption ");
    EXPECT_EQ(Heard(&Oxygen, 10), "");
}

TEST_F(TriggersTest, NothingSpeaksWhileSomethingOnScreenHoldsTutorialsBack) {
    Boot();
    StepFrames(2);
    // The gate is handed a plain pointer, so this shared pointer keeps the condition alive for as
    // long as it is registered.
    const auto refusal = std::make_shared<Refusal>();
    Gate().AddTutorialStartCondition(refusal.get());
    EXPECT_EQ(Heard(&Power, 10), "");
    EXPECT_EQ(Heard(&Oxygen, 10), "");
    Gate().RemoveTutorialStartCondition(refusal.get());
    EXPECT_EQ(Heard(&Oxygen, 10), "oxygen ");
}

TEST_F(TriggersTest, ATakenPowerLessonIsNotOfferedAgain) {
    // With just the greetings done, a low power store raises both words. Once the supply lesson is
    // on the list too, the consumption warning remains alone.
    Saves.Save(std::vector<std::string>{kGreetingsTutorialId, kPowerSupplyId}, kTutorialSaveName);
    Boot();
    StepFrames(2);
    EXPECT_EQ(Heard(&Power, 10), "consumption ");
}

}  // namespace
}  // namespace orbika::tutorial

namespace orbika::tutorial {
namespace {

class StationActionsTest : public TutorialTest {};

// The main tutorial's chest, ordered from a shop that is not there: the tutorial goes on at its conclusion, which hands
// the whole HUD over and records that the first run is done, rather than stopping with the HUD still half hidden.
TEST_F(StationActionsTest, AnOrderedWindowThatNeverOpensGoesOnAtTheTutorialsEnd) {
    // Nobody clicks in this test, so the lesson can only finish by passing over the Cards state,
    // which would wait for a click.
    Resources::Override("Tutorials/Lesson", R"({"states": [
        {"name": "Start", "actions": [{"action": "StartTutorialCondition", "SignalTypesArray": ["Tutorial0100Signal"]}]},
        {"name": "Chest", "actions": [{"action": "OpenTutorialLootBox"}]},
        {"name": "Cards", "actions": [{"action": "WaitForClick"}]},
        {"name": "Conclusion", "actions": [{"action": "FinishTutorialConclusionAction"}, {"action": "FinishTutorial"}]}
    ]})");
    Boot();
    int orders = 0;
    Get<OpenTutorialLootBoxSignal>().AddListener(this, [&] { ++orders; });
    Play();
    EXPECT_EQ(orders, 1);
    // The lesson still waits one second after the order and has given up after two and a half, so
    // the limit on waiting lies between the two.
    StepSeconds(1);
    EXPECT_EQ(State(), "Chest");
    EXPECT_TRUE(Get<ui::IWindowsTutorialModel>().IsWindowsBlocked());

    StepSeconds(1.5);
    EXPECT_FALSE(Service().IsRunning());
    EXPECT_TRUE(Service().IsTutorialDone("Lesson"));
    EXPECT_FALSE(Get<ui::IWindowsTutorialModel>().IsWindowsBlocked());
    EXPECT_EQ(CurrentHost().Preferences().GetInt(kFtuePreference), 1);
    EXPECT_TRUE(Logs.Contains("No window opened; tutorial Lesson goes on at its end"));

    // A graph whose last state does not end it is ended all the same.
    Author("Needs", {R"({"action": "OpenBioPopup"})", R"({"action": "WaitForClick"})"});
    Reboot();
    Service().TryStartTutorial("Needs", false);
    StepSeconds(2.5);
    EXPECT_FALSE(Service().IsRunning());
    EXPECT_TRUE(Service().IsTutorialDone("Needs"));
}

}  // namespace
}  // namespace orbika::tutorial

#include "tutorial/core/tutorial_service.h"

namespace orbika::tutorial {
namespace {

class ConsoleMarksTest : public TutorialTest {
protected:
    // The marks are reached through the concrete service. The cast to a reference throws
    // std::bad_cast if something else is bound to the interface.
    TutorialService& Core() { return dynamic_cast<TutorialService&>(Service()); }
};

TEST_F(ConsoleMarksTest, MarksChangeTheServicesOwnListAtOnceAndANewAgainTutorialStarts) {
    Author("Other", {R"({"action": "WaitForClick"})"});
    BootWith({R"({"action": "WaitForClick"})"});
    Play();
    ASSERT_EQ(Service().CurrentTutorialId(), "Lesson");

    // Another tutorial is marked while this one holds the saves: the list is written all the same.
    Core().MarkCompleted("Other");
    EXPECT_EQ(Service().CurrentTutorialId(), "Lesson");
    EXPECT_EQ(SavedIds(), std::string(kGreetingsTutorialId) + " Other");

    // Marking the running lesson also stops it, while marking the other one above left it running.
    Core().MarkCompleted("Lesson");
    EXPECT_FALSE(Service().IsRunning());
    EXPECT_EQ(SavedIds(), std::string(kGreetingsTutorialId) + " Other Lesson");

    // Made new again, a tutorial whose machine is gone is loaded anew and starts.
    StepFrames();
    Core().MarkNotCompleted("Lesson");
    EXPECT_EQ(Service().CurrentTutorialId(), "Lesson");
    // The machine already stands in the first written step, so this start did not wait for the
    // trigger signal in the Start state.
    EXPECT_EQ(State(), "1");
    EXPECT_EQ(SavedIds(), std::string(kGreetingsTutorialId) + " Other");
}

}  // namespace
}  // namespace orbika::tutorial
