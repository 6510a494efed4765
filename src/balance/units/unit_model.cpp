#include "balance/api/unit_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "balance/api/save_names.h"
#include "engine/core/world.h"
#include "engine/data/format.h"
#include "engine/data/numbers.h"
#include "engine/records/archive.h"
#include "framework/services/logging.h"
#include "persistence/api/save_service.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace orbika::balance {
namespace {

// A formula can run negative or out of range. Such an amount must not move the wallet the wrong way.
bool IsPayable(const std::shared_ptr<IUpgradeCurrency>& entry) {
    return std::isfinite(entry->Amount()) && entry->Amount() >= 0;
}

}  // namespace

void WarnNotALevel(std::string_view place, std::string_view shown, int level) {
    Log::Warning("{}: {} is not a level; it comes back at level {}", place, shown, level);
}

void UnitRecord::Fields(Archive& a) {
    a("Id", Id);
    a("OriginalId", OriginalId);
    a.OneOfItsValues("LockStatus", LockStatus);
    a("TimeToUnlock", TimeToUnlock);
    // The videos watched for the wait under way: one below nothing, which the game never writes, offered the player
    // that many more than the config's count.
    a("RvUsedCount", RvUsedCount, Range{0, std::numeric_limits<int>::max()});
    if (a.IsWriting()) return a("_level", Level);
    // The game writes a level in every record, so one that a record lacks, or that is null, tells no level, as "NaN"
    // does, and costs that level alone, the rest of the record standing.
    Json level;
    if (!a.ReadOnly("_level", level)) {
        UnreadLevel = "missing";
        return;
    }
    const bool isNumber = records::ReadsAsANumber(level);
    // Text that is no number, or a value of another type, tells no level, as "NaN" does, and neither does a fraction,
    // which the game never writes, where it rounded to the level beside it.
    if (!isNumber || level.IsNonFiniteNumber() || records::HasAFraction(level)) {
        UnreadLevel = records::Shown(level);
    } else if (!(std::abs(level.AsDouble()) < 0x1p63)) {
        Level = level.AsDouble() > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
        UnreadLevel = records::Shown(level);
    } else {
        ReadJson(level, Level);
    }
}

UnitModel::UnitModel(std::string id, std::string originalId) : _id(std::move(id)), _originalId(std::move(originalId)) {}

UnitModel::UnitModel(const UnitRecord& saved)
    : RvUsedCount(saved.RvUsedCount),
      _id(saved.Id),
      _originalId(saved.OriginalId),
      _level(static_cast<int>(
          std::clamp<int64_t>(saved.Level, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))),
      _savedLevel(saved.Level),
      _unreadLevel(saved.UnreadLevel),
      _lockStatusRequest(saved.LockStatus),
      _timeToUnlockRequest(saved.TimeToUnlock),
      _savedRecord(saved) {}

void UnitModel::ApplyConfig(const UnitConfig& config, framework::ILoggerService& logger) {
    _logger = logger;
    const bool saved = _savedLevel.has_value();
    int64_t level = _savedLevel.value_or(_level);
    _savedLevel.reset();
    const std::string unread = std::exchange(_unreadLevel, {});
    const std::string place = fmt::format("{}: _level", _id);
    // A saved level below nothing, which the game never writes, or one that is not a number, tells nothing of the
    // unit's level: it starts from the config's, or from the least built level where the saves show that the unit was
    // built, and the warning, once the unit's lock is restored, names the level that comes back. A unit without a
    // save starts so without a word, but where the saves show that it was built: there a save that is gone or cannot
    // be read, and a level below the least built one, as the 0 of a module never built, tell nothing of it either,
    // and it comes back at that level as the module that stands, where it stood under its first construction again
    // and its crew lost their posts.
    const bool belowBuilt = config.LeastBuiltLevel && level < *config.LeastBuiltLevel;
    const bool startsAgain = (level < 0 && saved) || belowBuilt;
    const std::string shown = unread.empty() ? ToString(level) : unread;
    if (level < 0 || belowBuilt) {
        level = startsAgain && config.LeastBuiltLevel ? std::max(*config.LeastBuiltLevel, config.InitialLevel)
                                                      : config.InitialLevel;
    }
    _maxLevel = std::min(config.MaxLevel, kMostLevel);
    _builtInTop = std::clamp(config.BuiltInMaxLevel, 0, kMostLevel);
    // No unit rises past its top level, and none is shown past it. A saved level above it that a higher top could
    // have given is kept for the record, for a config that has that top again, and works as far as the game's own top;
    // one that no top gives is held to it, and the warning names the level that it has.
    _levelPastTop.reset();
    const int top = std::max(_maxLevel, 0);
    if (level > top && level <= kMostLevel && unread.empty()) {
        _levelPastTop = static_cast<int>(level);
    } else if (level > top) {
        records::WarnHeld(place, unread.empty() ? ToString(level) : unread, "0", ToString(kMostLevel), ToString(top));
    }
    level = std::clamp<int64_t>(level, 0, top);
    _level = static_cast<int>(level);
    _isDowngradable = config.IsDowngradable;
    _primaryModifier = config.PrimaryModifier;
    _secondaryModifier = config.SecondaryModifier;
    _name = config.Name;
    _descriptionFormat = config.Description;
    _imageSource = config.Image;
    UpdatesRange = config.UpdatesRange;

    _cost = MakeUpgradeCost(config.Cost);
    _refund = MakeUpgradeCost(config.Refund);
    _abilities = config.Abilities;
    _builtInAbilities = config.BuiltInAbilities.empty() ? config.Abilities : config.BuiltInAbilities;
    _abilityProviders.clear();
    for (const UnitAbility& ability : _abilities) _abilityProviders.emplace_back(ability);
    _unitLockData = UnitLockProvider(config.UnitLocks);
    _previousLockData = _unitLockData;

    UpdateValuesByLevel();
    RestoreLock(config);
    // A step that its lock left pending is taken at the register's next tick.
    const int back = _level + (IsLevelStepPending() ? 1 : 0);
    if (startsAgain && saved) WarnNotALevel(place, shown, back);
    if (startsAgain && !saved) Log::Warning("{}: no save of it can be read; it comes back at level {}", _id, back);
}

// What a saved lock means under the config in use, which may give its level another wait or none. A step paid for and
// under way is owed: it waits what is left of it, at most the length of the lock in use, and where the config has no
// wait at its level it comes at once, where its record was written as a level without a lock and the step asked its
// price again. A lock not begun waits the whole length of the lock in use once it is bought, whatever time left a
// shorter lock wrote for it. A level kept past the top keeps its saved lock for its record, which the top's own lock,
// of another step, does not bound, where every start warned that it held the wait to that lock.
void UnitModel::RestoreLock(const UnitConfig& config) {
    _stepOwed = false;
    if (_levelPastTop) return;
    // A status that tells nothing beside saves that show the wait under way, as its placement does, is that wait's:
    // its time left alone, also spoilt or its whole length, would read it as a lock not begun.
    const bool toldByItsStatus = _lockStatusRequest == LockStatuses::Locked ||
                                 _lockStatusRequest == LockStatuses::InProgress ||
                                 _lockStatusRequest == LockStatuses::Unlocked;
    if (!toldByItsStatus && config.WaitUnderWay && _savedRecord) _lockStatusRequest = LockStatuses::InProgress;
    const UnitLockData* lock = _unitLockData.Value();
    if (_lockStatusRequest == LockStatuses::InProgress && !lock && _savedRecord && !IsMaxLevel()) {
        _stepOwed = true;
        return;
    }
    // A wait under way whose time left is no number or below nothing, which the game never writes for one, runs its
    // whole length: the step that was paid for is neither lost to a lock not begun, which asks its price again, nor
    // given unwaited.
    if (_lockStatusRequest == LockStatuses::InProgress && !(_timeToUnlockRequest >= 0) && lock) {
        Log::Warning("{}: TimeToUnlock: {} tells no time left of the wait under way; it waits its whole length, {}",
                     _id, ToString(_timeToUnlockRequest), ToString(lock->UnlockTime));
        _timeToUnlockRequest = lock->UnlockTime;
    }
    if (_lockStatusRequest == LockStatuses::Locked && lock) _timeToUnlockRequest = lock->UnlockTime;
    if (_timeToUnlockRequest >= 0 && !IsOpenLockOfALevelThatHadNone()) {
        _unitLockData.RestoreUnlock(_timeToUnlockRequest, _lockStatusRequest, fmt::format("{}: TimeToUnlock", _id));
    }
}

// A skip leaves an open lock with no time left until the next tick, and its mark, which lands with the record. A level
// without a lock is written with no time to restore, but earlier records wrote it as that open lock. Under a config
// that has a lock at that level, such a record of a unit that cannot be sold back is owed its step only where the mark
// shows the skip; any other is the level that had no lock, whose step asks its price and its wait. Preferences that
// could not be read tell nothing, and the record is taken as it stands.
bool UnitModel::IsOpenLockOfALevelThatHadNone() const {
    const platform::Preferences& preferences = CurrentHost().Preferences();
    return _lockStatusRequest == LockStatuses::Unlocked && !_isDowngradable && IsUnlockable() && !IsMaxLevel() &&
           !preferences.IsKeptUnread() && !preferences.HasKey(_id);
}

UnitRecord UnitModel::ToRecord() const {
    // A level kept past the top is written back with the lock of its next step as it was saved: the top that it stands
    // at has none of its own, and would write that lock as open, which a config that has the level again would take
    // for a step that is owed.
    if ((_levelPastTop || _stepOwed) && _savedRecord) {
        return {_id,
                _originalId,
                _savedRecord->LockStatus,
                _savedRecord->TimeToUnlock,
                _savedRecord->RvUsedCount,
                _levelPastTop.value_or(_level)};
    }
    const int level = _levelPastTop.value_or(_level);
    // A level without a lock has no wait to restore, so that a config with a lock there starts that lock afresh, where
    // an open lock with no time left, as a skip leaves one until the next tick, would give the step unpaid.
    return {_id, _originalId, LockStatus(), IsUnlockable() ? TimeToUnlock() : -1, RvUsedCount, level};
}

// Abilities

double UnitModel::GetAbilityValueByLevel(const UnitAbility& ability, int requiredLevel) const {
    const auto found = std::ranges::find(_abilities, ability);
    return found == _abilities.end() ? 0 : _abilityProviders[found - _abilities.begin()].Calculate(requiredLevel);
}

double UnitModel::GetAbilityValueByType(EAbilityType type) const {
    const auto found = std::ranges::find(_abilities, type, &UnitAbility::Type);
    return found == _abilities.end() ? 0 : _abilityProviders[found - _abilities.begin()].Value();
}

// A published top bounds the levels that may be bought, never what stands: a level kept past it works where it stands,
// where its abilities fell to the top's (an ore processor at level 50 under a top of 1 paid a hundredth). Past the
// game's own top, which only a higher published top gave, it works at that top, as the game's own config plays it.
int UnitModel::WorkingLevel() const {
    return _levelPastTop ? balance::WorkingLevel(*_levelPastTop, _level, _builtInTop) : _level;
}

double UnitModel::BuiltInAbilityValueByType(EAbilityType type) const {
    const auto found = std::ranges::find(_builtInAbilities, type, &UnitAbility::Type);
    return found == _builtInAbilities.end() ? 0 : DoubleValueProvider(*found).Calculate(_levelPastTop.value_or(_level));
}

// Level

bool UnitModel::TryUpgrade() {
    if (LockStatus() == LockStatuses::InProgress) return false;
    if (LockStatus() == LockStatuses::Locked) {
        _unitLockData.Value()->StartUnlock();
        _isUpgradeSkipped = false;
        OnUnlockStarted.Invoke(*this);
        Report(LogType::Log, fmt::format("TryUpgrade: upgrade is locked, time to unlock: {} sec", TimeToUnlock()));
        return false;
    }
    if (IsMaxLevel()) return false;
    SetLevel(_level + 1);
    return true;
}

bool UnitModel::TryDowngrade() {
    if (!CanDowngrade()) return false;
    CurrentHost().Preferences().DeleteKey(_id);
    SetLevel(_level - 1);
    return true;
}

void UnitModel::SetLevel(int level) {
    _levelPastTop.reset();
    _stepOwed = false;
    _level = level;
    LevelUpdateHandler();
    OnLevelChange.Invoke(*this, level);
}

void UnitModel::UpdateValuesByLevel() {
    for (DoubleValueProvider& provider : _abilityProviders) provider.Update(WorkingLevel());
    _unitLockData.Update(_level);
    _previousLockData.Update(_level == 0 ? 0 : _level - 1);
    if (_cost) _cost->Update(_level);
    if (_refund) _refund->Update(_level);
}

void UnitModel::LevelUpdateHandler() {
    UpdateValuesByLevel();
    OnCostChange.Invoke(*this, _cost.get());
    OnNameChange.Invoke(*this, _name);
    if (OnDescriptionChange.HasListeners()) OnDescriptionChange.Invoke(*this, Description());
    OnImageSourceChange.Invoke(*this, _imageSource);
}

// Timed unlocks

LockStatuses UnitModel::LockStatus() const {
    return IsUnlockable() ? _unitLockData.Value()->Status : LockStatuses::Unlocked;
}

double UnitModel::UnlockTime() const { return IsUnlockable() ? _unitLockData.Value()->UnlockTime : 0; }

double UnitModel::TimeToUnlock() const { return IsUnlockable() ? _unitLockData.Value()->TimeLeft : 0; }

double UnitModel::UpgradeTime() const {
    const UnitLockData* previous = _previousLockData.Value();
    return previous ? previous->UnlockTime : 0;
}

double UnitModel::RequestedUnlockTime() const { return _level <= 1 ? _timeToUnlockRequest : UpgradeTime(); }

bool UnitModel::IsLevelStepPending() const {
    if (_stepOwed) return !IsMaxLevel();
    if (!IsUnlockable() || LockStatus() != LockStatuses::Unlocked || IsMaxLevel()) return false;
    // A unit that was sold back stands on an open lock too, but without the mark of a skip: it is owed nothing.
    return !_isDowngradable || CurrentHost().Preferences().HasKey(_id);
}

void UnitModel::EvaluateUnlockTime(double deltaTime) {
    UnitLockData* lock = _unitLockData.Value();
    if (!lock && _stepOwed) {
        RvUsedCount = 0;
        if (!TryUpgrade()) Report(LogType::Error, "EvaluateUnlockTime: the step owed could not be taken!");
        return OnUnlockFinished.Invoke(*this);
    }
    if (!lock)
        return Report(LogType::Error, "EvaluateUnlockTime: cannot evaluate time because current lock data is null!");
    if (!std::isfinite(deltaTime)) return Report(LogType::Error, "EvaluateUnlockTime: the time is not finite!");

    lock->Evaluate(deltaTime);
    if (lock->Status != LockStatuses::Unlocked) return;

    RvUsedCount = 0;
    if (!TryUpgrade()) Report(LogType::Error, "EvaluateUnlockTime: something went wrong on unlock!");
    OnUnlockFinished.Invoke(*this);
}

bool UnitModel::TrySkipUnlock() {
    if (LockStatus() != LockStatuses::InProgress) {
        Report(LogType::Warning, fmt::format("TrySkipUnlock: no unlock is running at level {}!", _level));
        return false;
    }
    // The station reads this mark when it reports a first construction as skipped.
    CurrentHost().Preferences().SetInt(_id, 1);
    _unitLockData.Value()->Skip();
    _isUpgradeSkipped = true;
    OnUnlockCut.Invoke(*this);
    return true;
}

void UnitModel::RewindUnlockTime(double seconds, int videosUsed) {
    CountUp(RvUsedCount, videosUsed);
    EvaluateUnlockTime(seconds);
    OnUnlockCut.Invoke(*this);
}

// Display

std::string UnitModel::Description() const {
    std::string abilities;
    for (size_t i = 0; i < _abilities.size(); ++i) {
        if (i > 0) abilities += ", ";
        abilities += Format("{0}: {1:0.##}", _abilities[i].Type, _abilityProviders[i].Value());
    }
    return Format(_descriptionFormat, _level, abilities);
}

// Buying and selling

IUpgradeCost* UnitModel::Cost() const {
    const UnitLockData* lock = _unitLockData.Value();
    return lock && lock->UnlockCost ? lock->UnlockCost.get() : _cost.get();
}

bool UnitModel::CanBuy(const UpgradeCurrencies& balance) const {
    if (LockStatus() == LockStatuses::InProgress) return false;
    const IUpgradeCost* cost = Cost();
    return !cost || (std::ranges::all_of(cost->Value(), IsPayable) && cost->IsLessOrEquals(balance));
}

bool UnitModel::TryBuy(const UpgradeCurrencies& balance) {
    if (!CanBuy(balance)) {
        Report(LogType::Warning, "TryBuy: not enough balance to buy unit");
        return false;
    }
    // At the top level the payment would buy nothing.
    const bool isSoldOut = IsMaxLevel() && LockStatus() != LockStatuses::Locked;
    if (!Cost() || isSoldOut) return TryUpgrade();

    if (!TryPay(Cost()->Value(), balance)) return false;
    TryUpgrade();
    return true;
}

// The price is a copy, because a listener of the wallet may change this unit's level.
bool UnitModel::TryPay(UpgradeCurrencies price, const UpgradeCurrencies& balance) {
    for (const auto& entry : price) {
        if (entry->Amount() == 0) continue;
        IUpgradeCurrency* held = FindCurrency(balance, entry->Id());
        if (!held) {
            Report(LogType::Error, fmt::format("TryBuy: the balance has no currency '{}'", entry->Id()));
            return false;
        }
        held->SetAmount(held->Amount() - entry->Amount());
    }
    return true;
}

bool UnitModel::TrySell(const UpgradeCurrencies& balance) {
    if (!CanSell()) {
        Report(LogType::Error, "TrySell: cannot sell unit");
        return false;
    }
    for (const auto& entry : _refund ? _refund->Value() : UpgradeCurrencies()) {
        IUpgradeCurrency* held = FindCurrency(balance, entry->Id());
        if (held && IsPayable(entry) && entry->Amount() != 0) {
            held->SetAmount(held->Amount() + entry->Amount());
        } else {
            Report(LogType::Warning, fmt::format("TrySell: skipping the refund in '{}'", entry->Id()));
        }
    }
    return TryDowngrade();
}

void UnitModel::Report(LogType level, std::string_view message) const {
    if (_logger) _logger->PrintLog(fmt::format("UnitModel.{} (id {})", message, _id), level);
}

std::shared_ptr<UnitModel> UnitModelFactory::Get(const UnitConfig& config, persistence::ISaveService& saveService,
                                                 framework::ILoggerService& logger) {
    UnitRecord saved;
    const bool isSaved = IsSafeSaveName(config.Id) && saveService.TryToLoad(config.Id, saved);
    // A record cannot name another file to be saved to than the one it came from.
    saved.Id = config.Id;

    auto unit =
        isSaved ? std::make_shared<UnitModel>(saved) : std::make_shared<UnitModel>(config.Id, config.OriginalId);
    unit->ApplyConfig(config, logger);
    return unit;
}

}  // namespace orbika::balance
