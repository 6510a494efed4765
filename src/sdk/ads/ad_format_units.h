#pragma once

#include "sdk/ads/delay_requester.h"

namespace orbika::platform {
class AdMediation;
}

namespace orbika::sdk {

// The platform's ad mediation, which the SDK's ad network unit drives.
platform::AdMediation& AdNetwork();

// What every format unit has: the back-off of its format's load requests, whose waits run on the ads module.
class FormatUnit : public Object {
public:
    // Back to loading at once, after a load that worked.
    void ResetDelayer() { _delayerRequester.Reset(); }

protected:
    FormatUnit(Component& host, AdFormat format) : _delayerRequester(host, format) {}

    DelayRequester _delayerRequester;
};

class BannerUnit : public FormatUnit {
public:
    virtual void RequestBanner(BannerPosition position, const std::string& adUnit) = 0;
    virtual void ShowBanner(BannerPosition position, const std::string& adUnit) = 0;
    virtual void DestroyBanner(const std::string& adUnit) = 0;

protected:
    explicit BannerUnit(Component& host) : FormatUnit(host, AdFormat::BANNER) {}
};

class InterstitialUnit : public FormatUnit {
public:
    virtual void RequestInterstitial(const std::string& adUnit) = 0;
    virtual void ShowInterstitial(const std::string& adUnit) = 0;

protected:
    explicit InterstitialUnit(Component& host) : FormatUnit(host, AdFormat::INTER) {}
};

class RewardedVideoUnit : public FormatUnit {
public:
    virtual void RequestRewardedVideo(const std::string& adUnit) = 0;
    virtual void ShowRewardedVideo(const std::string& adUnit) = 0;

protected:
    explicit RewardedVideoUnit(Component& host) : FormatUnit(host, AdFormat::RV) {}
};

// Whether the ad network has an interstitial, or a rewarded video, loaded for the unit.
bool IsAdNetworkReady(AdFormat format, const std::string& adUnit);

// The ad network's banner loads by itself, so it is never requested.
class AdNetworkBannerUnit : public BannerUnit {
public:
    explicit AdNetworkBannerUnit(Component& host) : BannerUnit(host) {}

    void RequestBanner(BannerPosition position, const std::string& adUnit) override;
    void ShowBanner(BannerPosition position, const std::string& adUnit) override;
    // Nothing unless one was shown.
    void DestroyBanner(const std::string& adUnit) override;

private:
    bool _bannerCreating = false;
};

// A request does nothing when the ad is loaded already, or the format is switched off.
class AdNetworkInterUnit : public InterstitialUnit {
public:
    explicit AdNetworkInterUnit(Component& host) : InterstitialUnit(host) {}

    void RequestInterstitial(const std::string& adUnit) override;
    void ShowInterstitial(const std::string& adUnit) override;
};

class AdNetworkRVUnit : public RewardedVideoUnit {
public:
    explicit AdNetworkRVUnit(Component& host) : RewardedVideoUnit(host) {}

    void RequestRewardedVideo(const std::string& adUnit) override;
    void ShowRewardedVideo(const std::string& adUnit) override;
};

}  // namespace orbika::sdk
