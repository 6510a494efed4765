#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/unreadable.h"

// The files of the data folder as the game uses them: reads that see what has not landed yet, writes that join a group
// that lands whole in the background, and changes made at once.
namespace orbika::platform {

class Disk;
class Flusher;
class FolderLock;
struct Changes;
struct SystemCalls;
struct Try;

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether the files wait for the disk to hold what they write. The tests' and the driver's runs skip the waits, and
// nothing else differs: groups land on the same thread, in the same order, by the same rules.
enum class Durability { Flushed, Cached };

// What is read of a record that the game writes itself, as a save, a cached config or the preferences: a longer file
// is damaged, and costs no more than this to find so. The largest that the game writes takes some tens of kB.
inline constexpr std::size_t kMostRecordBytes = std::size_t{4} << 20;

// The kind of Files::WriteTrouble that tells of a file which the game could not read in this run, and so keeps as it
// stands, or without which a data folder gone in play cannot be made again whole: its values are those of errno, the
// error of the read.
const std::error_category& UnreadableFileCategory();
// The trouble of UnreadableFileCategory once the record that held the saves reads again in play: the run played on
// from its defaults, so nothing of it can land beside the record, and the game must be started again to read it.
inline constexpr int kReadsAgain = -1;

// The folder of the journal, whose files the layer only adds lines to: they are for readers outside the game, which
// no start reads, and a data folder made again in play holds none of the lines before.
inline constexpr std::string_view kJournalFolder = "journal";

// The folder in the saves that holds a save of each booster running at a quit, which the key of each names: one of
// the game's own folders, at whose name the game writes no file.
inline constexpr std::string_view kBoostersFolder = "BoostersSaveState";

// Whether a text can stand as one file's name: not empty, not "." or "..", and without a separator.
bool IsPlainFileName(std::string_view name);

// The files under one folder. Paths are relative to it ("Saves/Crew.data", with or without a leading slash) or
// begin with the folder itself. A path that would leave it, like every other failure, throws FileError.
//
// What is written during play joins a group (WriteBehind, DeleteBehind, DeleteFolderBehind) that lands whole in the
// background. Every read below (Exists, Read, Size, FolderExists and the listings) sees the newest state of the
// pending groups, those that have not landed, held ones too, without closing a group or waiting for the disk. A
// direct change of a path that a pending group concerns (Write, Append, Copy, Rename, DeleteFolder, ReplaceFolder)
// waits for the group to land, and throws while the group is held; a Delete of it joins the open group. A direct
// change, a Delete among them, has landed for good when it returns: the disk holds its bytes and the names of the
// folders it changed.
//
// A file whose read fails for a cause other than its bytes, as a right that the game lacks or an I/O error, or one in a
// folder that the game may not enter, is no damage: it holds the player's record, which the game plays on without.
// Nothing is written over it or deleted for the rest of the run: its writes and deletes with a group are dropped, a
// folder deleted with a group keeps it, and a Write or Delete of it made at once throws. While such a file read as a
// record (Reading::Record) is kept, no group lands at all, as on a folder that refuses the saves, so that nothing of
// the run is saved around it. WriteTrouble tells so; the next start reads it again. Only what the caller asks to go as
// a whole, a folder deleted or replaced at once or what LetGoUnread names, takes it too.
class Files {
public:
    explicit Files(std::string root, Durability durability = Durability::Flushed);
    // For a test that makes the landing's system calls fail or wait.
    Files(std::string root, Durability durability, const SystemCalls& calls);

    const std::string& Root() const { return _root; }
    // For outside code that opens the path itself: waits until the groups that concern the path or anything under
    // it have landed or are held, so that it finds the newest bytes that the disk took.
    std::string FullPath(std::string_view path) const;

    // Files
    bool Exists(std::string_view path) const;
    // Nothing when there is no such file. A file longer than `mostBytes` throws once that many have been read, so
    // that a file which anything may have filled costs no more than that. One that cannot be read, or that is in a
    // folder which the game may not enter, throws, and is kept as it stands for the rest of the run; a record kept so
    // holds every save of the run. A look (Reading::Look) keeps nothing.
    std::optional<std::string> Read(std::string_view path, std::size_t mostBytes = SIZE_MAX,
                                    Reading reading = Reading::File) const;
    // Whether a read of the file, or of a folder that holds it, failed in this run for a cause other than its bytes,
    // so that nothing changes it.
    bool IsKeptUnread(std::string_view path) const;
    // What a trouble of UnreadableFileCategory is for, relative to the data folder: the record, or folder, that holds
    // every save of the run as it could not be read, else the first file that could not be read; none while there is
    // none.
    std::optional<std::string> UnreadName() const;
    // For a deletion that the player asked for, after which nothing of what the file, or each file under the folder,
    // held may be read again: none that a read could not read is kept any longer, so that a delete or a write of it
    // lands, and WriteTrouble no longer tells of it. Logs each.
    void LetGoUnread(std::string_view path);
    // Creates missing folders. Whatever happens, the file holds either all of its old bytes or all of the new: it
    // lands as a group of one file would, on the caller's thread.
    void Write(std::string_view path, std::string_view bytes);
    // The same for what is written during play, for a group of files at once: the file joins the open group, and
    // whatever happens, every file of a group holds its new bytes or every one its old, once Recover has run at the
    // next start. A path that cannot be a file throws here; a failure of the landing holds the group
    // (WriteTrouble) until a later try lands it. Tells the group's number, or 0 for a file kept unread, which is not
    // written.
    std::uint64_t WriteBehind(std::string_view path, std::string_view bytes);
    // Deletes the file with the open group, wholly with the rest of it or not at all. Tells whether there was one.
    bool DeleteBehind(std::string_view path);
    // Deletes every file under the folder with the open group, and then the folder with its emptied sub-folders.
    // Tells whether there was such a folder. The root itself is refused.
    bool DeleteFolderBehind(std::string_view path);
    // Closes the open group, whose changes then land after those of every group closed before.
    void CommitBehind();
    // Tries a held group again at once, rather than on the writer's timer: for a change that the disk may take now.
    void RetryHeld();
    // Locks again at once what stands at its name again on a disk put back under another device number, the data
    // folder and the game's own folders, rather than at the next landing, which a lesson may keep off for long. For
    // the game's thread, which it never keeps waiting for a landing.
    void HoldAgainWhatWasPutBack();
    // The game's start reads its records from HoldUntilRecordsRead to RecordsRead: nothing that it saves lands before
    // it knows whether a record that it keeps could not be read. A look at every file of the folder, but the journal,
    // finds those that cannot be read, through a link at a file's name or at one of the game's own folders as the
    // start reads through it; where there is none, nothing waits. Otherwise every group waits untried until
    // the start has read each of them, or written or deleted it, or else until RecordsRead, which the end of the boot
    // calls once its listeners have read what they read then (Flusher::HoldUntilRead).
    void HoldUntilRecordsRead();
    void RecordsRead();
    bool HasLanded(std::uint64_t group) const;
    // Whether a pending group is held behind a try that failed, as on a full disk.
    bool HasFailed(std::uint64_t group) const;
    // Nothing while saving works: every closed group has landed, or the newest try to land one did with nothing held
    // behind it. Otherwise the error that the newest failed try met, as ENOSPC, EFBIG, EDQUOT, EROFS or EACCES, while
    // what it held waits for a later try (of UnreadableFileCategory where a record that the game could not read holds
    // the saves, or where the data folder is gone and a file that the start could not read keeps it from being made
    // again whole); or, for the rest of the run, the first read that failed for a cause other than a file's bytes, of
    // UnreadableFileCategory. Allocates nothing and takes no lock, for
    // a check every frame.
    std::optional<std::error_code> WriteTrouble() const;
    // Logs the failures of the landings since the last call, once for a run of tries that fail alike, and each file
    // that a read could not read since.
    void ReportFailedWrites();
    // Makes the data folder and takes its lock, unless that is done: 0 once this game holds it. Until then the layer
    // changes nothing on the disk: the writer holds what waits as on a full disk, and WriteTrouble tells the error,
    // EWOULDBLOCK for good once another game holds the folder; a change made at once throws. Set it before the first
    // change.
    void SetLock(FolderLock& lock);
    // The disk through which the layer makes every change, for the lock, which makes the data folder through it.
    std::shared_ptr<const Disk> LandingDisk() const;
    // For a test that dies part-way: called before each step of landing a group, on the thread that lands it. Set it
    // before the first group is closed.
    void SetBeforeEachLandingStep(std::function<void()> step);
    // Closes the open group and waits until every group has landed or is held.
    void WaitForWrites();
    // As WaitForWrites, then runs `still` while the writer begins no try, as a held group's retry on its timer: for a
    // test that copies the folder as a kill leaves it. `still` uses nothing of these files.
    void WhileStill(const std::function<void()>& still);
    // At a start, before the data folder is read, the recovery from a crash that the writer also makes before each
    // retry: finishes the group that a crash interrupted once its note was whole, and deletes the temporary twins that
    // no such note names anywhere in the data folder, each logged; only names that the layer makes count as twins.
    // Tells how many files it renamed or deleted. A group that cannot be finished, as in a folder made read-only, is
    // held as the first group of this run, one that failed (WriteTrouble): reads see all of it, it lands before any
    // later group, and its note stays for the next start until it has. Does nothing once a group of this run is
    // pending.
    size_t Recover();
    // Adds to the file's end without waiting for the disk.
    void Append(std::string_view path, std::string_view bytes);
    // Refuses to overwrite.
    void Copy(std::string_view from, std::string_view to);
    // Moves a file or a folder in one step, replacing a file of the new name.
    void Rename(std::string_view from, std::string_view to);
    // Tells whether there was such a file.
    bool Delete(std::string_view path);
    // Zero for a missing file.
    std::uint64_t Size(std::string_view path) const;
    // When a file or a folder was last written.
    std::int64_t ModifiedUtcTicks(std::string_view path) const;

    // Folders. Listings are sorted, relative to the listed folder, and empty when it is missing.
    bool FolderExists(std::string_view path) const;
    void CreateFolder(std::string_view path);
    // Deletes every file that it holds too, in one step whatever happens, and tells whether there was such a folder.
    // The root itself is refused. A file of it that could not be read goes too, and is no longer kept.
    bool DeleteFolder(std::string_view path);
    // Puts the folder `from` in the place of `to` in one step, and deletes what was there, as DeleteFolder does.
    void ReplaceFolder(std::string_view from, std::string_view to);
    std::vector<std::string> ListFiles(std::string_view folder) const;
    std::vector<std::string> ListFilesAtAnyDepth(std::string_view folder) const;
    std::vector<std::string> ListFolders(std::string_view folder) const;

private:
    std::string Locate(std::string_view path) const;
    // The full path, once no pending group concerns it; throws while a held group does.
    std::string AwaitPending(std::string_view path, std::string_view action) const;
    // A file that a change may write (or, not `isWritten`, delete or move away), by the layer's one rule of names.
    std::string LocateTarget(std::string_view path, std::string_view action, bool isWritten = true) const;
    // A target (LocateTarget) once the groups that concern it have landed, as AwaitPending.
    std::string AwaitTarget(std::string_view path, std::string_view action, bool isWritten = true) const;
    std::string AwaitLocated(std::string full, std::string_view action) const;
    // What the disk holds under the folder, with the changes of the pending groups.
    std::vector<std::string> ListFilesAt(std::string_view folder, bool atAnyDepth) const;
    // A change made at once, as a group of one; throws what failed.
    Try LandAtOnce(const Changes& changes) const;

    // Throws for a file that is kept unread.
    void RequireRead(const std::string& full, std::string_view action) const;
    void KeepUnread(const std::string& full, int error, Reading reading) const;
    // The folder on the way to a path that the game may not enter, which a refused look at the path names.
    std::string Unentered(const Disk& disk, const std::string& full) const;

    std::string _root;
    std::shared_ptr<Flusher> _flusher;
};

}  // namespace orbika::platform
