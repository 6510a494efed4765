#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/descriptor.h"

// The system calls through which the file layer changes the disk, and the rules that all of its changes share.
namespace orbika::platform {

// The system calls that change the disk. A test replaces them to make each one fail in turn, or to record what a
// power cut could undo; a landing makes a few of them for each file, next to which one more indirect call is nothing.
struct SystemCalls {
    int (*Open)(const char* path, int flags, mode_t mode);
    ssize_t (*Write)(int file, const void* bytes, size_t count);
    int (*DataSync)(int file);
    int (*SyncFolder)(int folder);
    int (*Rename)(const char* from, const char* to);
    int (*Unlink)(const char* path);
    int (*MakeFolder)(const char* path, mode_t mode);
    int (*RemoveFolder)(const char* path);
    // Swaps the names of two files or folders in one step; a table without it is a file system that cannot.
    int (*Exchange)(const char* from, const char* to);
    // Takes a lock that no other process can hold at once, without waiting; EWOULDBLOCK while one holds it. A table
    // without it is a file system that cannot lock.
    int (*Lock)(int file);
    // Gives a file a second name, failing with EEXIST where one stands; a table without it cannot.
    int (*Link)(const char* from, const char* to);
    // Reads a file that the game reads through the layer (Disk::Read); a table without it reads as the system does.
    ssize_t (*Read)(int file, void* bytes, size_t count);
    // Looks at what a name stands for, through links, as the layer's reads do before they open it; a table without it
    // looks as the system does.
    int (*Look)(const char* path, struct stat* status);
    // Lists the names in a folder, but for "." and "..", in no order; a table without it lists as the system does.
    int (*List)(const char* folder, std::vector<std::string>* names);
    // Cuts a file open to write down to the length, by its descriptor; a table without it cannot.
    int (*Truncate)(int file, off_t length);
    // Tells what a name stands for, or with an empty path what a descriptor holds open, by its device, inode and
    // birth (statx, of those fields); a table without it tells as the system does.
    int (*Identify)(int at, const char* path, int flags, struct statx* status);
};
const SystemCalls& RealSystemCalls();

// The folder that holds a path: what is before its last slash, or the root, "/", for a path at the top.
std::string ParentFolder(const std::string& path);
// Whether the path is the folder itself or names something within it, by whole names, so that "a/bc" is not within
// "a/b". A slash at the end of either changes nothing, and every absolute path is within the root, "/".
bool IsAtOrUnder(std::string_view path, std::string_view folder);
// The name that a path takes where the file or folder `from` is renamed `to`, or none where the path is not at or
// under `from`: what follows `from` in it, named so with a slash at the end or not, follows `to`.
std::optional<std::string> RenamedUnder(std::string_view path, std::string_view from, std::string_view to);

// Whether a link failed because the file system gives no file a second name there (FAT, exFAT, a share without links,
// another device, or a file with as many names as it may have), rather than for a fault of the disk.
bool IsLinkRefused(int error);

// A folder as the file system tells it apart: by its device and inode, and by its birth where the file system keeps
// one, since a folder made at the name of one just removed may be given the same inode again.
struct FolderIdentity {
    dev_t Device = 0;
    ino_t Inode = 0;
    std::int64_t BornSeconds = 0;
    std::uint32_t BornNanoseconds = 0;
    bool operator==(const FolderIdentity&) const = default;

    // Whether the two are one folder. A disk taken out and put back in play is given another device number, as the
    // system may still hold the one that went: its folder of the same inode and birth is the one that the game noted,
    // which no copy is, as a copy is born when it is made. Without a birth, the inode tells nothing across devices.
    bool IsSameFolder(const FolderIdentity& other) const {
        const bool isBorn = BornSeconds != 0 || BornNanoseconds != 0;
        return *this == other || (isBorn && Inode == other.Inode && BornSeconds == other.BornSeconds &&
                                  BornNanoseconds == other.BornNanoseconds);
    }
};

class Disk;
class OwnFoldersLock;

// The folders that the layer makes and removes, and the one rule of them all: a new folder is relied on only once its
// name is synced into the folder that holds it, and the folders made before a sync that failed are removed while still
// empty, the deepest first, so that the next try makes their names afresh, as a later sync may return with nothing
// written. Every folder that the layer removes, made by it or found, goes as one that holds nothing, or stays. The
// layer's one disk holds the one instance (Disk::Folders), which each change uses under the disk's one lock: each ends
// with Forget, but for the data folder's lock, whose folders made before a mkdir failed stay for its next try, which
// no landing comes before.
//
// What a try could not finish waits here for the next: a folder that an undo could not remove, which the next try
// removes before anything else (RemoveLeftOver), or keeps where it holds a file by then; and a folder whose names
// changed with nothing synced since, as the one that held a folder removed so, or the data folder once its lock file
// changed in it, which the next Sync waits for with the folders that the try made, so that no note rests on a change
// that a cut could undo. The lock's tries and the landings' share it: the lock settles what waits before it takes the
// folder, the data folder's own name and the folders above it, before which no landing comes; a landing what waits
// within the data folder. The lock lets go of what waits within a folder that it no longer holds (LetGo), as one moved
// away or taken by another game, so that it never removes or syncs a folder of an earlier landing by a name that stands
// for another.
class NewFolders {
public:
    // `step`, when set, is called before each call of the disk, for a test that dies part-way.
    using Step = std::function<void()>;
    explicit NewFolders(const Disk& disk) : _disk(disk) {}

    // Removes what an earlier Undo could not, the deepest first; tells the first error but that it holds a file,
    // with the folder. The folder that held each is left to Sync.
    int RemoveLeftOver(std::string& failed, const Step& step = {});
    // A folder whose names changed outside a try, as the data folder where its lock file is made, for the next Sync
    // to wait for before anything relies on it.
    void LeaveUnsynced(const std::string& folder) { _unsynced.insert(folder); }
    // A folder that no sync can reach, as one that the game may write in but not open: Sync passes it by, as it stands.
    void RelyOn(const std::string& folder) {
        _synced.insert(folder);
        _unsynced.erase(folder);
    }
    // Lets go of what waits within this folder, itself among it: a folder that the lock no longer holds.
    void LetGo(const std::string& folder);
    // Makes the missing folders down to this one, from the top, within the folder `within` when it is given
    // (Disk::MakeFolders). What a failed call made stays for Sync or Undo.
    int Make(const std::string& folder, std::string_view within = {}, const Step& step = {});
    // Waits for the names of the folders made since the last Sync, and of those that an earlier try or a change
    // beside the tries left unsynced; tells the folder whose sync failed. What waits stays until it is synced.
    int Sync(std::string& failed, const Step& step = {});
    // Whether the folder gained one of the folders made since the last Forget.
    bool IsChanged(const std::string& folder) const { return _changed.contains(folder); }
    // Removes the folders made since the last Forget, the deepest first, once what they held is gone. What it cannot
    // remove, and the folders that held those that it removed, wait for the next try.
    void Undo();
    // The folders made since the last Forget, from the top, which are the caller's from then on.
    std::vector<std::string> Forget();
    // Removes a folder that holds nothing: 0 once it is removed, ENOENT where there was none, ENOTEMPTY while it
    // holds anything, or the error that kept it. The folder that held it is the caller's to sync.
    int Remove(const std::string& folder, const Step& step = {}) const;
    // The same for a folder that a try made and Forget handed over, as the lock's for a fill that failed, or one that
    // it found holding nothing, as a start's that it makes afresh: once it is gone, the folder that held it waits for
    // the next Sync, as after an Undo, whether the folder is made again or not.
    int RemoveMade(const std::string& folder);

private:
    // A folder that went: what waited within it goes with it, and the folder that held it waits for the next Sync.
    void Removed(const std::string& folder);

    const Disk& _disk;
    // The folders that gained one of the new ones, those of them synced since, and the new ones from the top.
    std::set<std::string> _changed;
    std::set<std::string> _synced;
    std::vector<std::string> _made;
    // What waits for the next try: the folders to remove, and those to sync.
    std::set<std::string> _unremoved;
    std::set<std::string> _unsynced;
};

// Every change that the file layer makes to the disk goes through here, by the rules that they all share: a write
// moves every byte or fails, a call that moves none counts as a full disk, a failure always tells an error, and the
// waits for the disk to hold what was changed are made only where the files are durable. Each call tells 0, or the
// error of the call that failed.
class Disk {
public:
    Disk(const SystemCalls& calls, bool isDurable) : _calls(calls), _isDurable(isDurable) {}
    Disk(const Disk&) = delete;
    Disk& operator=(const Disk&) = delete;

    // The one lock of the changes made through this disk, held for each of them: a landing, a recovery, and the
    // making of the data folder for its lock. The journal's appends alone are made without it.
    std::mutex& Changing() const { return _changing; }
    // The folders that the changes make and remove, under that lock.
    NewFolders& Folders() const { return _folders; }
    // The lock of the game's own folders, which MakeFolders asks to hold each folder as it is made, so that one that
    // the game makes after its start, as a new game's first saves, is held as those found at the start are; none
    // once it goes.
    void HoldFoldersMadeBy(const OwnFoldersLock* lock) const { _ownFolders = lock; }
    // One of the game's own folders found again under another device number, as on a disk put back, locked again by
    // that lock (OwnFoldersLock::HoldAgain): 0, or EWOULDBLOCK where another game took it meanwhile.
    int HoldOwnFolderAgain(const std::string& folder) const;

    // Makes or empties the file and writes all of the bytes, then waits for the disk to hold them. A name that stands
    // for a symlink or a FIFO fails (ELOOP, ENXIO).
    int WriteFile(const std::string& path, std::string_view bytes) const;
    // The same for a file that this makes: EEXIST where any name stands, which is left as it is.
    int MakeFile(const std::string& path, std::string_view bytes) const;
    // Adds the bytes at the file's end without waiting for the disk; makes the file when there is none. A name that
    // stands for a symlink or a FIFO fails as in WriteFile.
    int AppendToFile(const std::string& path, std::string_view bytes) const;
    // Waits for the disk to hold the bytes of a file that is written already.
    int SyncFile(const std::string& path) const;
    // Empties a file that stands, and waits for the disk to hold it empty: ENOENT where none stands.
    int EmptyFile(const std::string& path) const;
    // Holds a file that stands open, to empty it later by the descriptor, as one whose name a rename is about to give
    // to another file: none where it cannot be opened to write, or the name stands for a symlink or a FIFO.
    Descriptor OpenToEmpty(const std::string& path) const;
    // Empties the file that the descriptor holds, whatever name it has by now or none, and waits for the disk to hold
    // it empty.
    int EmptyOpened(const Descriptor& file) const;
    // Waits for the disk to hold the names in a folder. A file system that has no sync for folders counts as synced.
    int SyncFolder(const std::string& folder) const;
    // Whether a sync of a folder has answered that the file system has none: a power cut may then keep any of the
    // names changed since, and drop any other.
    bool LacksFolderSyncs() const { return _lacksFolderSyncs; }
    // Makes the missing folders down to this one, from the top, and adds the folder that holds each new one to
    // `changed`, for a sync before anything in them is relied on, and each new one to `made`. Only those below
    // `within`, a folder that holds this one, when it is given: where it is missing, nothing is made, and ENOENT tells
    // so. Each folder made that is one of the game's own is locked as it is made (HoldFoldersMadeBy), and so is the
    // one of them that holds the folder where it stands already: EWOULDBLOCK where another game holds it, as one
    // that took it in the moment since this game made it, which is then that game's and not in `made`, and
    // EOWNERDEAD once that game has ended, for the rest of the run.
    int MakeFolders(const std::string& folder, std::set<std::string>& changed, std::vector<std::string>* made = nullptr,
                    std::string_view within = {}) const;
    int Rename(const std::string& from, const std::string& to) const;
    int Exchange(const std::string& from, const std::string& to) const;
    int Unlink(const std::string& path) const;
    int Link(const std::string& from, const std::string& to) const;
    int Lock(int file) const;
    int RemoveFolder(const std::string& folder) const;

    // The folder and every folder under it, each after those it holds, and the other entries under it, listed
    // through the calls of the disk `through`, or the system's: 0, or the error of the first listing that failed,
    // with what was listed before it, and the folder whose listing failed in `failed`, where given.
    static int ListTree(const std::string& folder, std::vector<std::string>& folders, std::vector<std::string>& others,
                        const Disk* through = nullptr, std::string* failed = nullptr);
    // Reads the whole file through the table's calls. ENOENT when there is none, and EFBIG once more than `mostBytes`
    // have been read, so that a file which anything may have filled costs no more than that. A FIFO reads as empty,
    // or fails (EAGAIN) while something holds it open to write.
    int Read(const std::string& path, std::string& bytes, std::size_t mostBytes = SIZE_MAX) const;
    // What the name stands for, opened through the table's calls for reading, as /proc/self/ns/pid, which no read
    // can read.
    int Status(const std::string& path, struct stat& status) const;
    // What the name stands for, through links, looked at through the table's calls without opening it.
    int Look(const std::string& path, struct stat& status) const;
    // The identity of the folder at the path, through the table's calls, or none where no folder stands there; a
    // link is followed only where asked, and is otherwise no folder.
    std::optional<FolderIdentity> Identify(const std::string& path, bool isFollowed) const;
    // The same of the folder that a descriptor holds open, whatever name it has by now or none.
    std::optional<FolderIdentity> Identify(int descriptor) const;
    // Whether a folder that is gone from its name, or that an empty folder stands for now, went with the disk that
    // held it, of that device: the nearest folder that stands on the way to its name, from the name itself where an
    // empty one stands there, as the mount point that a disk taken out leaves, is on another device, where a folder
    // moved away or deleted leaves the folder that held it on its own disk. That device, the mount point's, is noted
    // in `mountPoint` as it is first found so, and the disk is gone for as long as the nearest folder is on it: one on
    // yet another device is a disk mounted there again, as the disk put back under a new number without the folder,
    // deleted or emptied meanwhile, on which the folder is made again, where it was waited for to the run's end.
    // Looked at through the table's calls.
    bool IsDiskGone(const std::string& folder, dev_t device, std::optional<dev_t>& mountPoint) const;
    // The names in a folder, through the table's calls: 0, or the error of the listing, with none.
    int List(const std::string& folder, std::vector<std::string>& names) const;
    // The same through the system's own calls.
    static int ReadFile(const std::string& path, std::string& bytes, std::size_t mostBytes = SIZE_MAX);

private:
    std::optional<FolderIdentity> Identified(int at, const char* path, int flags) const;
    int WriteAll(int file, std::string_view bytes) const;
    int WriteFile(const std::string& path, std::string_view bytes, int flags) const;

    const SystemCalls& _calls;
    const bool _isDurable;
    mutable std::atomic<bool> _lacksFolderSyncs = false;
    mutable std::mutex _changing;
    mutable NewFolders _folders{*this};
    mutable std::atomic<const OwnFoldersLock*> _ownFolders = nullptr;
};

}  // namespace orbika::platform
