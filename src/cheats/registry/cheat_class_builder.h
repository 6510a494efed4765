#pragma once

#include "cheats/api/cheat_references.h"

namespace orbika::cheats {

// Turns the declarations of one cheat object into ordered groups of entries with their dependencies resolved.
class CheatClassBuilder {
public:
    using Entries = std::vector<const CheatMethodReference*>;

    // Calls the object's Enumerators, and throws when one of them fails or returns no list.
    CheatClassBuilder(CheatClass declaration, std::shared_ptr<CheatSet> instance);

    CheatClassPtr Class() const { return _class; }
    Entries Methods() const { return {_declared.begin(), _declared.end()}; }
    const std::vector<CheatGroupReference>& Groups() const { return _groups; }

private:
    // The entry that each template has given for the value in hand.
    using Expansions = OrderedMap<const CheatMethodReference*, const CheatMethodReference*>;

    CheatMethodReference& Keep(std::unique_ptr<CheatMethodReference> method);
    void FormGroups();
    Entries NamedDependencies(const CheatMethod& method) const;
    void ExpandEnumerator(CheatMethodReference& enumerator);
    const CheatMethodReference* Expand(const CheatMethodReference& pattern, const CheatValue& value, int linkNumber,
                                       Expansions& expanded);

    std::shared_ptr<CheatClassReference> _class;
    std::vector<CheatMethodReference*> _declared;
    std::vector<CheatGroupReference> _groups;
};

}  // namespace orbika::cheats
