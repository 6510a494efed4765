#pragma once

#include <memory>
#include <vector>

#include "cheats/api/cheat_declarations.h"
#include "engine/data/ordered_map.h"

// What the registry makes of the declarations, for the console to show and call.
namespace orbika::cheats {

class CheatSet;

// An entry with its dependencies resolved. It belongs to its class's reference.
class CheatMethodReference : public CheatMethod {
public:
    explicit CheatMethodReference(CheatMethod declaration) : CheatMethod(std::move(declaration)) {}
    virtual ~CheatMethodReference() = default;

    // Converts the arguments to the parameters' types and calls the function. When a conversion fails, it throws
    // instead.
    virtual CheatValue Execute(const CheatArguments& arguments = {}) const { return Function(arguments); }
    // Null when there is none of that kind.
    const CheatMethodReference* FirstDependency(CheatMethodTypes type) const;

    // An Enumerator has the entries of each value in turn, then the templates themselves.
    std::vector<const CheatMethodReference*> Dependencies;
};

// The entry that a template gives for one enumerated value.
class CheatMethodReferenceEnum : public CheatMethodReference {
public:
    CheatMethodReferenceEnum(const CheatMethodReference& pattern, CheatValue value, int linkNumber);

    CheatValue Execute(const CheatArguments& arguments = {}) const override;

private:
    CheatValue _value;
};

// One registration of a cheat class: the object that its entries are called on, and those entries.
struct CheatClassReference : CheatClass {
    std::shared_ptr<CheatSet> Instance;
    std::vector<std::unique_ptr<CheatMethodReference>> OwnedMethods;
};

struct CheatGroupReference : CheatGroup {
    // In the order they are shown.
    std::vector<const CheatMethodReference*> CheatReferences;
    std::string Context;
    // Keeps the entries alive.
    std::shared_ptr<const CheatClassReference> Owner;
};

using CheatClassPtr = std::shared_ptr<const CheatClassReference>;
// Classes with their groups, in the order of registration.
using CheatRegister = OrderedMap<CheatClassPtr, std::vector<CheatGroupReference>>;

// Every group of the classes that have a quick-access entry, cut down to those entries.
std::vector<CheatGroupReference> SelectQuickCheatGroups(const CheatRegister& cheats);

}  // namespace orbika::cheats
