#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace orbika {
class NavAgent;
class NavSurface;
class Renderer;
}  // namespace orbika

namespace orbika::resources {

// Takes the things that a crew member carries, to be tinted along with the body.
class ICrewColorChanger {
public:
    virtual ~ICrewColorChanger() = default;
    virtual void AddRenderer(Ref<Renderer> renderer) = 0;
    virtual void RemoveRenderer(Ref<Renderer> renderer) = 0;
};

// Greys a crew member who stands in a module without power. It belongs beside the agent's NavAgent.
class CrewColorChanger : public Component, public ICrewColorChanger {
public:
    void Initialize(std::vector<Ref<Renderer>> skinnedRenderers, SceneObject& skin);
    void AddRenderer(Ref<Renderer> renderer) override;
    void RemoveRenderer(Ref<Renderer> renderer) override;

    // Its own colours, and the tint
    void Activate();
    void Deactivate();
    bool IsTinted() const { return !_isActive; }

    // The floor that it stands on.
    const Ref<NavSurface>& CurrentOwner() const { return _currentOwner; }
    Event<CrewColorChanger&, Ref<NavSurface>> OnOwnerChanged;

private:
    void OnCreate() override;
    void Update() override;
    static void Tint(const Ref<Renderer>& renderer);
    static void Untint(const Ref<Renderer>& renderer);

    Ref<NavAgent> _agent;
    Ref<NavSurface> _currentOwner;
    std::vector<Ref<Renderer>> _renderers;
    std::vector<Ref<Renderer>> _additionalRenderers;
    bool _isActive = true;
};

}  // namespace orbika::resources
