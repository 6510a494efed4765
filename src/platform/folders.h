#pragma once

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/descriptor.h"
#include "platform/disk.h"
#include "platform/landing.h"

namespace orbika::platform {

class LockFile;

// The assets/ folder beside the program or in the nearest folder above it, as /proc tells where the program is. Throws
// when there is none, or when /proc cannot tell, with what the player can do.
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

// Creates a data folder and keeps every other game out of it. The system lets go when the process dies. Beside the
// system's lock, the lock file in the folder (kLockFileName) is made and heeded, since a game whose file system cannot
// lock, as on a share without its lock service, sees no lock of the system: where the system cannot lock, it keeps
// the other games out alone. One of a game that has ended is taken over.
class FolderLock {
public:
    // Throws when another game has taken the folder, or when a file stands in its path. One that cannot be made, as
    // on a full disk, is left untaken until a later Take makes it; one that cannot be written is locked by the system
    // all the same, as its lock needs no more than reading it, and taken once its lock file can be made. The folder is
    // made through the disk that lands the files, and a durable one is synced into the folder that holds it before it
    // counts as taken; one whose sync failed is removed, to be made and synced afresh by a later Take. The disk
    // outlives the lock.
    FolderLock(std::string folder, const Disk& disk);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Makes the folder and takes it, unless that was done already: 0 once it is taken, otherwise why it is not, as
    // ENOSPC, EROFS, or ENOTDIR for a file in its path; a folder where no lock file can be made, as a read-only one, is
    // not taken, and tells why the lock file could not be made. EWOULDBLOCK, once
    // another game is found holding it, stays while that game runs, and then EOWNERDEAD, for good: what this game
    // holds would mix with that game's records, so this run cannot be saved and the game must be started again. So does
    // a folder that this lock could not take at first and that holds anything once it can: this game read none of it
    // and put nothing there, so what it holds is another game's, or another run's. The lock holds the folder, not its
    // name: once the name stands for another folder or none, as after the folder was moved away, deleted or unmounted,
    // the lock is let go, and ESTALE tells that the folder is gone until TakeAgain has made it whole again; where one
    // that no game holds and that holds anything stands there by then, as an older copy put back, ENOTRECOVERABLE
    // tells, for good, that it was replaced, and this run cannot be saved there either. Any thread
    // may ask: the take is one change of the disk's, under its one lock (Disk::Changing), which this waits for.
    int Take();
    // The same, for the game's thread, which must not wait behind a landing: while the disk's lock is held, what the
    // last take told, with nothing made or looked at.
    int TryTake();
    // The same, for a landing, which holds the disk's lock already.
    int TakeInLanding();
    // In the place of a folder that is gone: makes and takes the folder as one taken late, so that one which another
    // game holds or has left anything in is never taken, and has `fill` land every record of the game in it before
    // any other Take is answered. One that cannot be filled is let go and removed, with the folders that this made
    // for it, so that the game makes none, and the error of `fill` is told; one that cannot be removed, as it still
    // holds what the fill's try could not delete, stays held with its lock file, and Take tells ESTALE until a later
    // TakeAgain fills it; one that held nothing else is not removed again meanwhile.
    // A folder that is not gone is taken as by Take, without `fill`. For a landing, which holds the disk's lock.
    int TakeAgain(const std::function<int()>& fill);
    // Whether the name still stands for the folder that this holds, as a landing asks before it moves anything: one
    // look at the name, and nothing taken or let go.
    bool IsAtItsName() const;
    // Whether this holds a folder that the name no longer stands for, as one gone with its disk or on a disk put back
    // under another device number, which a Take looks into: two looks, and nothing allocated.
    bool IsHeldOffItsName() const;

    // Take's answer while the folder is gone from its name with the disk that held it, as a disk taken out whose
    // mount point stands: nothing is made in its place, where the game made the folder again on the disk that held
    // the mount point and the run went there, and the folder stays held until its disk is put back and it stands at
    // its name again, when it is taken again and what waits lands in it.
    static constexpr int kDiskGone = ENODEV;

private:
    int TakeLocked();
    // The steps of a take: whether the folder that this holds still stands at its name, and what Take tells then, or
    // nothing once it is let go; the making of the folder; its lock.
    std::optional<int> StillHeld();
    // The folder that this holds, found at its name again under another device number, as a disk put back: held and
    // locked again by its name, and its lock file taken.
    int HoldAgain();
    // Whether the name stands for the folder held, as IsAtName tells, looked at through the disk's calls.
    int IsHeldAtName() const;
    int MakeFolder();
    int LockFolder();
    // The lock file, which every game makes and heeds, whether its file system locks or not: a game that cannot
    // sees no lock of the system.
    int Mark();
    // Lets go of the folder's descriptor, and so of the system's lock.
    void Release();
    // The same for a folder that is gone from its name, with its lock file: gone until TakeAgain makes it whole.
    void LetGoOfItGone();
    // Whether another game holds the folder still.
    bool IsAnotherGameIn() const;
    // Whether the folder holds anything but this game's lock file; one that cannot be listed may hold anything.
    bool HoldsAnything() const;
    // For a folder taken late: EWOULDBLOCK where it holds anything but the names of the lock file (IsLockFileName),
    // which hold no record of a game, as those of a game that died while it took one, which the lock keeps when it
    // cannot tell that the game has ended; 0 where it holds none; or the error that kept it from being listed, which
    // tells nothing yet.
    int RefuseARecord() const;

    std::string _folder;
    const Disk& _disk;
    // What the last take told, for TryTake while the disk's lock is held.
    std::atomic<int> _told = 0;
    // The folder, open while this holds it.
    Descriptor _held;
    // Made and heeded in every folder that this takes, once it is opened, and kept between the tries of a folder that
    // cannot take it yet; it says whether the system locks the folder for this game.
    std::unique_ptr<LockFile> _lockFile;
    // The lock file is held too.
    bool _isMarked = false;
    // What the start says of the game that holds the folder.
    std::string _holder;
    // The folders that the last try made, from the top, for a folder made again that cannot be filled.
    std::vector<std::string> _madeLast;
    // The first try failed: the game started without reading the folder.
    bool _isLate = false;
    // The error of a sync that may have dropped the name of the folder found at it in a late take, until that folder
    // is let go.
    int _unsureName = 0;
    // What keeps this from landing in the folder, once it has been opened. Another game holds the folder, for the
    // rest of the run, and once that game has ended this run cannot land there still, as the folder holds what that
    // game saved. The folder that this held is gone, until TakeAgain makes it whole; or the one held now was made
    // again and is not filled yet; or it has another in its place, which no game holds and which holds what this game
    // did not put there, for the rest of the run.
    enum class State { Whole, AnotherHolds, AnotherEnded, Gone, Unfilled, Replaced } _state = State::Whole;
    // The folder held, as it was when it was opened: gone from its name with the disk that held it, it is the same
    // folder once it stands there again, under any device number that the disk is given when it is put back.
    std::optional<FolderIdentity> _heldIdentity;
    // The device of the mount point that the folder's disk left as it went, while it is gone (Disk::IsDiskGone).
    std::optional<dev_t> _mountPoint;
};

// Keeps every other game out of the game's own folders that stand outside its data folder, as saves kept on another
// disk with a link at their name, and of those that another data folder's link may reach: two data folders whose
// links reach one folder of saves would land each game's records over the other's. Each folder is locked by the
// system, once, whatever link reaches it; one that is the data folder itself is held by its own lock already. A folder
// that the system cannot lock, or that the game may not open, is left as it is. The system lets go when the process
// dies.
class OwnFoldersLock {
public:
    // Throws when another game holds one of them. A data folder that does not stand yet holds none of them. From then
    // on each folder that the disk makes is asked of this as it is made (Disk::HoldFoldersMadeBy), until this goes.
    OwnFoldersLock(std::string folder, const Disk& disk);
    ~OwnFoldersLock();
    OwnFoldersLock(const OwnFoldersLock&) = delete;
    OwnFoldersLock& operator=(const OwnFoldersLock&) = delete;

    // Locks a folder that the game has just made, where it is one of them, by its name or through a link at it, as
    // those found at the start are: a new game's first saves, the saves made again in a data folder made again, or a
    // folder made where a link at their name names it. 0, or EWOULDBLOCK where another game holds it already, as one
    // that started on it in the moment since it was made.
    // A folder that another game holds is that game's for the rest of the run (Refusal), and none of this game's to
    // remove.
    int Hold(const std::string& made) const;
    // The same for a folder that a landing comes to within the data folder, as the saves that it writes a file in:
    // the one of them at the top that holds it, made by the game or standing, as one that another game made after
    // this game's start where this game's link at their name reaches it, or one made by this game and taken by
    // another in the moment before this game locked it. An open and two looks where it is held already.
    int Reach(const std::string& folder) const;
    // The one of them at this name, found the same folder again under another device number, as on a disk taken out
    // and put back, where the lock of the descriptor that this holds is of the disk that went and keeps no game out
    // of the one put back: opened and locked again by its name, and the old descriptor let go. 0, or EWOULDBLOCK
    // where another game took it meanwhile, which it is then for the rest of the run (Refusal).
    int HoldAgain(const std::string& folder) const;

private:
    // Locks the folder that `own` holds open, of that status, unless it is held already: 0, or EWOULDBLOCK where
    // another game holds it, which it is then for the rest of the run. A folder that the system cannot lock is left
    // as it is. Held again, in the place of the descriptor held of it on a disk that went.
    int HoldLocked(Descriptor own, const struct stat& status, bool isAgain = false) const;
    // For a folder that another game was found holding: EWOULDBLOCK while that game holds it, and EOWNERDEAD once
    // none does, for good, as what that game saved there would mix with this game's records; 0 for any other.
    // Asked under the mutex, with the folder open.
    int Refusal(const FolderIdentity& identity, const Descriptor& folder) const;

    std::string _folder;
    const Disk& _disk;
    // Any thread that makes a folder may ask, as the journal's appends make theirs apart from the disk's lock.
    mutable std::mutex _mutex;
    // The data folder as the start found it, which its own lock holds.
    std::optional<std::pair<dev_t, ino_t>> _data;
    // Each folder held, once, with its device and inode, which the open descriptor keeps from being given to another.
    struct Held {
        Descriptor Folder;
        dev_t Device = 0;
        ino_t Inode = 0;
        std::optional<FolderIdentity> Identity;
    };
    mutable std::vector<Held> _held;
    // The folders that another game was found holding, by their identity, and whether that game has been found ended.
    struct Refused {
        FolderIdentity Folder;
        bool IsEnded = false;
    };
    mutable std::vector<Refused> _refused;
};

}  // namespace orbika::platform
