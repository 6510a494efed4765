#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace orbika::sdk {

// A piece of the SDK that needs the app services.
class AppServicesModule {
public:
    virtual ~AppServicesModule() = default;

    // The app services are ready.
    virtual void AppServicesModuleInitialize() = 0;
    virtual void Unsubscribe() = 0;
};

// Starts the app services.
class AppServicesManager : public Object {
public:
    virtual void InitializeAppServicesManager() = 0;
    virtual bool CheckIfAppServicesReady() const = 0;
};

// Checks the platform's app services once. When the check fails, nothing that needs them starts in this run.
class AppServicesMainManager : public AppServicesManager {
    void InitializeAppServicesManager() override;
    bool CheckIfAppServicesReady() const override;
    void BecomeReady();

    bool _isAppServicesReady = false;
};

// Initialises each registered module once the app services are ready. It sits on the facade's object.
class AppServicesHandler : public Component {
public:
    // Unset when there is none.
    static Ref<AppServicesHandler> Instance();

    // A module that comes late is initialised at once.
    void AddModuleToAppServicesList(const Ref<AppServicesModule>& module);
    bool IsAppServicesReady() const { return _manager && _manager->CheckIfAppServicesReady(); }
    void InitAppServicesModule();
    void Unsubscribe();

private:
    void OnCreate() override;

    std::unique_ptr<AppServicesManager> _manager;
    std::vector<Ref<AppServicesModule>> _appServicesModules;
};

}  // namespace orbika::sdk
