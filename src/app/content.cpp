#include "app/content.h"

#include "app/hud.h"
#include "app/income_generator_template.h"
#include "app/module_templates.h"
#include "app/resource_templates.h"
#include "app/scenes.h"
#include "balance/wallet/currency_cheats.h"
#include "cheats/api/cheat_set.h"
#include "cheats/cheat_package_installer.h"
#include "crew/crew_installers.h"
#include "critical_events/installer.h"
#include "engine/scene/scene.h"
#include "expeditions/capsule/capsule_installer.h"
#include "expeditions/expedition_installer.h"
#include "framework/app/app_context.h"
#include "framework/loading/loader_view.h"
#include "framework/localization/localization_installer.h"
#include "meta/notifications/notification_manager.h"
#include "meta/offline/offline_income.h"
#include "meta/offline_time/offline_manager.h"
#include "meta/vip_investor/vip_investor.h"
#include "mining/mining_installer.h"
#include "missions/missions_installer.h"
#include "persistence/config_boot/remote_config_cheats.h"
#include "persistence/saves/save_package_installer.h"
#include "persistence/snapshots/snapshot_tool.h"
#include "persistence/time/time_service.h"
#include "rendering/installers.h"
#include "resources/resources_installer.h"
#include "samples/sample_scenes.h"
#include "sdk/sdk_content.h"
#include "shop/shop_installer.h"
#include "station/station_content.h"
#include "tutorial/installers.h"

namespace orbika::app {
namespace {

constexpr int kLauncherIndex = 0;
constexpr int kGameIndex = 1;

// Each feature's templates, windows, step actions and cheat classes.
void RegisterFeatures() {
    // Framework and persistence
    framework::RegisterLocalizationCheats();
    cheats::RegisterCheatClass<persistence::RemoteConfigCheats>();
    persistence::RegisterTimeCheats();
    persistence::RegisterSaveCheats();

    // Windows and the HUD
    RegisterHud();

    // Balance
    cheats::RegisterCheatClass<balance::CurrencyCheats>();
    RegisterIncomeGeneratorTemplate();

    // The station
    station::RegisterContent(AddFeatureParts);

    // Resources
    resources::RegisterContent();
    RegisterResourceTemplates();

    // The crew
    crew::RegisterContent();

    // Mining
    mining::RegisterContent();

    // The module window

    // The camera and rendering
    rendering::RegisterContent();

    // Critical events
    critical_events::RegisterContent();

    // Tutorials
    tutorial::RegisterContent();

    // Missions

    // Expeditions and the capsule
    expeditions::RegisterCapsuleContent();
    expeditions::RegisterExpeditionContent();

    // The shop
    shop::RegisterContent();

    // The SDK
    sdk::RegisterContent();

    // Meta features
    meta::RegisterOfflineTimeContent();
    meta::RegisterOfflineIncomeContent();
    meta::RegisterNotificationContent();
    meta::RegisterVipInvestorContent();

    // The console
    cheats::RegisterContent();
    // After the console's own, so that the quick-access page opens on the game-wide settings.
    missions::RegisterContent();
}

// The launcher loads whichever scene follows it.
void RegisterScenes(const LaunchOptions& options) {
    Scene& scenes = Global<Scene>();
    scenes.Register(framework::kLauncherScene, [options](SceneObject& scene) { BuildLauncherScene(scene, options); });
    scenes.Register(kGameScene, BuildGameScene);

    // Samples, after the game's scenes: whatever comes after the game counts as booted.
    samples::RegisterSampleScenes(
        [](framework::InstallerContextView& root) { root.AddInstaller<persistence::SavePackageInstaller>(); });
}

}  // namespace

void RegisterContent(World&, const LaunchOptions& options) {
    RegisterFeatures();
    RegisterScenes(options);
}

void Launch(World&, const LaunchOptions& options) {
    const int scene = options.Sample.empty() ? kLauncherIndex : Global<Scene>().IndexOf(options.Sample);
    if (scene < 0) throw std::invalid_argument("there is no sample named " + options.Sample);
    Global<Scene>().Load(scene);
}

bool IsBooted() {
    const int scene = Global<Scene>().ActiveIndex();
    if (scene != kGameIndex) return scene > kGameIndex;

    return FindComponent<framework::LoaderView>() && !framework::IsLoadingScreenUp();
}

}  // namespace orbika::app
