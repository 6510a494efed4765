/*
 * Gives the app context's injector an implementation for the service interfaces of the framework,
 * persistence, cheats and UI code. Each binding pairs one concrete class with one interface, under
 * Scope::Shared. Callers depend on the interface alone, so they must cope with answers like those
 * of NullTelvaneService, which reports itself unavailable, fails some requests at once and leaves
 * others unanswered.
 */
#include "cheats/api/cheat_service.h"
#include "framework/app/app_context.h"
#include "framework/backend/telvane_service.h"
#include "framework/providers/null_providers.h"
#include "framework/services/advertising.h"
#include "framework/services/analytics.h"
#include "framework/services/camera_manager.h"
#include "framework/services/localization.h"
#include "framework/services/logging.h"
#include "framework/services/notifications.h"
#include "framework/services/offline_reward.h"
#include "framework/services/sdk_services.h"
#include "framework/services/sound.h"
#include "framework/services/tutorial.h"
#include "framework/services/vibration.h"
#include "persistence/api/connection_checker.h"
#include "persistence/api/null_objects.h"
#include "persistence/api/snapshot_service.h"
#include "ui/api/window_services.h"

namespace orbika::framework {

// The concrete class comes first in the template arguments and the interface second. The two names
// do not always match, as with NullAdvertisingService and IAdvertising, so go by the second
// argument when checking whether an interface is covered.
void AppContext::MapNullObjects() {
    Injector& injector = Injections();
    injector.BindSingleton<NullAdvertisingAdapter, IAdvertisingAdapter>(Scope::Shared);
    injector.BindSingleton<NullAdvertisingService, IAdvertising>(Scope::Shared);
    // Adapter and service are separate interfaces with a binding each; a class that injects the
    // adapter is not served by the binding of the service.
    injector.BindSingleton<NullAnalyticsAdapter, IAnalyticsAdapter>(Scope::Shared);
    injector.BindSingleton<NullAnalyticsService, IAnalyticsService>(Scope::Shared);
    injector.BindSingleton<NullCameraManager, ICameraManager>(Scope::Shared);
    // InitializeGameCheatsCommand injects this interface together with the view bound next, so it
    // needs both. It then casts the service to ExtendedCheatService and does nothing more if the
    // cast fails.
    injector.BindSingleton<cheats::NullCheatService, cheats::ICheatService>(Scope::Shared);
    injector.BindSingleton<cheats::NullCheatView, cheats::IMainCheatView>(Scope::Shared);
    // This is a different type from SDKBundle::IAcquisition, which is bound further down. The
    // namespace decides which of the two a caller gets, so neither binding can replace the other.
    injector.BindSingleton<Acquisition::NullAcquisition, Acquisition::IAcquisition>(Scope::Shared);
    injector.BindSingleton<NullAdvertisingParameters, IAdvertisingParameters>(Scope::Shared);
    injector.BindSingleton<NullAnalyseService, IAnalyseService>(Scope::Shared);
    injector.BindSingleton<NullAuthenticationService, IAuthenticationService>(Scope::Shared);
    injector.BindSingleton<NullAuthenticationAdapter, IAuthenticationAdapter>(Scope::Shared);
    injector.BindSingleton<NullUserProperties, IUserProperties>(Scope::Shared);
    injector.BindSingleton<NullUtilitiesCallback, IUtilitiesCallback>(Scope::Shared);
    injector.BindSingleton<persistence::NullCloudStorageAdapter, persistence::ICloudStorageAdapter>(Scope::Shared);
    injector.BindSingleton<persistence::NullCloudStorageService, persistence::ICloudStorageService>(Scope::Shared);
    injector.BindSingleton<NullRateService, IRateService>(Scope::Shared);
    injector.BindSingleton<NullUserConsent, IUserConsent>(Scope::Shared);
    injector.BindSingleton<NullLanguageService, ILanguageService>(Scope::Shared);
    injector.BindSingleton<NullLocalization, ILocalization>(Scope::Shared);
    // Code that injects this can ask IsAvailable first, which is false here. Of the requests,
    // those that take an Answer still call back, while those with separate success and failure
    // callbacks do not.
    injector.BindSingleton<NullTelvaneService, ITelvaneService>(Scope::Shared);
    injector.BindSingleton<NullNotification, INotification>(Scope::Shared);
    injector.BindSingleton<NullNotificationConfig, INotificationConfig>(Scope::Shared);
    injector.BindSingleton<NullNotificationManager, INotificationManager>(Scope::Shared);
    injector.BindSingleton<NullLogHandler, ILogHandler>(Scope::Shared);
    injector.BindSingleton<NullLogService, ILogService>(Scope::Shared);
    injector.BindSingleton<persistence::NullInternetConnectionChecker, persistence::IInternetConnectionChecker>(
        Scope::Shared);
    injector.BindSingleton<persistence::NullInternetCheckerSettings, persistence::IInternetCheckerSettings>(
        Scope::Shared);
    injector.BindSingleton<NullOfflineRewardService, IOfflineRewardService>(Scope::Shared);
    // The configuration, its service and its injection service are three interfaces, each bound to
    // a class of its own.
    injector.BindSingleton<persistence::NullRemoteConfig, persistence::IRemoteConfig>(Scope::Shared);
    injector.BindSingleton<persistence::NullRemoteConfigService, persistence::IRemoteConfigService>(Scope::Shared);
    injector.BindSingleton<persistence::NullRemoteConfigInjectionService, persistence::IRemoteConfigInjectionService>(
        Scope::Shared);
    injector.BindSingleton<persistence::NullSaveService, persistence::ISaveService>(Scope::Shared);
    injector.BindSingleton<persistence::NullSnapshotService, persistence::ISnapshotService>(Scope::Shared);
    injector.BindSingleton<SDKBundle::NullAcquisition, SDKBundle::IAcquisition>(Scope::Shared);
    injector.BindSingleton<NullSoundOperationsService, ISoundOperationsService>(Scope::Shared);
    injector.BindSingleton<NullTutorialComponentsService, ITutorialComponentsService>(Scope::Shared);
    injector.BindSingleton<NullTutorialService, ITutorialService>(Scope::Shared);
    injector.BindSingleton<NullTutorialUtilitiesService, ITutorialUtilitiesService>(Scope::Shared);
    injector.BindSingleton<NullCoroutineProvider, ICoroutineProvider>(Scope::Shared);
    // The interface is IAppEventsProvider, although the class name leaves out the "App".
    injector.BindSingleton<NullEventsProvider, IAppEventsProvider>(Scope::Shared);
    injector.BindSingleton<NullVibrationService, IVibrationService>(Scope::Shared);
    injector.BindSingleton<ui::NullWindowManagerService, ui::IWindowManagerService>(Scope::Shared);
    injector.BindSingleton<ui::NullWindowsModel, ui::IWindowsModel>(Scope::Shared);
    injector.BindSingleton<ui::NullWindowService, ui::IWindowService>(Scope::Shared);
    injector.BindSingleton<ui::NullWindowsTutorialModel, ui::IWindowsTutorialModel>(Scope::Shared);
}

}  // namespace orbika::framework
