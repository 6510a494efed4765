#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace orbika::platform {
class Files;
class Flusher;
}  // namespace orbika::platform

namespace orbika::test {

// A landing takes milliseconds, even on a loaded machine under the sanitizers: a wait for the writer that lasts longer
// than this is one that never ends, as a fault of the file layer can make it, and fails the run at once, naming the
// test, where it would hold the run to its limit.
inline constexpr std::chrono::seconds kMostWriterWait{30};
// The longest that one test of the file layer takes there, many times over (34 s under the sanitizers): one that takes
// longer waits for good elsewhere, as for a writer that never ends, and fails the run so.
inline constexpr std::chrono::seconds kMostTest{300};

// Files::WaitForWrites and Flusher::WaitFor, bounded so. The thread that waits can never be given back, so the run
// ends there.
void WaitForWrites(platform::Files& files);
bool WaitFor(platform::Flusher& flusher, const std::string& path);
// Whether the group lands before the writer's longest wait, as a retry of a held group lands it in the background.
bool WaitUntilLanded(const platform::Files& files, std::uint64_t group);

}  // namespace orbika::test
