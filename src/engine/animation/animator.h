#pragma once

#include "engine/animation/animated.h"
#include "engine/animation/state_behaviour.h"

namespace orbika {

class AnimatorMachine;
struct AnimatorGraph;
using AnimatorGraphPtr = std::shared_ptr<const AnimatorGraph>;

// An animator's two inputs: its state machine, which always runs, and a single clip that is laid over it.
class ClipMixer {
public:
    // Replaces the clip, paused at its start and lasting its own length. None empties the input.
    void SetClip(ClipPtr clip);
    bool HasClip() const { return _clip != nullptr; }
    // A clip that loops keeps looping, and another holds its end, however long this is.
    void SetDuration(float seconds) { _duration = seconds; }
    void Play() { _isPlaying = true; }
    void Pause() { _isPlaying = false; }
    // Whether the clip has played for its duration.
    bool IsDone() const { return _clip && _played >= _duration; }

    // 1 shows the state machine alone, and 0 the clip alone.
    float MachineWeight = 1;
    // Raised every frame before either input moves on.
    Event<> OnPrepareFrame;

private:
    friend class Animator;

    ClipPtr _clip;
    double _played = 0;
    float _duration = 0;
    bool _isPlaying = false;
};

// Runs a graph of states and shows their clips on the joints under its object. Disabling it pauses it; switching its
// object off makes it start afresh, with the parameters that it has.
class Animator final : public Animated {
public:
    Animator();
    explicit Animator(std::string_view graphPath);
    ~Animator() override;

    // Another graph starts from its first state, with its own parameters.
    void SetGraph(AnimatorGraphPtr graph);
    void SetGraph(std::string_view path);
    AnimatorGraphPtr Graph() const;

    // Parameters. A name that the graph lacks is ignored and reads as zero. A trigger stays set until it is used.
    void SetBool(std::string_view name, bool value) { SetFloat(name, value); }
    void SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name) { SetBool(name, true); }
    void ResetTrigger(std::string_view name) { SetBool(name, false); }
    bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    // Goes to a state at the next evaluation, whatever the transitions say. False when there is no such state.
    bool Play(std::string_view state, float fadeSeconds = 0);
    StateInfo CurrentState() const;

    // Where the joint that the graph names as the body is in the world; zero without one.
    Vec3 BodyPosition() const;

    float Speed = 1;
    ClipMixer Mixer;
    // The body's travel along the ground moves this object instead of the body, so that a clip which walks takes the
    // figure along. Its height and turns stay with the body.
    bool ApplyRootMotion = false;

private:
    void OnDisable() override;
    void Animate(float seconds) override;
    void AdvanceMachine(float seconds);
    void MixClip(float seconds);
    void MoveRoot();

    // Shared, so that it outlasts a behaviour that swaps the graph.
    std::shared_ptr<AnimatorMachine> _machine;
    Pose _machinePose;
    // A fade starts from whatever was showing, so one that cuts into another does not jump.
    Pose _fadingPose;
    Pose _clipPose;
    float _fadeLeft = 0;
    float _fadeSeconds = 0;
    // Where the body had travelled at the last frame, in the clip that was showing.
    std::optional<Vec3> _lastTravel;
    ClipPtr _travelClip;
    float _travelTime = 0;
};

}  // namespace orbika
