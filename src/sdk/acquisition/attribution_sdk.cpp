/*
 * Starts the platform's attribution service and stops it when consent is refused. InitSDK() does
 * not call the service itself: it puts an AttributionObjectScript under the core's object and
 * fills in its fields, and the script's Start() makes the calls. The conversion data comes back to
 * the script, which marks the install as tracked and then looks at consent once more. OptOutSDK()
 * reads that same mark to tell whether it may stop the service yet.
 */
#include "sdk/acquisition/attribution_sdk.h"

#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "platform/services/services.h"
#include "sdk/core/morvix_sdk_core.h"
#include "sdk/core/parameter_text.h"
#include "sdk/ids/id_holders.h"

namespace orbika::sdk {
namespace {

platform::Attribution& AttributionService() { return CurrentHost().Services().Attribution; }

}  // namespace

// Without a holder every id reads as empty text, so callers need no check of their own.
std::string AttributionSDK::ReadId(const char* category, const char* id) const {
    return _idHolder ? _idHolder->GetText(category, id) : "";
}

void AttributionSDK::InitSDK() {
    const std::string appStoreId = ReadId(GeneralIDHolder::kCategory, GeneralIDHolder::kAppStoreId);
    MorvixLog::Debug("[Acquisition] Acquisition Bundle ID iOS = {}", appStoreId);
    MorvixLog::Debug("[Acquisition] Acquisition Bundle ID Android = {}",
                     ReadId(GeneralIDHolder::kCategory, GeneralIDHolder::kAndroidBundleId));
    MorvixLog::Info("[Attribution] Initializing the attribution SDK");

    const Ref<MorvixSDKCore> core = MorvixSDKCore::Instance();
    if (!core) return;
    const Template recipe = Resources::LoadTemplate(AttributionObjectScript::kTemplatePath);
    // A missing template and a template without the script both give null here and end in the same
    // error below.
    const Ref<AttributionObjectScript> script =
        recipe ? Instantiate(recipe, &core->GetObject()).GetComponent<AttributionObjectScript>() : nullptr;
    if (!script)
        return MorvixLog::Error(
            "[Attribution] Attribution -> Could not get AttributionObjectScript to initialize Attribution");

    using Ids = AttributionIDHolder;
    // The fields are filled in right after the object is made, before the script's Start() reads
    // them in its first frame.
    script->DevKey = ReadId(Ids::kCategory, Ids::kKey);
    script->AppID = appStoreId;
    // Settings come as text, and only the exact word "True" switches one on: "true" or "1" leaves
    // it off.
    script->IsDebug = ReadId(Ids::kCategory, Ids::kDebug) == "True";
    // With no holder the conversion data is asked for, unlike the debug mode, which is then off.
    // Its arrival is what makes OnConversionData() set kInstallTrackedKey.
    script->GetConversionData = !_idHolder || ReadId(Ids::kCategory, Ids::kGetConversionData) == "True";
    MorvixLog::Info("[Attribution] Attribution -> Set all value in InitSDK()");
}

// Where a law applies, a refusal stops the service whether or not the install has been counted yet.
void AttributionSDK::OptOutSDK() {
    MorvixLog::Debug("[Attribution] OptOutSDK");
    const bool isTracked = CurrentHost().Preferences().GetInt(kInstallTrackedKey) == 1;
    // The service goes on only if the install is untracked and the core still allows tracking;
    // OnConversionData() then checks consent again when the data arrives. A tracked install is
    // stopped whatever the core says.
    if (!isTracked && MorvixSDKCore::Instance()->MayTrack(AcquisitionModule::kIdentifier)) {
        return MorvixLog::Debug("[Attribution] Install still not tracked, stopSDK not called");
    }
    if (isTracked) {
        MorvixLog::Debug("[Attribution] Install tracked, stopSDK called");
    } else {
        MorvixLog::Debug("[Attribution] Install still not tracked, but no consent: stopSDK called");
    }
    AttributionService().Stop();
}

void AttributionSDK::TrackEvent(const std::string& eventName, const framework::TextParameters& parameters) {
    // This copy is only for the log line. The service gets its own, made from the same pairs.
    framework::EventParameters logged;
    for (const auto& [key, value] : parameters) logged.Set(key, value);
    MorvixLog::Debug("[Attribution][Acquisition] Attribution -> TrackEvent {}{}", eventName, ParameterText(logged));
    AttributionService().SendEvent(eventName, platform::EventParameters(parameters.begin(), parameters.end()));
}

void AttributionObjectScript::Start() {
    // Stays empty when no conversion data is wanted, and Initialize() is then given an empty
    // handler.
    platform::Attribution::ConversionHandler listener;
    if (GetConversionData) listener = Callback<bool, std::string>{this, &AttributionObjectScript::OnConversionData};

    AttributionService().SetDebug(IsDebug);
    // The key, the app id and the listener have to be in place before Start(), or the data could
    // arrive with nobody to hear it.
    AttributionService().Initialize(DevKey, AppID, listener);
    AttributionService().Start();
}

void AttributionObjectScript::OnConversionData(bool received, const std::string& text) {
    AttributionService().WriteLog(received ? "conversion data" : "conversion data failed", text);
    MorvixLog::Debug("[Attribution] didReceiveConversionData, Settings IS_FIRST_LAUNCH here");
    platform::Preferences& preferences = CurrentHost().Preferences();
    // Set for a failed answer as well as a good one, so the next launch no longer counts as the
    // first and waits for a consent update. It is set before the check below, so a refused install
    // is marked too.
    preferences.SetInt(kInstallTrackedKey, 1);

    // The game's wipes delete the preference, but not the consent record.
    const bool isRefused = preferences.GetInt(kAnalyticsConsentKey, 1) != 1 ||
                           !MorvixSDKCore::Instance()->MayTrack(AcquisitionModule::kIdentifier);
    // A missing preference reads as 1, so after a wipe only MayTrack() can refuse. A stored 0
    // refuses even if MayTrack() agrees.
    if (!isRefused) return;
    MorvixLog::Debug("[Attribution] No consent, calling stopSDK()");
    AttributionService().Stop();
}

}  // namespace orbika::sdk
