#pragma once

#include <string>

namespace orbika::platform {

// The assets/ folder beside the program or in the nearest folder above it. Throws when there is none.
std::string FindAssetsFolder();

// $XDG_DATA_HOME/orbika, or its usual place under the home folder. Throws when neither is set.
std::string DefaultDataFolder();

// A fresh folder that is removed, with all it holds, when this goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

// Creates a data folder and keeps every other game out of it. The system lets go when the process dies.
class FolderLock {
public:
    // Throws when the folder cannot be written or is taken.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int _descriptor;
};

}  // namespace orbika::platform
