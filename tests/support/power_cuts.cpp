#include "support/power_cuts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
#include <pthread.h>
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <span>
#include <stdexcept>
#include <thread>

namespace orbika::test {

namespace fs = std::filesystem;

namespace {

// Read by the writer's thread too, as `CallsWhenRecorded` tells whether one records.
std::atomic<PowerCuts*> current = nullptr;

std::uint64_t TimesSaturating(std::uint64_t a, std::uint64_t b) {
    return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b;
}

// A file's bytes, none where it cannot be opened. They are read by its size at once: the sweeps read the whole folder
// at each call of a landing, and a stream read a character at a time was much of their time.
std::string BytesOf(const std::string& path) {
    std::string bytes;
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return bytes;
    struct stat status {};
    bytes.resize(fstat(file, &status) == 0 && status.st_size > 0 ? static_cast<std::size_t>(status.st_size) + 1 : 64);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t count = read(file, bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        filled += static_cast<std::size_t>(count);
    }
    close(file);
    bytes.resize(filled);
    return bytes;
}

}  // namespace

// The table's calls: each forwards to the real one and records what it did, or fails as it was told to.
struct Recording {
    using Call = PowerCuts::Call;

    static int Open(const char* path, int flags, mode_t mode) {
        PowerCuts& cuts = PowerCuts::Current();
        const std::lock_guard lock(cuts._mutex);
        if (cuts.Fails(Call::Open, path)) return -1;
        PowerCuts::Disk disk = cuts._moments.back();
        const std::optional<PowerCuts::Place> place = cuts.Find(disk, path);
        const int file = platform::RealSystemCalls().Open(path, flags, mode);
        if (file < 0 || !place) return file;
        size_t node = place->Node.value_or(0);
        if (!place->Node) {
            if ((flags & O_CREAT) == 0) return file;
            node = disk.size();
            disk.push_back({});
            cuts.Apply(disk, {{place->Folder, {{place->Name, node}}}});
        } else if ((flags & O_TRUNC) != 0 && !disk[node].IsFolder) {
            // Emptied, the file is written afresh: what a failed sync dropped is gone with it.
            const bool isChanged = !disk[node].Bytes.empty();
            disk[node].Bytes.clear();
            disk[node].IsDoubtful = false;
            if (isChanged) {
                cuts._moments.push_back(std::move(disk));
            } else {
                cuts._moments.back() = std::move(disk);
            }
        }
        const size_t offset = (flags & O_APPEND) != 0 ? cuts._moments.back()[node].Bytes.size() : 0;
        cuts._opened.insert_or_assign(file, PowerCuts::Opened{node, path, offset});
        return file;
    }

    static ssize_t Write(int file, const void* bytes, size_t count) {
        PowerCuts& cuts = PowerCuts::Current();
        const std::lock_guard lock(cuts._mutex);
        const auto opened = cuts._opened.find(file);
        if (cuts.Fails(Call::Write, opened != cuts._opened.end() ? opened->second.Path : "")) return -1;
        const ssize_t written = platform::RealSystemCalls().Write(file, bytes, count);
        if (written <= 0 || opened == cuts._opened.end()) return written;
        PowerCuts::Disk disk = cuts._moments.back();
        std::string& held = disk[opened->second.Node].Bytes;
        const size_t at = opened->second.Offset;
        if (held.size() < at + static_cast<size_t>(written)) held.resize(at + static_cast<size_t>(written));
        held.replace(at, written, static_cast<const char*>(bytes), written);
        opened->second.Offset += written;
        cuts._moments.push_back(std::move(disk));
        return written;
    }

    static int Sync(Call call, int file) {
        PowerCuts& cuts = PowerCuts::Current();
        const std::lock_guard lock(cuts._mutex);
        const auto opened = cuts._opened.find(file);
        const bool isFailed = cuts.Fails(call, opened != cuts._opened.end() ? opened->second.Path : "");
        // A disk without syncs for folders says so, and nothing of the folder is decided.
        if (!isFailed && call == Call::SyncFolder && cuts._kind == PowerCuts::Kind::WithoutFolderSyncs) {
            errno = EINVAL;
            return -1;
        }
        const int result = isFailed                 ? -1
                           : call == Call::DataSync ? platform::RealSystemCalls().DataSync(file)
                                                    : platform::RealSystemCalls().SyncFolder(file);
        if (opened == cuts._opened.end()) return result;
        PowerCuts::Node& now = cuts._moments.back()[opened->second.Node];
        // A failed sync spoils the syncs after it: of a file's bytes until it is emptied, of a folder's changes for
        // good.
        if (result != 0) {
            now.IsDoubtful = !now.IsFolder;
            if (call == Call::SyncFolder) {
                for (PowerCuts::Node::Undecided& change : now.Unsynced) change.IsDoubtful = !change.IsDecided;
            }
            return result;
        }
        if (!now.IsFolder && now.IsDoubtful) return 0;
        PowerCuts::Disk disk = cuts._moments.back();
        PowerCuts::Node& node = disk[opened->second.Node];
        if (call == Call::SyncFolder && node.IsFolder) {
            // What a later sync decides after a doubtful change is applied over it, in order.
            for (PowerCuts::Node::Undecided& change : node.Unsynced) change.IsDecided = !change.IsDoubtful;
            while (!node.Unsynced.empty() && node.Unsynced.front().IsDecided) {
                PowerCuts::ApplyTo(node.SyncedNames, node.Unsynced.front().Names);
                node.Unsynced.erase(node.Unsynced.begin());
            }
        } else {
            // A full sync of a file holds its bytes too; a data sync of a folder holds none of its names.
            node.Synced = node.Bytes;
        }
        cuts._moments.push_back(std::move(disk));
        return 0;
    }

    // A file cut short by its descriptor, whichever name it has by now: emptied, it is written afresh, as by an open
    // that empties it.
    static int Truncate(int file, off_t length) {
        PowerCuts& cuts = PowerCuts::Current();
        const std::lock_guard lock(cuts._mutex);
        const auto opened = cuts._opened.find(file);
        if (cuts.Fails(Call::Truncate, opened != cuts._opened.end() ? opened->second.Path : "")) return -1;
        const int result = platform::RealSystemCalls().Truncate(file, length);
        if (result != 0 || opened == cuts._opened.end()) return result;
        PowerCuts::Disk disk = cuts._moments.back();
        PowerCuts::Node& node = disk[opened->second.Node];
        if (node.Bytes.size() <= static_cast<size_t>(length)) return 0;
        node.Bytes.resize(static_cast<size_t>(length));
        if (length == 0) node.IsDoubtful = false;
        cuts._moments.push_back(std::move(disk));
        return 0;
    }

    // A rename moves the source's node to the target's name; an exchange moves each to the other's. Either is one
    // change in a folder, or one in each of two.
    static int Move(Call call, const char* from, const char* to) {
        PowerCuts& cuts = PowerCuts::Current();
        const std::lock_guard lock(cuts._mutex);
        if (cuts.Fails(call, from)) return -1;
        PowerCuts::Disk disk = cuts._moments.back();
        const std::optional<PowerCuts::Place> source = cuts.Find(disk, from);
        const std::optional<PowerCuts::Place> target = cuts.Find(disk, to);
        const int result = call == Call::Rename ? platform::RealSystemCalls().Rename(from, to)
                                                : platform::RealSystemCalls().Exchange(from, to);
        if (result != 0 || !source || !source->Node || !target) return result;
        const std::optional<size_t> left = call == Call::Exchange ? target->Node : std::nullopt;
        if (source->Folder == target->Folder) {
            cuts.Apply(disk, {{source->Folder, {{source->Name, left}, {target->Name, source->Node}}}});
        } else {
            cuts.Apply(disk,
                       {{source->Folder, {{source->Name, left}}}, {target->Folder, {{target->Name, source->Node}}}});
        }
        return 0;
    }

    // A link gives the source's file a second name: one change, in the folder of the target.
    static int Link(const char* from, const char* to) {
        PowerCuts& cuts = PowerCuts::Current();
        const std::lock_guard lock(cuts._mutex);
        if (cuts.Fails(Call::Link, from)) return -1;
        PowerCuts::Disk disk = cuts._moments.back();
        const std::optional<PowerCuts::Place> source = cuts.Find(disk, from);
        const std::optional<PowerCuts::Place> target = cuts.Find(disk, to);
        const int result = platform::RealSystemCalls().Link(from, to);
        if (result != 0 || !source || !source->Node || !target) return result;
        cuts.Apply(disk, {{target->Folder, {{target->Name, source->Node}}}});
        return 0;
    }

    // Unlink and RemoveFolder take a name out of its folder.
    static int Remove(Call call, const char* path) {
        PowerCuts& cuts = PowerCuts::Current();
        const std::lock_guard lock(cuts._mutex);
        if (cuts.Fails(call, path)) return -1;
        PowerCuts::Disk disk = cuts._moments.back();
        const std::optional<PowerCuts::Place> place = cuts.Find(disk, path);
        const int result = call == Call::Unlink ? platform::RealSystemCalls().Unlink(path)
                                                : platform::RealSystemCalls().RemoveFolder(path);
        if (result != 0 || !place || !place->Node) return result;
        cuts.Apply(disk, {{place->Folder, {{place->Name, std::nullopt}}}});
        return 0;
    }

    static int MakeFolder(const char* path, mode_t mode) {
        PowerCuts& cuts = PowerCuts::Current();
        const std::lock_guard lock(cuts._mutex);
        if (cuts.Fails(Call::MakeFolder, path)) return -1;
        PowerCuts::Disk disk = cuts._moments.back();
        const std::optional<PowerCuts::Place> place = cuts.Find(disk, path);
        const int result = platform::RealSystemCalls().MakeFolder(path, mode);
        if (result != 0 || !place) return result;
        const size_t node = disk.size();
        disk.push_back({.IsFolder = true});
        cuts.Apply(disk, {{place->Folder, {{place->Name, node}}}});
        return 0;
    }
};

PowerCuts::PowerCuts(std::string folder, Kind kind) : _root(std::move(folder)), _kind(kind) {
    if (current) throw std::logic_error("one power cut model records at a time");
    _moments.push_back({Node{.IsFolder = true}});
    current = this;
    TakeInUnseenChanges();
    // What the folder held at the start counts as on the disk.
    Disk& start = _moments.back();
    for (Node& node : start) {
        node.Synced = node.Bytes;
        node.SyncedNames = node.Names;
        node.Unsynced.clear();
    }
    _moments.erase(_moments.begin(), _moments.end() - 1);
}

PowerCuts::~PowerCuts() { current = nullptr; }

// The threads of the games that died, whichever model records when they call next.
struct Dead {
    std::mutex Mutex;
    std::set<std::thread::id> Threads;
};
Dead& TheDead() {
    static Dead* dead = new Dead;
    return *dead;
}

PowerCuts& PowerCuts::Current() {
    bool isDead = false;
    {
        const std::lock_guard lock(TheDead().Mutex);
        isDead = TheDead().Threads.contains(std::this_thread::get_id());
    }
    if (isDead) {
#if defined(__SANITIZE_ADDRESS__)
        // The leak check may miss the stack of a thread that sleeps through it, and take what the dead game's landing
        // holds there for leaked: the stack is named to it outright.
        pthread_attr_t attributes;
        if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
            void* stack = nullptr;
            size_t size = 0;
            if (pthread_attr_getstack(&attributes, &stack, &size) == 0) __lsan_register_root_region(stack, size);
            pthread_attr_destroy(&attributes);
        }
#endif
        for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
    }
    PowerCuts* const recording = current;
    if (!recording) throw std::logic_error("the power cut model's calls were made while none records");
    return *recording;
}

void PowerCuts::DieAfterTheFailures() {
    const std::lock_guard lock(_mutex);
    _diesAfterTheFailures = true;
}

bool PowerCuts::HasDied() const {
    const std::lock_guard lock(_mutex);
    return _hasDied;
}

size_t PowerCuts::FailuresToCome() const {
    const std::lock_guard lock(_mutex);
    return _failing.size();
}

const platform::SystemCalls& PowerCuts::Calls() {
    static constexpr platform::SystemCalls kRecording{
        .Open = &Recording::Open,
        .Write = &Recording::Write,
        .DataSync = [](int file) { return Recording::Sync(Call::DataSync, file); },
        .SyncFolder = [](int folder) { return Recording::Sync(Call::SyncFolder, folder); },
        .Rename = [](const char* from, const char* to) { return Recording::Move(Call::Rename, from, to); },
        .Unlink = [](const char* path) { return Recording::Remove(Call::Unlink, path); },
        .MakeFolder = &Recording::MakeFolder,
        .RemoveFolder = [](const char* path) { return Recording::Remove(Call::RemoveFolder, path); },
        .Exchange = [](const char* from, const char* to) { return Recording::Move(Call::Exchange, from, to); },
        // The model keeps no locks.
        .Lock = [](int file) { return platform::RealSystemCalls().Lock(file); },
        .Link = &Recording::Link,
        .Truncate = &Recording::Truncate,
    };
    return kRecording;
}

const platform::SystemCalls& PowerCuts::CallsWhenRecorded() {
    static constexpr auto kRecorded = [] { return current != nullptr; };
    static constexpr platform::SystemCalls kCalls{
        .Open =
            [](const char* path, int flags, mode_t mode) {
                return (kRecorded() ? Calls() : platform::RealSystemCalls()).Open(path, flags, mode);
            },
        .Write =
            [](int file, const void* bytes, size_t count) {
                return (kRecorded() ? Calls() : platform::RealSystemCalls()).Write(file, bytes, count);
            },
        .DataSync = [](int file) { return kRecorded() ? Calls().DataSync(file) : 0; },
        .SyncFolder = [](int folder) { return kRecorded() ? Calls().SyncFolder(folder) : 0; },
        .Rename = [](const char* from,
                     const char* to) { return (kRecorded() ? Calls() : platform::RealSystemCalls()).Rename(from, to); },
        .Unlink = [](const char* path) { return (kRecorded() ? Calls() : platform::RealSystemCalls()).Unlink(path); },
        .MakeFolder =
            [](const char* path, mode_t mode) {
                return (kRecorded() ? Calls() : platform::RealSystemCalls()).MakeFolder(path, mode);
            },
        .RemoveFolder =
            [](const char* path) { return (kRecorded() ? Calls() : platform::RealSystemCalls()).RemoveFolder(path); },
        .Exchange =
            [](const char* from, const char* to) {
                return (kRecorded() ? Calls() : platform::RealSystemCalls()).Exchange(from, to);
            },
        .Lock = [](int file) { return platform::RealSystemCalls().Lock(file); },
        .Link = [](const char* from,
                   const char* to) { return (kRecorded() ? Calls() : platform::RealSystemCalls()).Link(from, to); },
        .Truncate =
            [](int file, off_t length) {
                return (kRecorded() ? Calls() : platform::RealSystemCalls()).Truncate(file, length);
            },
    };
    return kCalls;
}

void PowerCuts::FailOnce(Call call, std::string path, int skipped) {
    const std::lock_guard lock(_mutex);
    _failing.push_back({call, path.empty() ? _root : _root + "/" + path, skipped});
}

void PowerCuts::SeeThroughLink(const std::string& link, const std::string& reached) {
    const std::lock_guard lock(_mutex);
    _links.emplace_back(_root + "/" + link, _root + "/" + reached);
}

std::vector<std::pair<PowerCuts::Call, std::string>> PowerCuts::CallsMade() const {
    const std::lock_guard lock(_mutex);
    return _made;
}

bool PowerCuts::Fails(Call call, const std::string& path) {
    if (path == _root || path.starts_with(_root + "/")) {
        _made.emplace_back(call, path.size() > _root.size() ? path.substr(_root.size() + 1) : std::string());
    }
    const auto failing =
        std::ranges::find_if(_failing, [&](const Failing& f) { return f.Kind == call && f.Path == path; });
    if (failing == _failing.end() || failing->Skipped-- > 0) return false;
    _failing.erase(failing);
    if (_failing.empty() && _diesAfterTheFailures) {
        // The next start meets the failures asked for after this, and lives.
        _diesAfterTheFailures = false;
        _hasDied = true;
        const std::lock_guard lock(TheDead().Mutex);
        TheDead().Threads.insert(std::this_thread::get_id());
    }
    errno = EIO;
    return true;
}

// Where a full path is in the newest moment: the folder that holds its name, and what the name stands for. Nothing
// for a path outside the folder, or under a name that is not a folder.
std::optional<PowerCuts::Place> PowerCuts::Find(const Disk& disk, const char* path) const {
    std::string_view full = path;
    std::string throughALink;
    for (const auto& [link, reached] : _links) {
        if (full == link || (full.starts_with(link) && full[link.size()] == '/')) {
            throughALink = reached + std::string(full.substr(link.size()));
            full = throughALink;
            break;
        }
    }
    if (full == _root) return Place{.Node = 0};
    if (!full.starts_with(_root + "/")) return std::nullopt;
    Place place;
    std::optional<size_t> node = 0;
    for (const fs::path& step : fs::path(full.substr(_root.size() + 1))) {
        if (!node || !disk[*node].IsFolder) return std::nullopt;
        place.Folder = *node;
        place.Name = step.native();
        const auto named = disk[*node].Names.find(place.Name);
        node = named == disk[*node].Names.end() ? std::nullopt : std::optional(named->second);
    }
    place.Node = node;
    return place;
}

void PowerCuts::ApplyTo(std::map<std::string, size_t>& names, const Change& change) {
    for (const auto& [name, node] : change) {
        if (node) {
            names.insert_or_assign(name, *node);
        } else {
            names.erase(name);
        }
    }
}

void PowerCuts::Apply(Disk& disk, const std::vector<std::pair<size_t, Change>>& changes) {
    for (const auto& [folder, change] : changes) {
        ApplyTo(disk[folder].Names, change);
        disk[folder].Unsynced.push_back({change});
    }
    _moments.push_back(std::move(disk));
}

size_t PowerCuts::TakeInUnseenChanges() {
    const std::lock_guard lock(_mutex);
    const Tree found = Read(_root);
    const Tree known = TreeOf(_moments.back(), nullptr);
    std::vector<std::string> made;
    std::vector<std::string> gone;
    for (const auto& [path, bytes] : found) {
        const auto was = known.find(path);
        if (was == known.end() || was->second != bytes) made.push_back(path);
    }
    for (const auto& [path, bytes] : known) {
        if (!found.contains(path)) gone.push_back(path);
    }

    // Folders from the top down, each file as a new one, with nothing of it synced; removals from the bottom up.
    Disk disk = _moments.back();
    const auto set = [&](const std::string& path, std::optional<size_t> node) {
        const std::string name = path.ends_with('/') ? path.substr(0, path.size() - 1) : path;
        const std::optional<Place> place = Find(disk, (_root + "/" + name).c_str());
        if (!place) throw std::logic_error("an unseen change under a name that is not a folder: " + path);
        const Change change = {{place->Name, node}};
        ApplyTo(disk[place->Folder].Names, change);
        disk[place->Folder].Unsynced.push_back({change});
    };
    for (const std::string& path : made) {
        const size_t node = disk.size();
        if (path.ends_with('/')) {
            disk.push_back({.IsFolder = true});
        } else {
            disk.push_back({.Bytes = found.at(path)});
        }
        set(path, node);
    }
    std::ranges::reverse(gone);
    for (const std::string& path : gone) set(path, std::nullopt);
    if (!made.empty() || !gone.empty()) _moments.push_back(std::move(disk));
    return made.size() + gone.size();
}

// A choice of what a cut left is a digit for each unsynced change of a folder, whether it reached the disk, and one
// for each file whose bytes are not synced, which of its outcomes the cut left; in the order of the nodes, of those
// alone that some choice reaches, so that the names long gone offer no choices that leave the same tree.
PowerCuts::Outcomes PowerCuts::OutcomesOf(const Node& file) {
    Outcomes outcomes;
    const std::string_view bytes = file.Bytes;
    for (const std::string_view left :
         {std::string_view(file.Synced), std::string_view(), bytes.substr(0, bytes.size() / 2), bytes}) {
        const auto known = outcomes.Bytes.begin() + static_cast<std::ptrdiff_t>(outcomes.Count);
        if (std::find(outcomes.Bytes.begin(), known, left) == known) outcomes.Bytes[outcomes.Count++] = left;
    }
    return outcomes;
}

size_t PowerCuts::DigitsOf(const Node& node) {
    if (node.IsFolder) {
        return std::ranges::count_if(node.Unsynced, [](const auto& change) { return !change.IsDecided; });
    }
    return node.Synced != node.Bytes ? 1 : 0;
}

std::vector<bool> PowerCuts::ReachableOf(const Disk& disk) {
    std::vector<bool> reachable(disk.size());
    std::vector<size_t> folders = {0};
    reachable[0] = true;
    const auto reach = [&](size_t node) {
        if (reachable[node]) return;
        reachable[node] = true;
        if (disk[node].IsFolder) folders.push_back(node);
    };
    while (!folders.empty()) {
        const Node& folder = disk[folders.back()];
        folders.pop_back();
        for (const auto& [name, node] : folder.SyncedNames) reach(node);
        for (const Node::Undecided& change : folder.Unsynced) {
            for (const auto& [name, node] : change.Names) {
                if (node) reach(*node);
            }
        }
    }
    return reachable;
}

std::vector<std::uint64_t> PowerCuts::RadicesOf(const Disk& disk) {
    std::vector<std::uint64_t> radices;
    const std::vector<bool> reachable = ReachableOf(disk);
    for (size_t id = 0; id < disk.size(); ++id) {
        if (!reachable[id]) continue;
        const Node& node = disk[id];
        radices.insert(radices.end(), DigitsOf(node), node.IsFolder ? 2 : OutcomesOf(node).Count);
    }
    return radices;
}

PowerCuts::Tree PowerCuts::TreeOf(const Disk& disk, const std::vector<std::uint64_t>* choice) {
    // Where each node's digits begin in the choice; a node that no choice reaches has none.
    std::vector<size_t> digits(choice ? disk.size() : 0);
    const std::vector<bool> reachable = choice ? ReachableOf(disk) : std::vector<bool>();
    for (size_t id = 0, at = 0; id < digits.size(); ++id) {
        digits[id] = at;
        if (reachable[id]) at += DigitsOf(disk[id]);
    }
    // Only what the folder reaches is built: the nodes of names that went cost nothing.
    Tree tree;
    std::vector<bool> visited(disk.size());
    const auto walk = [&](const auto& self, size_t folder, const std::string& prefix) -> void {
        if (visited[folder]) return;
        visited[folder] = true;
        const Node& node = disk[folder];
        const std::map<std::string, size_t>* names = choice ? &node.SyncedNames : &node.Names;
        std::map<std::string, size_t> chosen;
        if (choice && DigitsOf(node) != 0) {
            chosen = node.SyncedNames;
            size_t at = digits[folder];
            for (const Node::Undecided& change : node.Unsynced) {
                if (change.IsDecided || (*choice)[at++] != 0) ApplyTo(chosen, change.Names);
            }
            names = &chosen;
        }
        for (const auto& [name, child] : *names) {
            const Node& entry = disk[child];
            if (entry.IsFolder) {
                tree[prefix + name + "/"] = "";
                self(self, child, prefix + name + "/");
            } else if (!choice || entry.Synced == entry.Bytes) {
                tree[prefix + name] = entry.Bytes;
            } else {
                tree[prefix + name] = OutcomesOf(entry).Bytes[(*choice)[digits[child]]];
            }
        }
    };
    walk(walk, 0, "");
    return tree;
}

size_t PowerCuts::Moments() const {
    const std::lock_guard lock(_mutex);
    return _moments.size();
}

PowerCuts::States PowerCuts::Cuts(std::uint64_t mostChoices, std::uint64_t seed, size_t since) const {
    const std::lock_guard lock(_mutex);
    const std::span<const Disk> moments = std::span(_moments).subspan(std::min(since, _moments.size()));
    States states{.Moments = moments.size()};
    std::vector<std::vector<std::uint64_t>> radices;
    std::vector<std::uint64_t> choices;
    for (const Disk& disk : moments) {
        radices.push_back(RadicesOf(disk));
        std::uint64_t count = 1;
        for (const std::uint64_t radix : radices.back()) count = TimesSaturating(count, radix);
        choices.push_back(count);
        states.Choices = std::min(UINT64_MAX - count, states.Choices) + count;
    }
    // Past the most, each moment gets its share: all of its choices when they are fewer.
    const std::uint64_t share =
        states.Choices > mostChoices ? std::max<std::uint64_t>(mostChoices / moments.size(), 2) : UINT64_MAX;

    // Each tree with the last moment that leaves it.
    std::map<Tree, size_t> trees;
    std::mt19937_64 random(seed);
    for (size_t moment = 0; moment < moments.size(); ++moment) {
        const std::vector<std::uint64_t>& its = radices[moment];
        std::vector<std::uint64_t> choice(its.size(), 0);
        if (choices[moment] <= share) {
            // Every choice in turn, as a count in mixed radix.
            while (true) {
                trees.insert_or_assign(TreeOf(moments[moment], &choice), since + moment);
                size_t at = 0;
                while (at < its.size() && ++choice[at] == its[at]) choice[at++] = 0;
                if (at == its.size()) break;
            }
            continue;
        }
        states.IsSampled = true;
        // Nothing unsynced reached the disk, and all of it did, and random choices between.
        trees.insert_or_assign(TreeOf(moments[moment], &choice), since + moment);
        for (size_t at = 0; at < its.size(); ++at) choice[at] = its[at] - 1;
        trees.insert_or_assign(TreeOf(moments[moment], &choice), since + moment);
        for (std::uint64_t drawn = 2; drawn < share; ++drawn) {
            for (size_t at = 0; at < its.size(); ++at) choice[at] = random() % its[at];
            trees.insert_or_assign(TreeOf(moments[moment], &choice), since + moment);
        }
    }
    for (auto& [tree, last] : trees) {
        states.Trees.push_back(tree);
        states.LastMoments.push_back(last);
    }
    return states;
}

PowerCuts::Tree PowerCuts::Read(const std::string& folder) {
    Tree tree;
    const std::string within = folder.ends_with('/') ? folder : folder + "/";
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string& full = entry.path().native();
        std::string path = full.starts_with(within) ? full.substr(within.size())
                                                    : std::string(entry.path().lexically_relative(folder));
        if (entry.is_directory()) {
            tree[path + "/"] = "";
            continue;
        }
        // A FIFO, which the layer never makes, would hold the read for good.
        if (!entry.is_regular_file()) {
            tree[std::move(path)] = kNotAFile;
            continue;
        }
        tree[std::move(path)] = BytesOf(full);
    }
    return tree;
}

StatesFolder::StatesFolder() {
    for (const fs::path& within : {fs::path("/dev/shm"), fs::temp_directory_path()}) {
        std::string path = within / "orbika-states-XXXXXX";
        if (mkdtemp(path.data()) != nullptr) {
            _path = std::move(path);
            return;
        }
    }
    throw std::runtime_error("cannot make a folder for the states of a sweep: " + std::string(std::strerror(errno)));
}

StatesFolder::~StatesFolder() {
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

void PowerCuts::Materialise(const Tree& tree, const std::string& folder) {
    fs::create_directories(folder);
    // Only what differs is changed, which keeps a run through many similar states quick.
    const Tree found = Read(folder);
    for (auto entry = found.rbegin(); entry != found.rend(); ++entry) {
        const auto wanted = tree.find(entry->first);
        if (wanted == tree.end() || (!entry->first.ends_with('/') && wanted->second != entry->second)) {
            fs::remove(fs::path(folder) / entry->first);
        }
    }
    for (const auto& [path, bytes] : tree) {
        const fs::path full = fs::path(folder) / path;
        if (path.ends_with('/')) {
            fs::create_directories(full);
        } else if (const auto was = found.find(path); was == found.end() || was->second != bytes) {
            std::ofstream(full, std::ios::binary) << bytes;
        }
    }
}

}  // namespace orbika::test
