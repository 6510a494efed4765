#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/records/archive.h"

// All paths lie in the game's data folder. One that leaves it, like any other failure, throws platform::FileError.
namespace orbika::framework {

namespace DirectoryUtils {

using Names = std::vector<std::string>;

// Without `overwrite`, a file that exists already is an error.
void DirectoryCopy(const std::string& sourceDirName, const std::string& destDirName, bool copySubDirs, bool overwrite);
// Deletes the files that are not listed, then every folder left empty, this one included.
void DirectoryClear(const std::string& directoryPath, bool clearSubDirectories, const Names& ignoreFilesList = {},
                    const Names& directoriesIgnoreList = {});
// Deletes empty folders from the bottom up, this one included.
void EmptyDirectoryClear(const std::string& startPath);

}  // namespace DirectoryUtils

namespace FrameworkJson {

// The file under `defaultPath`, or else under `packagePath`. Throws JsonError.
std::optional<Json> ReadFirst(const std::string& defaultPath, const std::string& packagePath,
                              const std::string& fileName);

template <class T>
std::optional<T> DeserializeData(const std::string& defaultPath, const std::string& packagePath,
                                 const std::string& fileName) {
    const std::optional<Json> json = ReadFirst(defaultPath, packagePath, fileName);
    return json ? std::optional<T>(FromJson<T>(*json)) : std::nullopt;
}

}  // namespace FrameworkJson
}  // namespace orbika::framework
