/*
 * Shows a state machine's clip, with an optional mixer clip laid over it, as one pose per frame.
 * Animate keeps a fixed order: the machine advances and fills _machinePose, the mixer clip is
 * blended over a copy of that, root motion is taken out of the blend, and only then is the pose
 * applied and the gathered events raised. Without a graph, setting a parameter does nothing and
 * reading one gives zero.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animator_machine.h"
#include "engine/data/numbers.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/ease.h"

namespace orbika {

void ClipMixer::SetClip(ClipPtr clip) {
    _clip = std::move(clip);
    _played = 0;
    // SetDuration has to come after SetClip, which puts the clip's own length back.
    _duration = _clip ? _clip->Length : 0;
    _isPlaying = false;
}

Animator::Animator() { SetAnimating(true); }

Animator::Animator(std::string_view graphPath) : Animator() { SetGraph(graphPath); }

Animator::~Animator() = default;

// The graph

void Animator::SetGraph(AnimatorGraphPtr graph) {
    // Setting the graph that already runs keeps the machine, with its state and parameters.
    if (graph != Graph()) _machine = graph ? std::make_shared<AnimatorMachine>(std::move(graph)) : nullptr;
}

void Animator::SetGraph(std::string_view path) { SetGraph(AnimatorGraph::Load(path)); }

AnimatorGraphPtr Animator::Graph() const { return _machine ? _machine->Graph() : nullptr; }

void Animator::SetFloat(std::string_view name, float value) {
    if (_machine) _machine->Set(name, value);
}

float Animator::GetFloat(std::string_view name) const { return _machine ? _machine->Get(name) : 0; }

int Animator::GetInteger(std::string_view name) const { return ToInt(GetFloat(name)); }

bool Animator::Play(std::string_view state, float fadeSeconds) {
    const std::optional<int> index = _machine ? _machine->Graph()->FindState(state) : std::nullopt;
    if (index) _machine->Request(*index, fadeSeconds);
    return index.has_value();
}

StateInfo Animator::CurrentState() const { return _machine ? _machine->Info() : StateInfo{}; }

Vec3 Animator::BodyPosition() const {
    const Ref<SceneObject> body = _machine ? FindJoint(GetObject(), _machine->Graph()->BodyJoint) : nullptr;
    return body ? body->Position() : Vec3{};
}

// The frame

void Animator::OnDisable() {
    Animated::OnDisable();
    if (_machine && !GetObject().IsActiveInHierarchy()) _machine->Restart();
}

void Animator::Animate(float seconds) {
    Mixer.OnPrepareFrame.InvokeGuarded();
    AdvanceMachine(seconds * Speed);
    // Handlers and state behaviours run inside the two calls above and may have destroyed this
    // object.
    if (!IsAlive()) return;
    _pose = _machinePose;
    MixClip(seconds * Speed);
    if (ApplyRootMotion) MoveRoot();
    _rig.Apply(GetObject(), _pose);
    RaiseEvents();
}

void Animator::MoveRoot() {
    const std::optional<size_t> body = _machine ? _rig.IndexOf(_machine->Graph()->BodyJoint) : std::nullopt;
    if (!body || *body >= _pose.size()) return;
    Vec3& offset = _pose[*body].Offset;
    const Vec3 travel{offset.x, 0, offset.z};
    // This leaves the pose on every frame, even one that does not move the root, because a body
    // that kept it would travel twice.
    offset.x = offset.z = 0;
    // A clip that starts over, or another clip, begins a new journey from wherever the figure stands.
    const ClipPtr& clip = _machine->CurrentClip();
    const float time = _machine->ClipTime();
    // If the last travel was z 0.8 and it is now z 1.0, the root moves 0.2 along its own facing.
    // When the clip time drops from 0.9 to 0.1, the frame moves nothing and only records the new
    // start.
    const bool goesOn = _lastTravel && clip == _travelClip && time >= _travelTime;
    if (goesOn) {
        SceneObject& root = GetObject();
        root.SetLocalPosition(root.LocalPosition() + root.LocalRotation() * (travel - *_lastTravel));
    }
    _lastTravel = travel;
    _travelClip = clip;
    _travelTime = time;
}

void Animator::AdvanceMachine(float seconds) {
    const std::shared_ptr<AnimatorMachine> machine = _machine;
    if (!machine) return _machinePose.clear();

    if (const std::optional<float> fade = machine->Advance(*this, seconds, _dueEvents)) {
        // _machinePose still holds the last frame's result here, so it has to be copied before
        // Sample overwrites it.
        _fadingPose = _machinePose;
        _fadeLeft = _fadeSeconds = *fade;
        Rebind();
    }
    _rig.Sample(machine->CurrentClip(), machine->ClipTime(), _machinePose);
    _fadeLeft -= seconds;
    // With 0.05 s left of a 0.2 s fade, the old pose weighs Eased(0.25), about 0.15. While time
    // runs forward, a fade of 0 never gets as far as the division.
    if (_fadeLeft > 0) BlendPose(_machinePose, _fadingPose, Eased(Ease::InOutSine, _fadeLeft / _fadeSeconds));
}

void Animator::MixClip(float seconds) {
    const ClipPtr& clip = Mixer._clip;
    if (!clip) return;
    const double before = Mixer._played;
    if (Mixer._isPlaying) Mixer._played += seconds;
    // The clip's time has already moved on, so events passed at full machine weight are dropped
    // and not raised later.
    if (Mixer.MachineWeight >= 1) return;

    clip->CollectEvents(before, Mixer._played, _dueEvents);
    _rig.Sample(clip, clip->TimeAfter(Mixer._played), _clipPose);
    BlendPose(_pose, _clipPose, Clamp01(1 - Mixer.MachineWeight));
}

}  // namespace orbika
