/*
 * Connects the ad network to the ads module: it starts the network, passes consent on, shows ads
 * and turns the network's events into callbacks. Initialize() has to come first, since it makes
 * the format units and stores the callbacks. The network answers through EnableAdNetwork(), and
 * until then a consent status and a banner request are only remembered. After that OnAdEvent()
 * keeps the full-screen formats supplied by requesting a new ad after each close or failure.
 */
#include "sdk/ads/ad_network_mediation_unit.h"

#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "platform/services/services.h"
#include "sdk/analytics/analytics_sdks.h"
#include "sdk/core/morvix_sdk_core.h"
#include "sdk/core/parameter_text.h"

namespace orbika::sdk {
namespace {

// Any kind that is neither interstitial nor rewarded counts as a banner.
AdFormat FormatOf(platform::AdKind kind) {
    if (kind == platform::AdKind::Interstitial) return AdFormat::INTER;
    return kind == platform::AdKind::Rewarded ? AdFormat::RV : AdFormat::BANNER;
}

void GiveConsentToAdNetwork(bool consent) {
    auto& privacy = AdNetwork().Privacy;
    // Only consent given under the CCPA sets the processing options, to their default value. In
    // the other cases the field stays as it was.
    if (consent && MorvixSDKCore::Instance()->GetUserLaw() == "CCPA") {
        MorvixLog::Debug("[ADS] The law is CCPA: setting the audience network's data processing");
        privacy.DataProcessingOptions.emplace();
    }
    privacy.HasUserConsent = consent;
    privacy.IsAgeRestrictedUser = false;
    // The two flags are always opposites: consent gives HasUserConsent true and DoNotSell false, a
    // refusal the reverse.
    privacy.DoNotSell = !consent;
}

// Tells an ad unit that was never set, which is an error, from one whose ad is just not loaded
// yet. Both give false. The operation's name serves only the error text.
bool AskReadiness(AdFormat format, const AdUnit& adUnit, std::string_view operation) {
    if (!adUnit) {
        MorvixLog::Error("[ADS] No Ad Unit set in {}", operation);
        return false;
    }
    const bool isReady = IsAdNetworkReady(format, *adUnit);
    MorvixLog::Info("[ADS] {} {} for ad_unit {}", format, isReady ? "ready" : "not ready", *adUnit);
    return isReady;
}

}  // namespace

// Start-up and consent

void AdNetworkMediationUnit::Initialize(Component& host, IAdsMediationCallbacks& callbacks, bool consentStatus) {
    // Callbacks, units and ad unit lists all come before InitializeSDK(), because the network's
    // handlers use them without a null check.
    _callbacks = callbacks;
    _bannerUnit = std::make_unique<AdNetworkBannerUnit>(host);
    _interstitialUnit = std::make_unique<AdNetworkInterUnit>(host);
    _rewardedVideoUnit = std::make_unique<AdNetworkRVUnit>(host);
    _interstitialAdUnitList = _idHolder->GetAdUnits(AdFormat::INTER);
    _rewardedVideoAdUnitList = _idHolder->GetAdUnits(AdFormat::RV);

    if (!MorvixSDKCore::Instance()->IsATTEnabled()) MorvixLog::Debug("[IDFA] IDFA Tracking not used");
    InitializeSDK();
    // Works whether or not the network has answered by now: before its answer the status is kept
    // for EnableAdNetwork(), after it the status is passed on at once.
    UpdateUserConsent(consentStatus);
}

void AdNetworkMediationUnit::InitializeSDK() {
    // Both handlers are attached before Initialize(), so that no early answer or event is lost.
    AdNetwork().OnInitialized = Callback<>{this, &AdNetworkMediationUnit::EnableAdNetwork};
    AdNetwork().OnAdEvent = Callback<const platform::AdEvent&>{this, &AdNetworkMediationUnit::OnAdEvent};
    // A missing preference counts as 1, that is, as consent. ImpressionSuccessEvent() compares
    // this stored number and does not read the preference again.
    _analyticsConsent = CurrentHost().Preferences().GetInt(kAnalyticsConsentKey, 1);
    AdNetwork().SetKey(_idHolder->GetText(AdNetworkIDHolder::kCategory, AdNetworkIDHolder::kKey));
    AdNetwork().Initialize();
}

void AdNetworkMediationUnit::UpdateUserConsent(bool consentStatus) {
    if (!_isInit) {
        // Only the latest status is kept: a refusal followed by a grant before the network is
        // ready arrives as a grant alone.
        _consentWaitingForInit = consentStatus;
        return;
    }
    GiveConsentToAdNetwork(consentStatus);
    MorvixLog::Info("[ADS] ConsentStatus = {}", ToString(consentStatus));
}

void AdNetworkMediationUnit::EnableAdNetwork() {
    // Set first, so that from here on consent updates and banners go straight to the network.
    _isInit = true;
    // Consent goes to the network before the first requests below, so that no ad is requested
    // without the player's answer if one is waiting.
    if (_consentWaitingForInit) GiveConsentToAdNetwork(*_consentWaitingForInit);
    // These first requests fill the stock. Later ones come from RequestAgain(), as ads are closed
    // or fail.
    for (const std::string& adUnit : _interstitialAdUnitList) _interstitialUnit->RequestInterstitial(adUnit);
    for (const std::string& adUnit : _rewardedVideoAdUnitList) _rewardedVideoUnit->RequestRewardedVideo(adUnit);
    if (_bannerRequested) {
        MorvixLog::Debug("[Ads] Creating the banner that was asked for early");
        _bannerUnit->ShowBanner(_bannerRequested->first, _bannerRequested->second);
    }
}

void AdNetworkMediationUnit::Unsubscribe() {
    AdsMediationUnit::Unsubscribe();
    // The network belongs to the host and may outlive this unit. A handler left in place would
    // call into a destroyed object.
    AdNetwork().OnInitialized = nullptr;
    AdNetwork().OnAdEvent = nullptr;
    MorvixLog::Debug("[Unsubscribe] The ad network's callbacks are unsubscribed");
}

// Showing

void AdNetworkMediationUnit::DisplayInterstitial(const std::string& placementId, const std::string& origin,
                                                 const std::string& adUnit) {
    // The callbacks are stored in the same Initialize() that makes the format units, so this check
    // also covers the unit used below.
    if (!_callbacks) return;
    // The display is reported before the ad is shown, and only if one is loaded.
    // ShowInterstitial() checks readiness itself, so without a loaded ad there is no report and no
    // ad, just log lines.
    if (IsInterstitialReady(adUnit)) _callbacks->AdDisplayed(AdFormat::INTER, placementId, origin, "");
    _interstitialUnit->ShowInterstitial(adUnit);
}

void AdNetworkMediationUnit::DisplayRewardedVideo(const std::string& rvPlacement, const std::string& placementId,
                                                  const std::string& adUnit) {
    if (!_callbacks) return;
    // Kept for the Rewarded event, which does not bring the placement with it. It has to be set
    // before the show, as the reward comes later through OnAdEvent().
    _lastDelegateKey = rvPlacement;
    if (IsRewardedVideoReady(adUnit)) _callbacks->AdDisplayed(AdFormat::RV, placementId, "", rvPlacement);
    _rewardedVideoUnit->ShowRewardedVideo(adUnit);
}

void AdNetworkMediationUnit::DisplayBanner(BannerPosition position, const std::string& adUnit) {
    if (_isInit) return _bannerUnit->ShowBanner(position, adUnit);
    MorvixLog::Info("[Ads] The ad network is not initialized; the banner will be created when it is");
    // Holds a single banner: a second early call replaces the first, and EnableAdNetwork() creates
    // the last one asked for.
    _bannerRequested.emplace(position, adUnit);
}

void AdNetworkMediationUnit::RemoveBanner(const std::string& adUnit) {
    // The unit is null before Initialize(), and there is no banner to remove then.
    if (_bannerUnit) _bannerUnit->DestroyBanner(adUnit);
}

bool AdNetworkMediationUnit::IsInterstitialReady(const AdUnit& adUnit) {
    return AskReadiness(AdFormat::INTER, adUnit, "InterstitialReady");
}

bool AdNetworkMediationUnit::IsRewardedVideoReady(const AdUnit& adUnit) {
    return AskReadiness(AdFormat::RV, adUnit, "RewardedVideoReady");
}

// The network's events

void AdNetworkMediationUnit::OnAdEvent(const platform::AdEvent& event) {
    using enum platform::AdEventType;
    const AdFormat format = FormatOf(event.Kind);
    const std::string& adUnit = event.Info.AdUnit;
    MorvixLog::Debug("[Ads] {} event for AdUnit {} from {}", format, adUnit, event.Info.NetworkName);

    switch (event.Type) {
        case Loaded:
            _callbacks->AdStatusChanged(format, true);
            // A load that worked ends the format's back-off, so the next request goes out without
            // the wait that earlier failures had built up.
            UnitOf(format).ResetDelayer();
            break;
        case LoadFailed:
        case DisplayFailed:
            MorvixLog::Info("[Ads] {} failed for AdUnit {} with code {}", format, adUnit, event.Error.Code);
            MorvixLog::Debug("[Ads] {} ({})", event.Error.Message, event.Error.LoadFailureInfo);
            // A failed load and a failed display are handled alike: the format is reported as
            // unavailable and asked for again. The new request passes through the back-off, which
            // keeps repeated failures from turning into a tight loop.
            _callbacks->AdStatusChanged(format, false);
            RequestAgain(format, adUnit);
            break;
        case Hidden:
        case Collapsed:
            _callbacks->AdClosed(format);
            // A full-screen ad is used up once shown, so the next one is requested as soon as it
            // closes. For a collapsed banner this call does nothing.
            RequestAgain(format, adUnit);
            break;
        case Rewarded:
            MorvixLog::Info("[Ads] Reward received for AdUnit {}", adUnit);
            // Passes on the placement stored by the last DisplayRewardedVideo(), so the reward
            // goes to the video that was asked for last.
            _callbacks->RewardedVideoReward(_lastDelegateKey);
            break;
        case Clicked: _callbacks->AdClicked(format); break;
        case RevenuePaid: ImpressionSuccessEvent(event.Info); break;
        // Nothing to do for Displayed: the display methods have already reported full-screen ads
        // through AdDisplayed.
        case Displayed:
        case Expanded: break;
    }
}

// Valid only after Initialize(), as the pointers are followed without a check. The cast gives both
// branches the common base type; the two sibling classes have no other type in common and the
// expression would not compile.
FormatUnit& AdNetworkMediationUnit::UnitOf(AdFormat format) const {
    if (format == AdFormat::BANNER) return *_bannerUnit;
    return format == AdFormat::RV ? static_cast<FormatUnit&>(*_rewardedVideoUnit) : *_interstitialUnit;
}

// Banners match neither line, so events may call this for any format.
void AdNetworkMediationUnit::RequestAgain(AdFormat format, const std::string& adUnit) {
    if (format == AdFormat::INTER) _interstitialUnit->RequestInterstitial(adUnit);
    if (format == AdFormat::RV) _rewardedVideoUnit->RequestRewardedVideo(adUnit);
}

void AdNetworkMediationUnit::ImpressionSuccessEvent(const platform::AdInfo& info) const {
    using Sink = platform::AnalyticsSink;
    MorvixSDKCore& core = *MorvixSDKCore::Instance();
    const bool isWanted = core.GetSettings().SendImpressionSuccessEvent;
    // Both conditions must hold: with the setting on, a consent of 1 sends the event and a consent
    // of 0 does not. With the setting off nothing is sent whatever the consent, and the log line
    // shows both values.
    if (!isWanted || _analyticsConsent != 1) {
        return MorvixLog::Debug("[Ads] Impression not sent. Setting: {}, consent: {}", ToString(isWanted),
                                _analyticsConsent);
    }

    // One set of parameters serves both the event and the log line, so the log shows just what was
    // sent.
    const framework::EventParameters parameters{{Sink::kAdPlatform, platform::AdMediation::kProviderName},
                                                {Sink::kAdSource, info.NetworkName},
                                                {Sink::kAdUnitName, info.AdUnit},
                                                {Sink::kAdFormat, info.Placement},
                                                {Sink::kValue, info.Revenue},
                                                {Sink::kCurrency, "USD"}};
    core.AnalyticsTrackEvent(Sink::kAdImpression, parameters, AppAnalyticsSDK::kId);
    MorvixLog::Debug("[Ads] Impression sent{}", ParameterText(parameters));
}

}  // namespace orbika::sdk
