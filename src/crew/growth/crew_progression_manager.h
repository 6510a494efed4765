#pragma once

#include "crew/api/crew_configs.h"
#include "crew/api/crew_progression.h"
#include "engine/injection/inject.h"

namespace orbika::framework {
class ILoggerService;
}

namespace orbika::crew {

// The formulas of levels. Like those of ranks, they stop growing at the table's maximum.
namespace LevelProgressionBehaviour {

double GetUpgradePrice(const LevelProgression& table, int level);
ProductivityBonuses GetProductivityBonuses(const LevelProgression& table, int level);
float GetNeedsMaxValue(const LevelProgression& table, int level);
float GetConsumingMultiplier(const LevelProgression& table, int level);
int GetRequiredRankToLevelUp(const LevelProgression& table, int level);
int GetMaxLevelByRank(const LevelProgression& table, int rank);

}  // namespace LevelProgressionBehaviour

namespace RankProgressionBehaviour {

double GetUpgradePrice(const RankProgression& table, int rank);
ProductivityBonuses GetProductivityBonuses(const RankProgression& table, int rank);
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

    ProductivityBonuses GetProductivityBonuses(RarityType rarity, int level, int rank) const override;
    float GetNeedsMaxValue(RarityType rarity, int level) const override;
    float GetKeptNeedsMaxValue(RarityType rarity, int level) const override;
    float GetConsumingMultiplier(RarityType rarity, int level) const override;

private:
    const CrewMemberProgressionConfig* TablesOf(RarityType rarity) const;

    Inject<framework::ILoggerService> _logger{this};
    CrewProgressionConfigurations _configs;
    CrewProgressionConfigurations _builtIn;
};

}  // namespace orbika::crew
