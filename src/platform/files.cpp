#include "platform/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/clock.h"
#include "platform/descriptor.h"
#include "platform/flusher.h"
#include "platform/log.h"

namespace orbika::platform {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kOwnerOnly = 0600;

[[noreturn]] void FailOn(std::string_view action, std::string_view path, int error = errno) {
    throw FileError(fmt::format("Cannot {} {}: {}", action, path, std::strerror(error)));
}

void CreateFolders(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) FailOn("create", folder.native(), error.value());
}

Descriptor WriteBytes(const std::string& path, int mode, std::string_view bytes, Durability durability) {
    CreateFolders(fs::path(path).parent_path());
    Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | mode, kOwnerOnly));
    if (!file) FailOn("write", path);
    while (!bytes.empty()) {
        const ssize_t written = write(file.Get(), bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) FailOn("write", path);
        if (written > 0) bytes.remove_prefix(written);
    }
    if (durability == Durability::Flushed && fdatasync(file.Get()) != 0) FailOn("flush", path);
    return file;
}

template <class Iterator>
std::vector<std::string> ListEntries(const fs::path& folder, fs::file_type type) {
    std::vector<std::string> names;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return names;
    for (Iterator entry(folder, error); !error && entry != Iterator(); entry.increment(error)) {
        std::error_code vanished;
        if (entry->status(vanished).type() != type || entry->path().native().ends_with(kUnfinishedSuffix)) continue;
        names.push_back(entry->path().lexically_relative(folder));
    }
    if (error) FailOn("list", folder.native(), error.value());
    std::ranges::sort(names);
    return names;
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
    constexpr std::string_view kForbidden("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." && name.find_first_of(kForbidden) == name.npos;
}

Files::Files(std::string root, Durability durability)
    : _root(std::move(root)),
      _durability(durability),
      _flusher(std::make_shared<Flusher>(_root, durability == Durability::Flushed)) {}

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

bool Files::Exists(std::string_view path) const {
    std::error_code ignored;
    return fs::is_regular_file(FullPath(path), ignored);
}

std::optional<std::string> Files::Read(std::string_view path) const {
    if (!Exists(path)) return std::nullopt;
    const std::string full = FullPath(path);
    const Descriptor file(open(full.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file) FailOn("read", full);

    std::string bytes;
    char buffer[16 * 1024];
    while (const ssize_t count = read(file.Get(), buffer, sizeof buffer)) {
        if (count < 0 && errno != EINTR) FailOn("read", full);
        if (count > 0) bytes.append(buffer, count);
    }
    return bytes;
}

void Files::Write(std::string_view path, std::string_view bytes) {
    const std::string target = FullPath(path);
    if (target == _root) FailOn("write", target, EISDIR);
    const std::string beside = target + std::string(kUnfinishedSuffix);
    try {
        WriteBytes(beside, O_TRUNC, bytes, _durability);
        if (std::rename(beside.c_str(), target.c_str()) != 0) FailOn("write", target);
    } catch (const FileError&) {
        unlink(beside.c_str());
        throw;
    }
}

std::uint64_t Files::WriteBehind(std::string_view path, std::string_view bytes) {
    const std::string target = Locate(path);
    if (target == _root) FailOn("write", target, EISDIR);

    std::string beside = target + std::string(kUnfinishedSuffix);
    while (_flusher->IsUsing(beside)) beside += kUnfinishedSuffix;
    // Making a file costs the file system a tenth of a millisecond or more, which the background can spare.
    if (_durability == Durability::Flushed) return _flusher->Add({Descriptor(), beside, target, std::string(bytes)});
    try {
        return _flusher->Add({WriteBytes(beside, O_TRUNC, bytes, Durability::Cached), beside, target});
    } catch (const FileError&) {
        unlink(beside.c_str());
        throw;
    }
}

void Files::CommitBehind() { _flusher->Close(); }

bool Files::HasLanded(std::uint64_t group) const { return _flusher->HasLanded(group); }

bool Files::HasFailed(std::uint64_t group) const { return _flusher->HasFailed(group); }

void Files::ReportFailedWrites() {
    for (const std::string& failure : _flusher->TakeFailures()) Log::Write(LogType::Error, failure);
}

void Files::FinishWrites() {
    _flusher->WaitFor(_root);
    ReportFailedWrites();
}

size_t Files::FinishInterruptedWrites(std::string_view folder) {
    FinishWrites();
    const size_t renamed = Flusher::FinishInterrupted(_root, _durability == Durability::Flushed);
    const fs::path full = FullPath(folder);
    std::error_code error;
    if (!fs::is_directory(full, error)) return renamed;
    std::vector<fs::path> twins;
    for (fs::recursive_directory_iterator entry(full, error); !error && entry != fs::recursive_directory_iterator();
         entry.increment(error)) {
        std::error_code vanished;
        if (entry->is_regular_file(vanished) && entry->path().native().ends_with(kUnfinishedSuffix)) {
            twins.push_back(entry->path());
        }
    }
    for (const fs::path& twin : twins) fs::remove(twin, error);
    return renamed;
}

void Files::Append(std::string_view path, std::string_view bytes) {
    WriteBytes(FullPath(path), O_APPEND, bytes, Durability::Cached);
}

void Files::Copy(std::string_view from, std::string_view to) {
    if (Exists(to)) FailOn("copy to", FullPath(to), EEXIST);
    const auto bytes = Read(from);
    if (!bytes) FailOn("copy", FullPath(from), ENOENT);
    Write(to, *bytes);
}

void Files::Rename(std::string_view from, std::string_view to) {
    const std::string source = FullPath(from);
    const std::string target = FullPath(to);
    CreateFolders(fs::path(target).parent_path());
    if (std::rename(source.c_str(), target.c_str()) != 0) FailOn("rename", source);
}

bool Files::Delete(std::string_view path) {
    const std::string full = FullPath(path);
    if (unlink(full.c_str()) == 0) return true;
    if (errno == ENOENT || errno == ENOTDIR) return false;
    FailOn("delete", full);
}

std::uint64_t Files::Size(std::string_view path) const {
    std::error_code error;
    const auto size = fs::file_size(FullPath(path), error);
    return error ? 0 : size;
}

std::int64_t Files::ModifiedUtcTicks(std::string_view path) const {
    const std::string full = FullPath(path);
    struct stat status {};
    if (stat(full.c_str(), &status) != 0) FailOn("examine", full);
    return kUnixEpochTicks + status.st_mtim.tv_sec * kTicksPerSecond;
}

bool Files::FolderExists(std::string_view path) const {
    std::error_code ignored;
    return fs::is_directory(FullPath(path), ignored);
}

void Files::CreateFolder(std::string_view path) { CreateFolders(FullPath(path)); }

bool Files::DeleteFolder(std::string_view path) {
    const std::string full = FullPath(path);
    if (full == _root) FailOn("delete", full, EPERM);
    if (!FolderExists(path)) return false;
    std::error_code error;
    fs::remove_all(full, error);
    if (error) FailOn("delete", full, error.value());
    return true;
}

void Files::ReplaceFolder(std::string_view from, std::string_view to) {
    const std::string source = FullPath(from);
    const std::string target = FullPath(to);
    if (!FolderExists(from)) FailOn("move", source, ENOENT);
    if (source == target) return;
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        DeleteFolder(from);
        return;
    }
    // There is nothing to exchange with, or the file system cannot do it.
    if (errno != ENOENT && errno != EINVAL && errno != ENOSYS) FailOn("replace", target);
    if (source.starts_with(target + '/') || target.starts_with(source + '/')) FailOn("replace", target, EINVAL);
    DeleteFolder(to);
    Rename(from, to);
}

std::vector<std::string> Files::ListFiles(std::string_view folder) const {
    return ListEntries<fs::directory_iterator>(FullPath(folder), fs::file_type::regular);
}

std::vector<std::string> Files::ListFilesAtAnyDepth(std::string_view folder) const {
    return ListEntries<fs::recursive_directory_iterator>(FullPath(folder), fs::file_type::regular);
}

std::vector<std::string> Files::ListFolders(std::string_view folder) const {
    return ListEntries<fs::directory_iterator>(FullPath(folder), fs::file_type::directory);
}

}  // namespace orbika::platform
