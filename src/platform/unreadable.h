#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// What the file layer could not read of its data folder: one list, which the reads, the landings and the save service
// ask.
namespace orbika::platform {

// What a read is of: a record of the game (a save, the preferences), around which nothing may be saved while it
// cannot be read, as the rest would then tell another story than it; or any other file of the folder, as a cached
// config or the device's id, which the game does without; or a look that asks whether a file can be read at all,
// before a read that needs it, as of a record that may not be the game's yet: one that cannot be read throws, but is
// neither kept nor told, and the start still waits for it, so that only the read that needs it keeps it.
enum class Reading { File, Record, Look };

// Each file of the data folder, or folder that the game may not enter, that could not be read for a cause other than
// its bytes (a right that the game lacks, an I/O error), with the error: its bytes may hold the player's record whole.
// A read of the game keeps it as it stands for the rest of the run, and while a record is kept so, every save of the
// run is held, as on a folder that refuses them, so that a later start which can read it finds the game as it was.
// A landing that reads the folder whole notes what it could not read there too: without it the folder cannot be made
// again whole. Any thread may ask; the checks of every frame and of every save take no lock while nothing is listed.
class Unreadable {
public:
    struct Entry {
        std::string Path;
        int Error = 0;
        // A read of the game met it: nothing is written over it or deleted, but what the player asks to go as a whole.
        bool IsKept = false;
        // It is a record, or a folder that may hold records: no save of the run lands while it is kept.
        bool HoldsTheSaves = false;
        // A look in play read it after all: the run still saves nothing beside it, as it played on without it.
        bool ReadsAgain = false;
    };

    // A read of the game could not read the file, or enter the folder.
    void Keep(const std::string& path, int error, Reading reading);
    // A landing could not read the file as it read the folder.
    void Note(const std::string& path, int error);
    // A landing read, wrote or deleted it: it holds what the layer knows.
    void Forget(const std::string& path);
    // What is at or under `from` is at or under `to` now, and what was there is gone, or at `from` for an exchange.
    void Move(const std::string& from, const std::string& to, bool isExchange);
    // The kept record at the path reads again, as the player gave the game the right to it.
    void ReadsAgain(const std::string& path);
    // Keeps nothing at or under the path any longer, as the player asked it to go; tells what was kept.
    std::vector<std::string> Release(const std::string& path);

    // Whether a read of the game could not read the file or enter a folder that holds it.
    bool IsKept(const std::string& path) const;
    // The first kept record, which holds every save back.
    std::optional<Entry> Holding() const;
    // The records, or folders of them, that hold the saves and have not read again.
    std::vector<Entry> HoldingUnread() const;
    // The first of all, kept or noted.
    std::optional<Entry> First() const;
    // The error of the first kept, or 0, read in one word.
    int KeptError() const { return _keptError; }
    // Whether the record that holds the saves reads again, read in one word.
    bool IsReadAgain() const { return _isReadAgain; }
    // What the log has not told yet of the files kept, each once.
    std::vector<std::string> TakeUnreported();

private:
    void UpdateLocked();

    mutable std::mutex _mutex;
    // In the order in which they were met.
    std::vector<Entry> _entries;
    std::vector<std::string> _unreported;
    std::atomic<bool> _isListed = false;
    std::atomic<bool> _isUnreported = false;
    std::atomic<int> _keptError = 0;
    std::atomic<bool> _isReadAgain = false;
};

}  // namespace orbika::platform
