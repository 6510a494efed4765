/*
 * Builds the test host on a preset clock and a recording shell, the very types that the header's
 * accessors cast back to.
 */
#include "platform/test_host.h"

namespace orbika::platform {
namespace {

std::unique_ptr<ManualClock> ClockSetTo(std::int64_t utcTicks) {
    auto clock = std::make_unique<ManualClock>();
    clock->SetUtcTicks(utcTicks);
    return clock;
}

}  // namespace

// Path() can be asked here, as TemporaryFolder is constructed before Host.
TestHost::TestHost(const std::string& dataFolder, std::uint64_t seed, std::int64_t utcTicks, bool waitsForDisk,
                   const SystemCalls* calls)
    : Host({.DataFolder = dataFolder.empty() ? Path() : dataFolder,
            .Seed = seed,
            .Isolated = true,
            .WaitsForDisk = waitsForDisk,
            .Calls = calls},
           ClockSetTo(utcTicks), std::make_unique<RecordingShell>()) {}

}  // namespace orbika::platform
