#pragma once

#include "crew/api/vocabulary.h"

namespace orbika::crew {

// The ids of the member templates.
class ICrewFactoryProvider {
public:
    virtual ~ICrewFactoryProvider() = default;

    virtual std::vector<std::string> GetAllIdsOf(RarityType rarity) const = 0;
};

// Makes new members from the templates. None of them is hired.
class ICrewFactory : public ICrewFactoryProvider {
public:
    // A template may come up twice.
    virtual CrewList CreateRandomCrewMembers(int count) = 0;
    // One of each template that the station does not have.
    virtual CrewList CreateUncollected() const = 0;
    // Null when there is no such template.
    virtual CrewMemberPtr CreateModelById(const std::string& id) const = 0;
};

}  // namespace orbika::crew
