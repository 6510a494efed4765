/*
 * Runs the states by index: Enter, Update and Leave pass the matching callback of each action
 * through Run, which logs what it throws. Once all actions of a state have finished, the machine
 * sends itself an event. Transitions happen at once, even inside a callback, so the loops compare
 * _visit after each call and stop when the state has changed beneath them.
 */
#include "engine/steps/step_machine.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/scene/scene_object.h"
#include "engine/steps/step_graph.h"
#include "platform/log.h"

namespace orbika {

StepMachine::StepMachine(const StepGraph& graph) : Variables(graph.Variables), _name(graph.Name) {
    for (const StepGraph::State& planned : graph.States) {
        State state{planned.Name, {}, planned.Transitions};
        for (const Json& definition : planned.Actions) {
            StepAction& action = *state.Actions.emplace_back(StepGraph::CreateAction(definition));
            action._machine = this;
            // The state isn't in the list yet, so the list's size is the index it is about to get.
            action._state = static_cast<int>(_states.size());
        }
        _states.push_back(std::move(state));
    }
}

// Needed even after OnDestroy, which skips Stop while the world is ending.
StepMachine::~StepMachine() { ExpireActions(); }

StepMachine& StepMachine::Create(const StepGraph& graph, SceneObject* parent) {
    return SceneObject::Create(graph.Name, parent).AddComponent<StepMachine>(graph);
}

std::string StepMachine::ActiveStateName() const { return _active == kNoState ? "" : _states[_active].Name; }

std::vector<StepAction*> StepMachine::AllActions() const {
    std::vector<StepAction*> actions;
    for (const State& state : _states) {
        for (const auto& action : state.Actions) actions.push_back(action.get());
    }
    return actions;
}

void StepMachine::Begin() {
    // Marked before entering, so that Start does nothing after an early Begin.
    if (!std::exchange(_begun, true)) Enter(0);
}

void StepMachine::SendEvent(std::string_view event) {
    if (_active == kNoState) return;
    const int* target = _states[_active].Transitions.TryGet(std::string(event));
    if (target) GoTo(*target);
}

void StepMachine::EnterLast() {
    if (_active != kNoState) GoTo(static_cast<int>(_states.size()) - 1);
}

void StepMachine::GoTo(int target) {
    constexpr int kMostNestedTransitions = 200;
    // Transitions made from within OnEnter nest. Two states that finish on entry and lead to each
    // other would recurse without end; past 200 levels the transition is refused and the current
    // state stays active.
    if (_nestedTransitions == kMostNestedTransitions) {
        return Log::Fault("The step graph \"{}\" loops without waiting, at \"{}\".", _name, ActiveStateName());
    }
    ++_nestedTransitions;
    Leave();
    Enter(target);
    --_nestedTransitions;
}

void StepMachine::Stop() {
    // Set first: if an OnExit calls this during a transition, the Enter that follows does nothing.
    _stopped = true;
    Leave();
    ExpireActions();
}

void StepMachine::Update() {
    if (_active == kNoState) return;
    // Comparing _active wouldn't do: a state that leads to itself keeps its index, while _visit
    // goes up by two.
    const int visit = _visit;
    for (const auto& action : _states[_active].Actions) {
        if (!action->_finished) Run(*action, &StepAction::OnUpdate);
        if (_visit != visit) return;
    }
    SendFinishedIfDone();
}

void StepMachine::OnDestroy() {
    if (!World::Current().IsEnding()) Stop();
}

void StepMachine::Enter(int state) {
    if (_stopped) return;
    _active = state;
    _finishedSent = false;
    const int visit = ++_visit;
    // Cleared for all before the first OnEnter, so that no flag from an earlier visit counts
    // towards this one.
    for (const auto& action : _states[state].Actions) action->_finished = false;
    for (const auto& action : _states[state].Actions) {
        // Set before the call, so that an action whose OnEnter causes a transition still gets its
        // OnExit. Those after it were not entered and get none.
        action->_entered = true;
        Run(*action, &StepAction::OnEnter);
        if (_visit != visit) return;
    }
    SendFinishedIfDone();
}

// No state is active meanwhile, so whatever an action sends from its exit is dropped.
void StepMachine::Leave() {
    if (_active == kNoState) return;
    // Counted here as well as in Enter, so that a Stop without a next state also ends the running
    // loops.
    ++_visit;
    for (const auto& action : _states[std::exchange(_active, kNoState)].Actions) {
        if (std::exchange(action->_entered, false)) Run(*action, &StepAction::OnExit);
    }
}

void StepMachine::Run(StepAction& action, void (StepAction::*callback)()) {
    const StepAction* outer = std::exchange(_calling, &action);
    try {
        (action.*callback)();
    } catch (...) {
        Log::CurrentException(fmt::format("{} in {} [{}]", action.TypeName(), _name, action.StateName()));
    }
    // Callbacks can nest through transitions, so the outer action is put back rather than null.
    _calling = outer;
}

// An action that finishes in its own enter or update gets to the end of that call first.
void StepMachine::NoteFinished(const StepAction& action) {
    if (_calling != &action) SendFinishedIfDone();
}

void StepMachine::SendFinishedIfDone() {
    // Needs an active state, which the callers have checked. A state without actions counts as
    // finished at once. The flag keeps a finished state that has no transition for the event from
    // sending it again every frame.
    if (_finishedSent || !std::ranges::all_of(_states[_active].Actions, &StepAction::IsFinished)) return;
    _finishedSent = true;
    SendEvent(kFinishedEvent);
}

void StepMachine::ExpireActions() {
    for (StepAction* action : AllActions()) action->Expire();
}

}  // namespace orbika
