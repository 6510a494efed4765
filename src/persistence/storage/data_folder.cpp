#include "persistence/storage/data_folder.h"

#include <fmt/core.h>

#include <memory>
#include <mutex>

#include "engine/core/world.h"
#include "platform/host.h"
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

void EmptyFolder(const std::string& folder, std::string_view fileKind,
                 const std::function<void(const std::string&)>& report) {
    platform::Files& files = DataFiles();
    files.CreateFolder(folder);
    for (const std::string& name : files.ListFiles(folder)) {
        files.Delete(folder + "/" + name);
        report(fmt::format("{} file {}/{} deleted", fileKind, folder, name));
    }
    for (const std::string& name : files.ListFolders(folder)) {
        files.DeleteFolder(folder + "/" + name);
        report(fmt::format("Save directory {}/{} deleted with files.", folder, name));
    }
}

}  // namespace orbika::persistence
