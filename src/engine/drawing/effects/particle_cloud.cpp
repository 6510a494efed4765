/*
 * Bears particles, moves them and removes those whose time is up, in whatever space the caller's
 * matrix leads to. Advance ages and moves the living first, then lets TakeDue count the newcomers
 * and Emit make them, so a newborn starts at age 0. All chance comes from Pick and its one state,
 * so an added or reordered pick changes what follows.
 */
#include "engine/drawing/effects/particle_cloud.h"

#include <algorithm>
#include <cmath>

namespace orbika {

// At a Stretch of 0.06 and 5 units a second across the picture, the streak is 0.3 long and the
// quad reaches 0.15 further at both ends. Only a particle without a streak is turned by its Angle:
// 0 points up, 90 right.
Particle::Axes Particle::QuadAxes(const ParticleSettings& settings, float scale, Vec2 seenVelocity) const {
    const float radius = StartSize * settings.SizeOverLife.Evaluate(Age / Lifetime) * scale * 0.5f;
    const Vec2 streak = seenVelocity * settings.Stretch;
    Vec2 up = Normalized(streak);
    if (up == Vec2{}) up = {std::sin(glm::radians(Angle)), std::cos(glm::radians(Angle))};
    return {Vec2(up.y, -up.x) * radius, up * radius + streak * 0.5f};
}

void ParticleCloud::Start() {
    _isEmitting = true;
    _burstIsDue = true;
    _roundTime = 0;
    _owed = 0;
}

void ParticleCloud::Advance(float seconds, const ParticleSettings& settings, const Mat4& emitter) {
    Move(seconds, settings, AverageScale(emitter));
    if (_isEmitting) Emit(TakeDue(seconds, settings), settings, emitter);
}

void ParticleCloud::Emit(int count, const ParticleSettings& settings, const Mat4& emitter) {
    // What goes over the limit is dropped, not owed to a later step.
    count = std::min(count, settings.MaxParticles - static_cast<int>(_particles.size()));
    for (int i = 0; i < count; ++i) {
        // The cube root fills the volume evenly; without it half of the particles would crowd into
        // the inner eighth.
        const Vec3 offset = PickHeading(kUp, {0, 180}) * std::cbrt(Pick({0, 1})) * settings.Extents;
        const Vec3 velocity = PickHeading(settings.Direction, settings.Spread) * Pick(settings.Speed);
        constexpr float kShortestLife = 0.001f;
        _particles.push_back({.Position = emitter * Vec4(offset, 1),
                              .Velocity = emitter * Vec4(velocity, 0),
                              .Lifetime = std::max(Pick(settings.Lifetime), kShortestLife),
                              .StartSize = Pick(settings.Size) * AverageScale(emitter),
                              .Spin = Pick(settings.Spin),
                              .StartTint = settings.Tints.Evaluate(Pick({0, 1}))});
    }
}

void ParticleCloud::Transform(const Mat4& matrix) {
    for (Particle& particle : _particles) {
        particle.Position = matrix * Vec4(particle.Position, 1);
        particle.Velocity = matrix * Vec4(particle.Velocity, 0);
        particle.StartSize *= AverageScale(matrix);
    }
}

void ParticleCloud::Move(float seconds, const ParticleSettings& settings, float scale) {
    // The exponential makes two half steps slow a particle as much as one whole step. A Drag of 4
    // leaves 37% of the speed after 0.25 seconds.
    const float speedKept = std::exp(-settings.Drag * seconds);
    for (Particle& particle : _particles) {
        particle.Age += seconds;
        particle.Velocity = particle.Velocity * speedKept + settings.Gravity * (scale * seconds);
        particle.Position += particle.Velocity * seconds;
        particle.Angle += particle.Spin * seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });
}

int ParticleCloud::TakeDue(float seconds, const ParticleSettings& settings) {
    const float emittingTime = settings.Loops ? seconds : std::min(seconds, settings.Duration - _roundTime);
    _owed += settings.Rate * emittingTime;
    // The fraction waits in _owed: at Rate 6 and steps of 0.1 seconds, 0.6 yields none, then 1.2
    // yields one and leaves 0.2.
    const float whole = std::floor(_owed);
    _owed -= whole;
    const int due = static_cast<int>(whole) + (_burstIsDue ? settings.Burst : 0);

    _roundTime += seconds;
    _burstIsDue = _roundTime >= settings.Duration;
    if (_burstIsDue) {
        _roundTime = 0;
        _isEmitting = settings.Loops;
    }
    return due;
}

// Xorshift can never leave 0, so the constructor makes the state odd. The upper 24 bits fit a
// float exactly, which keeps the share below 1.
float ParticleCloud::Pick(ParticleRange range) {
    _chance ^= _chance << 13;
    _chance ^= _chance >> 17;
    _chance ^= _chance << 5;
    return Lerp(range.Min, range.Max, static_cast<float>(_chance >> 8) / (1 << 24));
}

Vec3 ParticleCloud::PickHeading(Vec3 axis, ParticleRange degreesOff) {
    // Picking the cosine spreads the headings evenly over the sphere.
    const float along = Pick({std::cos(glm::radians(degreesOff.Min)), std::cos(glm::radians(degreesOff.Max))});
    const float across = std::sqrt(std::max(1 - along * along, 0.0f));
    const float turn = glm::radians(Pick({0, 360}));

    axis = Normalized(axis);
    // The cross product of parallel vectors is zero, so an axis close to kUp is crossed with
    // kRight.
    const Vec3 side = Normalized(glm::cross(axis, std::abs(axis.y) < 0.9f ? kUp : kRight));
    return axis * along + (side * std::cos(turn) + glm::cross(axis, side) * std::sin(turn)) * across;
}

}  // namespace orbika
