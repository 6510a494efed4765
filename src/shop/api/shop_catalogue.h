#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "crew/api/vocabulary.h"
#include "engine/data/enums.h"

namespace orbika {
class Archive;
}

// What the shop sells: the chests with their odds and prices, the gem offers, and what an opened chest yields.
namespace orbika::shop {

enum class EChestType { Free = 0, Titanium = 1, Gold = 2 };
ORBIKA_ENUM(EChestType, Free, Titanium, Gold)

// How a chest is opened: a rewarded video, titanium or gold keys (or gems in their place), or nothing at all.
enum class ECostType { RV = 0, TK = 1, GK = 2, Free = 255 };
ORBIKA_ENUM(ECostType, RV, TK, GK, Free)

enum class EResourceRewardType { SoftCurrency = 0, HardCurrency = 1, TitaniumKeys = 2, GoldenKeys = 3 };
ORBIKA_ENUM(EResourceRewardType, SoftCurrency, HardCurrency, TitaniumKeys, GoldenKeys)

// The wallet's currency that a reward is paid in. Throws std::out_of_range for a value that is no reward type.
const char* CurrencyIdOf(EResourceRewardType type);

struct ProbabilityPair {
    crew::RarityType Rarity = crew::RarityType::Common;
    // The share of this rarity among the cards drawn.
    float Probability = 0;

    void Fields(Archive& a);
};

struct KeyCostPair {
    ECostType TypeOfKey = ECostType::TK;
    // Gems charged for one chest when the player lacks the keys.
    int32_t ExchangeRate = 0;

    void Fields(Archive& a);
};

// One kind of chest. Ranges are inclusive.
struct LootBoxConfig {
    // Also the key of the chest's saved state.
    std::string Id;
    int32_t MinCards = 0, MaxCards = 0;
    // No soft currency when MaxSC is below 1.
    int32_t MinSC = 0, MaxSC = 0;
    // The distinct members among the cards.
    int32_t MinAstronauts = 0, MaxAstronauts = 0;
    std::vector<ProbabilityPair> CardsProbability;
    // The chance of one key of each kind besides; 0 or less is never.
    float TitaniumKeyProbability = 0;
    float GoldKeyProbability = 0;
    EChestType TypeOfChest = EChestType::Free;
    ECostType TypeOfCost = ECostType::Free;
    // Openings a day; 0 or less is unlimited.
    int32_t Limit = 0;
    // Seconds the free chest stays shut after each opening but the day's first.
    int64_t Cooldown = 0;

    // The first share listed for the rarity, or 0.
    float ProbabilityOf(crew::RarityType rarity) const;

    void Fields(Archive& a);
};

// Entries 0, 1 and 2 are the free, the titanium and the gold chest, in that order.
struct LootBoxCatalogueConfig {
    std::vector<LootBoxConfig> Catalogue;
    std::vector<KeyCostPair> ExchangeRates;

    void Fields(Archive& a);
};

enum class PayoutType { Other = 0, Currency = 1, Item = 2, Resource = 3 };
ORBIKA_ENUM(PayoutType, Other, Currency, Item, Resource)

struct Payout {
    PayoutType Type = PayoutType::Other;
    // For a currency, the wallet's id: "hard" for gems.
    std::string SubType;
    uint32_t Amount = 0;
    std::string Data;

    void Fields(Archive& a);
};

// One pack of the store.
struct IAPOffer {
    std::string ProductId;
    std::string TitleLocKey;
    std::string DescriptionLocKey;
    // A picture among the packaged assets.
    std::string ResourceIconPath;
    std::vector<Payout> Payouts;

    void Fields(Archive& a);
};

struct GemsConfig {
    std::vector<IAPOffer> Catalogue;

    void Fields(Archive& a);
};

// What chests yield. Made by the roll and never stored.
struct CrewCardsReward {
    std::string Id;
    crew::RarityType Rarity = crew::RarityType::Common;
    int32_t CardsCount = 0;
};
struct ResourceReward {
    EResourceRewardType RewardType = EResourceRewardType::SoftCurrency;
    int32_t Amount = 0;
};
struct LootBoxReward {
    std::vector<CrewCardsReward> CrewCardsRewards;
    std::vector<ResourceReward> ResourceRewards;
};

// Both catalogues, loaded once at boot and never changed afterwards.
class IIAPConfigProvider {
public:
    virtual ~IIAPConfigProvider() = default;

    virtual const LootBoxCatalogueConfig& LootBoxCatalogue() const = 0;
    virtual void SetLootBoxCatalogue(LootBoxCatalogueConfig catalogue) = 0;
    virtual const GemsConfig& GemsCatalogue() const = 0;
    virtual void SetGemsCatalogue(GemsConfig catalogue) = 0;

    // The offers that give gems and nothing else, in catalogue order.
    virtual std::vector<IAPOffer> GemOffers() const = 0;
    // The id is matched exactly.
    virtual std::optional<IAPOffer> GetProductConfig(const std::string& productId) const = 0;
};

namespace ShopExtensions {
// The term of a chest's name; empty for a value that is no chest.
std::string GetChestLocalizationKey(EChestType chestType);
}  // namespace ShopExtensions

}  // namespace orbika::shop
