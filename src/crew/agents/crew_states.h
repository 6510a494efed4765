#pragma once

#include "engine/animation/state_behaviour.h"
#include "engine/core/math.h"

namespace orbika::crew {

class CrewMemberView;

// The behaviours that the crew's animator graph names. Each finds the agent on the animator's object.
void RegisterCrewStateBehaviours();

// Turns an agent towards a direction, within 2 s at most.
class CrewAligningStateBehaviour : public StateBehaviour {
public:
    static constexpr float kMaxDuration = 2.0f;
    static constexpr float kMinDot = 0.995f;
    static constexpr float kMaxDot = 1.0f;
    float Speed = 8;

    CrewAligningStateBehaviour() = default;
    explicit CrewAligningStateBehaviour(const Json& settings);

    void OnStateEnter(Animator& animator, const StateInfo& state) override;
    void OnStateUpdate(Animator& animator, const StateInfo& state) override;
    void ResetTimer() { _timer = 0; }
    static bool IsAligned(Vec3 forward, Vec3 target);

private:
    CrewMemberView* _agent = nullptr;
    float _timer = 0;
};

}  // namespace orbika::crew
