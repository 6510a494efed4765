#pragma once

#include <sys/types.h>

#include <string>

#include "platform/descriptor.h"

namespace orbika::platform {

class Disk;

// Keeps every other game out of a folder whose file system cannot lock, as a network share without its lock service:
// a file made exclusively, whole from its first moment, that names this game's machine, boot and process. A game that
// finds it naming a game that is gone (another boot of this machine, or a process of this boot that has ended, or no
// game at all, as damage leaves it) takes it over; two games that do so at once each move it aside and keep it out of
// the way only when what they moved is the file that they found, so that one of them holds it. One that names a game
// of another machine is left alone, since nothing here can tell whether that game still runs: Holder says whose it is.
class LockFile {
public:
    LockFile(std::string path, const Disk& disk);
    // Deletes the file while it is still this game's.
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

    std::string _path;
    const Disk& _disk;
    // What this game writes into it: unique to this lock, among the games of every machine.
    std::string _mine;
    // Of the names that it writes before it takes the lock file's.
    std::string _suffix;
    std::string _holder;
    // Open while it holds the file, so that no other file is given its number.
    Descriptor _held;
    dev_t _device = 0;
    ino_t _inode = 0;
};

}  // namespace orbika::platform
