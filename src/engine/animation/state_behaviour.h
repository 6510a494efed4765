#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace orbika {

class Animator;
class Json;

struct StateInfo {
    std::string_view Name;
    // The seconds that one pass through the state takes at its present speed.
    float Length = 0;
    // The clip's own seconds; 0 without a clip.
    float ClipLength = 0;
    // Passes made so far.
    float Progress = 0;
};

// Code attached to a state of an animator graph. Every animator has its own instance for every such state. On a
// transition the old state is left and then the new one entered, while the picture still fades between them.
class StateBehaviour : public Object {
public:
    virtual void OnStateEnter(Animator&, const StateInfo&) {}
    // Every later frame, before the state's transitions are tried.
    virtual void OnStateUpdate(Animator&, const StateInfo&) {}
    virtual void OnStateExit(Animator&, const StateInfo&) {}
};

// The behaviours by the names that graphs use. Each feature registers its own before its animators start.
namespace StateBehaviours {

using Factory = std::function<std::shared_ptr<StateBehaviour>(const Json& settings)>;
void Register(std::string name, Factory make);
// From a graph's entry: a name, or an object with a "name". Throws JsonError.
std::shared_ptr<StateBehaviour> Make(const Json& entry);

// A behaviour with settings takes them as `const Json&`: the entry, or null if that is only a name.
template <class T>
void Register(std::string name) {
    Register(std::move(name), [](const Json& settings) -> std::shared_ptr<StateBehaviour> {
        if constexpr (std::is_constructible_v<T, const Json&>) {
            return std::make_shared<T>(settings);
        } else {
            return std::make_shared<T>();
        }
    });
}

}  // namespace StateBehaviours
}  // namespace orbika
