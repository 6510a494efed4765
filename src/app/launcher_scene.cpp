#include "app/scenes.h"
#include "cheats/cheat_package_installer.h"
#include "framework/app/app_context.h"
#include "framework/loading/loading_layouts.h"
#include "framework/localization/localization_installer.h"
#include "framework/services/logger_installer.h"
#include "meta/hard_reset/hard_reset.h"
#include "meta/settings/app_version.h"
#include "meta/settings/settings.h"
#include "persistence/config_boot/config_installers.h"
#include "persistence/config_boot/fetch_commands.h"
#include "persistence/config_boot/game_config_cache_command.h"
#include "persistence/network/network_installers.h"
#include "persistence/saves/save_package_installer.h"
#include "sdk/events/loading_analytics.h"
#include "sdk/events/orbika_analytics_installer.h"
#include "sdk/provider/package_installer.h"
#include "sdk/sdk_content.h"
#include "sdk/services/advertising_installers.h"
#include "sdk/services/analytics_installer.h"
#include "station/station_installers.h"
#include "tutorial/installers.h"
#include "ui/windows/windows_installer.h"

namespace orbika::app {
namespace {

void AddLauncherInstallers(framework::AppRoot& root, const LaunchOptions& options) {
    // Loading analytics: before the ids command and the hard reset.
    root.AddInstaller<sdk::LoadingAnalyticsHelperInstaller>(sdk::BootLandmarks{
        .Consent = TypeId::Of<sdk::InitializeUserConsentCommand>(),
        .ConfigFetch = TypeId::Of<persistence::InitRemoteConfigCommand>(),
        .ConfigCache = TypeId::Of<persistence::OrbikaRemoteConfigsCacheInitializationCommand>(),
        .NextScene = TypeId::Of<framework::LoadNextSceneCommand>(),
    });

    // The feature logger has no null object.
    root.AddInstaller<framework::LoggerInstaller>();

    // The language is a save.
    root.AddInstaller<persistence::SavePackageInstaller>();
    root.AddInstaller<framework::LocalizationInstaller>();

    // The saved station's models are built while consent and the configs are awaited. It only looks at saves.
    root.AddInstaller<station::StationModelsInstaller>(TypeId::Of<sdk::InitializeUserConsentCommand>());

    // The windows package, then the network service, which takes the open signal and the real windows model.
    root.AddInstaller<ui::WindowsPackageInstaller>();
    root.AddInstaller<persistence::NetworkServiceInstaller>();

    // The SDK package: the only binder of the remote-config adapter. It decides consent.
    root.AddInstaller<sdk::MorvixSDKPackageInstaller>();

    // Analytics and advertising: events before consent are dropped.
    root.AddInstaller<sdk::AnalyticsInstaller>();
    root.AddInstaller<sdk::AdvertisingInstaller>();
    root.AddInstaller<sdk::OrbikaAnalyticsInstaller>();

    // The fetch, then the step that fills the config cache.
    root.AddInstaller<persistence::CloudStorageInstaller>();
    root.AddInstaller<persistence::RemoteConfigInstaller>();
    root.AddInstaller<persistence::OrbikaRemoteConfigsCacheInstaller>();

    // The main tutorial's marks, which the hard reset reads, where lost preferences took them from a played game.
    root.AddInstaller<tutorial::TutorialMarksInstaller>();

    // The version check and the hard reset read fetched configs.
    root.AddInstaller<meta::CheckAppVersionInstaller>();
    root.AddInstaller<meta::HardResetProjectInstaller>();

    // Vibration, for the whole application.
    root.AddInstaller<meta::VibrationPackageInstaller>();

    // The console: after all that the core cheats inject.
    root.AddInstaller<cheats::CheatPackageInstaller>(options.Cheats);
}

}  // namespace

void BuildLauncherScene(SceneObject& scene, const LaunchOptions& options) {
    // The SDK's persistent object is created before the app context.
    sdk::AddSdk(scene.AddChild("MorvixSDK"));

    // Whatever is under the app root outlasts this scene.
    SceneObject& root = scene.AddChild("AppRoot");
    AddLauncherInstallers(root.AddComponent<framework::AppRoot>(), options);
    framework::BuildLoadingScreen(root.AddChild("LoadingScreen"));
    root.GetComponentInChildren<meta::CheckAppVersionInstaller>()->PopUp = meta::AddAppVersionPopup(root);
    if (options.Cheats) cheats::AddCheatsRoot(root);
}

}  // namespace orbika::app
