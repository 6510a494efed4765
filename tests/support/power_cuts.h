#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk.h"

namespace orbika::test {

// What a power cut may leave of a folder, from a record of the system calls that the file layer made in it.
//
// The model holds a journaling file system to no more than the rules that a careful writer relies on, which is
// weaker than such file systems are and no stronger than what the file layer claims of the disk:
// - A file's bytes outlast a cut once a data sync of it has returned. Until then a cut leaves the bytes it had at its
//   last sync (nothing, for a file made since), none, the first half of its newest bytes, or all of them.
// - A data sync that fails may have dropped the bytes that it was to write while reads still show them: whatever later
//   syncs of the file return, a cut leaves what it may leave of a file never synced since the one before the failure,
//   until the file is emptied and written afresh. A file cut short by its descriptor changes its bytes so too, by any
//   name or by none: a file that a rename took the name of is held by the folder's changes that a cut may undo.
// - A change to a folder's names (a file made or renamed into it or out of it, a file linked into it, a file deleted,
//   a folder made or removed, two names exchanged) outlasts a cut once a sync of that folder has returned. Until then
//   any subset of the folder's unsynced changes may have reached the disk, in any folder independently of the others,
//   each change whole: a rename within a folder moves its name in one step. A rename from one folder to another is two
//   changes, one in each. A sync of a folder that fails leaves its unsynced changes undecided whatever later syncs of
//   it return, until a later change of the same name, once synced, decides that name.
// - A cut may come after any call; one within a write leaves what one after it may, half written bytes among them.
// Nothing else is assumed: no order between folders, no sync of a folder by a sync of a file in it, none of the
// flushes on rename that some file systems make. The folder as it was when the record started counts as on the disk.
//
// A disk without syncs for folders (as a virtual machine's shared folder) keeps a file's bytes as above, but answers
// each sync of a folder with EINVAL and decides nothing by it: any subset of every folder's changes since the record
// started may have reached the disk, each change whole, however long ago it was made.
//
// The calls are the file layer's own replaceable ones: a table that forwards each to the real call and keeps the
// record. Changes that reach the folder without them (a listing's deletion of twins, a write that bypasses the
// table) are taken in by `TakeInUnseenChanges`, as made at that moment with nothing synced, so that what the table
// does not see is never thought safe.
class PowerCuts {
public:
    enum class Call {
        Open,
        Write,
        DataSync,
        SyncFolder,
        Rename,
        Unlink,
        MakeFolder,
        RemoveFolder,
        Exchange,
        Link,
        Truncate
    };
    // The disk that the record is made on.
    enum class Kind { SyncsFolders, WithoutFolderSyncs };

    // A folder's files with their bytes, and its folders as their paths ending in '/', relative to it.
    using Tree = std::map<std::string, std::string>;

    struct States {
        std::vector<Tree> Trees;
        // For each tree, the last moment, counted from the record's first, at which a cut could leave it.
        std::vector<size_t> LastMoments;
        // The moments at which a cut was placed, one before the first call and one after each call that changed
        // something, and how many choices they offered in all.
        size_t Moments = 0;
        std::uint64_t Choices = 0;
        // Whether the choices were too many to try each, so that a seeded sample of them was drawn.
        bool IsSampled = false;
    };

    // Records from now on what the calls do under `folder`, on a disk of that kind. One records at a time.
    explicit PowerCuts(std::string folder, Kind kind = Kind::SyncsFolders);
    ~PowerCuts();
    PowerCuts(const PowerCuts&) = delete;
    PowerCuts& operator=(const PowerCuts&) = delete;

    // To hand to `Files(root, durability, calls)`.
    static const platform::SystemCalls& Calls();
    // As `Calls` while a model records, and the system's own while none does, but for syncs, which then return at
    // once: no cut comes outside a record, so a game that lands as a device does, and runs on long before and after
    // the moments that a test cuts at, waits for no disk meanwhile. A model starts and ends while the writer is still.
    static const platform::SystemCalls& CallsWhenRecorded();
    // The next call of this kind on this path (relative to the folder; empty for the folder itself) but the first
    // `skipped` of them fails with EIO without reaching the disk. Each failure asked for waits for its own call, and
    // of two on the same call and path the one asked for first comes first.
    void FailOnce(Call call, std::string path, int skipped = 0);
    // Once the failures asked for have come, the thread that met the last of them never returns from its next call of
    // the table: the game died there, and what it left is for the next start, which another Files makes, and which
    // meets the failures asked for after that as they come.
    void DieAfterTheFailures();
    bool HasDied() const;
    // How many of the failures asked for are still to come.
    size_t FailuresToCome() const;
    // Takes in what changed under the folder since the last call without going through the table; tells how much.
    size_t TakeInUnseenChanges();

    // A link at a folder's name within the folder, to another folder within it, as the saves kept elsewhere on the
    // same disk: the calls through the link change the folder that it reaches. Both relative to the folder; the link
    // itself is taken as it stands, and no cut changes it.
    void SeeThroughLink(const std::string& link, const std::string& reached);
    // Each call made so far, or failed, on a path within the folder (relative to it; empty for the folder itself),
    // in order, by the path that the call was given: as `FailOnce` names it.
    std::vector<std::pair<Call, std::string>> CallsMade() const;

    Kind DiskKind() const { return _kind; }
    // The moments recorded so far.
    size_t Moments() const;
    // Every tree that a cut at any moment recorded so far, from the moment `since` on, could leave, each once. Past
    // `mostChoices` choices in all, each moment's share of that many, drawn with the seed, with its extremes.
    States Cuts(std::uint64_t mostChoices, std::uint64_t seed = 1, size_t since = 0) const;

    // What Read gives for anything but a folder or a file, as a FIFO.
    static constexpr std::string_view kNotAFile = "(not a file)";
    static Tree Read(const std::string& folder);
    // Makes the folder hold the tree, and nothing else.
    static void Materialise(const Tree& tree, const std::string& folder);

private:
    friend struct Recording;

    // A name of a folder set to a node, or removed.
    using Change = std::vector<std::pair<std::string, std::optional<size_t>>>;
    struct Node {
        bool IsFolder = false;
        // A file's bytes now, and what a cut surely leaves of them.
        std::string Bytes;
        std::string Synced;
        // A data sync of the file failed since it was last emptied: no later sync counts.
        bool IsDoubtful = false;
        // A folder's names now and at its last sync, with the changes since, in order: those that a sync of it
        // decided after one that failed, and those that a cut may undo, for good after a sync of it failed.
        struct Undecided {
            Change Names;
            bool IsDoubtful = false;
            bool IsDecided = false;
        };
        std::map<std::string, size_t> Names;
        std::map<std::string, size_t> SyncedNames;
        std::vector<Undecided> Unsynced;
    };
    // The nodes that a moment knows of, the folder first.
    using Disk = std::vector<Node>;
    struct Place {
        size_t Folder = 0;
        std::string Name;
        std::optional<size_t> Node;
    };
    struct Opened {
        size_t Node = 0;
        std::string Path;
        size_t Offset = 0;
    };

    static PowerCuts& Current();
    std::optional<Place> Find(const Disk& disk, const char* path) const;
    bool Fails(Call call, const std::string& path);
    static void ApplyTo(std::map<std::string, size_t>& names, const Change& change);
    // Changes names of folders, one change in each, as a new moment.
    void Apply(Disk& disk, const std::vector<std::pair<size_t, Change>>& changes);
    // What a cut may leave of a file's bytes, each once, as views of the node's own.
    struct Outcomes {
        std::array<std::string_view, 4> Bytes;
        size_t Count = 0;
    };
    static Outcomes OutcomesOf(const Node& file);
    // How many digits of a choice a node takes: one for each unsynced change of a folder, one for a file's bytes.
    static size_t DigitsOf(const Node& node);
    // The nodes that some choice reaches from the folder: by the names that a folder has at its last sync, or that
    // any change since gives.
    static std::vector<bool> ReachableOf(const Disk& disk);
    static std::vector<std::uint64_t> RadicesOf(const Disk& disk);
    // The tree that a choice of what reached the disk leaves, or without one the tree as it is now.
    static Tree TreeOf(const Disk& disk, const std::vector<std::uint64_t>* choice);

    std::string _root;
    Kind _kind;
    std::vector<std::pair<std::string, std::string>> _links;
    std::vector<std::pair<Call, std::string>> _made;
    mutable std::mutex _mutex;
    std::vector<Disk> _moments;
    std::map<int, Opened> _opened;
    struct Failing {
        Call Kind;
        std::string Path;
        int Skipped = 0;
    };
    std::vector<Failing> _failing;
    bool _diesAfterTheFailures = false;
    bool _hasDied = false;
};

// A fresh folder for the states that a sweep starts one after another, removed with all it holds when this goes. It is
// made in the memory's file system where the system has one: each state that a start empties and the next one fills
// again costs a disk new inodes, which a file system that holds freshly freed ones back finds the more slowly the more
// the machine deletes meanwhile, so that a sweep of thousands of states could take minutes on a busy machine. Where
// none can be made there, it is a temporary folder as any other.
class StatesFolder {
public:
    StatesFolder();
    ~StatesFolder();
    StatesFolder(const StatesFolder&) = delete;
    StatesFolder& operator=(const StatesFolder&) = delete;

    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

}  // namespace orbika::test
