#pragma once

#include <string>

#include "engine/data/ordered_map.h"
#include "engine/records/json.h"
#include "framework/services/null_object.h"

namespace orbika::framework {

// The named values that go with an analytics or ad event: `{{"level", 3}, {"source", "shop"}}`.
using EventParameters = OrderedMap<std::string, Json>;

// What the analytics service and the adapter beneath it both offer. Sending never blocks and never fails.
class IAnalyticsOperations {
public:
    virtual ~IAnalyticsOperations() = default;

    // Without a `specificNetwork` every network receives the event.
    virtual void TrackEvent(const std::string& eventName, const EventParameters& eventParameters = {},
                            const std::string& specificNetwork = {}) = 0;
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
    void TrackEvent(const std::string&, const EventParameters& = {}, const std::string& = {}) override {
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
