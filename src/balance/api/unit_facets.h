#pragma once

#include "balance/api/unit_locks.h"
#include "balance/api/upgrade_cost.h"

// The five faces of a UnitModel, for code that needs only one.
namespace orbika::balance {

// A unit's abilities.
class IUnitModel {
public:
    virtual ~IUnitModel() = default;

    virtual const std::string& Id() const = 0;
    virtual const std::vector<UnitAbility>& Abilities() const = 0;
    // Both give 0 for an ability that the unit lacks. Of two of one type, the first counts.
    virtual double GetAbilityValueByLevel(const UnitAbility& ability, int requiredLevel) const = 0;
    virtual double GetAbilityValueByType(EAbilityType type) const = 0;

    std::vector<UpdateRange> UpdatesRange;
};

// The timed unlock of a unit's current level. A level without one reads as Unlocked, with no time.
class IUnlockableUnit {
public:
    virtual ~IUnlockableUnit() = default;

    virtual const std::string& Id() const = 0;
    virtual bool IsUnlockable() const = 0;
    virtual LockStatuses LockStatus() const = 0;
    virtual double UnlockTime() const = 0;
    virtual double TimeToUnlock() const = 0;

    // Takes seconds off. When none are left, the level rises inside the call.
    virtual void EvaluateUnlockTime(double deltaTime) = 0;
    // Ends a running unlock. The level rises at the register's next tick.
    virtual bool TrySkipUnlock() = 0;

    Event<IUnlockableUnit&> OnUnlockStarted;
    Event<IUnlockableUnit&> OnUnlockFinished;
    // The player has cut a running unlock short: a skip, or a video's seconds.
    Event<IUnlockableUnit&> OnUnlockCut;
};

// A unit's level, changed free of charge.
class IUnitLevel {
public:
    virtual ~IUnitLevel() = default;

    virtual const std::string& Id() const = 0;
    virtual int Level() const = 0;
    virtual int MaxLevel() const = 0;
    bool IsMaxLevel() const { return Level() >= MaxLevel(); }

    // On a locked level this starts the unlock and gives false.
    virtual bool TryUpgrade() = 0;
    virtual bool TryDowngrade() = 0;

    Event<IUnitLevel&, int> OnLevelChange;
};

// What a unit is shown as. All three are announced again after every level change.
class IUnitDisplayData {
public:
    virtual ~IUnitDisplayData() = default;

    virtual const std::string& Id() const = 0;
    virtual const std::string& Name() const = 0;
    virtual std::string Description() const = 0;
    virtual const std::string& ImageSource() const = 0;

    Event<IUnitDisplayData&, std::string> OnNameChange;
    Event<IUnitDisplayData&, std::string> OnDescriptionChange;
    Event<IUnitDisplayData&, std::string> OnImageSourceChange;
};

// A unit's levels as goods.
class IUnitProduct {
public:
    virtual ~IUnitProduct() = default;

    virtual const std::string& Id() const = 0;
    // The price of the next level, and what selling this one pays. Null when there is none.
    virtual IUpgradeCost* Cost() const = 0;
    virtual IUpgradeCost* Refund() const = 0;

    virtual bool CanBuy(const UpgradeCurrencies& balance) const = 0;
    // True once paid, even though a locked level has then only started its unlock.
    virtual bool TryBuy(const UpgradeCurrencies& balance) = 0;
    virtual bool CanSell() const = 0;
    virtual bool TrySell(const UpgradeCurrencies& balance) = 0;

    // Carries the level's price series, never an unlock's own price.
    Event<IUnitProduct&, IUpgradeCost*> OnCostChange;
};

}  // namespace orbika::balance
