#pragma once

#include "engine/core/object.h"
#include "engine/routines/routine.h"
#include "expeditions/api/expeditions.h"

namespace orbika::crew {
class ICrewProgressionManager;
}

namespace orbika::meta {
class IOfflineTimeManager;
}

namespace orbika::expeditions {

class CrewSlot : public ICrewSlot {
public:
    // The levels and ranks that the requirements ask are read where the members work, as `progression` tells it.
    CrewSlot(std::vector<ExpeditionRequirementData> requirements, const crew::ICrewProgressionManager* progression)
        : _requirements(std::move(requirements)), _progression(progression) {}

    const crew::CrewMemberPtr& AssignedCrew() const override { return _assignedCrew; }
    bool IsMandatorySlot() const override;
    bool IsMandatoryOrMinimumSlot() const override;
    bool IsRequirementsMet() const override { return _isRequirementsMet; }
    const std::vector<ExpeditionRequirementData>& Requirements() const override { return _requirements; }
    bool CanAssign(const crew::CrewMember& member, bool& meetsRecommended) const override;
    bool TryAssignCrew(const crew::CrewMemberPtr& member) override;
    void ResetToDefaults() override;
    // Seats a member without asking the requirements: only for putting back someone who was already away.
    void PlaceUnchecked(const crew::CrewMemberPtr& member);

private:
    std::vector<ExpeditionRequirementData> _requirements;
    const crew::ICrewProgressionManager* _progression = nullptr;
    crew::CrewMemberPtr _assignedCrew;
    bool _isRequirementsMet = false;
};

// A member's value for what a requirement tests: its level and rank are those at which it works, which a member kept
// past a lower published top stands at, as far as the game's own top. Throws std::out_of_range for an unknown category.
int RequirementValueOf(const crew::CrewMember& member, EExpeditionRequirementType category,
                       const crew::ICrewProgressionManager* progression);

// The live object of one configured expedition. All its lasting state is in its save record.
class Expedition : public Object, public IExpedition {
public:
    struct Services {
        const ExpeditionGlobalData* Global = nullptr;
        IExpeditionOddsProvider* Odds = nullptr;
        crew::ICrewProgressionManager* Progression = nullptr;
        sdk::IExpeditionAnalyticsServiceProvider* Analytics = nullptr;
        // The moment now for a run, a wait by the clock (`IOfflineTimeManager::WaitNow`); the calendar without it.
        meta::IOfflineTimeManager* Time = nullptr;
    };

    Expedition(const ExpeditionData& config, Services services, std::shared_ptr<ExpeditionSaveData> save);
    // Puts the crew of a launched run back, and ends it if it is overdue. Call once after construction, with the
    // members that the save names, in its order; absent ones are null. `builtInLength` is the game's own length of the
    // expedition, which with the config's bounds a run whose record tells none.
    void Restore(const std::vector<crew::CrewMemberPtr>& crew, TimeSpan builtInLength = {});

    const std::string& Id() const override { return _config.Id; }
    float SuccessRate() const override;
    const std::vector<ExpeditionRewardData>& Rewards() const override { return RunConfig().Rewards; }
    float CrewPoints() const override { return _save->CrewPoints; }
    int AssignedCrewAmount() const override;
    EExpeditionDifficultyType Difficulty() const override { return _config.Difficulty; }
    std::vector<ICrewSlot*> Slots() const override;
    EExpeditionStatusType Status() const override { return _save->Status; }
    DateTime StartTime() const override { return _save->StartTime; }
    DateTime EndTime() const override { return _save->FinishTime; }
    TimeSpan TimeLeft() const override;
    TimeSpan Length() const override;
    int ReduceTimeByAdCount() const override { return _save->ReduceTimeByAdCount; }
    TimeSpan SkippedTime() const override { return _save->SkippedTime; }

    void Start() override;
    void ReduceDuration(TimeSpan span) override;
    sdk::ESpeedUpType SpeedUpType() const override { return _speedUpType; }
    bool TryForceComplete(EExpeditionCompleteFlag flag) override;
    bool TryAssignCrew(const crew::CrewMemberPtr& member, int slotIndex) override;
    bool TryRemoveCrew(const crew::CrewMemberPtr& member) override;
    bool TryRemoveCrew(int slotIndex) override;
    int GetPointsForCrew(const ICrewSlot& slot, const crew::CrewMember& member) const override;
    void SetStatus(EExpeditionStatusType status) override;
    void ResetToDefaults() override;
    bool FinishEventWasSent() const override { return _save->FinishEventWasSent; }

    const ExpeditionData& Config() const { return _config; }
    // The config in use, but for a run under way or ended and unclaimed, whose points asked and reward are those that
    // it was launched with, and for a claimed one in this run, whose reward was those.
    const ExpeditionData& RunConfig() const;

private:
    // One more seat, with the config's requirements of its position.
    void AddSlot();
    // The copy of the expedition that a run was launched with, read over the config in use: the points that it asks,
    // the reward that it pays and the length that it runs.
    void TakeUpTheLaunchCopy(TimeSpan builtInLength);
    TimeSpan LengthAgreedWithTheTimes(TimeSpan copied, TimeSpan builtInLength) const;
    // Time cut by videos from a run under way is at most the run's length.
    void HoldTheSkippedTime();
    void RecalculateCrewPoints();
    void StartExpeditionTimer();
    void StopTimer();
    // The moment now, as the clock's waits read it.
    DateTime Now() const;
    // A clock put back leaves a run at most its length from now, and its start no later than now.
    void HoldToClock();
    void TellTheTimesOfTheRun();
    Routine Tick();
    void OnExpeditionCompleted(EExpeditionCompleteFlag flag);
    bool RemoveFromSlot(CrewSlot& slot);

    const ExpeditionData& _config;
    // The config in use with the points, the reward and the length of the run's launch; none before a launch.
    std::optional<ExpeditionData> _launched;
    // Whether the run's own record told the length that it was launched with, which alone bounds its time.
    bool _lengthTold = true;
    // The launch copy of the run last put back to the board, which its claim paid.
    std::optional<ExpeditionData> _lastRun;
    Services _services;
    std::shared_ptr<ExpeditionSaveData> _save;
    std::vector<std::unique_ptr<CrewSlot>> _slots;
    sdk::ESpeedUpType _speedUpType = sdk::ESpeedUpType::None;
    RoutineHandle _timer;
};

}  // namespace orbika::expeditions
