#pragma once

#include "framework/services/sdk_services.h"
#include "sdk/ads/ad_types.h"
#include "sdk/api/ads_event_data.h"
#include "sdk/files/sdk_files.h"

namespace orbika::sdk {

class AcquisitionModule;
class AdsMediationModule;
class AnalyticsModule;

// Stands between the facade and the three main modules, any of which may be missing. It turns what happens to ads into
// analytics and acquisition events, and relays it to the application.
class ModuleInterpreter : public Object, public IAdsMediationModuleCallbacks {
public:
    ModuleInterpreter(Ref<AdsMediationModule> ads, Ref<AcquisitionModule> acquisition, Ref<AnalyticsModule> analytics);

    void SetBundleCallbacks(IBundlePublicCallback& callback) { _publicCallback = callback; }
    void Unsubscribe();

    // Routing
    void ShowInterstitial(const std::string& placementId, const std::string& origin, const AdUnit& adUnit);
    void ShowRewardedVideo(const std::string& placement, const std::string& placementId,
                           const RewardParameters& parameters, const AdUnit& adUnit);
    void SetBannerParams(const std::string& placementId, const std::optional<std::string>& origin);
    void ShowBanner(BannerPosition position, const AdUnit& adUnit);
    void RemoveBanner(const AdUnit& adUnit);
    bool IsInterstitialReady(const AdUnit& adUnit);
    bool IsRewardedVideoReady(const AdUnit& adUnit);
    void AddRewardDelegate(const std::string& key, RewardDelegate delegate);
    void AcquisitionTrackEvent(const std::string& eventName, const framework::TextParameters& parameters = {});
    void AnalyticsTrackEvent(const std::string& eventName, const framework::EventParameters& eventParam,
                             const std::optional<std::string>& specificNetwork);

    // Rewarded placements. Each has a current ad id, which begins with "R_" after a ready report, else with "P_".
    void ReadyRewardedVideo(const std::string& placementId) override;
    void ProposeRewardedVideo(const std::string& placementId, const std::string& origin) override;
    void RefuseRewardedVideo(const std::string& placementId) override;
    std::optional<AdsEventData> GetDataForID(const std::string& placementId, bool withPrefix = false) const;

private:
    // From the ads module
    void FullscreenAdDisplayed(AdFormat type, const std::string& placementId, const std::string& origin,
                               const std::string& rvPlacement) override;
    void FullscreenAdClosed(AdFormat type) override;
    void BannerDisplayed() override;
    void BannerRemoved() override;
    void BannerFailedToDisplay() override;
    void InterstitialStatusChanged(bool availability) override;
    void RewardedVideoStatusChanged(bool availability) override;
    void AdClicked(AdFormat type) override;

    // Each logs why it gives null.
    AdsMediationModule* AdsFor(std::string_view operation) const;
    IBundlePublicCallback* Application() const;

    void LoadAdsInfos();
    void SetDataForID(const std::string& placementId, bool isFromPropose, const std::string& origin = {});
    framework::EventParameters RewardedKeys(const std::string& placementId, framework::EventParameters keys = {}) const;
    framework::EventParameters InterstitialKeys() const;
    void Track(const char* eventName, const framework::EventParameters& parameters);
    void TrackViewMilestones();
    bool HasSeenWithin(int views, int seconds) const;

    Ref<AdsMediationModule> _ads;
    Ref<AcquisitionModule> _acquisition;
    Ref<AnalyticsModule> _analytics;
    Ref<IBundlePublicCallback> _publicCallback;

    AdsEventInfos _infos;
    AdsEventData _currentInterstitial;
    framework::EventParameters _bannerKeys;
    // Of the full-screen ad that is showing.
    std::optional<std::string> _currentPlacementId;
    OrderedMap<std::string, AdsEventData> _rvEventIDTable;
};

}  // namespace orbika::sdk
