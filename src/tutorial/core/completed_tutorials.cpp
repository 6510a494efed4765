#include "tutorial/core/completed_tutorials.h"

#include "persistence/api/save_service.h"
#include "platform/log.h"
#include "tutorial/api/tutorial_ids.h"

namespace orbika::tutorial {

std::vector<std::string> LoadCompletedTutorials(persistence::ISaveService& saves) {
    if (auto completed = saves.Load<std::vector<std::string>>(kTutorialSaveName)) return *completed;

    std::string damagedText;
    if (!saves.TryReadJson(kTutorialSaveName, damagedText, {})) return {};

    // The file is first written when the main tutorial ends, and taking it for a first run would wipe the game.
    Log::Warning("The save \"{}\" cannot be read; the main tutorial counts as completed.", kTutorialSaveName);
    return {kGreetingsTutorialId};
}

}  // namespace orbika::tutorial
