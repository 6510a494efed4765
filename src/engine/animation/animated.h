#pragma once

#include <string_view>

#include "engine/animation/rig.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace orbika {

// What every component that plays clips has: the joints under its object, its turn in the frame, and events.
class Animated : public Component {
public:
    // A clip's event, by name, once the frame's pose is in place.
    Event<std::string_view> OnEvent;

    // Joints are looked for again whenever a clip starts or the object's children change; this is for other times.
    void Rebind() { _rig.Rebind(); }

protected:
    // Moves on by so much game time and shows the result.
    virtual void Animate(float seconds) = 0;
    // A component that has nothing to play costs nothing per frame.
    void SetAnimating(bool isAnimating);
    bool IsAnimating() const { return _isAnimating; }
    void RaiseEvents();

    void OnEnable() override { SyncPhase(); }
    void OnDisable() override { SyncPhase(); }
    void OnChildrenChanged() override { Rebind(); }

    Rig _rig;
    Pose _pose;
    std::vector<std::string> _dueEvents;

private:
    void SyncPhase();
    void Step();

    bool _isAnimating = false;
    bool _isInPhase = false;
};

}  // namespace orbika
