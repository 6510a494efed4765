#pragma once

#include "cheats/api/cheat_set.h"
#include "crew/api/crew_signals.h"

namespace orbika::framework {
class ILoggerService;
}

namespace orbika::crew {

class CrewAssignmentManager;
class CrewService;
class CrewStation;
class ICrewCycleManager;
class ICrewFactory;
class ICrewProgressionManager;

// The console's crew page. It acts on the simulation directly, past every price and check of the windows.
class CrewCheats : public cheats::CheatSet {
public:
    static cheats::CheatClass Class() { return {.Name = "Crew", .Context = cheats::kGameContext}; }

private:
    void Declare() override;
    void DeclareGeneral();
    void DeclareProgress();
    void DeclareNeeds();
    void DeclarePhases();

    CrewList LivingAssigned() const;
    void KillAll();
    void KillRandom();
    void KillById(int id);
    void ReviveAll();
    void HireById(int id);

    void AssignCrewsToAllModules();
    // False when the beds or the candidates have run out.
    bool Staff(const CrewModulePtr& module, bool withPilots, CrewList& candidates);

    void SetLevel(int level);
    void SetRank(int rank);
    void SetCards(int cards);

    Inject<CrewStation> _station{this};
    Inject<CrewService> _crewService{this};
    Inject<CrewAssignmentManager> _assignments{this};
    Inject<ICrewFactory> _factory{this};
    Inject<ICrewProgressionManager> _progression{this};
    InjectOptional<ICrewCycleManager> _cycle{this};
    Inject<CrewRevivedSignal> _reviveSignal{this};
    Inject<framework::ILoggerService> _logger{this};
};

}  // namespace orbika::crew
