#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/tweens/tween.h"

namespace orbika {

class SceneObject;

// What a tween belongs to: it is found by its target, runs on while that is switched off and ends when that is gone.
// Given as a pointer, a reference or a Ref. An object and its RectTransform are one target.
using TweenTarget = Ref<const Object>;

// A swing out and back that dies down.
struct Punch {
    // Swings per second; there is always at least one.
    int Vibrato = 10;
    // How far it swings past the rest value: 0 not at all, 1 as far as out.
    float Elasticity = 1;
};

// A jitter to and fro.
struct Shake {
    // Jolts per second.
    int Vibrato = 10;
    // By how many degrees a jolt may stray from straight back.
    float Randomness = 90;
    // Keeps to whole units.
    bool Snapping = false;
    bool FadeOut = true;
};

}  // namespace orbika

// Tweens start in the next tween phase and read their start value then. Where two drive one value, the newer wins.
// ui_tweens.h and material_tweens.h have the shortcuts for interface elements and materials.
namespace orbika::Tweens {

Tween Sequence(TweenTarget target);
// A delayed call, whose target is the action's owner. `.InRealTime()` frees it from the time scale, and
// `.SetLoops(kEndlessLoops)` repeats it.
Tween After(float seconds, Callback<> action);
template <class O, class Function>
Tween After(float seconds, O* owner, Function function) {
    return After(seconds, Callback<>(owner, std::move(function)));
}

// All tweens of a target, oldest first.
void Kill(TweenTarget target, bool complete = false);
void Complete(TweenTarget target);
bool IsTweening(TweenTarget target);

// Any value of type float, double, int, Vec2, Vec3, Quat or Color. The target is the owner of `set`.
template <class T>
struct Property {
    std::function<T()> Get;
    Callback<T> Set;
};
template <class T>
Tween To(Property<T> property, std::type_identity_t<T> end, float seconds);
Tween PunchValue(Property<Vec3> property, Vec3 punch, float seconds, Punch shape = {});
Tween ShakeValue(Property<Vec3> property, Vec3 strength, float seconds, Shake shape = {});

// `Tweens::Value(0.0, gold, 0.5f, this, &Counter::Show)`
template <class T, class O, class Function>
Tween Value(T from, std::type_identity_t<T> to, float seconds, O* owner, Function show) {
    return To<T>({[from] { return from; }, {owner, std::move(show)}}, to, seconds);
}

// The property behind a getter and a setter: `Tweens::To(Tweens::Of(bar, &Bar::Fill, &Bar::SetFill), 1, 0.3f)`.
// Either may also be a function that takes the target first.
template <class O, class Getter, class Setter>
auto Of(const Ref<O>& target, Getter get, Setter set) {
    using T = std::decay_t<std::invoke_result_t<Getter, O&>>;
    O* object = target.Get();
    if (!object) return Property<T>{};
    return Property<T>{[object, get] { return std::invoke(get, *object); },
                       {object, [object, set](T value) { std::invoke(set, *object, value); }}};
}

// One axis of a vector property; the others stay free to change.
template <class Vector>
Property<float> AxisOf(Property<Vector> whole, int axis) {
    if (!whole.Set) return {};
    const auto set = [whole, axis](float value) {
        Vector vector = whole.Get();
        vector[axis] = value;
        whole.Set(vector);
    };
    return {[get = whole.Get, axis] { return get()[axis]; }, {whole.Set.Owner(), set}};
}

// Scene objects: position
Tween Move(Ref<SceneObject> object, Vec3 end, float seconds);
Tween MoveX(Ref<SceneObject> object, float end, float seconds);
Tween MoveY(Ref<SceneObject> object, float end, float seconds);
Tween MoveZ(Ref<SceneObject> object, float end, float seconds);
Tween LocalMove(Ref<SceneObject> object, Vec3 end, float seconds);
Tween LocalMoveX(Ref<SceneObject> object, float end, float seconds);
Tween LocalMoveY(Ref<SceneObject> object, float end, float seconds);
Tween LocalMoveZ(Ref<SceneObject> object, float end, float seconds);
Tween ShakePosition(Ref<SceneObject> object, Vec3 strength, float seconds, Shake shape = {});

// Scale
Tween Scale(Ref<SceneObject> object, Vec3 end, float seconds);
Tween Scale(Ref<SceneObject> object, float end, float seconds);
Tween ScaleX(Ref<SceneObject> object, float end, float seconds);
Tween ScaleY(Ref<SceneObject> object, float end, float seconds);
Tween PunchScale(Ref<SceneObject> object, Vec3 punch, float seconds, Punch shape = {});

// Rotation, the shortest way
Tween Rotate(Ref<SceneObject> object, Quat end, float seconds);
Tween Rotate(Ref<SceneObject> object, Vec3 degrees, float seconds);
Tween LocalRotate(Ref<SceneObject> object, Quat end, float seconds);
Tween LocalRotate(Ref<SceneObject> object, Vec3 degrees, float seconds);
// Towards the point as it is seen from where the object stands when the tween starts.
Tween LookAt(Ref<SceneObject> object, Vec3 point, float seconds, Vec3 up = kUp);

// Rotation about the object's own axes, by any number of degrees
Tween Spin(Ref<SceneObject> object, Vec3 degrees, float seconds);
Tween PunchRotation(Ref<SceneObject> object, Vec3 degrees, float seconds, Punch shape = {});
Tween ShakeRotation(Ref<SceneObject> object, Vec3 degrees, float seconds, Shake shape = {});

}  // namespace orbika::Tweens
