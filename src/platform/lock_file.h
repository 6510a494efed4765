#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/descriptor.h"

namespace orbika::platform {

class Disk;

// The lock file's name in the data folder.
inline constexpr std::string_view kLockFileName = "game.lock";

// Whether a name in the data folder is one of the lock file's own: the lock file, or a name that a game writes its
// lock file under before it gives it the lock file's name, or moves one of a game that has ended aside to as it takes
// it over, which a game that dies meanwhile leaves.
bool IsLockFileName(std::string_view name);

// Deletes what games that have ended left of those names but the lock file (IsLockFileName) in the folder, as the
// line that each game wrote under its own name tells; what a game that may still run left, or one whose game nothing
// tells, stays. Waits for the folder's names once any went. Tells the error of the first call that failed, after
// which the rest stays for a later start.
int RemoveLeftOverLockFiles(const std::string& folder, const Disk& disk);

// Keeps every other game out of a folder that it cannot see locked, as on a network share without its lock service,
// and is made beside the system's lock too, for the games that cannot see that: a file made exclusively, whole from
// its first moment, that names this game's machine, boot, process and lock. A game that finds it naming a game that is
// gone (another boot of this machine, a process of this boot that has ended, a lock of this process that has, or no
// game at all, as damage leaves it) takes it over; two games that do so at once each move it aside and keep it out of
// the way only when what they moved is the file that they found, so that one of them holds it. One that names a game
// of another machine is left alone, since nothing here can tell whether that game still runs: Holder says whose it is.
class LockFile {
public:
    // The lock file of the folder.
    LockFile(const std::string& folder, const Disk& disk);
    // Deletes the file while it is still this game's, and what it left of the names that it took it by.
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // 0 while this game holds the file, making it or taking it over when it can; EWOULDBLOCK while another game holds
    // it; otherwise the error that kept it from being made, as EROFS. A file that this game held and that is gone, as
    // one that the player deleted, is made again unless another game has made its own meanwhile.
    int Take();
    // Whose the file is, once Take has found it another game's.
    const std::string& Holder() const { return _holder; }

private:
    bool IsHeld() const;
    // Gives this lock a new number among the process's locks, and the names and line that go with it.
    void Renumber();

    std::string _path;
    std::string _folder;
    const Disk& _disk;
    // What this game writes into it: unique to this lock, among the games of every machine.
    std::string _mine;
    // The name that it writes the file under before it gives it the lock file's, and the one that it moves a lock
    // file of a game that has ended aside to.
    std::string _own;
    std::string _aside;
    // The name moved aside could not be deleted: the own name stays until it is.
    bool _isAsideLeft = false;
    std::string _holder;
    // Its number among the process's locks.
    unsigned long _number = 0;
    // Open while it holds the file, so that no other file is given its number.
    Descriptor _held;
    dev_t _device = 0;
    ino_t _inode = 0;
};

}  // namespace orbika::platform
