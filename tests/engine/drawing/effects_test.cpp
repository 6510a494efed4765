/*
 * Steps simulated time and checks how many particles live, where they are, and how long a trail
 * is. Nothing is drawn; the tests read the components' own state. The fixture supplies one
 * emitter, to which each test adds its effect.
 */
#include "engine/drawing/effects/particle_system.h"
#include "engine/drawing/effects/ribbons.h"
#include "engine/scene/scene_object.h"
#include "support/world_test.h"

namespace orbika {
namespace {

class WorldEffectsTest : public test::WorldTest {
protected:
    SceneObject& Emitter = SceneObject::Create("Emitter");
};

TEST_F(WorldEffectsTest, AOneShotPlaysWithItsChildrenAndRunsOut) {
    // The burst comes at the start and lives one second, so five particles remain at 0.5 seconds
    // and none at 1.1, long after the 0.2 second duration.
    const ParticleSettings burst{.PlaysOnEnable = false, .Loops = false, .Duration = 0.2f, .Burst = 5, .Lifetime = 1};
    auto& system = Emitter.AddComponent<ParticleSystem>(burst);
    auto& child = Emitter.AddChild("Child").AddComponent<ParticleSystem>(burst);
    StepFrames(2);
    EXPECT_FALSE(system.IsPlaying());

    // Playing the parent must start the child as well.
    system.Play();
    StepSeconds(0.5);
    EXPECT_EQ(system.Particles().size(), 5u);
    EXPECT_EQ(child.Particles().size(), 5u);
    StepSeconds(0.6);
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(WorldEffectsTest, PauseHoldsParticlesAndStopLetsThemRunOut) {
    auto& system = Emitter.AddComponent<ParticleSystem>(ParticleSettings{.Rate = 10, .Lifetime = 2});
    // Ten a second for 1.05 seconds gives ten particles; the extra 0.05 keeps the count away from
    // the edge of a step.
    StepSeconds(1.05);
    system.Pause();
    StepSeconds(5);
    EXPECT_EQ(system.Particles().size(), 10u);

    system.Play();
    // Resuming first lets the particles age again, while stopping ends only the emission.
    system.Stop();
    StepSeconds(0.5);
    EXPECT_EQ(system.Particles().size(), 10u);
    StepSeconds(2);
    EXPECT_TRUE(system.Particles().empty());
}

TEST_F(WorldEffectsTest, ParticlesStayInTheWorldUntilGivenAnotherSpace) {
    auto& system = Emitter.AddComponent<ParticleSystem>(ParticleSettings{.Speed = 0, .FollowsEmitter = false});
    system.Emit(1);
    Emitter.SetPosition({10, 0, 0});
    EXPECT_EQ(system.WorldBounds().Center(), Vec3(0));

    SceneObject& carrier = SceneObject::Create("Carrier");
    carrier.SetPosition({0, 5, 0});
    system.SetSimulationSpace(carrier);
    carrier.SetPosition({0, 7, 0});
    // The carrier moved from 5 to 7 after the change of space, so the particle follows by 2 and
    // not by 7.
    EXPECT_EQ(system.WorldBounds().Center(), Vec3(0, 2, 0));
}

TEST_F(WorldEffectsTest, ATrailCoversItsLifetimeAndFadesWhenSwitchedOff) {
    auto& trail = Emitter.AddComponent<TrailRenderer>(RibbonStyle{}, 0.5f);
    for (int frame = 0; frame < 120; ++frame) {
        Emitter.Translate({0.25f, 0, 0});
        StepFrames();
    }
    EXPECT_EQ(trail.Points.front(), Emitter.Position());
    // Half a second is 30 frames at 60 a second, and 30 steps of 0.25 make 7.5; the tolerance
    // allows about two steps.
    EXPECT_NEAR(trail.Points.front().x - trail.Points.back().x, 7.5f, 0.6f);

    trail.Emitting = false;
    // Just over the trail's 0.5 second lifetime, so its last point has expired.
    StepSeconds(0.6);
    EXPECT_TRUE(trail.Points.empty());
}

}  // namespace
}  // namespace orbika
