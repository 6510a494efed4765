/*
 * Declares three parallel sets of mission reports: start, completion and reward of one mission,
 * and the claim of a group's reward. The method called is what tells the track, since no argument
 * names it. The daily and weekly sets have identical signatures, so calling the wrong one compiles
 * and files the mission under the other track.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace orbika::sdk {

// The type and the amount of each reward.
using MissionRewards = std::vector<std::pair<std::string, double>>;

// Reports the missions of the three tracks.
class IMissionAnalyticsServiceProvider {
public:
    virtual ~IMissionAnalyticsServiceProvider() = default;

    // Daily
    virtual void OnDailyMissionStart(const std::string& missionId, const std::string& typeMission, int difficultLevel,
                                     const std::string& stepName, int commandModuleLevel) = 0;
    // Takes the same five arguments as the start, in the same order.
    virtual void OnDailyMissionComplete(const std::string& missionId, const std::string& typeMission,
                                        int difficultLevel, const std::string& stepName, int commandModuleLevel) = 0;
    // Adds the rewards to those five. An empty list is a valid argument for a mission that paid
    // nothing.
    virtual void OnDailyMissionReward(const std::string& missionId, const std::string& typeMission, int difficultLevel,
                                      const std::string& stepName, int commandModuleLevel,
                                      const MissionRewards& rewards) = 0;
    // Names no mission, because the claim is for the group as a whole.
    virtual void OnClaimDailyGroupMissionReward(int commandModuleLevel, const MissionRewards& rewards) = 0;

    // Weekly
    virtual void OnWeeklyMissionStart(const std::string& missionId, const std::string& typeMission, int difficultLevel,
                                      const std::string& stepName, int commandModuleLevel) = 0;
    // Mirrors the daily completion, so a change to one signature usually belongs in the other too.
    virtual void OnWeeklyMissionComplete(const std::string& missionId, const std::string& typeMission,
                                         int difficultLevel, const std::string& stepName, int commandModuleLevel) = 0;
    // Mirrors the daily reward, with the rewards last.
    virtual void OnWeeklyMissionReward(const std::string& missionId, const std::string& typeMission, int difficultLevel,
                                       const std::string& stepName, int commandModuleLevel,
                                       const MissionRewards& rewards) = 0;
    // As with the daily claim, the level and the rewards are all that is passed.
    virtual void OnClaimWeeklyGroupMissionReward(int commandModuleLevel, const MissionRewards& rewards) = 0;

    // Chapters
    virtual void OnChapterMissionStart(const std::string& missionId, int chapterId, const std::string& stepName,
                                       int commandModuleLevel) = 0;
    // A chapter number takes the place of the mission type and the difficulty, so these calls are
    // one argument shorter than the daily and weekly ones.
    virtual void OnChapterMissionComplete(const std::string& missionId, int chapterId, const std::string& stepName,
                                          int commandModuleLevel) = 0;
    // The rewards belong to this one mission; those of the whole chapter go through the claim
    // below.
    virtual void OnChapterMissionReward(const std::string& missionId, int chapterId, const std::string& stepName,
                                        int commandModuleLevel, const MissionRewards& rewards) = 0;
    // Here the chapter's id is text and comes second, after the level. The reports above take it
    // as an int, so a caller that holds the number must convert it first.
    virtual void OnClaimChapterGroupMissionReward(int level, const std::string& chapterId,
                                                  const MissionRewards& rewards) = 0;
};

}  // namespace orbika::sdk
