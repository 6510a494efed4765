/*
 * Covers a module and uncovers it again: each material's progress runs from 0 to 1 over Duration,
 * the callback fires at the full value, and after Delay the progress runs back to 0. With the
 * defaults the swap comes at 0.5 seconds and the renderers go off at 2.
 */
#include "station/views/dissolve_vfx.h"

#include "engine/drawing/effects/particle_system.h"
#include "engine/tweens/material_tweens.h"
#include "engine/tweens/tweens.h"
#include "rendering/api/selective_rendering.h"

namespace orbika::station {

void ModuleUpgradeDissolveVfxView::PlayVfx(const Callback<>& switchMaterials) {
    static const PropertyId kProgress = "_Progress";

    SetActiveRenderer(true);
    // The sequences all have the same length, so whichever ends first may switch off the shared
    // renderers.
    for (const MaterialPtr& material : _parts.Materials) {
        material->SetFloat(kProgress, 0);
        Tweens::Sequence(this)
            .Append(Tweens::MaterialFloat(this, material, kProgress, 1, Duration))
            .AppendCallback(switchMaterials)
            .AppendInterval(Delay)
            .Append(Tweens::MaterialFloat(this, material, kProgress, 0, Duration))
            .AppendCallback(this, [this] { SetActiveRenderer(false); });
    }
    for (const Ref<ParticleSystem>& particles : _parts.Particles) particles->Play();
}

void ModuleUpgradeDissolveVfxView::SetActiveRenderer(bool isActive) {
    for (const auto& renderer : _parts.Renderers) renderer->SetEnabled(isActive);
}

}  // namespace orbika::station
