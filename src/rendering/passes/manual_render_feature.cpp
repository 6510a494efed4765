/*
 * Draws listed renderers with the material of their entry in place of their own materials.
 * Components turn their renderers into entries on creation, and registering a component puts its
 * entries on a static list that the feature walks whenever it executes. Entries must be built
 * before registering, because only those present at that moment are listed.
 */
#include "rendering/passes/manual_render_feature.h"

#include "engine/scene/scene_object.h"
#include "rendering/api/selective_rendering.h"

namespace orbika::rendering {

using ManualRenderList = StaticCollection<ManualRenderData>;

void ManualRenderFeature::Execute(RenderContext& context) {
    for (const ManualRenderData& entry : ManualRenderList::Items()) {
        if (!entry.IsValid() || !context.Sees(*entry.Renderer)) continue;
        // The number of the renderer's own materials serves as its number of sub-meshes: with two
        // the entry's material is drawn twice, with none not at all.
        for (int subMesh = 0; subMesh < std::ssize(entry.Renderer->SharedMaterials()); ++subMesh) {
            entry.Renderer->Draw(context, *entry.Material, subMesh, entry.ShaderPassIndex);
        }
    }
}

bool ManualRenderData::IsValid() const {
    if (!Renderer || !Material) return false;
    // The layer's number is compared with the mask's whole value, not with its bits.
    return !IgnoreLayer || static_cast<LayerMask>(Renderer->GetObject().Layer()) != LayerToIgnore;
}

void ManualRenderSource::Register() {
    // The flag makes a repeated call do nothing, so one source can't list its entries twice.
    if (std::exchange(_isRegistered, true)) return;
    for (const ManualRenderData& entry : _data) ManualRenderList::Register(entry);
}

void ManualRenderSource::Remove() {
    if (!std::exchange(_isRegistered, false)) return;
    for (const ManualRenderData& entry : _data) ManualRenderList::Remove(entry);
}

void ManualRenderSource::BuildEntries(const std::vector<Ref<Renderer>>& renderers, bool hasRenderers) {
    _isValid = _material && hasRenderers;
    // A null renderer gets an entry too, which IsValid() turns down at drawing time.
    for (const Ref<Renderer>& renderer : renderers) _data.push_back({renderer, _material, _shaderPassIndex});
}

void ManualRenderer::OnCreate() {
    const Ref<Renderer> renderer = GetObject().GetComponent<MeshRenderer>();
    BuildEntries({renderer}, static_cast<bool>(renderer));
}

void ManualRendererCollection::SetMaterialPropertyBlock(const PropertyBlock& block) {
    for (const Ref<Renderer>& renderer : _renderers) {
        if (renderer) renderer->SetPropertyBlock(block);
    }
}

void ManualRendererCollection::OnCreate() {
    if (_autoInitialization) {
        // The search replaces any renderers that were assigned before, inactive children included.
        const auto meshes = GetObject().GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive);
        _renderers.assign(meshes.begin(), meshes.end());
    }
    BuildEntries(_renderers, true);
}

}  // namespace orbika::rendering
