/*
 * Turns JSON files into step graphs. Parse reads the authored form strictly, replaces the state
 * names in transitions by indexes, and creates each action once as a test. The graph keeps the
 * actions as JSON, because each StepMachine calls CreateAction again to get instances of its own.
 */
#include "engine/steps/step_graph.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/records/archive.h"
#include "engine/resources/resources.h"
#include "engine/steps/step_action.h"
#include "engine/steps/step_registry.h"
#include "platform/log.h"

namespace orbika {
namespace {

// A state as the file has it, before the names in its transitions are looked up.
struct AuthoredState {
    std::string Name;
    std::vector<Json> Actions;
    // Optional, because absent and empty differ: without the key the state gets the default
    // transition, while an empty object yields a state that no event leaves.
    std::optional<Json> Transitions;

    void Fields(Archive& a) {
        a.Required("name", Name);
        a("actions", Actions);
        a("transitions", Transitions);
    }
};

struct AuthoredGraph {
    OrderedMap<std::string, int> Variables;
    std::vector<AuthoredState> States;

    void Fields(Archive& a) {
        a("variables", Variables);
        a.Required("states", States);
    }

    // Gives the first state of that name, which Parse relies on to detect duplicates.
    int IndexOf(const Json& stateName) const {
        const auto state = std::ranges::find(States, stateName.AsString(), &AuthoredState::Name);
        if (state == States.end()) stateName.Fail(fmt::format("there is no state \"{}\"", stateName.AsString()));
        return static_cast<int>(state - States.begin());
    }

    OrderedMap<std::string, int> TransitionsOf(int index) const {
        OrderedMap<std::string, int> transitions;
        if (const std::optional<Json>& authored = States[index].Transitions) {
            for (const auto& [event, target] : authored->Members()) transitions.Set(event, IndexOf(target));
        } else if (index + 1 < std::ssize(States)) {
            // With three states and no authored transitions, state 0 leads to 1 and 1 to 2. The
            // last gets none, so the machine stays there. Authored transitions replace this
            // default entirely, even when they don't mention "FINISHED".
            transitions.Set(kFinishedEvent, index + 1);
        }
        return transitions;
    }
};

}  // namespace

StepGraph StepGraph::Parse(std::string name, const Json& json) {
    const auto authored = FromJson<AuthoredGraph>(json, ReadMode::Strict);
    if (authored.States.empty()) json.Fail("a graph needs a state");

    StepGraph graph{std::move(name), authored.Variables};
    for (int index = 0; index < std::ssize(authored.States); ++index) {
        const AuthoredState& state = authored.States[index];
        // Fetched from the source again, since the authored state holds a plain string and Fail
        // needs the JSON value.
        const Json& stateName = json["states"][index]["name"];
        // With the names A, B, A the lookup for index 2 gives 0, so the second A is refused.
        if (authored.IndexOf(stateName) != index) stateName.Fail("another state has this name");
        // A trial, so that a flaw shows when the game starts rather than when a player gets that far.
        for (const Json& action : state.Actions) CreateAction(action);
        graph.States.push_back({state.Name, state.Actions, authored.TransitionsOf(index)});
    }
    return graph;
}

std::vector<StepGraph> StepGraph::LoadAll(std::string_view folder) {
    std::vector<StepGraph> graphs;
    for (const Resources::File& file : Resources::ListFiles(folder, "json")) {
        // Inside the loop, so that a flawed file costs only its own graph. Exceptions other than
        // JsonError still end the whole load.
        try {
            graphs.push_back(Parse(file.Name, Json::Parse(Resources::Read(file), file.Path)));
        } catch (const JsonError& error) {
            Log::Fault("{}", error.what());
        }
    }
    return graphs;
}

std::shared_ptr<StepAction> StepGraph::CreateAction(const Json& definition) {
    Archive parameters(definition, ReadMode::Strict);
    std::string className;
    // Read through the same archive as the parameters, so that the strict reading knows this key
    // too.
    parameters.Required("action", className);
    const std::shared_ptr<StepAction> action = Global<StepRegistry>().CreateAction(className);
    if (!action) definition.Fail(fmt::format("there is no action \"{}\"", className));
    action->Fields(parameters);
    // Has to follow Fields: only then has the action named all the parameters it knows, and a
    // leftover key can be told to be unknown.
    parameters.FinishReading();
    return action;
}

}  // namespace orbika
