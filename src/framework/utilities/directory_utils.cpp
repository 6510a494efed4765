/*
 * Copies, clears and prunes folder trees, and reads a JSON file from the first of two folders that
 * has it. DirectoryCopy and DirectoryClear call themselves for each subfolder, and DirectoryClear
 * ends by passing its folder to EmptyDirectoryClear. Nothing is rolled back when a step throws, so
 * a failed copy or clear can leave a tree half done.
 */
#include "framework/utilities/directory_utils.h"

#include <algorithm>

#include "engine/core/world.h"
#include "platform/files.h"
#include "platform/host.h"

namespace orbika::framework {
namespace {

std::string PathIn(const std::string& folder, const std::string& name) { return folder + "/" + name; }

bool IsListed(const DirectoryUtils::Names& names, const std::string& name) {
    return std::ranges::find(names, name) != names.end();
}

}  // namespace

void DirectoryUtils::DirectoryCopy(const std::string& sourceDirName, const std::string& destDirName, bool copySubDirs,
                                   bool overwrite) {
    platform::Files& files = CurrentHost().Files();
    if (!files.FolderExists(sourceDirName)) {
        throw platform::FileError("Source directory does not exist or could not be found: " + sourceDirName);
    }
    // Listed first, since the destination may lie inside the source.
    const Names subFolders = copySubDirs ? files.ListFolders(sourceDirName) : Names();
    files.CreateFolder(destDirName);

    for (const std::string& name : files.ListFiles(sourceDirName)) {
        const std::string from = PathIn(sourceDirName, name);
        if (overwrite) {
            // Reads the whole file into memory and writes it out, as Copy is kept for the case
            // where an existing file is an error.
            files.Write(PathIn(destDirName, name), files.Read(from).value());
        } else {
            files.Copy(from, PathIn(destDirName, name));
        }
    }
    for (const std::string& name : subFolders) {
        DirectoryCopy(PathIn(sourceDirName, name), PathIn(destDirName, name), true, overwrite);
    }
}

void DirectoryUtils::DirectoryClear(const std::string& directoryPath, bool clearSubDirectories,
                                    const Names& ignoreFilesList, const Names& directoriesIgnoreList) {
    platform::Files& files = CurrentHost().Files();
    // An empty path would name the whole data folder.
    if (directoryPath.empty()) return;

    for (const std::string& name : files.ListFiles(directoryPath)) {
        // Both ignore lists hold bare names, not paths, and are passed down unchanged, so "a.txt"
        // is kept in each folder that is cleared.
        if (!IsListed(ignoreFilesList, name)) files.Delete(PathIn(directoryPath, name));
    }
    for (const std::string& name : clearSubDirectories ? files.ListFolders(directoryPath) : Names()) {
        if (IsListed(directoriesIgnoreList, name)) continue;
        DirectoryClear(PathIn(directoryPath, name), true, ignoreFilesList, directoriesIgnoreList);
    }
    // Walks the subfolders whatever clearSubDirectories and directoriesIgnoreList say, so an
    // ignored folder goes too if it is empty.
    EmptyDirectoryClear(directoryPath);
}

void DirectoryUtils::EmptyDirectoryClear(const std::string& startPath) {
    platform::Files& files = CurrentHost().Files();
    if (startPath.empty()) return;
    // Children go first, so a folder that held only empty folders is empty itself by the check
    // below, which lists it afresh. With nothing but folders in a/b/c, the order is c, b, a.
    for (const std::string& name : files.ListFolders(startPath)) EmptyDirectoryClear(PathIn(startPath, name));
    if (files.ListFiles(startPath).empty() && files.ListFolders(startPath).empty()) files.DeleteFolder(startPath);
}

std::optional<Json> FrameworkJson::ReadFirst(const std::string& defaultPath, const std::string& packagePath,
                                             const std::string& fileName) {
    // The first file found decides: if it does not parse, the error reaches the caller and
    // packagePath is not tried.
    for (const std::string& folder : {defaultPath, packagePath}) {
        const std::string path = PathIn(folder, fileName);
        if (const auto text = CurrentHost().Files().Read(path, platform::kMostRecordBytes))
            return Json::Parse(*text, path);
    }
    return std::nullopt;
}

}  // namespace orbika::framework
