#pragma once

#include "missions/api/group_mission.h"
#include "missions/api/mission_strategy.h"

namespace orbika::sdk {
class IMissionAnalyticsServiceProvider;
}

namespace orbika::missions {

class MissionsService;

// Turns mission events into the reports of the three tracks.
class MissionAnalyticsProvider {
public:
    MissionAnalyticsProvider(sdk::IMissionAnalyticsServiceProvider& analytics, MissionsService& service,
                             const station::ICommandModuleLevel& level)
        : _analytics(analytics), _service(service), _level(level) {}

    void OnMissionStart(AMissionStrategy& mission, ETimePeriodMission period);
    void OnMissionComplete(AMissionStrategy& mission);
    void OnMissionReward(AMissionStrategy& mission);
    // Reports the group of any of the three tracks; a chapter group names the chapter that was claimed.
    void OnClaimDailyGroupMissionReward(const IGroupMission& group, int claimedChapter);

private:
    int ChapterId() const;

    sdk::IMissionAnalyticsServiceProvider& _analytics;
    MissionsService& _service;
    const station::ICommandModuleLevel& _level;
};

}  // namespace orbika::missions
