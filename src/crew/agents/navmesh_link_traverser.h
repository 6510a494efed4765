#pragma once

#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace orbika {
class NavAgent;
}

namespace orbika::crew {

// Carries an agent over a doorway between two modules in a straight line, at its walking speed, within 3 s.
class NavmeshLinkTraverser : public Component {
public:
    static constexpr float kMaxCrossing = 3;

    bool Traversing() const { return _traversing; }

private:
    void OnCreate() override;
    void Update() override;
    Routine Cross();

    Ref<NavAgent> _agent;
    bool _traversing = false;
    float _duration = 0;
    float _timer = 0;
};

}  // namespace orbika::crew
