#pragma once

#include "platform/services/ads.h"
#include "platform/services/analytics.h"
#include "platform/services/app_services.h"
#include "platform/services/haptics.h"
#include "platform/services/notifications.h"
#include "platform/services/store.h"

namespace orbika::platform {

// The outside services, each in its local form, which contacts no one. Handlers are called on the main thread in a
// later Host::Poll, never inside the call. Each service has a Script, through which a test decides how it answers.
struct Services {
    explicit Services(const Surroundings& around)
        : App(around),
          RemoteConfig(around),
          CloudStorage(around),
          AppAnalytics(around, "app"),
          SocialAnalytics(around, "social"),
          CrashReports(around),
          Attribution(around),
          Ads(around),
          Notifications(around),
          Store(around) {}

    AppServices App;
    platform::RemoteConfig RemoteConfig;
    platform::CloudStorage CloudStorage;
    AnalyticsSink AppAnalytics;
    AnalyticsSink SocialAnalytics;
    platform::CrashReports CrashReports;
    platform::Attribution Attribution;
    AdMediation Ads;
    NotificationCenter Notifications;
    platform::Store Store;
    platform::Haptics Haptics;
};

}  // namespace orbika::platform
