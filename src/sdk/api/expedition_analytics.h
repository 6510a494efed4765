/*
 * Declares the reports of an expedition in the order of its stages: opening, crew changes, launch,
 * completion and claim. The caller passes the expedition's id and name every time, so no report
 * depends on an earlier one for them. A second, separate interface covers the capsule.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/data/enums.h"

namespace orbika::sdk {

// How an expedition was shortened.
enum class ESpeedUpType { None, Hard, RewardVideo };
// Repeats the enumerators above, so a new way of shortening has to be added in both places.
ORBIKA_ENUM(ESpeedUpType, None, Hard, RewardVideo)

// The type and the amount of each reward.
using ExpeditionRewards = std::vector<std::pair<std::string, double>>;

// Reports expeditions, from set-up to claim.
class IExpeditionAnalyticsServiceProvider {
public:
    virtual ~IExpeditionAnalyticsServiceProvider() = default;

    // The level of the command module and the mandatory flag close this list, as they do at
    // launch, completion and claim.
    virtual void OnExpeditionMissionOpen(const std::string& expeditionID, const std::string& expeditionName,
                                         int commandModuleLevel, bool isMandatory) = 0;
    // The success rate is a whole number, so a fraction such as 0.75 would be cut to 0.
    virtual void OnExpeditionMissionAssignCrew(const std::string& expeditionID, const std::string& expeditionName,
                                               const std::string& moduleIdPrior, const std::string& crewID, int rank,
                                               int level, const std::string& rarity, int numbersOfCrew,
                                               bool minimumReqReached, int successRate, bool isMandatory) = 0;
    // Like the assignment, but without the crew count, so the requirement flag directly follows
    // the rarity.
    virtual void OnExpeditionMissionReplaceCrew(const std::string& expeditionID, const std::string& expeditionName,
                                                const std::string& moduleIDPrior, const std::string& crewID, int rank,
                                                int level, const std::string& rarity, bool minimumReqReached,
                                                int successRate, bool isMandatory) = 0;
    // Each cost is followed by the balance of the same currency, first the Sc pair and then the Hc
    // pair. All four are doubles, so the compiler cannot notice a mix-up.
    virtual void OnExpeditionLaunch(const std::string& expeditionID, const std::string& expeditionName, int waitTime,
                                    double costOfExpeditionSc, double balanceSc, double costOfExpeditionHc,
                                    double balanceHc, int commandModuleLevel, bool isMandatory) = 0;
    // An expedition that ran its full time passes ESpeedUpType::None.
    virtual void OnExpeditionComplete(const std::string& expeditionID, const std::string& expeditionName,
                                      int completionTime, bool result, ESpeedUpType speedUpType, int commandModuleLevel,
                                      bool isMandatory) = 0;
    // Repeats the arguments of the completion, with the rewards put in before the module level.
    // The list keeps its order and may hold one type twice; with no rewards it is empty.
    virtual void OnExpeditionClaim(const std::string& expeditionID, const std::string& expeditionName,
                                   int completionTime, bool result, ESpeedUpType speedUpType,
                                   const ExpeditionRewards& rewards, int commandModuleLevel, bool isMandatory) = 0;
};

// Reports the space capsule.
class ICapsuleAnalyticsServiceProvider {
public:
    virtual ~ICapsuleAnalyticsServiceProvider() = default;

    // The capsule's number is passed as text.
    virtual void OnCapsuleOpened(const std::string& numberCapsule) = 0;
};

}  // namespace orbika::sdk
