/*
 * Binds the SDK's services to the framework's interfaces and supplies the boot steps for consent
 * and signing in. Both steps work alike: they retain themselves, subscribe to the events that end
 * them, start the service, and release the boot when an event arrives. Subscribing has to come
 * before starting, as a result may arrive during the start itself.
 */
#include "sdk/provider/package_installer.h"

#include "engine/core/world.h"
#include "framework/providers/coroutine_provider.h"
#include "platform/host.h"
#include "platform/network/network.h"
#include "sdk/provider/advertising_adapter.h"
#include "sdk/provider/provider_services.h"
#include "sdk/provider/storage_adapters.h"

namespace orbika::sdk {

// Starts the consent decision. For a player who is online and has never answered, it holds the boot until that ends.
class InitializeUserConsentCommand : public Command {
    void Execute() override {
        Retain();
        _routines->StartCoroutine(Decide());
    }

    Routine Decide() {
        constexpr float kDelaySeconds = 1;
        // Real time, so a paused or slowed game clock does not stretch the wait.
        co_await WaitRealSeconds(kDelaySeconds);

        if (IsUnanswered() && CurrentHost().Network().IsOnline()) {
            // A decision without a popup is accepted before it is announced as initialised, so both are heard at once.
            _consent->OnConsentLawAccepted.Add(this, &InitializeUserConsentCommand::ReleaseCommand);
            // Either event may end the step, but this one does so only if the player's status is
            // known by then.
            Global<UserConsentEvents>().UserConsentInitialized.Add(this, &InitializeUserConsentCommand::AcceptLaw);
            _consent->Initialize();
        } else {
            // With an answer on record, or offline, the decision is still started, but the boot
            // does not wait for its end.
            _consent->Initialize();
            Release();
        }
    }

    // False without a core as well. The consent service then only logs an error and raises no
    // event, so waiting for one would hold the boot for good.
    static bool IsUnanswered() {
        const Ref<MorvixSDKCore> core = MorvixSDKCore::Instance();
        return core && core->GetUserStatus() == ConsentStatus::UNKNOWN;
    }

    void AcceptLaw() {
        // While the status is still unknown the step stays retained, and OnConsentLawAccepted ends
        // it later.
        if (!IsUnanswered()) ReleaseCommand();
    }

    void ReleaseCommand() {
        // Both subscriptions go before the release, so when the two events come one after the
        // other, only the first releases the command.
        _consent->OnConsentLawAccepted.RemoveAll(this);
        Global<UserConsentEvents>().UserConsentInitialized.RemoveAll(this);
        Release();
    }

    Inject<framework::IUserConsent> _consent{this};
    Inject<framework::ICoroutineProvider> _routines{this};
};

// Holds the boot until signing in has ended, well or not.
class AuthenticationCommand : public Command {
    void Execute() override {
        Retain();
        // AuthenticationService hands its listeners to the adapter inside Initialize, so one added
        // after that call would miss the result and the boot would stay held.
        _authentication->OnInitialized.Add(this, &AuthenticationCommand::Finish);
        _authentication->OnInitializationFailed.Add(this, &AuthenticationCommand::Finish);
        _authentication->Initialize();
    }

    void Finish() {
        _authentication->OnInitialized.RemoveAll(this);
        _authentication->OnInitializationFailed.RemoveAll(this);
        // A further result after the first finds the command no longer retained and changes
        // nothing.
        if (IsRetained()) Release();
    }

    Inject<framework::IAuthenticationService> _authentication{this};
};

// Consent is listed ahead of signing in. The first entry names IUtilitiesCallback, bound below to
// the service that registers for the app services' callbacks when it is injected.
std::vector<CommandType> MorvixSDKPackageInstaller::BootSequenceCommands() const {
    return CommandTypes<framework::InjectCommand<framework::IUtilitiesCallback>, InitializeUserConsentCommand,
                        AuthenticationCommand>();
}

void MorvixSDKPackageInstaller::MapInjections(Injector& injector) {
    // AuthenticationService itself needs an IAuthenticationAdapter, which is not bound here and
    // has to come from another installer.
    injector.BindSingleton<AuthenticationService, framework::IAuthenticationService>(Scope::Shared);
    // Bound as a finished object; AdvertisingAdapter reads its delegate keys once, in OnInjected,
    // so keys added later are not registered.
    injector.BindValue<framework::IAdvertisingParameters>(std::make_shared<AdvertisingParameters>(), Scope::Shared);
    injector.BindSingleton<AdvertisingAdapter, framework::IAdvertisingAdapter>(Scope::Shared);
    injector.BindSingleton<AnalyticsAdapter, framework::IAnalyticsAdapter>(Scope::Shared);
    injector.BindSingleton<AnalyseService, framework::IAnalyseService>(Scope::Shared);
    injector.BindSingleton<AppServicesUtilitiesService, framework::IUtilitiesCallback>(Scope::Shared);
    injector.BindSingleton<UserPropertiesService, framework::IUserProperties>(Scope::Shared);
    injector.BindSingleton<CloudStorageAdapter, persistence::ICloudStorageAdapter>(Scope::Shared);
    injector.BindSingleton<RemoteConfigAdapter, persistence::IRemoteConfigAdapter>(Scope::Shared);
    injector.BindSingleton<RateService, framework::IRateService>(Scope::Shared);
    injector.BindSingleton<UserConsentService, framework::IUserConsent>(Scope::Shared);
}

}  // namespace orbika::sdk
