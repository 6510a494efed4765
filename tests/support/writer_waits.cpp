/*
 * Bounds the blocking waits for the file writer: a second thread lives as long as the call and
 * ends the whole process if the wait outlasts kMostWriterWait.
 */
#include "support/writer_waits.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/files.h"
#include "platform/flusher.h"

namespace orbika::test {
namespace {

// Ends the run unless it is let go within the most that a wait for the writer takes.
class Watchdog {
public:
    Watchdog() : _thread([this] { Watch(); }) {}
    ~Watchdog() {
        {
            // Set under the lock, so that the watching thread cannot miss it between testing the
            // flag and going to sleep.
            const std::lock_guard lock(_mutex);
            _isDone = true;
        }
        _done.notify_all();
        _thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void Watch() {
        std::unique_lock lock(_mutex);
        // Returns at once if the flag was set before this thread got here.
        if (_done.wait_for(lock, kMostWriterWait, [this] { return _isDone; })) return;
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::fprintf(stderr, "%s.%s: the writer of the file layer has not answered for %lld s, and never will\n",
                     test ? test->test_suite_name() : "?", test ? test->name() : "?",
                     static_cast<long long>(kMostWriterWait.count()));
        std::fflush(stderr);
        // Runs no destructors or exit handlers, which might wait on the same writer.
        std::_Exit(EXIT_FAILURE);
    }

    std::mutex _mutex;
    std::condition_variable _done;
    bool _isDone = false;
    // Declared last, so that the members it reads exist before it starts.
    std::thread _thread;
};

}  // namespace

void WaitForWrites(platform::Files& files) {
    const Watchdog watchdog;
    files.WaitForWrites();
}

bool WaitFor(platform::Flusher& flusher, const std::string& path) {
    const Watchdog watchdog;
    return flusher.WaitFor(path);
}

}  // namespace orbika::test
