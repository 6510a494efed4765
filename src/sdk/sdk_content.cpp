/*
 * Registers the concrete types behind the SDK's interfaces and builds the object that carries the
 * SDK. RegisterContent adds types to global lists, one list for each base type, then registers the
 * templates and the two cheat pages defined here. AddSdk attaches the components to an object,
 * passing the id holder to the core through its settings.
 */
#include "sdk/sdk_content.h"

#include "cheats/api/cheat_set.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "platform/services/services.h"
#include "sdk/acquisition/attribution_sdk.h"
#include "sdk/ads/ad_network_mediation_unit.h"
#include "sdk/analytics/analytics_module.h"
#include "sdk/app_services/app_services_utilities.h"
#include "sdk/app_services/remote_config_module.h"
#include "sdk/consent/consent_laws.h"
#include "sdk/consent/popups/consent_templates.h"
#include "sdk/core/implementations.h"

namespace orbika::sdk {

// Shows who is signed in.
class AuthenticationCheats : public cheats::CheatSet {
public:
    static cheats::CheatClass Class() { return {.Name = "Authentication Config", .SortingOrder = 100}; }

private:
    void Declare() override {
        Group("player_id", "Authentication Options").Message("player_id", "", &AuthenticationCheats::PlayerId);
    }

    cheats::CheatMessageData PlayerId() const {
        // With nobody signed in the UID part stays empty, and the message still shows the player
        // id.
        const std::string user = CurrentHost().Services().App.SignedInUserId().value_or("");
        return {cheats::CheatMessageTypes::Info, "Player ID: " + _authentication->PlayerId() + "\nUID:" + user};
    }

    Inject<framework::IAuthenticationService> _authentication{this};
};

// Keeps a tester's switch for the logging of events. It changes nothing that is sent.
class AnalyticsCheats : public cheats::CheatSet {
public:
    static cheats::CheatClass Class() { return {.Name = "Analytics", .SortingOrder = std::numeric_limits<int>::max()}; }

private:
    static constexpr const char* kLoggingKey = "ENABLE_ANALYTICS_LOG";

    void Declare() override {
        auto general = Group("general", "General");
        // The toggle finds its getter and its listener by these two ids, so they must match the
        // ids declared just below.
        general.Toggle("ui_toggle", "App Analytics Events in console logging [On/Off]", &AnalyticsCheats::ToggleLogging)
            .DependsOn("get_logging_state", "set_logging_state");
        general.DataGetter("get_logging_state", "", &AnalyticsCheats::IsLoggingEnabled).Hidden();
        general.Listener("set_logging_state", _onLoggingStateChange);
    }

    // Zero counts as on, as does the 1 that ToggleLogging writes; only a negative number means
    // off.
    bool IsLoggingEnabled() const { return CurrentHost().Preferences().GetInt(kLoggingKey) >= 0; }

    void ToggleLogging() {
        // Writes the opposite of the state just read: a stored 1 becomes -1, and a stored -1
        // becomes 1. The event follows the write, so a listener that reads the state again gets
        // the new one.
        CurrentHost().Preferences().SetInt(kLoggingKey, IsLoggingEnabled() ? -1 : 1);
        _onLoggingStateChange.Invoke();
    }

    Event<> _onLoggingStateChange;
};

void RegisterContent() {
    // The facade stops looking for optional modules once it has the three main ones, so those come last.
    Global<Implementations<ModuleTemplate>>()
        .Add<AppServicesUtilities, RemoteConfigModule, AnalyticsModule, AdsMediationModule, AcquisitionModule>();
    Global<Implementations<ModuleIDHolder, const MorvixIDHolder&>>()
        .Add<GeneralIDHolder, AdsMediationIDHolder, AttributionIDHolder, AdNetworkIDHolder>();
    Global<Implementations<AppServicesManager>>().Add<AppServicesMainManager>();
    Global<Implementations<RemoteConfigSDK>>().Add<HostedRemoteConfigSDK>();
    Global<Implementations<AnalyticsSDK>>().Add<SocialAnalyticsSDK, AppAnalyticsSDK>();
    Global<Implementations<AdsMediationUnit>>().Add<AdNetworkMediationUnit>();
    Global<Implementations<AcquisitionSDK>>().Add<AttributionSDK>();
    Global<Implementations<ConsentLaw>>().Add<GDPRConsentLaw, CCPAConsentLaw>();

    // The template is a builder rather than an asset: it is given a root object and adds the
    // attribution script to it.
    Resources::RegisterTemplate(AttributionObjectScript::kTemplatePath,
                                [](SceneObject& root) { root.AddComponent<AttributionObjectScript>(); });
    ConsentTemplates::Register();

    cheats::RegisterCheatClass<AuthenticationCheats>();
    cheats::RegisterCheatClass<AnalyticsCheats>();
}

void AddSdk(SceneObject& object, MorvixSDKCore::Settings settings) {
    // The settings are taken by value so that the holder can be filled in here; one set by the
    // caller is replaced.
    settings.IDHolder = object.AddComponent<IDHolderManager>();
    object.AddComponent<AppServicesHandler>();
    // Added last, because its settings must already point to the id holder, and they are moved
    // from here.
    object.AddComponent<MorvixSDKCore>(std::move(settings));
}

}  // namespace orbika::sdk
