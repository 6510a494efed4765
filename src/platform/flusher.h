#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace orbika::platform {

// The temporary twin that a file is written to before it takes the file's place. A crash can leave one behind, and
// listings skip it.
inline constexpr std::string_view kUnfinishedSuffix = ".unfinished";

// The note's name, in the folder that a Flusher is given.
inline constexpr std::string_view kLandingNoteName = "landing.unfinished";

// A twin and the file whose place it takes, relative to the folder of the note that names them.
using Landing = std::pair<std::string, std::string>;

// What a group does to the disk once its twins are written, relative to the folder of the note.
struct LandingNote {
    std::vector<Landing> Renames;
    std::vector<std::string> Deletes;
    // Folders that the group empties: each is removed, with the sub-folders that are empty, after the deletes.
    std::vector<std::string> Folders;

    bool operator==(const LandingNote&) const = default;
};

// The note that names a group's changes while they are made: the renames as a count and each path after its length,
// then the deletes and the folders in sections of their own, and a checksum, so that a note cut short by a crash or a
// power cut is told from a whole one. An empty section is left out, so a note of renames alone is what it was before
// deletes joined the groups, and a note of either age is followed.
std::string WriteLandingNote(const LandingNote& note);
// Nothing for a note that is not whole, or that names a path leaving its folder or a twin not of its file's name.
std::optional<LandingNote> ReadLandingNote(std::string_view bytes);

// The system calls that land a group. A test replaces them to make each one fail in turn; a landing makes a few of
// them for each file, next to which one more indirect call is nothing.
struct SystemCalls {
    int (*Open)(const char* path, int flags, mode_t mode);
    ssize_t (*Write)(int file, const void* bytes, size_t count);
    int (*DataSync)(int file);
    int (*SyncFolder)(int folder);
    int (*Rename)(const char* from, const char* to);
    int (*Unlink)(const char* path);
    int (*MakeFolder)(const char* path, mode_t mode);
    int (*RemoveFolder)(const char* path);
};
const SystemCalls& RealSystemCalls();

// Takes groups of changes to files (new bytes, or a deletion) and, on a thread of its own, lands each group whole: it
// writes each file's bytes to a twin beside it, waits for the disk to hold every twin and the folders that name them,
// writes a note naming the renames and deletes and waits for that too, renames and deletes, waits for the folders,
// and deletes the note. The waits are several milliseconds, which a frame cannot spare. Whatever happens, a start
// that finishes an interrupted group (FinishInterrupted) finds all of a group's files new or all of them old.
//
// A group that cannot land, as on a full disk or a folder made read-only, is held: it stays first, and the groups
// closed after it wait behind it and are merged into it, the newest change of each file winning, so that what lands
// is always every change of a run of frames, never a later frame's record without what an earlier frame changed with
// it. Merging rather than queueing keeps what is held as small as the newest state of its files, which is what a
// full disk needs to take it again. A group whose note was written is not merged: it is finished from its note
// first. A held group is tried again when the next group closes and on a timer, so that a disk with room again is
// used without waiting for a new save.
class Flusher {
public:
    // Without durability nothing waits for the disk; all else is the same. The note is written in `folder`.
    Flusher(std::string folder, bool isDurable, const SystemCalls& calls = RealSystemCalls());
    // Closes the open group and lands what is left, giving a held group one more try.
    ~Flusher();
    Flusher(const Flusher&) = delete;
    Flusher& operator=(const Flusher&) = delete;

    // These join the open group, in place of an earlier change of the same file there, and tell the group's number.
    // Paths are full ones, under the folder.
    std::uint64_t Write(const std::string& target, std::string bytes);
    std::uint64_t Delete(const std::string& target);
    // Removes the folder, with its empty sub-folders, once the group's deletes have emptied it.
    std::uint64_t RemoveFolder(const std::string& folder);
    // Hands the open group over: it lands after every group closed before it. Nothing happens when none is open.
    void Close();

    // What the groups that have not landed make of a file: the newest change wins.
    enum class Held { No, Written, Deleted };
    // The bytes are copied out only when asked for.
    Held Find(const std::string& path, std::string* bytes = nullptr, std::uint64_t* size = nullptr) const;
    // The files at any depth under a folder that groups which have not landed write (true) or delete (false).
    std::map<std::string, bool> FilesUnder(const std::string& folder) const;
    // Whether a group that has not landed removes the folder or one that holds it.
    bool IsRemoving(const std::string& folder) const;

    // Returns once no group concerns the path or anything under it (an open group that does is closed first), or
    // once each that does has been tried since it was closed and is held: tells whether none concerns it.
    bool WaitFor(const std::string& path);
    bool HasLanded(std::uint64_t group) const;
    // Whether a group has not landed because a try that came after it was closed failed.
    bool HasFailed(std::uint64_t group) const;
    // Nothing while every closed group has landed, or the newest try succeeded and no group waits behind the one it
    // landed; otherwise why the newest try that failed did.
    // Reads one number: any thread may ask it every frame.
    std::optional<std::error_code> Trouble() const;
    // The messages of the tries that have failed since the last call, each once for a run of tries that fail alike.
    std::vector<std::string> TakeFailures();

    // For a test that dies part-way: called before each step of landing a group, on the thread that lands it. Set it
    // before the first group is closed.
    std::function<void()> BeforeEachStep;

    // What the start found of a group that a crash interrupted.
    struct Interrupted {
        // Files renamed or deleted; none while the group is held.
        size_t Finished = 0;
        // A note that could not be followed to its end stays, with the twins it names, while its group is held.
        std::optional<LandingNote> Kept;
    };
    // Finishes the group that a whole note names and deletes the note, or deletes a note that is not whole. Run at a
    // start, before anything reads or saves the files; does nothing while a group of this run has not landed, whose
    // note, if any, is its own. The group goes first to the landing thread, made of the twins' bytes and the note's
    // deletes, and is finished from the note as a group of this run whose note is written: one that cannot be
    // finished, as in a folder made read-only, is held, so that reads see it wholly landed and later groups wait
    // behind it, and a kill meanwhile leaves the note for the next start. Returns once it has been tried; a failure
    // is told by Trouble and TakeFailures.
    Interrupted FinishInterrupted();

private:
    struct Group {
        // Each file's new bytes, or nothing for its deletion.
        std::map<std::string, std::optional<std::string>> Changes;
        std::set<std::string> Folders;
        // The newest of the groups merged into it. The group that a start finishes comes before all of this run's,
        // which count from 1.
        std::uint64_t Number = 0;
        bool WasTried = false;
        // Set once its note is on the disk: from then on it is finished from the note.
        std::optional<LandingNote> Note;
    };
    struct Try {
        int Error = 0;
        std::vector<std::string> Messages;
        std::optional<LandingNote> Note;
        size_t Finished = 0;
    };

    static bool Concerns(const Group& group, const std::string& path);
    // The newest change of each file wins.
    static void Merge(Group& earlier, Group&& later);
    void CloseLocked();
    void StartLocked();
    bool IsSettledLocked() const;
    bool ConcernsLocked(const std::string& path) const;
    void Work();
    Try Land(const Group& group);
    // Renames, deletes, removes the emptied folders and the note, waiting for the disk after each kind.
    Try Finish(const LandingNote& note, bool isNoted);
    // Tells the error of a twin that cannot be written, and adds the folders that now name something new.
    int WriteTwin(const std::string& twin, std::string_view bytes, std::set<std::string>& folders);
    bool WriteNote(std::string_view bytes) const;
    bool RemoveNote() const;
    bool SyncFolderAt(const std::string& folder) const;
    void Step() const;

    const std::string _folder;
    const std::string _note;
    const bool _isDurable;
    const SystemCalls& _calls;
    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    Group _open;
    // The group under way, or held; and the groups closed after it, merged.
    std::optional<Group> _front;
    std::optional<Group> _next;
    bool _isLanding = false;
    // A group was closed since the held one was last tried.
    bool _isRetryDue = false;
    std::uint64_t _landed = 0;
    // The groups that were closed when the newest try failed: they wait behind the held one.
    std::uint64_t _heldUpTo = 0;
    std::atomic<int> _trouble = 0;
    std::vector<std::string> _failures;
    // Left by a try that failed after writing its note, when its removal could not be made sure of. Writer only.
    bool _noteMayStand = false;
    // The folders that a try made sub-folders in, until a try has synced them. Writer only.
    std::set<std::string> _madeIn;
    bool _isEnding = false;
    std::thread _thread;
};

}  // namespace orbika::platform
