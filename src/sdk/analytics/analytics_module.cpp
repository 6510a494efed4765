/*
 * Sends events to one or all of the analytics wrappers once consent allows it, and keeps crash
 * reports in step with the same choice. Start applies the consent already on record to crash
 * reports only. ConsentUpdate applies a new decision and then creates and initialises the
 * wrappers, so until the first one the list is empty and the methods that loop over it reach
 * nobody.
 */
#include "sdk/analytics/analytics_module.h"

#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "platform/host.h"
#include "platform/services/services.h"
#include "sdk/core/implementations.h"
#include "sdk/core/morvix_sdk_core.h"

namespace orbika::sdk {

// Crash reports follow the analytics choice. They are off until the gate allows them: from the first frame where the
// record already does, else from the consent update.
void AnalyticsModule::Start() { FollowConsent(); }

void AnalyticsModule::FollowConsent() {
    CurrentHost().Services().CrashReports.SetCollectionEnabled(Core().MayTrack(kIdentifier));
}

void AnalyticsModule::ConsentUpdate(bool status) {
    ConsentStatut = status;
    MorvixLog::Debug("[Analytics][Consent] Consent is {} before module Initialization.", ToString(status));
    FollowConsent();
    Init();
}

// A later decision initialises the same wrappers again; new ones beside them would send every event twice.
void AnalyticsModule::Init() {
    // Filled once and then reused, so a wrapper keeps its stored events and its state from one
    // decision to the next.
    if (_analyticsList.empty()) {
        for (const auto& entry : Global<Implementations<AnalyticsSDK>>().Entries)
            _analyticsList.push_back(entry.Create());
    }
    if (_analyticsList.empty())
        return MorvixLog::Warning("[Analytics] Trying to init analytics with an empty analytics list.");

    for (const auto& network : _analyticsList) {
        MorvixLog::Debug("[Analytics] Init analytics {}", network->ID());
        // The wrappers get the answer of MayTrack, not the raw status. Init runs again at each
        // decision, so a wrapper has to accept repeated calls and a changed answer.
        network->Init(MayTrack());
    }
}

void AnalyticsModule::TrackEvent(const std::string& eventName, const framework::EventParameters& eventParam,
                                 const std::optional<std::string>& specificAnalytics) {
    // Events stopped here are gone: the storing in AnalyticsSDK::TrackEvent only helps those that
    // pass this gate while a network is still starting.
    if (!MayTrack()) return MorvixLog::Debug("[Analytics] Not tracking event {}, no consent for Analytics", eventName);

    MorvixLog::Debug("[Analytics] Tracking event {}", eventName);
    // Tested first because the loop below turns each parameter into text, which would be wasted
    // work at other levels.
    if (MorvixLog::Level() == MorvixLogLevel::DEBUG) {
        std::string text;
        for (const auto& [key, value] : eventParam) text += " (" + key + "," + value.ToText() + ") ";
        MorvixLog::Debug("[Analytics] Event params:{}", text);
    }

    if (specificAnalytics) return TrackOn(*specificAnalytics, eventName, eventParam);
    for (const auto& network : _analyticsList) {
        MorvixLog::Info("[Analytics] Tracking event on analytics {}", network->TypeName());
        network->TrackEvent(eventName, eventParam);
    }
}

// The first wrapper with this id gets the event, and the search ends there. An unknown id gets a
// warning, and the event isn't sent to the other networks instead.
void AnalyticsModule::TrackOn(const std::string& networkId, const std::string& eventName,
                              const framework::EventParameters& eventParam) {
    MorvixLog::Debug("[Analytics] Event have specific analytics: {}", networkId);
    for (const auto& network : _analyticsList) {
        if (network->ID() != networkId) continue;
        MorvixLog::Info("[Analytics] Tracking event on specific analytics {}", network->TypeName());
        return network->TrackEvent(eventName, eventParam);
    }
    MorvixLog::Warning("[Analytics] Didn't find specific analytics {} in the analytics list.", networkId);
}

void AnalyticsModule::IDFAUpdate(const std::string& idfa) {
    MorvixLog::Debug("[Analytics][IDFA] In AnalyticsModule, called IDFAUpdate");
    // Reaches only the wrappers that Init has already created; the id isn't kept here for later
    // ones.
    for (const auto& network : _analyticsList) network->UpdateIDFA(idfa);
}

void AnalyticsModule::Unsubscribe() {
    MorvixLog::Debug("[Unsubscribe] Calling from AnalyticsModule");
    StopAllRoutines();
    for (const auto& network : _analyticsList) network->Unsubscribe();
}

}  // namespace orbika::sdk
