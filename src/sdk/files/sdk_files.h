#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// The SDK's two files. They lie outside the game's saves, so no wipe touches them, but they join the files' open group
// as the saves and preferences do: a record lands with the preferences that the same frame changed, whole or not at
// all, and a disk that refuses it holds it with them until it takes them. Reads see it at once. A damaged file counts
// as missing; one that cannot be read, as a right that the game lacks, is kept as it stands for the rest of the run.
namespace orbika::sdk {

struct ConsentData;

// What is read of each file; a longer one is damaged. Our records take a few hundred bytes, but earlier builds kept
// whatever law the lookup answered, and a record of theirs some hundred kB long still holds the player's answer.
inline constexpr std::size_t kMostSdkFileBytes = std::size_t{1024} * 1024;

namespace ConsentFileManager {

// Tells whether the record joined the open group; a failure is logged, and a record that could not be read in this
// run is not written over.
bool SaveConsent(const ConsentData& userData);
// Modules that the file does not name keep their entries. A law that is not a plain name is left empty, as one that is
// not known yet. A record that is there but cannot be read is marked so (ConsentData::IsUnread) and kept as it stands.
void LoadConsent(ConsentData& userData);
// For an answer that the player gives again while the record cannot be read: the next save writes over it.
void ReplaceUnread();

}  // namespace ConsentFileManager

// The rewarded videos of this installation.
struct AdsEventInfos {
    int32_t RvShown = 0;
    // The first start, in seconds since 1970.
    int32_t StartingDate = 0;

    static std::optional<AdsEventInfos> Load();
    void Save() const;
};

}  // namespace orbika::sdk
