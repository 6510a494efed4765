#pragma once

#include "crew/api/crew_configs.h"
#include "crew/api/crew_progression.h"
#include "engine/injection/inject.h"

namespace orbika::framework {
class ILoggerService;
}

namespace orbika::crew {

// The formulas of levels. Like those of ranks, they stop growing at the table's maximum, and what a level or a rank
// brings (its productivity, the maximum of the needs and the factor on their fall) at `builtInTop` where that is
// higher, the top of the game's own table that a published one is read over (0 where there is none): a member kept past
// a lower published top works where it stands, as far as the game's own top, as a unit does.
namespace LevelProgressionBehaviour {

double GetUpgradePrice(const LevelProgression& table, int level);
ProductivityBonuses GetProductivityBonuses(const LevelProgression& table, int level, int builtInTop = 0);
float GetNeedsMaxValue(const LevelProgression& table, int level, int builtInTop = 0);
float GetConsumingMultiplier(const LevelProgression& table, int level, int builtInTop = 0);
int GetRequiredRankToLevelUp(const LevelProgression& table, int level);
int GetMaxLevelByRank(const LevelProgression& table, int rank);

}  // namespace LevelProgressionBehaviour

namespace RankProgressionBehaviour {

double GetUpgradePrice(const RankProgression& table, int rank);
ProductivityBonuses GetProductivityBonuses(const RankProgression& table, int rank, int builtInTop = 0);
bool TryGetRequiredCards(const RankProgression& table, int rank, int& cards);

}  // namespace RankProgressionBehaviour

// Applies the formulas to the tables of a rarity. Without such tables it logs an error and allows no growth.
class CrewProgressionManager : public Object, public ICrewProgressionManager {
public:
    void Init(const CrewProgressionConfigurations& configs, const CrewProgressionConfigurations& builtIn) override {
        _configs = configs;
        _builtIn = builtIn;
    }

    int GetMaxRank(RarityType rarity) const override;
    bool IsRankMaxed(RarityType rarity, int rank) const override;
    bool CanUpgradeRank(RarityType rarity, int rank, int cards) const override;
    bool TryGetCardsAmountForRankUp(RarityType rarity, int rank, int& cards) const override;
    bool TryGetRankUpPrice(RarityType rarity, int rank, double& price) const override;

    int GetMaxLevel(RarityType rarity) const override;
    int GetMaxLevelByRank(RarityType rarity, int rank) const override;
    bool TryGetLevelUpPrice(RarityType rarity, int level, double& price) const override;
    bool TryGetRequiresRankToLevelUp(RarityType rarity, int level, int& rank) const override;

    int WorkingLevel(RarityType rarity, int level) const override;
    int WorkingRank(RarityType rarity, int rank) const override;

    ProductivityBonuses GetProductivityBonuses(RarityType rarity, int level, int rank) const override;
    float GetNeedsMaxValue(RarityType rarity, int level) const override;
    float GetKeptNeedsMaxValue(RarityType rarity, int level) const override;
    float GetConsumingMultiplier(RarityType rarity, int level) const override;

private:
    // The tops of the game's own tables, up to which a member kept past a lower published top works.
    struct BuiltInTops {
        int Level = 0;
        int Rank = 0;
    };

    const CrewMemberProgressionConfig* TablesOf(RarityType rarity) const;
    BuiltInTops BuiltInTopsOf(RarityType rarity) const;

    Inject<framework::ILoggerService> _logger{this};
    CrewProgressionConfigurations _configs;
    CrewProgressionConfigurations _builtIn;
};

}  // namespace orbika::crew
