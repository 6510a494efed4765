#include "platform/flusher.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/files.h"

namespace orbika::platform {
namespace {

constexpr std::string_view kNoteStart = "landing ";
constexpr std::string_view kNoteEnd = "end ";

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

bool SyncFolder(const std::string& folder) {
    const Descriptor handle(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return handle && fsync(handle.Get()) == 0;
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

bool WriteWhole(const std::string& path, std::string_view bytes, bool isDurable) {
    const Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (!file) return false;
    while (!bytes.empty()) {
        const ssize_t written = write(file.Get(), bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(written);
    }
    return !isDurable || fdatasync(file.Get()) == 0;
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

}  // namespace

std::string WriteLandingNote(const std::vector<Landing>& landings) {
    std::string note = fmt::format("{}{}\n", kNoteStart, landings.size());
    for (const auto& [twin, target] : landings) {
        for (const std::string& path : {twin, target}) note += fmt::format("{} {}\n", path.size(), path);
    }
    return note + fmt::format("{}{:016x}\n", kNoteEnd, Checksum(note));
}

std::optional<std::vector<Landing>> ReadLandingNote(std::string_view bytes) {
    const size_t endAt = bytes.rfind(kNoteEnd);
    if (endAt == bytes.npos || !bytes.starts_with(kNoteStart)) return {};
    const std::string_view body = bytes.substr(0, endAt);
    if (bytes.substr(endAt) != fmt::format("{}{:016x}\n", kNoteEnd, Checksum(body))) return {};

    std::string_view text = body.substr(kNoteStart.size());
    const std::optional<size_t> count = TakeNumber(text, '\n');
    // Each landing takes at least eight bytes, which bounds what a false count can ask for.
    if (!count || *count > text.size() / 8) return {};
    std::vector<Landing> landings;
    for (size_t i = 0; i < *count; ++i) {
        std::optional<std::string> twin = TakePath(text);
        std::optional<std::string> target = twin ? TakePath(text) : std::nullopt;
        if (!target || !IsTwinOf(*twin, *target)) return {};
        landings.emplace_back(std::move(*twin), std::move(*target));
    }
    if (!text.empty()) return {};
    return landings;
}

Flusher::Flusher(std::string folder, bool isDurable)
    : _folder(std::move(folder)), _note(_folder + "/" + std::string(kLandingNoteName)), _isDurable(isDurable) {
    _open.First = _open.Number = 1;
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

std::uint64_t Flusher::Add(Write write) {
    const std::lock_guard lock(_mutex);
    const auto earlier = std::ranges::find(_open.Writes, write.Target, &Write::Target);
    if (earlier == _open.Writes.end()) {
        _open.Writes.push_back(std::move(write));
    } else {
        unlink(earlier->Beside.c_str());
        *earlier = std::move(write);
    }
    return _open.Number;
}

void Flusher::Close() {
    const std::lock_guard lock(_mutex);
    CloseLocked();
}

void Flusher::CloseLocked() {
    if (_open.Writes.empty()) return;
    Group group = std::exchange(_open, Group{.First = _open.Number + 1, .Number = _open.Number + 1});
    if (!_isDurable) {
        // Nothing else lands in this mode, so the order holds.
        NoteLanded(group, Land(group));
        return;
    }

    if (_closed.size() < 2) {
        _closed.push_back(std::move(group));
    } else {
        // Two groups that both wait land as one, which keeps each whole and their order.
        Group& waiting = _closed.back();
        for (Write& write : group.Writes) {
            const auto outdated = std::ranges::find(waiting.Writes, write.Target, &Write::Target);
            if (outdated == waiting.Writes.end()) {
                waiting.Writes.push_back(std::move(write));
            } else {
                unlink(outdated->Beside.c_str());
                *outdated = std::move(write);
            }
        }
        waiting.Number = group.Number;
    }
    if (!_thread.joinable()) _thread = std::thread(&Flusher::Work, this);
    _changed.notify_all();
}

bool Flusher::IsUsing(const std::string& beside) const {
    const std::lock_guard lock(_mutex);
    const auto uses = [&](const Group& group) { return std::ranges::count(group.Writes, beside, &Write::Beside) > 0; };
    return uses(_open) || std::ranges::any_of(_closed, uses);
}

void Flusher::WaitFor(const std::string& path) {
    const auto concerns = [&](const Group& group) {
        return std::ranges::any_of(group.Writes, [&](const Write& write) {
            return write.Target == path || write.Target.starts_with(path + '/');
        });
    };
    std::unique_lock lock(_mutex);
    if (concerns(_open)) CloseLocked();
    _changed.wait(lock, [&] { return std::ranges::none_of(_closed, concerns); });
}

bool Flusher::HasLanded(std::uint64_t group) const {
    const std::lock_guard lock(_mutex);
    return group <= _landed;
}

bool Flusher::HasFailed(std::uint64_t group) const {
    const std::lock_guard lock(_mutex);
    // The ranges come in the order of their groups.
    const auto after =
        std::ranges::upper_bound(_failedGroups, group, {}, &std::pair<std::uint64_t, std::uint64_t>::first);
    return group <= _landed && after != _failedGroups.begin() && group <= std::prev(after)->second;
}

std::vector<std::string> Flusher::TakeFailures() {
    const std::lock_guard lock(_mutex);
    return std::exchange(_failures, {});
}

void Flusher::Work() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [&] { return _isEnding || !_closed.empty(); });
        if (_closed.empty()) return;
        Group& group = _closed.front();

        lock.unlock();
        std::vector<std::string> failures = Land(group);
        lock.lock();

        NoteLanded(group, std::move(failures));
        _closed.pop_front();
    }
}

void Flusher::NoteLanded(const Group& group, std::vector<std::string> failures) {
    if (!failures.empty()) {
        if (!_failedGroups.empty() && _failedGroups.back().second + 1 == group.First) {
            _failedGroups.back().second = group.Number;
        } else {
            _failedGroups.emplace_back(group.First, group.Number);
        }
    }
    std::ranges::move(failures, std::back_inserter(_failures));
    _landed = group.Number;
    _changed.notify_all();
}

std::vector<std::string> Flusher::Land(Group& group) const {
    const std::string& note = _note;
    const std::string& folder = _folder;
    const bool isDurable = _isDurable;
    const auto step = [this] {
        if (BeforeEachStep) BeforeEachStep();
    };
    std::vector<std::string> failures;
    const auto fail = [&](const Write& write, int error) {
        failures.push_back(fmt::format("Cannot write {}: {}", write.Target, std::strerror(error)));
        unlink(write.Beside.c_str());
    };

    // A group lands whole or not at all: when one of its twins cannot be written, as on a full disk, none of its
    // files changes, so that a frame never keeps the wallet of a claim without the claim.
    std::vector<const Write*> ready;
    std::set<std::string> twinFolders;
    for (Write& write : group.Writes) {
        step();
        if (!WriteTwin(write) || (isDurable && fdatasync(write.File.Get()) != 0)) {
            const int error = errno;
            for (const Write& unlanded : group.Writes) fail(unlanded, error);
            return failures;
        }
        ready.push_back(&write);
        twinFolders.insert(FolderOf(write.Beside));
    }
    // One rename needs no note: it happens wholly or not at all.
    const bool isNoted = ready.size() > 1;
    if (isNoted) {
        std::vector<Landing> landings;
        const auto relative = [&](const std::string& path) { return path.substr(folder.size() + 1); };
        for (const Write* write : ready) landings.emplace_back(relative(write->Beside), relative(write->Target));
        // The new twins' names must outlast a power cut before a note names them: a start takes a twin that is gone
        // for one already renamed.
        const bool areTwinsKept = !isDurable || std::ranges::all_of(twinFolders, SyncFolder);
        step();
        if (!areTwinsKept || !WriteWhole(note, WriteLandingNote(landings), isDurable) ||
            (isDurable && !SyncFolder(folder))) {
            const int error = errno;
            for (const Write* write : ready) fail(*write, error);
            unlink(note.c_str());
            // A note that may be whole on the disk must be gone before a later group makes twins of these names.
            if (isDurable) SyncFolder(folder);
            return failures;
        }
    }

    std::set<std::string> folders;
    for (const Write* write : ready) {
        step();
        if (std::rename(write->Beside.c_str(), write->Target.c_str()) != 0) {
            fail(*write, errno);
        } else {
            folders.insert(FolderOf(write->Target));
        }
    }
    if (isDurable) {
        for (const std::string& renamedIn : folders) SyncFolder(renamedIn);
    }
    if (isNoted) {
        step();
        unlink(note.c_str());
        // Before any twin of these names is made again.
        if (isDurable) SyncFolder(folder);
    }
    return failures;
}

bool Flusher::WriteTwin(Write& write) {
    if (write.File) return true;
    std::error_code error;
    std::filesystem::create_directories(FolderOf(write.Beside), error);
    write.File = Descriptor(open(write.Beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    for (std::string_view bytes = write.Bytes; write.File && !bytes.empty();) {
        const ssize_t written = ::write(write.File.Get(), bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(written);
    }
    write.Bytes = {};
    return static_cast<bool>(write.File);
}

size_t Flusher::FinishInterrupted(const std::string& folder, bool isDurable) {
    const std::string note = folder + "/" + std::string(kLandingNoteName);
    const std::optional<std::string> bytes = ReadWhole(note);
    if (!bytes) return 0;

    size_t renamed = 0;
    std::set<std::string> folders;
    for (const auto& [twin, target] : ReadLandingNote(*bytes).value_or(std::vector<Landing>())) {
        const std::string from = folder + "/" + twin;
        const std::string to = folder + "/" + target;
        struct stat status {};
        // A twin that is gone was renamed before the crash.
        if (lstat(from.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        if (std::rename(from.c_str(), to.c_str()) == 0) {
            ++renamed;
            folders.insert(FolderOf(to));
        }
    }
    if (isDurable) {
        for (const std::string& renamedIn : folders) SyncFolder(renamedIn);
    }
    unlink(note.c_str());
    if (isDurable) SyncFolder(folder);
    return renamed;
}

}  // namespace orbika::platform
