#pragma once

#include <span>
#include <vector>

#include "engine/drawing/effects/particle_settings.h"

namespace orbika {

// How much a matrix enlarges a round thing. Depth is left out, because flat things often scale it to 0.
inline float AverageScale(const Mat4& matrix) {
    return (glm::length(Vec3(matrix[0])) + glm::length(Vec3(matrix[1]))) * 0.5f;
}

struct Particle {
    Vec3 Position;
    Vec3 Velocity;
    float Age = 0;
    float Lifetime = 0;
    float StartSize = 0;
    float Angle = 0;
    float Spin = 0;
    Color StartTint;

    // How its quad lies in the picture, given its velocity across the picture.
    struct Axes {
        Vec2 HalfWidth;
        Vec2 HalfHeight;
    };
    Axes QuadAxes(const ParticleSettings& settings, float scale, Vec2 seenVelocity) const;
    Color Tint(const ParticleSettings& settings) const {
        return StartTint * settings.ColorOverLife.Evaluate(Age / Lifetime);
    }
};

// The particles of one system: when they are born, how they fly and when they end. It has its own chance, so that an
// effect never changes the course of the game.
class ParticleCloud {
public:
    explicit ParticleCloud(uint32_t seed) : _chance(seed * 2654435761u | 1) {}

    // Begins a round, or ends the emission and lets the living run out.
    void Start();
    void StopEmitting() { _isEmitting = false; }
    void Clear() { _particles.clear(); }

    // `emitter` leads from the emitter's space to the one that the particles live in.
    void Advance(float seconds, const ParticleSettings& settings, const Mat4& emitter);
    void Emit(int count, const ParticleSettings& settings, const Mat4& emitter);
    // Carries the living particles into another space.
    void Transform(const Mat4& matrix);

    bool IsEmitting() const { return _isEmitting; }
    std::span<const Particle> Particles() const { return _particles; }

private:
    void Move(float seconds, const ParticleSettings& settings, float scale);
    int TakeDue(float seconds, const ParticleSettings& settings);

    float Pick(ParticleRange range);
    Vec3 PickHeading(Vec3 axis, ParticleRange degreesOff);

    std::vector<Particle> _particles;
    uint32_t _chance;
    bool _isEmitting = false;
    bool _burstIsDue = false;
    float _roundTime = 0;
    float _owed = 0;
};

}  // namespace orbika
