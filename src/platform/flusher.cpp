#include "platform/flusher.h"

#include <fmt/core.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/files.h"

namespace orbika::platform {
namespace {

using std::chrono::steady_clock;

// A held group is tried again this soon, then each time twice as late, up to the longest wait.
constexpr steady_clock::duration kFirstRetry = std::chrono::milliseconds(250);
constexpr steady_clock::duration kLongestRetry = std::chrono::seconds(15);

}  // namespace

Flusher::Flusher(std::string folder, bool isDurable, const SystemCalls& calls)
    : _folder(std::move(folder)), _lander(_folder, calls, isDurable), _open{.Number = 1}, _backoff(kFirstRetry) {}

Flusher::~Flusher() {
    {
        const std::lock_guard lock(_mutex);
        CloseLocked();
        _isEnding = true;
    }
    _changed.notify_all();
    if (_thread.joinable()) _thread.join();
}

std::uint64_t Flusher::Write(const std::string& target, std::string bytes) {
    const std::lock_guard lock(_mutex);
    _open.Changes.Files.insert_or_assign(target, std::move(bytes));
    return _open.Number;
}

std::uint64_t Flusher::Delete(const std::string& target) {
    const std::lock_guard lock(_mutex);
    _open.Changes.Files.insert_or_assign(target, std::nullopt);
    return _open.Number;
}

std::uint64_t Flusher::RemoveFolder(const std::string& folder) {
    const std::lock_guard lock(_mutex);
    _open.Changes.Folders.insert(folder);
    return _open.Number;
}

void Flusher::Close() {
    const std::lock_guard lock(_mutex);
    CloseLocked();
}

Try Flusher::LandAtOnce(const Changes& changes) {
    Try attempt = _lander.Land(changes);
    const std::lock_guard lock(_mutex);
    KeepLocked(attempt);
    return attempt;
}

int Flusher::Append(const std::string& file, std::string_view bytes) { return _lander.Append(file, bytes); }

void Flusher::Retry() {
    const std::lock_guard lock(_mutex);
    if (!_front) return;
    _isRetryDue = true;
    _changed.notify_all();
}

void Flusher::HoldUntilRead(std::set<std::string> unread) {
    const std::lock_guard lock(_mutex);
    _awaited = std::move(unread);
    _isAwaiting = !_awaited.empty();
}

void Flusher::Met(const std::string& path) {
    if (!_isAwaiting) return;
    const std::lock_guard lock(_mutex);
    std::erase_if(_awaited, [&](const std::string& awaited) { return IsAtOrUnder(awaited, path); });
    if (_awaited.empty()) EndAwaitingLocked();
}

void Flusher::RecordsRead() {
    const std::lock_guard lock(_mutex);
    _awaited.clear();
    EndAwaitingLocked();
}

void Flusher::EndAwaitingLocked() {
    if (!_isAwaiting.exchange(false)) return;
    _isRetryDue = _front.has_value();
    _changed.notify_all();
}

void Flusher::CloseLocked() {
    if (_open.Changes.Files.empty() && _open.Changes.Folders.empty()) return;
    Group group = std::exchange(_open, Group{.Number = _open.Number + 1});
    if (!_closed) {
        _closed = std::move(group);
    } else {
        // Two groups that both wait land as one, which keeps each whole and their order.
        Merge(*_closed, std::move(group));
    }
    _isRetryDue = true;
    StartLocked();
}

void Flusher::StartLocked() {
    if (!_thread.joinable()) _thread = std::thread(&Flusher::Work, this);
    _changed.notify_all();
}

void Flusher::Merge(Group& earlier, Group&& later) {
    for (auto& [target, change] : later.Changes.Files) {
        earlier.Changes.Files.insert_or_assign(target, std::move(change));
    }
    earlier.Changes.Folders.merge(later.Changes.Folders);
    earlier.Number = later.Number;
}

std::vector<const Flusher::Group*> Flusher::PendingLocked() const {
    std::vector<const Group*> groups;
    if (_front) groups.push_back(&*_front);
    if (_closed) groups.push_back(&*_closed);
    groups.push_back(&_open);
    return groups;
}

Flusher::Pending Flusher::Find(const std::string& path, std::string* bytes, std::uint64_t* size) const {
    const std::lock_guard lock(_mutex);
    const std::optional<std::string>* newest = nullptr;
    for (const Group* group : PendingLocked()) {
        if (const auto change = group->Changes.Files.find(path); change != group->Changes.Files.end()) {
            newest = &change->second;
        }
    }
    if (!newest) return Pending::No;
    if (!*newest) return Pending::Deleted;
    if (bytes) *bytes = **newest;
    if (size) *size = (*newest)->size();
    return Pending::Written;
}

std::map<std::string, bool> Flusher::FilesUnder(const std::string& folder) const {
    const std::lock_guard lock(_mutex);
    std::map<std::string, bool> files;
    const std::string under = folder + '/';
    for (const Group* group : PendingLocked()) {
        const auto& changes = group->Changes.Files;
        for (auto change = changes.lower_bound(under); change != changes.end() && change->first.starts_with(under);
             ++change) {
            files.insert_or_assign(change->first, change->second.has_value());
        }
    }
    return files;
}

bool Flusher::IsRemoving(const std::string& folder) const {
    const std::lock_guard lock(_mutex);
    return std::ranges::any_of(PendingLocked(), [&](const Group* group) {
        return std::ranges::any_of(group->Changes.Folders,
                                   [&](const std::string& removed) { return IsAtOrUnder(folder, removed); });
    });
}

bool Flusher::Concerns(const Group& group, const std::string& path) {
    const std::string under = path + '/';
    const auto change = group.Changes.Files.lower_bound(under);
    return group.Changes.Files.contains(path) ||
           (change != group.Changes.Files.end() && change->first.starts_with(under)) ||
           std::ranges::any_of(group.Changes.Folders, [&](const std::string& removed) {
               return IsAtOrUnder(removed, path) || IsAtOrUnder(path, removed);
           });
}

bool Flusher::HasTriedEveryGroupLocked() const {
    return !_isLanding && (_front ? _front->IsHeld && !_isRetryDue : !_closed);
}

bool Flusher::WaitFor(const std::string& path) {
    std::unique_lock lock(_mutex);
    if (Concerns(_open, path)) CloseLocked();
    // The open group is not pending for this: it concerns the path no more.
    const auto isConcerned = [&] {
        return std::ranges::any_of(PendingLocked(),
                                   [&](const Group* group) { return group != &_open && Concerns(*group, path); });
    };
    _changed.wait(lock, [&] { return !isConcerned() || HasTriedEveryGroupLocked(); });
    return !isConcerned();
}

void Flusher::WhileStill(const std::function<void()>& still) {
    std::unique_lock lock(_mutex);
    CloseLocked();
    // The writer takes the lock before each try, and waits for it meanwhile.
    _changed.wait(lock, [&] { return HasTriedEveryGroupLocked(); });
    still();
}

bool Flusher::HasLanded(std::uint64_t group) const {
    const std::lock_guard lock(_mutex);
    return group <= _landed;
}

bool Flusher::HasFailed(std::uint64_t group) const {
    const std::lock_guard lock(_mutex);
    return group > _landed && group <= _heldUpTo;
}

std::optional<std::error_code> Flusher::Trouble() const {
    const Failure trouble = _trouble.load(std::memory_order_relaxed);
    if (trouble.Error == 0) return std::nullopt;
    return std::error_code(trouble.Error, trouble.IsUnreadFile ? UnreadableFileCategory() : std::generic_category());
}

std::vector<std::string> Flusher::TakeFailures() {
    const std::lock_guard lock(_mutex);
    return std::exchange(_failures, {});
}

std::vector<std::string> Flusher::TakeDeletedTwins() {
    const std::lock_guard lock(_mutex);
    return std::exchange(_deletedTwins, {});
}

std::vector<std::string> Flusher::TakeNotices() {
    const std::lock_guard lock(_mutex);
    return std::exchange(_notices, {});
}

void Flusher::KeepLocked(Try& attempt) {
    std::ranges::move(attempt.DeletedTwins, std::back_inserter(_deletedTwins));
    std::ranges::move(attempt.Notices, std::back_inserter(_notices));
}

Flusher::Interrupted Flusher::Recover() {
    std::unique_lock lock(_mutex);
    if (_front || _closed || !_open.Changes.Files.empty() || !_open.Changes.Folders.empty()) return {};
    _isRecoveryDue = true;
    _recovered.reset();
    StartLocked();
    _changed.wait(lock, [&] { return _recovered.has_value(); });
    return *_recovered;
}

void Flusher::RecoverLocked(std::unique_lock<std::mutex>& lock) {
    _isRecoveryDue = false;
    _isLanding = true;
    lock.unlock();
    Try attempt = _lander.Recover(&BeforeEachStep);
    lock.lock();
    _isLanding = false;
    KeepLocked(attempt);
    _recovered = Interrupted{.Finished = attempt.Finished, .IsHeld = attempt.Error != 0};
    // What a whole note names comes before every group of this run, as the first of them.
    const std::uint64_t number = _open.Number;
    if (attempt.Error != 0) {
        // Held from a whole note that stays on the disk, or held empty behind a recovery that failed before one.
        const bool isNoted = attempt.Held.has_value();
        _front = Group{.Changes = std::move(attempt.Held).value_or(Changes{}),
                       .Number = number,
                       .IsHeld = true,
                       .IsNoted = isNoted};
        _open.Number = number + 1;
    }
    RecordLocked(attempt, number);
}

void Flusher::Work() {
    std::unique_lock lock(_mutex);
    while (true) {
        if (_front) {
            // Held: tried again when a group closes, when the timer is due, and once more at the end.
            _changed.wait_until(lock, _retryAt, [&] { return _isRetryDue || _isEnding || _isRecoveryDue; });
        } else {
            _changed.wait(lock, [&] { return _closed || _isEnding || _isRecoveryDue; });
        }
        if (_isRecoveryDue) {
            RecoverLocked(lock);
            continue;
        }
        if (!_front && !_closed) return;
        _isRetryDue = false;
        if (_isAwaiting) {
            // Waits whole, untried, for the start to have met what it could not read: not a failure, nor a trouble. A
            // file that the group writes or deletes, read or not, tells the start nothing more.
            if (!_front) {
                _front = std::exchange(_closed, std::nullopt);
            } else if (_closed) {
                Merge(*_front, *std::exchange(_closed, std::nullopt));
            }
            std::erase_if(_awaited, [&](const std::string& awaited) {
                return _front->Changes.Files.contains(awaited) ||
                       std::ranges::any_of(_front->Changes.Folders,
                                           [&](const std::string& removed) { return IsAtOrUnder(awaited, removed); });
            });
            if (_awaited.empty()) {
                _isAwaiting = false;
            } else {
                // Asleep until a group closes or the reads end, whenever its retry was due.
                _front->IsHeld = true;
                _retryAt = steady_clock::time_point::max();
                _changed.notify_all();
                if (_isEnding) return;
                continue;
            }
        }
        _isLanding = true;
        const bool isLastTry = _isEnding;
        const std::uint64_t closedUpTo = _open.Number - 1;
        const Try attempt = TryLocked(lock);
        _isLanding = false;
        RecordLocked(attempt, closedUpTo);
        // The last try at the end has failed: what it leaves is for the next start.
        if (_front && isLastTry) return;
    }
}

void Flusher::LookAgainAtUnread(std::unique_lock<std::mutex>& lock) {
    const std::vector<Unreadable::Entry> holding = _lander.Unread().HoldingUnread();
    if (holding.empty()) return;
    const std::shared_ptr<const Disk> disk = _lander.LandingDisk();
    lock.unlock();
    for (const Unreadable::Entry& entry : holding) {
        std::string bytes;
        std::vector<std::string> names;
        struct stat status {};
        const bool isFolder = disk->Look(entry.Path, status) == 0 && S_ISDIR(status.st_mode);
        const int error = isFolder ? disk->List(entry.Path, names) : disk->Read(entry.Path, bytes, kMostRecordBytes);
        if (error == 0 || error == EFBIG) _lander.Unread().ReadsAgain(entry.Path);
    }
    lock.lock();
}

Try Flusher::TryLocked(std::unique_lock<std::mutex>& lock) {
    // The game plays on without a record that it could not read: anything that lands beside it would tell another
    // story than the record, which a later start that can read it finds as it stands. Nothing lands, as on a folder
    // that refuses it, until the record is let go.
    const auto holdForUnread = [this]() -> std::optional<Try> {
        const std::optional<Unreadable::Entry> unread = _lander.Unread().Holding();
        if (!unread || (!_front && !_closed)) return std::nullopt;
        // What is held waits as it would behind a failed try, merged after the next try's recovery.
        if (!_front) _front = std::exchange(_closed, std::nullopt);
        if (_lander.Unread().IsReadAgain()) {
            return Try{.Error = unread->Error,
                       .UnreadError = kReadsAgain,
                       .Messages = {fmt::format("Cannot save: {} reads again, but this run played on without it, and "
                                                "what the game saves is held until the game starts again",
                                                unread->Path)}};
        }
        return Try{.Error = unread->Error,
                   .UnreadError = unread->Error,
                   .Messages = {fmt::format("Cannot save: {} could not be read ({}), and what the game saves is held "
                                            "until a start can read it",
                                            unread->Path, std::strerror(unread->Error))}};
    };
    if (_front || _closed) LookAgainAtUnread(lock);
    if (std::optional<Try> held = holdForUnread()) return std::move(*held);
    Try attempt;
    if (_front) {
        lock.unlock();
        attempt = _lander.Recover(&BeforeEachStep);
        lock.lock();
        KeepLocked(attempt);
        if (attempt.Error != 0) return attempt;
        // A note that it finished is the held group's own when its try left one, which came after every merge;
        // otherwise it is a change made at once that failed after its note, and the group lands afresh.
        if (attempt.HasFinishedNote && _front->IsNoted) {
            _landed = std::max(_landed, _front->Number);
            _front.reset();
        }
        // A record that could not be read may have been met while the recovery ran: the groups closed since then
        // are held with the rest.
        if (std::optional<Try> held = holdForUnread()) return std::move(*held);
    }
    if (!_front) {
        _front = std::exchange(_closed, std::nullopt);
    } else if (_closed) {
        Merge(*_front, *std::exchange(_closed, std::nullopt));
    }
    if (!_front) return attempt;
    lock.unlock();
    attempt = _lander.Land(_front->Changes, &BeforeEachStep);
    lock.lock();
    KeepLocked(attempt);
    if (attempt.Error == 0) {
        _landed = _front->Number;
        _front.reset();
    } else {
        _front->IsNoted = attempt.IsNoteLeft;
    }
    return attempt;
}

void Flusher::RecordLocked(const Try& attempt, std::uint64_t closedUpTo) {
    if (attempt.Error == 0) {
        // What waited behind it is still held until its own try, which comes at once.
        if (!_closed) {
            _heldUpTo = 0;
            _trouble.store({}, std::memory_order_relaxed);
        }
        _backoff = kFirstRetry;
        _retryAt = steady_clock::time_point::max();
    } else {
        _front->IsHeld = true;
        _heldUpTo = closedUpTo;
        // A disk that stays full fails every try alike, which says nothing new.
        const Failure failure = attempt.UnreadError != 0 ? Failure{.Error = attempt.UnreadError, .IsUnreadFile = true}
                                                         : Failure{.Error = attempt.Error};
        if (failure != _trouble.load(std::memory_order_relaxed)) {
            std::ranges::move(attempt.Messages, std::back_inserter(_failures));
        }
        _trouble.store(failure, std::memory_order_relaxed);
        _retryAt = steady_clock::now() + _backoff;
        _backoff = std::min(_backoff * 2, kLongestRetry);
    }
    _changed.notify_all();
}

}  // namespace orbika::platform
