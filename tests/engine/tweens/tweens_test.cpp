/*
 * Drives tweens frame by frame, 60 frames to the second, and compares positions and callbacks with
 * what the timeline should have reached. The tests move one box, mostly at an even pace so that
 * values can be worked out from the time. Callbacks append letters to one string, whose content
 * shows both which of them ran and in what order. Tweens belong to a target or owner, and several
 * tests end them through it and not through their handles.
 */
#include "engine/tweens/tweens.h"

#include "engine/scene/scene_object.h"
#include "engine/tweens/ui_tweens.h"
#include "support/world_test.h"

namespace orbika {
namespace {

class TweensTest : public test::WorldTest {
public:
    // The callback is bound to the test object as its owner, so tweens made from it can be ended
    // with the test as the key.
    Callback<> Note(std::string text) {
        return {this, [this, text] { Notes += text; }};
    }
    Tween MoveTo(float x, float seconds) { return Tweens::MoveX(Box, x, seconds).SetEase(Ease::Linear); }
    float X() const { return Box->Position().x; }

    // Current is read when the routine runs up to its await, not when the tween ends, so the
    // handle may be reassigned afterwards.
    Routine NoteAfterCurrent() {
        co_await Current;
        Notes += "resumed";
    }

    Ref<SceneObject> Box = SceneObject::Create("Box");
    Tween Current;
    std::string Notes;
};

TEST_F(TweensTest, ReadsItsStartAfterTheDelayAndEndsExactly) {
    const Tween tween = MoveTo(0.3f, 1).SetDelay(0.5f).OnStart(Note("s")).OnComplete(Note("c")).OnKill(Note("k"));
    StepFrames(15);
    // Moved after 0.25 s, still inside the delay, so the tween must start from 10.3 and not from
    // 0.
    Box->SetPosition({10.3f, 0, 0});
    Box->SetActive(false);
    EXPECT_TRUE(tween.IsPlaying());
    StepFrames(45);
    // After 1 s in all, half of the move is done: halfway from 10.3 to 0.3 is 5.3. The inactive
    // box is moved all the same.
    EXPECT_NEAR(X(), 5.3f, 1e-3f);
    StepFrames(30);
    // Compared exactly, because the last step has to set the end value itself and not a rounded
    // sum.
    EXPECT_EQ(X(), 0.3f);
    EXPECT_EQ(Notes, "sck");

    // Calls on a finished tween, and on a handle that never had one, must do nothing.
    tween.Play().OnComplete(Note("again")).Kill(true);
    Tween().SetDelay(1).Append(tween).Complete();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(Notes, "sck");
}

TEST_F(TweensTest, SequencesPlaceTheirStepsAndCompleteThemInOrder) {
    const Tween late = Tweens::Scale(Box, 2, 1).OnComplete(Note("b"));
    const Tween sequence = Tweens::Sequence(this)
                               .Append(MoveTo(10, 1).OnComplete(Note("a")))
                               .Join(late)
                               .AppendInterval(1)
                               .Append(Tweens::Sequence(this).Append(MoveTo(0, 1)).AppendCallback(Note("d")))
                               .InsertCallback(2, Note("c"))
                               .OnComplete(Note("e"));
    // Set after joining and still counted: late ends at 0.5 + 1 = 1.5, the interval at 2.5 and the
    // nested sequence at 3.5.
    late.SetDelay(0.5f);
    EXPECT_FLOAT_EQ(sequence.Duration(), 3.5f);
    // Steps belong to their sequence, so ending the box's tweens does not take them out of it.
    Tweens::Kill(Box);
    StepFrames(60);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(Notes, "a");

    Tweens::Complete(this);
    // Completing runs what is left in timeline order: b at 1.5, c at 2, d at 3.5, then the
    // sequence's own e.
    EXPECT_EQ(Notes, "abcde");
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(Box->LocalScale(), Vec3(2));
}

TEST_F(TweensTest, LoopsRestartOrTurnBack) {
    const Tween endless =
        Tweens::Sequence(this).Append(MoveTo(10, 1)).AppendCallback(Note("x")).Append(MoveTo(4, 1)).SetLoops(-1);
    StepFrames(150);
    // A loop lasts 2 s, so 2.5 s is halfway through the second move to 10. It gives 5 because each
    // loop starts again from 0, not from the 4 where the last one ended.
    EXPECT_NEAR(X(), 5, 1e-3f);
    StepFrames(60);
    EXPECT_NEAR(X(), 7, 1e-3f);
    EXPECT_EQ(Notes, "xx");
    // An endless tween has no end to jump to and plays on; killing it with completion settles it
    // at the end of its loop.
    endless.Complete();
    EXPECT_TRUE(endless.IsPlaying());
    endless.Kill(true);
    EXPECT_EQ(X(), 4);

    Tweens::Sequence(this).Append(MoveTo(6, 1)).Append(MoveTo(16, 1)).SetLoops(2, LoopType::Yoyo);
    StepFrames(150);
    // The pass goes 4, 6, 16 in 2 s. Half a second into the way back lies midway between 16 and 6,
    // at 11, and the second loop ends where the first began.
    EXPECT_NEAR(X(), 11, 1e-3f);
    StepFrames(90);
    EXPECT_EQ(X(), 4);

    // Completing has to jump straight to the end, as walking through more than two billion loops
    // would not finish in useful time.
    MoveTo(9, 0.1f).SetLoops(INT32_MAX).Complete();
    EXPECT_EQ(X(), 9);
}

TEST_F(TweensTest, CallbacksMayEndOrReplaceTheirOwnTween) {
    // The callback uses Current, which is assigned only once the sequence is built; it works
    // because a sequence does not run before the next step.
    Current = Tweens::Sequence(this).AppendCallback(this, [this] { Current.Complete(); });
    Current.Append(MoveTo(1, 5)).AppendCallback(Note("a")).OnComplete(this, [this] {
        // Ends the tween that is completing right now. The single a shows that nothing runs twice,
        // and the replacement made in the same callback survives.
        Tweens::Kill(this, true);
        Current = Tweens::After(1, Note("b"));
    });
    StepFrames();
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(Notes, "a");
    StepFrames(60);
    EXPECT_EQ(Notes, "ab");

    Current = Tweens::Sequence(this).AppendCallback(this, [this] { Current.Kill(); }).AppendCallback(Note("never"));
    StepFrames();
    EXPECT_EQ(Notes, "ab");
}

TEST_F(TweensTest, ADeadTargetOrOwnerIsLeftAloneAndLetGo) {
    auto owner = std::make_shared<Object>();
    // The callback holds a copy, so a count of 1 at the end proves that the dead tween released
    // its callback.
    const auto held = std::make_shared<int>();
    const Tween orphan = Tweens::After(0.5f, owner.get(), [this, held] { Notes += "owner"; });
    MoveTo(1, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
    // The sequence belongs to the test and outlives the box: its step is dropped without its note,
    // and the callback after it still runs.
    Tweens::Sequence(this).Append(MoveTo(1, 1).OnComplete(Note("step"))).AppendCallback(Note("went on"));
    StepFrames(5);
    owner.reset();
    Box->DestroyImmediate();
    EXPECT_FALSE(orphan.IsActive());
    // A tween made for a destroyed target is inactive from the start, and From must cope with
    // that.
    EXPECT_FALSE(MoveTo(1, 1).From().IsActive());
    StepFrames(60);
    EXPECT_EQ(Notes, "went on");
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(TweensTest, AnExceptionEndsOnlyItsOwnTween) {
    const Tween faulty = Tweens::Value(0.0, 1, 1, this, [](double) { throw std::runtime_error("boom"); });
    // Created after the faulty tween and finished in the same frame, so the exception cannot have
    // stopped the rest of the update.
    MoveTo(1, 0);
    StepFrames();
    EXPECT_TRUE(Logs.Claim("boom"));
    EXPECT_FALSE(faulty.IsActive());
    EXPECT_EQ(X(), 1);
}

TEST_F(TweensTest, SpeedsAndClocks) {
    // With a speed base the 4 is units per second, so the way of 12 takes 3 s. After one second 8
    // remain, which double speed covers in the next.
    const Tween flight = MoveTo(12, 4).SetSpeedBased();
    StepFrames(60);
    EXPECT_NEAR(X(), 4, 1e-3f);
    flight.SetTimeScale(2);
    StepFrames(60);
    EXPECT_EQ(X(), 12);

    Time::SetScale(0);
    Tweens::After(0.5f, Note("scaled"));
    Tweens::After(0.5f, Note("r")).InRealTime().SetLoops(kEndlessLoops);
    Tweens::After(0.5f, Note("paused")).InRealTime().Pause();
    // 100 frames are about 1.67 s, enough for three loops of 0.5 s in real time, while the scaled
    // clock stands still.
    StepFrames(100);
    EXPECT_EQ(Notes, "rrr");
}

TEST_F(TweensTest, EffectsComeBackToRest) {
    Box->SetLocalEulerAngles({0, 350, 0});
    Tweens::PunchScale(Box, Vec3(0.5f), 0.25f, {.Vibrato = 1});
    Tweens::ShakePosition(Box, {10, 2, 0}, 0.35f, {.Vibrato = 100, .Snapping = true});
    Tweens::Rotate(Box, Vec3{0, 10, 0}, 0.2f).SetEase(Ease::Linear);
    StepFrames(6);
    EXPECT_GT(Box->LocalScale().x, 1.3f);
    EXPECT_EQ(X(), std::round(X()));
    // Halfway from 350 to 10 degrees the short way passes 360 and faces forward; the long way
    // would face backward there.
    EXPECT_NEAR(Box->Forward().z, 1, 1e-4f);
    // 26 frames are 0.43 s, past the longest effect of 0.35 s.
    StepFrames(20);
    EXPECT_EQ(Box->LocalScale(), Vec3(1));
    EXPECT_EQ(Box->Position(), Vec3(0));

    // From jumps to the given value at once and runs back to the value the box had, so completing
    // it restores 1.
    Tweens::Scale(Box, 0, 1).From();
    EXPECT_EQ(Box->LocalScale(), Vec3(0));
    Tweens::Kill(Box, true);
    EXPECT_EQ(Box->LocalScale(), Vec3(1));
}

TEST_F(TweensTest, ARectangleSharesItsObjectsTweensButAGroupDoesNot) {
    RectTransform& rect = RectTransform::Of(*Box);
    CanvasGroup& group = Box->AddComponent<CanvasGroup>();
    Tweens::AnchoredMoveY(rect, 40, 1);
    Tweens::Scale(Box, 2, 1);
    Tweens::Fade(group, 0, 1);
    // The rectangle and its object count as one target, so the scale completes too, while the
    // group's fade is kept under the group.
    Tweens::Complete(rect);
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(0, 40));
    EXPECT_EQ(Box->LocalScale(), Vec3(2));
    EXPECT_TRUE(Tweens::IsTweening(group));
}

TEST_F(TweensTest, ARoutineAwaitsTheTweenItWasGivenEvenIfTheHandleIsReused) {
    Current = MoveTo(1, 0.5f);
    StartRoutine(NoteAfterCurrent());
    Current = Tweens::Scale(Box, 2, 9);
    StepFrames(29);
    EXPECT_EQ(Notes, "");
    StepFrames(3);
    EXPECT_EQ(Notes, "resumed");
}

}  // namespace
}  // namespace orbika
