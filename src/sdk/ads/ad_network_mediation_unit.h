#pragma once

#include "sdk/ads/ad_format_units.h"
#include "sdk/ads/ads_mediation_module.h"

namespace orbika::platform {
struct AdEvent;
struct AdInfo;
}  // namespace orbika::platform

namespace orbika::sdk {

// Puts the ads module on the platform's ad mediation, and keeps every full-screen ad unit loaded.
class AdNetworkMediationUnit : public AdsMediationUnit {
    void Initialize(Component& host, IAdsMediationCallbacks& callbacks, bool consentStatus) override;
    void UpdateUserConsent(bool consentStatus) override;
    void Unsubscribe() override;

    void DisplayInterstitial(const std::string& placementId, const std::string& origin,
                             const std::string& adUnit) override;
    void DisplayRewardedVideo(const std::string& rvPlacement, const std::string& placementId,
                              const std::string& adUnit) override;
    void DisplayBanner(BannerPosition position, const std::string& adUnit) override;
    void RemoveBanner(const std::string& adUnit) override;
    bool IsInterstitialReady(const AdUnit& adUnit) override;
    bool IsRewardedVideoReady(const AdUnit& adUnit) override;
    // The banner unit decides whether there is one to remove.
    bool IsBannerCreated(const std::string&) override { return true; }

    void InitializeSDK();
    void EnableAdNetwork();
    void OnAdEvent(const platform::AdEvent& event);
    // Banners are not requested again.
    void RequestAgain(AdFormat format, const std::string& adUnit);
    void ImpressionSuccessEvent(const platform::AdInfo& info) const;
    FormatUnit& UnitOf(AdFormat format) const;

    // Made by Initialize.
    std::unique_ptr<BannerUnit> _bannerUnit;
    std::unique_ptr<InterstitialUnit> _interstitialUnit;
    std::unique_ptr<RewardedVideoUnit> _rewardedVideoUnit;
    AdUnitList _interstitialAdUnitList;
    AdUnitList _rewardedVideoAdUnitList;

    // The placement of the last rewarded video, which any reward goes to.
    std::string _lastDelegateKey;
    // The preference as it was when the network was started.
    int _analyticsConsent = 0;

    // Until the network has started, the latest consent and banner wait.
    bool _isInit = false;
    std::optional<bool> _consentWaitingForInit;
    std::optional<std::pair<BannerPosition, std::string>> _bannerRequested;
};

}  // namespace orbika::sdk
