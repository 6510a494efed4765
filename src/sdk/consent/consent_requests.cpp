#include "sdk/consent/consent_requests.h"

#include <fmt/core.h>

#include <optional>

#include "engine/core/world.h"
#include "engine/records/json.h"
#include "engine/routines/routine.h"
#include "platform/encoding.h"
#include "platform/host.h"
#include "platform/network/network.h"
#include "platform/settings.h"
#include "sdk/consent/consent_data.h"
#include "sdk/core/morvix_sdk_core.h"

namespace orbika::sdk {
namespace {

using platform::HttpResponse;

constexpr const char* kLawLookupPath = "/api/games/gdpr_ccpa_test";
constexpr double kLawLookupTimeout = 10;
// An answer such as {"law":"GDPR"} needs a few dozen bytes, so a longer one is no answer and is not read on.
constexpr std::size_t kMostLawAnswerBytes = 1024;

// It holds the key, so it is never logged. Empty when no host is set, and then the request fails at once.
std::string LawLookupUrl() {
    const platform::Settings& settings = CurrentHost().Settings();
    std::string host = settings.ConsentUrl;
    if (host.ends_with('/')) host.pop_back();
    return host.empty() ? "" : host + kLawLookupPath + "?api_key=" + platform::PercentEncode(settings.ConsentApiKey);
}

// Empty when the body names none.
std::string LawIn(const std::string& body) {
    try {
        return Json::Parse(body)["law"].AsString();
    } catch (const JsonError&) {
        return "";
    }
}

// Why an answer gives no law, or nothing when it gives one. The answer's bytes are never quoted: they are the
// outside's, and may be anything.
std::optional<std::string> RefusalOf(const HttpResponse& response, const std::string& law) {
    if (!response.Succeeded()) return response.Error;
    if (law.empty()) return fmt::format("The answer of {} bytes names no law", response.Body.size());
    if (!IsPlainLaw(law)) return fmt::format("The answer's law of {} bytes is not a plain name", law.size());
    return std::nullopt;
}

Routine WaitOutBadConnection(Callback<> action, int duration) {
    co_await WaitSeconds(static_cast<float>(duration));
    MorvixLog::Debug("[WLAN] Waited {}s", duration);
    action();
}

}  // namespace

void IPGeolocationRequest::GeolocateUser(RequestCompletion completion, RequestFailure failure) {
    MorvixLog::Debug("[Consent] IP Geolocation request start...");
    const auto onAnswer = [completion, failure](const HttpResponse& response) {
        const std::string law = response.Succeeded() ? LawIn(response.Body) : "";
        if (const std::optional<std::string> error = RefusalOf(response, law)) {
            MorvixLog::Warning("[Consent] IP Geolocation request failed: {}", *error);
            return failure(*error);
        }
        MorvixLog::Info("[Consent] IP Geolocation request succeed with law: {}", law);
        completion({law});
    };
    const platform::HttpRequest request{
        .Url = LawLookupUrl(), .TimeoutSeconds = kLawLookupTimeout, .MaxBodyBytes = kMostLawAnswerBytes};
    CurrentHost().Network().Send(request, Callback<const HttpResponse&>{this, onAnswer});
}

void WLANPopupHandler::CheckInternetConnection(Callback<> action, int duration) {
    MorvixSDKCore* core = &*MorvixSDKCore::Instance();
    const auto onAnswer = [core, action, duration](const HttpResponse& response) {
        if (response.Succeeded()) {
            MorvixLog::Debug("[WLAN] The Internet connection is fine");
            return action();
        }
        MorvixLog::Debug("[WLAN] Issue with Internet connection -> {}", response.Error);
        core->StartRoutine(WaitOutBadConnection(action, duration));
    };
    CurrentHost().Network().Get(CurrentHost().Settings().ProbeUrl, Callback<const HttpResponse&>{core, onAnswer});
}

}  // namespace orbika::sdk
