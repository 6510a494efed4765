// Tweens of values, and of the placement of scene objects.
#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

#include "engine/core/world.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tween_run.h"
#include "engine/tweens/tweens.h"

namespace orbika {
namespace {

using Tweens::Property;

// Unlike Lerp these go beyond the ends, as some eases do.
template <class T>
T Mix(T from, T to, float t) {
    // From 10 to 20, a t of 1.2 gives 22.
    return from + (to - from) * t;
}
int Mix(int from, int to, float t) {
    // Working in double keeps the difference of two far apart ints from overflowing. Halfway from
    // 0 to 3 is 1.5, which rounds to 2. The clamp matters because casting a double beyond the
    // range of int is undefined.
    const double value = std::round(Mix<double>(from, to, t));
    return static_cast<int>(std::clamp<double>(value, INT32_MIN, INT32_MAX));
}
// slerp takes the shorter arc; normalizing stops rounding errors from leaving a quaternion that is
// not of unit length.
Quat Mix(Quat from, Quat to, float t) { return glm::normalize(glm::slerp(from, to, t)); }
Color Mix(Color from, Color to, float t) {
    return {Mix(from.R, to.R, t), Mix(from.G, to.G, t), Mix(from.B, to.B, t), Mix(from.A, to.A, t)};
}

// What a speed is measured in.
double Gap(double from, double to) { return std::abs(to - from); }
double Gap(Vec2 from, Vec2 to) { return glm::distance(from, to); }
double Gap(Vec3 from, Vec3 to) { return glm::distance(from, to); }
// Alpha counts like the other channels, so a speed-based fade to transparent takes time even if
// the hue stays.
double Gap(Color from, Color to) { return glm::distance(from.ToVec4(), to.ToVec4()); }
// A quaternion and its negative are the same rotation, hence the abs. Rounding can push the dot
// product just above 1, where acos would give NaN, hence the min. A dot product of 0.7071 gives 2
// * 45 = 90 degrees.
double Gap(Quat from, Quat to) { return glm::degrees(2 * std::acos(std::min(std::abs(glm::dot(from, to)), 1.0f))); }

// Drives a property from the value that it has at the start.
template <class T>
class PropertyRun : public TweenRun {
public:
    // The base is initialized before _property, so the owner is read before the property is moved
    // from.
    PropertyRun(Property<T> property, float seconds)
        : TweenRun(property.Set.Owner(), seconds), _property(std::move(property)) {}

    void Release() override {
        TweenRun::Release();
        _property = {};
    }

protected:
    void Begin() override {
        // A start value already set by SwapEnds is kept.
        if (!_start) _start = _property.Get();
    }
    void Rewind() override {
        if (_start) _property.Set(*_start);
    }

    Property<T> _property;
    std::optional<T> _start;
};

// Goes straight to an end value, which may be worked out only at the start.
template <class T>
class StraightRun final : public PropertyRun<T> {
public:
    StraightRun(Property<T> property, std::function<T()> findEnd, float seconds)
        : PropertyRun<T>(std::move(property), seconds), _findEnd(std::move(findEnd)) {}

    // The end must be worked out before _findEnd is replaced. For a value at 0 with an end of 10,
    // the start becomes 10 and is written at once, and the run then leads back to 0.
    void SwapEnds() override {
        this->_start = _findEnd();
        _findEnd = [present = this->_property.Get()] { return present; };
        this->Rewind();
    }

private:
    void Begin() override {
        PropertyRun<T>::Begin();
        _end = _findEnd();
    }

    void Show(double fraction, bool) override {
        const float progress = this->Progress(fraction);
        // The end is set as given at progress 1, because from + (to - from) can miss it by a
        // rounding error.
        this->_property.Set(progress == 1 ? *_end : Mix(*this->_start, *_end, progress));
    }

    // A sequence must know the length of its steps beforehand, so there the first measure stands.
    double LoopSeconds() override {
        const double given = TweenRun::LoopSeconds();
        if (!this->IsSpeedBased || given <= 0) return given;
        // Once the run has ended the property may have been released, so it is no longer read; the
        // last kept measure, or 0, is the answer.
        if (_measured || this->HasEnded()) return _measured.value_or(0);
        // A gap of 30 units at a speed of 10 takes 3 seconds. Outside a sequence the measure is
        // taken afresh until Begin has fixed the end, as the value may still change before then.
        const double seconds = Gap(this->_start.value_or(this->_property.Get()), _findEnd()) / given;
        if (_end || this->IsNested) _measured = seconds;
        return seconds;
    }

    std::function<T()> _findEnd;
    std::optional<T> _end;
    std::optional<double> _measured;
};

// Passes through evenly spaced offsets from the start value: along the axes for a vector, about them for a rotation.
template <class T>
class OffsetRun final : public PropertyRun<T> {
public:
    OffsetRun(Property<T> property, std::vector<Vec3> offsets, float seconds, bool snaps)
        : PropertyRun<T>(std::move(property), seconds), _offsets(std::move(offsets)), _snaps(snaps) {}

private:
    void Show(double fraction, bool) override {
        const int last = static_cast<int>(_offsets.size()) - 1;
        const float along = this->Progress(fraction) * last;
        // Needs at least two offsets. With 4 of them, progress 0.5 gives 1.5: halfway between
        // offsets 1 and 2. The index stops at the last pair, so an ease that goes beyond 1 extends
        // that segment instead of reading past the vector.
        const int index = std::clamp(static_cast<int>(along), 0, last - 1);
        Vec3 offset = glm::mix(_offsets[index], _offsets[index + 1], along - index);
        // Rounds the offset and not the sum, so a start value with a fraction keeps it.
        if (_snaps) offset = glm::round(offset);
        if constexpr (std::is_same_v<T, Quat>) {
            // Multiplying on the right turns about the object's own axes. Each frame sets out from
            // the start rotation, so errors do not add up.
            this->_property.Set(*this->_start * Euler(offset));
        } else {
            this->_property.Set(*this->_start + offset);
        }
    }

    std::vector<Vec3> _offsets;
    bool _snaps;
};

template <class T>
Tween Offset(Property<T> property, std::vector<Vec3> offsets, float seconds, bool snaps = false) {
    return TweenRun::Launch(std::make_shared<OffsetRun<T>>(std::move(property), std::move(offsets), seconds, snaps));
}

// A vibrato of 10 over 0.25 seconds gives 2.5, cut to 2. The upper limit is applied before the
// cast, which bounds the size of the offset lists.
int SwingCount(int vibrato, float seconds, int least) {
    constexpr float kMostSwings = 1000;
    const float swings = vibrato * seconds;
    return swings > least ? static_cast<int>(std::min(swings, kMostSwings)) : least;
}

// The first and last offsets stay zero, so the punch starts and ends at rest. Four swings with an
// elasticity of 0.5 reach 1, -0.375, 0.5 and -0.125 times the punch.
std::vector<Vec3> PunchOffsets(Vec3 punch, float seconds, Punch shape) {
    const int swings = SwingCount(shape.Vibrato, seconds, 1);
    std::vector<Vec3> offsets(swings + 2);
    for (int i = 0; i < swings; ++i) {
        const float side = i % 2 == 0 ? 1 : -Clamp01(shape.Elasticity);
        offsets[i + 1] = punch * side * (1 - static_cast<float>(i) / swings);
    }
    return offsets;
}

// Shakes are only for show, so they do not draw on the game's own chance.
struct ShakeChance {
    std::minstd_rand Generator;
};

std::vector<Vec3> ShakeOffsets(Vec3 strength, float seconds, Shake shape) {
    std::uniform_real_distribution<float> stray(-1, 1);
    const int jolts = SwingCount(shape.Vibrato, seconds, 2);
    std::vector<Vec3> offsets(jolts + 2);
    for (int i = 0; i < jolts; ++i) {
        Vec3 direction;
        for (int axis = 0; axis < 3; ++axis) {
            // The half turn per jolt flips the sign, and each axis strays by itself. With a
            // randomness of 60 and a stray of 0.5, jolt 1 gets 210 degrees, a factor of about
            // -0.87.
            const float degrees = 180.0f * i + shape.Randomness * stray(Global<ShakeChance>().Generator);
            direction[axis] = std::cos(glm::radians(degrees));
        }
        // Four jolts fade by 1, 0.75, 0.5 and 0.25. Without FadeOut they keep their strength, and
        // the zero offset at the end still brings the value back.
        offsets[i + 1] = strength * direction * (shape.FadeOut ? 1 - static_cast<float>(i) / jolts : 1);
    }
    return offsets;
}

// The accessors hold a bare pointer. The object is the run's target too, and Seek returns early
// once that is gone.
Property<Vec3> PositionOf(const Ref<SceneObject>& object) {
    return Tweens::Of(object, &SceneObject::Position, &SceneObject::SetPosition);
}

Property<Vec3> LocalPositionOf(const Ref<SceneObject>& object) {
    return Tweens::Of(object, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition);
}

Property<Vec3> ScaleOf(const Ref<SceneObject>& object) {
    return Tweens::Of(object, &SceneObject::LocalScale, [](SceneObject& it, Vec3 scale) { it.SetLocalScale(scale); });
}

Property<Quat> RotationOf(const Ref<SceneObject>& object) {
    return Tweens::Of(object, &SceneObject::Rotation, &SceneObject::SetRotation);
}

Property<Quat> LocalRotationOf(const Ref<SceneObject>& object) {
    return Tweens::Of(object, &SceneObject::LocalRotation, &SceneObject::SetLocalRotation);
}

}  // namespace

namespace Tweens {

template <class T>
Tween To(Property<T> property, std::type_identity_t<T> end, float seconds) {
    const auto findEnd = [end] { return end; };
    return TweenRun::Launch(std::make_shared<StraightRun<T>>(std::move(property), findEnd, seconds));
}

// The body of To is visible only in this file, so each value type needs a line here, along with a
// Mix and a Gap that take it.
template Tween To(Property<float>, float, float);
template Tween To(Property<double>, double, float);
template Tween To(Property<int>, int, float);
template Tween To(Property<Vec2>, Vec2, float);
template Tween To(Property<Vec3>, Vec3, float);
template Tween To(Property<Quat>, Quat, float);
template Tween To(Property<Color>, Color, float);

Tween PunchValue(Property<Vec3> property, Vec3 punch, float seconds, Punch shape) {
    return Offset(std::move(property), PunchOffsets(punch, seconds, shape), seconds);
}

Tween ShakeValue(Property<Vec3> property, Vec3 strength, float seconds, Shake shape) {
    const Tween shake = Offset(std::move(property), ShakeOffsets(strength, seconds, shape), seconds, shape.Snapping);
    // Linear, so that the jolts follow each other at an even pace.
    return shake.SetEase(Ease::Linear);
}

// Position

Tween Move(Ref<SceneObject> object, Vec3 end, float seconds) { return To(PositionOf(object), end, seconds); }

Tween MoveX(Ref<SceneObject> object, float end, float seconds) {
    return To(AxisOf(PositionOf(object), 0), end, seconds);
}

Tween MoveY(Ref<SceneObject> object, float end, float seconds) {
    return To(AxisOf(PositionOf(object), 1), end, seconds);
}

Tween MoveZ(Ref<SceneObject> object, float end, float seconds) {
    return To(AxisOf(PositionOf(object), 2), end, seconds);
}

Tween LocalMove(Ref<SceneObject> object, Vec3 end, float seconds) { return To(LocalPositionOf(object), end, seconds); }

Tween LocalMoveX(Ref<SceneObject> object, float end, float seconds) {
    return To(AxisOf(LocalPositionOf(object), 0), end, seconds);
}

Tween LocalMoveY(Ref<SceneObject> object, float end, float seconds) {
    return To(AxisOf(LocalPositionOf(object), 1), end, seconds);
}

Tween LocalMoveZ(Ref<SceneObject> object, float end, float seconds) {
    return To(AxisOf(LocalPositionOf(object), 2), end, seconds);
}

// Works on the local position, so the object still follows a parent that moves during the shake.
Tween ShakePosition(Ref<SceneObject> object, Vec3 strength, float seconds, Shake shape) {
    return ShakeValue(LocalPositionOf(object), strength, seconds, shape);
}

// Scale

Tween Scale(Ref<SceneObject> object, float end, float seconds) { return Scale(object, Vec3(end), seconds); }

Tween Scale(Ref<SceneObject> object, Vec3 end, float seconds) { return To(ScaleOf(object), end, seconds); }

Tween ScaleX(Ref<SceneObject> object, float end, float seconds) { return To(AxisOf(ScaleOf(object), 0), end, seconds); }

Tween ScaleY(Ref<SceneObject> object, float end, float seconds) { return To(AxisOf(ScaleOf(object), 1), end, seconds); }

// The punch is added to the scale: 0.2 on a scale of 1 swings out to 1.2.
Tween PunchScale(Ref<SceneObject> object, Vec3 punch, float seconds, Punch shape) {
    return PunchValue(ScaleOf(object), punch, seconds, shape);
}

// Rotation

Tween Rotate(Ref<SceneObject> object, Quat end, float seconds) { return To(RotationOf(object), end, seconds); }

// The angles become one quaternion, so 270 degrees turn 90 the other way. Spin makes the full
// turn.
Tween Rotate(Ref<SceneObject> object, Vec3 degrees, float seconds) { return Rotate(object, Euler(degrees), seconds); }

Tween LocalRotate(Ref<SceneObject> object, Quat end, float seconds) {
    return To(LocalRotationOf(object), end, seconds);
}

Tween LocalRotate(Ref<SceneObject> object, Vec3 degrees, float seconds) {
    return LocalRotate(object, Euler(degrees), seconds);
}

Tween LookAt(Ref<SceneObject> object, Vec3 point, float seconds, Vec3 up) {
    const auto facing = [object, point, up] {
        const Vec3 direction = Normalized(point - object->Position());
        // A point at the object's own position gives no direction to face, so the rotation stays.
        return direction == Vec3{} ? object->Rotation() : LookRotation(direction, up);
    };
    return TweenRun::Launch(std::make_shared<StraightRun<Quat>>(RotationOf(object), facing, seconds));
}

Tween Spin(Ref<SceneObject> object, Vec3 degrees, float seconds) {
    // One segment from zero to the full angles, mixed as degrees before they become a rotation;
    // 720 thus makes two turns.
    return Offset(LocalRotationOf(object), {Vec3{}, degrees}, seconds);
}

Tween PunchRotation(Ref<SceneObject> object, Vec3 degrees, float seconds, Punch shape) {
    return Offset(LocalRotationOf(object), PunchOffsets(degrees, seconds, shape), seconds);
}

Tween ShakeRotation(Ref<SceneObject> object, Vec3 degrees, float seconds, Shake shape) {
    // Snapping here rounds to whole degrees.
    const Tween shake = Offset(LocalRotationOf(object), ShakeOffsets(degrees, seconds, shape), seconds, shape.Snapping);
    return shake.SetEase(Ease::Linear);
}

}  // namespace Tweens
}  // namespace orbika
