/*
 * Turns a cheat set's declarations into entries, groups them, links them by id and finally expands
 * the enumerators. The class reference owns every entry, while the groups and dependency lists
 * hold plain pointers into it. Enumerators run during construction, so the instance must have its
 * injected services before a builder is made.
 */
#include "cheats/registry/cheat_class_builder.h"

#include <algorithm>

#include "cheats/api/cheat_set.h"

namespace orbika::cheats {

CheatClassBuilder::CheatClassBuilder(CheatClass declaration, std::shared_ptr<CheatSet> instance)
    : _class(std::make_shared<CheatClassReference>(CheatClassReference{std::move(declaration), instance, {}})) {
    for (CheatMethod& method : instance->TakeDeclarations()) {
        _declared.push_back(&Keep(std::make_unique<CheatMethodReference>(std::move(method))));
    }
    FormGroups();

    // Templates need their own dependencies before they are expanded.
    for (CheatMethodReference* method : _declared) {
        if (method->MethodType != CheatMethodTypes::Enumerator) method->Dependencies = NamedDependencies(*method);
    }
    for (CheatMethodReference* method : _declared) {
        if (method->MethodType == CheatMethodTypes::Enumerator) ExpandEnumerator(*method);
    }
}

CheatMethodReference& CheatClassBuilder::Keep(std::unique_ptr<CheatMethodReference> method) {
    // Each entry is allocated on its own, so references to it stay valid when the owning vector
    // grows.
    return *_class->OwnedMethods.emplace_back(std::move(method));
}

void CheatClassBuilder::FormGroups() {
    for (const CheatMethodReference* method : _declared) {
        auto group = std::ranges::find(_groups, method->Group.Id, &CheatGroup::Id);
        // The first method that names a group supplies its description; groups keep the order in
        // which they first appear.
        if (group == _groups.end()) group = _groups.insert(group, {method->Group, {}, _class->Context, _class});
        group->CheatReferences.push_back(method);
    }
    for (CheatGroupReference& group : _groups) {
        // The sort is stable, so entries with equal order stay as declared.
        std::ranges::stable_sort(group.CheatReferences, {}, &CheatMethod::SortingOrder);
    }
}

CheatClassBuilder::Entries CheatClassBuilder::NamedDependencies(const CheatMethod& method) const {
    // Dereferenced without a test: FormGroups has already made a group for every declared method.
    const CheatGroupReference& group = *std::ranges::find(_groups, method.Group.Id, &CheatGroup::Id);
    Entries dependencies;
    for (const std::string& id : method.DependencyIds) {
        for (const CheatMethodReference* member : group.CheatReferences) {
            // The result follows the order of the ids, and an id with no match in the group is
            // left out.
            if (member->Id == id) dependencies.push_back(member);
        }
    }
    return dependencies;
}

void CheatClassBuilder::ExpandEnumerator(CheatMethodReference& enumerator) {
    // Without templates there is nothing to expand, so the enumerator is not even called.
    if (enumerator.DependencyIds.empty()) return;
    const CheatValue result = enumerator.Execute();
    const std::vector<CheatValue>* values = result.FindItems();
    if (!values) throw CheatConversionError(fmt::format("The enumerator \"{}\" returned no list.", enumerator.Id));

    const Entries patterns = NamedDependencies(enumerator);
    Entries entries;
    for (int linkNumber = 0; const CheatValue& value : *values) {
        // Starts empty for each value, so templates share entries within one value but not between
        // values. Two templates and three values give six entries, linked 0, 0, 1, 1, 2, 2, and
        // then the two templates themselves.
        Expansions expanded;
        for (const CheatMethodReference* pattern : patterns) {
            entries.push_back(Expand(*pattern, value, linkNumber, expanded));
        }
        ++linkNumber;
    }
    entries.insert(entries.end(), patterns.begin(), patterns.end());
    enumerator.Dependencies = std::move(entries);
}

const CheatMethodReference* CheatClassBuilder::Expand(const CheatMethodReference& pattern, const CheatValue& value,
                                                      int linkNumber, Expansions& expanded) {
    // A template may depend on itself.
    if (expanded.contains(&pattern)) return expanded.at(&pattern);

    CheatMethodReference& entry = Keep(std::make_unique<CheatMethodReferenceEnum>(pattern, value, linkNumber));
    // Recorded before the recursion, so that a cycle of dependencies finds this entry instead of
    // expanding forever.
    expanded.Set(&pattern, &entry);
    for (const CheatMethodReference* dependency : pattern.Dependencies) {
        // The copy depends on copies made for the same value, not on the templates.
        entry.Dependencies.push_back(Expand(*dependency, value, linkNumber, expanded));
    }
    return &entry;
}

}  // namespace orbika::cheats
