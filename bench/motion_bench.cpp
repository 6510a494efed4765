/*
 * Times 40 animated figures of 12 joints, the building of one room's navigation surface, and 40
 * agents walking among 25 rooms. The figures' clip and graph are put in place as JSON text before
 * any Animator is added, and both navigation benchmarks furnish their rooms with the same
 * function. Only the figures fail if a settled frame allocates.
 */
#include <fmt/core.h>

#include "bench_world.h"
#include "engine/animation/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"

namespace orbika::bench {
namespace {

constexpr int kCrewSize = 40;

void AnimatedFigures40(benchmark::State& state) {
    constexpr int kJoints = 12;
    BenchWorld world;
    std::string tracks;
    for (int joint = 0; joint < kJoints; ++joint) {
        // Every joint but the first puts a comma before itself, which leaves none trailing in the
        // JSON. The doubled braces come out of fmt as single ones, and the key is the joint's
        // number, the name its child object gets below.
        tracks += fmt::format(R"({}"{}": {{"rx": [30, -30], "y": [0, 0.1, 0, 0.1]}})", joint ? "," : "", joint);
    }
    Resources::Override("Bench/Clips", R"({"walk": {"length": 1, "loop": true, "tracks": {)" + tracks + "}}}");
    Resources::Override("Bench/Graph", R"({"states": {"Walk": {"clip": "Bench/Clips/walk"}}})");
    for (int count = 0; count < kCrewSize; ++count) {
        SceneObject& figure = SceneObject::Create("Figure");
        for (int joint = 0; joint < kJoints; ++joint) figure.AddChild(std::to_string(joint));
        figure.AddComponent<Animator>("Bench/Graph");
    }
    world.MeasureFrames(state, Frames::AllocateNothing);
}
BENCHMARK(AnimatedFigures40)->Unit(benchmark::kMicrosecond);

NavSurface& BuildFurnishedRoom(Vec3 position) {
    SceneObject& room = SceneObject::Create("Room");
    room.SetPosition(position);
    room.AddComponent<NavFloor>(Vec3{14, 0, 14});
    for (const Vec3& corner : {Vec3{4, 0, 4}, Vec3{-4, 0, 4}, Vec3{4, 0, -4}, Vec3{-4, 0, -4}}) {
        room.AddComponent<NavObstacle>(Vec3{2, 2, 3}, corner);
    }
    // Rooms 14 wide stand 15 apart, so a gap of 1 lies between one's edge at 7 and the next one's
    // at 8; a link from 6.5 to 8.5 spans it. Two sides are enough, as the neighbours to the left
    // and behind bring their own links.
    for (const Vec3& side : {kRight, kForward}) room.AddComponent<NavLink>(side * 6.5f, side * 8.5f);
    NavSurface& surface = room.AddComponent<NavSurface>();
    surface.Build();
    return surface;
}

void BuildNavSurface(benchmark::State& state) {
    BenchWorld world;
    NavSurface& surface = BuildFurnishedRoom({});
    for (auto _ : state) surface.Build();
}
BENCHMARK(BuildNavSurface)->Unit(benchmark::kMillisecond);

// Each walks to and fro across a station of 25 rooms, and is told its destination every frame.
void WalkingAgents40(benchmark::State& state) {
    constexpr int kRoomsAcross = 5;
    constexpr float kRoomSize = 15;
    class Commuter : public Component {
    public:
        Commuter(NavAgent& agent, Vec3 home, Vec3 work) : _agent(agent), _from(home), _to(work) {}

    private:
        void Update() override {
            _agent.SetDestination(_to);
            if (_agent.RemainingDistance() == 0) std::swap(_from, _to);
        }

        NavAgent& _agent;
        Vec3 _from;
        Vec3 _to;
    };

    BenchWorld world;
    std::vector<Vec3> rooms;
    for (int index = 0; index < kRoomsAcross * kRoomsAcross; ++index) {
        // Index 7 has column 2 and, by whole division, row 1, which puts the room at (30, 0, 15).
        rooms.push_back(Vec3(index % kRoomsAcross, 0, index / kRoomsAcross) * kRoomSize);
        BuildFurnishedRoom(rooms.back());
    }
    for (int count = 0; count < kCrewSize; ++count) {
        SceneObject& walker = SceneObject::Create("Walker");
        walker.SetPosition(rooms[count % rooms.size()]);
        // The NavAgent is added while the arguments are evaluated, so it exists before the
        // Commuter that refers to it. Walker 3 starts in room 3 and works in room 22.
        walker.AddComponent<Commuter>(walker.AddComponent<NavAgent>(), walker.Position(),
                                      rooms[(count * 7 + 1) % rooms.size()]);
    }
    world.MeasureFrames(state);
}
BENCHMARK(WalkingAgents40)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orbika::bench
