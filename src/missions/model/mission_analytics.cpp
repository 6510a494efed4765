/*
 * Translates mission events into calls of the analytics service, one report per track and event.
 * MissionsService calls it as missions are completed and claimed and as groups are paid. Each
 * method gathers the mission's id, localization key and level, then switches on the track, since a
 * chapter's report names the chapter where those of the day and the week name the mission's type
 * and difficulty. Rewards go out as pairs of name and value.
 */
#include "missions/model/mission_analytics.h"

#include "missions/model/missions_service.h"
#include "sdk/api/mission_analytics.h"
#include "station/api/module_register.h"

namespace orbika::missions {
namespace {

// Keeps the order of the rewards and merges nothing: two rewards of one type stay two pairs. No
// rewards give an empty list.
sdk::MissionRewards PairsOf(const std::vector<RewardData>& rewards) {
    sdk::MissionRewards pairs;
    for (const RewardData& reward : rewards)
        pairs.emplace_back(MissionExtensions::RewardTypeName(reward.Type), reward.Value);
    return pairs;
}

}  // namespace

// Reports 0 while no chapter is set, so the caller has a number in either case.
int MissionAnalyticsProvider::ChapterId() const { return _service.NumberChapter().value_or(0); }

// Uses the level of this moment and the period passed in, where the other two mission reports take
// both from the mission itself.
void MissionAnalyticsProvider::OnMissionStart(AMissionStrategy& mission, ETimePeriodMission period) {
    const std::string id = std::to_string(mission.Id());
    const std::string step = mission.LocalizationKey();
    switch (period) {
        case ETimePeriodMission::Daily:
            _analytics.OnDailyMissionStart(id, MissionExtensions::GetString(mission.GlobalType()), mission.Difficulty(),
                                           step, _level.Level);
            break;
        case ETimePeriodMission::Weekly:
            _analytics.OnWeeklyMissionStart(id, MissionExtensions::GetString(mission.GlobalType()),
                                            mission.Difficulty(), step, _level.Level);
            break;
        case ETimePeriodMission::Chapter: _analytics.OnChapterMissionStart(id, ChapterId(), step, _level.Level); break;
    }
}

void MissionAnalyticsProvider::OnMissionComplete(AMissionStrategy& mission) {
    const std::string id = std::to_string(mission.Id());
    const std::string step = mission.LocalizationKey();
    // The level kept by the mission from its start, not the current one: begun at level 4 and
    // finished at 6, it is reported with 4, which matches its start report.
    const int level = mission.CommandModuleOnStartMission();
    switch (mission.TimePeriodMission) {
        case ETimePeriodMission::Daily:
            _analytics.OnDailyMissionComplete(id, MissionExtensions::GetString(mission.GlobalType()),
                                              mission.Difficulty(), step, level);
            break;
        case ETimePeriodMission::Weekly:
            _analytics.OnWeeklyMissionComplete(id, MissionExtensions::GetString(mission.GlobalType()),
                                               mission.Difficulty(), step, level);
            break;
        case ETimePeriodMission::Chapter: _analytics.OnChapterMissionComplete(id, ChapterId(), step, level); break;
    }
}

void MissionAnalyticsProvider::OnMissionReward(AMissionStrategy& mission) {
    const std::string id = std::to_string(mission.Id());
    const std::string step = mission.LocalizationKey();
    const int level = mission.CommandModuleOnStartMission();
    // Read from the mission after ClaimMissionReward has paid it, so GetReward must still give the
    // rewards once they are claimed.
    const sdk::MissionRewards rewards = PairsOf(mission.GetReward());
    switch (mission.TimePeriodMission) {
        case ETimePeriodMission::Daily:
            _analytics.OnDailyMissionReward(id, MissionExtensions::GetString(mission.GlobalType()),
                                            mission.Difficulty(), step, level, rewards);
            break;
        case ETimePeriodMission::Weekly:
            _analytics.OnWeeklyMissionReward(id, MissionExtensions::GetString(mission.GlobalType()),
                                             mission.Difficulty(), step, level, rewards);
            break;
        case ETimePeriodMission::Chapter:
            _analytics.OnChapterMissionReward(id, ChapterId(), step, level, rewards);
            break;
    }
}

// Serves all three tracks despite its name. A group has no start level of its own here, so the
// current one is sent.
void MissionAnalyticsProvider::OnClaimDailyGroupMissionReward(const IGroupMission& group, int claimedChapter) {
    const sdk::MissionRewards rewards = PairsOf(group.Rewards());
    switch (group.GroupPeriod()) {
        case ETimePeriodMission::Daily: _analytics.OnClaimDailyGroupMissionReward(_level.Level, rewards); break;
        case ETimePeriodMission::Weekly: _analytics.OnClaimWeeklyGroupMissionReward(_level.Level, rewards); break;
        case ETimePeriodMission::Chapter:
            // The caller passes the number because the claim may already have opened the next
            // chapter, and ChapterId() would then name that one.
            _analytics.OnClaimChapterGroupMissionReward(_level.Level, std::to_string(claimedChapter), rewards);
            break;
    }
}

}  // namespace orbika::missions
