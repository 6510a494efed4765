#include "persistence/storage/data_folder.h"

#include <fmt/core.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/world.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/scheduler.h"

namespace orbika::persistence {

platform::Files& DataFiles() { return CurrentHost().Files(); }

void WorkOnFilesInBackground(std::function<void(platform::Files&)> work, std::function<void(std::exception_ptr)> done) {
    // Two writes of one file would otherwise meet in its temporary twin.
    static std::mutex oneAtATime;
    const auto error = std::make_shared<std::exception_ptr>();
    auto guardedWork = [work = std::move(work), files = DataFiles(), error]() mutable {
        const std::lock_guard lock(oneAtATime);
        try {
            work(files);
        } catch (...) {
            *error = std::current_exception();
        }
    };
    CurrentHost().Scheduler().InBackground(std::move(guardedWork), [done = std::move(done), error] { done(*error); });
}

bool IsKeptForADeletion(const std::string& path, std::string_view fileKind) {
    if (!DataFiles().IsKeptUnread(path)) return false;
    Log::Warning("{} file {} is kept as it stands: it could not be read", fileKind, path);
    return true;
}

namespace {

void EmptyListed(const std::string& folder, std::string_view fileKind,
                 const std::function<void(const std::string&)>& report, const std::set<std::string>& keptPaths,
                 Deletion deletion, UnreadFiles unread, const OwnNames& own) {
    platform::Files& files = DataFiles();
    const bool atOnce = deletion == Deletion::AtOnce;
    const bool isUnreadDeleted = unread == UnreadFiles::Deleted;
    for (const std::string& name : files.ListFiles(folder)) {
        const std::string path = folder + "/" + name;
        if (keptPaths.contains(path) || !own.IsOwnFile(path)) continue;
        if (isUnreadDeleted) files.LetGoUnread(path);
        if (IsKeptForADeletion(path, fileKind)) continue;
        atOnce ? files.Delete(path) : files.DeleteBehind(path);
        report(fmt::format("{} file {} deleted", fileKind, path));
    }
    for (const std::string& name : files.ListFolders(folder)) {
        const std::string path = folder + "/" + name;
        if (!own.IsOwnFolder(path)) continue;
        const auto keepsSome = [&path](const std::string& kept) { return kept.starts_with(path + "/"); };
        const auto isUnread = [&](const std::string& file) { return files.IsKeptUnread(path + "/" + file); };
        const auto isOthers = [&](const std::string& file) { return !own.IsOwnFile(path + "/" + file); };
        const std::vector<std::string> held = files.ListFilesAtAnyDepth(path);
        const bool holdsOthers = std::ranges::any_of(held, isOthers);
        const bool keepsAPath = std::ranges::any_of(keptPaths, keepsSome) || holdsOthers;
        if (isUnreadDeleted && !keepsAPath) files.LetGoUnread(path);
        if (keepsAPath || std::ranges::any_of(held, isUnread)) {
            EmptyListed(path, fileKind, report, keptPaths, deletion, unread, own);
            continue;
        }
        atOnce ? files.DeleteFolder(path) : files.DeleteFolderBehind(path);
        report(fmt::format("Save directory {} deleted with files.", path));
    }
}

}  // namespace

void EmptyFolder(const std::string& folder, std::string_view fileKind,
                 const std::function<void(const std::string&)>& report, const std::set<std::string>& keptPaths,
                 Deletion deletion, UnreadFiles unread, const OwnNames& own) {
    // Every folder under it is listed first, so that a listing that fails, as of a folder that the game may not enter,
    // stops the deletion before any of it goes: a wipe lands whole or not at all. Whose a folder is that the deletion
    // does not name is told by what it holds, so one that cannot be listed may be its own.
    DataFiles().ListFilesAtAnyDepth(folder);
    EmptyListed(folder, fileKind, report, keptPaths, deletion, unread, own);
}

}  // namespace orbika::persistence
