#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/power_cuts.h"

namespace orbika::test {

// A deletion that walks a folder as `rm -rf` does, one call at a time, so that a test takes it through the calls of a
// landing without a thread of its own: it lists a folder as it enters it, deletes each name that it listed by that name
// within the folder that it listed, whatever that folder is called by then, enters each sub-folder that it meets,
// removes each folder that it has gone through by its name in the one above, and last removes the folder that it was
// given at its name, which fails where anything stands there by then. Its deletes and removals go through the calls
// given, as a power cut's record, or the system's.
class Deletion {
public:
    using Unlink = int (*)(const char* path);
    Deletion(std::string folder, Unlink unlink = &::unlink, Unlink removeFolder = &::rmdir)
        : _folder(std::move(folder)), _unlink(unlink), _removeFolder(removeFolder) {
        Enter(open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), {});
    }
    ~Deletion() {
        for (const Level& level : _levels) close(level.Folder);
    }
    Deletion(const Deletion&) = delete;
    Deletion& operator=(const Deletion&) = delete;

    bool IsDone() const { return _isDone; }
    // The files that it deleted, in their order, by their paths within the folder given as it listed them.
    const std::vector<std::string>& Deleted() const { return _deleted; }

    // One call: the delete of a name, the listing of a sub-folder as it enters it, or the removal of a folder.
    void Step() {
        if (_isDone) return;
        if (_levels.empty()) {
            _removeFolder(_folder.c_str());
            _isDone = true;
            return;
        }
        Level& level = _levels.back();
        if (level.Next < level.Names.size()) {
            const std::string name = level.Names[level.Next++];
            struct stat status {};
            if (fstatat(level.Folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode)) {
                Enter(openat(level.Folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), name);
                return;
            }
            if (const std::string path = PathOf(level.Folder);
                !path.empty() && _unlink((path + "/" + name).c_str()) == 0) {
                std::string listed = name;
                for (std::size_t index = _levels.size(); index-- > 1;) listed = _levels[index].Name + "/" + listed;
                _deleted.push_back(listed);
            }
            return;
        }
        const std::string name = level.Name;
        close(level.Folder);
        _levels.pop_back();
        if (_levels.empty()) {
            _removeFolder(_folder.c_str());
            _isDone = true;
        } else if (const std::string path = PathOf(_levels.back().Folder); !path.empty()) {
            _removeFolder((path + "/" + name).c_str());
        }
    }
    void Finish() {
        while (!_isDone) Step();
    }

    // What the deletion leaves of a tree of `root` that stands as the disk does now, once it has run to its end with
    // nothing else changing the folder: the game was killed, and rm goes on.
    PowerCuts::Tree LeftOf(PowerCuts::Tree tree, const std::string& root) const {
        const auto relative = [&](const std::string& path) -> std::optional<std::string> {
            if (path == root) return std::string();
            if (!path.starts_with(root + "/")) return std::nullopt;
            return path.substr(root.size() + 1) + "/";
        };
        const auto erase = [&](const std::string& path) {
            std::erase_if(tree, [&](const auto& entry) {
                return entry.first == path || entry.first == path + "/" || entry.first.starts_with(path + "/");
            });
        };
        const auto isEmpty = [&](const std::string& folder) {
            return std::ranges::none_of(
                tree, [&](const auto& entry) { return entry.first.starts_with(folder) && entry.first != folder; });
        };
        if (_isDone) return tree;
        for (std::size_t index = _levels.size(); index-- > 0;) {
            const Level& level = _levels[index];
            const std::optional<std::string> at = relative(PathOf(level.Folder));
            if (!at) continue;
            for (std::size_t next = level.Next; next < level.Names.size(); ++next) erase(*at + level.Names[next]);
            // The folder given goes by its name, below.
            if (index > 0 && !at->empty() && isEmpty(*at)) tree.erase(*at);
        }
        if (const std::optional<std::string> top = relative(_folder); top && !top->empty() && isEmpty(*top)) {
            tree.erase(*top);
        }
        return tree;
    }

private:
    struct Level {
        int Folder = -1;
        std::string Name;
        std::vector<std::string> Names;
        std::size_t Next = 0;
    };

    // The folder's path now, or none once it is removed.
    static std::string PathOf(int folder) {
        char path[PATH_MAX];
        const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(folder)).c_str(), path, sizeof path);
        if (length <= 0) return {};
        std::string found(path, length);
        return found.ends_with(" (deleted)") ? std::string() : found;
    }

    void Enter(int folder, std::string name) {
        if (folder < 0) return;
        Level level{.Folder = folder, .Name = std::move(name)};
        if (DIR* listing = fdopendir(dup(folder))) {
            while (const dirent* entry = readdir(listing)) {
                const std::string entryName = entry->d_name;
                if (entryName != "." && entryName != "..") level.Names.push_back(entryName);
            }
            closedir(listing);
        }
        _levels.push_back(std::move(level));
    }

    const std::string _folder;
    const Unlink _unlink;
    const Unlink _removeFolder;
    std::vector<Level> _levels;
    std::vector<std::string> _deleted;
    bool _isDone = false;
};

}  // namespace orbika::test
