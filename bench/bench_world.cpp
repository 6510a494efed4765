/*
 * Steps host and world together by one fixed frame, and times such steps while counting this
 * thread's allocations.
 */
#include "bench_world.h"

namespace orbika::bench {

void BenchWorld::Step() {
    Host.Advance(kFrame);
    TheWorld.Step(kFrame);
}

void BenchWorld::MeasureFrames(benchmark::State& state, Frames frames) {
    constexpr int kSettlingFrames = 5;
    for (int frame = 0; frame < kSettlingFrames; ++frame) Step();

    // Read only after the settling frames, so that what starting up allocates stays out of the
    // count.
    const std::int64_t before = AllocationCount();
    for (auto _ : state) Step();
    const auto allocations = static_cast<double>(AllocationCount() - before);
    state.counters["allocations"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    if (frames == Frames::AllocateNothing && allocations > 0) state.SkipWithError("a steady frame allocated");
}

}  // namespace orbika::bench
