#include <fmt/core.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "balance/api/currencies.h"
#include "engine/records/archive.h"
#include "mining/api/configs.h"
#include "mining/api/shuttle_saves.h"
#include "persistence/api/time_provider.h"

namespace orbika::mining {

void OreConfig::Fields(Archive& a) {
    a("Id", Id);
    // An asteroid that holds no ore is never mined.
    a("Amount", Amount, AtLeast(1));
}

void AsteroidConfig::Fields(Archive& a) {
    // Without a row every asteroid would hold its template's ore, whatever its kind: four times a small one's.
    a("Ores", Ores, NotEmpty("holds no ore"));
}

void SpaceShuttleCostConfig::Fields(Archive& a) {
    // Read over none, as a published row past the game's own is (which number every shuttle from 1), a row that
    // gives no price has none to keep: it is left out, where it sold its shuttle for nothing.
    const bool overNone = a.IsReadingOver() && Number == 0;
    if (overNone && !a.Source().Find("Cost"))
        records::DamageMissing(a.Source(), "Cost", ToJson(Cost), "would sell the shuttle for nothing");
    // Counted from 1: a row of no shuttle leaves the shuttle that it prices free.
    a("Number", Number, AtLeast(1));
    a("Cost", Cost, Within(0.0, balance::kMostAmount));
}

void SpaceShuttlePerLevelConfig::Fields(Archive& a) {
    a("Level", Level);
    // A shuttle that carries no ore mines nothing.
    a("OreCapacity", OreCapacity, AtLeast(decltype(OreCapacity){1}));
    // A stop of none mines or unloads in no time, shown as a rate of nothing; one past the calendar's end never ends,
    // and the bay pays nothing.
    a("MiningDuration", MiningDuration, Above(0.f, persistence::kLongestWait<float>));
    a("UnloadDuration", UnloadDuration, Above(0.f, persistence::kLongestWait<float>));
    a("MovingSpeed", MovingSpeed, Above(decltype(MovingSpeed){0}));
    // A step priced past what the wallet holds exactly could never be paid.
    a("Price", Price, Within(0.0, balance::kMostAmount));
}

namespace {

// A published list of prices that lacks the row of a shuttle that the one read over prices, cut short, emptied or
// renumbered, keeps that row, so that the shuttle is sold at the built-in price, where it was sold for nothing.
void KeepThePricesThatItLacks(Archive& a, std::vector<SpaceShuttleCostConfig>& prices,
                              const std::vector<SpaceShuttleCostConfig>& readOver) {
    const Json* published = a.Source().Find("ShuttleUnlockCostConfigs");
    const auto pricedIn = [](const std::vector<SpaceShuttleCostConfig>& rows, int number) {
        return std::ranges::any_of(rows, [number](const SpaceShuttleCostConfig& row) { return row.Number == number; });
    };
    for (const SpaceShuttleCostConfig& row : readOver) {
        if (pricedIn(prices, row.Number)) continue;
        (published ? *published : a.Source())
            .Warn(fmt::format("no row prices shuttle {}; the row read over, {}, is kept", row.Number,
                              ToString(row.Cost)));
        prices.push_back(row);
    }
}

}  // namespace

void SpaceShuttleConfig::Fields(Archive& a) {
    const std::vector<SpaceShuttleCostConfig> pricesReadOver = ShuttleUnlockCostConfigs;
    a("ShuttleUnlockCostConfigs", ShuttleUnlockCostConfigs);
    if (a.IsReadingOver()) KeepThePricesThatItLacks(a, ShuttleUnlockCostConfigs, pricesReadOver);
    // Without a level every shuttle would fly with its template's figures, several times the income.
    a("ShuttleConfigs", ShuttleConfigs, NotEmpty("holds no level"));
}

SpaceShuttleSaveData::SpaceShuttleSaveData(int idx, std::string moduleId, int level)
    : Id(ShuttleId(moduleId, idx)), Idx(idx), ModuleId(std::move(moduleId)), Level(level) {}

std::string SpaceShuttleSaveData::ShuttleId(const std::string& moduleId, int idx) {
    return fmt::format("{}-shuttle-{}", moduleId, idx);
}

std::string SpaceShuttleSaveData::ShuttleAnalyticsId() const { return fmt::format("shuttle_{}", int64_t{Idx} + 1); }

void SpaceShuttleSaveData::Fields(Archive& a) {
    a("Id", Id);
    a("Idx", Idx);
    a("ModuleId", ModuleId);
    if (a.IsReading()) {
        int64_t level = Level;
        a.Wide("Level", level, UnreadLevel);
        // The game writes a level in every record, so one that the record lacks tells none, as "NaN" does.
        if (!a.Source().Find("Level")) UnreadLevel = "missing";
        SavedLevel = level;
        Level = static_cast<int>(
            std::clamp<int64_t>(level, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        a.Witness("IsBought", SavedIsBought);
    } else {
        a("Level", Level);
        std::optional<bool> isBought = Level > 0;
        a.Witness("IsBought", isBought);
    }
    a("IsAssigned", IsAssigned);
    a.WriteOnly("ShuttleAnalyticsId", ShuttleAnalyticsId());
}

}  // namespace orbika::mining
