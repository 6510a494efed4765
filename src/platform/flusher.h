#pragma once

#include <condition_variable>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/descriptor.h"

namespace orbika::platform {

// Takes files that have been written beside their targets and, on a thread of its own, waits for the disk and renames
// them. That wait is several milliseconds, which a frame cannot spare.
class Flusher {
public:
    struct Job {
        Descriptor File;
        std::string Beside;
        std::string Target;
    };

    // Finishes the jobs that are left.
    ~Flusher();

    // Drops an earlier job for the same target, unless that one is already under way.
    void Add(Job job);
    bool IsUsing(const std::string& beside) const;
    // Returns once no job concerns the path or anything under it.
    void WaitFor(const std::string& path) const;
    // The messages of the jobs that have failed since the last call.
    std::vector<std::string> TakeFailures();

private:
    void Work();

    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    // The first is the one under way.
    std::list<Job> _jobs;
    std::vector<std::string> _failures;
    bool _isEnding = false;
    std::thread _thread;
};

}  // namespace orbika::platform
