/*
 * Finds an entry's dependencies, makes the per-value copies of a template, and picks the
 * quick-access groups out of a register. A per-value copy runs its template's function with the
 * enumerated value put before the caller's arguments.
 */
#include "cheats/api/cheat_references.h"

#include <algorithm>

#include "engine/data/format.h"

namespace orbika::cheats {

const CheatMethodReference* CheatMethodReference::FirstDependency(CheatMethodTypes type) const {
    const auto found = std::ranges::find(Dependencies, type, &CheatMethod::MethodType);
    return found == Dependencies.end() ? nullptr : *found;
}

// Only the declaration part of the template is copied, so Dependencies starts empty and has to be
// filled for each copy.
CheatMethodReferenceEnum::CheatMethodReferenceEnum(const CheatMethodReference& pattern, CheatValue value,
                                                   int linkNumber)
    : CheatMethodReference(static_cast<const CheatMethod&>(pattern)), _value(std::move(value)) {
    // "Give {0}" with the value 5 becomes "Give 5".
    Name = Format(pattern.Name, _value.ToText());
    if (LinkId) LinkId = linkNumber;
    IsHidden = false;
    // Without this reset, the copies of a quick-access template would pass the filter in
    // SelectQuickCheatGroups.
    IsQuickAccess = false;
    ColorScheme.reset();
}

CheatValue CheatMethodReferenceEnum::Execute(const CheatArguments& arguments) const {
    CheatArguments withValue = arguments;
    // With the value "gold", the arguments {5} reach the function as {"gold", 5}.
    withValue.insert(withValue.begin(), _value);
    return Function(withValue);
}

std::vector<CheatGroupReference> SelectQuickCheatGroups(const CheatRegister& cheats) {
    std::vector<CheatGroupReference> selected;
    for (const auto& [cheatClass, groups] : cheats) {
        // A copy, because the filter below erases from the lists and the register must keep its
        // own. Only pointers are erased, never entries.
        std::vector<CheatGroupReference> quick = groups;
        bool hasEntries = false;
        for (CheatGroupReference& group : quick) {
            group.Context.clear();
            std::erase_if(group.CheatReferences, [](const CheatMethod* entry) { return !entry->IsQuickAccess; });
            hasEntries |= !group.CheatReferences.empty();
        }
        // A group left empty still goes along when another group of its class has a quick entry.
        if (hasEntries) selected.insert(selected.end(), quick.begin(), quick.end());
    }
    return selected;
}

}  // namespace orbika::cheats
