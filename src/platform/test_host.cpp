#include "platform/test_host.h"

namespace orbika::platform {

TestHost::TestHost(const std::string& dataFolder, std::uint64_t seed)
    : Host({.DataFolder = dataFolder.empty() ? Path() : dataFolder, .Seed = seed}, std::make_unique<ManualClock>()) {}

}  // namespace orbika::platform
