/*
 * Times the engine's basic costs: ten thousand spinning objects, the same arithmetic in a plain
 * loop, an empty frame, ten thousand idle objects, a thousand sleeping routines, and a signal with
 * four listeners. Both large scenes come from one template, and the plain loop lays out its nodes
 * in the same families, so that the figures can be compared. The benchmarks that step a world fail
 * if a settled frame allocates; the loop and the signal step none.
 */
#include "bench_world.h"
#include "engine/core/signal.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene.h"

namespace orbika::bench {
namespace {

// A family is a parent and its 99 children, so 100 families make the 10,000 objects in the
// benchmarks' names.
constexpr int kParents = 100;
constexpr int kChildrenEach = 99;
constexpr float kDegreesPerSecond = 90;

Vec3 PlaceOf(int index) { return {static_cast<float>(index), 0, 1}; }

template <class Behaviour>
void BuildFamilies() {
    for (int family = 0; family < kParents; ++family) {
        SceneObject& parent = SceneObject::Create("Parent");
        parent.SetLocalPosition(PlaceOf(family));
        parent.AddComponent<Behaviour>();
        for (int index = 0; index < kChildrenEach; ++index) {
            SceneObject& child = parent.AddChild("Child");
            child.SetLocalPosition(PlaceOf(index));
            child.AddComponent<Behaviour>();
        }
    }
}

class Spinner : public Component {
    void Update() override {
        // With frames of 1/60 s this adds 1.5 degrees a frame, so every object's rotation changes
        // each time.
        _degrees += kDegreesPerSecond * Time::Delta();
        GetObject().SetLocalRotation(glm::angleAxis(glm::radians(_degrees), kUp));
        benchmark::DoNotOptimize(GetObject().Position());
    }

    float _degrees = 0;
};

void SceneUpdate10k(benchmark::State& state) {
    BenchWorld world;
    BuildFamilies<Spinner>();
    world.MeasureFrames(state, Frames::AllocateNothing);
}
BENCHMARK(SceneUpdate10k)->Unit(benchmark::kMillisecond);

// The arithmetic of SceneUpdate10k without the scene: what the engine's cost is held against.
void PlainLoop10k(benchmark::State& state) {
    struct Node {
        int Parent;
        Vec3 Position;
        Vec3 Scale{1};
        float Degrees = 0;
        Mat4 InWorld;
    };
    std::vector<Node> nodes;
    for (int family = 0; family < kParents; ++family) {
        // The size before the push is the parent's own index: 0, 100, 200 and so on. An index
        // stays valid when the vector grows, where a pointer would not.
        const int parent = static_cast<int>(nodes.size());
        nodes.push_back({-1, PlaceOf(family)});
        for (int index = 0; index < kChildrenEach; ++index) nodes.push_back({parent, PlaceOf(index)});
    }

    for (auto _ : state) {
        for (Node& node : nodes) {
            node.Degrees += kDegreesPerSecond * static_cast<float>(BenchWorld::kFrame);
            Mat4 local = glm::mat4_cast(glm::angleAxis(glm::radians(node.Degrees), kUp));
            // Scaling the three axis columns and then writing the position into the fourth gives
            // translation times rotation times scale without further matrix products.
            for (int axis = 0; axis < 3; ++axis) local[axis] *= node.Scale[axis];
            local[3] = Vec4(node.Position, 1);
            // Parents stand before their children in the vector, so a child reads a matrix already
            // worked out in this pass.
            node.InWorld = node.Parent < 0 ? local : nodes[node.Parent].InWorld * local;
            benchmark::DoNotOptimize(Vec3(node.InWorld[3]));
        }
    }
}
BENCHMARK(PlainLoop10k)->Unit(benchmark::kMillisecond);

// The next two should cost next to nothing over this.
void EmptyFrame(benchmark::State& state) {
    BenchWorld world;
    SceneObject::Create("Alone");
    world.MeasureFrames(state, Frames::AllocateNothing);
}
BENCHMARK(EmptyFrame);

void IdleObjects10k(benchmark::State& state) {
    class Idle : public Component {};
    BenchWorld world;
    BuildFamilies<Idle>();
    world.MeasureFrames(state, Frames::AllocateNothing);
}
BENCHMARK(IdleObjects10k);

Routine SleepOnAndOn() {
    constexpr float kLongerThanAnyRun = 1e9f;
    // The wait is over 31 years of game time, so no routine wakes during a run.
    for (;;) co_await WaitSeconds(kLongerThanAnyRun);
}

void SleepingRoutines1k(benchmark::State& state) {
    BenchWorld world;
    for (int count = 0; count < 1000; ++count) world.StartRoutine(SleepOnAndOn());
    world.MeasureFrames(state, Frames::AllocateNothing);
}
BENCHMARK(SleepingRoutines1k);

void SignalWithFourListeners(benchmark::State& state) {
    struct Tally : Object {
        void Add(int amount) { Total += amount; }
        std::int64_t Total = 0;
    };
    BenchWorld world;
    Signal<int> signal;
    std::array<Tally, 4> tallies;
    for (Tally& tally : tallies) signal.AddListener(&tally, &Tally::Add);

    for (auto _ : state) signal.Dispatch(1);
    // Using a total after the loop keeps the compiler from dropping the additions as unused.
    benchmark::DoNotOptimize(tallies.back().Total);
}
BENCHMARK(SignalWithFourListeners);

}  // namespace
}  // namespace orbika::bench
