#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/steps/step_action.h"

namespace orbika {

struct StepGraph;

// Runs a step graph: one state is active at a time, and its actions do the work. It enters its first state at its
// Start, which leaves its maker time to inject the actions.
class StepMachine : public Component {
public:
    explicit StepMachine(const StepGraph& graph);
    ~StepMachine() override;
    // On a new object that has the graph's name.
    static StepMachine& Create(const StepGraph& graph, SceneObject* parent = nullptr);

    const std::string& Name() const { return _name; }
    // Empty while no state is active.
    std::string ActiveStateName() const;
    // Those of every state, in order.
    std::vector<StepAction*> AllActions() const;

    // Enters the first state now rather than at Start.
    void Begin();
    // Follows the active state's transition for the event before it returns; does nothing if there is none.
    void SendEvent(std::string_view event);
    // Leaves the active state for the graph's last one, where a graph keeps what ends it.
    void EnterLast();
    // Leaves the active state for good and ends the actions' listeners and routines. Destruction does this too.
    void Stop();

    OrderedMap<std::string, int> Variables;

private:
    friend class StepAction;
    static constexpr int kNoState = -1;

    struct State {
        std::string Name;
        std::vector<std::shared_ptr<StepAction>> Actions;
        OrderedMap<std::string, int> Transitions;
    };

    void Start() override { Begin(); }
    void Update() override;
    void OnDestroy() override;

    void GoTo(int state);
    void Enter(int state);
    void Leave();
    void Run(StepAction& action, void (StepAction::*callback)());
    void NoteFinished(const StepAction& action);
    void SendFinishedIfDone();
    void ExpireActions();

    std::string _name;
    std::vector<State> _states;
    int _active = kNoState;
    // Changes with every transition, which is how a loop over actions learns that one of them has caused one.
    int _visit = 0;
    // The action whose callback is running.
    const StepAction* _calling = nullptr;
    int _nestedTransitions = 0;
    bool _begun = false;
    bool _stopped = false;
    bool _finishedSent = false;
};

}  // namespace orbika
