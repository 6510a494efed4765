/*
 * Starts the SDK and forwards its public calls. OnCreate claims the global instance, then
 * InitializeCore builds the modules, hands the three main ones to a ModuleInterpreter and sets up
 * consent last. Ads and event calls then go through Route, which yields the interpreter or logs an
 * error, while consent calls go to the consent feature. Calls made before start-up has reached the
 * part they need do nothing or return a fallback value.
 */
#include "sdk/core/morvix_sdk_core.h"

#include "engine/scene/scene_object.h"
#include "sdk/acquisition/acquisition_module.h"
#include "sdk/ads/ads_mediation_module.h"
#include "sdk/analytics/analytics_module.h"
#include "sdk/app_services/app_services_handler.h"
#include "sdk/consent/idfa_tracker.h"
#include "sdk/consent/user_consent_feature.h"
#include "sdk/core/implementations.h"
#include "sdk/core/module_interpreter.h"
#include "sdk/ids/package_records.h"

namespace orbika::sdk {

MorvixSDKCore::MorvixSDKCore(Settings settings) : _settings(std::move(settings)) {}
MorvixSDKCore::~MorvixSDKCore() = default;

// Reads the global slot that OnCreate fills; callers get an unset reference until then and have to
// test it.
Ref<MorvixSDKCore> MorvixSDKCore::Instance() { return Global<Ref<MorvixSDKCore>>(); }

// Start-up

void MorvixSDKCore::OnCreate() {
    // A second core, for instance from a scene loaded again, destroys its own scene object and
    // leaves before touching any global state. The first core keeps its modules and its settings,
    // and those of the newcomer are ignored.
    if (Instance()) return GetObject().Destroy();

    // The instance is published before InitializeCore, so code that runs while the modules are
    // being created can already find the core. Its interpreter is still null at that point, so
    // routed calls only log an error.
    Global<Ref<MorvixSDKCore>>() = this;
    GetObject().KeepAcrossScenes();
    // The level has to be set before InitializeCore, whose own messages pass through it. With the
    // default INFOS the version line is written and the Debug lines are dropped.
    MorvixLog::Level() = _settings.LogLevel;
    InitializeCore();
}

void MorvixSDKCore::InitializeCore() {
    MorvixLog::Debug("[Core] Core initialisation");
    MorvixLog::Info("[Core] MorvixSDK Version {} - {}", VersionMediationManager::GetBundleMediationName(),
                    VersionManager::GetBundleVersion());
    MorvixLog::Debug("[Core] Endpoint = {}", _settings.CurrentEndpoint);

    // Before the modules: the remote-config wrapper registers with it as it is created.
    _appServicesHandler = GetObject().GetComponent<AppServicesHandler>();
    // The order matters from here on: SelectMainModules sorts what CreateModules made, and the
    // consent feature comes last because it needs the finished module list.
    const std::vector<Ref<ModuleTemplate>> modules = CreateModules();
    SelectMainModules(modules);
    _idfaTrackingFeature = GetObject().AddComponent<IDFATrackerFeature>();

    std::vector<Ref<ModuleWithConsent>> consentModules;
    for (const Ref<ModuleTemplate>& module : modules) {
        // As yields an unset reference for a module of another type, so only modules that derive
        // from ModuleWithConsent are collected. Main and optional modules are both looked at,
        // since this runs over the whole list.
        if (const auto gated = module.As<ModuleWithConsent>()) consentModules.push_back(gated);
    }
    MorvixLog::Debug("[Core] number of optional module = {}", _optionalModules.size());
    MorvixLog::Debug("[Core] Number of ConsentModule ? {}", consentModules.size());

    _userConsentFeature = GetObject().AddComponent<UserConsentFeature>();
    // Hands over the gated modules with the two settings that can force an outcome. The consent
    // decision itself starts later, when SetProtocol is called.
    _userConsentFeature->InitModuleList(consentModules, _settings.ForceGrantConsent, _settings.ForcedLaw);
}

std::vector<Ref<ModuleTemplate>> MorvixSDKCore::CreateModules() {
    std::vector<Ref<ModuleTemplate>> modules;
    // Each registered implementation gets one module, on a child object of its own named after the
    // full type name. Registering another type is enough for it to be created here.
    for (const auto& entry : Global<Implementations<ModuleTemplate>>().Entries) {
        std::unique_ptr<ModuleTemplate> made = entry.Create();
        // The reference is taken while the unique_ptr still holds the module. After the move
        // below, `made` is empty and the module is reached through this reference only.
        ModuleTemplate& module = *modules.emplace_back(*made);
        SceneObject& object = GetObject().AddChild(std::string(entry.Type.FullName()));
        object.AttachAsleep(std::move(made));
        // The module is attached asleep and woken as a separate step, and it gets its core only
        // after that. Code that a module runs on waking therefore can't count on SetBundleCore
        // having been called.
        object.Wake(module);
        module.SetBundleCore(*this);
    }
    return modules;
}

void MorvixSDKCore::SelectMainModules(const std::vector<Ref<ModuleTemplate>>& modules) {
    Ref<AdsMediationModule> ads;
    Ref<AnalyticsModule> analytics;
    Ref<AcquisitionModule> acquisition;
    for (const Ref<ModuleTemplate>& module : modules) {
        if (ads && analytics && acquisition) break;
        // The tests run in a fixed order and the first match wins: a module that is both an ads
        // and an analytics module counts as ads only. What matches none of the three is kept as
        // optional under its identifier.
        if (module.As<AdsMediationModule>()) {
            ads = module.As<AdsMediationModule>();
        } else if (module.As<AnalyticsModule>()) {
            analytics = module.As<AnalyticsModule>();
        } else if (module.As<AcquisitionModule>()) {
            acquisition = module.As<AcquisitionModule>();
        } else {
            MorvixLog::Debug("[Core] Optional module = {}", module->Identifier());
            MorvixLog::Debug("[Core] Module class = {} ({})", module->GetObject().Name(), module->TypeName());
            _optionalModules.Set(module->Identifier(), module);
        }
    }
    // The interpreter is built even if one of the three kinds was not found, and it then receives
    // an unset reference for that kind. A non-null interpreter thus means that start-up got this
    // far, not that every main module exists.
    _moduleInterpreter = std::make_unique<ModuleInterpreter>(ads, acquisition, analytics);
}

// Stops the core's own routines and then unsubscribes its parts. Each part is tested first, so the
// call also works on a core whose start-up has not created them. The parts themselves stay in
// place.
void MorvixSDKCore::DeactivateAllCallbacks() {
    StopAllRoutines();
    if (_moduleInterpreter) _moduleInterpreter->Unsubscribe();
    if (_userConsentFeature) _userConsentFeature->Unsubscribe();
    if (_appServicesHandler) _appServicesHandler->Unsubscribe();
}

// The common guard of the forwarding methods, which call on only if the result is not null. The
// tag brings its own trailing space: "[Ads] " with "RemoveBanner" logs "[Ads] Can't RemoveBanner :
// ModuleInterpreter is null". The core keeps ownership of the returned pointer.
ModuleInterpreter* MorvixSDKCore::Route(std::string_view tag, std::string_view operation) const {
    if (!_moduleInterpreter) MorvixLog::Error("{}Can't {} : ModuleInterpreter is null", tag, operation);
    return _moduleInterpreter.get();
}

// Ads

void MorvixSDKCore::ShowInterstitial(const std::string& placementId, const std::string& impressionTrigger,
                                     const AdUnit& adUnit) {
    if (auto* to = Route("[Ads] ", "ShowInterstitial")) to->ShowInterstitial(placementId, impressionTrigger, adUnit);
}

void MorvixSDKCore::ShowRewardedVideo(const std::string& placement, const std::string& placementId,
                                      const RewardParameters& parameters, const AdUnit& adUnit) {
    if (auto* to = Route("[Ads] ", "ShowRewardedVideo"))
        to->ShowRewardedVideo(placement, placementId, parameters, adUnit);
}

void MorvixSDKCore::CreateBanner(BannerPosition position, const std::string& placementId,
                                 const std::optional<std::string>& impressionTrigger, const AdUnit& adUnit) {
    if (auto* to = Route("[Ads] ", "ShowBanner")) {
        // The placement and its trigger reach the interpreter separately from the show call, which
        // carries only the position and the ad unit. Keep them first, so that they are in place
        // when the banner is shown.
        to->SetBannerParams(placementId, impressionTrigger);
        to->ShowBanner(position, adUnit);
    }
}

void MorvixSDKCore::RemoveBanner(const AdUnit& adUnit) {
    if (auto* to = Route("[Ads] ", "RemoveBanner")) to->RemoveBanner(adUnit);
}

bool MorvixSDKCore::IsInterstitialReady(const AdUnit& adUnit) {
    // Unlike the calls that go through Route, the readiness checks answer false without logging
    // when there is no interpreter, so they can be polled before start-up.
    return _moduleInterpreter && _moduleInterpreter->IsInterstitialReady(adUnit);
}

bool MorvixSDKCore::IsRewardedVideoReady(const AdUnit& adUnit) {
    return _moduleInterpreter && _moduleInterpreter->IsRewardedVideoReady(adUnit);
}

void MorvixSDKCore::AddRewardDelegate(const std::string& key, RewardDelegate delegate) {
    if (auto* to = Route("[Ads] ", "AddRewardDelegate")) to->AddRewardDelegate(key, std::move(delegate));
}

void MorvixSDKCore::SetBundleCallback(IBundlePublicCallback& callback) {
    if (!_moduleInterpreter) return MorvixLog::Error("[Core] Can't SetBundleCallback : Module Interpreter is null");
    _moduleInterpreter->SetBundleCallbacks(callback);
}

void MorvixSDKCore::ReadyRewardedVideo(const std::string& placementId) {
    if (auto* to = Route("", "ReadyRewardedVideo")) to->ReadyRewardedVideo(placementId);
}

void MorvixSDKCore::ProposeRewardedVideo(const std::string& placementId, const std::string& openSource) {
    if (auto* to = Route("", "ProposeRewardedVideo")) to->ProposeRewardedVideo(placementId, openSource);
}

void MorvixSDKCore::RefuseRewardedVideo(const std::string& placementId) {
    if (auto* to = Route("", "RefuseRewardedVideo")) to->RefuseRewardedVideo(placementId);
}

// Events

void MorvixSDKCore::AcquisitionTrackEvent(const std::string& eventName, const framework::TextParameters& parameters) {
    if (auto* to = Route("[Acquisition] ", "TrackEvent with acquisition"))
        to->AcquisitionTrackEvent(eventName, parameters);
}

void MorvixSDKCore::AnalyticsTrackEvent(const std::string& eventName, const framework::EventParameters& eventParam,
                                        const std::optional<std::string>& specificNetwork) {
    if (auto* to = Route("[Analytics] ", "TrackEvent")) to->AnalyticsTrackEvent(eventName, eventParam, specificNetwork);
}

// Shared path of the fixed events below. Passing std::nullopt sends them to all networks, whereas
// a plain AnalyticsTrackEvent call uses the network it was given. The operation appears only in
// the error text; the networks see the event name.
void MorvixSDKCore::Track(std::string_view operation, const char* eventName,
                          const framework::EventParameters& parameters) {
    if (auto* to = Route("[Analytics] ", operation)) to->AnalyticsTrackEvent(eventName, parameters, std::nullopt);
}

void MorvixSDKCore::TrackLevelAchieved(int levelId) {
    Track("TrackLevelAchieved", "level_achieved", {{"level", levelId}});
}

void MorvixSDKCore::TrackUnitUnlocked(int unitId) { Track("TrackUnitUnlocked", "unit_unlocked", {{"unit", unitId}}); }

void MorvixSDKCore::TrackBonusDisplayed(const std::string& bonusId) {
    Track("TrackBonusDisplayed", "bonus_displayed", {{"bonus", bonusId}});
}

void MorvixSDKCore::TrackBonusClicked(const std::string& bonusId) {
    Track("TrackBonusClicked", "bonus_clicked", {{"bonus", bonusId}});
}

void MorvixSDKCore::TrackATTShown(const std::string& timestampId) {
    Track("TrackATTShown", "popup_open_att", {{"popup_flow_id", timestampId}});
}

void MorvixSDKCore::TrackATTClosed(const std::string& timestampId, int consentValue) {
    Track("TrackATTClosed", "popup_close_att", {{"popup_flow_id", timestampId}, {"consent", consentValue}});
}

void MorvixSDKCore::TrackIsATTEligible(int isEligible) {
    Track("TrackIsATTEligible", "is_att_elligible", {{"is_att_elligible", isEligible}});
}

void MorvixSDKCore::TrackConsentPopupClosed(const std::string& timestampId, int adsKey, int analyticsKey) {
    Track("TrackConsentPopupClosed", "popup_close_gdpr",
          {{"popup_flow_id", timestampId}, {"personalized_ads", adsKey}, {"support_and_analysis", analyticsKey}});
}

// Consent

void MorvixSDKCore::SetProtocol(ConsentLawProtocol& protocol) {
    if (!_userConsentFeature) return MorvixLog::Error("[Core][Consent] Can't SetProtocol : UserConsentFeature is null");
    _userConsentFeature->SetProtocol(protocol);
}

void MorvixSDKCore::TriggerOptOut() {
    if (!_userConsentFeature) return MorvixLog::Error("[Core][IDFA] Can't OptOut : UserConsentFeature is null");
    _userConsentFeature->TriggerOptOutPopup();
}

ConsentStatus MorvixSDKCore::GetUserStatus() const {
    // Without a consent feature the status falls back to OPTIN and the law to an empty text.
    // Neither tells whether tracking is allowed; ask MayTrack for that.
    return _userConsentFeature ? _userConsentFeature->UserData().Status : ConsentStatus::OPTIN;
}

std::string MorvixSDKCore::GetUserLaw() const {
    return _userConsentFeature ? _userConsentFeature->UserData().ApplicableLaw : "";
}

bool MorvixSDKCore::MayTrack(const std::string& module) const {
    // Before the consent feature exists the answer is false, so the gate starts closed for every
    // module.
    return _userConsentFeature && _userConsentFeature->UserData().MayTrack(module);
}

// Both have to agree: the module's own flag and the core's gate for its identifier. The flag is
// tested first, so a module without it never asks the core.
bool ModuleWithConsent::MayTrack() const { return ConsentStatut && Core().MayTrack(Identifier()); }

bool MorvixSDKCore::IsATTEnabled() const {
    if (_idfaTrackingFeature) return _idfaTrackingFeature->IsATTRequired();
    MorvixLog::Error("[Core][IDFA] idfaTrackingFeature not found");
    return false;
}

std::optional<AdsEventData> MorvixSDKCoreExtensions::GetAdsDataForID(const std::string& placementId, bool withPrefix) {
    const Ref<MorvixSDKCore> core = MorvixSDKCore::Instance();
    return core ? core->Interpreter()->GetDataForID(placementId, withPrefix) : std::nullopt;
}

}  // namespace orbika::sdk
