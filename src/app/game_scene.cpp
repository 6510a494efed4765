#include "app/scenes.h"
#include "balance/api/installers.h"
#include "camera/rig/camera_rig.h"
#include "camera/top_down_camera_installer.h"
#include "crew/crew_installers.h"
#include "crew/ui/crew_ui_installer.h"
#include "critical_events/installer.h"
#include "expeditions/capsule/capsule_installer.h"
#include "expeditions/expedition_installer.h"
#include "framework/app/game_context.h"
#include "framework/config/game_config_installer.h"
#include "framework/context_state/context_start_installer.h"
#include "framework/loading/loader_view.h"
#include "framework/loading/loading_layouts.h"
#include "framework/pool/pool_installer.h"
#include "meta/hard_reset/hard_reset.h"
#include "meta/mailbox/mailbox.h"
#include "meta/notifications/notification_manager.h"
#include "meta/notifications/notifications_service.h"
#include "meta/offline/offline_income.h"
#include "meta/offline_time/offline_manager.h"
#include "meta/rate_us/rate_application.h"
#include "meta/rate_us/rate_us.h"
#include "meta/settings/settings.h"
#include "meta/vip_investor/vip_investor.h"
#include "mining/mining_installer.h"
#include "missions/missions_installer.h"
#include "module_window/module_window_installer.h"
#include "persistence/network/network_installers.h"
#include "persistence/saves/save_trouble_notice.h"
#include "persistence/time/time_service.h"
#include "rendering/installers.h"
#include "resources/resources_installer.h"
#include "resources/shutoff/shutoff_installer.h"
#include "sdk/events/loading_analytics.h"
#include "sdk/services/advertising_installers.h"
#include "shop/shop_installer.h"
#include "station/solar/solar_panels_installer.h"
#include "station/station_content.h"
#include "station/station_installers.h"
#include "station/ui/builder_ui_installer.h"
#include "tutorial/cutscene/cutscenes.h"
#include "tutorial/installers.h"
#include "ui/hud/main_screen_installer.h"
#include "ui/navigation/navigation_installer.h"
#include "ui/toasts/toast_views.h"
#include "ui/windows/window_manager.h"

namespace orbika::app {
namespace {

using framework::GameRoot;

void AddFoundationInstallers(GameRoot& root) {
    // The tutorial's signals: the first-run wipe precedes every reader of saves and preferences.
    root.AddInstaller<tutorial::TutorialSignalInstaller>();

    // Configs, pools and offline time: before the wallet, station, resources, crew, mining, fires and offline income.
    root.AddInstaller<framework::GameConfigInstaller>();
    root.AddInstaller<framework::PoolInstaller>();
    root.AddInstaller<framework::InitializeAppCustomSettingInstaller>();
    root.AddInstaller<meta::OfflineSystemInstaller>();

    // The camera and the off-screen renderers: before their users, and before tutorials load.
    root.AddInstaller<camera::TopDownCameraInstaller>();
    root.AddInstaller<rendering::GuideRendererInstaller>();
    root.AddInstaller<rendering::ManualRendererInstaller>();

    // The wallet, the upgrade system, currencies and income: a unit made earlier would have no prices.
    root.AddInstaller<balance::CurrencyBalanceInstaller>();
    root.AddInstaller<balance::UpgradeSystemInstaller>();
    root.AddInstaller<balance::CurrenciesInstaller>();
    root.AddInstaller<balance::ConstructionEconomicsInstaller>();
    root.AddInstaller<balance::IncomeServiceInstaller>();

    // The hard reset and the mailbox: a running tutorial would refuse their popups.
    root.AddInstaller<meta::HardResetSceneInstaller>();
    root.AddInstaller<meta::MailBoxInstaller>();
}

void AddStationInstallers(GameRoot& root) {
    // Notifications, the module window and the signal installers listen to the station's restore.
    root.AddInstaller<meta::NotificationServiceInstaller>();
    root.AddInstaller<meta::NotificationInstaller>(meta::NotificationSettings{.Channels = {{}}});
    root.AddInstaller<crew::CrewSignalsInstaller>();
    root.AddInstaller<station::BuildingSignalsInstaller>();
    root.AddInstaller<station::BuildingServiceInstaller>();
    root.AddInstaller<station::RequirementsValidatorInstaller>();
    root.AddInstaller<ui::AlertsInstaller>();
    root.AddInstaller<ui::NavigationServiceInstaller>();
    root.AddInstaller<module_window::ModuleWindowInstaller>();

    // Module shut-off, then station resources: otherwise unpowered modules look active and generators lose progress.
    root.AddInstaller<resources::DeactivationSignalsInstaller>();
    root.AddInstaller<resources::ModuleShutOffInstaller>();
    root.AddInstaller<resources::StationResourcesInstaller>();

    // Mining: otherwise pilots find no fleet.
    root.AddInstaller<mining::MiningManagerInstaller>();

    // The crew: a module that is announced before the crew has been loaded would get an empty one.
    root.AddInstaller<crew::CrewInstaller>();
    // The crew's tombstones: before any module is announced, since the restored dead are placed with their modules.
    root.AddInstaller<crew::CrewAgentsInstaller>();

    // Builder robots.
    root.AddInstaller<station::RobotAgentInstaller>();

    // The progress loader, the configurator and solar panels. The configurator announces modules synchronously.
    root.AddInstaller<station::StationConfiguratorInstaller>();
    root.AddInstaller<station::SolarPanelsInstaller>();

    // The main screen needs the camera and the resources, and its markers must precede the tutorial.
    root.AddInstaller<ui::MainScreenInstaller>();
    root.AddInstaller<station::BuilderUiInstaller>();
    root.AddInstaller<crew::CrewUiInstaller>();
}

void AddGameplayInstallers(GameRoot& root) {
    // Tutorials. Until here their gate says "not completed", so whatever reads it only once comes later. The main
    // tutorial switches saving off.
    root.AddInstaller<tutorial::TutorialSystemInstaller>().AddCanvases();
    root.AddInstaller<tutorial::OrbikaTutorialServiceInstaller>();

    // Critical events: after shut-off, resources, the restore, the crew and mining.
    root.AddInstaller<critical_events::CritEventsInstaller>();

    // Expeditions need the loaded crew, and nothing may resolve their service earlier.
    root.AddInstaller<expeditions::ExpeditionInstaller>();

    // The shop and the capsule. The HUD's buttons register after these, with no asynchronous step in between.
    root.AddInstaller<shop::IAPInstaller>();
    root.AddInstaller<expeditions::SpaceCapsuleGameInstaller>();

    // Missions: any earlier, restored capacity would count as progress and shuttles as none.
    root.AddInstaller<missions::MissionInstaller>();

    // Rewarded ads, then time: a day change missed while closed fires inside the time command, when loot boxes and
    // ads must already listen.
    root.AddInstaller<sdk::AdvertisingServiceInstaller>();

    // The connection gate goes first, so that a start without a connection still gets the server's time.
    root.AddInstaller<persistence::InternetConnectionCheckerInstaller>();
    root.AddInstaller<persistence::TimeServiceInstaller>();

    // Offline income, the investor, rate-us and settings: after income, mining, the guide, tutorials and the mailbox.
    root.AddInstaller<meta::OfflineIncomeManagerInstaller>();
    root.AddInstaller<meta::VipInvestorInstaller>();
    root.AddInstaller<meta::RateApplicationInstaller>(meta::RateApplicationSettings{
        .StoreRedirectThreshold = 5,
        .AppStoreAppId = "6450000000",
        .GooglePlayStoreAppId = "game.orbika.station",
    });
    root.AddInstaller<meta::RateUsInstaller>();
    root.AddInstaller<meta::SettingInstaller>();

    // The game's cheats inject nearly every service.
    root.AddInstaller<framework::GameCheatsInstaller>();
}

void AddClosingInstallers(GameRoot& root) {
    // Extended views start now.
    root.AddInstaller<framework::DefaultContextStartInstaller>();

    // Late, so that the wait comes between no two steps of the features.
    root.AddInstaller<framework::LoaderInstaller>();

    // After that wait, by when the launcher's boot has ended and recorded its last time.
    root.AddInstaller<sdk::SendLoadingAnalyticsInstaller>();

    // Whether saving works is told once the loading screen is gone.
    root.AddInstaller<persistence::SaveTroubleNoticeInstaller>();
}

// Boot commands can find these objects, but they are injected and created only once the boot has been held.
void AddSceneObjects(SceneObject& root) {
    // The camera.
    camera::AddCameraRig(root);

    // The station and the space around it.
    station::AddSceneObjects(root);

    // The window managers, one for each layer.
    ui::AddWindowLayers(root);

    // The cutscenes, each hidden until it is played by its id.
    tutorial::AddCutscenes(root);

    // The game's own star rating, which the rating service looks for.
    meta::AddRateApplicationView(root);

    framework::BuildLoader(root.AddChild("Loader"));
    persistence::AddReconnectOnStartScreen(root);
}

}  // namespace

void BuildGameScene(SceneObject& scene) {
    GameRoot& root = scene.AddChild("GameRoot").AddComponent<GameRoot>();
    AddFoundationInstallers(root);
    AddStationInstallers(root);
    AddGameplayInstallers(root);
    AddClosingInstallers(root);
    AddSceneObjects(root.GetObject());
}

}  // namespace orbika::app
