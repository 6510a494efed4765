#include "tutorial/api/completed_tutorials.h"

#include <fmt/format.h>

#include <algorithm>

#include "crew/api/crew_cycle.h"
#include "engine/records/json.h"
#include "engine/resources/resources.h"
#include "framework/config/game_wide_config.h"
#include "persistence/api/remote_config.h"
#include "persistence/api/save_data.h"
#include "persistence/api/save_service.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "sdk/api/analytics_loading_data.h"
#include "station/api/module_type.h"
#include "tutorial/api/tutorial_ids.h"

namespace orbika::tutorial {
namespace {

// Saves that the game writes only once the main tutorial is over; during it, saving is switched back on step by step,
// so most others are there too when a player quits half-way.
constexpr const char* kSavesOfAPlayedGame[] = {crew::kCrewTimeSaveKey};
// What the main tutorial waits for at each module that it has the player build.
constexpr const char* kTutorialBuildStarts = "TutorialModuleConstructionStartSignal";

int CountOf(const Json& json, const std::string& text) {
    if (json.IsString()) return json.AsString() == text ? 1 : 0;
    int count = 0;
    if (json.IsArray()) {
        for (const Json& item : json.Items()) count += CountOf(item, text);
    } else if (json.IsObject()) {
        for (const Json::Member& member : json.Members()) count += CountOf(member.Value, text);
    }
    return count;
}

// The main tutorial's graph as the game holds it; none where it cannot be read, and its own start tells of that.
Json MainTutorialGraph() {
    const std::string path = std::string(kTutorialsFolder) + "/" + kGreetingsTutorialId;
    if (const std::optional<std::string> text = Resources::LoadText(path)) {
        try {
            return Json::Parse(*text, path);
        } catch (const JsonError&) {
        }
    }
    return {};
}

// The most placements of a kind that a station holds at the main tutorial's end: as many as a new game's station
// begins with, under the config in use or under the game's own where that begins with more, and, of a kind that the
// tutorial names, one more for each module that it has the player build. While it runs nothing else can be built.
class StationAtTheMainTutorialsEnd {
public:
    explicit StationAtTheMainTutorialsEnd(persistence::IRemoteConfigService* configs) : _tutorial(MainTutorialGraph()) {
        _starting.push_back(
            persistence::ReadBuiltInConfig<framework::GameWideConfigContainer>(framework::kGameWideConfigName));
        if (configs) {
            _starting.push_back(configs->GetCachedOrBuiltIn<framework::GameWideConfigContainer>(
                framework::kGameWideConfigName, framework::kGameWideConfigName));
        }
    }

    int MostOf(station::EModuleType type) const {
        int starting = 0;
        for (const framework::GameWideConfigContainer& config : _starting) {
            if (!config.BuildingSystemConfig) continue;
            const auto& modules = config.BuildingSystemConfig->Modules;
            starting = std::max(
                starting, static_cast<int>(std::ranges::count(modules, type, &station::ModuleConfig::ModuleType)));
        }
        const bool named = CountOf(_tutorial, std::string(EnumName(type))) > 0;
        return starting + (named ? CountOf(_tutorial, kTutorialBuildStarts) : 0);
    }

private:
    Json _tutorial;
    std::vector<framework::GameWideConfigContainer> _starting;
};

// Whether the saves hold more placements of a kind than a station can at the main tutorial's end.
bool HoldsAStationPlayedPastTheMainTutorial(persistence::ISaveService& saves,
                                            persistence::IRemoteConfigService* configs) {
    std::optional<StationAtTheMainTutorialsEnd> end;
    for (const station::EModuleType type : EnumValues<station::EModuleType>()) {
        // Asked without a word where there is none, as there is of every kind that was never built.
        std::string text;
        if (type == station::EModuleType::None || !saves.TryReadJson(std::string(EnumName(type)), text, {})) continue;
        const std::optional<Json> saved = saves.Load<Json>(std::string(EnumName(type)));
        if (!saved || !saved->IsArray() || saved->Size() == 0) continue;
        if (!end) end.emplace(configs);
        if (saved->Size() > end->MostOf(type)) return true;
    }
    return false;
}

// The main tutorial's end leaves its id as a preference, beside the save; a player who quits during it leaves only
// the marks of the earlier steps. Where all of those are lost, the station tells: one that holds more modules of a kind
// than it can at the tutorial's end was played past it.
bool ShowsAPlayedGame(persistence::ISaveService& saves, persistence::IRemoteConfigService* configs) {
    if (CurrentHost().Preferences().GetInt(kGreetingsTutorialId, 0) > 0) return true;
    const bool written = std::ranges::any_of(kSavesOfAPlayedGame, [&saves](const char* key) {
        std::string unused;
        return saves.TryReadJson(key, unused, {});
    });
    return written || HoldsAStationPlayedPastTheMainTutorial(saves, configs);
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

std::vector<std::string> LoadCompletedTutorials(persistence::ISaveService& saves,
                                                persistence::IRemoteConfigService* configs) {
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
    if (!ShowsAPlayedGame(saves, configs)) return {};
    Log::Warning("The save \"{}\" is missing from a game played past its main tutorial, which counts as completed.",
                 kTutorialSaveName);
    return {kGreetingsTutorialId};
}

void RestoreTheMainTutorialsMarks(persistence::ISaveService& saves, persistence::IRemoteConfigService* configs) {
    // A played game's preferences hold every mark that its main tutorial's steps leave, and the tutorial's own and the
    // first-run one that its end leaves, so any of them that they lack beside saves that hold the tutorial as completed
    // was lost. So was the mark of a first launch, which the loading analytics set before this where it was missing: a
    // played game's launch is never its first. Of the marks that the code knows, only those that the tutorial's graph
    // leaves are looked for: a step that the graph no longer has leaves none in a sound game either.
    platform::Preferences& preferences = CurrentHost().Preferences();
    const Json graph = MainTutorialGraph();
    std::vector<const char*> marks;
    for (const char* mark : kMainTutorialMarks) {
        if (CountOf(graph, mark) > 0) marks.push_back(mark);
    }
    marks.push_back(kGreetingsTutorialId);
    marks.push_back(kFtuePreference);
    std::erase_if(marks, [&preferences](const char* key) { return preferences.HasKey(key); });
    if (marks.empty() && sdk::AnalyticsLoadingData::IsFirstLaunch() != true) return;
    if (std::ranges::count(LoadCompletedTutorials(saves, configs), kGreetingsTutorialId) == 0) return;
    sdk::AnalyticsLoadingData::SetFirstLaunch(false);
    if (marks.empty()) return;
    for (const char* key : marks) preferences.SetInt(key, 1);
    Log::Warning(
        "The preferences lack the marks of the main tutorial, which the save \"{}\" holds as completed; they "
        "are put back.",
        kTutorialSaveName);
}

}  // namespace orbika::tutorial
