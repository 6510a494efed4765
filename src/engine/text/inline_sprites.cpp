/*
 * Finds the picture for a sprite tag and remembers the answer by sheet, index and name. The alias
 * table is read once, when the table object is built, and is consulted for a name after the name
 * itself.
 */
#include "engine/text/inline_sprites.h"

#include "engine/core/guard.h"
#include "engine/core/world.h"
#include "engine/records/json.h"
#include "engine/resources/resources.h"

namespace orbika {
namespace {

constexpr std::string_view kIconFolder = "UI/Icons";
constexpr std::string_view kIconAliases = "UI/Icons/aliases";

// The alias table, and the tags that have been resolved.
class InlineSpriteTable {
public:
    InlineSpriteTable() {
        Guard(kIconAliases, [this] {
            const Json table = Json::Parse(Resources::LoadText(kIconAliases, "json").value_or(""), kIconAliases);
            for (const Json::Member& alias : table.Members()) _aliases[alias.Name] = alias.Value.AsString();
        });
    }

    const Sprite& Resolve(const InlineSprite& tag) {
        // The tint is not part of the key, since it does not change the picture. Map entries stay
        // in place, so returned references survive later insertions.
        const auto [entry, isNew] = _resolved.try_emplace({tag.Sheet, tag.Index, tag.Name});
        // An empty result is stored too, which keeps a missing picture from being searched for and
        // reported again.
        if (isNew) entry->second = FindPicture(tag);
        return entry->second;
    }

private:
    std::string PathOf(const std::string& name) const {
        const auto alias = _aliases.find(name);
        return fmt::format("{}/{}", kIconFolder, alias == _aliases.end() ? name : alias->second);
    }

    Sprite FindPicture(const InlineSprite& tag) const {
        // Sheet "coins" with index 2 and no name tries "coins_2", then "coins".
        for (const std::string& name : {tag.Name, fmt::format("{}_{}", tag.Sheet, tag.Index), tag.Sheet}) {
            if (name.empty()) continue;
            if (Sprite own = Sprite::Find(fmt::format("{}/{}", kIconFolder, name))) return own;
            if (Sprite aliased = Sprite::Find(PathOf(name))) return aliased;
        }
        Log::Fault("The inline sprite \"{}\" has no picture at {}", tag.Sheet, PathOf(tag.Sheet));
        return {};
    }

    std::map<std::string, std::string> _aliases;
    std::map<std::tuple<std::string, int, std::string>, Sprite> _resolved;
};

}  // namespace

const Sprite& ResolveInlineSprite(const InlineSprite& sprite) { return Global<InlineSpriteTable>().Resolve(sprite); }

}  // namespace orbika
