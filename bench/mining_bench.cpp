/*
 * Times frames of a world in which 6, 12 or 24 shuttles fly between a point and a pad of their
 * own. Each shuttle is configured, activated and given a pilot, then handed to an object that
 * chains its two completion events: the end of mining starts the unloading, and the end of
 * unloading starts the mining again. The trips thus keep themselves going while the world is
 * stepped.
 */
#include "bench_world.h"
#include "engine/drawing/camera.h"
#include "engine/scene/scene_object.h"
#include "mining/api/configs.h"
#include "mining/asteroids/interaction_location.h"
#include "mining/content/mining_content.h"
#include "mining/shuttles/shuttle_states.h"
#include "mining/shuttles/space_shuttle_view.h"

namespace orbika::bench {
namespace {

using mining::InteractionLocation;
using mining::SpaceShuttleView;

// Sends one shuttle round and round between its asteroid point and its pad, as a fleet with a pilot does.
class RoundTrips : public Object {
public:
    RoundTrips(SpaceShuttleView& shuttle, InteractionLocation& point, InteractionLocation& pad)
        : _shuttle(shuttle), _point(point), _pad(pad) {
        _shuttle->OnMiningComplete.Add(this, [this] { _shuttle->UnloadAt(*_pad); });
        _shuttle->OnUnloadingComplete.Add(this, [this] { Mine(); });
        // Comes after both listeners are added, so that the first completion finds someone to act
        // on it.
        Mine();
    }

private:
    void Mine() {
        _shuttle->AsteroidSpotLocation = Ref<mining::IInteractionLocation>(_point.Get());
        _shuttle->LoadAt({});
    }

    Ref<SpaceShuttleView> _shuttle;
    Ref<InteractionLocation> _point;
    Ref<InteractionLocation> _pad;
};

mining::SpaceShuttleConfig OneLevel() {
    mining::SpaceShuttleConfig config;
    config.ShuttleConfigs = {{1, 10, 4, 4, 20, 150}};
    return config;
}

// Shuttles on their trips, with their bars, clouds, jets and animators: the shuttles' share of a frame.
void ShuttlesAtWork(benchmark::State& state) {
    BenchWorld world;
    SceneObject& eye = SceneObject::Create("Camera");
    eye.SetTag(Camera::kMainTag);
    eye.AddComponent<Camera>();
    mining::RegisterShuttleStateBehaviours();
    const mining::SpaceShuttleConfig config = OneLevel();
    // Held by pointer because the listeners capture the address of their RoundTrips, which must
    // not move as the vector grows.
    std::vector<std::shared_ptr<RoundTrips>> trips;
    for (int i = 0; i < state.range(0); ++i) {
        // Lanes lie 6 apart: shuttle 2 flies along x = 12, between its pad at z = 0 and its point
        // at z = 60.
        const float x = static_cast<float>(i) * 6;
        auto& point = SceneObject::Create("Point").AddComponent<InteractionLocation>();
        point.GetObject().SetPosition({x, 0, 60});
        auto& pad = SceneObject::Create("Pad").AddComponent<InteractionLocation>();
        pad.GetObject().SetPosition({x, 0, 0});
        SceneObject& object = Instantiate(mining::ShuttleTemplate());
        auto& shuttle = *object.GetComponent<SpaceShuttleView>();
        shuttle.Init(config, {});
        shuttle.SaveData = std::make_shared<mining::SpaceShuttleSaveData>(0, "bench", 1);
        object.SetActive(true);
        shuttle.SetPilotAssigned(true);
        trips.push_back(std::make_shared<RoundTrips>(shuttle, point, pad));
    }
    world.MeasureFrames(state);
}
BENCHMARK(ShuttlesAtWork)->Arg(6)->Arg(12)->Arg(24)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orbika::bench
