/*
 * Looks up actions and signals by name; an action is built afresh by its stored factory, while a
 * signal answers to two names.
 */
#include "engine/steps/step_registry.h"

namespace orbika {

std::shared_ptr<StepAction> StepRegistry::CreateAction(const std::string& name) const {
    const auto found = _actions.find(name);
    return found == _actions.end() ? nullptr : found->second();
}

void StepRegistry::AddSignal(TypeId type) {
    // Emplace keeps the first type when two share a name.
    _signals.emplace(type.Name(), type);
    _signals.emplace(type.FullName(), type);
}

TypeId StepRegistry::FindSignal(const std::string& name) const {
    const auto found = _signals.find(name);
    return found == _signals.end() ? TypeId() : found->second;
}

}  // namespace orbika
