/*
 * Moves an agent across a navigation link by hand, with the agent's own link handling switched
 * off. Update starts one crossing at a time, guarded by _traversing, which Cross clears when it
 * ends.
 */
#include "crew/agents/navmesh_link_traverser.h"

#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/scene_object.h"

namespace orbika::crew {

void NavmeshLinkTraverser::OnCreate() {
    _agent = GetObject().GetComponent<NavAgent>();
    if (_agent) _agent->AutoTraverseLinks = false;
}

void NavmeshLinkTraverser::Update() {
    if (!_agent || _traversing || !_agent->IsEnabled() || !_agent->IsOnLink()) return;
    _traversing = true;
    StartRoutine(Cross());
}

Routine NavmeshLinkTraverser::Cross() {
    SceneObject& self = GetObject();
    const float radius = _agent->Radius;
    _agent->Radius = 0;
    const Vec3 start = self.Position();
    const Vec3 end = _agent->LinkEnd() + self.Up() * _agent->BaseOffset;
    const float speed = glm::length(_agent->Velocity());
    // A link of 2 units at speed 4 takes 0.5 s, so t grows by 2 a second. At zero speed t hardly
    // moves, and kMaxCrossing ends the loop.
    _duration = speed > 0 ? glm::distance(start, end) / speed : FLT_MAX;
    const float step = _duration > 0 ? 1 / _duration : 1;
    float t = 0;
    // Each crossing has its own allowance.
    _timer = 0;
    _agent->CompleteLink();

    while (t < 1 && _timer < kMaxCrossing) {
        self.SetPosition(start + (end - start) * std::clamp(t, 0.f, 1.f));
        t += step * Time::Delta();
        _timer += Time::Delta();
        co_await NextFrame();
    }
    self.SetPosition(end);
    _agent->Radius = radius;
    _traversing = false;
}

}  // namespace orbika::crew
