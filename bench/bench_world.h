#pragma once

#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "platform/log.h"
#include "platform/test_host.h"

namespace orbika::bench {

// How often the program has called operator new.
std::int64_t AllocationCount();

// What a measured frame may do besides take time. A steady frame of the engine allocates nothing; the ctest
// `steady_frames` runs those benchmarks and fails on the error that an allocation raises.
enum class Frames { MayAllocate, AllocateNothing };

// A world on a hand-stepped host, which can own callbacks and routines.
class BenchWorld : public Object {
public:
    static constexpr double kFrame = 1.0 / 60;

    ~BenchWorld() override { Expire(); }

    void Step();
    // Lets everything start, then times one frame to an iteration and reports the allocations of each.
    void MeasureFrames(benchmark::State& state, Frames frames = Frames::MayAllocate);

    // Info lines, such as a save's, would bury the figures.
    LogSink Quiet{[](LogType type, std::string_view text) {
        if (type != LogType::Log) fmt::print(stderr, "{}\n", text);
    }};
    platform::TestHost Host;
    World TheWorld{Host};
};

}  // namespace orbika::bench
