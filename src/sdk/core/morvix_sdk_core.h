#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "framework/services/sdk_services.h"
#include "sdk/ads/ad_types.h"
#include "sdk/consent/consent_data.h"
#include "sdk/core/morvix_log.h"

namespace orbika {
class Canvas;
}

namespace orbika::sdk {

class AppServicesHandler;
class IDFATrackerFeature;
class InternalIDHolder;
class ModuleInterpreter;
class ModuleTemplate;
class UserConsentFeature;

// The SDK's one door. It outlasts scene loads, creates the modules, and routes each call to the module that serves it.
class MorvixSDKCore : public Component {
public:
    enum class Endpoint { ATTRIBUTION };

    struct Settings {
        Ref<InternalIDHolder> IDHolder;
        MorvixLogLevel LogLevel = MorvixLogLevel::INFOS;
        // For trying the consent flow out.
        bool ForceGrantConsent = false;
        LawBehaviour ForcedLaw = LawBehaviour::DEFAULT;
        // Without it the consent popup brings a canvas of its own.
        Ref<Canvas> GdprCanvas;
        Endpoint CurrentEndpoint = Endpoint::ATTRIBUTION;
        bool SendImpressionSuccessEvent = true;
        bool DisableInterRequest = false;
        bool DisableRewardedRequest = false;
        bool DisableBannerRequest = false;
    };

    explicit MorvixSDKCore(Settings settings);
    ~MorvixSDKCore() override;

    // Unset when there is none.
    static Ref<MorvixSDKCore> Instance();
    const Settings& GetSettings() const { return _settings; }

    // Its parts, from its creation on
    const ModuleInterpreter* Interpreter() const { return _moduleInterpreter.get(); }
    const Ref<AppServicesHandler>& AppServices() const { return _appServicesHandler; }
    const OrderedMap<std::string, Ref<ModuleTemplate>>& OptionalModules() const { return _optionalModules; }
    void DeactivateAllCallbacks();

    // Ads
    void ShowInterstitial(const std::string& placementId, const std::string& impressionTrigger,
                          const AdUnit& adUnit = "");
    void ShowRewardedVideo(const std::string& placement, const std::string& placementId,
                           const RewardParameters& parameters = {}, const AdUnit& adUnit = "");
    void CreateBanner(BannerPosition position, const std::string& placementId,
                      const std::optional<std::string>& impressionTrigger, const AdUnit& adUnit = "");
    void RemoveBanner(const AdUnit& adUnit = "");
    bool IsInterstitialReady(const AdUnit& adUnit = "");
    bool IsRewardedVideoReady(const AdUnit& adUnit = "");
    void AddRewardDelegate(const std::string& key, RewardDelegate delegate);
    void SetBundleCallback(IBundlePublicCallback& callback);

    // The milestones of a rewarded placement
    void ReadyRewardedVideo(const std::string& placementId);
    void ProposeRewardedVideo(const std::string& placementId, const std::string& openSource);
    void RefuseRewardedVideo(const std::string& placementId);

    // Events. Only `std::nullopt` for the network sends one to all of them.
    void AcquisitionTrackEvent(const std::string& eventName, const framework::TextParameters& parameters = {});
    void AnalyticsTrackEvent(const std::string& eventName, const framework::EventParameters& eventParam = {},
                             const std::optional<std::string>& specificNetwork = "");
    void TrackLevelAchieved(int levelId);
    void TrackUnitUnlocked(int unitId);
    void TrackBonusDisplayed(const std::string& bonusId);
    void TrackBonusClicked(const std::string& bonusId);
    void TrackATTShown(const std::string& timestampId);
    void TrackATTClosed(const std::string& timestampId, int consentValue);
    void TrackIsATTEligible(int isEligible);
    void TrackConsentPopupClosed(const std::string& timestampId, int adsKey, int analyticsKey);

    // Consent. Setting the protocol starts the decision.
    void SetProtocol(ConsentLawProtocol& protocol);
    void TriggerOptOut();
    ConsentStatus GetUserStatus() const;
    std::string GetUserLaw() const;
    // The consent gate, which every outside service asks before it starts or sends anything (ConsentData::MayTrack).
    bool MayTrack(const std::string& module) const;
    // This platform has no tracking prompt.
    bool IsIDFAProcessRequired() const { return false; }
    bool IsATTEnabled() const;

private:
    void OnCreate() override;
    void InitializeCore();
    std::vector<Ref<ModuleTemplate>> CreateModules();
    void SelectMainModules(const std::vector<Ref<ModuleTemplate>>& modules);
    // Null before creation, with an error about the operation.
    ModuleInterpreter* Route(std::string_view tag, std::string_view operation) const;
    void Track(std::string_view operation, const char* eventName, const framework::EventParameters& parameters);

    Settings _settings;
    Ref<UserConsentFeature> _userConsentFeature;
    Ref<IDFATrackerFeature> _idfaTrackingFeature;
    Ref<AppServicesHandler> _appServicesHandler;
    std::unique_ptr<ModuleInterpreter> _moduleInterpreter;
    OrderedMap<std::string, Ref<ModuleTemplate>> _optionalModules;
};
ORBIKA_ENUM(MorvixSDKCore::Endpoint, ATTRIBUTION)

}  // namespace orbika::sdk
