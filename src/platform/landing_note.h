#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The note that names what a group of changes does to the disk while it is done, so that a start after a crash can
// finish it, and the way it is written.
namespace orbika::platform {

// The temporary twin that a file is written to before it takes the file's place. A crash can leave one behind, and
// listings skip it.
inline constexpr std::string_view kUnfinishedSuffix = ".unfinished";

// The note's name, in the data folder.
inline constexpr std::string_view kLandingNoteName = "landing.unfinished";

// The twin of a file, by the same path with the suffix.
std::string TwinOf(std::string_view file);
// The file whose twin a path under the data folder `folder` names, for a name that the layer makes: the suffix after a
// plain name that is not a twin's itself, and at the folder's top the twin of the note, which a recovery writes the
// note afresh to. Nothing for any other name, as a bare suffix or another twin's twin. The one test of a twin, which
// every part of the layer asks. The note's own name is a twin's too, as the listings skip it.
std::optional<std::string> FileOfTwin(std::string_view twin, std::string_view folder);
// Whether the layer may land a file at a path under the data folder `folder`: one that is no twin, and whose own twin
// FileOfTwin knows for its twin, so that a start deletes it when a try dies. The one rule of the names that the layer
// writes, deletes and moves files to.
bool IsLandable(std::string_view file, std::string_view folder);

// The file in a folder filled beside one of the game's own (the folder's twin) that marks it whole, at the note's name:
// only a folder that holds it still takes the place of the one at the name.
std::string MarkOf(std::string_view folder);

// A twin and the file whose place it takes, relative to the folder of the note that names them: or a folder filled
// beside and the folder whose place it takes.
using Landing = std::pair<std::string, std::string>;

// What a group does to the disk once its twins are written, relative to the folder of the note.
struct LandingNote {
    std::vector<Landing> Renames;
    std::vector<std::string> Deletes;
    // Folders that the group empties: each is removed, with the sub-folders that are empty, after the deletes.
    std::vector<std::string> Folders;
    // The sum of the bytes of each file's twin (SumOf), by the twin: a file at a twin's name that holds other bytes is
    // none of this note's. On a disk that cannot sync a folder's names, a cut may keep the name of a note removed long
    // since, and of a twin that a later group, or a try whose sync failed, began at a name that it names.
    std::map<std::string, std::uint64_t> Sums;

    bool operator==(const LandingNote&) const = default;
};

// The renames as a count and each path after its length, then the deletes, the folders and the twins' sums in sections
// of their own, and a checksum, so that a note cut short by a crash or a power cut is told from a whole one. An empty
// section is left out, so a note of renames alone is what it was before deletes joined the groups, and a note of any
// age is followed: one without sums takes whatever stands at its twins' names.
std::string WriteLandingNote(const LandingNote& note);
// Nothing for a note that is not whole, or that names a path leaving its folder, a twin not of its file's name, or a
// sum of a twin that it does not rename.
std::optional<LandingNote> ReadLandingNote(std::string_view bytes);
// The sum of a twin's bytes that a note tells.
std::uint64_t SumOf(std::string_view bytes);

}  // namespace orbika::platform
