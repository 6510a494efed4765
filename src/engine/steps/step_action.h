#pragma once

#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace orbika {

class Archive;
class Json;
class StepMachine;

// The event that a machine sends itself once every action of its state has finished.
inline constexpr const char* kFinishedEvent = "FINISHED";

// A whole-number parameter of an action: in a graph either a number, or the name of one of the machine's variables.
struct StepInt {
    int Literal = 0;
    std::string Variable;

    Json ToJson() const;
    static StepInt FromJson(const Json& json);
};

// One piece of the work of a state. It lives as long as its machine, so its private fields keep their values when the
// state is entered again, and its listeners and routines go on after the state is left unless OnExit ends them.
class StepAction : public Object {
public:
    // The parameters that a graph may set. Their initial values are the defaults.
    virtual void Fields(Archive&) {}

    StepMachine& Machine() const { return *_machine; }
    // Of the state that this action belongs to.
    const std::string& StateName() const;
    bool IsStateActive() const;
    bool IsFinished() const { return _finished; }

protected:
    virtual void OnEnter() {}
    // Every frame, until the action has finished.
    virtual void OnUpdate() {}
    // For every action that was entered, finished or not.
    virtual void OnExit() {}

    // The two ways to end a step. Finishing waits for the state's other actions, and means nothing once the state has
    // been left. An event is followed at once, from whichever state is active.
    void Finish();
    void SendEvent(std::string_view event);

    int ValueOf(const StepInt& parameter) const;

private:
    friend class StepMachine;

    StepMachine* _machine = nullptr;
    int _state = 0;
    bool _entered = false;
    bool _finished = false;
};

}  // namespace orbika
