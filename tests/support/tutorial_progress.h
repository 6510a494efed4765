#pragma once

#include <fmt/format.h>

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

// Leaves in a data folder what playing the tutorials records, without anything that they build or spend.
inline void RecordTutorialProgress(platform::Host& host, TutorialProgress progress) {
    using namespace tutorial;
    if (progress == TutorialProgress::NewPlayer) return;

    std::string ids = fmt::format("\"{}\"", kGreetingsTutorialId);
    if (progress == TutorialProgress::AllCompleted) {
        for (const char* id : {kCriticalEventTutorialId, kDeathTutorialId, kMissionsTutorialId, kNeedsTutorialId,
                               kOxygenConsumptionId, kPowerSupplyId, kResourceCollectionId}) {
            ids += fmt::format(", \"{}\"", id);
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
