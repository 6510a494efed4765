/*
 * Versions become dotted text and are read back from it, and the JSON methods go through that same
 * text. Parsing fills the fields in order and leaves those without a part at their defaults.
 */
#include "engine/data/version.h"

#include <fmt/core.h>

#include "engine/data/numbers.h"
#include "engine/data/strings.h"
#include "engine/records/json.h"

namespace orbika {

std::string Version::ToString() const {
    std::string text = fmt::format("{}.{}", Major, Minor);
    if (Build >= 0) text += fmt::format(".{}", Build);
    if (Revision >= 0) text += fmt::format(".{}", Revision);
    return text;
}

std::optional<Version> Version::Parse(std::string_view text) {
    Version version;
    int* const numbers[] = {&version.Major, &version.Minor, &version.Build, &version.Revision};
    const std::vector<std::string> parts = Split(text, '.');
    if (parts.size() < 2 || parts.size() > std::size(numbers)) return std::nullopt;
    for (size_t i = 0; i < parts.size(); ++i) {
        *numbers[i] = ParseInt(parts[i]).value_or(-1);
        // Catches both a part that is no number and one written as negative, so that -1 can only
        // mean a missing number.
        if (*numbers[i] < 0) return std::nullopt;
    }
    return version;
}

Json Version::ToJson() const { return ToString(); }

Version Version::FromJson(const Json& json) {
    const std::optional<Version> version = Parse(json.AsString());
    // Fail must not return here, since the next line reads the version.
    if (!version) json.Fail(fmt::format("\"{}\" is not a version", json.AsString()));
    return *version;
}

}  // namespace orbika
