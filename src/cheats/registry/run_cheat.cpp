#include "cheats/api/run_cheat.h"

#include <algorithm>

#include "cheats/api/cheat_service.h"
#include "engine/core/world.h"
#include "engine/data/strings.h"

namespace orbika::cheats {
namespace {

using Entries = std::vector<const CheatMethodReference*>;

void CollectShownEntries(const Entries& entries, Entries& shown) {
    for (const CheatMethodReference* entry : entries) {
        if (entry->IsHidden || entry->MethodType == CheatMethodTypes::Listener) continue;
        if (entry->MethodType == CheatMethodTypes::Enumerator) {
            CollectShownEntries(entry->Dependencies, shown);
        } else {
            shown.push_back(entry);
        }
    }
}

// The game scene hides the core classes, but their objects stay usable.
Entries LastUnregistered(const ICheatService& service, std::string_view classTitle) {
    Entries last;
    for (const auto& [cheatClass, entries] : service.CheatsRegister()) {
        if (cheatClass->Name == classTitle) last = entries;
    }
    return last;
}

const CheatMethodReference* FindEntry(const Entries& shown, std::string_view title) {
    for (const CheatMethodReference* entry : shown) {
        if (TrimView(entry->Name.empty() ? entry->Group.Name : entry->Name) == TrimView(title)) return entry;
    }
    const auto byId = std::ranges::find(shown, title, &CheatMethod::Id);
    return byId == shown.end() ? nullptr : *byId;
}

CheatValue UseEntry(const CheatMethodReference& entry, const std::vector<std::string>& values) {
    CheatArguments arguments(values.begin(), values.end());
    if (entry.MethodType == CheatMethodTypes::Dropdown && !values.empty()) {
        if (const auto* apply = entry.FirstDependency(CheatMethodTypes::Operation)) return apply->Execute(arguments);
    }
    const size_t filledByEnumerator = entry.LinkId ? 1 : 0;
    for (size_t i = values.size() + filledByEnumerator; i < entry.ParametersInfo.size(); ++i) {
        arguments.push_back(entry.ParametersInfo[i].DefaultValue);
    }
    return entry.Execute(arguments);
}

}  // namespace

std::string RunCheat(const ICheatService& service, std::string_view classTitle, std::string_view entryTitle,
                     const std::vector<std::string>& values) {
    // A copy, since an entry may unregister classes.
    const CheatRegister registered = service.CheatGroupsRegister();
    Entries shown;
    for (const auto& [cheatClass, groups] : registered) {
        if (cheatClass->Name != classTitle) continue;
        for (const CheatGroupReference& group : groups) CollectShownEntries(group.CheatReferences, shown);
    }
    if (shown.empty()) CollectShownEntries(LastUnregistered(service, classTitle), shown);
    if (const CheatMethodReference* entry = FindEntry(shown, entryTitle)) {
        // As a tap on the console, which comes in a frame: between frames the entry is a frame of its own, so that
        // what it saves and deletes lands together, never one record at a time.
        std::string result;
        World::Current().InFrame([&] { result = UseEntry(*entry, values).ToText(); });
        return result;
    }
    throw std::invalid_argument(
        fmt::format("No registered cheat class \"{}\" has an entry \"{}\".", classTitle, entryTitle));
}

}  // namespace orbika::cheats
