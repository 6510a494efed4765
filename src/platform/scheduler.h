#pragma once

#include <functional>
#include <map>
#include <memory>

namespace orbika::platform {

class Clock;

// Runs tasks later on the main thread: after a delay, or when work on another thread has finished.
class Scheduler {
public:
    using Task = std::function<void()>;

    explicit Scheduler(const Clock& clock);

    // Never runs the task inside the call. Tasks that fall due together run in the order they were posted.
    void Post(Task task, double delaySeconds = 0);

    // Runs `work` on a thread of its own, then `done` on the main thread. The work may outlive the scheduler, so it
    // must own all that it touches.
    void InBackground(Task work, Task done);

    // An exception is logged and loses that task only.
    void RunDue();

    // Whether work started by `InBackground` has yet to hand its `done` to the main thread.
    bool HasWorkInBackground() const { return !_waitingForWork.empty(); }

private:
    struct Finished;

    const Clock& _clock;
    std::multimap<double, Task> _tasks;
    std::map<int, Task> _waitingForWork;
    int _nextWork = 0;
    std::shared_ptr<Finished> _finished;
};

}  // namespace orbika::platform
