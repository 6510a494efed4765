#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/records/json.h"

namespace orbika {

struct AnimatorGraph;
using AnimatorGraphPtr = std::shared_ptr<const AnimatorGraph>;

// The states and transitions of an animator, shared by all who run them. docs/animation.md has the file format.
struct AnimatorGraph {
    struct Parameter {
        std::string Name;
        float Initial = 0;
        bool IsTrigger = false;
    };

    enum class Comparison { Equal, Unequal, Less, Greater };

    struct Condition {
        int Parameter = 0;
        Comparison Test = Comparison::Unequal;
        float Value = 0;
    };

    struct Transition {
        int To = 0;
        std::vector<Condition> Conditions;
        // How many lengths of the state must have passed.
        float After = 0;
        float Fade = 0;
    };

    struct State {
        std::string Name;
        // One for each variant; none for a state that shows the rest pose.
        std::vector<ClipPtr> Clips;
        std::optional<int> VariantParameter;
        std::optional<float> Length;
        float Speed = 1;
        std::optional<int> SpeedParameter;
        // A name, or an object with a "name" and the behaviour's own settings.
        std::vector<Json> Behaviours;
        // In the order in which they are tried, those from any state first.
        std::vector<Transition> Transitions;
    };

    // A missing or malformed graph is reported, and gives none.
    static AnimatorGraphPtr Load(std::string_view path);
    // Throws JsonError.
    static AnimatorGraph Parse(const Json& json);

    std::optional<int> FindParameter(std::string_view name) const;
    std::optional<int> FindState(std::string_view name) const;

    std::vector<Parameter> Parameters;
    // The first is where an animator starts.
    std::vector<State> States;
    std::string BodyJoint;
};

}  // namespace orbika
