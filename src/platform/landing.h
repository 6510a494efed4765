#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "platform/landing_note.h"

// One try to land a group of changes whole, and the recovery that leaves the disk as a start after a crash finds it
// ready: the only two ways in which the file layer changes the files of its folder.
namespace orbika::platform {

// Changes to files under one folder, by full path: each file's new bytes, or nothing for its deletion, and the
// folders that the deletions empty, to be removed with their emptied sub-folders.
struct Changes {
    std::map<std::string, std::optional<std::string>> Files;
    std::set<std::string> Folders;
};

// What a try did: nothing failed, or the error of the call that failed, with what the log should say of it.
struct Try {
    int Error = 0;
    std::vector<std::string> Messages;
    // Files renamed or deleted by the note that a recovery finished.
    std::size_t Finished = 0;
    bool HasFinishedNote = false;
};

class Lander {
public:
    // The note is written in `folder`; `step`, when set, is called before each step, for a test that dies part-way.
    Lander(std::string folder, const Disk& disk, const std::function<void()>* step = nullptr);

    // Writes each file's bytes to a twin beside it and waits for the disk to hold them; a group of more than one
    // change then waits for the folders that name the twins, writes a note naming the renames, deletes and folders
    // and waits for it, and finishes the note: renames, deletes, removes the emptied folders, waits for the folders
    // that changed, and deletes the note. One change needs no note: it is made, and its folder is waited for once.
    // A failure before the note deletes the twins; one after it leaves them with the note, for the recovery before
    // the next try.
    Try Land(const Changes& changes) const;
    // Makes the disk what a start after a crash would leave: a note cut short is deleted, each of the twins given
    // that no whole note names is deleted, and so is each twin folder that a direct removal left, with what it holds,
    // and a whole note is finished, once the disk holds it. The folders that
    // this changed, and those on the way to each twin, which a failed try may have made, are waited for.
    Try Recover(const std::vector<std::string>& twins, const std::vector<std::string>& twinFolders = {}) const;
    // The changes that a whole note on the disk names: the bytes of its twins that are still there, its deletes and
    // its folders. Nothing is told of a note that is not there or not whole; the messages tell what could not be read.
    Changes ReadNote(std::vector<std::string>& messages) const;

private:
    Try Finish(const LandingNote& note, bool isNoted, std::set<std::string> changed, Try attempt) const;
    // Deletes the twins that are not named, and the twin folders, and waits for the folders on the way to each;
    // `failure` tells what failed.
    int DeleteTwins(const std::vector<std::string>& twins, const std::vector<std::string>& twinFolders,
                    const std::set<std::string>& named, std::string& failure) const;
    // The files that a note changes, by full path.
    std::vector<std::string> FilesOf(const LandingNote& note) const;
    // Removes the folder and its sub-folders that are empty, and tells `changed` of the folders that named them.
    int RemoveEmptied(const std::string& folder, std::set<std::string>& changed, std::string& failed) const;
    int RemoveNote() const;
    std::string Full(const std::string& relative) const { return _folder + '/' + relative; }
    std::string Relative(const std::string& full) const { return full.substr(_folder.size() + 1); }
    void Step() const;

    const std::string _folder;
    const std::string _note;
    const Disk& _disk;
    const std::function<void()>* const _step;
};

}  // namespace orbika::platform
