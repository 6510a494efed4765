#include "support/bounded_waits.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

#include <fmt/core.h>

#include "platform/files.h"
#include "platform/flusher.h"

namespace orbika::test {
namespace {

using Clock = std::chrono::steady_clock;

// What a file of /proc tells of a process, read at once; nothing once the process has gone, as it may at any moment.
std::string ReadOf(long pid, const char* what) {
    std::string text;
    const int file = open(fmt::format("/proc/{}/{}", pid, what).c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return text;
    char buffer[4096];
    for (ssize_t got = 0; (got = read(file, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
    close(file);
    return text;
}

// A process's state (R, S, Z for one that has ended and waits to be reaped, ...) and its parent, as the system tells
// them now.
struct Stat {
    char State = 0;
    long Parent = 0;
};
std::optional<Stat> StatOf(long pid) {
    const std::string stat = ReadOf(pid, "stat");
    // The name in parentheses may hold anything; the state and the parent follow its last parenthesis.
    const size_t named = stat.rfind(')');
    Stat found;
    if (named == std::string::npos ||
        std::sscanf(stat.c_str() + named + 1, " %c %ld", &found.State, &found.Parent) != 2)
        return std::nullopt;
    return found;
}

std::vector<pid_t> ChildrenOf(pid_t parent) {
    std::vector<pid_t> children;
    DIR* listing = opendir("/proc");
    if (!listing) return children;
    while (const dirent* entry = readdir(listing)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0') continue;
        const std::optional<Stat> stat = StatOf(pid);
        if (stat && stat->Parent == parent) children.push_back(static_cast<pid_t>(pid));
    }
    closedir(listing);
    return children;
}

// The processes under this one, its children first.
std::vector<pid_t> ProcessesMade() {
    std::vector<pid_t> under = ChildrenOf(getpid());
    for (size_t at = 0; at < under.size(); ++at) {
        for (const pid_t child : ChildrenOf(under[at])) under.push_back(child);
    }
    return under;
}

void KillTheProcessesMade() {
    for (const pid_t pid : ProcessesMade()) kill(pid, SIGKILL);
}

// What a forked process says when a bound of its own passes, kept where the process that runs the tests reads it: the
// exit that ends the forked one is one that its test may allow, as a game that a test kills part-way ends with a code
// of its own, so the test would pass. Shared by every process forked from the one that maps it.
struct Passed {
    // Taken by the one that writes the line, and said once the line is whole.
    std::atomic<bool> IsTaken;
    std::atomic<bool> IsSaid;
    char Line[1024];
};
Passed* const passed = [] {
    void* const page = mmap(nullptr, sizeof(Passed), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    return page == MAP_FAILED ? nullptr : new (page) Passed{};
}();
const pid_t runner = getpid();

// The first line said wins, until the runner's test that forked it ends.
void Keep(const std::string& said) {
    bool isTaken = false;
    if (!passed || getpid() == runner || !passed->IsTaken.compare_exchange_strong(isTaken, true)) return;
    const std::string_view line = said.ends_with('\n') ? std::string_view(said).substr(0, said.size() - 1) : said;
    const size_t kept = std::min(line.size(), sizeof passed->Line - 1);
    std::copy_n(line.data(), kept, passed->Line);
    passed->Line[kept] = '\0';
    passed->IsSaid = true;
}

// The one watch of a process over its bounded waits: the run ends at the first bound that passes before it is let go,
// saying what took so long, where it would hold the run until the test runner's limit and end it without a word. It
// kills the processes that the run made before it ends, as one that outlived it would hold the runner's reading of
// the run's output open until that limit all the same.
// One thread watches every bound of its process, made before the first test. A thread that is being made takes the
// address sanitizer's allocator for a moment, and a process forked then, as a test that kills a game forks one as it
// begins, has that allocator held for good: its first allocation of that size, as its writer thread's start, never
// returns. A watch made at each test's start, or at each wait, was such a thread. A process forked from this one gets
// a thread of its own at its first bound.
class Watch {
public:
    static Watch& Get() {
        // Never destroyed: a bound may be let go as the run ends.
        static Watch* const watch = new Watch;
        return *watch;
    }

    std::uint64_t Bind(Clock::time_point until, std::string what) {
        std::unique_lock lock(_mutex);
        StartWatching();
        const std::uint64_t bound = ++_last;
        _bounds.emplace(bound, Bound{until, std::move(what)});
        lock.unlock();
        _changed.notify_all();
        return bound;
    }

    void Release(std::uint64_t bound) {
        const std::lock_guard lock(_mutex);
        _bounds.erase(bound);
    }

    // The test that a bound passing names; its own record, so that the watch waits for no lock of the test's.
    void Name(std::string test) {
        const std::lock_guard lock(_mutex);
        _test = std::move(test);
    }

private:
    struct Bound {
        Clock::time_point Until;
        std::string What;
    };

    Watch() {
        pthread_atfork([] { Get()._mutex.lock(); }, [] { Get()._mutex.unlock(); }, [] { Get().ForgetInTheChild(); });
        const std::lock_guard lock(_mutex);
        StartWatching();
    }

    void StartWatching() {
        if (_isWatching) return;
        _isWatching = true;
        std::thread([this] { Run(); }).detach();
    }

    // A forked process has only the thread that forked it, and none of the bounds, which its parent keeps.
    void ForgetInTheChild() {
        new (&_mutex) std::mutex;
        new (&_changed) std::condition_variable;
        _isWatching = false;
        _bounds.clear();
    }

    void Run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            const auto first =
                std::ranges::min_element(_bounds, {}, [](const auto& entry) { return entry.second.Until; });
            if (first == _bounds.end()) {
                _changed.wait(lock);
                continue;
            }
            // A copy: the wait lets the bound go meanwhile.
            const Clock::time_point until = first->second.Until;
            if (Clock::now() < until) {
                _changed.wait_until(lock, until);
                continue;
            }
            const std::string said = fmt::format("{}: {}\n", _test, first->second.What);
            lock.unlock();
            Keep(said);
            KillTheProcessesMade();
            std::fputs(said.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        }
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    bool _isWatching = false;
    std::uint64_t _last = 0;
    std::map<std::uint64_t, Bound> _bounds;
    std::string _test = "before the first test";
};

// A bound for as long as it lives.
class Bounded {
public:
    Bounded(std::chrono::seconds most, const std::string& what)
        : _bound(
              Watch::Get().Bind(Clock::now() + most, fmt::format("{} for {} s, and never will", what, most.count()))) {}
    ~Bounded() { Watch::Get().Release(_bound); }
    Bounded(const Bounded&) = delete;
    Bounded& operator=(const Bounded&) = delete;

private:
    std::uint64_t _bound;
};

constexpr const char* kWriterSilent = "the writer of the file layer has not answered";

// Whether a process was forked since the test began, which the test's end then looks for.
std::atomic<bool> isProcessMade = false;

// Every test of a binary that links these waits is bounded too, for a wait elsewhere, as for the writer's end, and so
// is the whole run, by the test runner's limit, given as ORBIKA_TEST_SECONDS: a test that starts late in a long run
// names itself before the runner ends the run without a word. A test that leaves a process running, or one that its
// own processes made, fails, and the process is ended, as one that outlived the run would hold it to its limit.
class TestWatch : public testing::EmptyTestEventListener {
public:
    TestWatch() {
        // What a process of a test leaves when it ends comes back to this one, where the test's end finds it.
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        // The watch's thread is made now, whatever the environment, never as a test that forks begins.
        Watch::Get();
        pthread_atfork(
            nullptr, [] { isProcessMade = true; }, nullptr);
        if (const char* seconds = std::getenv("ORBIKA_TEST_SECONDS")) {
            // The time that the run took before its first test, and the time to end it, are left to spare.
            const std::chrono::seconds limit(std::strtol(seconds, nullptr, 10));
            if (limit > kRunSpare) {
                Watch::Get().Bind(Clock::now() + limit - kRunSpare,
                                  fmt::format("the run has come within {} s of its limit of {} s, and is ended here",
                                              kRunSpare.count(), limit.count()));
            }
        }
    }

private:
    static constexpr std::chrono::seconds kRunSpare{10};

    void OnTestStart(const testing::TestInfo& test) override {
        isProcessMade = false;
        Watch::Get().Name(fmt::format("{}.{}", test.test_suite_name(), test.name()));
        _test.emplace(kMostTest, "the test has not ended");
    }

    void OnTestEnd(const testing::TestInfo& info) override {
        const std::string test = fmt::format("{}.{}", info.test_suite_name(), info.name());
        if (isProcessMade) EndTheProcessesLeft(test);
        if (passed && passed->IsSaid) {
            ADD_FAILURE() << test << " forked a process that ended at a bound: " << passed->Line;
            passed->IsSaid = false;
            passed->IsTaken = false;
        }
        _test.reset();
        Watch::Get().Name("after " + test);
    }

    // Told with the test's name, as the brief printer has told the test's end before.
    static void EndTheProcessesLeft(const std::string& test) {
        for (const pid_t pid : ProcessesMade()) {
            std::string command = ReadOf(pid, "cmdline");
            std::replace(command.begin(), command.end(), '\0', ' ');
            // One that has ended and waits to be reaped is no matter; one that runs would outlive the run.
            const std::optional<Stat> stat = StatOf(pid);
            if (!stat || stat->State == 'Z' || stat->State == 'X') continue;
            ADD_FAILURE() << test << " left process " << pid << " (" << command << ") running; it is ended now";
            kill(pid, SIGKILL);
        }
        // What the ended processes made comes back to this one as they end, and is reaped in turn.
        for (std::vector<pid_t> children = ChildrenOf(getpid()); !children.empty(); children = ChildrenOf(getpid())) {
            for (const pid_t child : children) waitpid(child, nullptr, 0);
        }
    }

    std::optional<Bounded> _test;
};

const bool kIsEachTestBounded = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new TestWatch);
    return true;
}();

}  // namespace

void WaitForWrites(platform::Files& files) {
    const Bounded bounded(kMostWriterWait, kWriterSilent);
    files.WaitForWrites();
}

bool WaitFor(platform::Flusher& flusher, const std::string& path) {
    const Bounded bounded(kMostWriterWait, kWriterSilent);
    return flusher.WaitFor(path);
}

bool WaitUntilLanded(const platform::Files& files, std::uint64_t group) {
    const auto giveUp = Clock::now() + kMostWriterWait;
    while (!files.HasLanded(group) && Clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return files.HasLanded(group);
}

}  // namespace orbika::test
