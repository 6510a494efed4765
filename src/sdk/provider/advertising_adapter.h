#pragma once

#include "engine/injection/inject.h"
#include "framework/services/advertising.h"
#include "sdk/ads/ad_types.h"

namespace orbika::sdk {

// The keys under which the adapter hears of rewards.
class AdvertisingParameters : public framework::IAdvertisingParameters {
public:
    std::vector<std::string> DelegateList() const override { return Delegates; }

    std::vector<std::string> Delegates{"callback_rv_received"};
};

// Turns the core's calls, which name an ad unit by index, into the facade's, and the facade's callbacks into events.
class AdvertisingAdapter : public Object, public framework::IAdvertisingAdapter, public IBundlePublicCallback {
    void OnInjected() override;

    // From the core
    bool IsInterstitialReady(int index) override;
    bool IsRewardedVideoReady(int index) override;
    void ShowInterstitial(const std::string& placementId, const std::string& impressionTrigger, int index) override;
    void ShowRewardedVideo(const std::string& rvPlacement, const std::string& placementId,
                           const framework::EventParameters& parameters, int index) override;
    void ReadyRewardedVideo(const std::string& placementId) override;
    void ProposeRewardedVideo(const std::string& placementId, const std::string& opeSource) override;
    void RefuseRewardedVideo(const std::string& placementId) override;
    void CreateBanner(framework::AdBannerPosition position, const std::string& placementId, int index) override;
    void RemoveBanner(int index) override;

    // From the facade
    void FullscreenAdDisplayed(AdFormat type, const std::string& placementId, const std::string& origin) override;
    void FullscreenAdClosed(AdFormat type) override;
    void AdClicked(AdFormat type) override;
    void BannerDisplayed() override { OnBannerDisplayed.Invoke(); }
    void BannerRemoved() override { OnBannerRemoved.Invoke(); }
    void BannerFailedToDisplay() override { OnBannerFailedToDisplay.Invoke(); }
    void InterstitialStatusChanged(bool availability) override { OnInterstitialStatusChanged.Invoke(availability); }
    void RewardedVideoStatusChanged(bool availability) override { OnRewardedVideoStatusChanged.Invoke(availability); }
    void RewardHandler(const RewardParameters& parameters);

    Inject<framework::IAdvertisingParameters> _parameters{this};
    // Since the last request to show an ad.
    bool _hasReward = false;
};

}  // namespace orbika::sdk
