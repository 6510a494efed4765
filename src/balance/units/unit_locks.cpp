#include "balance/api/unit_locks.h"

#include <algorithm>
#include <cmath>

#include "balance/api/upgrade_cost.h"
#include "engine/data/numbers.h"
#include "persistence/api/time_provider.h"
#include "platform/log.h"

namespace orbika::balance {

UnitLockData::UnitLockData(int level, double unlockTime, std::shared_ptr<IUpgradeCost> unlockCost)
    : Level(level), UnlockTime(unlockTime), UnlockCost(std::move(unlockCost)), TimeLeft(unlockTime) {}

void UnitLockData::StartUnlock() {
    if (Status != LockStatuses::Locked) {
        return Log::Warning("UnitLockData.StartUnlock: you shouldn't start unlock when status is {}", Status);
    }
    Status = LockStatuses::InProgress;
}

void UnitLockData::Evaluate(double deltaTime) {
    TimeLeft -= deltaTime;
    if (TimeLeft <= 0 && Status == LockStatuses::InProgress) Skip();
}

void UnitLockData::Skip() {
    if (Status != LockStatuses::InProgress) {
        return Log::Warning("UnitLockData.Skip: you shouldn't skip unlock when status is {}", Status);
    }
    TimeLeft = 0;
    Status = LockStatuses::Unlocked;
}

std::string UnitLockData::ToString() const {
    std::string cost;
    if (UnlockCost) {
        for (const auto& entry : UnlockCost->Value()) {
            cost += fmt::format("{}{} {}", cost.empty() ? "" : ", ", orbika::ToString(entry->Amount()), entry->Id());
        }
    }
    return fmt::format("(level: {}, unlockTime: {}, unlockCost: {})", Level, orbika::ToString(UnlockTime), cost);
}

UnitLockProvider::UnitLockProvider(const std::vector<UnitLockConfig>& configs) {
    for (const UnitLockConfig& config : configs) {
        if (const auto existing = _lockByLevel.find(config.Level); existing != _lockByLevel.end()) {
            Log::Warning(
                "UnitLockProvider.ctor: unit lock {} at level {} conflicts with existing {}! Skipping duplicate...",
                config.ToString(), config.Level, existing->second.ToString());
        } else if (!std::isfinite(config.UnlockTime)) {
            Log::Warning("UnitLockProvider.ctor: unit lock at level {} has no finite time! Skipping...", config.Level);
        } else {
            _lockByLevel.try_emplace(config.Level, config.Level, config.UnlockTime, MakeUnlockCost(config.UnlockCost));
        }
    }
}

UnitLockData* UnitLockProvider::Value() {
    const auto lock = _lockByLevel.find(_level);
    return lock == _lockByLevel.end() ? nullptr : &lock->second;
}

const UnitLockData* UnitLockProvider::Value() const { return const_cast<UnitLockProvider*>(this)->Value(); }

void UnitLockProvider::RestoreUnlock(double restoredTime, LockStatuses status, std::string_view place) {
    UnitLockData* lock = Value();
    if (!lock) return;
    lock->TimeLeft = restoredTime;
    // A wait past its length, from a file handed in or a config that has since been shortened, would never end in
    // time: it waits its length at most.
    persistence::CapTimeLeft(lock->TimeLeft, lock->UnlockTime, place);
    // A status that tells nothing, which the game never writes for a lock, is told from the time: a lock not begun is
    // written with its whole length left, so a wait shorter than that was begun, and runs on.
    if (status != LockStatuses::Locked && status != LockStatuses::InProgress && status != LockStatuses::Unlocked) {
        status = lock->TimeLeft < lock->UnlockTime ? LockStatuses::InProgress : LockStatuses::Locked;
    }
    lock->Status = status;
}

}  // namespace orbika::balance
