#include "sdk/ads/ad_format_units.h"

#include "engine/core/world.h"
#include "platform/host.h"
#include "platform/services/services.h"
#include "sdk/core/morvix_sdk_core.h"

namespace orbika::sdk {
namespace {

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
        default: return BottomCenter;
    }
}

}  // namespace

bool AdNetworkFullscreenUnit::IsReady(AdFormat format, const std::string& adUnit) {
    return CurrentHost().Services().Ads.IsReady(KindOf(format), adUnit);
}

void AdNetworkFullscreenUnit::Request(const std::string& adUnit) {
    const MorvixSDKCore::Settings& settings = MorvixSDKCore::Instance()->GetSettings();
    if (IsRewarded() ? settings.DisableRewardedRequest : settings.DisableInterRequest)
        return MorvixLog::Debug("[Ads] {} request disabled", _format);
    if (IsReady(_format, adUnit)) return;

    const auto load = [this, adUnit] {
        MorvixLog::Info("[Ads] Requesting {} for AdUnit {}", _format, adUnit);
        CurrentHost().Services().Ads.Load(KindOf(_format), adUnit);
    };
    _delayRequester.Ask({this, load});
}

void AdNetworkFullscreenUnit::Show(const std::string& adUnit) {
    MorvixLog::Debug("Trying to display {} for AdUnit {}", IsRewarded() ? "RewardedVideo" : "Interstitial", adUnit);
    if (!IsReady(_format, adUnit)) {
        return MorvixLog::Info(
            "{} AdUnit {}",
            IsRewarded() ? "RewardedVideo not ready to display for" : "Interstitial ad not ready for display with",
            adUnit);
    }
    MorvixLog::Info("Display {} for AdUnit {}", IsRewarded() ? "RewardedVideo" : "interstitial ad", adUnit);
    CurrentHost().Services().Ads.Show(KindOf(_format), adUnit);
}

void AdNetworkBannerUnit::ShowBanner(BannerPosition position, const std::string& adUnit) {
    constexpr std::array<float, 4> kClearWhite{1, 1, 1, 0};
    if (MorvixSDKCore::Instance()->GetSettings().DisableBannerRequest)
        return MorvixLog::Debug("[Ads] BANNER request disabled");

    platform::AdMediation& network = CurrentHost().Services().Ads;
    network.CreateBanner(adUnit, PlaceOf(position));
    network.SetBannerBackground(adUnit, kClearWhite);
    _bannerCreating = true;
    network.ShowBanner(adUnit);
}

void AdNetworkBannerUnit::DestroyBanner(const std::string& adUnit) {
    if (!std::exchange(_bannerCreating, false)) return;
    MorvixLog::Info("Banner destroyed for AdUnit {}", adUnit);
    CurrentHost().Services().Ads.DestroyBanner(adUnit);
}

}  // namespace orbika::sdk
