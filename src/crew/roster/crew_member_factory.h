/*
 * Declares the factory that others use as ICrewFactory to get new members; it reads the templates
 * from the station at each call and keeps no list of the members it made.
 */
#pragma once

#include "crew/api/crew_factory.h"
#include "engine/data/random.h"
#include "engine/injection/inject.h"

namespace orbika::framework {
class ILocalization;
}

namespace orbika::crew {

class CrewStation;
struct CrewMemberConfig;

// Makes members from the station's templates.
class CrewMemberFactory : public Object, public ICrewFactory {
public:
    CrewList CreateRandomCrewMembers(int count) override;
    // In the order of the templates, at most one for each id.
    CrewList CreateUncollected() const override;
    // Null for an id without a template.
    CrewMemberPtr CreateModelById(const std::string& id) const override;
    std::vector<std::string> GetAllIdsOf(RarityType rarity) const override;

private:
    CrewMemberPtr CreateModel(const CrewMemberConfig& config) const;

    Inject<CrewStation> _station{this};
    Inject<framework::ILocalization> _localization{this};
    RandomGenerator _random;
};

}  // namespace orbika::crew
