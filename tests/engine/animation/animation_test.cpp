/*
 * Steps a small figure of hips and a leg through clips, state graphs, root motion, a mixer and a
 * timeline, and checks joint positions and the order of events. The fixture puts the clips and
 * graphs in place as resource overrides before a test adds a component that loads them by path.
 * Clip events and state changes append to one shared text, which NotesOf takes and empties after
 * its frames, so an expectation sees just the notes since the last call. The counts rest on 60
 * frames to a second.
 */
#include "engine/animation/animator.h"
#include "engine/animation/animator_graph.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/timeline.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "support/world_test.h"

namespace orbika {
namespace {

// Values are offsets from a joint's rest, so with the hips resting at 10, low holds them at 9 and
// high at 11. A list spreads its keys evenly: walk loops, so its -90 lies at 0.5 s and the way
// back to 90 fills the rest, while rise ends on its last key.
constexpr const char* kClips = R"({
    "low": {"length": 1, "tracks": {"hips": {"y": -1}}},
    "high": {"length": 2, "tracks": {"hips": {"y": 1}}},
    "walk": {"length": 1, "loop": true, "tracks": {"leg": {"rx": [90, -90]}}, "events": {"0": "L", "0.5": "R"}},
    "rise": {"length": 1, "tracks": {"hips": {"y": [0, 4], "linear": true}, "leg": {"active": {"0": false, "0.5": true}}},
             "events": {"1": "End"}},
    "stride": {"length": 1, "loop": true, "tracks": {"hips": {"z": {"0": 0, "1": 2}, "y": 0.5, "linear": true}}}
})";

constexpr const char* kStrideGraph =
    R"({"clips": "Test/Clips", "body": "hips", "states": {"Stride": {"clip": "stride"}}})";

// Pick is an index into Idle's two clips. Dead has no condition for leaving, so it gives way to
// Idle when its clip ends.
constexpr const char* kGraph = R"({
    "clips": "Test/Clips", "body": "hips", "fade": 0,
    "parameters": {"Go": false, "Pick": 0, "Pace": 1, "Die": "trigger"},
    "states": {
        "Idle": {"clip": ["low", "high"], "variant": "Pick", "behaviours": {"name": "Noting", "pick": 1},
                 "next": [{"to": "Walk", "if": ["Go", "Pace > 0.5"], "fade": 0.5}]},
        "Walk": {"clip": "walk", "speed": "Pace", "behaviours": "Noting", "next": {"to": "Idle", "if": "!Go", "after": 2}},
        "Dead": {"clip": "low", "behaviours": "Noting", "next": {"to": "Idle"}}
    },
    "any": {"to": "Dead", "if": "Die", "except": "Walk"}
})";

struct AnimationNotes {
    std::string Text;
    std::function<void(Animator&)> OnExit;
};

class Noting : public StateBehaviour {
public:
    explicit Noting(const Json& settings) : _pick(settings.GetInt("pick")) {}

    void OnStateEnter(Animator& animator, const StateInfo& state) override {
        Global<AnimationNotes>().Text += fmt::format("+{}", state.Name);
        // Set on entry, this still decides the clip of the state being entered: with 1, Idle plays
        // high.
        animator.SetInteger("Pick", _pick);
    }
    void OnStateExit(Animator& animator, const StateInfo& state) override {
        Global<AnimationNotes>().Text += fmt::format("-{}", state.Name);
        // The hook comes last because it may destroy the animator; nothing may touch it
        // afterwards.
        if (Global<AnimationNotes>().OnExit) Global<AnimationNotes>().OnExit(animator);
    }

private:
    int _pick;
};

class AnimationTest : public test::WorldTest {
public:
    AnimationTest() {
        Resources::Override("Test/Clips", kClips);
        Resources::Override("Test/Graph", kGraph);
        Resources::Override("Test/Stride", kStrideGraph);
        StateBehaviours::Register<Noting>("Noting");
        Hips.SetLocalPosition({0, 10, 0});
    }

    template <class Player>
    Player& Add(std::string_view path) {
        Player& player = Figure.AddComponent<Player>(path);
        player.OnEvent.Add(this, [](std::string_view name) { Global<AnimationNotes>().Text += name; });
        return player;
    }

    std::string NotesOf(int frames) {
        StepFrames(frames);
        return std::exchange(Global<AnimationNotes>().Text, {});
    }
    float Height() const { return Hips.LocalPosition().y; }

    SceneObject& Figure = SceneObject::Create("Figure");
    SceneObject& Hips = Figure.AddChild("hips");
    SceneObject& Leg = Hips.AddChild("leg");
};

TEST_F(AnimationTest, ClipsMoveJointsFromTheirRestAndRaiseEachEventOnce) {
    ClipPlayer& player = Add<ClipPlayer>("Test/Clips/rise");
    player.AddClip(Clip::Load("Test/Clips/walk"));
    EXPECT_EQ(NotesOf(15), "");
    EXPECT_NEAR(Height(), 11, 1e-3f);
    EXPECT_FALSE(Leg.IsActiveSelf());
    EXPECT_EQ(NotesOf(90), "End");
    EXPECT_EQ(Height(), 14);
    EXPECT_FALSE(player.IsPlaying());

    EXPECT_FALSE(player.Play("run"));
    EXPECT_TRUE(player.Play("walk"));
    // 1.75 s of a loop of one second pass the events at 0, 0.5, 1 and 1.5.
    EXPECT_EQ(NotesOf(105), "LRLR");
    EXPECT_EQ(Height(), 10);
    EXPECT_NEAR(Leg.Up().y, 1, 1e-3f);  // halfway from the last key back to the first

    // The track must find the new leg by its name. At 2 s the loop is back at its first key, 90
    // degrees, which tips the leg's up to z.
    Leg.DestroyImmediate();
    SceneObject& newLeg = Hips.AddChild("leg");
    StepFrames(15);
    EXPECT_NEAR(newLeg.Up().z, 1, 1e-3f);
}

TEST_F(AnimationTest, TransitionsFollowConditionsTimesAndTriggers) {
    Animator& animator = Add<Animator>("Test/Graph");
    animator.SetBool("Unknown", true);
    animator.SetFloat("Pace", 2);
    EXPECT_EQ(NotesOf(5), "+Idle");
    EXPECT_EQ(animator.BodyPosition().y, 11);  // the variant that the behaviour picked

    animator.SetBool("Go", true);
    EXPECT_EQ(NotesOf(1), "-Idle+Walk");
    EXPECT_FLOAT_EQ(animator.CurrentState().Length, 0.5f);
    animator.SetBool("Go", false);
    // The rule for Die excepts Walk, so the trigger stays set until Idle takes it.
    animator.SetTrigger("Die");
    EXPECT_EQ(NotesOf(14), "L");
    // 15 frames are half of the 0.5 s fade, so the hips are halfway from 11 to 10.
    EXPECT_NEAR(Height(), 10.5f, 1e-3f);
    // The 2 in Walk's rule counts runs of its clip, 1 s in all at this pace, so Walk plays out
    // although Go is already false.
    EXPECT_EQ(NotesOf(50), "RLR-Walk+IdleL-Idle+Dead");
    EXPECT_FALSE(animator.GetBool("Die"));
    EXPECT_EQ(NotesOf(70), "-Dead+Idle");
}

TEST_F(AnimationTest, RootMotionTakesTheFigureAlongAndLeavesTheBodyAboveIt) {
    Figure.SetLocalRotation(Euler(0, 90, 0));
    Animator& animator = Add<Animator>("Test/Stride");
    animator.ApplyRootMotion = true;
    // Two and a half strides of 2, in the figure's forward, which is turned to the side; the starts over lose nothing
    // but the frame at which they happen.
    StepSeconds(2.5);
    EXPECT_NEAR(Figure.LocalPosition().x, 5, 0.2f);
    EXPECT_NEAR(Figure.LocalPosition().z, 0, 1e-3f);
    EXPECT_FLOAT_EQ(Hips.LocalPosition().z, 0);
    EXPECT_FLOAT_EQ(Height(), 10.5f);

    animator.ApplyRootMotion = false;
    const Vec3 stopped = Figure.LocalPosition();
    StepSeconds(0.25);
    EXPECT_EQ(Figure.LocalPosition(), stopped);
    // Without root motion the body carries the offset itself: 0.75 of a stride of 2.
    EXPECT_NEAR(Hips.LocalPosition().z, 1.5f, 0.05f);
}

TEST_F(AnimationTest, DisablingPausesAnAnimatorAndDeactivatingRestartsIt) {
    Animator& animator = Add<Animator>("Test/Graph");
    EXPECT_TRUE(animator.Play("Dead"));
    EXPECT_EQ(NotesOf(1), "+Dead");
    animator.SetEnabled(false);
    // Dead's clip lasts 60 frames, so a machine still running would have moved on to Idle.
    EXPECT_EQ(NotesOf(120), "");
    animator.SetEnabled(true);
    EXPECT_EQ(NotesOf(1), "");
    Figure.SetActive(false);
    Figure.SetActive(true);
    EXPECT_EQ(NotesOf(1), "+Idle");
}

TEST_F(AnimationTest, ABehaviourMaySwapTheGraphOrDestroyTheFigure) {
    Animator& animator = Add<Animator>("Test/Graph");
    Global<AnimationNotes>().OnExit = [](Animator& it) { it.SetGraph(AnimatorGraphPtr()); };
    animator.SetTrigger("Die");
    // Taking the notes here, unread, lets the next check start empty. With no graph left the hips
    // return to their rest.
    NotesOf(3);
    EXPECT_EQ(Height(), 10);

    animator.SetGraph("Test/Graph");
    Global<AnimationNotes>().OnExit = [](Animator& it) { it.GetObject().DestroyImmediate(); };
    animator.SetTrigger("Die");
    // The figure is gone before Dead is entered, so no reference to it or its joints may be used
    // from here on.
    EXPECT_EQ(NotesOf(3), "+Idle-Idle");
}

TEST_F(AnimationTest, TheMixerLaysAClipOverTheMachineForItsDuration) {
    ClipMixer& mixer = Add<Animator>("Test/Graph").Mixer;
    mixer.SetClip(Clip::Load("Test/Clips/low"));
    mixer.SetDuration(2);
    mixer.MachineWeight = 0.25f;
    StepFrames(200);
    // A quarter of high's +1 and three quarters of low's -1 make -0.5.
    EXPECT_FLOAT_EQ(Height(), 9.5f);
    // 200 frames exceed the duration of 2 s, but its time runs only from Play.
    EXPECT_FALSE(mixer.IsDone());

    mixer.OnPrepareFrame.Add(this, [&] {
        if (mixer.IsDone()) mixer.SetClip(nullptr);
    });
    mixer.Play();
    StepFrames(119);
    EXPECT_TRUE(mixer.HasClip());
    StepFrames(3);
    EXPECT_EQ(Height(), 11);
}

TEST_F(AnimationTest, ATimelineCuesItsActorsAndPutsThemBack) {
    Resources::Override("Test/Scene", R"({"length": 2, "tracks": {"hips": {"y": 5}}, "events": {"0.5": "Boom"},
                                          "cues": [{"at": 1.25, "actor": "hips", "clip": "Test/Clips/walk"}]})");
    TimelinePlayer& player = Add<TimelinePlayer>("Test/Scene");
    player.OnStopped.Add(this, [&] {
        Global<AnimationNotes>().Text += "Stopped";
        // Stopping again from within the notice must not raise a second one.
        player.Stop();
    });
    player.Stop();
    player.Play();
    // The cue at 1.25 s falls on frame 75, and walk's event at its start comes with it.
    EXPECT_EQ(NotesOf(76), "BoomL");
    EXPECT_EQ(Height(), 15);
    EXPECT_GT(Leg.Up().z, 0.99f);
    // Walk's R follows 0.5 s after the cue; the timeline ends at 2 s, before the next L would come
    // at 2.25 s.
    EXPECT_EQ(NotesOf(60), "RStopped");
    EXPECT_EQ(Height(), 10);
    EXPECT_EQ(Leg.Up(), kUp);
}

TEST_F(AnimationTest, MalformedGraphsAreReportedWithTheirPlace) {
    // The third graph writes clips where a state takes clip: an unknown key is reported, not
    // passed over.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"states": {"A": {"next": {"to": "B"}}}})", "Test/Bad.json: states.A.next.to"},
        {R"({"states": {"A": {"next": {"to": "A", "if": "Go"}}}})", "no parameter \"Go\""},
        {R"({"states": {"A": {"clips": "walk"}}})", "states.A.clips"},
        {R"({"states": {}})", "at least one state"},
    };
    for (const auto& [text, report] : cases) {
        Resources::Override("Test/Bad", text);
        EXPECT_FALSE(AnimatorGraph::Load("Test/Bad"));
        EXPECT_TRUE(Logs.Claim(report)) << report;
    }
}

}  // namespace
}  // namespace orbika
