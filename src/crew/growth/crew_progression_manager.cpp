/*
 * Works out what a crew member's level and rank cost, require and bring, from the tables of its
 * rarity. The free functions hold the formulas for a single table, while the manager finds the
 * table and chooses an answer for a rarity that has none. Init has to supply two sets of tables
 * first: the ones in force, which drive the formulas, and the built-in ones, which mostly lend
 * only their top level and rank. Prices stop growing at the top of the table in force, while
 * bonuses go through balance::WorkingLevel, which also weighs the built-in top. Nothing is cached,
 * so each query looks its table up again.
 */
#include "crew/growth/crew_progression_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/data/numbers.h"
#include "framework/services/logging.h"

namespace orbika::crew {
namespace {

constexpr float kFullConsumingPercent = 100;
constexpr float kDefaultNeedsMaximum = 100;

// How many times a level or rank has risen, as far as the table goes.
int Rises(const ACrewParameterProgression& table, int value) {
    // Level 1 is the starting point and counts as no rise. With a maximum of 10, level 4 gives 3,
    // level 15 gives 9, and 0 or less gives 0.
    return std::max(std::min(value, table.maxValue), 1) - 1;
}

// How many of those rises pay, where the game's own table's top is `builtInTop`: a member kept past a lower published
// top works where it stands, as far as the game's own top (`balance::WorkingLevel`, as a unit does).
int RisesThatPay(const ACrewParameterProgression& table, int value, int builtInTop) {
    // The floor of 1 keeps the count from going negative, which the bonus formulas rely on.
    return std::max(balance::WorkingLevel(value, table.maxValue, builtInTop), 1) - 1;
}

float LevelBonus(int rises, float start, float step) {
    // Without this exit, `later` would be -1 and its square would pay one `step` to a member who
    // has not risen at all. With a start of 5 and a step of 0.5, one rise brings 5 and four bring
    // 4 * 5 + 9 * 0.5 = 24.5.
    if (rises == 0) return 0;
    const auto later = static_cast<float>(rises - 1);
    return static_cast<float>(rises) * start + later * later * step;
}

float RankBonus(int rises, const std::vector<float>& gains) {
    // Adds up the gains of the rises made so far: from 5, 10, 15, two rises bring 15. The minimum
    // stops at the end of a list shorter than the rank table, so five rises bring 30. The 0.0f
    // makes the sum a float; an int there would cut off fractions at each step.
    return std::accumulate(gains.begin(), gains.begin() + std::min<ptrdiff_t>(rises, std::ssize(gains)), 0.0f);
}

}  // namespace

namespace LevelProgressionBehaviour {

// The price grows exponentially from the start value, which is what level 1 pays. With a start of
// 100 and a step of 0.1, level 3 costs 100 * e^0.2, about 122.14, rounded to 122.
double GetUpgradePrice(const LevelProgression& table, int level) {
    return RoundHalfEven(table.priceStartValue * std::exp(table.priceStepValue * Rises(table, level)));
}

ProductivityBonuses GetProductivityBonuses(const LevelProgression& table, int level, int builtInTop) {
    const int rises = RisesThatPay(table, level, builtInTop);
    return {LevelBonus(rises, table.productivityPrimaryStartValue, table.productivityPrimaryStepValue),
            LevelBonus(rises, table.productivitySecondaryStartValue, table.productivitySecondaryStepValue)};
}

float GetNeedsMaxValue(const LevelProgression& table, int level, int builtInTop) {
    return table.maxNeedsStartValue +
           table.maxNeedsStepValue * static_cast<float>(RisesThatPay(table, level, builtInTop));
}

float GetConsumingMultiplier(const LevelProgression& table, int level, int builtInTop) {
    // The table's start value takes effect only from level 2, already with one step added. With a
    // start of 100 and a step of -5, level 3 gives 90 percent, a factor of 0.9.
    if (level < 2) return 1;
    const float percent = table.consumingStartValue +
                          table.consumingStepValue * static_cast<float>(RisesThatPay(table, level, builtInTop));
    return percent / kFullConsumingPercent;
}

int GetRequiredRankToLevelUp(const LevelProgression& table, int level) {
    if (level < 2) return 1;
    // Each rank opens a block of levels. With a step of 10, levels up to 10 need rank 1 and level
    // 11 needs rank 2. GetMaxLevelByRank goes the other way: rank 2 allows level 20.
    return CeilToInt(static_cast<float>(std::min(level, table.maxValue)) / table.rankRequiresStepValue);
}

int GetMaxLevelByRank(const LevelProgression& table, int rank) {
    // The product is not held to the table's maximum, which GetMaxLevel reports separately.
    return rank < 1 ? 1 : ToInt(table.rankRequiresStepValue * static_cast<float>(rank));
}

}  // namespace LevelProgressionBehaviour

namespace RankProgressionBehaviour {

double GetUpgradePrice(const RankProgression& table, int rank) {
    // Multiplies by the step for each rise: with a start of 100 and a step of 2, ranks 1, 2 and 3
    // cost 100, 200 and 400. Unlike the level price, it is not rounded.
    return table.priceStartValue * std::pow(table.priceStepValue, Rises(table, rank));
}

ProductivityBonuses GetProductivityBonuses(const RankProgression& table, int rank, int builtInTop) {
    const int rises = RisesThatPay(table, rank, builtInTop);
    return {RankBonus(rises, table.primaryProductivityBonuses), RankBonus(rises, table.secondaryProductivityBonuses)};
}

bool TryGetRequiredCards(const RankProgression& table, int rank, int& cards) {
    // Entry `rank - 1` holds the cards for leaving `rank`, so the top rank has none. The checks
    // also guard the index below: with a maximum of 5 and three entries, rank 4 is refused. The 0
    // given then means unknown, not free.
    const bool isKnown = rank >= 1 && rank < table.maxValue && rank <= std::ssize(table.cardsNeededForRankUp);
    cards = isKnown ? table.cardsNeededForRankUp[rank - 1] : 0;
    return isKnown;
}

}  // namespace RankProgressionBehaviour

int CrewProgressionManager::GetMaxRank(RarityType rarity) const {
    const auto* tables = TablesOf(rarity);
    return tables ? tables->rankProgression.maxValue : 0;
}

bool CrewProgressionManager::IsRankMaxed(RarityType rarity, int rank) const {
    const auto* tables = TablesOf(rarity);
    // Missing tables count as maxed, which TryGetRankUpPrice relies on when it dereferences
    // TablesOf without a check.
    return !tables || rank >= tables->rankProgression.maxValue;
}

bool CrewProgressionManager::CanUpgradeRank(RarityType rarity, int rank, int cards) const {
    int needed = 0;
    return TryGetCardsAmountForRankUp(rarity, rank, needed) && cards >= needed;
}

bool CrewProgressionManager::TryGetCardsAmountForRankUp(RarityType rarity, int rank, int& cards) const {
    // Cleared here because, without tables, the call that would set it is skipped.
    cards = 0;
    const auto* tables = TablesOf(rarity);
    return tables && RankProgressionBehaviour::TryGetRequiredCards(tables->rankProgression, rank, cards);
}

bool CrewProgressionManager::TryGetRankUpPrice(RarityType rarity, int rank, double& price) const {
    const bool canRise = !IsRankMaxed(rarity, rank);
    price = canRise ? RankProgressionBehaviour::GetUpgradePrice(TablesOf(rarity)->rankProgression, rank) : 0;
    return canRise;
}

int CrewProgressionManager::GetMaxLevel(RarityType rarity) const {
    const auto* tables = TablesOf(rarity);
    return tables ? tables->levelProgression.maxValue : 1;
}

int CrewProgressionManager::GetMaxLevelByRank(RarityType rarity, int rank) const {
    const auto* tables = TablesOf(rarity);
    return tables ? LevelProgressionBehaviour::GetMaxLevelByRank(tables->levelProgression, rank) : 1;
}

// Success means only that the rarity has tables. At the top level a price is still given, so the
// level limit has to be checked apart.
bool CrewProgressionManager::TryGetLevelUpPrice(RarityType rarity, int level, double& price) const {
    const auto* tables = TablesOf(rarity);
    price = tables ? LevelProgressionBehaviour::GetUpgradePrice(tables->levelProgression, level) : 0;
    return tables != nullptr;
}

bool CrewProgressionManager::TryGetRequiresRankToLevelUp(RarityType rarity, int level, int& rank) const {
    const auto* tables = TablesOf(rarity);
    // Without tables the rank is set beyond reach, so even a comparison that ignores the result
    // refuses the rise.
    rank = tables ? LevelProgressionBehaviour::GetRequiredRankToLevelUp(tables->levelProgression, level)
                  : std::numeric_limits<int>::max();
    return tables != nullptr;
}

int CrewProgressionManager::WorkingLevel(RarityType rarity, int level) const {
    return balance::WorkingLevel(level, GetMaxLevel(rarity), BuiltInTopsOf(rarity).Level);
}

int CrewProgressionManager::WorkingRank(RarityType rarity, int rank) const {
    return balance::WorkingLevel(rank, GetMaxRank(rarity), BuiltInTopsOf(rarity).Rank);
}

ProductivityBonuses CrewProgressionManager::GetProductivityBonuses(RarityType rarity, int level, int rank) const {
    const auto* tables = TablesOf(rarity);
    if (!tables) return {};
    const BuiltInTops own = BuiltInTopsOf(rarity);
    const auto byLevel = LevelProgressionBehaviour::GetProductivityBonuses(tables->levelProgression, level, own.Level);
    const auto byRank = RankProgressionBehaviour::GetProductivityBonuses(tables->rankProgression, rank, own.Rank);
    // Level and rank bonuses are added, not multiplied, and each is limited by its own top.
    return {byLevel.primaryBonus + byRank.primaryBonus, byLevel.secondaryBonus + byRank.secondaryBonus};
}

float CrewProgressionManager::GetNeedsMaxValue(RarityType rarity, int level) const {
    const auto* tables = TablesOf(rarity);
    return tables ? LevelProgressionBehaviour::GetNeedsMaxValue(tables->levelProgression, level,
                                                                BuiltInTopsOf(rarity).Level)
                  : kDefaultNeedsMaximum;
}

// Takes the larger of the maximum in force and the one the built-in table gives by its own values.
// If they are 120 and 150, the answer is 150, so a lower published table does not reduce it.
float CrewProgressionManager::GetKeptNeedsMaxValue(RarityType rarity, int level) const {
    float most = GetNeedsMaxValue(rarity, level);
    for (const CrewMemberProgressionConfig& tables : _builtIn.CrewProgressionConfigs) {
        if (tables.rarity == rarity)
            most = std::max(most, LevelProgressionBehaviour::GetNeedsMaxValue(tables.levelProgression, level));
    }
    return most;
}

float CrewProgressionManager::GetConsumingMultiplier(RarityType rarity, int level) const {
    const auto* tables = TablesOf(rarity);
    return tables ? LevelProgressionBehaviour::GetConsumingMultiplier(tables->levelProgression, level,
                                                                      BuiltInTopsOf(rarity).Level)
                  : 1;
}

// The pointer leads into `_configs`, so it must not be kept across another Init. The first table
// of a rarity wins, and each failed lookup logs an error.
const CrewMemberProgressionConfig* CrewProgressionManager::TablesOf(RarityType rarity) const {
    for (const CrewMemberProgressionConfig& tables : _configs.CrewProgressionConfigs) {
        if (tables.rarity == rarity) return &tables;
    }
    _logger->PrintLog("Can't get crew progression config", LogType::Error);
    return nullptr;
}

CrewProgressionManager::BuiltInTops CrewProgressionManager::BuiltInTopsOf(RarityType rarity) const {
    for (const CrewMemberProgressionConfig& tables : _builtIn.CrewProgressionConfigs) {
        if (tables.rarity == rarity) return {tables.levelProgression.maxValue, tables.rankProgression.maxValue};
    }
    // Zero tops stand for no built-in table, as the formulas' default argument does, and nothing
    // is logged.
    return {};
}

}  // namespace orbika::crew
