#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "balance/api/unit_config.h"

namespace orbika::balance {

class IUpgradeCost;

enum class LockStatuses { None, Locked, InProgress, Unlocked };
ORBIKA_ENUM(LockStatuses, None, Locked, InProgress, Unlocked)

// The timed unlock that leads from one level to the next.
struct UnitLockData {
    UnitLockData(int level, double unlockTime, std::shared_ptr<IUpgradeCost> unlockCost);

    void StartUnlock();
    // Takes the time off whatever the status, but only a running lock opens.
    void Evaluate(double deltaTime);
    void Skip();
    std::string ToString() const;

    int Level;
    double UnlockTime;
    // Null when the level's own price is paid.
    std::shared_ptr<IUpgradeCost> UnlockCost;
    double TimeLeft;
    LockStatuses Status = LockStatuses::Locked;
};

// A unit's locks by level, with one level's as the current.
class UnitLockProvider {
public:
    UnitLockProvider() = default;
    explicit UnitLockProvider(const std::vector<UnitLockConfig>& configs);

    void Update(int level) { _level = level; }
    // Null when that level has no lock.
    UnitLockData* Value();
    const UnitLockData* Value() const;
    // The saved time left is held to the lock's length; `place` names it for the warning.
    void RestoreUnlock(double restoredTime, LockStatuses status, std::string_view place);

private:
    std::map<int, UnitLockData> _lockByLevel;
    int _level = -1;
};

}  // namespace orbika::balance
