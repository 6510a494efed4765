#pragma once

#include <optional>
#include <string>

#include "framework/services/event_value.h"
#include "framework/services/null_object.h"

namespace orbika::framework {

// What the analytics service and the adapter beneath it both offer. Sending never blocks and never fails.
class IAnalyticsOperations {
public:
    virtual ~IAnalyticsOperations() = default;

    // With `std::nullopt` for the network, every network receives the event. The empty text names a network like any
    // other, and none has that name.
    virtual void TrackEvent(const std::string& eventName, const EventParameters& eventParameters = {},
                            const std::optional<std::string>& specificNetwork = "") = 0;
    virtual void TrackLevelAchieved(int levelId) = 0;
    virtual void TrackUnitUnlocked(int unitId) = 0;
    virtual void TrackBonusDisplayed(const std::string& bonusId) = 0;
    virtual void TrackBonusClicked(const std::string& bonusId) = 0;
};

// What features call.
class IAnalyticsService : public IAnalyticsOperations {};
// What the SDK provider implements.
class IAnalyticsAdapter : public IAnalyticsOperations {};

template <class Interface>
class NullAnalytics : public NullObject, public Interface {
public:
    void TrackEvent(const std::string&, const EventParameters& = {}, const std::optional<std::string>& = "") override {
        PrintDebugWarning();
    }
    void TrackLevelAchieved(int) override { PrintDebugWarning(); }
    void TrackUnitUnlocked(int) override { PrintDebugWarning(); }
    void TrackBonusDisplayed(const std::string&) override { PrintDebugWarning(); }
    void TrackBonusClicked(const std::string&) override { PrintDebugWarning(); }
};

class NullAnalyticsService : public NullAnalytics<IAnalyticsService> {};
class NullAnalyticsAdapter : public NullAnalytics<IAnalyticsAdapter> {};

}  // namespace orbika::framework
