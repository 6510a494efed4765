/*
 * Runs an animator through the states of its graph. Parameter values sit in a list with the same
 * indexes as the graph's parameters, where conditions, speeds and clip variants read them. Advance
 * moves the clock, collects clip events and tells the behaviours, then lets a request or the first
 * open transition change the state through Take. Requests and restarts are only noted until the
 * next Advance.
 */
#include "engine/animation/animator_machine.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/guard.h"
#include "engine/data/numbers.h"

namespace orbika {

AnimatorMachine::AnimatorMachine(AnimatorGraphPtr graph) : _graph(std::move(graph)) {
    for (const AnimatorGraph::Parameter& parameter : _graph->Parameters) _values.push_back(parameter.Initial);
}

// Parameters

float AnimatorMachine::Get(std::string_view parameter) const {
    const std::optional<int> index = _graph->FindParameter(parameter);
    return index ? _values[*index] : 0;
}

void AnimatorMachine::Set(std::string_view parameter, float value) {
    if (const std::optional<int> index = _graph->FindParameter(parameter)) _values[*index] = value;
}

// Speeds come from divisions by durations that may be 0.
float AnimatorMachine::Speed() const {
    // An infinite speed becomes 1000. Zero, negative and NaN speeds all fail the comparison below
    // and give 0, so the state stands still.
    constexpr float kTopSpeed = 1000;
    const float speed = State().SpeedParameter ? _values[*State().SpeedParameter] : State().Speed;
    return speed > 0 ? std::min(speed, kTopSpeed) : 0;
}

// States

StateInfo AnimatorMachine::Info() const {
    return {.Name = State().Name,
            .Length = Speed() > 0 ? Length() / Speed() : Length(),
            .ClipLength = _clip ? _clip->Length : 0,
            .Progress = Length() > 0 ? static_cast<float>(_played / Length()) : 0};
}

// Drops a request made earlier; one made after this and before the next Advance picks the state to
// start in.
void AnimatorMachine::Restart() {
    _mustRestart = true;
    _requested.reset();
}

std::optional<float> AnimatorMachine::Advance(Animator& animator, float seconds, std::vector<std::string>& events) {
    if (std::exchange(_mustRestart, false)) {
        if (_behaviours.empty()) MakeBehaviours();
        _state.reset();
        Take(animator, std::exchange(_requested, {}).value_or(AnimatorGraph::Transition{}));
        return 0;
    }

    if (!_requested) {
        const double before = std::exchange(_played, _played + seconds * Speed());
        if (_clip) _clip->CollectEvents(before, _played, events);
        Tell(animator, &StateBehaviour::OnStateUpdate);
    }
    // Emptied before Take, so that a request made by a behaviour on entering is kept for the next
    // Advance. One made during OnStateUpdate is carried out now, ahead of the graph's own
    // transitions.
    const std::optional<AnimatorGraph::Transition> requested = std::exchange(_requested, {});
    const AnimatorGraph::Transition* transition = requested ? &*requested : OpenTransition();
    if (!transition) return {};
    Take(animator, *transition);
    return transition->Fade;
}

bool AnimatorMachine::Holds(const AnimatorGraph::Condition& condition) const {
    const float value = _values[condition.Parameter];
    switch (condition.Test) {
        case AnimatorGraph::Comparison::Equal: return value == condition.Value;
        case AnimatorGraph::Comparison::Unequal: return value != condition.Value;
        case AnimatorGraph::Comparison::Less: return value < condition.Value;
        case AnimatorGraph::Comparison::Greater: return value > condition.Value;
    }
    return false;
}

const AnimatorGraph::Transition* AnimatorMachine::OpenTransition() const {
    const auto holds = [this](const AnimatorGraph::Condition& condition) { return Holds(condition); };
    for (const AnimatorGraph::Transition& transition : State().Transitions) {
        // After counts passes, not seconds: 0.5 with a Length of 2 opens once 1 has been played.
        // The first that fits wins, and one without conditions needs only the time.
        if (_played >= transition.After * Length() && std::ranges::all_of(transition.Conditions, holds)) {
            return &transition;
        }
    }
    return nullptr;
}

void AnimatorMachine::Take(Animator& animator, const AnimatorGraph::Transition& transition) {
    for (const AnimatorGraph::Condition& condition : transition.Conditions) {
        if (_graph->Parameters[condition.Parameter].IsTrigger) _values[condition.Parameter] = 0;
    }
    // Told while _state is still the old one, so that the behaviours and the Info they get belong
    // to the state being left.
    if (_state) Tell(animator, &StateBehaviour::OnStateExit);
    _state = transition.To;
    _played = 0;
    // A behaviour may want the clip's length, or may itself choose the variant.
    PickClip();
    Tell(animator, &StateBehaviour::OnStateEnter);
    PickClip();
}

void AnimatorMachine::PickClip() {
    const AnimatorGraph::State& state = State();
    // With 3 clips, a variant of 7 gives the last and -1 the first. A change of the parameter
    // during the state has no effect until the next Take.
    const int variant = state.VariantParameter ? ToInt(_values[*state.VariantParameter]) : 0;
    _clip =
        state.Clips.empty() ? nullptr : state.Clips[std::clamp(variant, 0, static_cast<int>(state.Clips.size()) - 1)];
}

// Behaviours

void AnimatorMachine::MakeBehaviours() {
    for (const AnimatorGraph::State& state : _graph->States) {
        // Every state gets a list, even an empty one, because Tell finds it by the state's index.
        auto& made = _behaviours.emplace_back();
        for (const Json& entry : state.Behaviours) {
            Guard("making a state behaviour", [&] { made.push_back(StateBehaviours::Make(entry)); });
        }
    }
}

void AnimatorMachine::Tell(Animator& animator, Hook hook) {
    for (const auto& behaviour : _behaviours[*_state]) {
        // Asked before each call, since an earlier behaviour may have destroyed the animator.
        if (animator.IsAlive()) Guard(State().Name, [&] { std::invoke(hook, *behaviour, animator, Info()); });
    }
}

}  // namespace orbika
