#pragma once

#include <string>

#include "engine/core/event.h"
#include "framework/services/null_object.h"

namespace orbika::framework {

// The shortest and the longest absence that is rewarded.
struct OfflineRewardData {
    int MinTime = 300;
    int MaxTime = 7200;
};

// How an absence began.
enum class OfflineType { Quit, Hide };

// The contract for a package that rewards absences. The game's offline income goes by IOfflineTimeManager instead.
class IOfflineRewardService {
public:
    virtual ~IOfflineRewardService() = default;

    virtual void SetTimeData(OfflineRewardData timeData, OfflineType timeType) = 0;
    virtual OfflineRewardData QuitTimeData() const = 0;
    virtual OfflineRewardData HideTimeData() const = 0;

    virtual int GetOfflineTimeInSeconds() = 0;
    virtual std::string GetOfflineTimeConverted() = 0;

    virtual bool IsRewardCollected() const = 0;
    virtual void CollectReward() = 0;
    virtual void ResetReward() = 0;

    Event<> OnBackFromOfflineEvent;
    Event<> OnRewardCollectedEvent;
};

class NullOfflineRewardService : public NullObject, public IOfflineRewardService {
public:
    void SetTimeData(OfflineRewardData, OfflineType) override { PrintDebugWarning(); }
    OfflineRewardData QuitTimeData() const override { return {}; }
    OfflineRewardData HideTimeData() const override { return {}; }

    int GetOfflineTimeInSeconds() override { return Neutral<int>(); }
    std::string GetOfflineTimeConverted() override { return Neutral<std::string>(); }

    bool IsRewardCollected() const override { return false; }
    void CollectReward() override { PrintDebugWarning(); }
    void ResetReward() override { PrintDebugWarning(); }
};

}  // namespace orbika::framework
