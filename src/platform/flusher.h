#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/descriptor.h"

namespace orbika::platform {

// The temporary twin that a file is written to before it takes the file's place. A crash can leave one behind, and
// listings skip it.
inline constexpr std::string_view kUnfinishedSuffix = ".unfinished";

// The note's name, in the folder that a Flusher is given.
inline constexpr std::string_view kLandingNoteName = "landing.unfinished";

// A twin and the file whose place it takes, relative to the folder of the note that names them.
using Landing = std::pair<std::string, std::string>;

// The note that names a group's twins while they are renamed: a count, each path after its length, and a checksum,
// so that a note cut short by a crash or a power cut is told from a whole one.
std::string WriteLandingNote(const std::vector<Landing>& landings);
// Nothing for a note that is not whole, or that names a path leaving its folder or a twin not of its file's name.
std::optional<std::vector<Landing>> ReadLandingNote(std::string_view bytes);

// Takes groups of files to write beside their targets and, on a thread of its own, lands each group whole: it writes
// the twins that are not written yet, waits for the disk to have every twin, writes a note naming them and waits for
// that too, renames the twins, and deletes the note. The wait is several milliseconds, which a frame cannot spare.
// Whatever happens, a start that finishes an interrupted group (FinishInterrupted) finds all of a group's files new or
// all of them old. A group of which one twin cannot be written changes none of its files.
class Flusher {
public:
    // A twin that is already written, or the bytes that the landing writes to it.
    struct Write {
        Descriptor File;
        std::string Beside;
        std::string Target;
        std::string Bytes;
    };

    // The note is written in `folder`. Without durability nothing waits for the disk, and a group lands at once,
    // on the thread that closes it.
    Flusher(std::string folder, bool isDurable);
    // Lands the groups that are left, the open one too.
    ~Flusher();

    // Joins the open group, in place of an earlier write of the same target there, and tells the group's number.
    std::uint64_t Add(Write write);
    // Hands the open group over: it lands after every group closed before it, merged with the next one while both
    // wait. Nothing happens when no group is open.
    void Close();
    bool IsUsing(const std::string& beside) const;
    // Returns once no group concerns the path or anything under it. An open group that does is closed first.
    void WaitFor(const std::string& path);
    bool HasLanded(std::uint64_t group) const;
    // Whether a group that has landed left a file as it was because its write failed.
    bool HasFailed(std::uint64_t group) const;
    // The messages of the writes that have failed since the last call.
    std::vector<std::string> TakeFailures();

    // For a test that dies part-way: called before each step of landing a group, on the thread that lands it. Set it
    // before the first group is closed.
    std::function<void()> BeforeEachStep;

    // Lands the group that a whole note in the folder names and deletes the note; tells how many files it renamed.
    // Run at a start, before anything reads the files, while no group is under way.
    static size_t FinishInterrupted(const std::string& folder, bool isDurable);

private:
    struct Group {
        std::vector<Write> Writes;
        // A group that waited with later ones has their numbers too, up to its own.
        std::uint64_t First = 0;
        std::uint64_t Number = 0;
    };

    void CloseLocked();
    void NoteLanded(const Group& group, std::vector<std::string> failures);
    void Work();
    // The messages of the writes that failed.
    std::vector<std::string> Land(Group& group) const;
    static bool WriteTwin(Write& write);

    const std::string _folder;
    const std::string _note;
    const bool _isDurable;
    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    Group _open;
    // The first is under way, and a second one waits.
    std::list<Group> _closed;
    std::uint64_t _landed = 0;
    // The numbers of the groups that failed, as ranges of first and last; a full disk fails a run of groups in a row.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> _failedGroups;
    std::vector<std::string> _failures;
    bool _isEnding = false;
    std::thread _thread;
};

}  // namespace orbika::platform
