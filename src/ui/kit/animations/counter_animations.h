#pragma once

#include "engine/canvas/image.h"
#include "engine/tweens/tween.h"

namespace orbika {
class ParticleSystem;
}

// The motions of the bubbles that the player taps to collect. Their owner makes them and plays them.
namespace orbika::ui {

// Flips a body twice like a coin, in a burst of particles.
class RotateAnimation : public Object {
public:
    RotateAnimation(float animationTime, Ref<SceneObject> scaledBody, Ref<ParticleSystem> particles)
        : _animationTime(animationTime), _scaledBody(std::move(scaledBody)), _particles(std::move(particles)) {}

    // `onComplete` comes when the body is first seen edge on: the moment to change its face.
    void Play(Callback<> onComplete = {});

private:
    void Begin();

    float _animationTime;
    Ref<SceneObject> _scaledBody;
    Ref<ParticleSystem> _particles;
    Tween _sequence;
};

// Presses a body in under a shadow, and lets it spring back.
class TapButtonAnimation : public Object {
public:
    TapButtonAnimation(float animationTime, Ref<SceneObject> body, Ref<Image> shadow)
        : _animationTime(animationTime), _body(std::move(body)), _shadow(std::move(shadow)) {}

    void Play();

private:
    float _animationTime;
    Ref<SceneObject> _body;
    Ref<Image> _shadow;
    Tween _sequence;
};

// Makes a body hop and a highlight sweep across it, again and again. The hop is 0.6 high and the sweep 5 wide, in the
// units of their parents.
class ScaleAndHighlightAnimation : public Object {
public:
    ScaleAndHighlightAnimation(float animationTime, float delayBetweenLoops, Ref<SceneObject> body,
                               Ref<SceneObject> highlight, Ref<SceneObject> scaledBody)
        : _animationTime(animationTime),
          _delayBetweenLoops(delayBetweenLoops),
          _body(std::move(body)),
          _highlight(std::move(highlight)),
          _scaledBody(std::move(scaledBody)) {}

    // Does nothing while it is playing.
    void Play();
    void Kill(bool complete);

private:
    void Reset();

    float _animationTime;
    float _delayBetweenLoops;
    Ref<SceneObject> _body;
    Ref<SceneObject> _highlight;
    Ref<SceneObject> _scaledBody;
    Tween _sequence;
};

}  // namespace orbika::ui
