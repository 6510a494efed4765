#pragma once

#include "platform/folders.h"
#include "platform/host.h"
#include "platform/shell.h"

namespace orbika::platform {

// A host for tests and scenarios: time moves only when told to, and nothing leaves the machine.
// The temporary folder is a base so that it exists before the host and outlives it.
class TestHost : private TemporaryFolder, public Host {
public:
    // Without a data folder it uses a fresh temporary one. Its writes wait for the disk only if told to, and land
    // through the calls given, or the system's own.
    explicit TestHost(const std::string& dataFolder = {}, std::uint64_t seed = 1,
                      std::int64_t utcTicks = ManualClock::kDefaultUtcTicks, bool waitsForDisk = false,
                      const SystemCalls* calls = nullptr);

    void Advance(double seconds) { Clock().Advance(seconds); }
    ManualClock& Clock() { return static_cast<ManualClock&>(*_clock); }
    RecordingShell& Shell() { return static_cast<RecordingShell&>(*_shell); }

    void SetAssetsFolder(std::string folder) { _options.AssetsFolder = std::move(folder); }
    void SetSeed(std::uint64_t seed) { _options.Seed = seed; }
};

}  // namespace orbika::platform
