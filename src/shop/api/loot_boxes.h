#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/data/ordered_map.h"
#include "shop/api/shop_catalogue.h"

namespace orbika {
class Archive;
}

namespace orbika::persistence {
class ITimeProvider;
}

// The chests' daily counters and their rewards.
namespace orbika::shop {

// The saved state of one kind of chest.
struct ChestInfo {
    std::string ChestID;
    // Openings since the last change of day.
    int32_t LimitedIndex = 0;
    // A time stamp of the game's clock, in Unix seconds: the free chest stays shut before it.
    int64_t CanUnlockTime = 0;
    bool IsLimitReached = false;

    // Opened today: for the free chest, the next opening costs a video.
    bool IsRVLootbox() const { return LimitedIndex > 0; }
    // The seconds until it opens again, as the Shop counts them down: to the next day's reset where the day's limit is
    // reached, else to its lock, a wait by the clock (`ITimeProvider::WaitStamp`).
    int64_t SecondsLocked(const persistence::ITimeProvider& clock) const;

    void Fields(Archive& a);
};

struct LootBoxesSaveData {
    static constexpr const char* KEY_SAVE = "LootBoxSaveData";

    // By chest id.
    OrderedMap<std::string, std::shared_ptr<ChestInfo>> Chests;

    void Fields(Archive& a);
};

// Counts the openings of each chest, and announces them.
class ILootBoxService {
public:
    virtual ~ILootBoxService() = default;

    // A chest's state changed: an opening, the daily reset, a timer reset.
    Event<> OnLootBoxUpdate;
    // One chest of that kind was opened; ten for a purchase of ten.
    Event<const LootBoxConfig&> OnOpenLootBox;

    // Counts one opening, however many chests it opened, and saves.
    virtual void OpenChestAndUpdateSave(const LootBoxConfig& lootBoxConfig) = 0;
    // The live state, made on first use. Callers only read it.
    virtual std::shared_ptr<ChestInfo> GetSave(const LootBoxConfig& lootBoxConfig) = 0;
    virtual const std::vector<LootBoxConfig>& GetLootBoxCatalogue() const = 0;
    // Raises OnOpenLootBox and changes nothing.
    virtual void CallOnOpenLootBox(const LootBoxConfig& lootBoxConfig) = 0;
};

// Rolls the rewards of one chest.
class ILootBoxCreator {
public:
    virtual ~ILootBoxCreator() = default;

    virtual void SetConfigs(const std::vector<LootBoxConfig>& configs) = 0;
    virtual LootBoxReward GetLootBoxReward(EChestType chestType) = 0;
};

// A value in [0, 1].
class IOddsProvider {
public:
    virtual ~IOddsProvider() = default;
    virtual float GetOddsValue() = 0;
};

// Rolls, merges and pays chests, and takes their price.
class ILootBoxRewardService {
public:
    virtual ~ILootBoxRewardService() = default;

    virtual void Init() = 0;
    virtual void SetLootBoxCreator(std::shared_ptr<ILootBoxCreator> creator) = 0;

    // Empty when `count` is below 1.
    virtual std::vector<LootBoxReward> GenerateLootBoxRewards(EChestType chestType, int count) = 0;
    virtual LootBoxReward MergeLootBoxRewards(const std::vector<LootBoxReward>& rewards) const = 0;
    // Into the wallet and the crew.
    virtual void ApplyLootBoxReward(const std::vector<LootBoxReward>& rewards) = 0;

    // Takes the price of `count` chests, wholly in keys or wholly in gems. Fails, taking nothing, for want of gems.
    virtual bool TrySpendCurrency(EChestType chestType, int count, std::string& currencyId, int& price) = 0;
    virtual int GetLootBoxesPrice(ECostType costType, int count) const = 0;
    // The whole keys of that kind held: a count past any int.
    virtual double GetKeysAmount(ECostType costType) const = 0;
};

// Writes rolled chests to the log, for testers.
class ILootBoxRewardLogger {
public:
    virtual ~ILootBoxRewardLogger() = default;
    virtual void LogRewardFormLootBox(EChestType chestType, const std::vector<LootBoxReward>& rewards) = 0;
};

}  // namespace orbika::shop
