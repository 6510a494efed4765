/*
 * Keeps a table of factories by name, from which Make builds the behaviours that graph entries ask
 * for.
 */
#include "engine/animation/state_behaviour.h"

#include <fmt/core.h>

#include <map>

#include "engine/core/world.h"
#include "engine/records/json.h"

namespace orbika::StateBehaviours {
namespace {

struct FactoryTable {
    std::map<std::string, Factory> ByName;
};

}  // namespace

// A name registered twice keeps the later factory.
void Register(std::string name, Factory make) { Global<FactoryTable>().ByName[std::move(name)] = std::move(make); }

std::shared_ptr<StateBehaviour> Make(const Json& entry) {
    const std::string& name = (entry.IsString() ? entry : entry["name"]).AsString();
    const auto& factories = Global<FactoryTable>().ByName;
    const auto found = factories.find(name);
    if (found == factories.end()) entry.Fail(fmt::format("no state behaviour \"{}\" is registered", name));
    // The null Json lives only until the factory returns, so a behaviour must copy what it needs
    // from its settings.
    return found->second(entry.IsString() ? Json() : entry);
}

}  // namespace orbika::StateBehaviours
