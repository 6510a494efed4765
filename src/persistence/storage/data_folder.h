#pragma once

#include <exception>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "persistence/api/save_data.h"
#include "platform/files.h"

// What the saves and the config cache both do in the data folder.
namespace orbika::persistence {

platform::Files& DataFiles();

// Runs file work on another thread, one piece at a time, and then `done` on the main thread with the error, if any.
// The work must own all that it touches.
void WorkOnFilesInBackground(std::function<void(platform::Files&)> work, std::function<void(std::exception_ptr)> done);

// Whether the file holds a record that the game could not read in this run, which nothing changes
// (Files::IsKeptUnread): a deletion then leaves it, and this logs "<fileKind> file <path> is kept as it stands".
bool IsKeptForADeletion(const std::string& path, std::string_view fileKind);

// Whether a deletion happens at once, or joins the open group of files to land with the rest of it.
enum class Deletion { AtOnce, WithTheGroup };

// What a deletion of a folder's contents may take: files by their paths, and the folders under it that it names by
// their paths, which go as far as what is the deletion's own and stay with the rest. A folder that it does not name
// stays whole.
struct OwnNames {
    std::function<bool(const std::string& path)> IsOwnFile = [](const std::string&) { return true; };
    std::function<bool(const std::string& path)> IsOwnFolder = [](const std::string&) { return true; };
};

// Deletes all that a folder holds of its own names but the files at the kept paths and, unless `unread` lets them go,
// those that could not be read in this run, which stay as they are, and reports each file deleted as "<fileKind> file
// <path> deleted".
void EmptyFolder(const std::string& folder, std::string_view fileKind,
                 const std::function<void(const std::string&)>& report, const std::set<std::string>& keptPaths = {},
                 Deletion deletion = Deletion::AtOnce, UnreadFiles unread = UnreadFiles::Kept,
                 const OwnNames& own = {});

}  // namespace orbika::persistence
