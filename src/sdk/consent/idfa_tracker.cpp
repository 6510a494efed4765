/*
 * Records once whether the player could see a tracking prompt, then answers the identifier step
 * with fixed values, as this platform has no prompt. SetIDFAInternal has to come before
 * EnableIDFATracking, which calls straight through the stored handler.
 */
#include "sdk/consent/idfa_tracker.h"

#include "engine/core/world.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "sdk/core/morvix_sdk_core.h"

namespace orbika::sdk {

void IDFATrackerFeature::SetIDFAInternal(IIDFAInternal& handler) {
    RecordEligibility();
    _handler = handler;
}

// The stored flag limits this to the first call per set of preferences; later calls only log.
void IDFATrackerFeature::RecordEligibility() const {
    constexpr const char* kRecordedKey = "ATT_FIRSTLAUNCH";
    platform::Preferences& preferences = CurrentHost().Preferences();
    if (preferences.GetInt(kRecordedKey) != 0)
        return MorvixLog::Debug("[IDFA] Not first launch. Not tracking if att eligible");

    MorvixLog::Debug("[IDFA] Checking first launch if att eligible user");
    const auto status = ParseEnum<AuthorizationStatus>(preferences.GetString(kAuthorizationStatusKey));
    // IsATTRequired returns false here, so the result is 0 whatever status is stored, even
    // AUTHORIZED.
    const int isEligible = status != AuthorizationStatus::LIMITED_AD_TRAFFIC && IsATTRequired() ? 1 : 0;
    preferences.SetInt(kRecordedKey, 1);
    preferences.SetInt("is_att_elligible", isEligible);
    MorvixSDKCore::Instance()->TrackIsATTEligible(isEligible);
}

void IDFATrackerFeature::EnableIDFATracking() {
    MorvixLog::Debug("[IDFA] EnableIDFATracking = False");
    MorvixLog::Debug("[IDFA] Not iOS, going into callback");
    _handler->AuthorizationReceived(IDFATrackerFramework::GetAuthorizationStatus(), GetIDFA());
}

bool IDFATrackerFeature::IsATTRequired() const {
    MorvixLog::Debug("[IDFA] not an iOS Device");
    return false;
}

}  // namespace orbika::sdk
