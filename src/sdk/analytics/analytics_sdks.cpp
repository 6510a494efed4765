/*
 * Connects the analytics module to two services, the app services' analytics and the social
 * network's. The shared base sends an event at once if its network is available and stores it
 * otherwise; each wrapper sends the stored ones when its start completes with consent. The app
 * wrapper waits for AppServicesHandler to be ready, while the social one starts its own sink and
 * waits for the completion callback. Both record the consent first, because the later steps read
 * it through HasConsent.
 */
#include "sdk/analytics/analytics_sdks.h"

#include "engine/core/world.h"
#include "platform/host.h"
#include "platform/services/services.h"
#include "sdk/core/morvix_log.h"
#include "sdk/core/parameter_text.h"

namespace orbika::sdk {
namespace {

using framework::EventParameters;

// The sinks are looked up through the current host at each use, not cached.
platform::AnalyticsSink& AppSink() { return CurrentHost().Services().AppAnalytics; }
platform::AnalyticsSink& SocialSink() { return CurrentHost().Services().SocialAnalytics; }

// Values of the Kept types stay what they are, and all others become text.
template <class... Kept>
platform::EventParameters Convert(const EventParameters& parameters) {
    platform::EventParameters converted;
    for (const auto& [key, value] : parameters) {
        platform::EventValue& out = converted.emplace_back(key, std::monostate()).second;
        // Tries the Kept types in order and stops at the first that fits. The test is whether As
        // found a value, not what it is, so a kept 0 or false isn't turned into text.
        const bool isKept = ((value.template As<Kept>() && (out = *value.template As<Kept>(), true)) || ...);
        // A missing value keeps the monostate from above, so its key is still sent.
        if (!isKept && !value.IsMissing()) out = value.ToText();
    }
    return converted;
}

void LogSent(const std::string& network, const std::string& eventName, const EventParameters& parameters) {
    // Returns before ParameterText builds a text that wouldn't be logged.
    if (MorvixLog::Level() < MorvixLogLevel::DEBUG) return;
    MorvixLog::Debug("[Analytics] {} -> LogEvent {}{}", network, eventName, ParameterText(parameters));
}

}  // namespace

void AnalyticsSDK::TrackEvent(const std::string& eventName, const EventParameters& eventParam) {
    if (CheckIfAnalyticsAvailable()) return LogEvent(eventName, eventParam);
    MorvixLog::Debug("[Analytics] StoreEvent {} for network {}", eventName, ID());
    _storedEvents.emplace_back(eventName, eventParam);
}

void AnalyticsSDK::TrackStoreEvents() {
    MorvixLog::Debug("[Analytics] Tracking Stored Events for network {}", ID());
    // The exchange empties the list before sending, so a second call can't send the same events
    // again. They go out in the order they were stored.
    for (const auto& [name, parameters] : std::exchange(_storedEvents, {})) LogEvent(name, parameters);
}

void AnalyticsSDK::SetConsent(bool consent) {
    _hasConsent = consent;
    // Drops what was waiting, so that a later consent doesn't send events stored before the
    // refusal.
    if (!consent) _storedEvents.clear();
}

void AnalyticsSDK::Unsubscribe() { MorvixLog::Debug("[Unsubscribe] Calling from AnalyticsSDK"); }

// The app services' analytics

void AppAnalyticsSDK::PreInitialize() { AppSink().SetCollectionEnabled(false); }

void AppAnalyticsSDK::Init(bool consent) {
    SetConsent(consent);
    const Ref<AppServicesHandler> handler = AppServicesHandler::Instance();
    if (!handler) return;

    // Init can run several times, but the handler must get this module only once.
    if (!_isInModuleList) handler->AddModuleToAppServicesList(this);
    _isInModuleList = true;
    // If the services aren't ready yet, AppServicesModuleInitialize finishes the start. On a later
    // decision this line applies the new consent.
    if (handler->IsAppServicesReady()) InitializeAnalytics();
}

void AppAnalyticsSDK::AppServicesModuleInitialize() {
    // Once analytics is ready, a further notice changes nothing; only Init applies consent again.
    if (!_isAnalyticsReady && _isInModuleList) InitializeAnalytics();
}

void AppAnalyticsSDK::InitializeAnalytics() {
    MorvixLog::Info("[Analytics] Initializing app analytics");
    // Set without consent too: ready means that the choice was applied, not that collection is on.
    _isAnalyticsReady = true;
    AppSink().SetCollectionEnabled(HasConsent());
    CurrentHost().Services().CrashReports.SetCollectionEnabled(HasConsent());
    if (!HasConsent()) return MorvixLog::Info("[Analytics] No consent: app analytics and crash reports are off");

    MorvixLog::Debug("[Analytics] App analytics and crash reports are on");
    // Comes after collection is switched on, as the stored events would otherwise meet a sink that
    // is still off.
    TrackStoreEvents();
}

bool AppAnalyticsSDK::CheckIfAnalyticsAvailable() const {
    MorvixLog::Debug("[Analytics] App analytics available: {}", _isAnalyticsReady);
    return _isAnalyticsReady;
}

void AppAnalyticsSDK::LogEvent(const std::string& eventName, const EventParameters& eventParam) {
    LogSent(ID(), eventName, eventParam);
    // Only double and int64_t stay numbers here; a bool becomes text, whereas the social wrapper
    // keeps it.
    AppSink().LogEvent(eventName, Convert<double, int64_t>(eventParam));
}

// The social network's analytics

void SocialAnalyticsSDK::Init(bool consent) {
    SetConsent(consent);
    if (!consent) return MorvixLog::Info("[Analytics] No consent: social analytics is not initialized");

    if (SocialSink().IsInitialized()) {
        MorvixLog::Info("[Analytics] Social analytics is already initialized");
        return SocialSink().ActivateApp();
    }
    MorvixLog::Info("[Analytics] Initializing social analytics");
    // Set before Initialize, so that the handler is in place if the sink hides the game during its
    // start.
    SocialSink().OnHideApp = Callback<bool>{this, &SocialAnalyticsSDK::OnHideApp};
    SocialSink().Initialize(Callback<>{this, &SocialAnalyticsSDK::OnInitComplete});
}

void SocialAnalyticsSDK::OnInitComplete() {
    if (!SocialSink().IsInitialized()) return MorvixLog::Warning("[Analytics] Social analytics failed to initialize");
    MorvixLog::Debug("[Analytics] Social analytics is initialized");
    // Consent may have been withdrawn while the sink was starting, so it is read again here.
    if (!HasConsent()) return;
    SocialSink().ActivateApp();
    TrackStoreEvents();
}

void SocialAnalyticsSDK::OnHideApp(bool isGameShown) {
    MorvixLog::Debug("[Analytics] Social analytics shows the game: {}", isGameShown);
    // Game time stands still while the game is hidden: false gives a scale of 0, true a scale of
    // 1.
    Time::SetScale(isGameShown ? 1 : 0);
}

void SocialAnalyticsSDK::UpdateIDFA(const std::string&) {
    MorvixLog::Debug("[Analytics][IDFA] Social analytics: UpdateIDFA");
}

bool SocialAnalyticsSDK::CheckIfAnalyticsAvailable() const {
    MorvixLog::Debug("[Analytics] Social analytics available: {}", SocialSink().IsInitialized());
    // Asks the sink itself, so events are stored until its start has succeeded.
    return SocialSink().IsInitialized();
}

void SocialAnalyticsSDK::LogEvent(const std::string& eventName, const EventParameters& eventParam) {
    SocialSink().LogEvent(eventName, Convert<bool, int, int64_t, uint64_t, float, double>(eventParam));
    LogSent(ID(), eventName, eventParam);
}

}  // namespace orbika::sdk
