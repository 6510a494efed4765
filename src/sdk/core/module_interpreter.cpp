/*
 * Passes requests down to the ads, acquisition and analytics modules, and takes the ads module's
 * reports back through the callback that the constructor registers. A full-screen display or close
 * is first tracked as events, then relayed to the application. Ready and propose reports fill a
 * table with each rewarded placement's id and origin, which later events read, so that one offer
 * can be followed from proposal to end. The stored record of rewarded views and their starting
 * date decides the milestone events. What a display sets for the current placement and
 * interstitial is read again at its close.
 */
#include "sdk/core/module_interpreter.h"

#include "engine/data/numbers.h"
#include "sdk/acquisition/acquisition_module.h"
#include "sdk/ads/ads_mediation_module.h"
#include "sdk/analytics/analytics_module.h"
#include "sdk/core/epoch.h"
#include "sdk/core/morvix_log.h"

namespace orbika::sdk {
namespace {

using framework::EventParameters;

constexpr const char* kRewardedShownEvent = "ad_rewarded_shown";
constexpr const char* kInterstitialShownEvent = "ad_interstitial_shown";
constexpr const char* kBannerShownEvent = "ad_banner_shown";

constexpr const char* kPlacementIdKey = "placement_id";
constexpr const char* kRewardedIdKey = "rv_id";
constexpr const char* kTriggerKey = "impression_trigger";

// SetDataForID looks for the ready prefix in a stored id to decide whether a proposal keeps it, so
// these letters steer the code as well as the reports.
constexpr const char* kReadyPrefix = "R_";
constexpr const char* kProposePrefix = "P_";

// Both are in seconds, the unit of Epoch::SecondsElapsed: 172,800 and 259,200.
constexpr int kTwoDays = 48 * 60 * 60;
constexpr int kThreeDays = 72 * 60 * 60;

}  // namespace

ModuleInterpreter::ModuleInterpreter(Ref<AdsMediationModule> ads, Ref<AcquisitionModule> acquisition,
                                     Ref<AnalyticsModule> analytics)
    : _ads(std::move(ads)), _acquisition(std::move(acquisition)), _analytics(std::move(analytics)) {
    MorvixLog::Debug("[ModuleInterpreter] ModuleInterpreter initialization");
    // The record must be loaded before the callback is registered: a display counts its view in
    // the record and saves it, and a later load would replace what was counted in memory.
    LoadAdsInfos();
    if (_ads) _ads->SetAdsMediationModuleCallback(*this);
}

void ModuleInterpreter::LoadAdsInfos() {
    if (const std::optional<AdsEventInfos> stored = AdsEventInfos::Load()) {
        _infos = *stored;
        MorvixLog::Debug("[Ads] Ads Info loaded");
        MorvixLog::Debug("[Ads] Starting date: {} / RV Seen by user: {}", _infos.StartingDate, _infos.RvShown);
    } else {
        MorvixLog::Debug("[Ads] No Ads Infos found");
        _infos = {.StartingDate = Epoch::Current()};
        // Saved at once so that the next start finds this date. Otherwise a start that saved
        // nothing would leave the 48 and 72 hour windows to begin anew at the next one.
        _infos.Save();
    }
}

void ModuleInterpreter::Unsubscribe() {
    MorvixLog::Debug("[Unsubscribe] Calling from ModuleInterpreter");
    // Dropped first, so that nothing the modules report while they unsubscribe reaches the
    // application.
    _publicCallback = nullptr;
    if (_ads) _ads->Unsubscribe();
    if (_acquisition) _acquisition->Unsubscribe();
    if (_analytics) _analytics->Unsubscribe();
}

// Routing

AdsMediationModule* ModuleInterpreter::AdsFor(std::string_view operation) const {
    if (!_ads) MorvixLog::Error("[Ads] Can't {} : Ads Mediation Module is null", operation);
    return _ads.Get();
}

void ModuleInterpreter::ShowInterstitial(const std::string& placementId, const std::string& origin,
                                         const AdUnit& adUnit) {
    if (auto* ads = AdsFor("ShowIntersitital")) ads->ShowInterstitial(placementId, origin, adUnit);
}

void ModuleInterpreter::ShowRewardedVideo(const std::string& placement, const std::string& placementId,
                                          const RewardParameters& parameters, const AdUnit& adUnit) {
    if (auto* ads = AdsFor("ShowRewardedVideo")) ads->ShowRewardedVideo(placement, placementId, parameters, adUnit);
}

void ModuleInterpreter::SetBannerParams(const std::string& placementId, const std::optional<std::string>& origin) {
    // The keys stay until the next call replaces them, and each banner display sends them again.
    // Without an origin the trigger key is still sent, with a default value.
    _bannerKeys = {{kPlacementIdKey, placementId}, {kTriggerKey, origin ? *origin : framework::EventValue()}};
}

void ModuleInterpreter::ShowBanner(BannerPosition position, const AdUnit& adUnit) {
    if (auto* ads = AdsFor("ShowBanner")) ads->ShowBanner(position, adUnit);
}

void ModuleInterpreter::RemoveBanner(const AdUnit& adUnit) {
    if (auto* ads = AdsFor("remove Banner")) ads->RemoveBanner(adUnit);
}

// Without an ads module the answer is false and nothing is logged, unlike the calls that go
// through AdsFor.
bool ModuleInterpreter::IsInterstitialReady(const AdUnit& adUnit) { return _ads && _ads->IsInterstitialReady(adUnit); }

bool ModuleInterpreter::IsRewardedVideoReady(const AdUnit& adUnit) {
    return _ads && _ads->IsRewardedVideoReady(adUnit);
}

void ModuleInterpreter::AddRewardDelegate(const std::string& key, RewardDelegate delegate) {
    if (auto* ads = AdsFor("AddRewardedDelegate")) ads->AddRewardDelegate(key, std::move(delegate));
}

void ModuleInterpreter::AcquisitionTrackEvent(const std::string& eventName,
                                              const framework::TextParameters& parameters) {
    if (_acquisition) _acquisition->TrackEvent(eventName, parameters);
}

void ModuleInterpreter::AnalyticsTrackEvent(const std::string& eventName, const EventParameters& eventParam,
                                            const std::optional<std::string>& specificNetwork) {
    if (_analytics) _analytics->TrackEvent(eventName, eventParam, specificNetwork);
}

void ModuleInterpreter::Track(const char* eventName, const EventParameters& parameters) {
    AnalyticsTrackEvent(eventName, parameters, std::nullopt);
}

// Rewarded placements

void ModuleInterpreter::ReadyRewardedVideo(const std::string& placementId) {
    SetDataForID(placementId, false);
    // The lookup with at() relies on the call above, which has just entered this placement.
    Track("ad_rewarded_ready",
          {{kPlacementIdKey, placementId}, {kRewardedIdKey, _rvEventIDTable.at(placementId).AdId}});
}

void ModuleInterpreter::ProposeRewardedVideo(const std::string& placementId, const std::string& origin) {
    // Must come before RewardedKeys, which adds the id and origin only for a placement that is in
    // the table.
    SetDataForID(placementId, true, origin);
    EventParameters keys = RewardedKeys(placementId);
    keys.Set("ad_filled", IsRewardedVideoReady(std::nullopt));
    Track("ad_rewarded_propose", keys);
}

void ModuleInterpreter::RefuseRewardedVideo(const std::string& placementId) {
    // A refusal creates no id. For a placement never reported ready or proposed, the event carries
    // the placement and the fill state alone.
    EventParameters keys = RewardedKeys(placementId);
    keys.Set("ad_was_filled", IsRewardedVideoReady(std::nullopt));
    Track("ad_rewarded_refuse", keys);
}

std::optional<AdsEventData> ModuleInterpreter::GetDataForID(const std::string& placementId, bool /*withPrefix*/) const {
    const AdsEventData* data = _rvEventIDTable.TryGet(placementId);
    return data ? std::optional(*data) : std::nullopt;
}

// Gives the placement its current id. A ready report always starts a new one and clears the
// origin. A proposal after it keeps that id, so both events share it: "R_500" proposed from "shop"
// stays "R_500" and takes the origin "shop". A proposal with no ready id before it gets a new "P_"
// id, even if an older "P_" one is there.
void ModuleInterpreter::SetDataForID(const std::string& placementId, bool isFromPropose, const std::string& origin) {
    MorvixLog::Debug("[Analytics] SetTimestampForID, rvEventIDTable : True");
    if (AdsEventData* current = _rvEventIDTable.TryGet(placementId)) {
        if (isFromPropose && current->AdId.starts_with(kReadyPrefix)) {
            // An empty origin leaves the one already stored.
            if (!origin.empty()) current->Origin = origin;
            return;
        }
        const bool hasRemoved = _rvEventIDTable.erase(placementId);
        MorvixLog::Debug("[Analytics] SetTimestampForID, placement_id : {}, hasRemoved old : {}", placementId,
                         ToString(hasRemoved));
    }

    const std::string id = (isFromPropose ? kProposePrefix : kReadyPrefix) + Epoch::NewTimestampId();
    _rvEventIDTable.Set(placementId, {id, origin});
    MorvixLog::Debug("[Analytics] SetTimestampForID, placement_id : {}, new timestamp added : {}, with origin : {}",
                     placementId, id, origin);
}

// Adds to the keys that the caller passes in, and overwrites those of the same name.
EventParameters ModuleInterpreter::RewardedKeys(const std::string& placementId, EventParameters keys) const {
    keys.Set(kPlacementIdKey, placementId);
    if (const AdsEventData* data = _rvEventIDTable.TryGet(placementId)) {
        keys.Set(kRewardedIdKey, data->AdId);
        keys.Set("open_source", data->Origin);
    }
    return keys;
}

// Needs _currentPlacementId to hold a value: the display sets it first, and the close checks it.
EventParameters ModuleInterpreter::InterstitialKeys() const {
    return {{kPlacementIdKey, *_currentPlacementId},
            {"fs_id", _currentInterstitial.AdId},
            {kTriggerKey, _currentInterstitial.Origin}};
}

// Runs once for each rewarded display, after the count has gone up. The 10th view within 48 hours
// sends the first event; a 10th view after 60 hours falls through to the second test, which fails
// because the count is not 15. Views 11 to 14 and 16 to 19 send nothing, and the 20th and 30th
// have no time limit.
void ModuleInterpreter::TrackViewMilestones() {
    const int views = _infos.RvShown;
    if (views >= 10 && views < 20) {
        if (HasSeenWithin(10, kTwoDays)) {
            AcquisitionTrackEvent("10th_rv_first_48h");
        } else if (HasSeenWithin(15, kThreeDays)) {
            AcquisitionTrackEvent("15th_rv_first_72h");
        }
    } else if (views == 20) {
        AcquisitionTrackEvent("20th_rewarded");
    } else if (views == 30) {
        AcquisitionTrackEvent("30th_rewarded");
    }
}

// The count must match exactly, so that a milestone is sent at that view and not again at the
// next. The time limit is inclusive.
bool ModuleInterpreter::HasSeenWithin(int views, int seconds) const {
    const int64_t elapsed = Epoch::SecondsElapsed(_infos.StartingDate);
    MorvixLog::Debug("[Acquisition] Number rewarded seen = {}", _infos.RvShown);
    MorvixLog::Debug("[Acquisition] Number Ads Required = {}", views);
    MorvixLog::Debug("[Acquisition] Seconds since last launched = {}", elapsed);
    MorvixLog::Debug("[Acquisition] TimeDeltaInSeconds : {}", seconds);
    return _infos.RvShown == views && elapsed <= seconds;
}

// From the ads module

IBundlePublicCallback* ModuleInterpreter::Application() const {
    if (!_publicCallback)
        MorvixLog::Warning("[Ads] Can't call IBundlePublicCallback : use SetBundleCallbacks() to get ads callbacks");
    return _publicCallback.Get();
}

void ModuleInterpreter::FullscreenAdDisplayed(AdFormat type, const std::string& placementId, const std::string& origin,
                                              const std::string& rvPlacement) {
    // Set before the events are built, since InterstitialKeys reads it.
    _currentPlacementId = placementId;
    if (type == AdFormat::INTER) {
        _currentInterstitial = {Epoch::NewTimestampId(), origin};
        Track(kInterstitialShownEvent, InterstitialKeys());
        AcquisitionTrackEvent(kInterstitialShownEvent);
    } else if (type == AdFormat::RV) {
        // The sum is made in double, where adding one to the largest int does not overflow.
        _infos.RvShown = ToInt(_infos.RvShown + 1.0);
        Track(kRewardedShownEvent, RewardedKeys(placementId, {{"placement", rvPlacement}}));
        AcquisitionTrackEvent(kRewardedShownEvent);
        TrackViewMilestones();
    }
    // Keeps the new view count for the next start, and comes before the application's own code
    // runs.
    _infos.Save();
    if (auto* application = Application()) application->FullscreenAdDisplayed(type, placementId, origin);
}

void ModuleInterpreter::FullscreenAdClosed(AdFormat type) {
    // A close with no display before it tracks no end event, but the application is still told.
    // The reset below keeps a second close from reporting the same ad twice.
    if (_currentPlacementId) {
        if (type == AdFormat::RV) Track("ad_rewarded_end", RewardedKeys(*_currentPlacementId));
        if (type == AdFormat::INTER) Track("ad_interstitial_end", InterstitialKeys());
        _currentPlacementId.reset();
    }
    if (auto* application = Application()) application->FullscreenAdClosed(type);
}

void ModuleInterpreter::BannerDisplayed() {
    Track(kBannerShownEvent, _bannerKeys);
    AcquisitionTrackEvent(kBannerShownEvent);
    _infos.Save();
    if (auto* application = Application()) application->BannerDisplayed();
}

// From here down, reports are only relayed: no event is tracked and no state changes.
void ModuleInterpreter::BannerRemoved() {
    if (auto* application = Application()) application->BannerRemoved();
}

void ModuleInterpreter::BannerFailedToDisplay() {
    if (auto* application = Application()) application->BannerFailedToDisplay();
}

void ModuleInterpreter::InterstitialStatusChanged(bool availability) {
    if (auto* application = Application()) application->InterstitialStatusChanged(availability);
}

void ModuleInterpreter::RewardedVideoStatusChanged(bool availability) {
    if (auto* application = Application()) application->RewardedVideoStatusChanged(availability);
}

void ModuleInterpreter::AdClicked(AdFormat type) {
    if (auto* application = Application()) application->AdClicked(type);
}

}  // namespace orbika::sdk
