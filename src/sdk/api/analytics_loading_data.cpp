/*
 * Measures boot times from a movable zero, and keeps the first-launch answer in the preferences as
 * one of three states: no key, 0 or 1.
 */
#include "sdk/api/analytics_loading_data.h"

#include "engine/core/world.h"
#include "platform/host.h"
#include "platform/preferences.h"

namespace orbika::sdk {

constexpr const char* kFirstAppLaunchKey = "Idfv_fid_track_FirstAppLaunch";

double AnalyticsLoadingData::RealtimeSinceStartup() const {
    // With a zero of 2.5, a real time of 10 gives 7.5.
    return static_cast<float>(Time::RealSinceStart()) - LastStartupTime;
}

std::optional<bool> AnalyticsLoadingData::IsFirstLaunch() {
    const platform::Preferences& preferences = CurrentHost().Preferences();
    if (!preferences.HasKey(kFirstAppLaunchKey)) return std::nullopt;
    // The stored number is the reverse of the answer: 0 means a first launch and 1 a later one, so
    // this test and SetFirstLaunch must change together.
    return preferences.GetInt(kFirstAppLaunchKey) == 0;
}

void AnalyticsLoadingData::SetFirstLaunch(std::optional<bool> isFirstLaunch) {
    platform::Preferences& preferences = CurrentHost().Preferences();
    if (isFirstLaunch) {
        preferences.SetInt(kFirstAppLaunchKey, *isFirstLaunch ? 0 : 1);
    } else {
        // Removing the key makes IsFirstLaunch return nothing again, which differs from false.
        preferences.DeleteKey(kFirstAppLaunchKey);
    }
}

}  // namespace orbika::sdk
