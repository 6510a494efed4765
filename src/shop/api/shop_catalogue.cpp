#include "shop/api/shop_catalogue.h"

#include <limits>
#include <stdexcept>

#include "engine/records/archive.h"
#include "engine/records/named_content.h"
#include "engine/records/ordered.h"
#include "shop/api/loot_boxes.h"

namespace orbika::shop {

const char* CurrencyIdOf(EResourceRewardType type) {
    switch (type) {
        case EResourceRewardType::SoftCurrency: return "soft";
        case EResourceRewardType::HardCurrency: return "hard";
        case EResourceRewardType::TitaniumKeys: return "keyTitanium";
        case EResourceRewardType::GoldenKeys: return "keyGold";
    }
    throw std::out_of_range("no currency pays a reward of type " + std::to_string(static_cast<int>(type)));
}

float LootBoxConfig::ProbabilityOf(crew::RarityType rarity) const {
    for (const ProbabilityPair& pair : CardsProbability)
        if (pair.Rarity == rarity) return pair.Probability;
    return 0;
}

void ProbabilityPair::Fields(Archive& a) {
    a("Rarity", Rarity);
    a("Probability", Probability);
}

void KeyCostPair::Fields(Archive& a) {
    a("TypeOfKey", TypeOfKey);
    // A rate below nothing would pay the player for the keys.
    a("ExchangeRate", ExchangeRate, AtLeast(decltype(ExchangeRate){0}));
}

void LootBoxConfig::Fields(Archive& a) {
    a("Id", Id);
    OrderedPair(a, "MinCards", MinCards, "MaxCards", MaxCards);
    // A chest pays soft currency from its least to its most, so the least is no amount below nothing, which would take
    // from the wallet; a most below 1 pays none, whatever the least.
    const std::pair soft{MinSC, MaxSC};
    a("MinSC", MinSC, AtLeast(0));
    a("MaxSC", MaxSC);
    if (MaxSC >= 1) KeepOrdered(a, soft, "MinSC", MinSC, "MaxSC", MaxSC);
    OrderedPair(a, "MinAstronauts", MinAstronauts, "MaxAstronauts", MaxAstronauts);
    a("CardsProbability", CardsProbability);
    a("TitaniumKeyProbability", TitaniumKeyProbability);
    a("GoldKeyProbability", GoldKeyProbability);
    a("TypeOfChest", TypeOfChest);
    a("TypeOfCost", TypeOfCost);
    a("Limit", Limit);
    a("Cooldown", Cooldown, AtLeast(decltype(Cooldown){0}));
}

void LootBoxCatalogueConfig::Fields(Archive& a) {
    a("Catalogue", Catalogue);
    a("ExchangeRates", ExchangeRates);
}

void Payout::Fields(Archive& a) {
    a("Type", Type);
    a("SubType", SubType);
    // A pack that pays none sells nothing for its price.
    a("Amount", Amount, AtLeast(decltype(Amount){1}));
    a("Data", Data);
}

void IAPOffer::Fields(Archive& a) {
    a("ProductId", ProductId);
    // What the store shows of the pack: one that names what the game does not have keeps the one read over.
    a("TitleLocKey", TitleLocKey, ATerm());
    a("DescriptionLocKey", DescriptionLocKey, ATerm());
    a("ResourceIconPath", ResourceIconPath, APicture());
    a("Payouts", Payouts, NotEmpty("holds no payout"));
}

void GemsConfig::Fields(Archive& a) { a("Catalogue", Catalogue); }

void ChestInfo::Fields(Archive& a) {
    a("ChestID", ChestID);
    a("LimitedIndex", LimitedIndex, Range{0, std::numeric_limits<int32_t>::max()});
    a("CanUnlockTime", CanUnlockTime);
    a("IsLimitReached", IsLimitReached);
    a.WriteOnly("IsRVLootbox", IsRVLootbox());
}

void LootBoxesSaveData::Fields(Archive& a) { a("Chests", Chests); }

std::string ShopExtensions::GetChestLocalizationKey(EChestType chestType) {
    switch (chestType) {
        case EChestType::Free: return "Shop/lbx_card_name_cmn";
        case EChestType::Titanium: return "Shop/lbx_card_name_ttn";
        case EChestType::Gold: return "Shop/lbx_card_name_gld";
    }
    return {};
}

}  // namespace orbika::shop
