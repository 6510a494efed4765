#pragma once

#include "engine/injection/inject.h"
#include "framework/services/analytics.h"
#include "framework/services/sdk_services.h"
#include "platform/log.h"
#include "sdk/app_services/app_services_utilities.h"
#include "sdk/core/morvix_sdk_core.h"
#include "sdk/ids/id_holders.h"

// The small core services, each a thin layer over the facade or one of its modules.
namespace orbika::sdk {

// Passes analytics to the facade, and drops it when there is none.
class AnalyticsAdapter : public Object, public framework::IAnalyticsAdapter {
    void TrackEvent(const std::string& eventName, const framework::EventParameters& eventParameters,
                    const std::optional<std::string>& specificNetwork) override {
        if (const auto core = MorvixSDKCore::Instance())
            core->AnalyticsTrackEvent(eventName, eventParameters, specificNetwork);
    }
    void TrackLevelAchieved(int levelId) override {
        if (const auto core = MorvixSDKCore::Instance()) core->TrackLevelAchieved(levelId);
    }
    void TrackUnitUnlocked(int unitId) override {
        if (const auto core = MorvixSDKCore::Instance()) core->TrackUnitUnlocked(unitId);
    }
    void TrackBonusDisplayed(const std::string& bonusId) override {
        if (const auto core = MorvixSDKCore::Instance()) core->TrackBonusDisplayed(bonusId);
    }
    void TrackBonusClicked(const std::string& bonusId) override {
        if (const auto core = MorvixSDKCore::Instance()) core->TrackBonusClicked(bonusId);
    }
};

// Passes marketing events to the facade. The game sends none of its own, so no installer binds it.
class AcquisitionService : public Object, public framework::Acquisition::IAcquisition {
public:
    void TrackEvent(const std::string& eventName, const framework::TextParameters& parameters) override {
        MorvixSDKCore::Instance()->AcquisitionTrackEvent(eventName, parameters);
    }
};

// Session reporting, for which the SDK has no service: it takes every call in silence.
class AnalyseService : public Object, public framework::IAnalyseService {
    void AppLaunched() override {}
    void CrashTest() override {}
    void BreadcrumbMessage(const std::string&) override {}
    void LogMessage(const std::string&, framework::LogMessageType, const framework::TextParameters&, bool) override {}
    void StartTimer(const std::string&) override {}
    void StopTimer(const std::string&) override {}
    void Login(const std::string&, bool) override {}
    void SetSessionProperties(const std::string&, const std::string&, bool) override {}
};

// Announces that the app services are ready, and then learns the installation id.
class AppServicesUtilitiesService : public Object,
                                    public framework::IUtilitiesCallback,
                                    public IAppServicesUtilitiesCallback {
    std::string InstanceId() const override { return _appServicesId; }

    void OnInjected() override { AppServicesUtilities::Access()->SetAppServicesUtilitiesCallback(*this); }

    void AppServicesInitialize(bool status) override {
        if (!status) return;
        OnUtilitiesInitialized.Invoke();
        AppServicesUtilities::Access()->FetchAppServicesInstanceID();
    }

    void AppServicesInstanceIDFetched(const std::string& id) override {
        _appServicesId = id;
        Log::Info("AppServices id: {}", id);
    }

    std::string _appServicesId;
};

// Sets properties of the player in the app services' analytics.
class UserPropertiesService : public Object, public framework::IUserProperties {
    void SetUserProperties(const std::string& key, const std::string& value) override {
        AppServicesUtilities::Access()->SetUserProperties(key, value);
    }
};

// Opens the game's store page.
class RateService : public Object, public framework::IRateService {
    void ShowRatePopup() override { MorvixSDKUtilities::ShowRatePopup(); }
};

// Starts the SDK's consent decision, and hears of its end.
class UserConsentService : public Object, public framework::IUserConsent, public ConsentLawProtocol {
    void Initialize() override {
        const Ref<MorvixSDKCore> core = MorvixSDKCore::Instance();
        if (!core) return Log::Error("MorvixSDKCore instance is null");
        core->SetProtocol(*this);
    }

    void ConsentLawAccepted() override { OnConsentLawAccepted.Invoke(); }
};

// Signs in through the adapter. Only those who subscribed before `Initialize` hear the result.
class AuthenticationService : public Object, public framework::IAuthenticationService {
    std::string PlayerId() const override { return _adapter->PlayerId(); }

    void Initialize() override {
        _adapter->OnInitialized.Add(OnInitialized);
        _adapter->OnInitializationFailed.Add(OnInitializationFailed);
        _adapter->Initialize();
    }

    Inject<framework::IAuthenticationAdapter> _adapter{this};
};

}  // namespace orbika::sdk
