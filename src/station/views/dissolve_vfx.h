#pragma once

#include <vector>

#include "engine/core/callback.h"
#include "engine/drawing/material.h"
#include "engine/scene/component.h"

namespace orbika {
class ParticleSystem;
}
namespace orbika::rendering {
class ManualRenderer;
}

namespace orbika::station {

// Closes a shell of light over a module while its look is swapped, and opens it again.
class ModuleUpgradeDissolveVfxView : public Component {
public:
    struct Parts {
        // They draw the shell, and are enabled only while it shows.
        std::vector<Ref<rendering::ManualRenderer>> Renderers;
        std::vector<MaterialPtr> Materials;
        std::vector<Ref<ParticleSystem>> Particles;
    };
    explicit ModuleUpgradeDissolveVfxView(Parts parts) : _parts(std::move(parts)) {}

    // Seconds to close or to open, and between the two.
    float Duration = 0.5f;
    float Delay = 1;

    // The action runs when the module is covered, once for each material.
    void PlayVfx(const Callback<>& switchMaterials);
    void SetActiveRenderer(bool isActive);

private:
    Parts _parts;
};

}  // namespace orbika::station
