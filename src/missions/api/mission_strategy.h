#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas/sprite.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/data/date_time.h"
#include "engine/injection/inject.h"
#include "missions/api/mission_records.h"

namespace orbika::framework {
class ILocalization;
}
namespace orbika::station {
class ICommandModuleLevel;
}

namespace orbika::missions {

struct CompleteMissionSignal;

// The objective factor by command-module level, clamped to the levels it holds.
using ObjectiveMultipliers = std::map<int, int>;
ObjectiveMultipliers DefaultObjectiveMultipliers();
int ObjectiveMultiplierOf(const ObjectiveMultipliers& table, int commandModuleLevel);
// The target of a mission of that config started at that level of the command module: 1 at least.
double TargetOf(const MissionConfig& config, const ObjectiveMultipliers& table, int commandModuleLevel);

class IMissionInitializator {
public:
    virtual ~IMissionInitializator() = default;
    // Fixes the target and the rewards of a starting mission, then calls `done`.
    virtual void InitializeMission(const MissionConfig& config, MissionSave& save, int baseIncome,
                                   const ObjectiveMultipliers& table, const station::ICommandModuleLevel& level,
                                   const std::function<void()>& done) = 0;
};

class MissionInitializator : public IMissionInitializator {
public:
    void InitializeMission(const MissionConfig& config, MissionSave& save, int baseIncome,
                           const ObjectiveMultipliers& table, const station::ICommandModuleLevel& level,
                           const std::function<void()>& done) override;
};

// What both missions and the groups of a track can be asked about their rewards.
class IRewardState {
public:
    virtual ~IRewardState() = default;
    virtual bool RewardWasReceived() const = 0;
    virtual bool IsCompleted() const = 0;
};

// One mission kind: it watches one source of the game's events while its mission runs and moves the counters of the
// record its track hands it. One object serves every mission of its kind for the whole run.
class AMissionStrategy : public Object, public IRewardState {
public:
    static constexpr const char* kLocalizationTag = kMissionTermsGroup;

    Event<> OnClaimedReward;
    // Progress, target.
    Event<double, double> OnValueChangedEvent;

    ETimePeriodMission TimePeriodMission = ETimePeriodMission::Daily;
    Sprite Icon;
    bool IsCompletedFromStart = false;

    void SetConfig(const MissionConfig& config) { _config = config; }
    const MissionConfig& Config() const { return _config; }
    // The track whose draw this kind belongs to.
    virtual ETimePeriodMission Period() const = 0;

    int Id() const { return _config.Id; }
    MissionGlobalType GlobalType() const { return _config.GlobalType; }
    const std::vector<RewardData>& Rewards() const { return _config.Rewards; }
    bool HasSave() const { return _save != nullptr; }
    const MissionSavePtr& SaveRecord() const { return _save; }
    double CurrentProgress() const { return _save ? _save->CurrentValue - _save->BaseValue : 0; }
    double ObjectiveQuantity() const { return _save ? _save->ObjectiveQuantity : 0; }
    const std::vector<RewardData>& CalculatedReward() const { return _save->CalculatedReward; }
    int CommandModuleOnStartMission() const { return _save ? _save->CommandModuleLevel : 0; }
    std::string LocalizationKey() const { return kLocalizationTag + _config.ObjectiveLocalizationKey; }
    std::string DetailsLocalizationKey() const { return kLocalizationTag + _config.DetailsLocalizationKey; }
    bool IsFocused() const { return _save && _save->IsFocused; }
    bool IsManualFocused() const { return _save && _save->IsManualFocused; }
    void SetFocused(bool focused);
    void SetManualFocused(bool manual) {
        if (_save) _save->IsManualFocused = manual;
    }

    // Texts.
    virtual std::string Objective();
    virtual std::optional<std::string> Details();
    virtual bool HardShowNotification() const { return false; }
    virtual IconType GetIconType() const = 0;
    virtual int Difficulty() const = 0;
    // False keeps the kind out of the draws and of rerolls: one that the game cannot offer yet, and one that the config
    // in use lacks, kept from the game's own only so that a set in play that holds it goes on.
    bool IsAvailable() { return !_keptForTheSetInPlay && CanBeOffered(); }
    void KeepForTheSetInPlay() { _keptForTheSetInPlay = true; }
    bool IsKeptForTheSetInPlay() const { return _keptForTheSetInPlay; }

    // Tracks.
    void StartMission(MissionSavePtr save, int baseIncome, const ObjectiveMultipliers& table, ETimePeriodMission period,
                      const station::ICommandModuleLevel& level, IMissionInitializator& initializator);
    void ContinueMission(MissionSavePtr save, ETimePeriodMission period);
    // Stops watching the source: at completion, and when a track replaces or ends the mission.
    virtual void Unsubscribe() = 0;

    // State.
    bool CheckMissionComplete();
    bool IsCompleted() const override;
    bool RewardWasReceived() const override { return IsCompleted() && _save->RewardReceived; }
    bool IsObjectiveCompleted() const { return _save && _save->ObjectiveQuantity <= CurrentProgress(); }
    EMissionCatalogItem CatalogState() const;
    // Completes it at once; kinds may add work around it.
    virtual void CompleteMission();
    void SetMissionUpdate() { OnValueChanged(); }

    // Rewards.
    std::vector<RewardData> ClaimReward();
    const std::vector<RewardData>& GetReward() const { return _save->CalculatedReward; }

protected:
    // Whether the game can offer the kind now, as one whose feature is unlocked.
    virtual bool CanBeOffered() { return true; }
    virtual void Subscribe() = 0;
    // At a continue, after the record is attached and before the completion test.
    virtual void Loaded() {}
    // At a start, after the target and rewards are fixed and before the completion test.
    virtual void OnInitializeDefaultValue() {}

    // Kinds call it after they moved the counters.
    void OnValueChanged();
    MissionSave& Save() { return *_save; }
    std::string Translate(const std::string& term);
    // The number without a fraction when it has none.
    static std::string FormatQuantity(double value);

    Inject<framework::ILocalization> _localization{this};
    Inject<CompleteMissionSignal> _completeSignal{this};

private:
    MissionConfig _config;
    MissionSavePtr _save;
    bool _keptForTheSetInPlay = false;
};

class ADailyMissionStrategy : public AMissionStrategy {
public:
    ETimePeriodMission Period() const final { return ETimePeriodMission::Daily; }
};
class AWeeklyMissionStrategy : public AMissionStrategy {
public:
    ETimePeriodMission Period() const final { return ETimePeriodMission::Weekly; }
};
class AChapterMissionStrategy : public AMissionStrategy {
public:
    ETimePeriodMission Period() const final { return ETimePeriodMission::Chapter; }
    int Difficulty() const override { return 1; }
};

// Helpers that several parts of the missions share.
namespace MissionExtensions {
// "A", "B", "C", then the member's name.
std::string GetString(MissionGlobalType type);
std::string GetLocKey(RewardType type);
std::string GetRarityLocKey(RewardType type);
std::string RewardTypeName(RewardType type);
// "I" to "VI" for exactly 1 to 6.
std::string GetRomeNumber(double number);
// The roman numeral where there is one, else the whole number: ranks past the sixth still read.
std::string RomeNumberOrDigits(double number);
std::string ToHumanTimeMission(double seconds, const std::string& days, const std::string& hours,
                               const std::string& minutes, const std::string& secondsText);
DateTime StartOfWeek(DateTime date, int firstDay, int hours, int minutes = 0, int seconds = 0);
}  // namespace MissionExtensions

namespace MissionUtils {
// The missions' clock: the device's local time plus the days the console added. It places a period's 06:00 and its
// Monday, and tells the calendar day.
DateTime NowDateTime();
// The same on the absolute clock (UTC), which a period's wait is measured on: a change of zone moves no period.
DateTime NowUtc();
// The moment of a local reading, as a UTC reading, and back.
DateTime ToUtc(DateTime local);
DateTime ToLocal(DateTime utc);
bool EqualMission(const AMissionStrategy* a, const AMissionStrategy* b);
bool EqualMission(const AMissionStrategy& a, int id, ETimePeriodMission period);
// A wall-clock reading as seconds, taken as if it were UTC, and back.
int64_t ToStamp(DateTime wallClock);
DateTime FromStamp(int64_t stamp);
}  // namespace MissionUtils

}  // namespace orbika::missions
