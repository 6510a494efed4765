#pragma once

#include <cstdint>
#include <string_view>

#include "balance/api/level_values.h"
#include "balance/api/unit_facets.h"

namespace orbika {
enum class LogType;
}
namespace orbika::framework {
class ILoggerService;
}
namespace orbika::persistence {
class ISaveService;
}

namespace orbika::balance {

// What is saved of a unit, under its id. The rest comes from its config at every start.
struct UnitRecord {
    std::string Id;
    std::string OriginalId;
    LockStatuses LockStatus = LockStatuses::None;
    // Negative when the save has none.
    double TimeToUnlock = -1;
    int RvUsedCount = 0;
    // Read wide, so that a level past what any top gives is held to the unit's top, whatever number the file holds.
    int64_t Level = -1;
    // Not written: the saved level as the file has it, where no whole number holds it, as "NaN", null or 1e19, or
    // "missing" where the record has none. Such a level is told of where the unit's config says which level comes
    // back; past a 64-bit integer it is held as one is.
    std::string UnreadLevel;

    void Fields(Archive& a);
    bool operator==(const UnitRecord&) const = default;
};

// Tells that the saved level at `place` ("mining-module-0: _level"), shown as the file has it, is no level, and which
// level comes back in its place.
void WarnNotALevel(std::string_view place, std::string_view shown, int level);

// Anything with a level, abilities that follow it, a price and perhaps a wait for each step: a module, or equipment.
class UnitModel final : public Object,
                        public IUnitModel,
                        public IUnlockableUnit,
                        public IUnitLevel,
                        public IUnitDisplayData,
                        public IUnitProduct {
public:
    // A unit is at level -1, or at its saved level, until it has a config. UnitModelFactory takes both steps.
    UnitModel(std::string id, std::string originalId);
    explicit UnitModel(const UnitRecord& saved);
    void ApplyConfig(const UnitConfig& config, framework::ILoggerService& logger);
    UnitRecord ToRecord() const;
    // The record that it was made from, if it came from a save.
    const std::optional<UnitRecord>& SavedRecord() const { return _savedRecord; }

    const std::string& Id() const override { return _id; }
    const std::string& OriginalId() const { return _originalId; }
    float PrimaryModifier() const { return _primaryModifier; }
    float SecondaryModifier() const { return _secondaryModifier; }

    // Abilities
    const std::vector<UnitAbility>& Abilities() const override { return _abilities; }
    double GetAbilityValueByLevel(const UnitAbility& ability, int requiredLevel) const override;
    double GetAbilityValueByType(EAbilityType type) const override;
    // The value of the first ability of a type that the game's own config gives at the level that the unit's record
    // holds, which may be past a published top: what the unit was built to give, whatever a published config makes of
    // it.
    double BuiltInAbilityValueByType(EAbilityType type) const;

    // Level. A unit kept past a lower published top is shown at that top, and works at the level that it stands at,
    // as far as the game's own top.
    int Level() const override { return _level; }
    int WorkingLevel() const;
    int MaxLevel() const override { return _maxLevel; }
    bool CanDowngrade() const { return _isDowngradable && _level > 0; }
    bool TryUpgrade() override;
    bool TryDowngrade() override;

    // Timed unlocks
    bool IsUnlockable() const override { return _unitLockData.Value() != nullptr; }
    LockStatuses LockStatus() const override;
    double UnlockTime() const override;
    double TimeToUnlock() const override;
    // How long the step to the current level took.
    double UpgradeTime() const;
    // The same above level 1. Up to level 1, the seconds left in the save, or -1.
    double RequestedUnlockTime() const;
    // The last unlock was skipped; cleared when the next one starts.
    bool IsUpgradeSkipped() const { return _isUpgradeSkipped; }
    // The unlock has ended and the level has yet to rise, as between a skip and the next tick.
    bool IsLevelStepPending() const;
    void EvaluateUnlockTime(double deltaTime) override;
    bool TrySkipUnlock() override;
    // The seconds that videos take off a running unlock.
    void RewindUnlockTime(double seconds, int videosUsed);

    // Display
    const std::string& Name() const override { return _name; }
    std::string Description() const override;
    const std::string& ImageSource() const override { return _imageSource; }

    // Buying and selling
    IUpgradeCost* Cost() const override;
    IUpgradeCost* Refund() const override { return _refund.get(); }
    bool CanBuy(const UpgradeCurrencies& balance) const override;
    bool TryBuy(const UpgradeCurrencies& balance) override;
    bool CanSell() const override { return CanDowngrade(); }
    bool TrySell(const UpgradeCurrencies& balance) override;

    // The videos that have been spent on the running unlock.
    int RvUsedCount = 0;

private:
    // The saved lock is open only because its level had no lock where the record was written.
    bool IsOpenLockOfALevelThatHadNone() const;
    void RestoreLock(const UnitConfig& config);
    void SetLevel(int level);
    // At the unit's level; its abilities at the level that it works at.
    void UpdateValuesByLevel();
    void LevelUpdateHandler();
    bool TryPay(UpgradeCurrencies price, const UpgradeCurrencies& balance);
    void Report(LogType level, std::string_view message) const;

    std::string _id;
    std::string _originalId;
    int _level = -1;
    int _maxLevel = 0;
    // A saved level past the config's top, which the unit keeps for its record while it is shown at the top.
    std::optional<int> _levelPastTop;
    // The top level of the game's own config, up to which a level past a lower published top works.
    int _builtInTop = 0;
    // A step paid for and under way, saved so, at a level where the config in use has no wait: it comes at the
    // register's first tick, and until then the unit is written as it was saved.
    bool _stepOwed = false;
    // The level of the record that it was made from, until a config has held it to the unit's top.
    std::optional<int64_t> _savedLevel;
    // The record's level as the file had it, where no whole number holds it.
    std::string _unreadLevel;
    bool _isDowngradable = false;
    float _primaryModifier = 0;
    float _secondaryModifier = 0;
    std::string _name;
    std::string _descriptionFormat;
    std::string _imageSource;

    std::vector<UnitAbility> _abilities;
    std::vector<UnitAbility> _builtInAbilities;
    // One for each ability, in the same order.
    std::vector<DoubleValueProvider> _abilityProviders;
    std::shared_ptr<IUpgradeCost> _cost;
    std::shared_ptr<IUpgradeCost> _refund;

    UnitLockProvider _unitLockData;
    // A second set, which no save touches, at the level below.
    UnitLockProvider _previousLockData;
    LockStatuses _lockStatusRequest = LockStatuses::None;
    double _timeToUnlockRequest = -1;
    std::optional<UnitRecord> _savedRecord;
    bool _isUpgradeSkipped = false;

    Ref<framework::ILoggerService> _logger;
};

namespace UnitModelFactory {

// The unit as it was saved, or else a new one, with the config applied. Registering it is the caller's step.
std::shared_ptr<UnitModel> Get(const UnitConfig& config, persistence::ISaveService& saveService,
                               framework::ILoggerService& logger);

}  // namespace UnitModelFactory

// Keeps units by id.
template <class T>
class IUnitRegister {
public:
    virtual ~IUnitRegister() = default;

    virtual void RegisterUnit(std::shared_ptr<T> unit) = 0;
    // Null for an unknown id.
    virtual std::shared_ptr<T> GetUnitById(const std::string& id) const = 0;
};

// The game's units. A registered unit is saved, and its unlocks run.
class IGameUnitRegister : public IUnitRegister<UnitModel> {};

}  // namespace orbika::balance
