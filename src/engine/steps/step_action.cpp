/*
 * Connects an action to the machine that owns it: through it the action learns its state's name,
 * reports that it has finished, sends events and reads variables. The machine fills in the back
 * pointer and the state index when it builds the action.
 */
#include "engine/steps/step_action.h"

#include "engine/records/json.h"
#include "engine/steps/step_machine.h"

namespace orbika {

Json StepInt::ToJson() const { return Variable.empty() ? Json(Literal) : Json(Variable); }

StepInt StepInt::FromJson(const Json& json) {
    // The JSON type decides: 3 becomes a literal, "Tab" a variable's name.
    return json.IsString() ? StepInt{.Variable = json.AsString()} : StepInt{.Literal = json.AsInt()};
}

const std::string& StepAction::StateName() const { return _machine->_states[_state].Name; }

bool StepAction::IsStateActive() const { return IsAlive() && _machine->_active == _state; }

void StepAction::Finish() {
    // Counts once per visit, so a listener that outlives its state can call it harmlessly.
    if (!IsStateActive() || !_entered || _finished) return;
    _finished = true;
    _machine->NoteFinished(*this);
}

void StepAction::SendEvent(std::string_view event) {
    if (IsAlive()) _machine->SendEvent(event);
}

int StepAction::ValueOf(const StepInt& parameter) const {
    return parameter.Variable.empty() ? parameter.Literal : _machine->Variables.at(parameter.Variable);
}

}  // namespace orbika
