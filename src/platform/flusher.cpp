#include "platform/flusher.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace orbika::platform {

Flusher::~Flusher() {
    if (!_thread.joinable()) return;
    {
        const std::lock_guard lock(_mutex);
        _isEnding = true;
    }
    _changed.notify_all();
    _thread.join();
}

void Flusher::Add(Job job) {
    const std::lock_guard lock(_mutex);
    if (!_thread.joinable()) _thread = std::thread(&Flusher::Work, this);

    const auto waiting = _jobs.empty() ? _jobs.end() : std::next(_jobs.begin());
    const auto outdated = std::ranges::find(waiting, _jobs.end(), job.Target, &Job::Target);
    if (outdated == _jobs.end()) {
        _jobs.push_back(std::move(job));
    } else {
        unlink(outdated->Beside.c_str());
        *outdated = std::move(job);
    }
    _changed.notify_all();
}

bool Flusher::IsUsing(const std::string& beside) const {
    const std::lock_guard lock(_mutex);
    return std::ranges::count(_jobs, beside, &Job::Beside) > 0;
}

void Flusher::WaitFor(const std::string& path) const {
    const auto concerns = [&](const Job& job) { return job.Target == path || job.Target.starts_with(path + '/'); };
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return std::ranges::none_of(_jobs, concerns); });
}

std::vector<std::string> Flusher::TakeFailures() {
    const std::lock_guard lock(_mutex);
    return std::exchange(_failures, {});
}

void Flusher::Work() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [&] { return _isEnding || !_jobs.empty(); });
        if (_jobs.empty()) return;
        const Job& job = _jobs.front();

        lock.unlock();
        const bool isInPlace =
            fdatasync(job.File.Get()) == 0 && std::rename(job.Beside.c_str(), job.Target.c_str()) == 0;
        const std::error_code error(errno, std::generic_category());
        if (!isInPlace) unlink(job.Beside.c_str());
        lock.lock();

        if (!isInPlace) _failures.push_back(fmt::format("Cannot write {}: {}", job.Target, error.message()));
        _jobs.pop_front();
        _changed.notify_all();
    }
}

}  // namespace orbika::platform
