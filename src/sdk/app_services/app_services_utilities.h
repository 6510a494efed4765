#pragma once

#include <optional>

#include "sdk/app_services/app_services_handler.h"
#include "sdk/core/module_template.h"

namespace orbika::sdk {

// The application's side of AppServicesUtilities.
class IAppServicesUtilitiesCallback {
public:
    virtual ~IAppServicesUtilitiesCallback() = default;

    virtual void AppServicesInstanceIDFetched(const std::string& id) = 0;
    virtual void AppServicesInitialize(bool status) = 0;
};

// Passes the app services' readiness and the installation id to one callback, replaying both when that comes late.
class AppServicesUtilities : public ModuleTemplate, public AppServicesModule {
public:
    static constexpr const char* kIdentifier = "AppServicesUtilities";
    // The facade's module; unset when there is none.
    static Ref<AppServicesUtilities> Access();
    std::string Identifier() const override { return kIdentifier; }

    void SetAppServicesUtilitiesCallback(IAppServicesUtilitiesCallback& callback);
    void FetchAppServicesInstanceID();
    // A property set before the services are ready is lost.
    void SetUserProperties(const std::string& key, const std::string& value);
    void SetAppServicesReady(bool value) { _appServicesReady = value; }
    void Unsubscribe() override { _callback = nullptr; }

private:
    void Start() override;
    void AppServicesModuleInitialize() override;
    void ReportReadiness();
    void SendAppServicesInstanceID(const std::string& id);

    Ref<IAppServicesUtilitiesCallback> _callback;
    bool _appServicesReady = false;
    // What came before the callback did.
    bool _hasLateReadiness = false;
    std::optional<std::string> _lateId;
};

}  // namespace orbika::sdk
