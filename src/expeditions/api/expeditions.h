#pragma once

#include <memory>
#include <vector>

#include "crew/api/vocabulary.h"
#include "engine/core/callback.h"
#include "engine/core/event.h"
#include "expeditions/api/expedition_data.h"
#include "sdk/api/expedition_analytics.h"
#include "ui/api/window_signals.h"

namespace orbika::expeditions {

// One crew seat of an expedition, and the requirements of whoever takes it.
class ICrewSlot {
public:
    virtual ~ICrewSlot() = default;

    // Whenever the member is set or cleared.
    Event<> OnCrewAssignStateChanged;

    virtual const crew::CrewMemberPtr& AssignedCrew() const = 0;
    bool IsAssignedCrew() const { return AssignedCrew() != nullptr; }
    virtual bool IsMandatorySlot() const = 0;
    virtual bool IsMandatoryOrMinimumSlot() const = 0;
    // Whether the member in the seat meets the recommended requirements.
    virtual bool IsRequirementsMet() const = 0;
    virtual const std::vector<ExpeditionRequirementData>& Requirements() const = 0;
    // Passes the mandatory and minimum requirements; `meetsRecommended` tells about the rest.
    virtual bool CanAssign(const crew::CrewMember& member, bool& meetsRecommended) const = 0;
    virtual bool TryAssignCrew(const crew::CrewMemberPtr& member) = 0;
    virtual void ResetToDefaults() = 0;
};

class IExpedition;
using ExpeditionPtr = std::shared_ptr<IExpedition>;

// One configured expedition, from its staffing to its outcome.
class IExpedition {
public:
    virtual ~IExpedition() = default;

    Event<IExpedition&> OnExpeditionStatusChanged;
    Event<TimeSpan> OnTimeLeftChanged;
    Event<> OnExpeditionSuccessRateChanged;

    virtual const std::string& Id() const = 0;
    // From 0 to 1.
    virtual float SuccessRate() const = 0;
    // What a claim pays: for a run, what it was launched for; for one claimed in this run, what its claim paid.
    virtual const std::vector<ExpeditionRewardData>& Rewards() const = 0;
    virtual float CrewPoints() const = 0;
    virtual int AssignedCrewAmount() const = 0;
    virtual EExpeditionDifficultyType Difficulty() const = 0;
    virtual std::vector<ICrewSlot*> Slots() const = 0;
    virtual EExpeditionStatusType Status() const = 0;
    virtual DateTime StartTime() const = 0;
    virtual DateTime EndTime() const = 0;
    // Negative once overdue.
    virtual TimeSpan TimeLeft() const = 0;
    // How long a run lasts: the length that it was launched with, which a config published since leaves as it was;
    // before a launch, the config's.
    virtual TimeSpan Length() const = 0;
    virtual int ReduceTimeByAdCount() const = 0;
    // What the videos' cuts have taken off the run.
    virtual TimeSpan SkippedTime() const = 0;
    double NormalizedProgress() const;

    // Throws std::logic_error without crew.
    virtual void Start() = 0;
    virtual void ReduceDuration(TimeSpan span) = 0;
    virtual sdk::ESpeedUpType SpeedUpType() const = 0;
    virtual bool TryForceComplete(EExpeditionCompleteFlag flag) = 0;
    // A slot index of -1 takes the first seat that accepts the member.
    virtual bool TryAssignCrew(const crew::CrewMemberPtr& member, int slotIndex) = 0;
    virtual bool TryRemoveCrew(const crew::CrewMemberPtr& member) = 0;
    virtual bool TryRemoveCrew(int slotIndex) = 0;
    virtual int GetPointsForCrew(const ICrewSlot& slot, const crew::CrewMember& member) const = 0;
    virtual void SetStatus(EExpeditionStatusType status) = 0;
    virtual void ResetToDefaults() = 0;
    virtual bool FinishEventWasSent() const = 0;
};

// Draws the number that a run's success rate must beat.
class IExpeditionOddsProvider {
public:
    virtual ~IExpeditionOddsProvider() = default;
    virtual float RandomValue() = 0;
};

class IExpeditionsRepository {
public:
    virtual ~IExpeditionsRepository() = default;
    virtual const ExpeditionsDataConfig& ExpeditionsData() const = 0;
    // Null for an unknown id.
    virtual const ExpeditionData* GetById(const std::string& id) const = 0;
    // The expedition of an id that the config in use lacks, which GetById finds from then on, so that a run under way
    // that a config which had it launched goes on: the one that the run carries, else the built-in one of its id. Null
    // where neither is at hand, as in a save of an earlier game that the built-in config lacks.
    virtual const ExpeditionData* KeepForRun(const std::string& id, const ExpeditionData* carried) = 0;
    // The game's own expedition of that id, whatever config is in use; null where it has none.
    virtual const ExpeditionData* BuiltIn(const std::string& id) const = 0;
};

class IExpeditionGlobalRepository {
public:
    virtual ~IExpeditionGlobalRepository() = default;
    virtual const ExpeditionGlobalData& GlobalData() const = 0;
};

// Every expedition, the group of them on show, and what happens at launch, end and claim.
class IExpeditionService {
public:
    virtual ~IExpeditionService() = default;

    // A new group is on show.
    Event<> OnExpeditionListChanged;
    // Relayed from every expedition, after the service has dealt with it.
    Event<IExpedition&> OnExpeditionStatusChanged;

    virtual int TotalSuccessExpedition() const = 0;
    virtual const std::vector<ExpeditionPtr>& AllExpeditions() const = 0;
    virtual void Initialize() = 0;
    // All but the unavailable, in config order.
    virtual std::vector<ExpeditionPtr> GetExpeditions() const = 0;
    // These throw std::logic_error for an expedition in the wrong state.
    virtual void ClaimRewards(IExpedition& expedition) = 0;
    virtual void AbortFailedExpedition(IExpedition& expedition) = 0;
    virtual void RetryFailedExpedition(IExpedition& expedition) = 0;
    // For testers.
    virtual void ResetAllExpeditionsProgress() = 0;
    virtual void DisplayAllExpeditions() = 0;
};

// The windows that others open.
class ExpeditionListWindowView;
struct ExpeditionListWindowOptions : ui::WindowOptions {};

class ExpeditionSetupWindowView;
struct ExpeditionSetupWindowOptions : ui::WindowOptions {
    ExpeditionPtr Expedition;
    Callback<> OnClose;
};

// Whether the setup window has a launch to set up for it: one that the board no longer offers, as a run of an
// expedition that the config lacks once it is retried, has none.
inline bool HasASetup(const IExpedition& expedition) {
    return expedition.Status() != EExpeditionStatusType::Unavailable;
}

}  // namespace orbika::expeditions
