#pragma once

#include <sys/types.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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
};
const SystemCalls& RealSystemCalls();

// The folder that holds a path: what is before its last slash.
std::string ParentFolder(const std::string& path);

// Every change that the file layer makes to the disk goes through here, by the rules that they all share: a write
// moves every byte or fails, a call that moves none counts as a full disk, a failure always tells an error, and the
// waits for the disk to hold what was changed are made only where the files are durable. Each call tells 0, or the
// error of the call that failed.
class Disk {
public:
    Disk(const SystemCalls& calls, bool isDurable) : _calls(calls), _isDurable(isDurable) {}

    // Makes or empties the file and writes all of the bytes, then waits for the disk to hold them. A name that stands
    // for a symlink or a FIFO fails (ELOOP, ENXIO).
    int WriteFile(const std::string& path, std::string_view bytes) const;
    // Adds the bytes at the file's end without waiting for the disk; makes the file when there is none. A name that
    // stands for a symlink or a FIFO fails as in WriteFile.
    int AppendToFile(const std::string& path, std::string_view bytes) const;
    // Waits for the disk to hold the bytes of a file that is written already.
    int SyncFile(const std::string& path) const;
    // Waits for the disk to hold the names in a folder.
    int SyncFolder(const std::string& folder) const;
    // Makes the missing folders down to this one, from the top, and adds the folder that holds each new one to
    // `changed`, for a sync before anything in them is relied on, and each new one to `made`. Only those below
    // `within`, a folder that holds this one, when it is given: where it is missing, nothing is made, and ENOENT tells
    // so.
    int MakeFolders(const std::string& folder, std::set<std::string>& changed, std::vector<std::string>* made = nullptr,
                    std::string_view within = {}) const;
    int Rename(const std::string& from, const std::string& to) const;
    int Exchange(const std::string& from, const std::string& to) const;
    int Unlink(const std::string& path) const;
    int Link(const std::string& from, const std::string& to) const;
    int Lock(int file) const;
    int RemoveFolder(const std::string& folder) const;

    // The folder and every folder under it, each after those it holds, and the other entries under it.
    static int ListTree(const std::string& folder, std::vector<std::string>& folders, std::vector<std::string>& others);
    // Reads the whole file through the table's calls. ENOENT when there is none, and EFBIG once more than `mostBytes`
    // have been read, so that a file which anything may have filled costs no more than that. A FIFO reads as empty,
    // or fails (EAGAIN) while something holds it open to write.
    int Read(const std::string& path, std::string& bytes, std::size_t mostBytes = SIZE_MAX) const;
    // The same through the system's own calls.
    static int ReadFile(const std::string& path, std::string& bytes, std::size_t mostBytes = SIZE_MAX);

private:
    int WriteAll(int file, std::string_view bytes) const;

    const SystemCalls& _calls;
    const bool _isDurable;
};

}  // namespace orbika::platform
