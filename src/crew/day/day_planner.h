#pragma once

#include "crew/api/crew_agent.h"
#include "engine/data/ordered_map.h"
#include "engine/data/random.h"
#include "engine/injection/inject.h"

namespace orbika::crew {

class BedsAssignmentManager;
class DormitoryAreaManager;
class FoodModulesRegister;
class HygieneModulesRegister;
class ICrewParameterRecover;
class SocialModulesRegister;

// Knows who takes part in the day, and tells their agents where to spend each phase.
class DayPlanner : public Object {
public:
    // A member who takes part already keeps its agent.
    void Add(const CrewMemberPtr& member, Ref<CrewAgent> agent) { _agents.TryAdd(member, agent); }
    void Remove(const CrewMemberPtr& member) { _agents.erase(member); }

    void HandOutBeds();
    // Finds everyone a place for a phase that is about to begin.
    void Prepare(ECrewMemberCyclePhase phase);
    // Moves the living into it.
    void MoveCrew(ECrewMemberCyclePhase phase);
    // Finds a place for one who is revived in the middle of a phase.
    void PrepareLatecomer(CrewAgent& agent, ECrewMemberCyclePhase phase);

private:
    std::vector<Ref<CrewAgent>> LivingAgents() const;
    std::vector<Ref<CrewAgent>> ShuffledLivingAgents();
    void GiveDormitoryAreas();
    void GiveSocialSpot(CrewAgent& agent);
    void OnSocialSpotLeft(Ref<IInteractionLocation> spot);

    Inject<BedsAssignmentManager> _beds{this};
    Inject<DormitoryAreaManager> _dormitoryAreas{this};
    Inject<SocialModulesRegister> _socialModules{this};
    Inject<FoodModulesRegister> _foodModules{this};
    Inject<HygieneModulesRegister> _hygieneModules{this};
    Inject<ICrewParameterRecover> _recover{this};

    OrderedMap<CrewMemberPtr, Ref<CrewAgent>> _agents;
    RandomGenerator _random;
};

}  // namespace orbika::crew
