/*
 * Keeps tasks in a map ordered by due time and runs those that are due at each RunDue. Background
 * work runs on a detached thread, which leaves only its id and any exception in a shared list;
 * RunDue then matches the id to the waiting `done` and posts that.
 */
#include "platform/scheduler.h"

#include <mutex>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/log.h"

namespace orbika::platform {

// The one thing that the background threads share with the main thread.
struct Scheduler::Finished {
    std::mutex Mutex;
    std::vector<std::pair<int, std::exception_ptr>> Work;
};

Scheduler::Scheduler(const Clock& clock) : _clock(clock), _finished(std::make_shared<Finished>()) {}

void Scheduler::Post(Task task, double delaySeconds) {
    _tasks.emplace(_clock.Monotonic() + delaySeconds, std::move(task));
}

void Scheduler::InBackground(Task work, Task done) {
    const int id = _nextWork++;
    // Kept on this side, so the thread never touches `done` or what it holds.
    _waitingForWork.emplace(id, std::move(done));
    // The thread shares ownership of the list, which can thus outlive the scheduler.
    std::thread([id, work = std::move(work), finished = _finished] {
        std::exception_ptr error;
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard lock(finished->Mutex);
        finished->Work.emplace_back(id, error);
    }).detach();
}

void Scheduler::RunDue() {
    if (!_waitingForWork.empty()) {
        const std::lock_guard lock(_finished->Mutex);
        for (const auto& [id, error] : _finished->Work) {
            // Thrown again in a task of its own, so that the catch below logs it and `done` still
            // runs after it.
            if (error) Post([thrown = error] { std::rethrow_exception(thrown); });
            Post(std::move(_waitingForWork.extract(id).mapped()));
        }
        _finished->Work.clear();
    }

    // Taken out first, so that a task which posts itself again waits for the next frame.
    std::vector<Task> due;
    const double now = _clock.Monotonic();
    while (!_tasks.empty() && _tasks.begin()->first <= now) {
        due.push_back(std::move(_tasks.extract(_tasks.begin()).mapped()));
    }
    for (const Task& task : due) {
        try {
            if (task) task();
        } catch (...) {
            Log::CurrentException("a task of the host");
        }
    }
}

}  // namespace orbika::platform
