/*
 * Deals the cards of the hire catalogue. CatalogueProvider gives the tutorial's configured set
 * until the tutorial is finished, and then asks the cards creator for a random number of cards.
 * The creator checks the odds, draws a rarity for each card and picks a member of it who is not
 * yet taken, trying other rarities when that one has run out. The list of taken ids starts with
 * the collected crew and grows with each card, which keeps a deal free of repeats.
 */
#include "crew/hiring/catalogue_provider.h"

#include <algorithm>

#include "crew/api/crew_factory.h"
#include "crew/api/crew_initial_config.h"
#include "crew/api/crew_station.h"
#include "engine/core/world.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace orbika::crew {
namespace {

// A value that is not a number fails both comparisons and is refused as well.
bool IsChance(float value) { return value >= 0 && value <= 1; }

// The drawn rarity, then the lower ones downwards, then the higher ones upwards.
std::vector<RarityType> RaritiesToTry(RarityType drawn) {
    // With the order Common, Rare, Epic, Legendary, a drawn Epic gives Epic, Rare, Common,
    // Legendary. The + 1 takes the drawn rarity into the reversed stretch and so brings it to the
    // front.
    std::vector<RarityType> rarities = EnumValues<RarityType>();
    std::reverse(rarities.begin(), std::ranges::find(rarities, drawn) + 1);
    return rarities;
}

}  // namespace

bool TutorialStatusProvider::HasFinishedTutorial() const {
    return CurrentHost().Preferences().GetInt(kFinishedKey) > 0;
}

CrewList CardsCreatorByOddsUnique::GetCards(int count) {
    if (count < 0) throw std::out_of_range("count");
    // Checked before any draw, because DrawRarity adds the odds up into rising bounds and relies
    // on them being in range.
    CheckOdds();

    std::vector<std::string> takenIds = _station->CollectedCrewIds();
    CrewList cards;
    for (int i = 0; i < count; ++i) {
        const CrewMemberPtr member = CreateMember(DrawRarity(), takenIds);
        // Without a member for this card the deal ends short, and the cards dealt so far are still
        // returned.
        if (!member) break;
        takenIds.push_back(member->Id);
        cards.push_back(member);
    }
    return cards;
}

void CardsCreatorByOddsUnique::CheckOdds() const {
    const float common = _config->CommonCardOdds;
    const float rare = _config->RareCardOdds;
    const float epic = _config->EpicCardOdds;
    // The sum may stay below 1: what is left over is the chance of a Legendary card.
    if (!IsChance(common) || !IsChance(rare) || !IsChance(epic) || !IsChance(common + rare + epic)) {
        throw std::invalid_argument("The odds of the hire catalogue, and their sum, must lie from 0 to 1");
    }
}

RarityType CardsCreatorByOddsUnique::DrawRarity() {
    const float value = _odds->GetOddsValue();
    if (!IsChance(value)) throw std::out_of_range("A drawn chance must lie from 0 to 1");

    // Odds of 0.6, 0.25 and 0.1 set the bounds at 0.6, 0.85 and 0.95, so a draw of 0.9 is Epic and
    // 0.97 is Legendary. As the comparison is strict, a rarity with odds of 0 is not drawn here.
    if (value < _config->CommonCardOdds) return RarityType::Common;
    if (value < _config->CommonCardOdds + _config->RareCardOdds) return RarityType::Rare;
    if (value < _config->CommonCardOdds + _config->RareCardOdds + _config->EpicCardOdds) return RarityType::Epic;
    return RarityType::Legendary;
}

CrewMemberPtr CardsCreatorByOddsUnique::CreateMember(RarityType drawn, const std::vector<std::string>& takenIds) {
    for (const RarityType rarity : RaritiesToTry(drawn)) {
        std::vector<std::string> candidates = _factory->GetAllIdsOf(rarity);
        for (const std::string& id : takenIds) std::erase(candidates, id);
        // Another rarity is tried only when this one has no free candidate left.
        if (!candidates.empty()) return _factory->CreateModelById(_random.Pick(candidates));
    }
    return nullptr;
}

CrewList CatalogueProvider::CreateCatalogue() {
    if (_tutorialStatus->HasFinishedTutorial()) {
        return _cardsCreator->GetCards(_random.Range(_config->MinCatalogueCount, _config->MaxCatalogueCount + 1));
    }

    CrewList cards;
    // The station is not consulted here, so a member who is already hired can be among these
    // cards.
    for (const std::string& id : _config->TutorialCatalogueIds) {
        if (const CrewMemberPtr member = _factory->CreateModelById(id)) {
            cards.push_back(member);
        } else {
            Log::Fault("The tutorial's hire catalogue names the unknown crew member \"{}\"", id);
        }
    }
    return cards;
}

}  // namespace orbika::crew
