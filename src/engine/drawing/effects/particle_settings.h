#pragma once

#include "engine/core/math.h"
#include "engine/tweens/curve.h"
#include "engine/tweens/gradient.h"

namespace orbika {

// The shapes that the particle shaders draw without a texture.
enum class ParticleSprite { Glow, Disc, Star, Ring, Square };

// A number that each particle picks for itself between two bounds.
struct ParticleRange {
    ParticleRange(float value = 0) : Min(value), Max(value) {}
    ParticleRange(float min, float max) : Min(min), Max(max) {}

    float Min;
    float Max;
};

// What a particle system emits. Lengths are in its object's space, so scaling the object scales the effect.
struct ParticleSettings {
    // When. `Burst` particles start each round of `Duration` seconds, and `Rate` more follow every second.
    bool PlaysOnEnable = true;
    bool Loops = true;
    float Duration = 1;
    int Burst = 0;
    float Rate = 0;
    int MaxParticles = 128;

    // Where: within an ellipsoid of these radii, and heading between two angles off `Direction`. {0, 180} is every
    // way, 90 a flat ring.
    Vec3 Extents;
    Vec3 Direction = kUp;
    ParticleRange Spread{0, 20};

    // How they move. Particles that do not follow the emitter are left behind in the world.
    ParticleRange Lifetime = 1;
    ParticleRange Speed = 1;
    ParticleRange Spin = 0;
    Vec3 Gravity;
    // The share of its speed that a particle loses in a second.
    float Drag = 0;
    bool FollowsEmitter = true;

    // How they look. Each picks a tint along `Tints`; `Stretch` draws it as long as that many seconds of its flight.
    ParticleSprite Sprite = ParticleSprite::Glow;
    bool Additive = true;
    ParticleRange Size = 1;
    Curve SizeOverLife = Curve::Constant(1);
    Gradient Tints;
    Gradient ColorOverLife = Gradient::Between(Color::White(), Color::White().WithAlpha(0));
    float Stretch = 0;
};

// Ready effects, sized for a crew member of about three units. Change what differs in the copy.
namespace ParticlePresets {

// These loop.
ParticleSettings Sparks(Color color = Color::Hex(0xFFD36B));
ParticleSettings Smoke(Color color = Color::Hex(0x4A4E63));
ParticleSettings Fire();
ParticleSettings Glow(Color color = Color::Hex(0x7FE3FF));

// These play once, when told to.
ParticleSettings DustPuff(Color color = Color::Hex(0xD9DEEE));
ParticleSettings StarBurst(Color color = Color::Hex(0xFFE27A));

}  // namespace ParticlePresets
}  // namespace orbika
