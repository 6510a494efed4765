#pragma once

#include <cstdint>
#include <optional>

// The SDK's two files. They lie outside the game's saves, so no wipe touches them. A file that cannot be read counts as
// missing, and one that cannot be written is only logged.
namespace orbika::sdk {

struct ConsentData;

namespace ConsentFileManager {

void SaveConsent(const ConsentData& userData);
// Modules that the file does not name keep their entries.
void LoadConsent(ConsentData& userData);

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
