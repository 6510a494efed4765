#include "platform/flusher.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <fmt/ranges.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/descriptor.h"
#include "platform/files.h"

namespace orbika::platform {
namespace {

using std::chrono::steady_clock;

constexpr std::string_view kNoteStart = "landing ";
constexpr std::string_view kDeletesStart = "deletes ";
constexpr std::string_view kFoldersStart = "folders ";
constexpr std::string_view kNoteEnd = "end ";

// A held group is tried again this soon, then each time twice as late, up to the longest wait.
constexpr auto kFirstRetry = std::chrono::milliseconds(250);
constexpr auto kLongestRetry = std::chrono::seconds(15);

std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    return hash;
}

// A relative path of plain names.
bool IsInside(std::string_view path) {
    if (path.empty()) return false;
    for (size_t start = 0;;) {
        const size_t slash = path.find('/', start);
        if (!IsPlainFileName(path.substr(start, slash - start))) return false;
        if (slash == path.npos) return true;
        start = slash + 1;
    }
}

bool IsTwinOf(std::string_view twin, std::string_view target) {
    if (!twin.starts_with(target) || twin.size() == target.size()) return false;
    for (std::string_view rest = twin.substr(target.size()); !rest.empty();
         rest.remove_prefix(kUnfinishedSuffix.size())) {
        if (!rest.starts_with(kUnfinishedSuffix)) return false;
    }
    return true;
}

// Takes a decimal number and the character after it off the front of the text.
std::optional<size_t> TakeNumber(std::string_view& text, char after) {
    size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end == text.data() || end == text.data() + text.size() || *end != after) return {};
    text.remove_prefix(end - text.data() + 1);
    return number;
}

std::optional<std::string> TakePath(std::string_view& text) {
    const std::optional<size_t> length = TakeNumber(text, ' ');
    if (!length || *length >= text.size() || text[*length] != '\n') return {};
    std::string path(text.substr(0, *length));
    text.remove_prefix(*length + 1);
    if (!IsInside(path)) return {};
    return path;
}

// A section of paths that are neither twins nor the note: a heading with its count, then the paths.
std::optional<std::vector<std::string>> TakeSection(std::string_view& text, std::string_view heading) {
    std::vector<std::string> paths;
    if (!text.starts_with(heading)) return paths;
    text.remove_prefix(heading.size());
    const std::optional<size_t> count = TakeNumber(text, '\n');
    // Each path takes at least four bytes, which bounds what a false count can ask for.
    if (!count || *count == 0 || *count > text.size() / 4) return {};
    for (size_t i = 0; i < *count; ++i) {
        std::optional<std::string> path = TakePath(text);
        if (!path || path->ends_with(kUnfinishedSuffix)) return {};
        paths.push_back(std::move(*path));
    }
    return paths;
}

void PutSection(std::string& note, std::string_view heading, const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    note += fmt::format("{}{}\n", heading, paths.size());
    for (const std::string& path : paths) note += fmt::format("{} {}\n", path.size(), path);
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

bool IsAtOrUnder(const std::string& path, const std::string& folder) {
    return path == folder || (path.starts_with(folder) && path[folder.size()] == '/');
}

std::optional<std::string> ReadWhole(const std::string& path) {
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[4096];
    while (const ssize_t count = read(file.Get(), buffer, sizeof buffer)) {
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) bytes.append(buffer, count);
    }
    return bytes;
}

bool IsRegularFile(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// A failed call that left errno at zero still failed.
int LastError() { return errno != 0 ? errno : EIO; }

}  // namespace

std::string WriteLandingNote(const LandingNote& landing) {
    std::string note = fmt::format("{}{}\n", kNoteStart, landing.Renames.size());
    for (const auto& [twin, target] : landing.Renames) {
        for (const std::string& path : {twin, target}) note += fmt::format("{} {}\n", path.size(), path);
    }
    PutSection(note, kDeletesStart, landing.Deletes);
    PutSection(note, kFoldersStart, landing.Folders);
    return note + fmt::format("{}{:016x}\n", kNoteEnd, Checksum(note));
}

std::optional<LandingNote> ReadLandingNote(std::string_view bytes) {
    const size_t endAt = bytes.rfind(kNoteEnd);
    if (endAt == bytes.npos || !bytes.starts_with(kNoteStart)) return {};
    const std::string_view body = bytes.substr(0, endAt);
    if (bytes.substr(endAt) != fmt::format("{}{:016x}\n", kNoteEnd, Checksum(body))) return {};

    std::string_view text = body.substr(kNoteStart.size());
    const std::optional<size_t> count = TakeNumber(text, '\n');
    // Each landing takes at least eight bytes, which bounds what a false count can ask for.
    if (!count || *count > text.size() / 8) return {};
    LandingNote note;
    for (size_t i = 0; i < *count; ++i) {
        std::optional<std::string> twin = TakePath(text);
        std::optional<std::string> target = twin ? TakePath(text) : std::nullopt;
        if (!target || !IsTwinOf(*twin, *target)) return {};
        note.Renames.emplace_back(std::move(*twin), std::move(*target));
    }
    std::optional<std::vector<std::string>> deletes = TakeSection(text, kDeletesStart);
    std::optional<std::vector<std::string>> folders = deletes ? TakeSection(text, kFoldersStart) : std::nullopt;
    if (!folders || !text.empty()) return {};
    note.Deletes = std::move(*deletes);
    note.Folders = std::move(*folders);
    return note;
}

const SystemCalls& RealSystemCalls() {
    static constexpr SystemCalls kReal{
        .Open = [](const char* path, int flags, mode_t mode) { return open(path, flags, mode); },
        .Write = [](int file, const void* bytes, size_t count) { return write(file, bytes, count); },
        .DataSync = [](int file) { return fdatasync(file); },
        .SyncFolder = [](int folder) { return fsync(folder); },
        .Rename = [](const char* from, const char* to) { return std::rename(from, to); },
        .Unlink = [](const char* path) { return unlink(path); },
        .MakeFolder = [](const char* path, mode_t mode) { return mkdir(path, mode); },
        .RemoveFolder = [](const char* path) { return rmdir(path); },
    };
    return kReal;
}

Flusher::Flusher(std::string folder, bool isDurable, const SystemCalls& calls)
    : _folder(std::move(folder)),
      _note(_folder + "/" + std::string(kLandingNoteName)),
      _isDurable(isDurable),
      _calls(calls) {
    _open.Number = 1;
}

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
    _open.Changes.insert_or_assign(target, std::move(bytes));
    return _open.Number;
}

std::uint64_t Flusher::Delete(const std::string& target) {
    const std::lock_guard lock(_mutex);
    _open.Changes.insert_or_assign(target, std::nullopt);
    return _open.Number;
}

std::uint64_t Flusher::RemoveFolder(const std::string& folder) {
    const std::lock_guard lock(_mutex);
    _open.Folders.insert(folder);
    return _open.Number;
}

void Flusher::Close() {
    const std::lock_guard lock(_mutex);
    CloseLocked();
}

void Flusher::CloseLocked() {
    if (_open.Changes.empty() && _open.Folders.empty()) return;
    Group group = std::exchange(_open, Group{.Number = _open.Number + 1});
    if (!_next) {
        _next = std::move(group);
    } else {
        // Two groups that both wait land as one, which keeps each whole and their order.
        Merge(*_next, std::move(group));
    }
    _isRetryDue = true;
    StartLocked();
}

void Flusher::StartLocked() {
    if (!_thread.joinable()) _thread = std::thread(&Flusher::Work, this);
    _changed.notify_all();
}

void Flusher::Merge(Group& earlier, Group&& later) {
    for (auto& [target, change] : later.Changes) earlier.Changes.insert_or_assign(target, std::move(change));
    earlier.Folders.merge(later.Folders);
    earlier.Number = later.Number;
}

Flusher::Held Flusher::Find(const std::string& path, std::string* bytes, std::uint64_t* size) const {
    const std::lock_guard lock(_mutex);
    for (const Group* group : {&_open, _next ? &*_next : nullptr, _front ? &*_front : nullptr}) {
        if (!group) continue;
        const auto change = group->Changes.find(path);
        if (change == group->Changes.end()) continue;
        if (!change->second) return Held::Deleted;
        if (bytes) *bytes = *change->second;
        if (size) *size = change->second->size();
        return Held::Written;
    }
    return Held::No;
}

std::map<std::string, bool> Flusher::FilesUnder(const std::string& folder) const {
    const std::lock_guard lock(_mutex);
    std::map<std::string, bool> files;
    // Oldest first, so that the newest change of a file is the one kept.
    for (const Group* group : {_front ? &*_front : nullptr, _next ? &*_next : nullptr, &_open}) {
        if (!group) continue;
        const std::string under = folder + '/';
        for (auto change = group->Changes.lower_bound(under);
             change != group->Changes.end() && change->first.starts_with(under); ++change) {
            files.insert_or_assign(change->first, change->second.has_value());
        }
    }
    return files;
}

bool Flusher::IsRemoving(const std::string& folder) const {
    const std::lock_guard lock(_mutex);
    const auto removes = [&](const Group& group) {
        return std::ranges::any_of(group.Folders,
                                   [&](const std::string& removed) { return IsAtOrUnder(folder, removed); });
    };
    return removes(_open) || (_next && removes(*_next)) || (_front && removes(*_front));
}

bool Flusher::Concerns(const Group& group, const std::string& path) {
    const std::string under = path + '/';
    const auto change = group.Changes.lower_bound(under);
    return group.Changes.contains(path) || (change != group.Changes.end() && change->first.starts_with(under)) ||
           std::ranges::any_of(group.Folders, [&](const std::string& removed) {
               return IsAtOrUnder(removed, path) || IsAtOrUnder(path, removed);
           });
}

bool Flusher::ConcernsLocked(const std::string& path) const {
    return (_next && Concerns(*_next, path)) || (_front && Concerns(*_front, path));
}

// Every closed group has landed, or the held one was tried after the last group closed.
bool Flusher::IsSettledLocked() const { return !_isLanding && (_front ? _front->WasTried && !_isRetryDue : !_next); }

bool Flusher::WaitFor(const std::string& path) {
    std::unique_lock lock(_mutex);
    if (Concerns(_open, path)) CloseLocked();
    _changed.wait(lock, [&] { return !ConcernsLocked(path) || IsSettledLocked(); });
    return !ConcernsLocked(path);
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
    const int error = _trouble.load(std::memory_order_relaxed);
    if (error == 0) return std::nullopt;
    return std::error_code(error, std::generic_category());
}

std::vector<std::string> Flusher::TakeFailures() {
    const std::lock_guard lock(_mutex);
    return std::exchange(_failures, {});
}

void Flusher::Work() {
    std::unique_lock lock(_mutex);
    auto backoff = std::chrono::duration_cast<steady_clock::duration>(kFirstRetry);
    auto retryAt = steady_clock::time_point::max();
    while (true) {
        // The group that a start finishes is put first untried, to be tried at once.
        if (_front && _front->WasTried) {
            // Held: tried again when a group closes, when the timer is due, and once more at the end.
            const bool isDue = _changed.wait_until(lock, retryAt, [&] { return _isRetryDue || _isEnding; });
            if (!isDue && steady_clock::now() < retryAt) continue;
            // A note on the disk names the held group's twins: it is finished as it is.
            if (!_front->Note && _next) {
                Merge(*_front, *std::move(_next));
                _next.reset();
            }
        } else if (!_front) {
            _changed.wait(lock, [&] { return _isEnding || _next || _front; });
            if (!_front) {
                if (!_next) return;
                _front = std::exchange(_next, std::nullopt);
            }
        }
        _isRetryDue = false;
        _isLanding = true;
        const bool isLastTry = _isEnding;
        const std::uint64_t closedUpTo = _open.Number - 1;
        const Group& group = *_front;

        lock.unlock();
        Try attempt = Land(group);
        lock.lock();

        _isLanding = false;
        if (attempt.Note) _front->Note = std::move(attempt.Note);
        if (attempt.Error == 0) {
            _landed = _front->Number;
            _front.reset();
            // What waited behind it is still held until its own try, which comes at once.
            if (!_next) {
                _heldUpTo = 0;
                _trouble.store(0, std::memory_order_relaxed);
            }
            backoff = std::chrono::duration_cast<steady_clock::duration>(kFirstRetry);
            retryAt = steady_clock::time_point::max();
        } else {
            _front->WasTried = true;
            _heldUpTo = closedUpTo;
            // A disk that stays full fails every try alike, which says nothing new.
            if (attempt.Error != _trouble.load(std::memory_order_relaxed)) {
                std::ranges::move(attempt.Messages, std::back_inserter(_failures));
            }
            _trouble.store(attempt.Error, std::memory_order_relaxed);
            retryAt = steady_clock::now() + backoff;
            backoff = std::min<steady_clock::duration>(backoff * 2, kLongestRetry);
        }
        _changed.notify_all();
        // The last try at the end has failed: a group whose note is written is finished by the next start.
        if (_front && isLastTry) return;
    }
}

void Flusher::Step() const {
    if (BeforeEachStep) BeforeEachStep();
}

Flusher::Try Flusher::Land(const Group& group) {
    if (group.Note) return Finish(*group.Note, /*isNoted=*/true);

    Try attempt;
    const auto relative = [&](const std::string& path) { return path.substr(_folder.size() + 1); };
    const auto fail = [&](std::string message, int error, const std::string& failedFile) {
        attempt.Error = error;
        attempt.Messages.push_back(fmt::format("{}: {}", message, std::strerror(error)));
        std::vector<std::string> held;
        for (const auto& change : group.Changes) {
            if (change.first != failedFile) held.push_back(change.first);
        }
        if (!held.empty()) {
            attempt.Messages.push_back(
                fmt::format("Held back, to land with the rest of its frame once it can: {}", fmt::join(held, ", ")));
        }
        return std::move(attempt);
    };
    // The twins of an earlier try are named by its note, which must be gone before they are made again.
    if (_noteMayStand) {
        Step();
        if (!RemoveNote()) return fail("Cannot delete the landing note " + _note, LastError(), "");
        _noteMayStand = false;
    }

    LandingNote note;
    std::vector<std::string> twins;
    std::set<std::string> twinFolders;
    const auto dropTwins = [&] {
        for (const std::string& twin : twins) _calls.Unlink(twin.c_str());
    };
    for (const auto& [target, bytes] : group.Changes) {
        if (!bytes) {
            note.Deletes.push_back(relative(target));
            continue;
        }
        const std::string twin = target + std::string(kUnfinishedSuffix);
        Step();
        twins.push_back(twin);
        if (const int error = WriteTwin(twin, *bytes, twinFolders)) {
            dropTwins();
            return fail("Cannot write " + target, error, target);
        }
        note.Renames.emplace_back(relative(twin), relative(target));
    }
    for (const std::string& folder : group.Folders) note.Folders.push_back(relative(folder));

    // The new twins' names, and the folders made for them, must outlast a power cut before a note names them: a
    // start takes a twin that is gone for one already renamed. A folder that an earlier try made is synced into the
    // one that holds it now, unless it is gone since with what it named.
    if (_isDurable) {
        for (const std::string& folder : _madeIn) {
            if (twinFolders.contains(folder)) continue;
            Step();
            if (!SyncFolderAt(folder) && errno != ENOENT) {
                const int error = LastError();
                dropTwins();
                return fail("Cannot sync the folder " + folder, error, "");
            }
        }
        for (const std::string& folder : twinFolders) {
            Step();
            if (!SyncFolderAt(folder)) {
                const int error = LastError();
                dropTwins();
                return fail("Cannot sync the folder " + folder, error, "");
            }
        }
        _madeIn.clear();
    }
    // One change needs no note: it happens wholly or not at all.
    const bool isNoted = note.Renames.size() + note.Deletes.size() + note.Folders.size() > 1;
    if (isNoted) {
        Step();
        bool isWritten = WriteNote(WriteLandingNote(note));
        if (isWritten && _isDurable) {
            Step();
            isWritten = SyncFolderAt(_folder);
        }
        if (!isWritten) {
            const int error = LastError();
            // A note that may be whole on the disk names these twins: they stay until it is surely gone, so that a
            // start that finds it lands the whole group.
            if (RemoveNote()) {
                dropTwins();
            } else {
                _noteMayStand = true;
            }
            return fail("Cannot write the landing note " + _note, error, "");
        }
        attempt.Note = note;
    }
    Try finished = Finish(note, isNoted);
    finished.Note = std::move(attempt.Note);
    return finished;
}

Flusher::Try Flusher::Finish(const LandingNote& note, bool isNoted) {
    Try attempt;
    const auto full = [&](const std::string& path) { return _folder + "/" + path; };
    const auto fail = [&](std::string message, int error, const std::string& failedFile) {
        attempt.Error = error;
        attempt.Messages.push_back(fmt::format("{}: {}", message, std::strerror(error)));
        std::vector<std::string> held;
        for (const auto& [twin, target] : note.Renames) {
            if (full(target) != failedFile) held.push_back(full(target));
        }
        for (const std::string& path : note.Deletes) {
            if (full(path) != failedFile) held.push_back(full(path));
        }
        if (!held.empty()) {
            attempt.Messages.push_back(
                fmt::format("Held back, to be finished from the landing note once it can: {}", fmt::join(held, ", ")));
        }
        return std::move(attempt);
    };

    // Every folder that the note changes is synced, also when an earlier try or run made the change and could not
    // sync it: the note goes only once the disk holds all of it.
    std::set<std::string> changedFolders;
    for (const auto& [twin, target] : note.Renames) changedFolders.insert(FolderOf(full(target)));
    for (const std::string& path : note.Deletes) changedFolders.insert(FolderOf(full(path)));
    for (const std::string& folder : note.Folders) changedFolders.insert({full(folder), FolderOf(full(folder))});
    for (const auto& [twin, target] : note.Renames) {
        // A twin that is gone was renamed before.
        if (!IsRegularFile(full(twin))) continue;
        Step();
        if (_calls.Rename(full(twin).c_str(), full(target).c_str()) != 0) {
            return fail("Cannot move into place " + full(target), LastError(), full(target));
        }
        ++attempt.Finished;
    }
    for (const std::string& path : note.Deletes) {
        Step();
        if (_calls.Unlink(full(path).c_str()) == 0) {
            ++attempt.Finished;
        } else if (errno != ENOENT && errno != ENOTDIR) {
            return fail("Cannot delete " + full(path), LastError(), full(path));
        }
    }
    for (const std::string& folder : note.Folders) {
        std::vector<std::string> emptied = {full(folder)};
        std::error_code error;
        for (std::filesystem::recursive_directory_iterator entry(full(folder), error), end; !error && entry != end;
             entry.increment(error)) {
            std::error_code vanished;
            if (entry->is_directory(vanished) && !entry->is_symlink(vanished)) emptied.push_back(entry->path());
        }
        // A folder's sub-folders sort after it.
        std::ranges::sort(emptied, std::greater());
        for (const std::string& path : emptied) {
            Step();
            if (_calls.RemoveFolder(path.c_str()) == 0) {
                // What named the folder is what changed now.
                changedFolders.erase(path);
                changedFolders.insert(FolderOf(path));
            } else if (errno != ENOTEMPTY && errno != EEXIST && errno != ENOENT) {
                return fail("Cannot delete the folder " + path, LastError(), "");
            }
        }
    }
    if (_isDurable) {
        for (const std::string& folder : changedFolders) {
            Step();
            // A folder that is gone, with what it named, was removed by the note or an earlier try of it.
            if (!SyncFolderAt(folder) && errno != ENOENT) {
                return fail("Cannot sync the folder " + folder, LastError(), "");
            }
        }
    }
    if (isNoted) {
        Step();
        // Before any twin of these names is made again.
        if (!RemoveNote()) return fail("Cannot delete the landing note " + _note, LastError(), "");
    }
    return attempt;
}

int Flusher::WriteTwin(const std::string& twin, std::string_view bytes, std::set<std::string>& folders) {
    // The folders that are missing are made from the top, and each new one is synced into the one that holds it.
    std::vector<std::string> missing;
    for (std::string folder = FolderOf(twin); folder.size() > _folder.size(); folder = FolderOf(folder)) {
        struct stat status {};
        if (stat(folder.c_str(), &status) == 0) break;
        missing.push_back(folder);
    }
    for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
        if (_calls.MakeFolder(folder->c_str(), 0700) != 0 && errno != EEXIST) return LastError();
        folders.insert(FolderOf(*folder));
        if (_isDurable) _madeIn.insert(FolderOf(*folder));
    }

    const Descriptor file(_calls.Open(twin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (!file) return LastError();
    while (!bytes.empty()) {
        const ssize_t written = _calls.Write(file.Get(), bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return LastError();
        if (written == 0) return ENOSPC;
        if (written > 0) bytes.remove_prefix(written);
    }
    if (_isDurable && _calls.DataSync(file.Get()) != 0) return LastError();
    folders.insert(FolderOf(twin));
    return 0;
}

bool Flusher::WriteNote(std::string_view bytes) const {
    const Descriptor file(_calls.Open(_note.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (!file) return false;
    while (!bytes.empty()) {
        const ssize_t written = _calls.Write(file.Get(), bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        if (written > 0) bytes.remove_prefix(written);
    }
    return !_isDurable || _calls.DataSync(file.Get()) == 0;
}

bool Flusher::RemoveNote() const {
    if (_calls.Unlink(_note.c_str()) != 0 && errno != ENOENT) return false;
    return !_isDurable || SyncFolderAt(_folder);
}

bool Flusher::SyncFolderAt(const std::string& folder) const {
    const Descriptor handle(_calls.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (!handle) return false;
    return _calls.SyncFolder(handle.Get()) == 0;
}

Flusher::Interrupted Flusher::FinishInterrupted() {
    std::unique_lock lock(_mutex);
    if (_front || _next) return {};
    const std::optional<std::string> bytes = ReadWhole(_note);
    if (!bytes) return {};
    const std::optional<LandingNote> note = ReadLandingNote(*bytes);
    // A note cut short was never followed: the twins it would name are left over, and the files are as they were.
    if (!note) {
        if (!RemoveNote()) {
            _failures.push_back(
                fmt::format("Cannot delete the landing note {}: {}", _note, std::strerror(LastError())));
        }
        return {};
    }

    // The group as this run would hold it, so that the reads see it wholly landed until it is.
    const auto full = [&](const std::string& path) { return _folder + "/" + path; };
    Group group{.Number = 0, .Note = note};
    size_t changes = 0;
    for (const auto& [twin, target] : note->Renames) {
        // A twin that is gone was renamed before: the file holds its bytes.
        if (!IsRegularFile(full(twin))) continue;
        std::optional<std::string> twinBytes = ReadWhole(full(twin));
        if (!twinBytes) {
            _failures.push_back(fmt::format("Cannot read {}: {}", full(twin), std::strerror(LastError())));
            continue;
        }
        group.Changes.insert_or_assign(full(target), std::move(twinBytes));
        ++changes;
    }
    for (const std::string& path : note->Deletes) {
        if (IsRegularFile(full(path))) ++changes;
        group.Changes.insert_or_assign(full(path), std::nullopt);
    }
    for (const std::string& folder : note->Folders) group.Folders.insert(full(folder));
    _front = std::move(group);
    StartLocked();
    _changed.wait(lock, [&] { return !_front || _front->Number != 0 || _front->WasTried; });

    if (_front && _front->Number == 0) return {.Kept = note};
    return {.Finished = changes};
}

}  // namespace orbika::platform
