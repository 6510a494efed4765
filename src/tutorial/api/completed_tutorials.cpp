#include "tutorial/api/completed_tutorials.h"

#include <fmt/format.h>

#include <algorithm>

#include "crew/api/crew_cycle.h"
#include "engine/records/json.h"
#include "engine/resources/resources.h"
#include "persistence/api/save_data.h"
#include "persistence/api/save_service.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "sdk/api/analytics_loading_data.h"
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

// A lesson that the code names, or one of the graphs that the game holds.
bool IsALesson(const std::string& id) {
    constexpr const char* kNamed[] = {kGreetingsTutorialId, kCriticalEventTutorialId, kDeathTutorialId,
                                      kMissionsTutorialId,  kNeedsTutorialId,         kOxygenConsumptionId,
                                      kPowerSupplyId,       kResourceCollectionId};
    return std::ranges::count(kNamed, id) > 0 ||
           std::ranges::any_of(Resources::ListFiles(kTutorialsFolder, "json"),
                               [&id](const Resources::File& file) { return file.Name == id; });
}

// The list's entries that name a lesson. One that is no text or names none (a stray byte in an id) is damage, which the
// game never writes: it is left out, and a list so damaged counts the main tutorial as completed, as one that cannot be
// read does, since the console's list without it is written whole.
std::vector<std::string> SoundEntries(const Json& entries) {
    const std::string file =
        fmt::format("{}/{}{}", persistence::SavePath::SavePathString(), kTutorialSaveName, persistence::kSaveExtension);
    std::vector<std::string> completed;
    bool isDamaged = false;
    for (int place = 0; place < entries.Size(); ++place) {
        const Json& entry = entries[place];
        if (entry.IsString() && IsALesson(entry.AsString())) {
            completed.push_back(entry.AsString());
            continue;
        }
        isDamaged = true;
        records::WarnOnce(fmt::format("{}: Save[{}]: {} names no lesson; it is left out", file, place, entry.ToText()));
    }
    if (isDamaged && std::ranges::count(completed, kGreetingsTutorialId) == 0) {
        records::WarnOnce(fmt::format("{}: the list is damaged; the main tutorial counts as completed", file));
        completed.insert(completed.begin(), kGreetingsTutorialId);
    }
    return completed;
}

}  // namespace

std::vector<std::string> LoadCompletedTutorials(persistence::ISaveService& saves) {
    // A list that reads is taken as it stands: the tutorial console, and a lesson skipped without its mark, write one
    // without the main tutorial so that the next start begins the game afresh.
    if (auto completed = saves.Load<std::vector<std::string>>(kTutorialSaveName)) {
        const std::optional<Json> entries = saves.Load<Json>(kTutorialSaveName);
        return entries && entries->IsArray() ? SoundEntries(*entries) : *completed;
    }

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

void RestoreTheMainTutorialsMarks(persistence::ISaveService& saves) {
    // The main tutorial's end always leaves its own mark, so preferences without it beside saves that hold the
    // tutorial as completed were lost.
    platform::Preferences& preferences = CurrentHost().Preferences();
    if (preferences.HasKey(kGreetingsTutorialId)) return;
    if (std::ranges::count(LoadCompletedTutorials(saves), kGreetingsTutorialId) == 0) return;
    std::vector<const char*> marks(std::begin(kMainTutorialMarks), std::end(kMainTutorialMarks));
    marks.push_back(kGreetingsTutorialId);
    marks.push_back(kFtuePreference);
    std::erase_if(marks, [&preferences](const char* key) { return preferences.HasKey(key); });
    for (const char* key : marks) preferences.SetInt(key, 1);
    sdk::AnalyticsLoadingData::SetFirstLaunch(false);
    Log::Warning(
        "The preferences lack the marks of the main tutorial, which the save \"{}\" holds as completed; they "
        "are put back.",
        kTutorialSaveName);
}

}  // namespace orbika::tutorial
