#include "platform/files.h"

#include <fmt/core.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "platform/clock.h"
#include "platform/disk.h"
#include "platform/flusher.h"
#include "platform/landing.h"
#include "platform/landing_note.h"
#include "platform/log.h"

namespace orbika::platform {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void FailOn(std::string_view action, std::string_view path, int error = errno) {
    throw FileError(fmt::format("Cannot {} {}: {}", action, path, std::strerror(error)));
}

[[noreturn]] void FailOnLength(std::string_view path, std::size_t mostBytes) {
    throw FileError(fmt::format("Cannot read {}: it is longer than the {} bytes that are read", path, mostBytes));
}

// The entries of the type in a folder of the data folder `root`, or at any depth under it, listed through the disk's
// calls, but the layer's twins, which are files: a folder of any name is listed. A symlink to a folder is not entered.
std::vector<std::string> ListEntries(const Disk& disk, const std::string& folder, fs::file_type type, bool atAnyDepth,
                                     const std::string& root) {
    std::vector<std::string> names;
    int error = 0;
    // The folder whose listing failed, which the failure names.
    std::string failed;
    // A landing in the background may remove a folder that the listing is about to enter: it starts again.
    for (int tries = 3; tries > 0; --tries) {
        names.clear();
        std::error_code unlooked;
        if (!fs::is_directory(folder, unlooked)) return names;
        // The folders still to list, by their names in the folder.
        std::vector<std::string> under = {""};
        error = 0;
        for (std::size_t next = 0; next < under.size() && error == 0; ++next) {
            const std::string relative = under[next];
            std::vector<std::string> entries;
            failed = relative.empty() ? folder : folder + "/" + relative;
            error = disk.List(failed, entries);
            for (const std::string& entry : entries) {
                std::string name = relative.empty() ? entry : relative + "/" + entry;
                const fs::path path = folder + "/" + name;
                std::error_code vanished;
                // A folder of a twin's name is one filled beside its own, which takes its place or goes.
                const bool isFolder = fs::is_directory(fs::symlink_status(path, vanished));
                if (isFolder && IsBesideFolder(path.native(), root)) continue;
                if (atAnyDepth && isFolder) under.push_back(name);
                if (fs::status(path, vanished).type() != type) continue;
                if (type == fs::file_type::regular && FileOfTwin(path.native(), root)) continue;
                names.push_back(std::move(name));
            }
        }
        if (error != ENOENT) break;
    }
    if (error) FailOn("list", failed, error);
    std::ranges::sort(names);
    return names;
}

class UnreadableFile : public std::error_category {
    const char* name() const noexcept override { return "unreadable file"; }
    std::string message(int error) const override {
        if (error == kReadsAgain) return "a file of the data folder that could not be read reads again";
        return fmt::format("a file of the data folder cannot be read: {}", std::strerror(error));
    }
};

}  // namespace

const std::error_category& UnreadableFileCategory() {
    static const UnreadableFile kCategory;
    return kCategory;
}

bool IsPlainFileName(std::string_view name) {
    constexpr std::string_view kForbidden("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." && name.find_first_of(kForbidden) == name.npos;
}

Files::Files(std::string root, Durability durability) : Files(std::move(root), durability, RealSystemCalls()) {}

Files::Files(std::string root, Durability durability, const SystemCalls& calls)
    : _root(std::move(root)), _flusher(std::make_shared<Flusher>(_root, durability == Durability::Flushed, calls)) {}

std::string Files::FullPath(std::string_view path) const {
    std::string full = Locate(path);
    _flusher->WaitFor(full);
    return full;
}

std::string Files::Locate(std::string_view path) const {
    std::string_view rest = path;
    if (_root.starts_with('/') && (rest == _root || rest.starts_with(_root + '/'))) rest.remove_prefix(_root.size());

    std::string full = _root;
    for (const fs::path& step : fs::path(rest).relative_path()) {
        if (step.empty() || step == ".") continue;
        if (!IsPlainFileName(step.native())) throw FileError(fmt::format("The path \"{}\" leaves {}", path, _root));
        full += '/' + step.native();
    }
    return full;
}

std::string Files::AwaitPending(std::string_view path, std::string_view action) const {
    return AwaitLocated(Locate(path), action);
}

std::string Files::AwaitTarget(std::string_view path, std::string_view action, bool isWritten) const {
    return AwaitLocated(LocateTarget(path, action, isWritten), action);
}

std::string Files::AwaitLocated(std::string full, std::string_view action) const {
    if (_flusher->WaitFor(full)) return full;
    // Going first would put the change under the pending group's older one, or the group's under it.
    const std::optional<std::error_code> trouble = WriteTrouble();
    throw FileError(fmt::format("Cannot {} {}: a save of it waits to land ({})", action, full,
                                trouble ? trouble->message() : "held"));
}

// A file that a landing may write, delete or move: never the root nor a twin, which the start deletes, and for its
// new bytes or name none whose twin would not be known for its own. A player's file at such a name goes as any.
std::string Files::LocateTarget(std::string_view path, std::string_view action, bool isWritten) const {
    std::string target = Locate(path);
    if (target == _root) FailOn(action, target, EISDIR);
    if (isWritten ? !IsLandable(target, _root) : FileOfTwin(target, _root).has_value()) FailOn(action, target, EINVAL);
    return target;
}

// Each read asks the groups before the disk: a group that lands in between has put its files in place by then. A file
// that the disk lacks though no landing deleted it, as in a folder deleted or emptied in play, is read from what the
// layer holds, which the next landing puts back.
bool Files::Exists(std::string_view path) const {
    const std::string full = Locate(path);
    if (const Flusher::Pending pending = _flusher->Find(full); pending != Flusher::Pending::No)
        return pending == Flusher::Pending::Written;
    struct stat status {};
    return (LandingDisk()->Look(full, status) == 0 && S_ISREG(status.st_mode)) || _flusher->Held().Find(full);
}

std::optional<std::string> Files::Read(std::string_view path, std::size_t mostBytes, Reading reading) const {
    const std::string full = Locate(path);
    std::string bytes;
    if (const Flusher::Pending pending = _flusher->Find(full, &bytes); pending != Flusher::Pending::No) {
        if (pending == Flusher::Pending::Deleted) return std::nullopt;
        if (bytes.size() > mostBytes) FailOnLength(full, mostBytes);
        return bytes;
    }
    const auto held = [&]() -> std::optional<std::string> {
        if (!_flusher->Held().Find(full, &bytes)) return std::nullopt;
        if (bytes.size() > mostBytes) FailOnLength(full, mostBytes);
        return bytes;
    };
    const std::shared_ptr<const Disk> disk = LandingDisk();
    if (struct stat status{}; const int error = disk->Look(full, status)) {
        if (error == ENOENT || error == ENOTDIR) return held();
        // A folder on the way that the game may not enter tells nothing of the file: it may be there, and whole.
        KeepUnread(error == EACCES ? Unentered(*disk, full) : full, error, reading);
        FailOn("read", full, error);
    } else if (!S_ISREG(status.st_mode)) {
        return held();
    }
    if (const int error = disk->Read(full, bytes, mostBytes)) {
        if (error == ENOENT) return held();
        if (error == EFBIG) FailOnLength(full, mostBytes);
        // No right to it, or an I/O error: its bytes may be whole, and the player's.
        KeepUnread(full, error, reading);
        FailOn("read", full, error);
    }
    _flusher->Met(full);
    return bytes;
}

// The folder that a refused look at the path could not enter: the nearest on its way that can be looked at.
std::string Files::Unentered(const Disk& disk, const std::string& full) const {
    std::string folder = full;
    while (folder.size() > _root.size()) {
        folder = ParentFolder(folder);
        if (struct stat status{}; disk.Look(folder, status) != EACCES) return folder;
    }
    return _root;
}

void Files::KeepUnread(const std::string& full, int error, Reading reading) const {
    if (reading == Reading::Look) return;
    _flusher->Unread().Keep(full, error, reading);
    _flusher->Met(full);
}

bool Files::IsKeptUnread(std::string_view path) const { return _flusher->Unread().IsKept(Locate(path)); }

std::optional<std::string> Files::UnreadName() const {
    std::optional<Unreadable::Entry> unread = _flusher->Unread().Holding();
    if (!unread) unread = _flusher->Unread().First();
    if (!unread) return std::nullopt;
    return unread->Path.size() > _root.size() ? unread->Path.substr(_root.size() + 1) : unread->Path;
}

void Files::LetGoUnread(std::string_view path) {
    for (const std::string& file : _flusher->Unread().Release(Locate(path))) {
        Log::Warning("{}, which could not be read, is no longer kept: it goes as asked", file);
    }
}

void Files::RequireRead(const std::string& full, std::string_view action) const {
    if (!_flusher->Unread().IsKept(full)) return;
    throw FileError(fmt::format("Cannot {} {}: it could not be read, and is kept as it stands", action, full));
}

void Files::Write(std::string_view path, std::string_view bytes) {
    const std::string target = AwaitTarget(path, "write");
    RequireRead(target, "write");
    LandAtOnce({.Files = {{target, std::string(bytes)}}});
}

Try Files::LandAtOnce(const Changes& changes) const {
    Try attempt = _flusher->LandAtOnce(changes);
    if (attempt.Error != 0) throw FileError(attempt.Messages.front());
    return attempt;
}

std::uint64_t Files::WriteBehind(std::string_view path, std::string_view bytes) {
    const std::string target = LocateTarget(path, "write");
    // The game plays on with its record in memory.
    if (_flusher->Unread().IsKept(target)) return 0;
    return _flusher->Write(target, std::string(bytes));
}

bool Files::DeleteBehind(std::string_view path) {
    const std::string target = LocateTarget(path, "delete", false);
    if (!Exists(path)) return false;
    if (!_flusher->Unread().IsKept(target)) _flusher->Delete(target);
    return true;
}

bool Files::DeleteFolderBehind(std::string_view path) {
    const std::string full = Locate(path);
    if (full == _root) FailOn("delete", full, EPERM);
    if (!FolderExists(path)) return false;
    bool keepsAFile = false;
    for (const std::string& name : ListFilesAtAnyDepth(path)) {
        const std::string file = full + '/' + name;
        const bool isKept = _flusher->Unread().IsKept(file);
        keepsAFile = keepsAFile || isKept;
        if (!isKept) _flusher->Delete(file);
    }
    // The folders that hold a file kept unread stay with it.
    if (!keepsAFile) _flusher->RemoveFolder(full);
    return true;
}

void Files::CommitBehind() { _flusher->Close(); }

void Files::RetryHeld() { _flusher->Retry(); }

void Files::HoldAgainWhatWasPutBack() { _flusher->HoldAgainWhatWasPutBack(); }

void Files::HoldUntilRecordsRead() {
    const std::shared_ptr<const Disk> disk = LandingDisk();
    std::set<std::string> unread;
    // The folders still to look into: a file read fails as the start's own read would, through the same calls.
    std::vector<std::string> folders = {_root};
    for (std::size_t next = 0; next < folders.size(); ++next) {
        std::vector<std::string> names;
        if (const int error = disk->List(folders[next], names); error != 0) {
            if (error != ENOENT) unread.insert(folders[next]);
            continue;
        }
        for (const std::string& name : names) {
            const std::string full = folders[next] + '/' + name;
            // The start reads through a link, as saves kept on another disk with a link at their folder's name: a
            // link at a file's name, or at one of the game's own folders at the top, is looked at as what it reaches,
            // as the layer holds it. A link to a folder anywhere else is not followed, as it may be a folder's own
            // parent; one that reaches nothing is a missing file.
            struct stat own {};
            const bool isLink = lstat(full.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
            struct stat status {};
            if (const int error = disk->Look(full, status); error != 0) {
                if (error != ENOENT) unread.insert(full);
            } else if (S_ISDIR(status.st_mode)) {
                if (isLink && (folders[next] != _root || !IsOwnFolderReached(_root, name))) continue;
                if (full != Locate(kJournalFolder)) folders.push_back(full);
            } else if (std::string bytes; S_ISREG(status.st_mode) && IsLandable(full, _root)) {
                if (const int error = disk->Read(full, bytes, kMostRecordBytes); error != 0 && error != EFBIG) {
                    if (error != ENOENT) unread.insert(full);
                }
            }
        }
    }
    // What the launch read before this look, as the device's id, and kept is met already.
    std::erase_if(unread, [&](const std::string& path) { return _flusher->Unread().IsKept(path); });
    _flusher->HoldUntilRead(std::move(unread));
}

void Files::RecordsRead() { _flusher->RecordsRead(); }

void Files::SetLock(FolderLock& lock) { _flusher->SetLock(lock); }

std::shared_ptr<const Disk> Files::LandingDisk() const { return _flusher->LandingDisk(); }

bool Files::HasLanded(std::uint64_t group) const { return _flusher->HasLanded(group); }

bool Files::HasFailed(std::uint64_t group) const { return _flusher->HasFailed(group); }

std::optional<std::error_code> Files::WriteTrouble() const {
    if (std::optional<std::error_code> trouble = _flusher->Trouble()) return trouble;
    if (const int error = _flusher->Unread().KeptError()) {
        return std::error_code(_flusher->Unread().IsReadAgain() ? kReadsAgain : error, UnreadableFileCategory());
    }
    return std::nullopt;
}

void Files::SetBeforeEachLandingStep(std::function<void()> step) { _flusher->BeforeEachStep = std::move(step); }

void Files::ReportFailedWrites() {
    for (const std::string& twin : _flusher->TakeDeletedTwins()) {
        if (IsBesideFolder(twin, _root)) {
            Log::Warning("Deleted {}, the folder filled again beside its own by a landing that did not finish", twin);
        } else {
            Log::Warning("Deleted {}, the temporary twin of a file whose write did not land", twin);
        }
    }
    for (const std::string& notice : _flusher->TakeNotices()) Log::Warning("{}", notice);
    for (const std::string& failure : _flusher->TakeFailures()) Log::Write(LogType::Error, failure);
    for (const std::string& line : _flusher->Unread().TakeUnreported()) Log::Write(LogType::Error, line);
}

void Files::WaitForWrites() {
    _flusher->WaitFor(_root);
    ReportFailedWrites();
}

void Files::WhileStill(const std::function<void()>& still) {
    _flusher->WhileStill(still);
    ReportFailedWrites();
}

size_t Files::Recover() {
    WaitForWrites();
    const Flusher::Interrupted interrupted = _flusher->Recover();
    ReportFailedWrites();
    return interrupted.Finished;
}

void Files::Append(std::string_view path, std::string_view bytes) {
    const std::string full = AwaitPending(path, "write");
    if (const int error = _flusher->Append(full, bytes)) {
        if (error == EWOULDBLOCK) throw FileError(fmt::format("Cannot write {}: another game holds its folder", full));
        if (error == EOWNERDEAD) {
            throw FileError(fmt::format(
                "Cannot write {}: the game that held its folder has ended, and the game must be started again", full));
        }
        if (error == ENOTRECOVERABLE) {
            throw FileError(
                fmt::format("Cannot write {}: another folder was put in the place of its folder, and the game must be "
                            "started again",
                            full));
        }
        if (error == ESTALE) {
            throw FileError(
                fmt::format("Cannot write {}: the data folder is gone, and is made again whole first", full));
        }
        FailOn("write", full, error);
    }
}

void Files::Copy(std::string_view from, std::string_view to) {
    if (Exists(to)) FailOn("copy to", Locate(to), EEXIST);
    const auto bytes = Read(from);
    if (!bytes) FailOn("copy", Locate(from), ENOENT);
    Write(to, *bytes);
}

void Files::Rename(std::string_view from, std::string_view to) {
    // A file goes by the names that a landing writes; a folder, as a snapshot's, by any.
    const bool isFile = Exists(from);
    const std::string source = isFile ? AwaitTarget(from, "move", false) : AwaitPending(from, "move");
    const std::string target = isFile ? AwaitTarget(to, "replace") : AwaitPending(to, "replace");
    LandAtOnce({.Moved = Changes::Move{.From = source, .To = target}});
}

bool Files::Delete(std::string_view path) {
    const std::string full = LocateTarget(path, "delete", false);
    RequireRead(full, "delete");
    // A group that has not landed would bring the file back after it was gone.
    if (_flusher->Find(full) != Flusher::Pending::No) return DeleteBehind(path);
    std::error_code ignored;
    // One that the disk lost is the folder's until it is deleted, or the next landing puts it back.
    const bool isOnDisk = fs::exists(fs::symlink_status(full, ignored));
    if (!isOnDisk && !_flusher->Held().Find(full)) return false;
    return LandAtOnce({.Files = {{full, std::nullopt}}}).Finished > 0 || !isOnDisk;
}

std::uint64_t Files::Size(std::string_view path) const {
    const std::string full = Locate(path);
    std::uint64_t size = 0;
    if (const Flusher::Pending pending = _flusher->Find(full, nullptr, &size); pending != Flusher::Pending::No)
        return size;
    std::error_code error;
    size = fs::file_size(full, error);
    if (!error) return size;
    size = 0;
    _flusher->Held().Find(full, nullptr, &size);
    return size;
}

std::int64_t Files::ModifiedUtcTicks(std::string_view path) const {
    const std::string full = FullPath(path);
    struct stat status {};
    if (stat(full.c_str(), &status) != 0) FailOn("examine", full);
    return kUnixEpochTicks + status.st_mtim.tv_sec * kTicksPerSecond;
}

bool Files::FolderExists(std::string_view path) const {
    const std::string full = Locate(path);
    const std::map<std::string, bool> pending = _flusher->FilesUnder(full);
    if (std::ranges::any_of(pending, [](const auto& change) { return change.second; })) return true;
    // What a group empties and removes is gone unless a file stays under it.
    if (_flusher->IsRemoving(full)) return !ListFilesAtAnyDepth(path).empty();
    std::error_code ignored;
    return fs::is_directory(full, ignored) || !_flusher->Held().FilesUnder(full).empty();
}

void Files::CreateFolder(std::string_view path) { LandAtOnce({.Made = {Locate(path)}}); }

bool Files::DeleteFolder(std::string_view path) {
    const std::string full = AwaitPending(path, "delete");
    if (full == _root) FailOn("delete", full, EPERM);
    if (!FolderExists(path)) return false;
    // A link at the folder's name goes itself, not what it reaches, which may be any folder of the player's: its
    // removal as a folder fails for good, and its note then holds every later group.
    if (struct stat own{}; lstat(full.c_str(), &own) == 0 && S_ISLNK(own.st_mode)) {
        LandAtOnce({.Files = {{full, std::nullopt}}});
        return true;
    }
    // One group with what it holds, so that a cut during the removal leaves its note for the next start, never the
    // folder with a part of its files. A twin is no file of it, and the start deletes it.
    Changes changes{.Folders = {full}};
    std::vector<std::string> folders;
    std::vector<std::string> others;
    if (const int error = Disk::ListTree(full, folders, others, LandingDisk().get()); error != 0 && error != ENOENT) {
        FailOn("list", full, error);
    }
    for (std::string& other : others) {
        if (!FileOfTwin(other, _root)) changes.Files.emplace(std::move(other), std::nullopt);
    }
    // And what it lost, which would come back.
    for (std::string& held : _flusher->Held().FilesUnder(full)) changes.Files.emplace(std::move(held), std::nullopt);
    LandAtOnce(changes);
    // What a file of it that could not be read held went as asked: a later record at its name is written.
    _flusher->Unread().Release(full);
    return true;
}

void Files::ReplaceFolder(std::string_view from, std::string_view to) {
    const std::string source = AwaitPending(from, "move");
    const std::string target = AwaitPending(to, "replace");
    if (!FolderExists(from)) FailOn("move", source, ENOENT);
    if (source == target) return;
    const Try exchange =
        _flusher->LandAtOnce({.Moved = Changes::Move{.From = source, .To = target, .IsExchange = true}});
    if (exchange.Error == 0) {
        _flusher->Unread().Release(target);
        DeleteFolder(from);
        return;
    }
    // There is nothing to exchange with, or the file system cannot do it.
    const int error = exchange.Error;
    if (error != ENOENT && error != EINVAL && error != ENOSYS) throw FileError(exchange.Messages.front());
    if (source.starts_with(target + '/') || target.starts_with(source + '/')) FailOn("replace", target, EINVAL);
    DeleteFolder(to);
    Rename(from, to);
}

std::vector<std::string> Files::ListFilesAt(std::string_view folder, bool atAnyDepth) const {
    const std::string full = Locate(folder);
    // First what has not landed: a listing may miss a file that is renamed meanwhile, which this still holds.
    const std::map<std::string, bool> pending = _flusher->FilesUnder(full);
    std::vector<std::string> disk = ListEntries(*LandingDisk(), full, fs::file_type::regular, atAnyDepth, _root);
    const std::vector<std::string> held = _flusher->Held().FilesUnder(full);
    if (pending.empty() && held.empty()) return disk;
    std::set<std::string> names(std::make_move_iterator(disk.begin()), std::make_move_iterator(disk.end()));
    for (const std::string& path : held) {
        std::string name = path.substr(full.size() + 1);
        if (atAnyDepth || name.find('/') == name.npos) names.insert(std::move(name));
    }
    for (const auto& [path, isWritten] : pending) {
        std::string name = path.substr(full.size() + 1);
        if (!atAnyDepth && name.find('/') != name.npos) continue;
        if (isWritten) {
            names.insert(std::move(name));
        } else {
            names.erase(name);
        }
    }
    return {names.begin(), names.end()};
}

std::vector<std::string> Files::ListFiles(std::string_view folder) const { return ListFilesAt(folder, false); }

std::vector<std::string> Files::ListFilesAtAnyDepth(std::string_view folder) const { return ListFilesAt(folder, true); }

std::vector<std::string> Files::ListFolders(std::string_view folder) const {
    const std::string full = Locate(folder);
    const std::map<std::string, bool> pending = _flusher->FilesUnder(full);
    std::vector<std::string> disk = ListEntries(*LandingDisk(), full, fs::file_type::directory, false, _root);
    std::set<std::string> names(std::make_move_iterator(disk.begin()), std::make_move_iterator(disk.end()));
    for (const std::string& path : _flusher->Held().FilesUnder(full)) {
        const std::string name = path.substr(full.size() + 1);
        if (name.find('/') != name.npos) names.insert(name.substr(0, name.find('/')));
    }
    for (const auto& [path, isWritten] : pending) {
        const std::string name = path.substr(full.size() + 1);
        if (isWritten && name.find('/') != name.npos) names.insert(name.substr(0, name.find('/')));
    }
    std::erase_if(names, [&](const std::string& name) {
        const std::string sub = full + '/' + name;
        return _flusher->IsRemoving(sub) && !FolderExists(sub);
    });
    return {names.begin(), names.end()};
}

}  // namespace orbika::platform
