#include "balance/api/unit_config.h"

#include "engine/data/numbers.h"
#include "engine/records/archive.h"

namespace orbika::balance {

void AbilityRaw::Fields(Archive& a) {
    a("Value", Value);
    a("Level", Level);
}

void UpdateRange::Fields(Archive& a) {
    a("FromLevel", FromLevel);
    a("ToLevel", ToLevel);
    a("Rank", Rank);
}

void UnitAbility::Fields(Archive& a) {
    a("Type", Type);
    a("AbilityInitialValue", AbilityInitialValue);
    a("AbilityStep", AbilityStep);
    a("ApplicationMethod", ApplicationMethod);
    a("RawAbilities", RawAbilities);
    a("UpdatesRange", UpdatesRange);
}

void UnitCostRawConfig::Fields(Archive& a) {
    a("type", Type);
    // A price below nothing would pay the player for the build or the step; one past 2^53 the wallet cannot hold
    // exactly.
    a("amount", Amount, Within(0.0, 0x1p53));
}

void UnitCostSeriesConfig::Fields(Archive& a) {
    a("type", Type);
    a("startValue", StartValue, Within(0.0, 0x1p53));
    a("valueStep", ValueStep);
    a("valueMethod", ValueMethod);
    a("indexOffset", IndexOffset);
    a("startLevel", StartLevel);
    a("endLevel", EndLevel);
    a("rawValues", RawValues);
}

void UnitCostConfig::Fields(Archive& a) { a("calculated", Calculated); }

void UnitLockConfig::Fields(Archive& a) {
    a("level", Level);
    a("unlockTime", UnlockTime);
    a("unlockCost", UnlockCost);
}

std::string UnitLockConfig::ToString() const {
    return fmt::format("(level: {}, unlockTime: {}, unlockCost: {})", Level, orbika::ToString(UnlockTime),
                       ToJsonText(UnlockCost));
}

void UnitConfig::Fields(Archive& a) {
    a("id", Id);
    a("originalId", OriginalId);
    a("initialLevel", InitialLevel);
    a("maxLevel", MaxLevel);
    a("name", Name);
    a("description", Description);
    a("image", Image);
    a("cost", Cost);
    a("PrimaryModifier", PrimaryModifier);
    a("SecondaryModifier", SecondaryModifier);
    a("isDowngradable", IsDowngradable);
    a("refund", Refund);
    a("Abilities", Abilities);
    a("UpdatesRange", UpdatesRange);
    a("unitLocks", UnitLocks);
}

}  // namespace orbika::balance
