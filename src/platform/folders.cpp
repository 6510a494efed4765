#include "platform/folders.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "platform/disk.h"
#include "platform/log.h"

namespace orbika::platform {

namespace fs = std::filesystem;

std::string FindAssetsFolder() {
    const fs::path program = fs::read_symlink("/proc/self/exe");
    for (fs::path folder = program.parent_path(); folder.has_relative_path(); folder = folder.parent_path()) {
        if (fs::is_directory(folder / "assets")) return folder / "assets";
    }
    throw std::runtime_error(fmt::format("there is no assets folder beside or above {}", program.string()));
}

std::string DefaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return fs::path(data) / "orbika";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/orbika";
    throw std::runtime_error("there is no home folder to save in; name a folder with --data-dir");
}

TemporaryFolder::TemporaryFolder() : _path(fs::temp_directory_path() / "orbika-XXXXXX") {
    if (!mkdtemp(_path.data())) {
        throw std::runtime_error(fmt::format("cannot create {}: {}", _path, std::strerror(errno)));
    }
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

FolderLock::FolderLock(std::string folder, const SystemCalls& calls, bool isDurable)
    : _folder(std::move(folder)), _calls(calls), _isDurable(isDurable) {
    if (!Take())
        Log::Warning("The data folder {} cannot be made or opened yet: what the game saves waits for it", _folder);
}

bool FolderLock::Take() {
    if (_descriptor >= 0) return true;
    const Disk disk(_calls, _isDurable);
    const int error = disk.MakeFolders(_folder, _unsynced);
    // A file where the folder or one above it should be is a wrong path, which no room on the disk mends.
    if (error == ENOTDIR || error == EEXIST) {
        throw std::runtime_error(fmt::format("cannot write to the data folder {}: {}", _folder, std::strerror(error)));
    }
    if (error != 0) return false;
    while (!_unsynced.empty()) {
        if (disk.SyncFolder(*_unsynced.begin()) != 0) return false;
        _unsynced.erase(_unsynced.begin());
    }
    // The folder itself is locked, so that deleting its files cannot let a second game in. A read-only descriptor
    // takes the lock in a folder that refuses writes too.
    const int descriptor = open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(descriptor);
        throw std::runtime_error(fmt::format("another game is already running on the data folder {}", _folder));
    }
    _descriptor = descriptor;
    return true;
}

FolderLock::~FolderLock() {
    if (_descriptor >= 0) close(_descriptor);
}

}  // namespace orbika::platform
