#pragma once

#include <vector>

#include "crew/agents/interaction_location.h"
#include "engine/core/event.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace orbika::crew {

class CrewMemberView;

// A line of agents at a counter, a scanner or a sprayer. The first spot is where they are served.
class AgentsQueue : public Component {
public:
    void Register(CrewMemberView& agent);
    void MoveQueue();
    void ClearQueue();
    // The serving time.
    void SetDuration(float seconds);
    void WaitForPowerOn();
    void PowerIsOn();
    // Takes an agent that died or left out of the line, unserved, and moves the others up.
    void Remove(CrewMemberView& agent);

    int VacantLocationsCount() const;
    bool IsActive() const { return IsActiveAndEnabled(); }
    std::string FirstLocationId() const;
    const Ref<CrewMemberView>& FirstLocationAgent() const { return _pausedAgent; }
    const std::vector<Ref<CrewMemberView>>& Agents() const { return _agents; }
    const std::vector<Ref<IInteractionLocation>>& Locations() const { return _locations; }

    bool IsPaused = false;
    bool WaitPowerOn = false;
    Event<AgentsQueue&, CrewMemberView&> OnVacant;

private:
    void OnCreate() override;
    void OnHeadVacant(Ref<IInteractionLocation>);
    void OnAgentLeft(CrewMemberView& agent);
    bool IsHeadOffline() const;
    Routine WaitForHead();

    std::vector<Ref<IInteractionLocation>> _locations;
    std::vector<Ref<CrewMemberView>> _agents;
    Ref<CrewMemberView> _pausedAgent;
    bool _clearing = false;
    RoutineHandle _powerWait;
};

}  // namespace orbika::crew
