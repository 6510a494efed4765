/*
 * Carries one mission from its start to its claim, with the text, clock and comparison helpers
 * used around it. StartMission fixes the target and rewards through the initializator, while
 * ContinueMission takes up a saved record; both then subscribe to the kind's event source, or
 * report completion if the target is already met and the reward unclaimed. Later progress passes
 * through OnValueChanged to CompleteMission, which unsubscribes and dispatches the signal. The
 * record is shared with whoever handed it over, so changed counters and flags show there too. One
 * of the two entry calls must come before ClaimReward, which dereferences that record.
 */
#include "missions/api/mission_strategy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/world.h"
#include "engine/data/format.h"
#include "framework/services/localization.h"
#include "missions/api/mission_signals.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "station/api/module_register.h"

namespace orbika::missions {

ObjectiveMultipliers DefaultObjectiveMultipliers() { return {{1, 1}, {2, 2}, {3, 4}, {4, 7}, {5, 10}}; }

int ObjectiveMultiplierOf(const ObjectiveMultipliers& table, int commandModuleLevel) {
    if (table.empty()) return 1;
    // Before the command module is built, or past the table's end, the nearest level counts.
    const int level = std::clamp(commandModuleLevel, table.begin()->first, table.rbegin()->first);
    // The clamp bounds the level but fills no gaps: a table of levels 1 and 3 asked for 2 finds
    // nothing and gives 1.
    const auto found = table.find(level);
    return found != table.end() ? found->second : 1;
}

// A config's target is 1 at least, as a published one below keeps the game's own; what the game writes is so too.
double TargetOf(const MissionConfig& config, const ObjectiveMultipliers& table, int commandModuleLevel) {
    // Widened before multiplying, so the product of two ints cannot overflow. With the default
    // table, a quantity of 10 at level 3 gives 10 * 4 = 40.
    const int64_t target = config.UseObjectiveMultiplier ? static_cast<int64_t>(config.ObjectiveQuantity) *
                                                               ObjectiveMultiplierOf(table, commandModuleLevel)
                                                         : config.ObjectiveQuantity;
    return static_cast<double>(std::max<int64_t>(target, 1));
}

void MissionInitializator::InitializeMission(const MissionConfig& config, MissionSave& save, int baseIncome,
                                             const ObjectiveMultipliers& table,
                                             const station::ICommandModuleLevel& level,
                                             const std::function<void()>& done) {
    // Target and level are stored in the record, so a later upgrade of the command module does not
    // move the target of a running mission.
    save.ObjectiveQuantity = TargetOf(config, table, level.Level);
    save.CommandModuleLevel = level.Level;
    // Rewards keep the config's order, since ContinueMission matches icons to them by index.
    save.CalculatedReward.resize(config.Rewards.size());
    for (size_t i = 0; i < config.Rewards.size(); ++i) {
        const RewardData& reward = config.Rewards[i];
        if (config.CalculateRewardQuantity) {
            // Rounded up: a multiplier of 0.25 on an income of 10 gives 2.5, so 3. The config's
            // own Value is not used in this branch.
            const float value = std::ceil(config.RewardMultiplier * static_cast<float>(baseIncome));
            save.CalculatedReward[i] = RewardData{.Type = reward.Type, .Value = value, .Icon = reward.Icon};
        } else {
            save.CalculatedReward[i] = reward;
        }
    }
    // Comes last because the callback tests completion against the target set above.
    if (done) done();
}

// The strategy base

void AMissionStrategy::SetFocused(bool focused) {
    if (!_save) return;
    _save->IsFocused = focused;
    // Losing focus also drops the manual mark; gaining it leaves that mark to SetManualFocused.
    if (!focused) _save->IsManualFocused = false;
}

std::string AMissionStrategy::FormatQuantity(double value) {
    // The bound keeps the cast within int64_t, so 40.0 reads "40"; fractions, huge values,
    // infinities and NaN go to the general formatter.
    if (std::trunc(value) == value && std::abs(value) < 1e15) return std::to_string(static_cast<int64_t>(value));
    return FormatArg(value).ToString();
}

std::string AMissionStrategy::Translate(const std::string& term) { return _localization->GetTranslation(term); }

std::string AMissionStrategy::Objective() {
    return Format(Translate(LocalizationKey()), FormatQuantity(ObjectiveQuantity()));
}

std::optional<std::string> AMissionStrategy::Details() {
    if (_config.DetailsLocalizationKey.empty()) return std::nullopt;
    std::string text;
    if (!_localization->TryGetTranslation(DetailsLocalizationKey(), text) || text.empty()) return std::nullopt;
    return Format(text, FormatQuantity(ObjectiveQuantity()));
}

void AMissionStrategy::StartMission(MissionSavePtr save, int baseIncome, const ObjectiveMultipliers& table,
                                    ETimePeriodMission period, const station::ICommandModuleLevel& level,
                                    IMissionInitializator& initializator) {
    // Attached first, because the initializator and the callback both write through it.
    _save = std::move(save);
    TimePeriodMission = period;
    IsCompletedFromStart = false;
    initializator.InitializeMission(_config, *_save, baseIncome, table, level, [this] {
        // The kind sets its starting counters before the completion test, which reads them.
        OnInitializeDefaultValue();
        if (IsCompleted()) {
            if (!_save->RewardReceived) {
                // Set before OnValueChanged, so that listeners to the completion signal can
                // already read it.
                IsCompletedFromStart = true;
                OnValueChanged();
            }
        } else {
            Subscribe();
        }
    });
}

void AMissionStrategy::ContinueMission(MissionSavePtr save, ETimePeriodMission period) {
    _save = std::move(save);
    // Calculated amounts stay as saved and only their icons are refreshed; fixed rewards are taken
    // anew from the config in use.
    if (_config.CalculateRewardQuantity) {
        for (size_t i = 0; i < _save->CalculatedReward.size() && i < _config.Rewards.size(); ++i)
            _save->CalculatedReward[i].Icon = _config.Rewards[i].Icon;
    } else {
        _save->CalculatedReward = _config.Rewards;
    }
    TimePeriodMission = period;
    Loaded();
    if (IsCompleted()) {
        // Completed but unclaimed, it is announced again after a load; once claimed, it neither
        // announces nor subscribes.
        if (!_save->RewardReceived) OnValueChanged();
    } else {
        Subscribe();
    }
}

bool AMissionStrategy::IsCompleted() const {
    // The saved flag keeps a mission complete even if its counters fall back below the target
    // afterwards.
    return _save && (_save->IsComplete || _save->ObjectiveQuantity <= CurrentProgress());
}

bool AMissionStrategy::CheckMissionComplete() { return IsCompleted(); }

EMissionCatalogItem AMissionStrategy::CatalogState() const {
    // Tested first, since a claimed mission also counts as completed.
    if (RewardWasReceived()) return EMissionCatalogItem::Claimed;
    return IsCompleted() ? EMissionCatalogItem::Claim : EMissionCatalogItem::InProgress;
}

void AMissionStrategy::OnValueChanged() {
    if (!_save) return;
    // On completion the change event is raised by CompleteMission instead, so it is not sent
    // twice.
    if (CheckMissionComplete()) {
        CompleteMission();
        return;
    }
    OnValueChangedEvent.Invoke(CurrentProgress(), _save->ObjectiveQuantity);
}

void AMissionStrategy::CompleteMission() {
    if (!_save) return;
    // Sets progress to exactly the target, trimming any overshoot: a base of 100 and a target of
    // 40 store 140, which reads as 40.
    _save->CurrentValue = _save->ObjectiveQuantity + _save->BaseValue;
    OnValueChangedEvent.Invoke(_save->ObjectiveQuantity, _save->ObjectiveQuantity);
    _save->IsComplete = true;
    // Stops watching before the signal goes out, so events set off by its listeners no longer
    // reach this mission. A mission complete at its start arrives here without a Subscribe, so
    // each kind's Unsubscribe must bear that.
    Unsubscribe();
    _completeSignal->Dispatch(this);
}

// Marks the record and returns a copy of the rewards without adding them to any balance. The
// caller must see that a record is attached and the reward is due, as neither is tested here.
std::vector<RewardData> AMissionStrategy::ClaimReward() {
    _save->RewardReceived = true;
    OnClaimedReward.Invoke();
    return _save->CalculatedReward;
}

// Helpers

namespace MissionExtensions {

std::string GetString(MissionGlobalType type) {
    switch (type) {
        case MissionGlobalType::TypeA: return "A";
        case MissionGlobalType::TypeB: return "B";
        case MissionGlobalType::TypeC: return "C";
        case MissionGlobalType::ActionBased: return "ActionBased";
        case MissionGlobalType::Completion: return "Completion";
        case MissionGlobalType::Chapter: return "Chapter";
    }
    throw std::out_of_range("globalType");
}

std::string GetLocKey(RewardType type) {
    switch (type) {
        case RewardType::Hard: return "Missions/mission_gem";
        case RewardType::Power: return "Menus/button_assignment_power";
        case RewardType::Soft: return "Missions/mission_cash";
        case RewardType::Oxygen: return "Menus/button_assignment_oxygen";
        case RewardType::Food: return "Menus/crew_food";
        case RewardType::KeyA: return "Shop/key_a";
        case RewardType::KeyB: return "Shop/key_b";
    }
    throw std::out_of_range("rewardType");
}

// Only the two keys have a rarity term; the other listed types give an empty string, and a value
// outside the list throws.
std::string GetRarityLocKey(RewardType type) {
    switch (type) {
        case RewardType::KeyA: return "Shop/lbx_card_name_ttn";
        case RewardType::KeyB: return "Shop/lbx_card_name_gld";
        case RewardType::Hard:
        case RewardType::Power:
        case RewardType::Soft:
        case RewardType::Oxygen:
        case RewardType::Food: return "";
    }
    throw std::out_of_range("rewardType");
}

std::string RewardTypeName(RewardType type) {
    // KeyB is the upper bound, so a type numbered after it throws until this test is moved.
    if (static_cast<int>(type) > static_cast<int>(RewardType::KeyB)) throw std::out_of_range("rewardType");
    return std::string(EnumName(type));
}

std::string GetRomeNumber(double number) {
    static const char* const kNumerals[] = {"I", "II", "III", "IV", "V", "VI"};
    for (int n = 1; n <= 6; ++n)
        if (number == n) return kNumerals[n - 1];
    throw std::out_of_range("number");
}

std::string RomeNumberOrDigits(double number) {
    // The same range as GetRomeNumber accepts, so that call cannot throw: 4 gives "IV", 7 gives
    // "7" and 2.5 gives "2".
    if (number >= 1 && number <= 6 && number == std::trunc(number)) return GetRomeNumber(number);
    return std::to_string(static_cast<int64_t>(number));
}

std::string ToHumanTimeMission(double seconds, const std::string& days, const std::string& hours,
                               const std::string& minutes, const std::string& secondsText) {
    // Negative time counts as zero and fractions of a second are dropped.
    const int64_t total = static_cast<int64_t>(std::max(0.0, seconds));
    const int64_t d = total / 86400;
    const int64_t h = total / 3600 % 24;
    const int64_t m = total / 60 % 60;
    const int64_t s = total % 60;
    const auto two = [](int64_t value) { return value < 10 ? "0" + std::to_string(value) : std::to_string(value); };
    // From one day up the seconds are left out: 93784 shows 01 day, 02 hours, 03 minutes. Below
    // that, 3725 shows 01, 02 and 05 with seconds.
    if (d >= 1) return two(d) + days + " " + two(h) + hours + " " + two(m) + minutes;
    return two(h) + hours + " " + two(m) + minutes + " " + two(s) + secondsText;
}

DateTime StartOfWeek(DateTime date, int firstDay, int hours, int minutes, int seconds) {
    // The second modulo turns a negative remainder into days back: day 0 with first day 1 gives
    // -1, then 6.
    const int back = ((date.DayOfWeek() - firstDay) % 7 + 7) % 7;
    // The time is added to midnight of the first day, so on that day the result can lie later than
    // `date`.
    return date.Date().AddDays(-back).AddHours(hours).AddMinutes(minutes).AddSeconds(seconds);
}

}  // namespace MissionExtensions

namespace MissionUtils {

DateTime NowDateTime() {
    const int days = CurrentHost().Preferences().GetInt(kAdditionalDaysKey, 0);
    const DateTime now = DateTime::Now();
    return DateTime::FromTicks(now.Ticks(), DateTimeKind::Unspecified).AddDays(days);
}

DateTime NowUtc() {
    const int days = CurrentHost().Preferences().GetInt(kAdditionalDaysKey, 0);
    // Adds the same console days as NowDateTime, which keeps the two clocks in step.
    return DateTime::FromTicks(DateTime::UtcNow().Ticks()).AddDays(days);
}

DateTime ToUtc(DateTime local) {
    // The input is taken as local whatever kind it carries, so converting an already converted
    // reading shifts it twice. At two hours ahead of UTC, 06:00 becomes 04:00.
    return DateTime::FromTicks(DateTime::FromTicks(local.Ticks(), DateTimeKind::Local).ToUniversalTime().Ticks());
}

DateTime ToLocal(DateTime utc) {
    return DateTime::FromTicks(DateTime::FromTicks(utc.Ticks(), DateTimeKind::Utc).ToLocalTime().Ticks());
}

bool EqualMission(const AMissionStrategy* a, const AMissionStrategy* b) {
    // The track is compared too because ids repeat between tracks; a null equals nothing, not even
    // another null.
    return a && b && a->Id() == b->Id() && a->TimePeriodMission == b->TimePeriodMission;
}

bool EqualMission(const AMissionStrategy& a, int id, ETimePeriodMission period) {
    return a.Id() == id && a.TimePeriodMission == period;
}

int64_t ToStamp(DateTime wallClock) {
    // Integer division drops the part of a second, so FromStamp gives back whole seconds only;
    // midnight on 2 January 1970 gives 86400 in any zone.
    return (DateTime::FromTicks(wallClock.Ticks()) - DateTime(1970, 1, 1)).Ticks() / TimeSpan::kTicksPerSecond;
}

DateTime FromStamp(int64_t stamp) { return DateTime(1970, 1, 1).AddSeconds(static_cast<double>(stamp)); }

}  // namespace MissionUtils

}  // namespace orbika::missions
