/*
 * Wires the missions into the game: the installer binds the config provider, the service and its
 * signals, registers the windows and names one boot command. That command reads five configs,
 * hands them to the provider, gives the service its collaborators and starts the tracks. The order
 * inside the command matters, since each step uses what the one before it has set up. The cheats
 * are registered apart from the installer, through RegisterContent.
 */
#include "missions/missions_installer.h"

#include <algorithm>

#include "balance/api/currencies.h"
#include "balance/api/income_service.h"
#include "cheats/api/cheat_set.h"
#include "engine/injection/injector.h"
#include "framework/providers/app_events_provider.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"
#include "meta/api/offline_time_manager.h"
#include "missions/api/mission_signals.h"
#include "missions/missions_cheats.h"
#include "missions/model/missions_service.h"
#include "missions/strategies/strategy_registry.h"
#include "missions/ui/mission_notification.h"
#include "missions/ui/mission_popup.h"
#include "missions/ui/mission_reward_popup.h"
#include "missions/ui/missions_window.h"
#include "persistence/api/day_ledger.h"
#include "persistence/api/remote_config.h"
#include "persistence/api/save_service.h"
#include "resources/api/station_resources.h"
#include "sdk/api/balance_helper.h"
#include "sdk/api/mission_analytics.h"
#include "station/api/station_config_provider.h"

namespace orbika::missions {
namespace {

// Each name serves twice: as the key of the remote config and, behind "DefaultConfig/", as the
// path of the built-in one. Renaming one here moves both lookups.
constexpr const char* kDailyConfigName = "DailyMissionsConfig";
constexpr const char* kWeeklyConfigName = "WeeklyMissionsConfig";
constexpr const char* kChapterConfigName = "ChapterMissionsConfig";
constexpr const char* kEconomicConfigName = "MissionsEconomicConfig";
constexpr const char* kChaptersConfigName = "ChaptersConfig";

// A track's list of missions: one that holds none of a kind that the track has, as a published list whose ids all name
// none, keeps the list that it is read over, where the day and the week drew none, without a word, for as long as it
// stood, and the chapters could start none of their missions.
template <ETimePeriodMission Track>
struct TrackMissions : MissionsConfig {
    void Fields(Archive& a) {
        a("Missions", Missions,
          Usable{"holds no mission of a kind that its track has", [](const std::vector<MissionConfig>& missions) {
                     // One known id is enough to accept the list: with four unknown ids and one
                     // known, it passes, and CreateStrategies later logs and skips the four. An
                     // empty list fails, because any_of over nothing is false.
                     return std::ranges::any_of(missions, [](const MissionConfig& mission) {
                         return FindStrategyKind(Track, mission.Id).has_value();
                     });
                 }});
    }
};

// Loads the configs and starts the tracks. It needs the restored command module, whose level the missions read.
class InitializeMissionCommand : public Command {
    void Execute() override {
        // Must come before SetConfigs: it loads the reward icons that SetConfigs stamps into the
        // rewards of the lists.
        _configs->Initialize();
        // Each TrackMissions differs from MissionsConfig in its check alone and adds no data, so
        // nothing is lost when the provider takes it as the plain base type. A config that comes
        // back empty makes SetConfigs throw, and the tracks do not start.
        _configs->SetConfigs(Read<TrackMissions<ETimePeriodMission::Daily>>(kDailyConfigName),
                             Read<TrackMissions<ETimePeriodMission::Weekly>>(kWeeklyConfigName),
                             Read<TrackMissions<ETimePeriodMission::Chapter>>(kChapterConfigName),
                             Read<MissionsEconomicConfig>(kEconomicConfigName),
                             Read<ChaptersConfig>(kChaptersConfigName));
        // Taken once and shared: the analytics provider keeps a reference to this level and the
        // service a pointer, so both see its current value.
        station::ICommandModuleLevel& level = _station->CommandModuleLevel();
        // The day's set keeps the running day from here on: until it has loaded, no day turns for the rest of the game.
        _dayLedger->Keep();
        // Nearly all collaborators are lent as plain pointers. The analytics provider and the
        // initializator are made here and handed over, so the service owns them.
        _service->Construct(MissionsCollaborators{
            .Configs = &*_configs,
            .Logger = &*_logger,
            .Saves = &*_saves,
            .Routines = &*_routines,
            .ClaimedMission = &*_claimedMission,
            .Wallet = &*_wallet,
            .Income = &*_income,
            .AppEvents = &*_appEvents,
            .CompleteAllDaily = &*_completeAllDaily,
            .ClaimedGroup = &*_claimedGroup,
            .Analytics = std::make_unique<MissionAnalyticsProvider>(*_analytics, *_service, level),
            .CompleteMission = &*_completeMission,
            .BalanceHelper = &*_balanceHelper,
            .Binder = &*_injector,
            .CommandModuleLevel = &level,
            .Initializator = std::make_unique<MissionInitializator>(),
            .ResourceStorage = &*_resourceStorage,
            .ResourceManager = &*_resourceManager,
            .OfflineTime = &*_offlineTime,
            .DayLedger = &*_dayLedger,
        });
        // Comes after Construct, because starting creates the strategies and subscribes to events
        // through the collaborators stored there.
        _service->StartInitialize();
    }

    template <class T>
    std::optional<T> Read(const char* key) {
        // For "DailyMissionsConfig" the fallback path is "DefaultConfig/DailyMissionsConfig", the
        // same file that the provider's Initialize reads as the built-in list.
        return _remoteConfig->GetCachedOrBuiltIn<T>(key, std::string("DefaultConfig/") + key);
    }

    Inject<persistence::IRemoteConfigService> _remoteConfig{this};
    Inject<IMissionConfigProvider> _configs{this};
    Inject<MissionsService> _service{this};
    Inject<persistence::ISaveService> _saves{this};
    Inject<framework::ICoroutineProvider> _routines{this};
    Inject<ClaimedRewardMissionSignal> _claimedMission{this};
    Inject<balance::ICurrencyBalance> _wallet{this};
    Inject<balance::IIncomeService> _income{this};
    Inject<framework::IAppEventsProvider> _appEvents{this};
    Inject<meta::IOfflineTimeManager> _offlineTime{this};
    Inject<persistence::DayLedger> _dayLedger{this};
    Inject<CompleteAllDailyMissionSignal> _completeAllDaily{this};
    Inject<ClaimedRewardGroupMissionSignal> _claimedGroup{this};
    Inject<CompleteMissionSignal> _completeMission{this};
    Inject<sdk::IMissionAnalyticsServiceProvider> _analytics{this};
    Inject<sdk::ICurrencyBalanceHelper> _balanceHelper{this};
    Inject<framework::ILoggerService> _logger{this};
    Inject<Injector> _injector{this};
    Inject<station::IStationConfigProvider> _station{this};
    Inject<resources::IStationResourceStorage> _resourceStorage{this};
    Inject<resources::IStationResourceManager> _resourceManager{this};
};

}  // namespace

void MissionInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<MissionConfigProvider, IMissionConfigProvider>();
    // Bound as its own class, with no interface, so the command and the cheats inject
    // MissionsService itself.
    injector.BindSingleton<MissionsService>(Scope::Shared);
    injector.BindSignals<CompleteMissionSignal, ClaimedRewardMissionSignal, CompleteAllDailyMissionSignal,
                         ClaimedRewardGroupMissionSignal>(Scope::Shared);
    // The layer given here matters to the cheats: the chapter jump dispatches the close signal for
    // Popup, the layer of the scroll popup, while the notification and the other two popups sit on
    // other layers.
    ui::RegisterWindow<MissionsScrollPopup>(ui::WindowLayers::Popup, &MissionsScrollPopup::Build);
    ui::RegisterWindow<MissionCompleteNotification>(ui::WindowLayers::TopBar, &MissionCompleteNotification::Build);
    ui::RegisterWindow<MissionPopup>(ui::WindowLayers::NotificationPopUp, &MissionPopup::Build);
    ui::RegisterWindow<MissionCompletePopup>(ui::WindowLayers::NotificationPopUp, &MissionCompletePopup::Build);
}

// Nothing to map: the windows are registered with their Build functions in MapInjections.
void MissionInstaller::MapMediators(MediationBinder&) {}

std::vector<CommandType> MissionInstaller::BootSequenceCommands() const {
    return CommandTypes<InitializeMissionCommand>();
}

void RegisterContent() { cheats::RegisterCheatClass<MissionCheats>(); }

}  // namespace orbika::missions
