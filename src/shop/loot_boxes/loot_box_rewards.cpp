/*
 * Rolls chests by their odds, charges for them, credits what they yield and logs it. At boot the
 * command fetches the wallet's currencies and then hands the creator the chest catalogue, which
 * must be loaded by then. Generating rewards leaves the wallet alone; ApplyLootBoxReward credits
 * them and TrySpendCurrency takes the price. None of these three calls another, so a caller has to
 * charge once and credit once for each opening.
 */
#include "shop/loot_boxes/loot_box_rewards.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "balance/api/currencies.h"
#include "crew/api/crew_factory.h"
#include "crew/api/crew_service.h"
#include "framework/services/logging.h"

namespace orbika::shop {
namespace {

// Also the order in which DealMember looks for a substitute, from common upwards.
constexpr crew::RarityType kRarities[] = {crew::RarityType::Common, crew::RarityType::Rare, crew::RarityType::Epic,
                                          crew::RarityType::Legendary};

// Inclusive at both ends; a range given backwards is read the right way round.
int WholeNumber(RandomGenerator& random, int min, int max) {
    // Range leaves out its upper end, hence the added 1: 3 to 5 becomes Range(3, 6). The larger
    // bound must stay below the greatest int.
    if (min > max) std::swap(min, max);
    return random.Range(min, max + 1);
}

// Gives a pointer into the list, or null when nothing satisfies the predicate. Adding to the list
// may invalidate the pointer, so use it first.
template <class List, class Key>
auto* FindBy(List& list, Key key) {
    const auto found = std::find_if(list.begin(), list.end(), key);
    return found == list.end() ? nullptr : &*found;
}

}  // namespace

// Rewards

void LootBoxRewardService::Init() {
    // Spending and key counting dereference these pointers unchecked, so Init must come before
    // either.
    _soft = &_wallet->GetCurrency(balance::SoftCurrency::kId);
    _gems = &_wallet->GetCurrency(balance::HardCurrency::kId);
    _titaniumKeys = &_wallet->GetCurrency(balance::KeyACurrency::kId);
    _goldKeys = &_wallet->GetCurrency(balance::KeyBCurrency::kId);
}

void LootBoxRewardService::SetLootBoxCreator(std::shared_ptr<ILootBoxCreator> creator) {
    _creator = std::move(creator);
    // The creator receives the catalogue as it stands at this moment, whereas prices are read from
    // the provider on each call.
    _creator->SetConfigs(_catalogue->LootBoxCatalogue().Catalogue);
}

// Keeps one entry per chest, unmerged, because the log lists chests separately. A count of 0 or
// less gives an empty list.
std::vector<LootBoxReward> LootBoxRewardService::GenerateLootBoxRewards(EChestType chestType, int count) {
    std::vector<LootBoxReward> rewards;
    for (int i = 0; i < count; ++i) rewards.push_back(_creator->GetLootBoxReward(chestType));
    return rewards;
}

// Entries keep the place of their first appearance, and cards are matched by id alone. Chests with
// 2 and 3 cards of member 010 give one entry of 5.
LootBoxReward LootBoxRewardService::MergeLootBoxRewards(const std::vector<LootBoxReward>& rewards) const {
    LootBoxReward merged;
    for (const LootBoxReward& reward : rewards) {
        for (const CrewCardsReward& cards : reward.CrewCardsRewards) {
            auto* entry = FindBy(merged.CrewCardsRewards, [&](const CrewCardsReward& e) { return e.Id == cards.Id; });
            if (entry)
                entry->CardsCount += cards.CardsCount;
            else
                merged.CrewCardsRewards.push_back(cards);
        }
        for (const ResourceReward& resource : reward.ResourceRewards) {
            auto* entry = FindBy(merged.ResourceRewards,
                                 [&](const ResourceReward& e) { return e.RewardType == resource.RewardType; });
            if (entry)
                entry->Amount += resource.Amount;
            else
                merged.ResourceRewards.push_back(resource);
        }
    }
    return merged;
}

balance::ICurrency& LootBoxRewardService::CurrencyOf(EResourceRewardType type) const {
    return _wallet->GetCurrency(CurrencyIdOf(type));
}

void LootBoxRewardService::ApplyLootBoxReward(const std::vector<LootBoxReward>& rewards) {
    // Merging first means that each currency is set once and each member gets one AddCards call,
    // even for ten chests.
    const LootBoxReward merged = MergeLootBoxRewards(rewards);
    for (const ResourceReward& resource : merged.ResourceRewards) {
        balance::ICurrency& currency = CurrencyOf(resource.RewardType);
        currency.SetAmount(currency.Amount() + resource.Amount);
    }
    for (const CrewCardsReward& cards : merged.CrewCardsRewards) _crew->AddCards(cards.Id, cards.CardsCount);
}

// Prices

int LootBoxRewardService::GetLootBoxesPrice(ECostType costType, int count) const {
    // These two cost types need no exchange rate in the catalogue; for the others a missing rate
    // throws.
    if (costType == ECostType::RV || costType == ECostType::Free) return 0;
    const auto& rates = _catalogue->LootBoxCatalogue().ExchangeRates;
    const auto* rate = FindBy(rates, [&](const KeyCostPair& pair) { return pair.TypeOfKey == costType; });
    if (!rate) throw std::out_of_range("the catalogue has no exchange rate for " + EnumName(costType));
    return count * rate->ExchangeRate;
}

double LootBoxRewardService::GetKeysAmount(ECostType costType) const {
    if (costType == ECostType::RV || costType == ECostType::Free) return 0;
    const balance::ICurrency& keys = costType == ECostType::TK ? *_titaniumKeys : *_goldKeys;
    // A part of a key buys nothing, so 2.9 keys count as 2. That agrees with TrySpendCurrency,
    // where 2.9 does not cover 3 chests.
    return std::floor(keys.Amount());
}

// Settles the payment and tells through the two outputs what was paid. A price of -1 comes with
// both a free chest and a refusal, so go by the return value or by the currency id, "free" against
// empty.
bool LootBoxRewardService::TrySpendCurrency(EChestType chestType, int count, std::string& currencyId, int& price) {
    if (chestType == EChestType::Free) {
        currencyId = "free";
        price = -1;
        return true;
    }
    const auto& catalogue = _catalogue->LootBoxCatalogue().Catalogue;
    const auto* chest = FindBy(catalogue, [&](const LootBoxConfig& config) { return config.TypeOfChest == chestType; });
    if (!chest) throw std::out_of_range("the catalogue has no chest of type " + EnumName(chestType));

    // Wholly in keys, or else wholly in gems.
    balance::ICurrency& keys = chestType == EChestType::Titanium ? *_titaniumKeys : *_goldKeys;
    // Keys are never topped up with gems. With 7 keys and a rate of 30, ten chests cost the full
    // 300 gems and the 7 keys stay.
    if (keys.Amount() >= count) {
        keys.SetAmount(keys.Amount() - count);
        currencyId = keys.Id();
        price = count;
        return true;
    }
    const int gems = GetLootBoxesPrice(chest->TypeOfCost, count);
    if (_gems->Amount() >= gems) {
        _gems->SetAmount(_gems->Amount() - gems);
        currencyId = _gems->Id();
        price = gems;
        return true;
    }
    // Reached with both balances untouched.
    currencyId.clear();
    price = -1;
    return false;
}

// The roll

float RandomValueProvider::GetOddsValue() {
    // Shifting a 64-bit draw by 33 leaves 31 bits, which are then divided by 2^31. The largest
    // values round up to 2^31 when converted to float, so the result can be exactly 1, and
    // DrawRarity has to accept that.
    const auto bits = static_cast<uint32_t>(_random.NextBits() >> 33);
    return static_cast<float>(bits) * (1.0f / 2147483648.0f);
}

void LootBoxCreatorByOdds::SetConfigs(const std::vector<LootBoxConfig>& configs) {
    _catalogue = configs;
    for (const LootBoxConfig& config : configs) {
        // Of two chests with the same type, the later one replaces the earlier.
        _configs[config.TypeOfChest] = config;
        OddList& bounds = _bounds[config.TypeOfChest];
        // Turns shares into running upper bounds. Shares of 0.6, 0.25, 0.1 and 0.05 become 0.6,
        // 0.85, 0.95 and 1, so a draw of 0.7 is rare. A rarity without a share repeats the bound
        // before it and leaves no room between them.
        bounds.CommonOddsRange = config.ProbabilityOf(crew::RarityType::Common);
        bounds.RareOddsRange = bounds.CommonOddsRange + config.ProbabilityOf(crew::RarityType::Rare);
        bounds.EpicOddsRange = bounds.RareOddsRange + config.ProbabilityOf(crew::RarityType::Epic);
        bounds.LegendOddsRange = bounds.EpicOddsRange + config.ProbabilityOf(crew::RarityType::Legendary);
    }
}

crew::RarityType LootBoxCreatorByOdds::DrawRarity(EChestType chestType) {
    const float value = _odds->GetOddsValue();
    if (value < 0 || value > 1) throw std::out_of_range("an odds value must lie in [0, 1]");
    const OddList& bounds = _bounds.at(chestType);
    // The bounds must be tested in ascending order, and strictly: with a common share of 0, even a
    // draw of 0 is not common.
    if (value < bounds.CommonOddsRange) return crew::RarityType::Common;
    if (value < bounds.RareOddsRange) return crew::RarityType::Rare;
    if (value < bounds.EpicOddsRange) return crew::RarityType::Epic;
    // Whatever is left above the epic bound goes to legendary.
    return crew::RarityType::Legendary;
}

std::optional<CrewCardsReward> LootBoxCreatorByOdds::DealMember(crew::RarityType rarity,
                                                                const std::vector<CrewCardsReward>& dealt) {
    // Lists the members of a rarity that this chest has not dealt yet, which keeps the entries of
    // one chest distinct.
    const auto undealt = [&](crew::RarityType wanted) {
        std::vector<std::string> ids = _crewIds.GetAllIdsOf(wanted);
        std::erase_if(ids, [&](const std::string& id) {
            return std::any_of(dealt.begin(), dealt.end(), [&](const CrewCardsReward& e) { return e.Id == id; });
        });
        return ids;
    };
    std::vector<std::string> ids = undealt(rarity);
    // A catalogue that asks for more members of a rarity than the crew has is served from the other rarities.
    for (const crew::RarityType other : kRarities) {
        // Tested before each switch, so the drawn rarity stands as long as it has someone left.
        if (!ids.empty()) break;
        // The entry must carry the member's actual rarity, since later cards are matched to
        // entries by it.
        rarity = other;
        ids = undealt(other);
    }
    if (ids.empty()) return std::nullopt;
    return CrewCardsReward{_random.Pick(ids), rarity, 1};
}

LootBoxReward LootBoxCreatorByOdds::GetLootBoxReward(EChestType chestType) {
    const LootBoxConfig& config = _configs.at(chestType);
    LootBoxReward reward;

    if (config.MaxSC >= 1) {
        reward.ResourceRewards.push_back(
            {EResourceRewardType::SoftCurrency, WholeNumber(_random, config.MinSC, config.MaxSC)});
    }
    // Testing for a positive chance first spares a draw when the chest has no such key. With a
    // chance of 0.05, a draw of 0.04 gives the key and 0.05 does not.
    if (config.TitaniumKeyProbability > 0 && _odds->GetOddsValue() < config.TitaniumKeyProbability)
        reward.ResourceRewards.push_back({EResourceRewardType::TitaniumKeys, 1});
    if (config.GoldKeyProbability > 0 && _odds->GetOddsValue() < config.GoldKeyProbability)
        reward.ResourceRewards.push_back({EResourceRewardType::GoldenKeys, 1});

    const int members = WholeNumber(_random, config.MinAstronauts, config.MaxAstronauts);
    int cards = WholeNumber(_random, config.MinCards, config.MaxCards);
    // Each member dealt uses up one card. With 3 members and 10 cards, 7 are left for the loop
    // below; with 3 members and 2 cards, all three still get one and that loop does not run.
    for (int i = 0; i < members; ++i, --cards) {
        std::optional<CrewCardsReward> member = DealMember(DrawRarity(chestType), reward.CrewCardsRewards);
        if (!member) break;
        reward.CrewCardsRewards.push_back(std::move(*member));
    }
    // Cards with no member to go to are not dealt.
    if (reward.CrewCardsRewards.empty()) return reward;
    for (; cards > 0; --cards) {
        // Each leftover card draws its own rarity and raises the count of a random member of that
        // rarity. If the chest holds none, the card goes to the first member dealt, so the total
        // stays as rolled.
        const crew::RarityType rarity = DrawRarity(chestType);
        std::vector<CrewCardsReward*> matching;
        for (CrewCardsReward& entry : reward.CrewCardsRewards)
            if (entry.Rarity == rarity) matching.push_back(&entry);
        CrewCardsReward* entry = matching.empty() ? &reward.CrewCardsRewards.front() : _random.Pick(matching);
        ++entry->CardsCount;
    }
    return reward;
}

// The log

void LootBoxRewardLogger::LogRewardFormLootBox(EChestType chestType, const std::vector<LootBoxReward>& rewards) {
    // Stored even for an empty list, which prints nothing and leaves the previous report text in
    // place.
    _lastChestType = chestType;
    _lastRewards = rewards;
    if (rewards.empty()) return;

    std::vector<std::string> lines{EnumName(chestType)};
    for (size_t i = 0; i < rewards.size(); ++i) {
        lines.push_back("[Chest - " + std::to_string(i + 1) + "]");
        for (const CrewCardsReward& cards : rewards[i].CrewCardsRewards) {
            lines.push_back("   Crew id [" + cards.Id + "] rarity [" + EnumName(cards.Rarity) + "] card amount [" +
                            std::to_string(cards.CardsCount) + "]");
        }
        for (const ResourceReward& resource : rewards[i].ResourceRewards) {
            lines.push_back("   Resource type [" + EnumName(resource.RewardType) + "] amount [" +
                            std::to_string(resource.Amount) + "]");
        }
    }
    _report.clear();
    // The break goes before every line but the first, so the report does not end in one.
    for (size_t i = 0; i < lines.size(); ++i) _report += (i ? "\n" : "") + lines[i];
    _logger->PrintLog(_report, "LootBox", LogType::Log);
}

void InitLootBoxServicesCommand::Execute() {
    auto odds = std::make_shared<RandomValueProvider>();
    auto creator = std::make_shared<LootBoxCreatorByOdds>(*_crewIds, std::move(odds));
    _rewards->Init();
    _rewards->SetLootBoxCreator(std::move(creator));
}

}  // namespace orbika::shop
