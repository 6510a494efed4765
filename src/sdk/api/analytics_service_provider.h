#pragma once

#include <limits>
#include <string>

#include "framework/services/event_value.h"

// Every feature reports what the player does through a narrow interface of its own, a facet. A call sends at most one
// event, later, and never blocks. This file has the facets that belong to no feature.
namespace orbika::sdk {

inline constexpr int kNoDelay = std::numeric_limits<int>::min();

// Sends an event that has no facet.
class IAnalyticsServiceProvider {
public:
    virtual ~IAnalyticsServiceProvider() = default;
    // A positive delay is in milliseconds.
    virtual void SendEvent(const std::string& eventName, framework::EventParameters eventParams,
                           int delay = kNoDelay) = 0;
};

// Reports the ids of a new installation.
class ICommonAnalyticsServiceProvider {
public:
    virtual ~ICommonAnalyticsServiceProvider() = default;
    virtual void OnFirstAppLaunch(const std::string& idfv, const std::string& installationId) = 0;
};

// Reports the times in `AnalyticsLoadingData`.
class ILoadingAnalyticsServiceProvider {
public:
    virtual ~ILoadingAnalyticsServiceProvider() = default;
    virtual void SendLoadingData() = 0;
};

// Reports local notifications.
class IPushNotificationAnalyticsServiceProvider {
public:
    virtual ~IPushNotificationAnalyticsServiceProvider() = default;

    virtual void OnNotificationOpen(const std::string& notifyId, const std::string& id, const std::string& priority,
                                    const std::string& epic, int delay = kNoDelay) = 0;
    virtual void OnNotificationSent(const std::string& notifyId, const std::string& id, const std::string& priority,
                                    const std::string& epic, int delay = kNoDelay) = 0;
};

}  // namespace orbika::sdk
