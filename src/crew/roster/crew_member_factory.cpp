/*
 * Turns the station's templates into new members, chosen by chance, by id or by not being
 * collected yet. All three ways end in CreateModel, which copies the template and leaves the rest
 * of the member at its defaults, so a saved member's progress has to be laid over it afterwards.
 */
#include "crew/roster/crew_member_factory.h"

#include <set>

#include "crew/api/crew_station.h"
#include "framework/services/localization.h"

namespace orbika::crew {

CrewList CrewMemberFactory::CreateRandomCrewMembers(int count) {
    CrewList members;
    // Each pick is from the whole list, so the same template can come up twice.
    for (int i = 0; i < count; ++i) members.push_back(CreateModel(_random.Pick(_station->CrewConfigs)));
    return members;
}

CrewList CrewMemberFactory::CreateUncollected() const {
    const std::vector<std::string> collected = _station->CollectedCrewIds();
    std::set<std::string> taken(collected.begin(), collected.end());

    CrewList members;
    for (const CrewMemberConfig& config : _station->CrewConfigs) {
        // insert fails for an id already in the set: with a collected and templates a, b and b, a
        // single b is made.
        if (taken.insert(config.id).second) members.push_back(CreateModel(config));
    }
    return members;
}

CrewMemberPtr CrewMemberFactory::CreateModelById(const std::string& id) const {
    const CrewMemberConfig* config = _station->FindConfig(id);
    // Null tells the caller that no template has this id; CrewSaveService then sets the saved
    // record aside.
    return config ? CreateModel(*config) : nullptr;
}

std::vector<std::string> CrewMemberFactory::GetAllIdsOf(RarityType rarity) const {
    std::vector<std::string> ids;
    for (const CrewMemberConfig& config : _station->CrewConfigs) {
        if (config.rarity == rarity) ids.push_back(config.id);
    }
    return ids;
}

CrewMemberPtr CrewMemberFactory::CreateModel(const CrewMemberConfig& config) const {
    const auto member = std::make_shared<CrewMember>();
    member->Id = config.id;
    // Translated once, when the member is made; the template holds only what the translation is
    // looked up by.
    member->Name = _localization->GetTranslation(config.name);
    member->IconAssetName = config.iconAssetName;
    member->ModelAssetName = config.modelAssetName;
    member->Price = config.price;
    member->Rarity = config.rarity;
    member->Occupation = config.Occupation;
    member->Bio = config.bio;
    member->ProductionBonuses = config.productionBonuses;

    member->Health = config.health;
    member->Fun = config.fun;
    member->Comfort = config.comfort;
    member->Hygiene = config.hygiene;
    member->Food = config.food;
    member->Sleep = config.sleep;
    // The tick is the station's, and is set when the member gets an agent.
    for (Parameter* need : member->Needs()) need->ReductionTick = 0;
    return member;
}

}  // namespace orbika::crew
