/*
 * Passes ad requests from the application down to one mediation unit, and the unit's events back
 * up. A show request checks that a unit exists and that its format isn't disabled, then resolves
 * the ad unit name and calls the unit. Events arrive through the IAdsMediationCallbacks overrides
 * and go on to _callbacks, while a reward goes straight to the delegate registered for its
 * placement. OnCreate makes the unit, but only the first ConsentUpdate initialises it, and
 * requests made before that still reach it.
 */
#include "sdk/ads/ads_mediation_module.h"

#include "engine/data/numbers.h"
#include "sdk/core/implementations.h"
#include "sdk/core/morvix_sdk_core.h"

namespace orbika::sdk {

void AdsMediationUnit::Unsubscribe() {
    _callbacks = nullptr;
    MorvixLog::Debug("[Unsubscribe] AdsMediationUnit callback");
}

void AdsMediationModule::OnCreate() {
    // _unit can stay empty, so each method that calls it tests it first.
    _unit = Global<Implementations<AdsMediationUnit>>().CreateFirst(
        "[Ads]", "[Ads] At least one ads mediation SDK detected, number of mediation", "No ads mediation SDK detected");
}

void AdsMediationModule::ConsentUpdate(bool status) {
    ConsentStatut = status;
    if (!_unit) return;

    // Ads load either way; only personalised ones need the gate.
    const bool isPersonalised = MayTrack();
    _unit->UpdateUserConsent(isPersonalised);
    // The holder goes in before Initialize, so that a unit can already read its ad units from
    // _idHolder while it starts.
    _unit->SetIDHolder(Core().GetSettings().IDHolder);
    MorvixLog::Debug("[Ads][Consent] Consent is {}, need init : {}", ToString(status), ToString(!_isInit));
    // Later decisions stop here: they update the unit's consent but don't start it twice.
    if (_isInit) return;
    _unit->Initialize(*this, *this, isPersonalised);
    _isInit = true;
}

void AdsMediationModule::IDFAUpdate(const std::string& idfa) {
    MorvixLog::Debug("[Ads][IDFA] In AdsMediationModule, called IDFAUpdate before ConsentUpdate");
    if (_unit) _unit->UpdateIDFA(idfa);
}

void AdsMediationModule::Unsubscribe() {
    MorvixLog::Debug("[Unsubscribe] Calling from AdsMediationModule");
    if (_unit) _unit->Unsubscribe();
    // The unit got this module as its host, so waits it started here end together with the
    // module's own routines.
    StopAllRoutines();
}

void AdsMediationModule::AddRewardDelegate(const std::string& key, RewardDelegate delegate) {
    MorvixLog::Debug("[Ads] Add {} in RewardDelegate list", key);
    // The key has to equal the rvPlacement of the video, since RewardedVideoReward looks the
    // delegate up by it. The delegate stays registered after a reward.
    _rewardDelegates.Set(key, std::move(delegate));
}

// Requests

bool AdsMediationModule::HasUnitTo(std::string_view action) const {
    if (!_unit) MorvixLog::Warning("[Ads] No Ads Mediation Unit found. Can't {}", action);
    return _unit != nullptr;
}

std::string AdsMediationModule::GetDefaultAdUnit(AdFormat format) const {
    const AdUnitList units = Core().GetSettings().IDHolder->GetAdUnits(format);
    // The first unit in the list is the default: "a" for a list of "a" and "b". An empty list has
    // no front() to read, hence the test.
    return units.empty() ? "" : units.front();
}

std::string AdsMediationModule::FinalAdUnit(AdFormat format, std::string_view label, const AdUnit& adUnit) const {
    // The argument of value_or is evaluated in any case, so the default is looked up even when
    // adUnit is set, and a missing list throws for a named unit too.
    std::string unit = adUnit.value_or(GetDefaultAdUnit(format));
    MorvixLog::Debug("[Ads] Final Ad Unit for {} = {}", label, unit);
    return unit;
}

void AdsMediationModule::ShowInterstitial(const std::string& placementId, const std::string& origin,
                                          const AdUnit& adUnit) {
    if (!HasUnitTo("show interstitial")) return;
    if (Core().GetSettings().DisableInterRequest)
        return MorvixLog::Debug("[Ads] Interstitial request disabled. No Interstitial to display");
    _unit->DisplayInterstitial(placementId, origin, FinalAdUnit(AdFormat::INTER, "Inter", adUnit));
}

void AdsMediationModule::ShowRewardedVideo(const std::string& rvPlacement, const std::string& placementId,
                                           const RewardParameters& parameters, const AdUnit& adUnit) {
    if (!HasUnitTo("show rewarded video")) return;
    if (Core().GetSettings().DisableRewardedRequest)
        return MorvixLog::Debug("[Ads] Rewarded video request disabled. No Rewarded video to display");
    // Stored before the unit is called, so that the parameters are in place even if the reward
    // arrives during the call. Stored by placement, a reward for "shop" can't take what was meant
    // for "bonus".
    _currentRewardedParameters.Set(rvPlacement, parameters);
    _unit->DisplayRewardedVideo(rvPlacement, placementId, FinalAdUnit(AdFormat::RV, "RV", adUnit));
}

void AdsMediationModule::ShowBanner(BannerPosition position, const AdUnit& adUnit) {
    if (!HasUnitTo("show banner")) return;
    if (Core().GetSettings().DisableBannerRequest)
        return MorvixLog::Debug("[Ads] Banner request disabled. No banner to display");
    _unit->DisplayBanner(position, FinalAdUnit(AdFormat::BANNER, "Banner", adUnit));
}

void AdsMediationModule::RemoveBanner(const AdUnit& adUnit) {
    if (!HasUnitTo("remove banner")) return;
    const std::string unit = FinalAdUnit(AdFormat::BANNER, "Banner", adUnit);
    // DisableBannerRequest isn't consulted here, so a banner already shown can still be removed
    // after new ones are disabled.
    if (!_unit->IsBannerCreated(unit)) return MorvixLog::Debug("[Ads] No banner created. RemoveBanner not called");
    MorvixLog::Debug("[Ads] There is a banner created. RemoveBanner called");
    _unit->RemoveBanner(unit);
}

bool AdsMediationModule::IsInterstitialReady(const AdUnit& adUnit) {
    if (!HasUnitTo("check if Inter is ready")) return false;
    const std::string unit = adUnit.value_or(GetDefaultAdUnit(AdFormat::INTER));
    MorvixLog::Debug("[Ads] Checking if Interstitial is ready for ad unit {}", unit);
    // The disable settings play no part in the answer: it can be true while ShowInterstitial would
    // show nothing.
    return _unit->IsInterstitialReady(unit);
}

bool AdsMediationModule::IsRewardedVideoReady(const AdUnit& adUnit) {
    if (!HasUnitTo("check if RV is ready")) return false;
    const std::string unit = adUnit.value_or(GetDefaultAdUnit(AdFormat::RV));
    MorvixLog::Debug("[Ads] Checking if RV is ready for ad unit {}", unit);
    return _unit->IsRewardedVideoReady(unit);
}

// From the unit

bool AdsMediationModule::CanNotify(std::string_view happening) const {
    if (!_callbacks) MorvixLog::Warning("[Ads] IAdsMediationCallback not set. Can't notify the ad {}", happening);
    return static_cast<bool>(_callbacks);
}

void AdsMediationModule::AdDisplayed(AdFormat type, const std::string& placementId, const std::string& origin,
                                     const std::string& rvPlacement) {
    if (!CanNotify("display")) return;
    switch (type) {
        case AdFormat::INTER: _callbacks->FullscreenAdDisplayed(type, placementId, origin, ""); break;
        case AdFormat::RV: _callbacks->FullscreenAdDisplayed(type, placementId, origin, rvPlacement); break;
        case AdFormat::BANNER: _callbacks->BannerDisplayed(); break;
    }
    MorvixLog::Debug("[Ads] AdFormat {} displayed", type);
}

void AdsMediationModule::AdClosed(AdFormat type) {
    if (!CanNotify("closure")) return;
    switch (type) {
        case AdFormat::INTER:
        case AdFormat::RV: _callbacks->FullscreenAdClosed(type); break;
        case AdFormat::BANNER: _callbacks->BannerRemoved(); break;
    }
    MorvixLog::Debug("[Ads] AdFormat {} closed", type);
}

void AdsMediationModule::AdClicked(AdFormat type) {
    if (!CanNotify("click")) return;
    // The type is passed on as it stands, so a number outside the enum is stopped here. INTER, RV
    // and BANNER are 0, 1 and 2; a 3 would be logged but not passed on.
    if (IsEnumDefined(type)) _callbacks->AdClicked(type);
    MorvixLog::Debug("[Ads] AdFormat {} clicked", type);
}

void AdsMediationModule::AdStatusChanged(AdFormat type, bool availability) {
    if (!CanNotify("availability status changes")) return;
    if (type == AdFormat::INTER) _callbacks->InterstitialStatusChanged(availability);
    if (type == AdFormat::RV) _callbacks->RewardedVideoStatusChanged(availability);
    // For banners only the loss of availability is passed on, as a failure to display.
    if (type == AdFormat::BANNER && !availability) _callbacks->BannerFailedToDisplay();
    MorvixLog::Debug("[Ads] Ad availability for {} (changed to {}", type, ToString(availability));
}

void AdsMediationModule::RewardedVideoReward(const std::string& rvPlacement) {
    // Needs no CanNotify, since the reward goes to the delegate and not to _callbacks.
    const RewardDelegate delegate = _rewardDelegates.GetOr(rvPlacement);
    if (!delegate)
        return MorvixLog::Warning("[Ads] RewardDelegates list not set. Can't check RewardDelegate {}", rvPlacement);
    // The parameters are taken out before the delegate runs. A second reward for the placement
    // then gets nullopt, and parameters stored by a delegate that shows the next video aren't
    // wiped afterwards.
    delegate(std::exchange(_currentRewardedParameters[rvPlacement], std::nullopt));
}

}  // namespace orbika::sdk
