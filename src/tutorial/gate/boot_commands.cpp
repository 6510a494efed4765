#include "tutorial/gate/boot_commands.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/records/archive.h"
#include "engine/resources/resources.h"
#include "persistence/api/save_service.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "sdk/api/analytics_loading_data.h"
#include "tutorial/api/completed_tutorials.h"
#include "tutorial/api/tutorial_ids.h"

namespace orbika::tutorial {
namespace {

constexpr const char* kSavesThatSurvive[] = {"Purchases", "HardResetVersion", "MailBoxSave"};
// Kept as well, but only where they are: what a hard reset owes, until this wipe has stopped taking it.
constexpr const char* kSavesKeptWhereTheyAre[] = {"HardResetOwed"};
constexpr const char* kConfigPath = "Config/UiComponentsInitialConfig";

UiComponentInitialStateConfig LoadHudConfig() {
    const std::optional<std::string> text = Resources::LoadText(kConfigPath);
    if (!text) {
        Log::Fault("\"{}\" is missing.", kConfigPath);
        return {};
    }
    try {
        return FromJsonText<UiComponentInitialStateConfig>(*text, kConfigPath);
    } catch (const JsonError& error) {
        Log::Fault("{}", error.what());
        return {};
    }
}

}  // namespace

void TutorialStarterCommand::Execute() {
    if (std::ranges::count(LoadCompletedTutorials(*_saves, _configs.Get()), kGreetingsTutorialId) > 0) return;

    // The kept saves are never read, so that each survives byte for byte, whatever it holds. A missing one is saved
    // as an absent value.
    const std::vector<std::string> kept(std::begin(kSavesThatSurvive), std::end(kSavesThatSurvive));
    std::vector<std::string> missing;
    for (const std::string& key : kept) {
        if (std::string unused; !_saves->TryReadJson(key, unused, {})) missing.push_back(key);
    }

    CurrentHost().Preferences().DeleteAll();
    std::vector<std::string> spared = kept;
    spared.insert(spared.end(), std::begin(kSavesKeptWhereTheyAre), std::end(kSavesKeptWhereTheyAre));
    // A file that this start could not read may hold a game played past the tutorial: it stays as it stands.
    _saves->DeleteAllSavesExcept(spared, persistence::UnreadFiles::Kept);
    sdk::AnalyticsLoadingData::SetFirstLaunch(true);

    for (const std::string& key : missing) _saves->Save(Json(), key);
}

void RestoreTutorialMarksCommand::Execute() { RestoreTheMainTutorialsMarks(*_saves, _configs.Get()); }

void InitTutorialServiceProviderCommand::Execute() {
    Retain();
    UiComponentInitialStateConfig hudConfig = LoadHudConfig();
    _tutorials->InitializeTutorials();
    _routines->StartCoroutine(InitializeProvider(std::move(hudConfig)));
}

Routine InitTutorialServiceProviderCommand::InitializeProvider(UiComponentInitialStateConfig hudConfig) {
    co_await NextFrame();
    if (auto* provider = dynamic_cast<TutorialServiceProvider*>(_provider.Get())) {
        provider->Initialize(*_tutorials, CollectStartSignals(), hudConfig, *_routines, *_windows, *_logger);
    }
    _changeScreenAlpha->Dispatch(1.0f);
    Release();
}

TutorialServiceProvider::StartSignals InitTutorialServiceProviderCommand::CollectStartSignals() const {
    TutorialServiceProvider::StartSignals signals;
    signals.Set(kCriticalEventTutorialId, _injector->Get<CriticalEventStartTutorialSignal>());
    signals.Set(kDeathTutorialId, _injector->Get<AstronautDeathStartTutorialSignal>());
    signals.Set(kNeedsTutorialId, _injector->Get<NeedsStartTutorialSignal>());
    signals.Set(kMissionsTutorialId, _injector->Get<MissionStartTutorialSignal>());
    signals.Set(kOxygenConsumptionId, _injector->Get<OxygenConsumptionStartTutorialSignal>());
    signals.Set(kPowerSupplyId, _injector->Get<PowerConsumptionStartTutorialSignal>());
    signals.Set(kResourceCollectionId, _injector->Get<StationResourceCollectionStartTutorialSignal>());
    return signals;
}

}  // namespace orbika::tutorial
