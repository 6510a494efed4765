/*
 * Checks the platform's service dependencies and, when they are available, initialises the modules
 * registered so far. The first AppServicesHandler to be created becomes the global instance,
 * builds a manager and starts its check; a good answer leads through BecomeReady back into the
 * handler's module list. A module registered before that waits in the list.
 */
#include "sdk/app_services/app_services_handler.h"

#include "engine/data/numbers.h"
#include "engine/scene/scene_object.h"
#include "platform/host.h"
#include "platform/services/services.h"
#include "sdk/analytics/analytics_sdks.h"
#include "sdk/core/implementations.h"

namespace orbika::sdk {

void AppServicesMainManager::InitializeAppServicesManager() {
    using platform::DependencyStatus;
    const auto onChecked = [this](DependencyStatus status) {
        if (status == DependencyStatus::Available) return BecomeReady();
        MorvixLog::Error("[AppServicesModule] Could not resolve all AppServices dependencies : {}",
                         platform::NameOf(status));
    };
    CurrentHost().Services().App.CheckDependencies(Callback<DependencyStatus>{this, onChecked});
}

void AppServicesMainManager::BecomeReady() {
    AppAnalyticsSDK::PreInitialize();
    AppServicesHandler::Instance()->InitAppServicesModule();
    // Set only after the modules have run. A module registered during InitAppServicesModule is
    // then reached by that loop alone; with the flag already set, AddModuleToAppServicesList would
    // initialise it as well, and it would start twice.
    _isAppServicesReady = true;
    MorvixLog::Info("[AppServicesModule] AppServices initialized");
}

bool AppServicesMainManager::CheckIfAppServicesReady() const {
    MorvixLog::Debug("[AppServicesModule] Is AppServices ready? {}", ToString(_isAppServicesReady));
    return _isAppServicesReady;
}

Ref<AppServicesHandler> AppServicesHandler::Instance() { return Global<Ref<AppServicesHandler>>(); }

void AppServicesHandler::OnCreate() {
    // A second handler destroys its own object and leaves the first in place.
    if (Instance()) return GetObject().Destroy();

    // Comes before the manager's check, because BecomeReady finds the handler through Instance().
    Global<Ref<AppServicesHandler>>() = this;
    _manager = Global<Implementations<AppServicesManager>>().CreateFirst(
        "[AppServicesModule]", "[AppServicesModule] At least one AppServices manager detected, number of manager",
        "No AppServices manager detected");
    if (_manager) _manager->InitializeAppServicesManager();
}

void AppServicesHandler::AddModuleToAppServicesList(const Ref<AppServicesModule>& module) {
    if (!module) return;
    // Late modules are listed as well, so that Unsubscribe reaches them.
    _appServicesModules.push_back(module);
    if (IsAppServicesReady()) module->AppServicesModuleInitialize();
}

void AppServicesHandler::InitAppServicesModule() {
    // By index, because one module's start may register another.
    for (size_t i = 0; i < _appServicesModules.size(); ++i) _appServicesModules[i]->AppServicesModuleInitialize();
}

void AppServicesHandler::Unsubscribe() {
    MorvixLog::Debug("[Unsubscribe] Calling from AppServicesHandler");
    StopAllRoutines();
    for (const Ref<AppServicesModule>& module : _appServicesModules) module->Unsubscribe();
}

}  // namespace orbika::sdk
