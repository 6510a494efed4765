#pragma once

#include <set>
#include <string>

namespace orbika::platform {

struct SystemCalls;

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
    // Throws when another game has taken the folder, or when a file stands in its path. One that cannot be made, as
    // on a full disk, is left untaken until a later Take makes it; one that cannot be written is taken all the same,
    // as the lock needs no more than reading it. The folder is made through the calls that land the files, and a
    // durable one is synced into the folder that holds it before it counts as taken.
    FolderLock(std::string folder, const SystemCalls& calls, bool isDurable);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Makes the folder and takes it, unless that was done already; tells whether it is taken. Another game that took
    // it meanwhile throws.
    bool Take();

private:
    std::string _folder;
    const SystemCalls& _calls;
    bool _isDurable;
    // Folders that gained one of the new folders and whose sync has not succeeded yet.
    std::set<std::string> _unsynced;
    int _descriptor = -1;
};

}  // namespace orbika::platform
