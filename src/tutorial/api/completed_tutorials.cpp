#include "tutorial/api/completed_tutorials.h"

#include <algorithm>

#include "crew/api/crew_cycle.h"
#include "persistence/api/save_service.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "tutorial/api/tutorial_ids.h"

namespace orbika::tutorial {
namespace {

// Saves that the game writes only once the main tutorial is over; during it, saving is switched back on step by step,
// so most others are there too when a player quits half-way.
constexpr const char* kSavesOfAPlayedGame[] = {crew::kCrewTimeSaveKey};

// The main tutorial's end leaves its id as a preference, beside the save; a player who quits during it leaves only
// the marks of the earlier steps.
bool ShowsAPlayedGame(persistence::ISaveService& saves) {
    if (CurrentHost().Preferences().GetInt(kGreetingsTutorialId, 0) > 0) return true;
    return std::ranges::any_of(kSavesOfAPlayedGame, [&saves](const char* key) {
        std::string unused;
        return saves.TryReadJson(key, unused, {});
    });
}

}  // namespace

std::vector<std::string> LoadCompletedTutorials(persistence::ISaveService& saves) {
    // A list that reads is taken as it stands: the tutorial console, and a lesson skipped without its mark, write one
    // without the main tutorial so that the next start begins the game afresh.
    if (auto completed = saves.Load<std::vector<std::string>>(kTutorialSaveName)) return *completed;

    // The file is first written when the main tutorial ends, and taking it for a first run would wipe the game.
    if (std::string damagedText; saves.TryReadJson(kTutorialSaveName, damagedText, {})) {
        Log::Warning("The save \"{}\" cannot be read; the main tutorial counts as completed.", kTutorialSaveName);
        return {kGreetingsTutorialId};
    }
    if (!ShowsAPlayedGame(saves)) return {};
    Log::Warning("The save \"{}\" is missing from a game played past its main tutorial, which counts as completed.",
                 kTutorialSaveName);
    return {kGreetingsTutorialId};
}

}  // namespace orbika::tutorial
