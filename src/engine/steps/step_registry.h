#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/type_id.h"

namespace orbika {

class StepAction;

// The names by which step graphs know actions and signals: `Global<StepRegistry>()`. Each feature adds its own.
class StepRegistry {
public:
    // Under their class names.
    template <class... Actions>
    void AddActions() {
        (AddAction<Actions>(TypeId::Of<Actions>().Name()), ...);
    }
    template <class Action>
    void AddAction(std::string_view name) {
        _actions[std::string(name)] = []() -> std::shared_ptr<StepAction> { return std::make_shared<Action>(); };
    }
    // Null for an unknown name.
    std::shared_ptr<StepAction> CreateAction(const std::string& name) const;

    // Under their class names, with and without namespaces. `Injector::FindObject` turns the type into the signal.
    template <class... Signals>
    void AddSignals() {
        (AddSignal(TypeId::Of<Signals>()), ...);
    }
    // Tests false for an unknown name.
    TypeId FindSignal(const std::string& name) const;

private:
    void AddSignal(TypeId type);

    std::unordered_map<std::string, std::shared_ptr<StepAction> (*)()> _actions;
    std::unordered_map<std::string, TypeId> _signals;
};

}  // namespace orbika
