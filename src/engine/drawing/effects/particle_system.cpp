/*
 * Ties a ParticleCloud to a scene object and turns its particles into quads that face the camera.
 * Play, Pause, Stop and Clear act on the whole Family, while Emit, Update and the switching on and
 * off act on this system alone. SpaceToWorld and EmitterToSpace must agree: one after the other,
 * they give the object's world matrix.
 */
#include "engine/drawing/effects/particle_system.h"

#include "engine/core/world.h"
#include "engine/drawing/flat_batch.h"
#include "engine/drawing/materials.h"
#include "engine/scene/scene_object.h"

namespace orbika {
namespace {

// Gives each system its own sequence of chance.
struct ParticleSeeds {
    uint32_t Last = 0;
};

}  // namespace

// The base is built first, so Additive is read before the settings are moved away.
ParticleSystem::ParticleSystem(ParticleSettings settings)
    : FlatRenderer(Materials::Particles(settings.Additive)),
      Settings(std::move(settings)),
      _cloud(++Global<ParticleSeeds>().Last) {}

void ParticleSystem::Play() {
    for (const auto& system : Family()) system->PlayOwn();
}

void ParticleSystem::Pause() {
    for (const auto& system : Family()) system->_isPaused = true;
}

void ParticleSystem::Stop() {
    for (const auto& system : Family()) {
        // A pause would keep the living particles from running out.
        system->_isPaused = false;
        system->_cloud.StopEmitting();
    }
}

void ParticleSystem::Clear() {
    for (const auto& system : Family()) system->_cloud.Clear();
}

void ParticleSystem::Emit(int count) { _cloud.Emit(count, Settings, EmitterToSpace()); }

void ParticleSystem::SetSimulationSpace(Ref<SceneObject> space) {
    // Taken before the switch, so that the particles can change space without moving in the world.
    const Mat4 before = SpaceToWorld();
    _space = std::move(space);
    _cloud.Transform(glm::inverse(SpaceToWorld()) * before);
}

Bounds ParticleSystem::WorldBounds() const {
    if (Particles().empty()) return Bounds::Around(GetObject().Position(), {});
    // Starting at a particle keeps the origin out of the box when no particle is near it.
    Bounds bounds = Bounds::Around(Particles().front().Position, {});
    for (const Particle& particle : Particles()) {
        bounds = bounds.Union(Bounds::Around(particle.Position, Vec3(particle.StartSize * 2)));
    }
    return bounds.Transformed(SpaceToWorld());
}

void ParticleSystem::AddTriangles(FlatBatch& batch) const {
    const Mat4 toWorld = SpaceToWorld();
    const float scale = AverageScale(toWorld);
    const Vec4 shape(static_cast<float>(Settings.Sprite), 0, 0, 0);
    const auto inView = [&](Vec2 flat) { return batch.Right * flat.x + batch.Up * flat.y; };

    for (const Particle& particle : Particles()) {
        const Vec3 velocity = toWorld * Vec4(particle.Velocity, 0);
        const Particle::Axes axes =
            particle.QuadAxes(Settings, scale, {glm::dot(velocity, batch.Right), glm::dot(velocity, batch.Up)});
        batch.AddQuad(toWorld * Vec4(particle.Position, 1), inView(axes.HalfWidth), inView(axes.HalfHeight),
                      particle.Tint(Settings), shape);
    }
}

void ParticleSystem::OnEnable() {
    FlatRenderer::OnEnable();
    if (Settings.PlaysOnEnable) PlayOwn();
}

void ParticleSystem::OnDisable() {
    FlatRenderer::OnDisable();
    _isPaused = false;
    _cloud.StopEmitting();
    _cloud.Clear();
}

void ParticleSystem::Update() {
    if (IsPlaying()) _cloud.Advance(Time::Delta(), Settings, EmitterToSpace());
}

void ParticleSystem::PlayOwn() {
    if (!GetObject().IsActiveInHierarchy()) return;
    // A looping or paused system carries on with a round under way, while a one-shot starts over
    // and bursts again even in the middle of one.
    const bool goesOn = _isPaused || Settings.Loops;
    _isPaused = false;
    if (!goesOn || !_cloud.IsEmitting()) _cloud.Start();
}

std::vector<Ref<ParticleSystem>> ParticleSystem::Family() const {
    // Inactive systems are included so that Stop and Clear reach them; PlayOwn turns them away.
    return GetObject().GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive);
}

Mat4 ParticleSystem::SpaceToWorld() const {
    if (_space) return _space->WorldMatrix();
    return Settings.FollowsEmitter ? GetObject().WorldMatrix() : Mat4(1);
}

// With the object scaled to 2, a particle of size 1 that follows it is born at 1 and drawn at 2;
// one left behind is born at 2 and drawn as it is.
Mat4 ParticleSystem::EmitterToSpace() const {
    if (_space) return glm::inverse(_space->WorldMatrix()) * GetObject().WorldMatrix();
    return Settings.FollowsEmitter ? Mat4(1) : GetObject().WorldMatrix();
}

}  // namespace orbika
