#include "support/bounded_waits.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/files.h"
#include "platform/flusher.h"

namespace orbika::test {
namespace {

// Ends the run unless it is let go within `most`, saying what took so long.
class Watchdog {
public:
    Watchdog(std::chrono::seconds most, const char* what) : _thread([this, most, what] { Watch(most, what); }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(_mutex);
            _isDone = true;
        }
        _done.notify_all();
        _thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void Watch(std::chrono::seconds most, const char* what) {
        std::unique_lock lock(_mutex);
        if (_done.wait_for(lock, most, [this] { return _isDone; })) return;
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::fprintf(stderr, "%s.%s: %s for %lld s, and never will\n", test ? test->test_suite_name() : "?",
                     test ? test->name() : "?", what, static_cast<long long>(most.count()));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }

    std::mutex _mutex;
    std::condition_variable _done;
    bool _isDone = false;
    std::thread _thread;
};

constexpr const char* kWriterSilent = "the writer of the file layer has not answered";

// Every test of a binary that waits for the writer so is bounded too, for a wait elsewhere, as for the writer's end.
class TestWatchdog : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { _watchdog.emplace(kMostTest, "the test has not ended"); }
    void OnTestEnd(const testing::TestInfo&) override { _watchdog.reset(); }

    std::optional<Watchdog> _watchdog;
};

const bool kIsEachTestBounded = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new TestWatchdog);
    return true;
}();

}  // namespace

void WaitForWrites(platform::Files& files) {
    const Watchdog watchdog(kMostWriterWait, kWriterSilent);
    files.WaitForWrites();
}

bool WaitFor(platform::Flusher& flusher, const std::string& path) {
    const Watchdog watchdog(kMostWriterWait, kWriterSilent);
    return flusher.WaitFor(path);
}

bool WaitUntilLanded(const platform::Files& files, std::uint64_t group) {
    const auto giveUp = std::chrono::steady_clock::now() + kMostWriterWait;
    while (!files.HasLanded(group) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return files.HasLanded(group);
}

}  // namespace orbika::test
