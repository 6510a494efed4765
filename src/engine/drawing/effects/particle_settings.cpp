/*
 * Fills in the settings of some ready effects. Fields that a preset leaves out keep the defaults
 * of ParticleSettings, and those it names must stay in the order in which that struct declares
 * them, or the build breaks. A particle picks its tint once from Tints, and ColorOverLife
 * multiplies it as the particle ages.
 */
#include "engine/drawing/effects/particle_settings.h"

namespace orbika::ParticlePresets {
namespace {

// White leaves the tint as it is, so only the alpha changes. A peakTime between 0 and 1 keeps the
// keys in order.
Gradient FadeInAndOut(float peakTime, float peakAlpha) {
    const Color white = Color::White();
    return {{0, white.WithAlpha(0)}, {peakTime, white.WithAlpha(peakAlpha)}, {1, white.WithAlpha(0)}};
}

// Particles pick anywhere between the colour and one moved by `share` towards white, so they
// differ slightly.
Gradient Paling(Color color, float share) { return Gradient::Between(color, Lerp(color, Color::White(), share)); }

}  // namespace

ParticleSettings Sparks(Color color) {
    return {.Rate = 40,
            .Spread = {0, 65},
            .Lifetime = {0.25f, 0.6f},
            .Speed = {4, 9},
            .Gravity = {0, -16, 0},
            .FollowsEmitter = false,
            .Sprite = ParticleSprite::Disc,
            .Size = {0.14f, 0.26f},
            .Tints = Paling(color, 0.6f),
            .ColorOverLife = {{0.6f, Color::White()}, {1, Color::White().WithAlpha(0)}},
            .Stretch = 0.06f};
}

// Blended and not added, because added light could never darken what lies behind.
ParticleSettings Smoke(Color color) {
    return {.Rate = 6,
            .Extents = {0.5f, 0.1f, 0.5f},
            .Spread = {0, 14},
            .Lifetime = {1.6f, 2.4f},
            .Speed = {1.8f, 2.6f},
            .Gravity = {0.3f, 0, 0.2f},
            .FollowsEmitter = false,
            .Sprite = ParticleSprite::Disc,
            .Additive = false,
            .Size = {1.6f, 2.4f},
            .SizeOverLife = Curve::Linear(0.4f, 1.2f),
            .Tints = Paling(color, 0.2f),
            .ColorOverLife = FadeInAndOut(0.2f, 0.7f)};
}

// Gravity points up here, so the flames gain speed as they rise.
ParticleSettings Fire() {
    return {.Rate = 34,
            .Extents = {0.65f, 0.1f, 0.65f},
            .Spread = {0, 8},
            .Lifetime = {0.5f, 0.85f},
            .Speed = {1.6f, 2.6f},
            .Gravity = {0, 5, 0},
            .Sprite = ParticleSprite::Disc,
            .Additive = false,
            .Size = {1.1f, 1.7f},
            .SizeOverLife = {{0, 0.55f}, {0.2f, 1}, {1, 0.08f}},
            .ColorOverLife = {{0, Color::Hex(0xFFF7C2, 0.9f)},
                              {0.22f, Color::Hex(0xFFD23D)},
                              {0.55f, Color::Hex(0xFF7A1F, 0.95f)},
                              {1, Color::Hex(0xE0301E, 0.7f)}},
            .Stretch = 0.12f};
}

// A glow starts every 0.6 seconds and lives for 1.5, so two or three overlap and their fades hide
// the change.
ParticleSettings Glow(Color color) {
    return {.Duration = 0.6f,
            .Burst = 1,
            .Lifetime = 1.5f,
            .Speed = 0,
            .Size = {3.6f, 4.2f},
            .SizeOverLife = Curve::Linear(0.8f, 1.1f),
            .Tints = Gradient::Constant(color),
            .ColorOverLife = FadeInAndOut(0.5f, 0.6f)};
}

// Drag 4 soon halts the puff: a particle of speed 7 flies less than 7 / 4 = 1.75 units sideways.
ParticleSettings DustPuff(Color color) {
    return {.PlaysOnEnable = false,
            .Loops = false,
            .Burst = 14,
            .Extents = {0.5f, 0, 0.5f},
            .Spread = {70, 90},
            .Lifetime = {0.5f, 0.85f},
            .Speed = {4, 7},
            .Gravity = {0, 1.5f, 0},
            .Drag = 4,
            .Sprite = ParticleSprite::Disc,
            .Additive = false,
            .Size = {0.9f, 1.5f},
            .SizeOverLife = {{0, 0.5f}, {0.3f, 1}, {1, 0.7f}},
            .Tints = Paling(color, 0.4f),
            .ColorOverLife = FadeInAndOut(0.1f, 0.85f)};
}

// Stretch stays 0, so Spin can turn the stars. They vanish by shrinking to 0 and not by the
// default fade.
ParticleSettings StarBurst(Color color) {
    return {.PlaysOnEnable = false,
            .Loops = false,
            .Burst = 18,
            .Extents = {0.6f, 0.3f, 0.6f},
            .Spread = {0, 80},
            .Lifetime = {0.6f, 1},
            .Speed = {5, 10},
            .Spin = {-120, 120},
            .Gravity = {0, -3, 0},
            .Drag = 3,
            .Sprite = ParticleSprite::Star,
            .Additive = false,
            .Size = {0.8f, 1.6f},
            .SizeOverLife = {{0, 0.3f}, {0.2f, 1}, {1, 0}},
            .Tints = Paling(color, 0.7f),
            .ColorOverLife = Gradient()};
}

}  // namespace orbika::ParticlePresets
