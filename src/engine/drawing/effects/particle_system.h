#pragma once

#include "engine/drawing/effects/particle_cloud.h"
#include "engine/drawing/renderer.h"

namespace orbika {

// Emits and draws particles: `object.AddComponent<ParticleSystem>(ParticlePresets::Sparks())`.
// For pictures in place of the plain shapes, give it an "Unlit" material with a main texture.
class ParticleSystem : public FlatRenderer {
public:
    explicit ParticleSystem(ParticleSettings settings);

    ParticleSettings Settings;

    // These also reach the systems on the objects below. Stopping lets the living particles run out; a system that is
    // switched off loses them at once.
    void Play();
    void Pause();
    void Stop();
    void Clear();
    void Emit(int count);

    // Whether it is emitting or still has particles, and is not paused.
    bool IsPlaying() const { return !_isPaused && (_cloud.IsEmitting() || !Particles().empty()); }
    bool IsEmitting() const { return _cloud.IsEmitting(); }
    std::span<const Particle> Particles() const { return _cloud.Particles(); }

    // From now on the particles move along with that object; with none, as the settings say.
    void SetSimulationSpace(Ref<SceneObject> space);

    Bounds WorldBounds() const override;
    void AddTriangles(FlatBatch& batch) const override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void PlayOwn();
    std::vector<Ref<ParticleSystem>> Family() const;
    Mat4 SpaceToWorld() const;
    Mat4 EmitterToSpace() const;

    ParticleCloud _cloud;
    Ref<SceneObject> _space;
    bool _isPaused = false;
};

}  // namespace orbika
