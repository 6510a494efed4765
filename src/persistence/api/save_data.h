#pragma once

#include <optional>
#include <string>

#include "engine/data/version.h"
#include "engine/records/archive.h"

namespace orbika::persistence {

// Where saves are kept, under the data folder.
namespace SavePath {

std::string SavePathString();
// The start of the name of every snapshot folder.
std::string SavePathBackup();

}  // namespace SavePath

enum class SaveType { Local = 0, Remote = 1 };
ORBIKA_ENUM(SaveType, Local, Remote)

inline constexpr const char* kSaveExtension = ".data";

// What a wipe does with a file that the game could not read in this run, as one owned by another user, which holds a
// record that it plays on without: keeps it as it stands, as a wipe that the game makes of its own accord does, or
// deletes it with the rest, as one that the player asked for does, after which nothing of the old game may be read.
enum class UnreadFiles { Kept, Deleted };

// The options of one save or load. Features keep to the defaults.
struct SaveOptionsRequest {
    std::string Extension = kSaveExtension;
    // Each record in the file names its type.
    bool IsExplicit = false;
    bool IsEncoding = true;
    // The local store reads neither of these.
    persistence::SaveType SaveType = SaveType::Local;
    bool IsForceRemoteSave = false;

    void Fields(Archive& a);
    WriteMode Mode() const { return IsExplicit ? WriteMode::WithTypeNames : WriteMode::Plain; }
};

// The build of the game that wrote a file.
struct BuildVersionData {
    orbika::Version Version;
    int BuildNumber = 0;

    void Fields(Archive& a);
};

// How often a key has been saved.
struct SaveVersionData {
    int Version = 0;
    persistence::SaveType SaveType = SaveType::Local;
};

// How the build that wrote a save compares with the running one. Empty for a file without an envelope.
struct LocalSaveVersionData {
    // The names are from the file's point of view: "current" is its own build, and "previous" is the running one.
    std::optional<BuildVersionData> CurrentBuildVersionData;
    std::optional<BuildVersionData> PreviousBuildVersionData;
    int SaveVersion = 0;
    bool IsVersionsEquals = false;
    bool IsBuildNumbersEquals = false;
};

}  // namespace orbika::persistence
