/*
 * Draws the particles of a system as quads of the interface, using shapes that are rendered once
 * into the atlas. `Add` sets up the pair of components, `LateUpdate` asks for a new mesh while
 * particles live, and `BuildMesh` turns each particle into one tinted quad.
 */
#include "engine/canvas/canvas_particles.h"

#include <fmt/core.h>

namespace orbika {
namespace {

// The shapes of the particle shaders, from (-1, -1) to (1, 1).
float ParticleCoverage(ParticleSprite sprite, Vec2 at) {
    const float radius = glm::length(at);
    const Vec2 reach = glm::abs(at);
    switch (sprite) {
        case ParticleSprite::Glow: return 1 - glm::smoothstep(0.0f, 1.0f, radius);
        case ParticleSprite::Disc: return 1 - glm::smoothstep(0.75f, 1.0f, radius);
        // The sum of roots pulls the shape in between the axes: (0.25, 0.25) gets the same faint
        // coverage as the tip at (1, 0).
        case ParticleSprite::Star: return 1 - glm::smoothstep(0.7f, 1.05f, std::sqrt(reach.x) + std::sqrt(reach.y));
        case ParticleSprite::Ring: return 1 - glm::smoothstep(0.03f, 0.14f, std::abs(radius - 0.85f));
        case ParticleSprite::Square: break;
    }
    return 1 - glm::smoothstep(0.8f, 1.0f, std::max(reach.x, reach.y));
}

const AtlasRegion& ParticleRegion(ParticleSprite sprite) {
    // Looked up at each build and never stored, because the atlas may have been emptied since.
    const std::string key = fmt::format("particle {}", static_cast<int>(sprite));
    if (const AtlasRegion* region = Global<Atlas>().Find(key)) return *region;

    constexpr int kSide = 64;
    std::vector<uint8_t> coverage;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Samples pixel centres, from -0.984 to 0.984, so the shape comes out symmetrical.
            const Vec2 at = (Vec2(x, y) + 0.5f) * (2.0f / kSide) - 1.0f;
            coverage.push_back(static_cast<uint8_t>(ParticleCoverage(sprite, at) * 255));
        }
    }
    return Global<Atlas>().AddCoverage(key, Vec2i(kSide), coverage);
}

}  // namespace

ParticleSystem& CanvasParticles::Add(SceneObject& object, ParticleSettings settings, float unit) {
    settings.FollowsEmitter = true;
    auto& system = object.AddComponent<ParticleSystem>(std::move(settings));
    // Without a material no camera draws it.
    system.SetMaterial(nullptr);
    object.AddComponent<CanvasParticles>(system, unit);
    return system;
}

CanvasParticles::CanvasParticles(ParticleSystem& system, float unit) : _system(system), _unit(unit) {
    SetRaycastTarget(false);
}

void CanvasParticles::LateUpdate() {
    const bool hasParticles = _system && !_system->Particles().empty();
    // Asks for one more mesh after the last particle is gone, which clears the picture. The
    // exchange stands first so that `||` can't skip it.
    if (std::exchange(_showsParticles, hasParticles) || hasParticles) MarkMeshDirty();
}

void CanvasParticles::BuildMesh(MeshBuilder& mesh) {
    if (!_system) return;
    const ParticleSettings& settings = _system->Settings;
    const AtlasRegion& region = ParticleRegion(settings.Sprite);

    for (const Particle& particle : _system->Particles()) {
        const Particle::Axes axes = particle.QuadAxes(settings, 1, particle.Velocity);
        for (UiVertex& corner : mesh.Add({{-1, -1}, {1, 1}}, region, particle.Tint(settings) * GetColor()).Corners) {
            // Corners start as signs: with `unit` 50, a centre of (0.2, 0) and half axes of 0.1,
            // corner (1, -1) goes to (0.3, -0.1) and then to (15, -5).
            const Vec2 offset = axes.HalfWidth * corner.Position.x + axes.HalfHeight * corner.Position.y;
            corner.Position = (Vec2(particle.Position) + offset) * _unit;
        }
    }
}

}  // namespace orbika
