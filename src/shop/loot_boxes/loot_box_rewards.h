#pragma once

#include <map>

#include "engine/data/random.h"
#include "engine/injection/command.h"
#include "engine/injection/inject.h"
#include "shop/api/loot_boxes.h"

namespace orbika::balance {
class ICurrency;
class ICurrencyBalance;
}  // namespace orbika::balance
namespace orbika::crew {
class ICrewFactoryProvider;
class ICrewServiceCardsProvider;
}  // namespace orbika::crew
namespace orbika::framework {
class ILoggerService;
}

namespace orbika::shop {

// Rolls, merges and pays chests, and takes their price from the wallet.
class LootBoxRewardService : public Object, public ILootBoxRewardService {
public:
    void Init() override;
    void SetLootBoxCreator(std::shared_ptr<ILootBoxCreator> creator) override;

    std::vector<LootBoxReward> GenerateLootBoxRewards(EChestType chestType, int count) override;
    LootBoxReward MergeLootBoxRewards(const std::vector<LootBoxReward>& rewards) const override;
    void ApplyLootBoxReward(const std::vector<LootBoxReward>& rewards) override;

    bool TrySpendCurrency(EChestType chestType, int count, std::string& currencyId, int& price) override;
    int GetLootBoxesPrice(ECostType costType, int count) const override;
    double GetKeysAmount(ECostType costType) const override;

private:
    balance::ICurrency& CurrencyOf(EResourceRewardType type) const;

    Inject<IIAPConfigProvider> _catalogue{this};
    Inject<crew::ICrewServiceCardsProvider> _crew{this};
    Inject<balance::ICurrencyBalance> _wallet{this};

    std::shared_ptr<ILootBoxCreator> _creator;
    balance::ICurrency* _soft = nullptr;
    balance::ICurrency* _gems = nullptr;
    balance::ICurrency* _titaniumKeys = nullptr;
    balance::ICurrency* _goldKeys = nullptr;
};

// A value for the odds from a generator of its own.
class RandomValueProvider : public IOddsProvider {
public:
    float GetOddsValue() override;

private:
    RandomGenerator _random;
};

// Rolls a chest by the catalogue's odds: cash, maybe keys, then distinct crew members and their cards.
class LootBoxCreatorByOdds : public ILootBoxCreator {
public:
    LootBoxCreatorByOdds(const crew::ICrewFactoryProvider& crewIds, std::shared_ptr<IOddsProvider> odds)
        : _crewIds(crewIds), _odds(std::move(odds)) {}

    void SetConfigs(const std::vector<LootBoxConfig>& configs) override;
    LootBoxReward GetLootBoxReward(EChestType chestType) override;

    // The rarity that an odds value falls on, by the chest's bounds. Throws std::out_of_range outside [0, 1].
    crew::RarityType DrawRarity(EChestType chestType);

private:
    // Cumulative bounds of the rarities.
    struct OddList {
        float CommonOddsRange = 0;
        float RareOddsRange = 0;
        float EpicOddsRange = 0;
        float LegendOddsRange = 0;
    };

    // A member of the rarity whom the chest has not dealt yet; another rarity's when those have run out.
    std::optional<CrewCardsReward> DealMember(crew::RarityType rarity, const std::vector<CrewCardsReward>& dealt);

    std::vector<LootBoxConfig> _catalogue;
    std::map<EChestType, LootBoxConfig> _configs;
    std::map<EChestType, OddList> _bounds;
    const crew::ICrewFactoryProvider& _crewIds;
    std::shared_ptr<IOddsProvider> _odds;
    RandomGenerator _random;
};

// Writes each roll as text to the feature's log.
class LootBoxRewardLogger : public Object, public ILootBoxRewardLogger {
public:
    void LogRewardFormLootBox(EChestType chestType, const std::vector<LootBoxReward>& rewards) override;

    // The text of the last roll.
    const std::string& LastReport() const { return _report; }

private:
    Inject<framework::ILoggerService> _logger{this};
    EChestType _lastChestType = EChestType::Free;
    std::vector<LootBoxReward> _lastRewards;
    std::string _report;
};

// The shop's second boot step: makes the roll and hands it to the reward service.
class InitLootBoxServicesCommand : public Command {
    void Execute() override;

    Inject<crew::ICrewFactoryProvider> _crewIds{this};
    Inject<ILootBoxRewardService> _rewards{this};
};

}  // namespace orbika::shop
