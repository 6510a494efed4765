#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/descriptor.h"
#include "platform/disk.h"
#include "platform/landing_note.h"
#include "platform/unreadable.h"

// One try to land a group of changes whole, and the recovery that leaves the disk as a start after a crash finds it
// ready: with the journal's appends, the only ways in which the file layer changes the files of its folder.
namespace orbika::platform {

// Changes to files under one folder, by full path: each file's new bytes, or nothing for its deletion, and the
// folders that the deletions empty, to be removed with their emptied sub-folders; and, for a change made at once, the
// folders to make, or one file or folder moved to a new name.
struct Changes {
    std::map<std::string, std::optional<std::string>> Files;
    std::set<std::string> Folders;
    std::set<std::string> Made;
    struct Move {
        std::string From;
        std::string To;
        // The two names swap what they name, in one step.
        bool IsExchange = false;
    };
    // Alone in its group.
    std::optional<Move> Moved;
};

class FolderLock;

// Whether a folder of that name at the top of the data folder is one in which the game keeps its files, as `Saves`.
bool IsOwnFolder(std::string_view name);

// The game's own folders at the top of the data folder whose names are its own whatever the run, as `Saves`: not a
// snapshot's, which the player names in part, nor the journal's, which holds nothing that the game reads.
std::vector<std::string_view> OwnFoldersOfTheirOwnNames();

// Whether a path in the data folder, relative to it, names a folder that the game's own layout needs: one of its own
// folders at the top, or one that its keys name within them, as the boosters' folder in the saves. The game gives no
// file such a name, so that what stands there and is no folder is none of the game's.
bool IsOwnLayoutFolder(std::string_view path);

// Whether the game's own folder `name` at the top of the data folder `root` is held, listed and identified as one of
// the game's: a folder at its name, or a link there that reaches a folder, as saves kept on another disk with a link
// at their name. A link that reaches nothing, or that reaches the data folder, a folder that holds it or one within
// it, which would hold its files twice or the data folder within itself, is not followed.
bool IsOwnFolderReached(const std::string& root, std::string_view name);

// Whether a path under the data folder `folder` names the folder that a fill fills beside one of the game's own at
// its top, at the twin of its name: a start removes one that no whole note names, and listings skip it.
bool IsBesideFolder(std::string_view path, std::string_view folder);

// What the data folder holds as the layer knows it: every file where the game keeps its files, with its bytes, as
// the first landing with the lock found them and each landing since left them. Only the landings change it; a folder
// that went or lost files is filled from it, and a read of a file that the disk lacks and the layer did not delete
// answers from it. Any thread may read it.
class Holdings {
public:
    // Whether the folder holds the file, with its bytes and its size when asked; none before the first landing.
    bool Find(const std::string& path, std::string* bytes = nullptr, std::uint64_t* size = nullptr) const;
    // The files under a folder, at any depth, by full path.
    std::vector<std::string> FilesUnder(const std::string& folder) const;

private:
    friend class Lander;
    mutable std::mutex _mutex;
    std::optional<std::map<std::string, std::string>> _files;
};

// What a try did: nothing failed, or the error of the call that failed, with what the log should say of it.
struct Try {
    int Error = 0;
    // With ESTALE, of a data folder gone that cannot be made again whole: the error of the read of a file that the
    // start could not read, which the folder would lack.
    int UnreadError = 0;
    std::vector<std::string> Messages;
    // What the log should say of a try that landed, as of a data folder made again.
    std::vector<std::string> Notices;
    // Files renamed or deleted by the note that a recovery finished, and the twins that it deleted.
    std::size_t Finished = 0;
    // The note was finished, and the folder holds every file that it renamed: its group has landed.
    bool HasFinishedNote = false;
    // A try that failed after its note was whole on the disk: the recovery that the next try makes first finishes it.
    bool IsNoteLeft = false;
    std::vector<std::string> DeletedTwins;
    // The changes that a whole note on the disk names and the recovery could not finish, or could not begin in a
    // folder that is not this game's yet: the bytes of its twins that are still there, its deletes and its folders.
    std::optional<Changes> Held;
};

// Every change that the file layer makes to its folder, from the writer thread and from the callers of the changes
// made at once alike, one at a time.
//
// Nothing that a failed write or sync covered counts as on the disk, since a later sync may return with nothing
// written: a try that fails before its note is on the disk deletes what it wrote, the note too, and removes the
// folders that it made, so that the next try writes all of it afresh; what a note changed in a folder whose sync
// failed is undone and made again before the note goes.
//
// It holds the bytes of every file in the folder as its landings left it: those that the first landing with the lock
// found, but the journal's, and each change since. A data folder that is gone in play, moved away, deleted or
// unmounted, is made again with all of them, in one landing, before any other change lands there; until that can be,
// nothing lands, and the try fails with the error that stopped it.
class Lander {
public:
    // The note is written in `folder`.
    Lander(std::string folder, const SystemCalls& calls, bool isDurable);

    // Writes each file's bytes to a twin beside it and waits for the disk to hold them; a group of more than one
    // change then waits for the folders that name the twins, writes a note naming the renames, deletes and folders
    // and waits for it, and finishes the note: renames, deletes, removes the emptied folders, waits for the folders
    // that changed, and deletes the note. One change needs no note: it is made, and its folder is waited for once.
    // A failure before the note is on the disk undoes the try; one after it leaves the note and its twins for the
    // recovery, which the next try makes first. `step`, when set, is called before each step, for a test that dies
    // part-way.
    Try Land(const Changes& changes, const std::function<void()>* step = nullptr);
    // Makes the disk what a start after a crash would leave, at a start and before each retry alike: a note cut short
    // is deleted, each twin in the folder that no whole note names is deleted, the first recovery makes afresh each
    // folder that holds no file, and a whole note is written afresh and finished, each of its changes made afresh,
    // once the disk holds it. The folders that this changed are waited for. Where the lock cannot be taken, as in a
    // read-only folder, which takes no lock file, nothing changes, and a whole note is only read: it is held.
    Try Recover(const std::function<void()>* step = nullptr);
    // Locks again, at once, the data folder and each own folder noted that stand at their names again on a disk put
    // back under another device number, as the next landing would: a lesson or a player who saves nothing may keep
    // that landing off for long, and a game started on them meanwhile would take them. Of each gone with its disk, as
    // the data folder's lock does of it, the mount point that the disk left is noted, so that the disk put back
    // without it is told as such. For the game's thread, which waits for no landing: while one holds the disk,
    // nothing.
    void HoldAgainWhatWasPutBack();
    // Adds the bytes at the file's end without waiting for the disk, making the folders on its way, at once, beside
    // a try under way. Tells the error: ESTALE while the data folder is gone, as only a landing makes it again.
    int Append(const std::string& file, std::string_view bytes) const;

    // The data folder's lock, which every change takes first: until this game holds the folder, Land, Recover and
    // Append change nothing on the disk and fail with its error; EWOULDBLOCK tells that another game holds it. Set
    // it before the first change.
    void SetLock(FolderLock& lock) { _lock = &lock; }
    // The one disk of the layer, for the lock, which makes the data folder through it and, let go only after the
    // layer's last try to land, outlives it.
    std::shared_ptr<const Disk> LandingDisk() const { return _disk; }
    // What could not be read of the folder, by the game's reads and by the landing that read it whole.
    Unreadable& Unread() { return _unread; }
    // What the folder holds, for the reads.
    const Holdings& Held() const { return _held; }

private:
    using Image = std::map<std::string, std::string>;

    // Takes the lock, under the disk's one lock, and makes again a folder that is gone: a try that changed nothing and
    // failed with the lock's error, or none.
    Try TakeLock();
    // Lands every file that the folder held in a folder made again at its name.
    Try MakeAgainLocked();
    // Its steps: the refusal of a folder that the game could not read whole, with what it could not read, or none;
    // and the landing of every file, after what an earlier fill's try left.
    Try RefuseMakingAgain(std::string_view how) const;
    // What the log says of a folder that went and has another in its place, which this run cannot save into.
    std::string Replaced() const;
    // A group given lands within the fill, as one note, in place of alone. With `isLost`, a fill whose twins went
    // before its renames takes itself back and sets it. With `isBeside`, each of the game's own folders that lost a
    // file is filled beside it and takes its place in one step (Fill beside), and so is each whose fill beside this
    // try left waiting, which a group given ends first.
    Try FillAgain(const Changes* with = nullptr, bool* isLost = nullptr, bool isBeside = false);
    // The game's own folders of a name of their own at the top of the data folder that lack a file that the folder
    // holds, by full path, but one whose name stands for a link or a file.
    std::set<std::string> LostFolders() const;
    // Fills the folder again with every file when one that it holds is gone from the disk, though no landing deleted
    // it, as a folder emptied by hand keeps the files that a landing wrote into it meanwhile. A group given, found with
    // the folder emptied before it or as it wrote its twins, or in a try that left a fill waiting, lands within the
    // first fill, so that no kill leaves it beside what went.
    Try FillLost(const Changes* with = nullptr);
    // A link at the name of one of the game's own folders whose files it holds, that reaches nothing, as where the
    // folder that it reached was deleted: that folder is made again where the link names it, in a folder that stands,
    // for the fill, as the data folder moved away is made again at its name.
    void MakeLinkedFoldersAgain();
    // Whether a file that the folder holds is gone, though no landing deleted it.
    bool IsLost() const;
    // The files of the folder as a landing with the lock first finds them, but twins, the note and the journal.
    void ReadImage();
    // Notes each own folder of a name of its own as it stands now, and refuses a try where another folder with files in
    // it stands at the name of one noted.
    void NoteOwnFolders();
    Try RefuseReplacedOwnFolder();
    // For an own folder noted so that stands at its name again, the same folder as `seen`, on a disk put back under
    // another device number: locked again and noted so, or the error of its lock (Disk::HoldOwnFolderAgain).
    int HoldAgainOnADiskPutBack(const std::string& folder, FolderIdentity& noted, const FolderIdentity& seen) const;
    // Whether an own folder noted so, of which `seen` stands at its name now, is gone from its name, or an empty folder
    // stands for it, with the disk that held it, where a link at its name names it (Disk::IsDiskGone): it is waited
    // for, and nothing is made in its place.
    // What a landing tells of an own folder that another game took while its disk was out, by the error of its lock
    // taken again: EWOULDBLOCK while that game holds it, EOWNERDEAD once it has ended.
    Try OwnFolderTaken(const std::string& folder, int error) const;
    bool IsGoneWithItsDisk(const std::string& folder, const FolderIdentity& noted,
                           const std::optional<FolderIdentity>& seen) const;
    // What a try that landed changed, in the bytes held of the folder.
    void Apply(const Changes& changes);
    // Tells whether the folder holds every file that the note renamed, which a folder emptied meanwhile may not.
    bool ApplyNoted(const LandingNote& note);
    // What the layer holds of a file, and of what a link at its name reached, that a landing deleted or wrote over.
    void Forget(const std::string& path);
    // The name that the layer holds a file by: its path, but for one through a link at one of the game's own folders
    // to the data folder or a folder within it, which the layer does not follow and reads as the data folder's own
    // files: the same file by its name there, so that a deletion through the link takes the file that the layer
    // holds, and no fill brings it back.
    std::string HeldName(const std::string& path) const;
    // What a try has done, for its undo and its note.
    struct Progress {
        // The files of the group, which a failure names as held back.
        std::vector<std::string> Files;
        LandingNote Note;
        std::vector<std::string> Twins;
        // The folders that name the twins, and those that a move changed.
        std::set<std::string> TwinFolders;
        std::set<std::string> Moved;
        // The folders whose place a folder filled beside takes.
        std::set<std::string> Replaced;
        bool IsNoteWritten = false;
    };
    // Land and Recover, under the lock.
    // With `isLost`, a try that finds one of its twins gone just before its first rename, or with `isHeldLooked` a
    // file that the folder holds, as in a folder emptied meanwhile, undoes itself and sets it. A fill, which lands
    // every file, looks at its twins alone.
    //
    // A fill beside (`beside`, folders by full path) writes the files under each of those folders into a folder of
    // the twin's name beside it, which nothing else writes in and no deletion under way walks, marks it whole, and
    // names it in the note as a twin of the folder: the note's finish exchanges the two in one step, then deletes what
    // the deletion left of the one that went. A deletion still going on in the folder goes on in the one that went,
    // and its removal by the name fails on the one filled, which holds every file.
    Try LandLocked(const Changes& changes, bool isHeldLooked = false, bool* isLost = nullptr,
                   const std::set<std::string>& beside = {});
    // What a recovery deletes and says waits in `_recovered`, wherever it runs, within a landing or a fill as at the
    // start of a try, until the try that it ran in ends: each of Land and Recover tells it so, before its own.
    Try RecoverLocked();
    Try Told(Try attempt);
    // The note that the disk holds, once what a note whose removal failed left is gone: none, as for one cut short,
    // which is deleted, or a whole one with its bytes.
    Try ReadNote(std::string& bytes, std::optional<LandingNote>& note);
    // The changes that a whole note on the disk names, read without changing anything.
    std::optional<Changes> Noted(std::vector<std::string>& messages) const;
    Try FollowNote(const LandingNote& note, const std::string& bytes);
    // The steps of a try, in their order.
    Try RemoveLeftOver(const Progress& progress);
    Try WriteTwins(const Changes& changes, Progress& progress, const std::set<std::string>& beside);
    // Whether the name of the folder stands for the one that the lock holds, before each change that goes by it: a
    // try that cannot tell which folder its files reach lands none of them.
    Try CheckFolder(const std::vector<std::string>& files) const;
    Try Move(const Changes& changes, Progress& progress);
    Try SyncTwinFolders(const Progress& progress);
    Try WriteNote(Progress& progress);
    Try Finish(const LandingNote& note, bool isNoted, std::set<std::string> changed);
    Try MakeChanges(const LandingNote& note, std::set<std::string>& changed);
    // A folder filled beside takes the place of the one at the name, and what the deletion left of that goes; where
    // the file system refuses to exchange them, each of its files is put in the folder by a second name, and it keeps
    // them all until a later try finds them standing.
    Try TakePlace(const std::string& beside, const std::string& folder, const std::vector<std::string>& files,
                  std::set<std::string>& changed);
    // Puts each file of the folder beside in the folder at the name, by a link or else a copy: every file, or with
    // `isAll` unset only those that are gone from the folder, and counts them in `placed`.
    Try PlaceInto(const std::string& beside, const std::string& folder, const std::vector<std::string>& files,
                  std::set<std::string>& changed, bool isAll, std::size_t& placed);
    // One of them, through a twin of its own.
    Try PlaceFile(const std::string& path, const std::string& target, const std::vector<std::string>& files);
    // Deletes a folder with all that it holds, the deepest first: 0, or the error of the call that failed, with the
    // entry in `failed`.
    int RemoveTree(const std::string& folder, std::string& failed) const;
    // Removes each folder filled beside one of the game's own that no whole note names: a fill that died or was
    // undone before its note was whole. Tells the folder that could not be removed.
    int RemoveBeside(const std::set<std::string>& named, std::vector<std::string>& deleted,
                     std::set<std::string>& changed, std::string& failed) const;
    // Deletes what a try wrote before its note was on the disk, and the folders that it made, the deepest first; all
    // of it stays when the note's removal failed.
    void Undo(const Progress& progress);
    // The folders and the other entries where the game keeps its files in the folder: the files at its top, and all
    // under its own folders. The folders come the deepest first, the folder itself among them. 0, or the error of the
    // first listing that failed, with the folder at whose top it failed in `failed`: the entries are then a part.
    int ListOwnEntries(std::vector<std::string>& folders, std::vector<std::string>& others, std::string& failed) const;
    // Deletes the twins among the entries of the folder that the note does not name, but those that cannot be
    // deleted, which the log is told of, and takes them out of the entries.
    void DeleteTwins(const std::set<std::string>& named, std::vector<std::string>& others,
                     std::vector<std::string>& deleted, std::vector<std::string>& notices);
    // Makes afresh each folder under the folder that holds no file, and waits for the folders that hold them; tells
    // the one whose sync failed, and what the log should say of a folder that it could not remove or make again.
    int DecideFolders(const std::vector<std::string>& folders, const std::vector<std::string>& others,
                      std::string& failed, std::vector<std::string>& notices);
    // Writes the note's bytes afresh and puts them in its place in one step, once the disk holds them. The copy that
    // they took the place of is held open for the note's removal (RemoveNote).
    int RenewNote(const std::string& bytes);
    // The changes that a note names, with the bytes of its twins that are still there and are its own.
    Changes ChangesOf(const LandingNote& note, std::vector<std::string>& messages) const;
    // Whether bytes at the twin's name, relative to the folder, are those that the note wrote there, which a note
    // without their sum takes for its own.
    static bool IsNoted(const LandingNote& note, const std::string& twin, std::string_view bytes);
    // The same for the bytes of a file at a full path: the twin, or the file that it became. One that cannot be
    // read is taken for the note's.
    static bool HoldsNoted(const LandingNote& note, const std::string& twin, const std::string& path);
    // The files that a note changes, by full path.
    std::vector<std::string> FilesOf(const LandingNote& note) const;
    // Removes the folder and its sub-folders that are empty, with the twins left in them, and tells `changed` of the
    // folders that named them; tells the folder or the twin that could not be removed.
    int RemoveEmptied(const std::string& folder, std::set<std::string>& changed, std::string& failed) const;
    int RemoveNote();
    // Waits for the folder's names; one whose sync fails is doubtful until a note's changes there are made again.
    int SyncFolder(const std::string& folder);
    int Redo(const LandingNote& note);
    // The folders that the changes make and remove, by the one rule of the disk's (NewFolders): never the data folder
    // itself once the lock is set, as a change that finds it gone fails, and a folder that has gone is made again only
    // whole, by the lock and then a landing of every file in it. Each try ends with Forget.
    NewFolders& Folders() const { return _disk->Folders(); }
    // The folder within which a change makes folders: the data folder once the lock is set, or anywhere.
    std::string_view Within() const { return _lock ? std::string_view(_folder) : std::string_view(); }
    std::string Full(const std::string& relative) const { return _folder + '/' + relative; }
    std::string Relative(const std::string& full) const { return full.substr(_folder.size() + 1); }
    void Step() const;

    const std::string _folder;
    const std::string _note;
    const std::shared_ptr<const Disk> _disk;
    FolderLock* _lock = nullptr;
    // Every file of the folder with its bytes, by full path, once a landing has held the lock, and what could not be
    // read: while one is left, the folder cannot be made whole again.
    Holdings _held;
    Unreadable _unread;
    // Why a landing with the lock could not read the folder whole: the folder whose listing failed, with its error.
    struct Unlisted {
        std::string Folder;
        int Error = 0;
    } _unlisted;
    const std::function<void()>* _step = nullptr;
    // A note whose write or sync failed, or whose removal did: whatever is there of it, a start must not find it.
    bool _isNoteSpoilt = false;
    const NewFolders::Step _eachStep;
    // The twins that an undone try could not delete: the next landing deletes them before anything else, as the
    // folders that it could not remove (NewFolders::RemoveLeftOver).
    std::set<std::string> _undeleted;
    // The copies of the note that a note written afresh took the place of, held open until the note's removal empties
    // them where the disk lacks syncs for folders: a cut there may give the note's name back to any of them long
    // after, beside what later groups wrote. A removal whose emptying failed leaves them to the next.
    std::vector<Descriptor> _oldNotes;
    // The twins that a recovery could not delete, of which the log was told.
    std::set<std::string> _toldTwins;
    // The folders whose sync failed since a note's changes there were last made and synced.
    std::set<std::string> _doubtful;
    // The twins that the recoveries of the try under way deleted, and what they said.
    Try _recovered;
    // What stands where the layer writes a file and is not one: moved aside to a name of its own, which nothing of the
    // game reads or writes, so that it costs at most itself. Tells the error of the move, 0 where nothing stood there.
    int SetAside(const std::string& path, std::set<std::string>& changed);
    // A folder at the file's name or its twin's, or what is not a folder at the name of a folder on the way to it that
    // the game's own layout needs.
    int SetAsideInTheWayOf(const std::string& file, std::set<std::string>& changed);
    // The first recovery has decided the folders that a game which died may have left. Once a recovery is asked for, as
    // at a start, every try makes one first until one has.
    bool _areFoldersDecided = false;
    bool _isRecoveryAsked = false;
    // Until the file system refuses to exchange two names, a folder filled beside takes the place of the one at the
    // name in one step.
    bool _canExchange = true;
    // Where it cannot, each folder beside whose files this run has put in the folder at the name, all of them, with
    // the try that did (a fill may fill several): a deletion that walks that folder may take them, and the folder
    // beside keeps them all, with its mark and its note, until a later try has put back what went. A try that leaves
    // its note so sets `_isPlacing`, and a group that lands in that try lands within a fill beside of its own
    // (FillAgain). The tries are counted, Land and Recover alike; a start is a recovery before any landing.
    std::map<std::string, std::uint64_t> _placing;
    std::uint64_t _tries = 0;
    bool _isPlacing = false;
    bool _hasLanded = false;
    bool _isStart = false;
    // A try that moves a file or a folder, which must find the folder as it stands.
    bool _isMoving = false;
    // Each own folder of a name of its own, by its device and inode, as the last try that held the folder left it: one
    // that another folder with files in it has taken the place of since, as a backup put back while the game runs,
    // holds the names that the layer holds, so that no look finds one gone, and is not the game's. The first such
    // folder found, for the rest of the run.
    std::map<std::string, FolderIdentity> _ownFolders;
    // The device of the mount point that the disk of each of them left as it went, while it is gone
    // (Disk::IsDiskGone).
    mutable std::map<std::string, dev_t> _ownMountPoints;
    std::string _replacedFolder;
};

}  // namespace orbika::platform
