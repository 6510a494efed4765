/*
 * Reports the player's progress through expeditions, capsules, missions and tutorials. Each class
 * has small builders for the keys that its events share, and a callback joins their result with
 * its own details before calling SendEvent. Rewards are flattened into numbered keys by RewardKeys
 * and joined last. No class keeps state, and command levels here come from the caller and not from
 * the shared data.
 */
#pragma once

#include "engine/data/strings.h"
#include "sdk/api/expedition_analytics.h"
#include "sdk/api/mission_analytics.h"
#include "sdk/api/tutorial_analytics.h"
#include "sdk/events/event_facet.h"

namespace orbika::sdk {

// The events of expeditions and the space capsule.
class ExpeditionEvents : public EventFacet,
                         public IExpeditionAnalyticsServiceProvider,
                         public ICapsuleAnalyticsServiceProvider {
    void OnExpeditionMissionOpen(Str id, Str name, int commandModuleLevel, bool isMandatory) override {
        // The command level is the only detail of this event. About adds the id, the name and the
        // type around it.
        SendEvent("expedition_mission_open", About(id, name, {{kCommandLevel, commandModuleLevel}}, isMandatory));
    }

    void OnExpeditionMissionAssignCrew(Str id, Str name, Str moduleIdPrior, Str crewID, int rank, int level, Str rarity,
                                       int numbersOfCrew, bool minimumReqReached, int successRate,
                                       bool isMandatory) override {
        // These three describe the party as a whole, while Member describes the one person being
        // assigned.
        const Parameters party{
            {"nb_crew", numbersOfCrew}, {"minimum_req_reached", minimumReqReached}, {"success_rate", successRate}};
        // Two joins build the event: first the member with the party, then About puts the
        // expedition around them. The key sets do not overlap, so no value is replaced on the way.
        const Parameters details = Joined(Member(moduleIdPrior, crewID, rank, level, rarity), party);
        SendEvent("expedition_mission_assign_crew", About(id, name, details, isMandatory));
    }

    void OnExpeditionMissionReplaceCrew(Str id, Str name, Str moduleIdPrior, Str crewID, int rank, int level,
                                        Str rarity, bool minimumReqReached, int successRate,
                                        bool isMandatory) override {
        // A replacement has no crew count among its arguments, so "nb_crew" is missing here,
        // unlike in the assignment event.
        const Parameters party{{"minimum_req_reached", minimumReqReached}, {"success_rate", successRate}};
        const Parameters details = Joined(Member(moduleIdPrior, crewID, rank, level, rarity), party);
        SendEvent("expedition_mission_replace_crew", About(id, name, details, isMandatory));
    }

    void OnExpeditionLaunch(Str id, Str name, int waitTime, double costSc, double balanceSc, double costHc,
                            double balanceHc, int commandModuleLevel, bool isMandatory) override {
        // Costs and balances are sent for both currencies, even when one of the costs is zero. The
        // wait time is passed on without converting its unit.
        const Parameters details{{"wait_time", waitTime},   {"cost_of_expedition_sc", costSc},
                                 {"balance_sc", balanceSc}, {"cost_of_expedition_hc", costHc},
                                 {"balance_hc", balanceHc}, {kCommandLevel, commandModuleLevel}};
        SendEvent("expedition_launch", About(id, name, details, isMandatory));
    }

    void OnExpeditionComplete(Str id, Str name, int completionTime, bool result, ESpeedUpType speedUp,
                              int commandModuleLevel, bool isMandatory) override {
        // The skip flag is derived from the speed-up type, so the two cannot contradict each
        // other: Hard gives true with "hc", and None gives false with "none".
        const Parameters details{{"completion_time", completionTime},
                                 {"expedition_result", result},
                                 {"is_time_skipped", speedUp != ESpeedUpType::None},
                                 {"speed_up_type", SpeedUpText(speedUp)},
                                 {kCommandLevel, commandModuleLevel}};
        SendEvent("expedition_complete", About(id, name, details, isMandatory));
    }

    void OnExpeditionClaim(Str id, Str name, int completionTime, bool result, ESpeedUpType speedUp,
                           const ExpeditionRewards& rewards, int commandModuleLevel, bool isMandatory) override {
        const Parameters details{{"completion_time", completionTime},
                                 {"expedition_result", result},
                                 {"speed_up_type", SpeedUpText(speedUp)},
                                 {"is_time_skipped", speedUp != ESpeedUpType::None},
                                 {kCommandLevel, commandModuleLevel}};
        // The rewards are numbered from 1 in the order of the container. Two of them add
        // reward_1_type, reward_1_amount, reward_2_type and reward_2_amount, and an empty
        // container adds nothing.
        SendEvent("expedition_claim", Joined(About(id, name, details, isMandatory), RewardKeys(rewards)));
    }

    void OnCapsuleOpened(Str numberCapsule) override {
        // The capsule number is a text and is sent as it comes.
        SendEvent("capsule_opened", {{"capsule_number", numberCapsule}});
    }

    // Puts the id and name of the expedition before the details and its type after them. All the
    // expedition events go through here, so a change to these three keys affects each of them.
    static Parameters About(Str id, Str name, const Parameters& details, bool isMandatory) {
        Parameters parameters = Joined({{"expedition_id", id}, {"expedition_name", name}}, details);
        // Set after the join. The flag is sent as a word: true gives "Mandatory" and false gives
        // "Optional".
        parameters.Set("expedition_type", isMandatory ? "Mandatory" : "Optional");
        return parameters;
    }

    // The module id is the one named as prior, so it has a key of its own and not "module_id".
    // Rank and level are sent as ints.
    static Parameters Member(Str moduleIdPrior, Str crewID, int rank, int level, Str rarity) {
        return {{"module_id_prior", moduleIdPrior},
                {"crew_id", crewID},
                {"rank", rank},
                {"level", level},
                {"rarity", rarity}};
    }

    // Returns an EventValue and not a string, so that it can also return a value without any text.
    static framework::EventValue SpeedUpText(ESpeedUpType type) {
        switch (type) {
            case ESpeedUpType::None: return "none";
            case ESpeedUpType::Hard: return "hc";
            case ESpeedUpType::RewardVideo: return "rv";
        }
        // Reached when the type matches none of the cases. The switch has no default, which lets
        // compilers warn when an enumerator is not handled.
        return {};
    }
};

// The events of the daily, weekly and chapter missions.
class MissionEvents : public EventFacet, public IMissionAnalyticsServiceProvider {
    // Daily
    void OnDailyMissionStart(Str id, Str type, int difficulty, Str stepName, int level) override {
        // Start and completion send the same five keys and differ only in the event name.
        SendEvent("daily_mission_start", Timed(id, type, difficulty, stepName, level));
    }
    void OnDailyMissionComplete(Str id, Str type, int difficulty, Str stepName, int level) override {
        SendEvent("daily_mission_complete", Timed(id, type, difficulty, stepName, level));
    }
    void OnDailyMissionReward(Str id, Str type, int difficulty, Str stepName, int level,
                              const MissionRewards& rewards) override {
        // The reward event repeats the mission's keys, so it can be read without the completion
        // event.
        SendEvent("daily_mission_reward", Joined(Timed(id, type, difficulty, stepName, level), RewardKeys(rewards)));
    }
    void OnClaimDailyGroupMissionReward(int level, const MissionRewards& rewards) override {
        // The track becomes part of the event name in SendGroupReward, so its spelling matters.
        SendGroupReward("daily", level, "", rewards);
    }

    // Weekly
    void OnWeeklyMissionStart(Str id, Str type, int difficulty, Str stepName, int level) override {
        SendEvent("weekly_mission_start", Timed(id, type, difficulty, stepName, level));
    }
    void OnWeeklyMissionComplete(Str id, Str type, int difficulty, Str stepName, int level) override {
        SendEvent("weekly_mission_complete", Timed(id, type, difficulty, stepName, level));
    }
    void OnWeeklyMissionReward(Str id, Str type, int difficulty, Str stepName, int level,
                               const MissionRewards& rewards) override {
        // Weekly missions use the same builder as daily ones, so a key added to Timed changes six
        // events.
        SendEvent("weekly_mission_reward", Joined(Timed(id, type, difficulty, stepName, level), RewardKeys(rewards)));
    }
    void OnClaimWeeklyGroupMissionReward(int level, const MissionRewards& rewards) override {
        SendGroupReward("weekly", level, "", rewards);
    }

    // Chapters
    void OnChapterMissionStart(Str id, int chapterId, Str stepName, int level) override {
        // Chapter missions have a chapter id in place of the type and difficulty of the daily and
        // weekly ones.
        SendEvent("chapters_mission_start", OfChapter(id, chapterId, stepName, level));
    }
    void OnChapterMissionComplete(Str id, int chapterId, Str stepName, int level) override {
        SendEvent("chapters_mission_complete", OfChapter(id, chapterId, stepName, level));
    }
    void OnChapterMissionReward(Str id, int chapterId, Str stepName, int level,
                                const MissionRewards& rewards) override {
        SendEvent("chapters_mission_reward", Joined(OfChapter(id, chapterId, stepName, level), RewardKeys(rewards)));
    }
    // The chapter id is a text here, while the callbacks for single chapter missions take an int.
    // The level also comes first in this signature.
    void OnClaimChapterGroupMissionReward(int level, Str chapterId, const MissionRewards& rewards) override {
        SendGroupReward("chapters", level, chapterId, rewards);
    }

    // The level is the caller's and goes under the command level key. It is the last of the five
    // arguments, and difficulty is an int too, so the two are easily swapped.
    static Parameters Timed(Str id, Str type, int difficulty, Str stepName, int level) {
        return {{"mission_id", id},
                {"type", type},
                {"difficulty_level", difficulty},
                {"step_name", stepName},
                {kCommandLevel, level}};
    }

    static Parameters OfChapter(Str id, int chapterId, Str stepName, int level) {
        return {{"mission_id", id}, {"chapter_id", chapterId}, {"step_name", stepName}, {kCommandLevel, level}};
    }

    // Serves the group rewards of all three tracks. The track is a std::string, which lets the
    // literals be added to it: "daily" gives the event "ftue_daily_mission_reward".
    void SendGroupReward(Str track, int level, Str chapterId, const MissionRewards& rewards) {
        Parameters parameters{{kCommandLevel, level}};
        // A blank chapter id leaves the key out altogether, so the event does not carry an empty
        // chapter.
        if (!IsBlank(chapterId)) parameters.Set("chapter_id", chapterId);
        SendEvent("ftue_" + track + "_mission_reward", Joined(parameters, RewardKeys(rewards)));
    }
};

// The events of tutorials.
class TutorialEvents : public EventFacet, public ITutorialAnalyticsServiceProvider {
    void OnTutorialStart(Str name, Str stepName, int stepId, int numberOfSteps) override {
        // The number of steps goes only with the start and the end of a whole tutorial, not with
        // its single steps.
        SendEvent("tutorial_start", Joined(Step(name, stepName, stepId), {{"total_steps", numberOfSteps}}));
    }

    void OnTutorialEnd(Str name, Str stepName, int stepId, int numberOfSteps, float timeSpent) override {
        // The argument is timeSpent but the key is "time_spend", here and for a finished step. The
        // value is sent in the caller's unit.
        SendEvent("tutorial_complete",
                  Joined(Step(name, stepName, stepId), {{"total_steps", numberOfSteps}, {"time_spend", timeSpent}}));
    }

    void OnTutorialStepStart(Str name, Str stepName, int stepId) override {
        SendEvent("tutorial_step_start", Step(name, stepName, stepId));
    }

    void OnTutorialStepEnd(Str name, Str stepName, int stepId, float timeSpent) override {
        // Step describes which step it was, and only the time is added. The matching start event
        // has the same keys without the time.
        SendEvent("tutorial_step_complete", Joined(Step(name, stepName, stepId), {{"time_spend", timeSpent}}));
    }

    void OnFtueTutorialEnd(Str name, Str stepName, int stepId) override {
        // The end of the ftue is reported with the step alone, without a step count or a time.
        SendEvent("ftue_complete", Step(name, stepName, stepId));
    }

    // The tutorial's name goes under "feature". All five tutorial events start from these three
    // keys. Name and step name are both strings, so their order must be kept.
    static Parameters Step(Str name, Str stepName, int stepId) {
        return {{"feature", name}, {"step_id", stepId}, {"step_name", stepName}};
    }
};

}  // namespace orbika::sdk
