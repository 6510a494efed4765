#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/ordered_map.h"
#include "engine/records/json.h"

namespace orbika {

class StepAction;

// The plan of a step machine, read from a file that is named after it:
//
//     {
//       "variables": {"Tab": 1},
//       "states": [
//         {"name": "Wait", "actions": [{"action": "WaitForClick", "IsDoubleClickRequired": false}]},
//         {"name": "Ask", "actions": [...], "transitions": {"AGAIN": "Wait", "FINISHED": "Done"}},
//         {"name": "Done", "actions": [...]}
//       ]
//     }
//
// The machine starts in the first state. A state without "transitions" goes on to the next one on "FINISHED".
struct StepGraph {
    struct State {
        std::string Name;
        // Each action's class and parameters.
        std::vector<Json> Actions;
        // From an event to the index of a state.
        OrderedMap<std::string, int> Transitions;
    };

    std::string Name;
    OrderedMap<std::string, int> Variables;
    std::vector<State> States;

    // Throws JsonError for any flaw, an unknown action or parameter included: register the actions first.
    static StepGraph Parse(std::string name, const Json& json);
    // The graphs of a resource folder, sorted by path. A flawed one is reported as a fault and left out.
    static std::vector<StepGraph> LoadAll(std::string_view folder);

    static std::shared_ptr<StepAction> CreateAction(const Json& definition);
};

}  // namespace orbika
