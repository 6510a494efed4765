#pragma once

#include "engine/animation/animator_graph.h"
#include "engine/animation/state_behaviour.h"

namespace orbika {

// One animator's run through a graph: its parameter values, its state and its behaviours. It shows nothing itself.
class AnimatorMachine {
public:
    explicit AnimatorMachine(AnimatorGraphPtr graph);

    const AnimatorGraphPtr& Graph() const { return _graph; }
    float Get(std::string_view parameter) const;
    void Set(std::string_view parameter, float value);

    // Takes at most one transition, and then gives the seconds of its fade.
    std::optional<float> Advance(Animator& animator, float seconds, std::vector<std::string>& events);
    // These take effect at the next Advance. A restart does not leave the present state first.
    void Request(int state, float fade) { _requested = {.To = state, .Fade = fade}; }
    void Restart();

    StateInfo Info() const;
    const ClipPtr& CurrentClip() const { return _clip; }
    float ClipTime() const { return _clip ? _clip->TimeAfter(_played) : 0; }

private:
    using Hook = void (StateBehaviour::*)(Animator&, const StateInfo&);

    const AnimatorGraph::State& State() const { return _graph->States[_state.value_or(0)]; }
    float Speed() const;
    float Length() const { return State().Length.value_or(_clip ? _clip->Length : 0); }
    bool Holds(const AnimatorGraph::Condition& condition) const;
    const AnimatorGraph::Transition* OpenTransition() const;
    void Take(Animator& animator, const AnimatorGraph::Transition& transition);
    void PickClip();
    void MakeBehaviours();
    void Tell(Animator& animator, Hook hook);

    AnimatorGraphPtr _graph;
    std::vector<float> _values;
    std::vector<std::vector<std::shared_ptr<StateBehaviour>>> _behaviours;
    std::optional<int> _state;
    std::optional<AnimatorGraph::Transition> _requested;
    ClipPtr _clip;
    double _played = 0;
    bool _mustRestart = true;
};

}  // namespace orbika
