#include "balance/api/unit_config.h"

#include <algorithm>

#include "balance/api/level_values.h"
#include "engine/data/numbers.h"
#include "engine/records/archive.h"

namespace orbika::balance {
namespace {

// The first and last index at which a series prices a step from level 0 to `top` by its formula, as
// UpgradeCurrencyValues does: past its raw amounts, which are prices each, and within its own first and last index.
std::pair<int, int> FormulaIndexes(const UnitCostSeriesConfig& series, int top) {
    const auto indexOf = [&](int64_t level) {
        return static_cast<int>(std::clamp<int64_t>(level - series.IndexOffset, 0, std::numeric_limits<int>::max()));
    };
    const int first = std::max({indexOf(0), series.StartLevel, static_cast<int>(series.RawValues.size())});
    const int last =
        series.EndLevel >= 0 ? std::min(indexOf(int64_t{top} - 1), series.EndLevel) : indexOf(int64_t{top} - 1);
    return {first, last};
}

std::optional<int> IndexPricedOutside(const UnitCostSeriesConfig& series, int top) {
    if (top < 1) return std::nullopt;
    const auto [first, last] = FormulaIndexes(series, top);
    return FirstIndexPricedOutside(series.ValueMethod, series.StartValue, series.ValueStep, first, last);
}

}  // namespace

bool IsAPrice(double amount) { return amount >= 0 && amount <= 0x1p53; }

std::optional<int> FirstIndexPricedOutside(ValueCalcMethod method, double start, double step, int first, int last) {
    // Each formula runs one way along the indexes, or alternates between two that do (a power of a base below
    // nothing), so that its two first indexes and its two last hold its least and its most.
    if (first > last) return std::nullopt;
    const int candidates[] = {first, std::min(first + 1, last), std::max(last - 1, first), last};
    for (const int index : candidates) {
        if (!IsAPrice(ApplyFormula(method, start, step, index, index))) return index;
    }
    return std::nullopt;
}

void KeepPayableCost(Archive& a, UnitCostConfig& cost, const UnitCostConfig& readOver, int top) {
    if (!a.IsReadingOver()) return;
    // The published series, for the warning's place: the config where it was not published as a list.
    const Json* published = a.Source().Find("Cost");
    published = published && published->IsObject() ? published->Find("Calculated") : nullptr;
    for (int i = static_cast<int>(cost.Calculated.size()) - 1; i >= 0; --i) {
        UnitCostSeriesConfig& series = cost.Calculated[i];
        const std::optional<int> index = IndexPricedOutside(series, top);
        const bool hasOne = i < std::ssize(readOver.Calculated);
        // Where the series read over prices outside too, the top is what reaches so far: a config's own concern.
        if (!index || (hasOne && IndexPricedOutside(readOver.Calculated[i], top))) continue;
        const std::string priced = fmt::format(
            "startValue {}, valueStep {} and valueMethod {} price the step from level {} at {}, which no wallet pays",
            ToString(series.StartValue), ToString(series.ValueStep), EnumName(series.ValueMethod),
            std::max(0, *index + series.IndexOffset),
            ToString(ApplyFormula(series.ValueMethod, series.StartValue, series.ValueStep, *index, *index)));
        const Json& place = published && published->IsArray() && i < published->Size() ? (*published)[i] : a.Source();
        if (hasOne) {
            const UnitCostSeriesConfig& kept = readOver.Calculated[i];
            place.Warn(fmt::format("{}; the series read over, from {} by {} ({}), is kept", priced,
                                   ToString(kept.StartValue), ToString(kept.ValueStep), EnumName(kept.ValueMethod)));
            series = kept;
        } else {
            place.Warn(fmt::format("{}; the series is left out", priced));
            cost.Calculated.erase(cost.Calculated.begin() + i);
        }
    }
}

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
