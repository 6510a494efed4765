#include "platform/folders.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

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

FolderLock::FolderLock(const std::string& folder) {
    const auto unwritable = [&](std::string_view reason) {
        return std::runtime_error(fmt::format("cannot write to the data folder {}: {}", folder, reason));
    };
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw unwritable(error.message());
    if (access(folder.c_str(), W_OK) != 0) throw unwritable(std::strerror(errno));

    // The folder itself is locked, so that deleting its files cannot let a second game in.
    _descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (_descriptor < 0) throw unwritable(std::strerror(errno));
    if (flock(_descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(_descriptor);
        throw std::runtime_error(fmt::format("another game is already running on the data folder {}", folder));
    }
}

FolderLock::~FolderLock() { close(_descriptor); }

}  // namespace orbika::platform
