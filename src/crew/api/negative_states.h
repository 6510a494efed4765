#pragma once

#include "crew/api/vocabulary.h"
#include "engine/routines/routine.h"

namespace orbika::framework {
class ICoroutineProvider;
}

namespace orbika::crew {

class CrewAgent;

// Something that ails a crew member until it is stopped.
class ANegativeState : public Object {
public:
    virtual void Start() = 0;
    virtual void Stop() = 0;
};

// Takes health from a member at every tick, and has its agent gasp for air.
class OxygenDeprivationState : public ANegativeState {
public:
    OxygenDeprivationState(CrewMemberPtr member, Ref<CrewAgent> agent, Ref<framework::ICoroutineProvider> routines)
        : _member(std::move(member)), _agent(agent), _routines(routines) {}

    void Start() override;
    // A tick that is under way runs out harmlessly, or counts after all if the state is started again before then.
    void Stop() override;

private:
    Routine LoseHealth();

    CrewMemberPtr _member;
    Ref<CrewAgent> _agent;
    Ref<framework::ICoroutineProvider> _routines;
    RoutineHandle _healthLoss;
    float _tick = 0;
    bool _isProcessing = false;
};

}  // namespace orbika::crew
