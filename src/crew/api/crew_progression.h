#pragma once

#include <algorithm>

#include "crew/api/vocabulary.h"

namespace orbika::crew {

struct CrewProgressionConfigurations;

// The rules by which a member grows: levels cost soft currency, ranks cost cards too, and the rank caps the level.
// It only answers; whoever takes the payment raises the member.
class ICrewProgressionManager {
public:
    virtual ~ICrewProgressionManager() = default;

    // The tables in use, and the game's own, which bound what a member keeps under a published table.
    virtual void Init(const CrewProgressionConfigurations& configs, const CrewProgressionConfigurations& builtIn) = 0;

    // Ranks. The Try methods answer for the rise from `rank`, and fail at the top.
    virtual int GetMaxRank(RarityType rarity) const = 0;
    virtual bool IsRankMaxed(RarityType rarity, int rank) const = 0;
    virtual bool CanUpgradeRank(RarityType rarity, int rank, int cards) const = 0;
    virtual bool TryGetCardsAmountForRankUp(RarityType rarity, int rank, int& cards) const = 0;
    virtual bool TryGetRankUpPrice(RarityType rarity, int rank, double& price) const = 0;

    // Levels
    virtual int GetMaxLevel(RarityType rarity) const = 0;
    virtual int GetMaxLevelByRank(RarityType rarity, int rank) const = 0;
    // The price of the rise from `level`, whatever the caps.
    virtual bool TryGetLevelUpPrice(RarityType rarity, int level, double& price) const = 0;
    // The rank that it takes to hold `level`.
    virtual bool TryGetRequiresRankToLevelUp(RarityType rarity, int level, int& rank) const = 0;

    // A published top governs the levels and ranks that may be reached, never those that were: a member kept past it
    // keeps its own, which is written back as it is, is shown at the top, rises no further while the top stands, and
    // works where it stands, as far as the game's own top, as a unit does. These are the level and the rank shown.
    int ShownLevel(RarityType rarity, int level) const { return std::min(level, std::max(GetMaxLevel(rarity), 1)); }
    int ShownRank(RarityType rarity, int rank) const { return std::min(rank, std::max(GetMaxRank(rarity), 1)); }
    // The cap on the level that `rank` opens, as far as the top of the levels, which a lower published top may bound
    // first.
    int ShownMaxLevelByRank(RarityType rarity, int rank) const {
        return std::min(GetMaxLevelByRank(rarity, rank), std::max(GetMaxLevel(rarity), 1));
    }

    // The level and the rank at which a member works: its own, as far as the game's own top (`balance::WorkingLevel`),
    // as one kept past a lower published top does. What a level or a rank qualifies a member for reads these, never
    // the top shown.
    virtual int WorkingLevel(RarityType rarity, int level) const = 0;
    virtual int WorkingRank(RarityType rarity, int rank) const = 0;

    // What they bring, at the level and the rank that the member stands at.
    virtual ProductivityBonuses GetProductivityBonuses(RarityType rarity, int level, int rank) const = 0;
    virtual float GetNeedsMaxValue(RarityType rarity, int level) const = 0;
    // The most that a member's needs keep at `level`: the maximum in use or, where it is higher, the one that the
    // game's own tables give, so that a published lower maximum takes nothing from them.
    virtual float GetKeptNeedsMaxValue(RarityType rarity, int level) const = 0;
    // The factor on the fall of needs, and on the use of oxygen.
    virtual float GetConsumingMultiplier(RarityType rarity, int level) const = 0;
};

}  // namespace orbika::crew
