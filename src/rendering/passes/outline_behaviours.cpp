/*
 * Ties scene objects to the outline features: a member joins a named layer with its renderers and
 * leaves it by the same name. The shared part keeps the registered state, while the two behaviours
 * pass joining and leaving on to the glow or the foam feature.
 */
#include "rendering/api/outlines.h"
#include "rendering/passes/outline_features.h"

namespace orbika::rendering {

void OutlineMember::SetLayerName(std::string layerName) {
    // Leaving comes before the new name is stored, because Leave() finds the layer by name. The
    // member ends up registered even if it wasn't before.
    Unregister();
    _layerName = std::move(layerName);
    Register();
}

void OutlineMember::OnCreate() {
    _renderers = GetObject().GetComponentsInChildren<Renderer>();
    // A layer chosen while the object was being built was joined without any renderers.
    if (_isRegistered) Join(_renderers);
}

void OutlineMember::Register() {
    if (!std::exchange(_isRegistered, true)) Join(_renderers);
}

void OutlineMember::Unregister() {
    if (std::exchange(_isRegistered, false)) Leave();
}

void OutlineBehaviour::Join(const std::vector<Ref<Renderer>>& renderers) {
    MorvixOutlineFeature::Add(LayerName(), GetObject(), renderers);
}

void OutlineBehaviour::Leave() { MorvixOutlineFeature::Remove(LayerName(), GetObject()); }

void FoamOutlineBehaviour::Join(const std::vector<Ref<Renderer>>& renderers) {
    MorvixFoamOutlineFeature::Add(LayerName(), GetObject(), renderers);
}

void FoamOutlineBehaviour::Leave() { MorvixFoamOutlineFeature::Remove(LayerName(), GetObject()); }

}  // namespace orbika::rendering
