#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/descriptor.h"

namespace orbika::platform {

class Disk;
// What tells a game apart from every other, as it reads it (lock_file.cpp).
struct ThisGame;

// The lock file's name in the data folder.
inline constexpr std::string_view kLockFileName = "game.lock";

// Whether a name in the data folder is one of the lock file's own: the lock file, or a name that a game writes its
// lock file under before it gives it the lock file's name, or moves one of a game that has ended aside to as it takes
// it over, which a game that dies meanwhile leaves.
bool IsLockFileName(std::string_view name);

// Keeps every other game out of a folder that it cannot see locked, as on a network share without its lock service,
// and is made beside the system's lock too, for the games that cannot see that: a file made exclusively, whole from
// its first moment, whose one line names this game's machine, boot, PID namespace, process, lock and folder, and
// whether it holds the system's lock. A game that finds it naming a game that is gone (another boot of this machine, a
// process of this boot and namespace that has ended, a lock of this process that has, one whose system's lock this
// game holds now, or no game at all, as damage leaves it) takes it over; two games that do so at once each move it
// aside and keep it out of the way only when what they moved is the file that they found, so that one of them holds
// it. One that this game cannot check is left alone, as it may still run: a game of another machine, of another PID
// namespace, whose boot or namespace one of the two games could not read. Take says whose it is, and what the player
// can do.
class LockFile {
public:
    // The lock file of the folder, for a game that holds the system's lock of the folder too, or not.
    LockFile(const std::string& folder, const Disk& disk, bool isSystemLocked = false);
    // Deletes the file while it is still this game's, and what it left of the names that it took it by.
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // 0 while this game holds the file, making it or taking it over when it can; EWOULDBLOCK while another game holds
    // it, with whose it is and what the player can do in `holder`; otherwise the error that kept it from being made,
    // as EROFS. A file that this game held and that is gone, as one that the player deleted, is made again unless
    // another game has made its own meanwhile.
    int Take(std::string* holder = nullptr);
    // Whether its line says that this game holds the system's lock of the folder.
    bool IsSystemLocked() const;
    // Deletes what games that have ended left of those names but the lock file (IsLockFileName) in the folder: what
    // the line that each game wrote under its own name tells of a game that has ended, an own name left empty by a
    // kill or a cut before its line was written, and a name moved aside whose own name is gone. What a game that may
    // still run left stays, and so does a line that names no game. They are judged as this lock judges the lock file.
    // Waits for the folder's names once any went, and leaves them to the next landing where it cannot. Tells the error
    // of the first call that failed, after which the rest stays for a later start; the log tells each.
    int RemoveLeftOver() const;

private:
    bool IsHeld() const;
    // Gives the lock file `path` this game's line from its own name, made there at once where links are refused.
    int LinkOrMake(const std::string& own, const std::string& path) const;
    // Gives this lock a new number among the process's locks, and the line that goes with it.
    void Renumber(bool isSystemLocked);

    const Disk& _disk;
    std::string _folder;
    // What tells this game apart, read as the lock is made.
    std::unique_ptr<const ThisGame> _self;
    // The line that it writes, unique to this lock among the games of every machine, which names its number among the
    // process's locks, and so the name that it writes the line under before it gives it the lock file's, and whether
    // this game holds the system's lock.
    std::string _mine;
    // The name that a lock file of a game that has ended is moved aside to could not be deleted: the own name stays
    // until it is.
    bool _isAsideLeft = false;
    // The own name could not be deleted once the lock file was linked to it: it stays this game's until it is.
    bool _isOwnLeft = false;
    // Open while it holds the file, so that no other file is given its number.
    Descriptor _held;
};

// Whether the lock file of the folder, as it stands, names a game that may run, as a game that holds the folder's
// system lock, or not, judges it: for a game whose folder another game took, once it does not, that game has ended.
bool IsLockFileOfAGameThatMayRun(const std::string& folder, const Disk& disk, bool isSystemLocked);

}  // namespace orbika::platform
