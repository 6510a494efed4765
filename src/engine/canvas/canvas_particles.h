#pragma once

#include "engine/canvas/graphic.h"
#include "engine/drawing/effects/particle_system.h"

namespace orbika {

// Shows the particle system on its object as part of the interface, among its neighbours and at no extra draw call.
class CanvasParticles final : public Graphic {
public:
    // Adds both components. One length of the settings is `unit` canvas units, so the presets suit a button as they
    // are.
    static ParticleSystem& Add(SceneObject& object, ParticleSettings settings, float unit = 50);

    CanvasParticles(ParticleSystem& system, float unit);

private:
    void LateUpdate() override;
    void BuildMesh(MeshBuilder& mesh) override;

    Ref<ParticleSystem> _system;
    float _unit;
    bool _showsParticles = false;
};

}  // namespace orbika
