#include "bench_world.h"

namespace orbika::bench {

void BenchWorld::Step() {
    Host.Advance(kFrame);
    TheWorld.Step(kFrame);
}

void BenchWorld::MeasureFrames(benchmark::State& state) {
    constexpr int kSettlingFrames = 5;
    for (int frame = 0; frame < kSettlingFrames; ++frame) Step();

    const std::int64_t before = AllocationCount();
    for (auto _ : state) Step();
    const auto allocations = static_cast<double>(AllocationCount() - before);
    state.counters["allocations"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
}

}  // namespace orbika::bench
