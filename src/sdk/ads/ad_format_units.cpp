/*
 * Loads and shows the ad network's banners, interstitials and rewarded videos, one unit class for
 * each format. The two full-screen formats share RequestFullscreen and ShowFullscreen: a request
 * goes through the unit's own back-off, and a show works only with an ad that is already loaded. A
 * banner has no separate load, so ShowBanner creates it and a flag remembers that there is one to
 * destroy.
 */
#include "sdk/ads/ad_format_units.h"

#include "engine/core/world.h"
#include "platform/host.h"
#include "platform/services/services.h"
#include "sdk/core/morvix_sdk_core.h"

namespace orbika::sdk {
namespace {

// Only for the two full-screen formats: BANNER would come out as Interstitial.
platform::AdKind KindOf(AdFormat format) {
    return format == AdFormat::RV ? platform::AdKind::Rewarded : platform::AdKind::Interstitial;
}

platform::BannerPlace PlaceOf(BannerPosition position) {
    using enum platform::BannerPlace;
    switch (position) {
        case BannerPosition::TOP: return TopCenter;
        case BannerPosition::TOPLEFT: return TopLeft;
        case BannerPosition::TOPRIGHT: return TopRight;
        case BannerPosition::CENTER: return Centered;
        case BannerPosition::BOTTOMLEFT: return BottomLeft;
        case BannerPosition::BOTTOMRIGHT: return BottomRight;
        // BOTTOM has no case of its own and ends here, as would any value not listed.
        default: return BottomCenter;
    }
}

// Interstitials and rewarded videos load and show alike. The load waits its turn in the format's back-off.
void RequestFullscreen(Object& unit, DelayRequester& delayer, AdFormat format, bool isDisabled,
                       const std::string& adUnit) {
    if (isDisabled) return MorvixLog::Debug("[Ads] {} request disabled", format);
    // An ad that is already loaded is kept, so asking twice costs no second load. The check is
    // made when the request comes in, not again after the back-off's wait.
    if (IsAdNetworkReady(format, adUnit)) return;

    // Captures copies, because the load may run after a wait, when the caller's string behind the
    // reference may be gone.
    const auto load = [format, adUnit] {
        MorvixLog::Info("[Ads] Requesting {} for AdUnit {}", format, adUnit);
        AdNetwork().Load(KindOf(format), adUnit);
    };
    delayer.Ask({&unit, load});
}

void ShowFullscreen(AdFormat format, const std::string& adUnit) {
    const bool isRewarded = format == AdFormat::RV;
    MorvixLog::Debug("Trying to display {} for AdUnit {}", isRewarded ? "RewardedVideo" : "Interstitial", adUnit);
    // A show without a loaded ad ends in a log line. It neither waits for the ad nor requests one.
    if (!IsAdNetworkReady(format, adUnit)) {
        return MorvixLog::Info(
            "{} AdUnit {}",
            isRewarded ? "RewardedVideo not ready to display for" : "Interstitial ad not ready for display with",
            adUnit);
    }
    MorvixLog::Info("Display {} for AdUnit {}", isRewarded ? "RewardedVideo" : "interstitial ad", adUnit);
    AdNetwork().Show(KindOf(format), adUnit);
}

// Needs a living core, since the instance is used without a check. Settings are read at each call,
// so a changed switch counts from the next request on.
const MorvixSDKCore::Settings& Settings() { return MorvixSDKCore::Instance()->GetSettings(); }

}  // namespace

platform::AdMediation& AdNetwork() { return CurrentHost().Services().Ads; }

bool IsAdNetworkReady(AdFormat format, const std::string& adUnit) {
    return AdNetwork().IsReady(KindOf(format), adUnit);
}

// Banners

void AdNetworkBannerUnit::RequestBanner(BannerPosition /*position*/, const std::string& adUnit) {
    MorvixLog::Info("[Ads] The banner of AdUnit {} loads as it is shown: it is not requested on its own", adUnit);
}

void AdNetworkBannerUnit::ShowBanner(BannerPosition position, const std::string& adUnit) {
    constexpr std::array<float, 4> kClearWhite{1, 1, 1, 0};
    // The request switch also blocks showing, because a banner loads as it is shown.
    if (Settings().DisableBannerRequest) return MorvixLog::Debug("[Ads] BANNER request disabled");

    // The banner has to exist before its background can be set, and the clear background is set
    // before the banner appears.
    AdNetwork().CreateBanner(adUnit, PlaceOf(position));
    AdNetwork().SetBannerBackground(adUnit, kClearWhite);
    _bannerCreating = true;
    AdNetwork().ShowBanner(adUnit);
}

void AdNetworkBannerUnit::DestroyBanner(const std::string& adUnit) {
    // Reads the flag and clears it in one step, so a second call, or one with no show before it,
    // does nothing.
    if (!std::exchange(_bannerCreating, false)) return;
    MorvixLog::Info("Banner destroyed for AdUnit {}", adUnit);
    AdNetwork().DestroyBanner(adUnit);
}

// Interstitials

void AdNetworkInterUnit::RequestInterstitial(const std::string& adUnit) {
    // The back-off belongs to this unit, so failing interstitials do not slow down the rewarded
    // videos.
    RequestFullscreen(*this, _delayerRequester, AdFormat::INTER, Settings().DisableInterRequest, adUnit);
}

void AdNetworkInterUnit::ShowInterstitial(const std::string& adUnit) { ShowFullscreen(AdFormat::INTER, adUnit); }

// Rewarded videos

void AdNetworkRVUnit::RequestRewardedVideo(const std::string& adUnit) {
    // Retries after a failure come through here as well, so the switch stops them along with the
    // first request.
    RequestFullscreen(*this, _delayerRequester, AdFormat::RV, Settings().DisableRewardedRequest, adUnit);
}

void AdNetworkRVUnit::ShowRewardedVideo(const std::string& adUnit) { ShowFullscreen(AdFormat::RV, adUnit); }

}  // namespace orbika::sdk
