/*
 * Relays the app services' readiness and installation id to a single application callback, and
 * sets user properties once readiness and consent allow it. Start registers this module with the
 * handler, which calls AppServicesModuleInitialize when the services are ready. What arrives while
 * no callback is set is kept and delivered by SetAppServicesUtilitiesCallback. The id is not
 * fetched as part of the start: that takes a call to FetchAppServicesInstanceID.
 */
#include "sdk/app_services/app_services_utilities.h"

#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "platform/host.h"
#include "platform/services/services.h"
#include "sdk/analytics/analytics_module.h"
#include "sdk/core/morvix_sdk_core.h"

namespace orbika::sdk {

Ref<AppServicesUtilities> AppServicesUtilities::Access() {
    const Ref<MorvixSDKCore> core = MorvixSDKCore::Instance();
    return core ? core->OptionalModules().GetOr(kIdentifier).As<AppServicesUtilities>() : nullptr;
}

void AppServicesUtilities::Start() {
    if (const Ref<AppServicesHandler>& handler = Core().AppServices()) handler->AddModuleToAppServicesList(this);
}

void AppServicesUtilities::AppServicesModuleInitialize() {
    SetAppServicesReady(true);
    ReportReadiness();
}

void AppServicesUtilities::ReportReadiness() {
    MorvixLog::Debug("[AppServicesUtilities] AppServices initialization OK ? {}", ToString(_appServicesReady));
    if (_callback) return _callback->AppServicesInitialize(_appServicesReady);

    MorvixLog::Warning(
        "[AppServicesUtilities] AppServices Utilities callback not set, can't notify AppServices Initialization");
    _hasLateReadiness = true;
}

void AppServicesUtilities::FetchAppServicesInstanceID() {
    const auto onFetched = [this](const std::optional<std::string>& id) {
        // A fetch without an id ends here, so the callback hears nothing about it.
        if (!id) return;
        MorvixLog::Debug("[AppServicesUtilities] AppServicesInstanceID = {}", *id);
        SendAppServicesInstanceID(*id);
    };
    CurrentHost().Services().App.FetchInstallationId(Callback<std::optional<std::string>>{this, onFetched});
}

void AppServicesUtilities::SendAppServicesInstanceID(const std::string& id) {
    if (_callback) return _callback->AppServicesInstanceIDFetched(id);

    MorvixLog::Warning(
        "[AppServicesUtilities] AppServices Utilities callback not set, can't send AppServices Instance ID");
    _lateId = id;
}

void AppServicesUtilities::SetAppServicesUtilitiesCallback(IAppServicesUtilitiesCallback& callback) {
    // Must be set before the replays, which would otherwise find no callback and be put off again.
    // A waiting id goes out before the readiness, and neither is cleared, so a callback set later
    // receives them too.
    _callback = callback;
    if (_lateId) {
        MorvixLog::Debug("[AppServicesUtilities] Callback set after fetch. Calling SendAppServicesInstanceID again");
        SendAppServicesInstanceID(*_lateId);
    }
    if (_hasLateReadiness) {
        MorvixLog::Debug("[AppServicesUtilities] Callback set after fetch. Calling AppServicesInitialized again");
        ReportReadiness();
    }
}

void AppServicesUtilities::SetUserProperties(const std::string& key, const std::string& value) {
    MorvixLog::Debug("[AppServicesUtilities] AppServices Set User Properties with key {} and value {}", key, value);
    if (!_appServicesReady)
        return MorvixLog::Warning("[AppServicesUtilities] AppServices not finished initialized yet");
    // Consent is looked up under AnalyticsModule's identifier, not this module's own, since the
    // property goes to the analytics service.
    if (!Core().MayTrack(AnalyticsModule::kIdentifier))
        return MorvixLog::Debug("[AppServicesUtilities] User properties not set, no consent for Analytics");
    CurrentHost().Services().AppAnalytics.SetUserProperty(key, value);
}

}  // namespace orbika::sdk
