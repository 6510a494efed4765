/*
 * Tints a crew member's renderers and reports when the agent steps onto another floor. `Update`
 * only raises the event: a caller decides from it whether to call `Activate` or `Deactivate`. The
 * body's renderers and the additional ones are kept in two lists, and both are tinted and cleared
 * together. The tint lives in each renderer's property block, under one property.
 */
#include "resources/api/crew_color_changer.h"

#include "engine/drawing/renderer.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_surface.h"
#include "engine/scene/scene_object.h"
#include "resources/shutoff/tint_properties.h"

namespace orbika::resources {
namespace {

// Lighter than the room, so that the crew can still be made out.
constexpr Color kCrewShadingColor = Color::Hex(0x7A829E);

}  // namespace

void CrewColorChanger::OnCreate() { _agent = GetObject().GetComponent<NavAgent>(); }

void CrewColorChanger::Initialize(std::vector<Ref<Renderer>> skinnedRenderers, SceneObject& skin) {
    _renderers = std::move(skinnedRenderers);
    for (const Ref<MeshRenderer>& mesh : skin.GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive)) {
        // Given twice, the skin's meshes are still listed once.
        const bool isListed =
            std::ranges::find(_additionalRenderers, Ref<Renderer>(mesh)) != _additionalRenderers.end();
        // Skinned meshes are left out, as the body's renderers are handed over in the other list.
        if (!mesh.As<SkinnedMeshRenderer>() && !isListed) _additionalRenderers.emplace_back(mesh);
    }
}

void CrewColorChanger::Update() {
    // Off the mesh or on a link between surfaces, the last floor stays the owner, so crossing a
    // link raises no event until the agent has arrived.
    if (!_agent || !_agent->IsOnMesh() || _agent->IsOnLink()) return;
    const Ref<NavSurface> surface = _agent->Surface();
    if (_currentOwner && surface == _currentOwner) return;
    _currentOwner = surface;
    OnOwnerChanged.Invoke(*this, surface);
}

void CrewColorChanger::AddRenderer(Ref<Renderer> renderer) {
    _additionalRenderers.push_back(renderer);
    // A thing picked up while the crew member is tinted would otherwise keep its own colours until
    // the next `Deactivate`.
    if (IsTinted()) Tint(renderer);
}

void CrewColorChanger::RemoveRenderer(Ref<Renderer> renderer) {
    std::erase(_additionalRenderers, renderer);
    Untint(renderer);
}

void CrewColorChanger::Activate() {
    // Only a real change touches the renderers. The flag starts as true, so a first `Activate`
    // does nothing.
    if (std::exchange(_isActive, true)) return;
    std::ranges::for_each(_renderers, Untint);
    std::ranges::for_each(_additionalRenderers, Untint);
}

void CrewColorChanger::Deactivate() {
    if (!std::exchange(_isActive, false)) return;
    std::ranges::for_each(_renderers, Tint);
    std::ranges::for_each(_additionalRenderers, Tint);
}

// In the renderer's block rather than its material, which the agent swaps when it blinks or appears.
void CrewColorChanger::Tint(const Ref<Renderer>& renderer) {
    if (renderer) renderer->Properties().SetColor(kTintProperty, kCrewShadingColor);
}

void CrewColorChanger::Untint(const Ref<Renderer>& renderer) {
    // The property is removed rather than set to white, so the material's own value applies again.
    if (renderer) renderer->Properties().Remove(kTintProperty);
}

}  // namespace orbika::resources
