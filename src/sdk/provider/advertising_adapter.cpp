/*
 * Stands between the framework's advertising interface and the SDK core. Requests come in with an
 * index, which GetAdUnit turns into an ad unit from the id asset before the core is called; the
 * core's callbacks go out again as events with the framework's enum. OnInjected has to register
 * the adapter with the core before any callback can arrive. The one piece of state, _hasReward,
 * links three calls: a show request clears it, a reward sets it, and the closing of the ad reports
 * it.
 */
#include "sdk/provider/advertising_adapter.h"

#include "platform/log.h"
#include "sdk/core/morvix_sdk_core.h"
#include "sdk/ids/id_holders.h"

namespace orbika::sdk {
namespace {

using framework::AdTypeEnum;

AdTypeEnum ConvertEnumToFrameworkApiEnum(AdFormat format) {
    switch (format) {
        case AdFormat::INTER: return AdTypeEnum::Inter;
        case AdFormat::RV: return AdTypeEnum::RV;
        case AdFormat::BANNER: return AdTypeEnum::Banner;
    }
    // A value outside the three formats is passed on as None.
    return AdTypeEnum::None;
}

// A failed lookup gives no unit, for which the ads module takes its default.
AdUnit GetAdUnit(AdFormat format, int index) {
    try {
        // A missing list throws in GetAdUnits, and an index outside the list throws in at(), as
        // index 2 does for a list of two. Both are std::out_of_range and so land in the catch
        // below.
        return MorvixSDKCore::Instance()->GetSettings().IDHolder->GetAdUnits(format).at(index);
    } catch (const std::logic_error& error) {
        Log::Warning("Id holder error: {}", error.what());
        return std::nullopt;
    }
}

// Takes the readiness check as a member pointer, so that interstitials and rewarded videos share
// one rule: a std::logic_error from the core counts as not ready.
bool AskFacade(bool (MorvixSDKCore::*isReady)(const AdUnit&), const AdUnit& adUnit) {
    try {
        return (*MorvixSDKCore::Instance().*isReady)(adUnit);
    } catch (const std::logic_error& error) {
        Log::Error("Get ad reward error: {}", error.what());
        return false;
    }
}

}  // namespace

void AdvertisingAdapter::OnInjected() {
    const Ref<MorvixSDKCore> core = MorvixSDKCore::Instance();
    // Without a core nothing is registered, so neither ad callbacks nor rewards reach this
    // adapter.
    if (!core) return Log::Error("MorvixSDKCore instance is null");

    core->SetBundleCallback(*this);
    for (const std::string& key : _parameters->DelegateList())
        core->AddRewardDelegate(key, {this, &AdvertisingAdapter::RewardHandler});
}

// From the core

bool AdvertisingAdapter::IsInterstitialReady(int index) {
    return AskFacade(&MorvixSDKCore::IsInterstitialReady, GetAdUnit(AdFormat::INTER, index));
}

bool AdvertisingAdapter::IsRewardedVideoReady(int index) {
    return AskFacade(&MorvixSDKCore::IsRewardedVideoReady, GetAdUnit(AdFormat::RV, index));
}

void AdvertisingAdapter::ShowInterstitial(const std::string& placementId, const std::string& impressionTrigger,
                                          int index) {
    // Cleared before the readiness check, so even a request that shows nothing forgets the reward
    // of the ad before it.
    _hasReward = false;
    const AdUnit adUnit = GetAdUnit(AdFormat::INTER, index);
    MorvixSDKCore& core = *MorvixSDKCore::Instance();
    // An ad that is not ready is skipped in silence: the caller gets no result and no event from
    // here.
    if (core.IsInterstitialReady(adUnit)) core.ShowInterstitial(placementId, impressionTrigger, adUnit);
}

void AdvertisingAdapter::ShowRewardedVideo(const std::string& rvPlacement, const std::string& placementId,
                                           const framework::EventParameters& parameters, int index) {
    // A rewarded run goes: false here, true in RewardHandler, then FullscreenAdClosed reports
    // true. If the ad closes with no reward, it reports false.
    _hasReward = false;
    const AdUnit adUnit = GetAdUnit(AdFormat::RV, index);
    MorvixSDKCore& core = *MorvixSDKCore::Instance();
    if (core.IsRewardedVideoReady(adUnit)) core.ShowRewardedVideo(rvPlacement, placementId, parameters, adUnit);
}

void AdvertisingAdapter::ReadyRewardedVideo(const std::string& placementId) {
    MorvixSDKCore::Instance()->ReadyRewardedVideo(placementId);
}

void AdvertisingAdapter::ProposeRewardedVideo(const std::string& placementId, const std::string& opeSource) {
    MorvixSDKCore::Instance()->ProposeRewardedVideo(placementId, opeSource);
}

void AdvertisingAdapter::RefuseRewardedVideo(const std::string& placementId) {
    MorvixSDKCore::Instance()->RefuseRewardedVideo(placementId);
}

void AdvertisingAdapter::CreateBanner(framework::AdBannerPosition position, const std::string& placementId, int index) {
    // The two enums list the same places in the same order.
    const BannerPosition place =
        IsEnumDefined(position) ? static_cast<BannerPosition>(position) : BannerPosition::BOTTOM;
    // With no ad unit for the index, the banner is still asked for, with the default unit.
    MorvixSDKCore::Instance()->CreateBanner(place, placementId, std::nullopt, GetAdUnit(AdFormat::BANNER, index));
}

void AdvertisingAdapter::RemoveBanner(int index) {
    // The unit is looked up by index as in CreateBanner, so pass the index with which the banner
    // was created.
    MorvixSDKCore::Instance()->RemoveBanner(GetAdUnit(AdFormat::BANNER, index));
}

// From the facade

void AdvertisingAdapter::FullscreenAdDisplayed(AdFormat type, const std::string& placementId,
                                               const std::string& origin) {
    OnAdDisplayed.Invoke({ConvertEnumToFrameworkApiEnum(type), placementId, origin});
}

void AdvertisingAdapter::FullscreenAdClosed(AdFormat type) {
    // Reports only a reward that arrived before the closing. The flag stays as it is until the
    // next show request.
    OnFullscreenAdClosed.Invoke(ConvertEnumToFrameworkApiEnum(type), _hasReward);
}

void AdvertisingAdapter::AdClicked(AdFormat type) { OnAdClicked.Invoke(ConvertEnumToFrameworkApiEnum(type)); }

void AdvertisingAdapter::RewardHandler(const RewardParameters& parameters) {
    // Set before the event goes out and whatever the parameters hold, so a reward without
    // parameters still counts when the ad closes.
    _hasReward = true;
    // Empty parameters are sent as none, so listeners have a single form of "no parameters" to
    // handle.
    OnRewardParameters.Invoke(parameters && !parameters->empty() ? parameters : std::nullopt);
}

}  // namespace orbika::sdk
