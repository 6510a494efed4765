/*
 * Runs small coroutines that append letters to a string and compares it after a set number of
 * frames, so both the order and the timing of resumptions are checked. The routines write to the
 * trace of the component they belong to, which can be read only while its object lives.
 */
#include "engine/routines/routine.h"

#include "engine/scene/scene_object.h"
#include "support/world_test.h"

namespace orbika {
namespace {

struct Runner : Component {
    Routine Mark(char letter, TimedWait wait) {
        co_await wait;
        Trace += letter;
    }
    Routine Nest() {
        Trace += '(';
        co_await Mark('i', NextFrame());
        co_await WaitUntil([&] { return MayGoOn; });
        Trace += ')';
    }
    Routine ReplaceSelf() {
        co_await NextFrame();
        // The stop takes in the running routine too, but its body goes on to the next co_await and
        // never returns from it. The successor must be started after the stop, or it would end as
        // well.
        StopAllRoutines();
        StartRoutine(Mark('s', NextFrame()));
        Trace += 'r';
        co_await NextFrame();
        Trace += 'X';
    }
    Routine Throw() {
        co_await NextFrame();
        throw std::runtime_error("inner failure");
    }
    Routine AwaitFailure() {
        co_await Throw();
        Trace += 'X';
    }

    std::string Trace;
    bool MayGoOn = false;
};

struct RoutineTest : test::WorldTest {
    Runner& Subject = SceneObject::Create("Runner").AddComponent<Runner>();
};

}  // namespace

TEST_F(RoutineTest, WaitsFollowTheirClocks) {
    Time::SetScale(2);
    Subject.StartRoutine(Subject.Mark('r', WaitRealSeconds(0.2f)));
    Subject.StartRoutine(Subject.Mark('s', WaitSeconds(0.2f)));
    Subject.StartRoutine(Subject.Mark('e', EndOfFrame()));
    Subject.StartRoutine(Subject.Mark('0', WaitSeconds(0)));
    StepFrames(5);
    EXPECT_EQ(Subject.Trace, "0e");
    StepFrames(1);
    EXPECT_EQ(Subject.Trace, "0es");
    StepFrames(6);
    EXPECT_EQ(Subject.Trace, "0esr");
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndOrFailTogether) {
    const RoutineHandle handle = Subject.StartRoutine(Subject.Nest());
    // The inner exception ends the awaiting routine too, so no 'X' appears, while Nest beside it
    // runs on.
    Subject.StartRoutine(Subject.AwaitFailure());
    StepFrames(3);
    EXPECT_EQ(Subject.Trace, "(i");
    Subject.MayGoOn = true;
    StepFrames();
    EXPECT_EQ(Subject.Trace, "(i)");
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(Logs.Claim("inner failure"));
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndStartItsSuccessor) {
    Subject.StartRoutine(Subject.ReplaceSelf());
    StepFrames(4);
    EXPECT_EQ(Subject.Trace, "rs");
}

TEST_F(RoutineTest, RoutinesEndWithTheirHostOrTheirOwnObject) {
    Subject.StartRoutine(Subject.Mark('X', NextFrame()));
    Subject.GetObject().SetActive(false);
    Subject.GetObject().SetActive(true);
    StepFrames(2);
    EXPECT_EQ(Subject.Trace, "");

    // The fixture hosts this routine, but its body uses Subject. MayGoOn stays false, so it cannot
    // finish by itself and only the object's destruction ends it.
    const RoutineHandle hostedElsewhere = StartRoutine(Subject.Nest());
    Subject.GetObject().DestroyImmediate();
    StepFrames(2);
    EXPECT_FALSE(hostedElsewhere.IsRunning());
}

TEST_F(RoutineTest, SteppingByHandIgnoresWaitsAndNestedRoutines) {
    // Step one writes '(' and stops at Mark, which is not run; step two stops at WaitUntil; step
    // three passes it with the flag unset, writes ')' and returns false, hence two dots.
    Routine routine = Subject.Nest();
    while (routine.StepByHand()) Subject.Trace += '.';
    EXPECT_EQ(Subject.Trace, "(..)");
}

}  // namespace orbika
