#pragma once

#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "platform/test_host.h"

namespace orbika::bench {

// How often the program has called operator new.
std::int64_t AllocationCount();

// A world on a hand-stepped host, which can own callbacks and routines.
class BenchWorld : public Object {
public:
    static constexpr double kFrame = 1.0 / 60;

    ~BenchWorld() override { Expire(); }

    void Step();
    // Lets everything start, then times one frame to an iteration and reports the allocations of each.
    void MeasureFrames(benchmark::State& state);

    platform::TestHost Host;
    World TheWorld{Host};
};

}  // namespace orbika::bench
