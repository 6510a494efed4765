#pragma once

#include "sdk/ads/delay_requester.h"

namespace orbika::sdk {

// Loads and shows the interstitials, or the rewarded videos, of the ad network. Its ad units share one back-off.
class AdNetworkFullscreenUnit : public Object {
public:
    AdNetworkFullscreenUnit(Component& host, AdFormat format) : _format(format), _delayRequester(host, format) {}

    static bool IsReady(AdFormat format, const std::string& adUnit);
    // Does nothing when the ad is loaded already, or the format is switched off.
    void Request(const std::string& adUnit);
    void Show(const std::string& adUnit);
    void ResetDelayer() { _delayRequester.Reset(); }

private:
    bool IsRewarded() const { return _format == AdFormat::RV; }

    AdFormat _format;
    DelayRequester _delayRequester;
};

// Shows the ad network's banner, which loads by itself and so needs no back-off.
class AdNetworkBannerUnit {
public:
    void ShowBanner(BannerPosition position, const std::string& adUnit);
    void DestroyBanner(const std::string& adUnit);

private:
    bool _bannerCreating = false;
};

}  // namespace orbika::sdk
