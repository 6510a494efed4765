#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/disk.h"
#include "platform/landing.h"
#include "platform/landing_note.h"

// The queue of groups of changes that wait to land, the thread that lands them one after another, and its retries of
// a group that failed.
namespace orbika::platform {

// Takes groups of changes to files (new bytes, or a deletion) and, on a thread of its own, lands each whole
// (Lander::Land). The waits for the disk are several milliseconds, which a frame cannot spare. Whatever happens, a
// start that finishes an interrupted group (Recover) finds all of a group's files new or all of them old.
//
// A group that cannot land, as on a full disk or a folder made read-only, is held: it stays first, and the groups
// closed after it wait behind it and are merged into it, the newest change of each file winning, so that what lands
// is always every change of a run of frames, never a later frame's record without what an earlier frame changed with
// it. Merging rather than queueing keeps what is held as small as the newest state of its files, which is what a
// full disk needs to take it again. A held group is tried again when the next group closes and on a timer, so that a
// disk with room again is used without waiting for a new save. Each try of it starts with the recovery that a start
// makes after a crash (Lander::Recover): a note that its failed try left is finished, which lands the held group, or
// its twins are deleted, and the group, with what merged into it, then lands as a fresh one.
//
// The changes made at once (LandAtOnce) take the same landing, on the caller's thread, between two of its tries.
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
    // Lands a group of one change at once, on this thread, apart from the pending groups. A note that a held group's
    // try left on the disk is finished first, as the held group's next try would.
    Try LandAtOnce(const Changes& changes);
    // Adds the bytes at the file's end at once, without waiting for the disk; tells the error.
    int Append(const std::string& file, std::string_view bytes);
    // Tries a held group again at once, rather than on its timer.
    void Retry();
    // Lander::HoldAgainWhatWasPutBack, for the game's thread.
    void HoldAgainWhatWasPutBack() { _lander.HoldAgainWhatWasPutBack(); }
    // The game's start, which found files of the folder that it could not read (at or under each path), reads them
    // later: until each has been met by a read of the game (Met) or replaced by a group, or until RecordsRead, every
    // group waits whole and untried, so that a record that the start then cannot read holds what the start saved
    // before reading it, as every later save. Held so at the end, what waits is left as a kill leaves it.
    void HoldUntilRead(std::set<std::string> unread);
    // A read of the game met the file, or the folder, whether it read it or not.
    void Met(const std::string& path);
    void RecordsRead();
    // The data folder's lock, which every landing takes first (Lander::SetLock). Set it before the first change.
    void SetLock(FolderLock& lock) { _lander.SetLock(lock); }
    std::shared_ptr<const Disk> LandingDisk() const { return _lander.LandingDisk(); }
    // What could not be read of the folder. While a record that a read of the game could not read is kept, every try
    // to land a group fails, as on a folder that refuses it, of UnreadableFileCategory.
    Unreadable& Unread() { return _lander.Unread(); }
    // What the folder holds as its landings left it.
    const Holdings& Held() const { return _lander.Held(); }

    // What the pending groups, those that have not landed, make of a file: the newest change wins.
    enum class Pending { No, Written, Deleted };
    // The bytes are copied out only when asked for.
    Pending Find(const std::string& path, std::string* bytes = nullptr, std::uint64_t* size = nullptr) const;
    // The files at any depth under a folder that pending groups write (true) or delete (false).
    std::map<std::string, bool> FilesUnder(const std::string& folder) const;
    // Whether a pending group removes the folder or one that holds it.
    bool IsRemoving(const std::string& folder) const;

    // Returns once no group concerns the path or anything under it (an open group that does is closed first), or
    // once each that does has been tried since it was closed and is held: tells whether none concerns it.
    bool WaitFor(const std::string& path);
    // Once every group has landed or is held, as after WaitFor of the folder, runs `still` while no try can begin, so
    // that a held group's retry comes wholly before it or wholly after it. `still` uses nothing of these files.
    void WhileStill(const std::function<void()>& still);
    bool HasLanded(std::uint64_t group) const;
    // Whether a group is pending because a try that came after it was closed failed.
    bool HasFailed(std::uint64_t group) const;
    // Nothing while every closed group has landed, or the newest try succeeded and no group waits behind the one it
    // landed; otherwise why the newest try that failed did, of UnreadableFileCategory where a record that the game
    // could not read holds the saves, or where the data folder, gone, cannot be made again whole without a file that
    // the start could not read.
    // Reads one word: any thread may ask it every frame.
    std::optional<std::error_code> Trouble() const;
    // The messages of the tries that have failed since the last call, each once for a run of tries that fail alike.
    std::vector<std::string> TakeFailures();
    // The twins that the recoveries deleted since the last call.
    std::vector<std::string> TakeDeletedTwins();
    // What the tries that landed had to say since the last call, as of a data folder made again.
    std::vector<std::string> TakeNotices();

    // For a test that dies part-way: called before each step of landing a group, on the thread that lands it. Set it
    // before the first group is closed.
    std::function<void()> BeforeEachStep;

    // What the start found of a group that a crash interrupted.
    struct Interrupted {
        // Files renamed or deleted.
        size_t Finished = 0;
        // The group could not be finished, and is held.
        bool IsHeld = false;
    };
    // Run at a start, before anything reads or saves the files: the recovery (Lander::Recover), on the landing
    // thread, unless a group of this run is pending. When it fails, as in a folder made read-only, the group that a
    // whole note names is held, as the first of this run, one that failed: reads see it wholly landed, later groups
    // wait behind it, and a kill meanwhile leaves the note for the next start. Returns once it has been tried; a
    // failure is told by Trouble and TakeFailures.
    Interrupted Recover();

private:
    struct Group {
        platform::Changes Changes;
        // The newest of the groups merged into it.
        std::uint64_t Number;
        // A try of it failed: it waits for the next.
        bool IsHeld = false;
        // Its try failed after its note was whole on the disk: the recovery that finishes that note lands it, and
        // no other note does.
        bool IsNoted = false;
    };

    // The groups that are pending, oldest first: the one under way or held, the closed ones that wait behind it
    // merged, and the open one.
    std::vector<const Group*> PendingLocked() const;
    static bool Concerns(const Group& group, const std::string& path);
    // The newest change of each file wins.
    static void Merge(Group& earlier, Group&& later);
    void CloseLocked();
    void StartLocked();
    // Every closed group has landed, or the held one was tried after the last group closed.
    bool HasTriedEveryGroupLocked() const;
    void Work();
    // One try: the recovery first when the group first in line is held, then the landing of it with the groups
    // closed behind it merged in.
    Try TryLocked(std::unique_lock<std::mutex>& lock);
    // Reads again, at each try of what it holds, each record that holds the saves as it could not be read, so that the
    // player who gave the game the right to it is told the truth: this run cannot be saved beside it, and a start
    // reads it.
    void LookAgainAtUnread(std::unique_lock<std::mutex>& lock);
    void RecoverLocked(std::unique_lock<std::mutex>& lock);
    // Tells the result of a try to the waits and the trouble, and sets the time of the next try.
    void RecordLocked(const Try& attempt, std::uint64_t closedUpTo);
    // What waited for the start's reads is tried at once.
    void EndAwaitingLocked();
    // Keeps what the try tells the log besides its failure.
    void KeepLocked(Try& attempt);

    const std::string _folder;
    Lander _lander;
    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    Group _open;
    // The group under way, or held; and the groups closed after it, merged.
    std::optional<Group> _front;
    std::optional<Group> _closed;
    bool _isLanding = false;
    // A group was closed since the held one was last tried.
    bool _isRetryDue = false;
    std::chrono::steady_clock::duration _backoff;
    std::chrono::steady_clock::time_point _retryAt = std::chrono::steady_clock::time_point::max();
    std::uint64_t _landed = 0;
    // The groups that were closed when the newest try failed: they wait behind the held one.
    std::uint64_t _heldUpTo = 0;
    // Why the newest try failed, in one word that any thread reads without a lock: a data folder gone that cannot be
    // made again whole for want of a file that the start could not read tells of that file. Aligned to its size, so
    // that every compiler reads and writes it in one instruction.
    struct alignas(8) Failure {
        int Error = 0;
        bool IsUnreadFile = false;
        bool operator==(const Failure&) const = default;
    };
    static_assert(std::atomic<Failure>::is_always_lock_free);
    std::atomic<Failure> _trouble;
    std::vector<std::string> _failures;
    std::vector<std::string> _deletedTwins;
    std::vector<std::string> _notices;
    // The start's recovery is asked for, until it has run, and what it found.
    bool _isRecoveryDue = false;
    std::optional<Interrupted> _recovered;
    bool _isEnding = false;
    // What the start could not read and has not met since (HoldUntilRead); each read asks without a lock while it is
    // empty.
    std::set<std::string> _awaited;
    std::atomic<bool> _isAwaiting = false;
    std::thread _thread;
};

}  // namespace orbika::platform
