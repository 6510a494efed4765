#pragma once

#include <string>
#include <string_view>

#include "engine/models/models.h"
#include "engine/records/archive.h"

// Members of a config that name the game's content by text: a term, a model, a picture. Read over the built-in config,
// as a published one is, one that names what the game does not have keeps the built-in's, with a warning that names
// the config and the member: `a("name", name, ATerm())`. The game's own content that names what is not there is a
// fault of the game's, reported where it is shown and caught by the asset check.
namespace orbika {

// Whether the term has a text in the language in use or in the first. An empty one has none.
bool HasText(std::string_view term);
// Whether the path names a picture, or a model recipe that builds. An empty one names none.
bool ShowsAPicture(std::string_view path);

// A term, after `prefix` where the member names it without its group: ATerm("Missions/").
inline auto ATerm(std::string prefix = {}) {
    return Usable{"is a term with no text",
                  [prefix = std::move(prefix)](const std::string& term) { return HasText(prefix + term); }};
}
// As ATerm, or none: an empty text, which the game shows as nothing.
inline auto ATermOrNone(std::string prefix = {}) {
    return Usable{"is a term with no text", [prefix = std::move(prefix)](const std::string& term) {
                      return term.empty() || HasText(prefix + term);
                  }};
}
// A model recipe, as "Models/Figures/astronaut suit=#FF8A3D".
inline auto AModel() {
    return Usable{"is no model that the game has",
                  [](const std::string& recipe) { return !recipe.empty() && BuildsAModel(recipe); }};
}
// A picture, or a model drawn as one.
inline auto APicture() {
    return Usable{"is no picture that the game has", [](const std::string& path) { return ShowsAPicture(path); }};
}

}  // namespace orbika
