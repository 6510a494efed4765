#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "persistence/api/save_data.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "tutorial/api/tutorial_ids.h"

namespace orbika::test {

enum class TutorialProgress { NewPlayer, MainCompleted, AllCompleted };

inline std::string TutorialSavePath() {
    return fmt::format("{}/{}{}", persistence::SavePath::SavePathString(), tutorial::kTutorialSaveName,
                       persistence::kSaveExtension);
}

// Leaves in a data folder what playing the tutorials records, without anything that they build or spend. With all of
// them completed, the lesson `toTake`, if one is named, is left to come.
inline void RecordTutorialProgress(platform::Host& host, TutorialProgress progress, std::string_view toTake = {}) {
    using namespace tutorial;
    if (progress == TutorialProgress::NewPlayer) return;

    std::string ids = fmt::format("\"{}\"", kGreetingsTutorialId);
    if (progress == TutorialProgress::AllCompleted) {
        for (const char* id : {kCriticalEventTutorialId, kDeathTutorialId, kMissionsTutorialId, kNeedsTutorialId,
                               kOxygenConsumptionId, kPowerSupplyId, kResourceCollectionId}) {
            if (id != toTake) ids += fmt::format(", \"{}\"", id);
        }
    }
    host.Files().Write(TutorialSavePath(), "[" + ids + "]");

    for (const char* key : {kFtuePreference, kGreetingsTutorialId, "FinishTutorialAction",
                            "FinishTutorialBuildingAction", "FinishTutorialConclusionAction",
                            "FinishTutorialCrewManagementAction", "UIBuilderButton", "UICrewButton", "UIShopButton"}) {
        host.Preferences().SetInt(key, 1);
    }
}

}  // namespace orbika::test
