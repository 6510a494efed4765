/*
 * Feeds JSON graphs to a step machine and checks which states it passes through, using an action
 * that writes its progress into a global string. Creating a machine enters no state yet; that
 * happens when frames are stepped or through Begin. The action type must be registered before a
 * graph naming it is parsed, so the fixture's constructor does it.
 */
#include "engine/steps/step_machine.h"

#include "engine/records/archive.h"
#include "engine/resources/resources.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/steps/step_graph.h"
#include "engine/steps/step_registry.h"
#include "support/world_test.h"

namespace orbika {
namespace {

struct Trace {
    std::string Text;
};

// Notes "+id" on entering and "-id" on leaving, and ends its step as its parameters say.
class Probe : public StepAction {
public:
    using StepAction::Finish;

    // These names are the JSON keys; a member outside this list, such as "Frame", makes the graph
    // fail to load.
    void Fields(Archive& a) override {
        a("Id", _id);
        a("Frames", _frames);
        a("Seconds", _seconds);
        a("Send", _send);
        a("Destroy", _destroy);
    }

private:
    void OnEnter() override {
        _framesLeft = ValueOf(_frames);
        // Finishing here does not leave the state at once, so the "+" noted next still precedes
        // the "-".
        if (_framesLeft == 0) Finish();
        Global<Trace>().Text += "+" + _id;
        if (_seconds > 0) StartRoutine(FinishLater());
        if (_destroy) Machine().GetObject().DestroyImmediate();
        SendEvent(_send);
    }

    void OnUpdate() override {
        // A count of 3 finishes on the third update. From 0 or -1 the count moves away from zero,
        // so no update finishes the step.
        if (--_framesLeft == 0) Finish();
    }

    void OnExit() override { Global<Trace>().Text += "-" + _id; }

    Routine FinishLater() {
        co_await WaitSeconds(_seconds);
        Global<Trace>().Text += "!" + _id;
        // The state may have been left by now; the machine then ignores this finish.
        Finish();
    }

    std::string _id;
    StepInt _frames;
    float _seconds = 0;
    std::string _send;
    bool _destroy = false;
    int _framesLeft = 0;
};

class StepMachineTest : public test::WorldTest {
protected:
    StepMachineTest() { Global<StepRegistry>().AddActions<Probe>(); }

    static StepMachine& Make(const char* json) { return StepMachine::Create(StepGraph::Parse("T", Json::Parse(json))); }
    static std::string TakeTrace() { return std::exchange(Global<Trace>().Text, ""); }
};

TEST_F(StepMachineTest, GoesOnWhenEveryActionHasFinished) {
    StepMachine& machine = Make(R"({"variables": {"Wait": 3}, "states": [
        {"name": "A", "actions": [{"action": "Probe", "Id": "a", "Frames": "Wait"}, {"action": "Probe", "Id": "b"}]},
        {"name": "Empty"},
        {"name": "C", "actions": [{"action": "Probe", "Id": "c"}]},
        {"name": "D", "actions": [{"action": "Probe", "Id": "d"}]}]})");
    EXPECT_EQ(TakeTrace(), "");

    StepFrames(2);
    EXPECT_EQ(TakeTrace(), "+a+b");

    StepFrames(5);
    // The action a holds the state although b finished on entering. D has no state after it, so it
    // stays active with its action finished, and no "-d" follows.
    EXPECT_EQ(TakeTrace(), "-a-b+c-c+d");
    EXPECT_EQ(machine.ActiveStateName(), "D");
}

TEST_F(StepMachineTest, AnEventIsFollowedAtOnceAndLateFinishesAreIgnored) {
    StepMachine& machine = Make(R"({"states": [
        {"name": "A", "transitions": {"JUMP": "C", "FINISHED": "B"}, "actions": [
            {"action": "Probe", "Id": "slow", "Frames": -1, "Seconds": 1},
            {"action": "Probe", "Id": "jump", "Send": "JUMP"},
            {"action": "Probe", "Id": "never"}]},
        {"name": "B", "transitions": {}},
        {"name": "C", "transitions": {"FINISHED": "B"}, "actions": [{"action": "Probe", "Id": "c", "Frames": -1}]}]})");

    StepSeconds(2);
    machine.SendEvent("UNKNOWN");
    // The jump leaves A before "never" is entered. The timer of "slow" still fires during C, but
    // does not set off C's own FINISHED transition.
    EXPECT_EQ(TakeTrace(), "+slow+jump-slow-jump+c!slow");
    EXPECT_EQ(machine.ActiveStateName(), "C");

    // C holds the last action in the graph, so back() is its probe. A finish from the active state
    // moves on without another frame.
    static_cast<Probe*>(machine.AllActions().back())->Finish();
    EXPECT_EQ(machine.ActiveStateName(), "B");
}

TEST_F(StepMachineTest, AnActionMayDestroyItsMachine) {
    // With the machine alive, the sent event would lead on to B. Destruction prevents that and
    // also ends the timer, so neither "+b" nor "!a" appears, yet the action is still left once.
    const Ref<StepMachine> machine = Make(R"({"states": [
        {"name": "A", "actions": [{"action": "Probe", "Id": "a", "Seconds": 1, "Destroy": true, "Send": "FINISHED"}]},
        {"name": "B", "actions": [{"action": "Probe", "Id": "b"}]}]})");

    StepSeconds(2);

    EXPECT_EQ(TakeTrace(), "+a-a");
    EXPECT_FALSE(machine);
}

TEST_F(StepMachineTest, ALoopThatNeverWaitsIsAFault) {
    // A has no actions, so it finishes on entry and leads straight back to itself.
    Make(R"({"states": [{"name": "A", "transitions": {"FINISHED": "A"}}]})").Begin();

    EXPECT_TRUE(Logs.Claim("loops without waiting"));
}

TEST_F(StepMachineTest, AFlawedGraphIsReportedAndCostsNoOther) {
    const std::pair<const char*, const char*> flawed[] = {
        {R"({"states": [{"name": "A", "actions": [{"action": "Probe", "Frame": 1}]}]})",
         "states[0].actions[0].Frame: unknown member"},
        {R"({"states": [{"name": "A", "actions": [{"action": "Poke"}]}]})", "there is no action \"Poke\""},
        {R"({"states": [{"name": "A", "transitions": {"GO": "B"}}]})", "transitions.GO: there is no state \"B\""},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "another state has this name"},
        {"", "a graph needs a state"},
    };
    // GOOD stays in place while each round replaces BAD, so one graph must load every time.
    Resources::Override("Graphs/GOOD", R"({"states": [{"name": "A"}]})");
    for (const auto& [json, message] : flawed) {
        Resources::Override("Graphs/BAD", json);

        const std::vector<StepGraph> graphs = StepGraph::LoadAll("Graphs");

        ASSERT_EQ(graphs.size(), 1u);
        EXPECT_EQ(graphs[0].Name, "GOOD");
        EXPECT_TRUE(Logs.Claim(message)) << message;
    }
}

}  // namespace
}  // namespace orbika
